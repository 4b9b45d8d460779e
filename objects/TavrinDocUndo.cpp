// The undo history of a sheet (the CTavrinDoc operations that record, undo and
// redo edits, and the modified state worked out from them).
#include "objects/TavrinDoc.h"

#include "objects/DrawingObject.h"

#include <algorithm>
#include <iterator>
#include <utility>

bool CTavrinDoc::OwnerModified() const { return m_owner && m_owner->GetDocModifiedFlag(); }

void CTavrinDoc::SetOwnerModified(bool modified)
{
    if (m_owner)
        m_owner->SetDocModifiedFlag(modified);
}

int CTavrinDoc::IndexForRecord(CDrawingObject* object)
{
    // Objects behind the error markers move whenever markers come and go
    // (without records), so their index would not hold: -1.
    return m_positions.IndexOf(object);
}

void CTavrinDoc::MarkForUndo(int kind, CDrawingObject* object)
{
    if (object && object->GetKind() == KIND_ERROR)
        return;
    int index = 0;
    if (object) {
        index = IndexForRecord(object);
        if (index < 0)
            return;
    }
    RecordAt(kind, object, index);
}

void CTavrinDoc::RecordAt(int kind, CDrawingObject* object, int index)
{
    if (object && object->GetKind() == KIND_ERROR)
        return;
    if (object)
        NoteChange();
    ++m_marking;
    if (m_newLevel || !object || m_levels.empty()) {
        m_newLevel = 0;
        ++m_levelSerial;
        ++m_currentLevel;
        DropRedoLevels();
        if (m_fileLevel >= m_currentLevel)
            m_fileLevel = 0;  // the level that led back to the file is replaced
        if (m_levels.size() < m_currentLevel + 1)
            m_levels.resize(m_currentLevel + 1);
        CUndoLevel& level = m_levels[m_currentLevel];
        level.m_records.clear();  // a redo level the new one replaces
        level.m_state = OwnerModified() ? UNDO_LEVEL_MODIFIED : UNDO_LEVEL_CLEAN;
        if (kind == UNDO_ADDED || kind == UNDO_DELETED) {
            SetOwnerModified(true);
            UpdateFrameTitles();
        } else if (!object) {
            level.m_state = UNDO_LEVEL_SAVED;
            m_fileLevel = m_currentLevel;
            m_newLevel = 1;
            --m_marking;
            UpdateFrameTitles();
            return;
        } else {
            SetOwnerModified(IsModified());
            UpdateFrameTitles();
        }
    }
    object->OnUndoRecord(kind);
    m_levels[m_currentLevel].m_records.emplace_back(kind, index, object->Copy());
    --m_marking;
}

void CTavrinDoc::MarkSelectionForUndo()
{
    // The records follow the list order, never the addresses; objects
    // behind an error marker are not recorded (their index would not hold).
    std::vector<std::pair<CDrawingObject*, int>> marks;
    for (CDrawingObject* object : m_index.InListOrder(m_selection)) {
        const int index = m_positions.IndexOf(object);
        if (index < 0 || object->GetKind() == KIND_ERROR)
            break;
        marks.emplace_back(object, index);
    }
    for (const auto& [object, at] : marks)
        RecordAt(UNDO_CHANGED, object, at);
}

void CTavrinDoc::MarkSelectionMovedForUndo(double dx, double dy)
{
    for (CDrawingObject* object : m_selection) {
        object->a.x += dx;
        object->a.y += dy;
        object->b.x += dx;
        object->b.y += dy;
    }
    MarkSelectionForUndo();
    for (CDrawingObject* object : m_selection) {
        object->a.x -= dx;
        object->a.y -= dy;
        object->b.x -= dx;
        object->b.y -= dy;
    }
    SetModifiedFlag(true);
}

void CTavrinDoc::DropRedoLevels()
{
    // Only the levels above the current one: the current level's records are
    // what undo takes back next.
    if (m_currentLevel + 1 < m_levels.size())
        m_levels.resize(m_currentLevel + 1);
    if (m_fileLevel > m_currentLevel)
        m_fileLevel = 0;
}

bool CTavrinDoc::ExchangeChanged(CUndoRecord& record, ObjectPos pos, bool compare)
{
    CDrawingObject* current = pos->get();
    std::unique_ptr<CDrawingObject> now = current->Copy();
    if (!now)
        return false;
    // The stored copy takes the object's place; a selected object stays
    // selected in its new form, and nothing keeps the old pointer.
    const bool wasSelected = m_selection.count(current) != 0;
    ForgetObject(current);
    m_positions.Replaced(current, record.m_copy.get());
    m_index.Replaced(current, record.m_copy.get());
    *pos = std::move(record.m_copy);
    now->Invalidate(1);
    CDrawingObject* restored = pos->get();
    if (wasSelected)
        m_selection.insert(restored);
    restored->OnUndoRecord(UNDO_CHANGED);
    const bool different = !compare || restored->IsDifferent(*now);
    record.m_copy = std::move(now);
    return different;
}

