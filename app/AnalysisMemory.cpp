/*
 * Keeps a single process-wide CAnalysisMemory pointer, null until set; Install swaps it and
 * returns the previous one, and Installed reads it.
 */
#include "app/AnalysisMemory.h"

namespace {

CAnalysisMemory*& Slot()
{
    static CAnalysisMemory* memory = nullptr;
    return memory;
}

}  // namespace

CAnalysisMemory* CAnalysisMemory::Install(CAnalysisMemory* memory)
{
    CAnalysisMemory* previous = Slot();
    Slot() = memory;
    return previous;
}

CAnalysisMemory* CAnalysisMemory::Installed() { return Slot(); }
