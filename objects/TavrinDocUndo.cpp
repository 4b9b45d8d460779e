// The undo history of a sheet (the CTavrinDoc operations that record, undo and
// redo edits, and whether the sheet differs from its file, worked out from
// them).
#include "objects/TavrinDoc.h"

#include "objects/DrawingObject.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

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
    bool opened = false;
    if (m_newLevel || !object || m_levels.empty()) {
        m_newLevel = 0;
        ++m_levelSerial;
        DropRedoLevels();
        ++m_currentLevel;
        m_levels.resize(m_currentLevel + 1);
        if (!object) {
            m_levels[m_currentLevel].m_state = UNDO_LEVEL_SAVED;
            m_fileLevel = m_currentLevel;
            m_fileReachable = true;
            m_newLevel = 1;
            --m_marking;
            UpdateFrameTitles();
            return;
        }
        opened = true;
    }
    object->OnUndoRecord(kind);
    m_levels[m_currentLevel].m_records.emplace_back(kind, index, object->Copy());
    --m_marking;
    // The first record of a step (an addition, a deletion) may be what makes
    // the sheet differ from its file.
    if (opened)
        UpdateFrameTitles();
}

void CTavrinDoc::RecordBesideObjects(std::function<void(bool undoing)> restore)
{
    if (!restore || m_newLevel || m_levels.empty() || m_levels[m_currentLevel].m_state == UNDO_LEVEL_SAVED)
        return;
    m_levels[m_currentLevel].m_beside.push_back(std::move(restore));
}