void CTavrinDoc::SwapLevelState(CUndoLevel& level)
{
    const bool flag = OwnerModified();
    SetOwnerModified(level.m_state != UNDO_LEVEL_CLEAN);
    level.m_state = flag ? UNDO_LEVEL_MODIFIED : UNDO_LEVEL_CLEAN;
}

namespace {

// The list position of a record's index, found by stepping from the last
// position asked for instead of from the front: the records of one level
// mostly follow the list order, so replaying a level of thousands of records
// walks the list about once instead of once per record. Indices at or past
// the error markers answer the first marker (or the end), as PositionAt does.
class ListCursor {
public:
    using List = CTavrinDoc::ObjectList;
    using Pos = CTavrinDoc::ObjectPos;

    explicit ListCursor(List& list) : m_list(list), m_pos(list.begin()) {}

    Pos At(int index)
    {
        if (index < 0)
            index = 0;
        // From the front when that is nearer (or the cursor is behind a marker).
        if (index < m_index - index) {
            m_pos = m_list.begin();
            m_index = 0;
        }
        while (m_index > index) {
            --m_pos;
            --m_index;
        }
        while (m_index < index && m_pos != m_list.end() && !IsMarker(m_pos)) {
            ++m_pos;
            ++m_index;
        }
        return m_pos;
    }
    // The list changed at the cursor: pos now holds what the cursor's index names.
    void Reset(Pos pos) { m_pos = pos; }

private:
    bool IsMarker(Pos pos) const { return (*pos)->GetKind() == KIND_ERROR; }

    List& m_list;
    Pos m_pos;
    int m_index = 0;
};

}  // namespace

bool CTavrinDoc::ReplayLevel(CUndoLevel& level, bool undoing)
{
    bool changed = false;
    ListCursor cursor(m_objects);
    auto replay = [&](CUndoRecord& rec) {
        if (!rec.m_copy)
            return;
        const ObjectPos pos = cursor.At(rec.m_index);
        const bool atEnd = pos == m_objects.end() || (*pos)->GetKind() == KIND_ERROR;
        if (!atEnd)
            (*pos)->Invalidate(1);
        rec.m_copy->Invalidate(1);
        if (rec.m_kind == UNDO_CHANGED) {
            // Once the level is known to change the sheet the remaining
            // copies need no comparing.
            if (!atEnd && ExchangeChanged(rec, pos, !changed))
                changed = true;
            return;
        }
        if (rec.m_kind != UNDO_ADDED && rec.m_kind != UNDO_DELETED)
            return;
        // Undoing a deletion and redoing an addition put the copy back;
        // the other two take the object out again.
        if ((rec.m_kind == UNDO_DELETED) == undoing) {
            std::unique_ptr<CDrawingObject> object = rec.m_copy->Copy();
            if (!object)
                return;
            const auto it = ListInsert(pos, std::move(object));
            cursor.Reset(it);
            (*it)->OnUndoRecord(UNDO_ADDED);
            changed = true;
        } else if (!atEnd) {
            (*pos)->OnUndoRecord(UNDO_DELETED);
            cursor.Reset(std::next(pos));
            DestroyAt(pos);
            changed = true;
        }
    };
    if (undoing)
        std::for_each(level.m_records.rbegin(), level.m_records.rend(), replay);
    else
        std::for_each(level.m_records.begin(), level.m_records.end(), replay);
    return changed;
}

bool CTavrinDoc::CanUndo() const
{
    for (std::size_t l = m_currentLevel; l >= 1 && l < m_levels.size(); --l)
        if (m_levels[l].m_state != UNDO_LEVEL_SAVED)
            return true;
    return false;
}

bool CTavrinDoc::CanRedo() const
{
    for (std::size_t l = m_currentLevel + 1; l < m_levels.size(); ++l)
        if (m_levels[l].m_state != UNDO_LEVEL_SAVED)
            return true;
    return false;
}

