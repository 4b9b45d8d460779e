/*
 * Keeps the installed implementation in one atomic pointer, so Install and Get may run on
 * different threads.
 */
#include "model/SymbolDrawingSupport.h"

#include <atomic>

namespace {

std::atomic<CSymbolDrawingSupport*> g_support{nullptr};

}  // namespace

void CSymbolDrawingSupport::Install(CSymbolDrawingSupport* support)
{
    g_support.store(support);
}

CSymbolDrawingSupport* CSymbolDrawingSupport::Get()
{
    return g_support.load();
}
