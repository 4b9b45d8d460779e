// A sheet's gestures: the levels a press, a right click or a context command
// records become one undo step, or none when nothing the file saves changed.
#include "objects/TavrinDoc.h"

#include "objects/DrawingObject.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

void CTavrinDoc::BeginGesture()
{
    if (m_gesture.depth++ > 0)
        return;
    m_gesture.level = m_currentLevel;
    m_gesture.count = m_levels.size();
    m_gesture.redoKept = false;
    m_gesture.redo.clear();
    // The gesture's first record is a step of its own, never the tail of the
    // step before.
    m_newLevel = 1;
}

void CTavrinDoc::EndGesture()
{
    if (m_gesture.depth == 0 || --m_gesture.depth > 0)
        return;
    m_gesture.byPress = false;
    const std::size_t start = m_gesture.level;
    bool saved = false;
    for (std::size_t l = start + 1; l <= m_currentLevel && l < m_levels.size(); ++l)
        saved = saved || m_levels[l].m_state == UNDO_LEVEL_SAVED;
    if (m_currentLevel < start || saved) {
        // Undone past its start or saved within: the history is left as it is.
        m_gesture.redo.clear();
        m_newLevel = 1;
        return;
    }
    if (m_currentLevel == start || !SavesOtherwiseThanAt(start))
        ForgetGestureLevels();
    else
        JoinGestureLevels();
    // Whatever comes next is no part of this gesture.
    m_newLevel = 1;
    ++m_levelSerial;
    UpdateFrameTitles();
}

void CTavrinDoc::CancelGesture()
{
    if (m_gesture.depth == 0)
        return;
    const std::size_t start = m_gesture.level;
    if (m_currentLevel > start) {
        SetEditItem(nullptr);
        ++m_marking;
        for (; m_currentLevel > start; --m_currentLevel)
            if (m_levels[m_currentLevel].m_state != UNDO_LEVEL_SAVED)
                ReplayLevel(m_levels[m_currentLevel], true);
        --m_marking;
        NoteChange();
    }
    // Whatever nests goes with it.
    m_gesture.depth = 1;
    EndGesture();
}

void CTavrinDoc::SplitGesture()
{
    if (m_gesture.depth == 0 || m_currentLevel <= m_gesture.level)
        return;
    const int depth = m_gesture.depth;
    const bool byPress = m_gesture.byPress;
    m_gesture.depth = 1;
    EndGesture();
    BeginGesture();
    m_gesture.depth = depth;
    m_gesture.byPress = byPress;
}

void CTavrinDoc::ForgetGestureLevels()
{
    const std::size_t start = m_gesture.level;
    m_currentLevel = static_cast<unsigned>(start);
    if (m_gesture.redoKept) {
        m_levels.resize(start + 1);
        std::move(m_gesture.redo.begin(), m_gesture.redo.end(), std::back_inserter(m_levels));
        m_fileLevel = m_gesture.fileLevel;
        m_fileReachable = m_gesture.fileReachable;
    } else {
        // Levels the gesture opened (and a cancel undid) go; redo levels it
        // never reached stay.
        m_levels.resize(std::min(m_levels.size(), std::max(m_gesture.count, start + 1)));
    }
    m_gesture.redo.clear();
    m_gesture.redoKept = false;
}

void CTavrinDoc::JoinGestureLevels()
{
    m_gesture.redo.clear();
    m_gesture.redoKept = false;
    const std::size_t first = m_gesture.level + 1;
    const std::size_t last = m_currentLevel;
    if (last <= first)
        return;
    CUndoLevel& step = m_levels[first];
    for (std::size_t l = first + 1; l <= last; ++l) {
        CUndoLevel& level = m_levels[l];
        std::move(level.m_records.begin(), level.m_records.end(), std::back_inserter(step.m_records));
        // The options before the gesture are those its first change found.
        if (step.m_options.empty())
            step.m_options = std::move(level.m_options);
        std::move(level.m_beside.begin(), level.m_beside.end(), std::back_inserter(step.m_beside));
    }
    m_levels.erase(m_levels.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                   m_levels.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    m_currentLevel = static_cast<unsigned>(first);
    // Levels above (undone within the gesture) moved down with the join.
    if (m_fileLevel > last)
        m_fileLevel -= last - first;
}

bool CTavrinDoc::SavesOtherwiseThanAt(std::size_t level) const
{
    if (m_levels.empty())
        return false;
    const std::size_t last = std::min<std::size_t>(m_currentLevel, m_levels.size() - 1);
    for (std::size_t l = level + 1; l <= last; ++l) {
        if (!m_levels[l].m_beside.empty())
            return true;
        // The earliest options a level replaced are those in force at `level`.
        if (!m_levels[l].m_options.empty()) {
            if (m_levels[l].m_options != OptionsXml())
                return true;
            break;
        }
    }
    // The list as it was at `level`: the records taken back one by one on a
    // list of the objects, the latest first, as an undo replays them (an
    // index past the error markers names the place before them).
    std::vector<const CDrawingObject*> now;
    for (const auto& object : m_objects)
        if (object->GetKind() != KIND_ERROR)
            now.push_back(object.get());
    std::vector<const CDrawingObject*> then = now;
    for (std::size_t l = last; l > level; --l) {
        const std::vector<CUndoRecord>& records = m_levels[l].m_records;
        for (auto rec = records.rbegin(); rec != records.rend(); ++rec) {
            if (!rec->m_copy)
                continue;
            const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(rec->m_index, 0)), then.size());
            const auto pos = then.begin() + static_cast<std::ptrdiff_t>(at);
            if (rec->m_kind == UNDO_CHANGED) {
                if (at < then.size())
                    *pos = rec->m_copy.get();
            } else if (rec->m_kind == UNDO_ADDED) {
                if (at < then.size())
                    then.erase(pos);
            } else if (rec->m_kind == UNDO_DELETED) {
                then.insert(pos, rec->m_copy.get());
            }
        }
    }
    if (then.size() != now.size())
        return true;
    for (std::size_t k = 0; k < now.size(); ++k)
        if (then[k] != now[k] && then[k]->IsDifferent(*now[k]))
            return true;
    return false;
}
