#include "objects/ObjectPositions.h"

#include "objects/DrawingObject.h"

#include <iterator>

namespace {

bool IsMarker(const CDrawingObject* object) { return object->GetKind() == KIND_ERROR; }

}  // namespace

CObjectPositions::CObjectPositions(List& list) : m_list(list), m_next(list.begin()) {}

bool CObjectPositions::IsCounted(const CDrawingObject* object) const
{
    const auto it = m_entries.find(object);
    return it != m_entries.end() && it->second.epoch == m_epoch;
}

void CObjectPositions::StartAgain()
{
    ++m_epoch;
    m_next = m_list.begin();
    m_counted = 0;
}

int CObjectPositions::IndexOf(const CDrawingObject* object)
{
    const auto found = m_entries.find(object);
    if (found != m_entries.end() && found->second.epoch == m_epoch)
        return found->second.index;
    while (m_next != m_list.end()) {
        const CDrawingObject* o = m_next->get();
        if (o == object)
            return m_counted;  // an error marker asked for itself, as the walk answered
        if (IsMarker(o))
            return -1;
        m_entries[o] = Entry{m_counted, m_epoch};
        ++m_counted;
        ++m_next;
    }
    return m_counted;
}

void CObjectPositions::Inserted(Pos pos)
{
    const CDrawingObject* object = pos->get();
    const Pos after = std::next(pos);
    if (after == m_next) {
        // Just behind everything counted: its index is the count.
        if (IsMarker(object)) {
            m_next = pos;
        } else {
            m_entries[object] = Entry{m_counted, m_epoch};
            ++m_counted;
        }
        return;
    }
    // Before a counted object every later index moves; behind the first
    // uncounted one nothing counted moves.
    if (after != m_list.end() && IsCounted(after->get()))
        StartAgain();
}

void CObjectPositions::Erasing(Pos pos)
{
    const CDrawingObject* object = pos->get();
    const auto found = m_entries.find(object);
    if (found != m_entries.end()) {
        const bool counted = found->second.epoch == m_epoch;
        m_entries.erase(found);
        if (counted)
            StartAgain();
    }
    if (m_next == pos)
        m_next = std::next(pos);
}

void CObjectPositions::Replaced(const CDrawingObject* old, const CDrawingObject* now)
{
    const auto found = m_entries.find(old);
    if (found == m_entries.end())
        return;
    const Entry entry = found->second;
    m_entries.erase(found);
    m_entries[now] = entry;
}

void CObjectPositions::Cleared()
{
    m_entries.clear();
    StartAgain();
}
