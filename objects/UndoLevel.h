#pragma once
// The records of a sheet's undo history. A record owns a private copy of one
// object (never shared with the object list) and the object's index in the
// list when it was recorded; a level holds the records of one user action.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CDrawingObject;

enum : int {
    UNDO_ADDED = 0,
    UNDO_DELETED = 1,
    UNDO_CHANGED = 2,
};

// Level states.
enum : unsigned char {
    UNDO_LEVEL_STEP = 0,   // the records of one action
    UNDO_LEVEL_SAVED = 2,  // saved marker: no records, the sheet was saved here
};

class CUndoRecord {
public:
    CUndoRecord(int kind, int index, std::unique_ptr<CDrawingObject> copy);
    ~CUndoRecord();
    CUndoRecord(CUndoRecord&& other) noexcept;
    CUndoRecord& operator=(CUndoRecord&& other) noexcept;

    int m_kind;
    int m_index;
    std::unique_ptr<CDrawingObject> m_copy;  // null when the object made no copy
};

class CUndoLevel {
public:
    std::vector<CUndoRecord> m_records;
    // The sheet's OPTIONS element that undoing or redoing the step puts in
    // force (exchanged with the one in force, like a changed object's copy);
    // empty when the step left the options alone.
    std::string m_options;
    // What the step changed beside the objects (a symbol's part count): each
    // puts back the state before the step when called with true (undo), the
    // state after it with false (redo). Called after the records are replayed.
    std::vector<std::function<void(bool undoing)>> m_beside;
    unsigned char m_state = UNDO_LEVEL_STEP;
};
