#include "objects/ObjectPositions.h"

#include "objects/DrawingObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

bool IsMarker(const CDrawingObject* object) { return object->GetKind() == KIND_ERROR; }

// Beyond this many holes and additions the count starts again: an answer's
// cost grows with their number, a new count's with the list.
constexpr std::size_t kMaxChanges = 4096;

}  // namespace

CObjectPositions::CObjectPositions(List& list) : m_list(list), m_next(list.begin()) {}

const CObjectPositions::Entry* CObjectPositions::Counted(const CDrawingObject* object) const
{
    const auto it = m_entries.find(object);
    return it != m_entries.end() && it->second.epoch == m_epoch ? &it->second : nullptr;
}

void CObjectPositions::StartAgain()
{
    ++m_epoch;
    m_next = m_list.begin();
    m_counted = 0;
    m_holes.clear();
    m_added.clear();
}

int CObjectPositions::Current(double key) const
{
    // Whole keys below it (each an object counted in order), less the holes
    // among them, plus the objects added before it.
    const auto whole = static_cast<int>(std::ceil(key));
    const auto holes = std::lower_bound(m_holes.begin(), m_holes.end(), key) - m_holes.begin();
    const auto added = std::lower_bound(m_added.begin(), m_added.end(), key) - m_added.begin();
    return std::max(whole, 0) - static_cast<int>(holes) + static_cast<int>(added);
}

int CObjectPositions::IndexOf(const CDrawingObject* object)
{
    if (const Entry* entry = Counted(object))
        return Current(entry->key);
    // Every hole and addition lies before m_next.
    const int changes = static_cast<int>(m_added.size()) - static_cast<int>(m_holes.size());
    while (m_next != m_list.end()) {
        const CDrawingObject* o = m_next->get();
        if (o == object)
            return m_counted + changes;  // an error marker asked for itself, as the walk answered
        if (IsMarker(o))
            return -1;
        m_entries[o] = Entry{static_cast<double>(m_counted), m_epoch, false};
        ++m_counted;
        ++m_next;
    }
    return m_counted + changes;
}

void CObjectPositions::Inserted(Pos pos)
{
    const CDrawingObject* object = pos->get();
    const Pos after = std::next(pos);
    if (after == m_next) {
        // Just behind everything counted: its key is the count.
        if (IsMarker(object)) {
            m_next = pos;
        } else {
            m_entries[object] = Entry{static_cast<double>(m_counted), m_epoch, false};
            ++m_counted;
        }
        return;
    }
    // Behind the first uncounted object nothing counted moves.
    const Entry* next = after == m_list.end() ? nullptr : Counted(after->get());
    if (!next)
        return;
    if (IsMarker(object)) {
        // Everything behind it now answers -1.
        StartAgain();
        return;
    }
    // Among the counted objects: a key between its neighbours'. Everything
    // before a counted object is counted too.
    double before = -1.0;
    if (pos != m_list.begin()) {
        const Entry* previous = Counted(std::prev(pos)->get());
        if (!previous) {
            StartAgain();
            return;
        }
        before = previous->key;
    }
    const double key = before + (next->key - before) / 2;
    if (!(before < key && key < next->key) || m_holes.size() + m_added.size() >= kMaxChanges) {
        StartAgain();
        return;
    }
    m_entries[object] = Entry{key, m_epoch, true};
    m_added.insert(std::upper_bound(m_added.begin(), m_added.end(), key), key);
}

void CObjectPositions::Erasing(Pos pos)
{
    const CDrawingObject* object = pos->get();
    const auto found = m_entries.find(object);
    if (found != m_entries.end()) {
        const Entry entry = found->second;
        m_entries.erase(found);
        if (entry.epoch == m_epoch) {
            if (entry.added) {
                // Its key goes: nothing after it counts it any more.
                const auto it = std::lower_bound(m_added.begin(), m_added.end(), entry.key);
                if (it != m_added.end() && *it == entry.key)
                    m_added.erase(it);
            } else if (m_holes.size() + m_added.size() < kMaxChanges) {
                // Every later index moves down by one: the hole says so.
                const int key = static_cast<int>(entry.key);
                m_holes.insert(std::upper_bound(m_holes.begin(), m_holes.end(), key), key);
            } else {
                StartAgain();
            }
        }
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