void CTavrinDoc::Undo(bool once)
{
    // Nothing but saved marks below: passing them would count the sheet as
    // changed against its file.
    if (!CanUndo())
        return;
    SetEditItem(nullptr);
    ++m_levelSerial;
    const bool modifiedBefore = OwnerModified();
    bool changed = false;
    bool done = false;
    m_marking = 1;
    while (m_currentLevel != 0 && !done) {
        if (once)
            done = true;
        CUndoLevel& level = m_levels[m_currentLevel];
        if (level.m_state == UNDO_LEVEL_SAVED) {
            // The mark of the file's state: the sheet is as saved. The mark
            // of an earlier save says nothing about the file.
            if (m_currentLevel == m_fileLevel)
                SetOwnerModified(false);
            --m_currentLevel;
            continue;
        }
        SwapLevelState(level);
        if (ReplayLevel(level, true))
            changed = done = true;
        --m_currentLevel;
    }
    SettleModifiedFlag(changed, modifiedBefore);
    NoteChange();
    UpdateFrameTitles();
    m_marking = 0;
    // Whatever is recorded next is a step of its own: appended to the level
    // now current it would be undone with an action it did not belong to.
    m_newLevel = 1;
}

void CTavrinDoc::Redo()
{
    if (!CanRedo())
        return;
    SetEditItem(nullptr);
    ++m_levelSerial;
    const bool modifiedBefore = OwnerModified();
    bool done = false;
    m_marking = 1;
    while (m_currentLevel + 1 < m_levels.size()) {
        ++m_currentLevel;
        CUndoLevel& level = m_levels[m_currentLevel];
        if (level.m_state == UNDO_LEVEL_SAVED) {
            if (m_currentLevel == m_fileLevel)
                SetOwnerModified(false);
            if (done)
                break;
            continue;
        }
        if (done) {
            --m_currentLevel;
            break;
        }
        SwapLevelState(level);
        if (ReplayLevel(level, false))
            done = true;
    }
    SettleModifiedFlag(done, modifiedBefore);
    NoteChange();
    UpdateFrameTitles();
    m_marking = 0;
    m_newLevel = 1;
}

void CTavrinDoc::SettleModifiedFlag(bool changed, bool modifiedBefore)
{
    // An undo or redo that changed nothing on the sheet (it passed only
    // clicks that selected and saved marks) leaves the modified state as it
    // was.
    if (!changed)
        SetOwnerModified(modifiedBefore);
    // Below the file's state the sheet is as saved only when bringing the
    // levels up to it back would change nothing.
    else if (m_fileLevel > m_currentLevel)
        SetOwnerModified(RedoWouldChange(m_fileLevel));
}

bool CTavrinDoc::RedoWouldChange(std::size_t upTo) const
{
    // The changed objects' copies by their index, compared in one walk.
    std::vector<std::pair<int, const CDrawingObject*>> copies;
    for (std::size_t l = m_currentLevel + 1; l <= upTo && l < m_levels.size(); ++l) {
        for (const CUndoRecord& rec : m_levels[l].m_records) {
            if (!rec.m_copy)
                continue;
            if (rec.m_kind != UNDO_CHANGED)
                return true;
            copies.emplace_back(rec.m_index, rec.m_copy.get());
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    auto it = m_objects.begin();
    int index = 0;
    for (const auto& [at, copy] : copies) {
        while (index < at && it != m_objects.end() && (*it)->GetKind() != KIND_ERROR) {
            ++it;
            ++index;
        }
        // Past the end or the error markers a record finds nothing to change.
        if (it == m_objects.end() || (*it)->GetKind() == KIND_ERROR)
            return false;
        if (copy->IsDifferent(**it))
            return true;
    }
    return false;
}

bool CTavrinDoc::IsModified() const
{
    if (OwnerModified())
        return true;
    // Undone past the file's state: changed when going back up to it would be.
    if (m_fileLevel > m_currentLevel)
        return RedoWouldChange(m_fileLevel);
    for (std::size_t l = m_currentLevel; l >= 1 && l < m_levels.size(); --l) {
        const CUndoLevel& level = m_levels[l];
        if (level.m_state == UNDO_LEVEL_SAVED)
            return false;
        if (level.m_state == UNDO_LEVEL_MODIFIED)
            return true;
        for (auto rec = level.m_records.rbegin(); rec != level.m_records.rend(); ++rec) {
            if (rec->m_kind != UNDO_CHANGED)
                return true;
            if (!rec->m_copy)
                continue;
            // The object now at the record's index (error markers count as the end).
            auto it = m_objects.begin();
            for (int i = 0; i < rec->m_index && it != m_objects.end() && (*it)->GetKind() != KIND_ERROR; ++i)
                ++it;
            if (it != m_objects.end() && (*it)->GetKind() != KIND_ERROR && rec->m_copy->IsDifferent(**it))
                return true;
        }
    }
    return false;
}

void CTavrinDoc::SetModifiedFlag(bool modified)
{
    NoteChange();
    if (!modified && m_marking == 0 && m_owner) {
        SetOwnerModified(false);
        MarkSaved();
    }
    UpdateFrameTitles();
}
