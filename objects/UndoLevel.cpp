/*
 * Defines the undo record's constructor and defaulted destructor and moves here, where
 * CDrawingObject is complete for the owning pointer.
 */
#include "objects/UndoLevel.h"

#include "objects/DrawingObject.h"

#include <utility>

CUndoRecord::CUndoRecord(int kind, int index, std::unique_ptr<CDrawingObject> copy)
    : m_kind(kind), m_index(index), m_copy(std::move(copy))
{
}

CUndoRecord::~CUndoRecord() = default;
CUndoRecord::CUndoRecord(CUndoRecord&& other) noexcept = default;
CUndoRecord& CUndoRecord::operator=(CUndoRecord&& other) noexcept = default;
