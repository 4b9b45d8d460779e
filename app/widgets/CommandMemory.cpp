/*
 * Holds the installed memory in one function-local static pointer, and Install swaps a new one in
 * and returns the one it replaced.
 */
#include "app/widgets/CommandMemory.h"

namespace {

CCommandMemory*& Slot()
{
    static CCommandMemory* memory = nullptr;
    return memory;
}

}  // namespace

CCommandMemory* CCommandMemory::Install(CCommandMemory* memory)
{
    CCommandMemory* previous = Slot();
    Slot() = memory;
    return previous;
}

CCommandMemory* CCommandMemory::Installed() { return Slot(); }