void CTavrinDoc::RecordStepBesideObjects(std::function<void(bool undoing)> restore)
{
    if (!restore)
        return;
    NoteChange();
    ++m_levelSerial;
    DropRedoLevels();
    ++m_currentLevel;
    m_levels.resize(m_currentLevel + 1);
    m_levels[m_currentLevel].m_beside.push_back(std::move(restore));
    // Whatever is recorded next belongs to another action.
    m_newLevel = 1;
    // The step may be what makes the sheet differ from its file.
    UpdateFrameTitles();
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

void CTavrinDoc::MarkOptionsForUndo(const std::string& before)
{
    if (m_levels.empty() || m_newLevel || m_levels[m_currentLevel].m_state == UNDO_LEVEL_SAVED)
        return;
    CUndoLevel& level = m_levels[m_currentLevel];
    // The options the step found are kept once, however often it changes them.
    if (level.m_options.empty())
        level.m_options = before;
}

void CTavrinDoc::RecordOptionsChange(const std::string& before)
{
    if (OptionsXml() == before)
        return;
    NoteChange();
    if (m_newLevel || m_levels.empty() || m_levels[m_currentLevel].m_state == UNDO_LEVEL_SAVED) {
        m_newLevel = 0;
        ++m_levelSerial;
        DropRedoLevels();
        ++m_currentLevel;
        m_levels.resize(m_currentLevel + 1);
    }
    MarkOptionsForUndo(before);
    // Whatever comes next is no part of this command.
    m_newLevel = 1;
    // Units, grid and colours show everywhere.
    RedrawAllViews();
    UpdateFrameTitles();
}

void CTavrinDoc::DropRedoLevels()
{
    // Only the levels above the current one: the current level's records are
    // what undo takes back next.
    if (m_currentLevel + 1 >= m_levels.size())
        return;
    // A gesture's first record: the levels go aside, to come back should the
    // gesture change nothing.
    const bool keep = m_gesture.depth > 0 && !m_gesture.redoKept && m_currentLevel == m_gesture.level;
    if (keep) {
        m_gesture.redoKept = true;
        m_gesture.fileLevel = m_fileLevel;
        m_gesture.fileReachable = m_fileReachable;
    }
    // The file's state lies on the levels about to go. When the sheet is as
    // the file holds it (only steps that change nothing were undone), the
    // current level holds the file's state from now on; otherwise no state
    // left in the history does.
    if (m_fileReachable && m_fileLevel > m_currentLevel) {
        if (DiffersFromLevel(m_fileLevel))
            m_fileReachable = false;
        else
            m_fileLevel = m_currentLevel;
    }
    const auto above = m_levels.begin() + static_cast<std::ptrdiff_t>(m_currentLevel) + 1;
    if (keep)
        m_gesture.redo.assign(std::make_move_iterator(above), std::make_move_iterator(m_levels.end()));
    m_levels.erase(above, m_levels.end());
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
    if (!level.m_options.empty()) {
        std::string now = OptionsXml();
        if (now != level.m_options) {
            TakeOptionsXml(level.m_options);
            level.m_options = std::move(now);
            // Units, grid and colours show everywhere, not only where the
            // step's objects lie.
            RedrawAllViews();
            NotifyContentChanged();
            changed = true;
        }
    }
    const auto restore = [undoing](const std::function<void(bool)>& beside) { beside(undoing); };
    if (undoing)
        std::for_each(level.m_beside.rbegin(), level.m_beside.rend(), restore);
    else
        std::for_each(level.m_beside.begin(), level.m_beside.end(), restore);
    return changed || !level.m_beside.empty();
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
    // Nothing but saved marks below: there is nothing to take back.
    if (!CanUndo())
        return;
    SetEditItem(nullptr);
    ++m_levelSerial;
    bool done = false;
    m_marking = 1;
    // Without once, the steps that changed nothing and the saved marks are
    // passed until a step that changes the sheet is undone.
    while (m_currentLevel != 0 && !done) {
        if (once)
            done = true;
        CUndoLevel& level = m_levels[m_currentLevel];
        if (level.m_state != UNDO_LEVEL_SAVED && ReplayLevel(level, true))
            done = true;
        --m_currentLevel;
    }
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
    bool done = false;
    m_marking = 1;
    while (m_currentLevel + 1 < m_levels.size()) {
        ++m_currentLevel;
        CUndoLevel& level = m_levels[m_currentLevel];
        if (level.m_state == UNDO_LEVEL_SAVED) {
            // A saved mark right above the step redone is passed with it.
            if (done)
                break;
            continue;
        }
        if (done) {
            --m_currentLevel;
            break;
        }
        if (ReplayLevel(level, false))
            done = true;
    }
    NoteChange();
    UpdateFrameTitles();
    m_marking = 0;
    m_newLevel = 1;
}

bool CTavrinDoc::DiffersFromLevel(std::size_t other) const
{
    // The levels between the two states. Undone levels hold the objects as
    // their step left them, levels in force as they were before it, so either
    // way a copy that differs from the object at its place is a difference.
    if (m_levels.empty())
        return false;
    const std::size_t low = std::min<std::size_t>(other, m_currentLevel) + 1;
    const std::size_t high = std::min<std::size_t>(std::max<std::size_t>(other, m_currentLevel), m_levels.size() - 1);
    if (low > high)
        return false;
    // An addition or a deletion decides at once: the nearest levels first,
    // since the latest step is the likeliest.
    const bool above = other > m_currentLevel;
    for (std::size_t k = 0; k <= high - low; ++k) {
        const CUndoLevel& level = m_levels[above ? low + k : high - k];
        // Options a step replaced, or what it changed beside the objects,
        // count as an addition does.
        if (!level.m_options.empty() || !level.m_beside.empty())
            return true;
        const std::vector<CUndoRecord>& records = level.m_records;
        for (auto rec = records.rbegin(); rec != records.rend(); ++rec)
            if (rec->m_kind != UNDO_CHANGED)
                return true;
    }
    // The changed objects' copies by their index, compared in one walk of the
    // list (a single step's records already come in list order).
    std::vector<std::pair<int, const CDrawingObject*>> copies;
    for (std::size_t l = low; l <= high; ++l)
        for (const CUndoRecord& rec : m_levels[l].m_records)
            if (rec.m_copy)
                copies.emplace_back(rec.m_index, rec.m_copy.get());
    const auto byIndex = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (!std::is_sorted(copies.begin(), copies.end(), byIndex))
        std::stable_sort(copies.begin(), copies.end(), byIndex);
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
    // The sheet's own state only: a design's changes beside the histories
    // are the design's to tell.
    return !m_fileReachable || DiffersFromLevel(m_fileLevel);
}

void CTavrinDoc::SetModifiedFlag(bool modified)
{
    NoteChange();
    if (!modified && m_marking == 0 && m_owner)
        MarkSaved();
    UpdateFrameTitles();
}
