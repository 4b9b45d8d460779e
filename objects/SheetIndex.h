#pragma once
// Where a sheet's objects lie, so that a repaint, a pick or a snap looks at the
// objects near it instead of every object of the sheet.
//
// Each object's box (everything it paints and everything its hit tests answer
// for, fields and texts included) is measured once and kept; the objects are
// filed by box in square cells. A query answers every object whose box meets
// a rectangle, in painting order (the list's order), so that "first" and
// "last" mean what they mean on the list; the caller applies the object's own
// exact test to the few it gets back.
//
// The sheet keeps the index in step: every insertion and removal of the list
// goes through it, and an object that repaints itself (an edit's Invalidate
// before and after the change) has its box measured again at the next query.
// Changes that touch everything (a repaint of the whole sheet, fonts, symbol
// definitions) measure every box again. The index is built at its first
// query, so loading a sheet costs nothing here.
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"
#include "objects/ObserverView.h"

#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

class CSheetIndex {
public:
    using List = SheetObjectList;
    using Pos = List::iterator;
    // Measures an object's box (CDrawingObject::ComputeBounds through the sheet).
    using Measure = std::function<CDoubleRect(CDrawingObject&)>;

    CSheetIndex(List& list, Measure measure);
    CSheetIndex(const CSheetIndex&) = delete;
    CSheetIndex& operator=(const CSheetIndex&) = delete;

    // The objects whose box meets the rectangle (edges included), in list order.
    void Query(const CDoubleRect& area, std::vector<CDrawingObject*>& out);
    // The objects whose box comes within radius of the point, in list order.
    void Near(const CDoublePoint& p, double radius, std::vector<CDrawingObject*>& out);
    // The object's box as last measured (measured now when stale); an unset
    // (NaN) rectangle for an object that is not on the list.
    CDoubleRect BoundsOf(const CDrawingObject* object);

    // Where an object is on the list, without a walk: these answer only once
    // the index is built (IsBuilt), and leave the walk to the caller before.
    // True, with its place, when the object is on the list.
    bool PositionOf(const CDrawingObject* object, Pos& pos) const;
    // Puts objects of the list in list order; false (and the vector as it
    // was) when the index is not built or one of them is not on the list.
    bool SortInListOrder(std::vector<CDrawingObject*>& objects) const;
    // The objects of the set (all on the list) in list order: a small set is
    // put in order through the index instead of a walk of the list.
    std::vector<CDrawingObject*> InListOrder(const std::set<CDrawingObject*>& objects) const;

    // The list's owner calls these around every change of the list.
    void Inserted(Pos pos);
    void Erasing(const CDrawingObject* object);
    // now is about to take old's place on the list.
    void Replaced(const CDrawingObject* old, CDrawingObject* now);
    void Cleared();

    // The object changed (or is about to): its box is measured again before
    // the next answer. Objects not on the list are ignored.
    void MarkStale(const CDrawingObject* object);
    // Every box is measured again before the next answer.
    void MarkAllStale();

    bool IsBuilt() const { return m_built; }
    // Boxes measured since the index was made (for tests of what is measured again).
    std::uint64_t GetMeasureCount() const { return m_measured; }

private:
    struct Entry {
        CDrawingObject* object = nullptr;
        Pos pos;
        std::uint64_t order = 0;
        CDoubleRect box;
        // Cell range filed under, inclusive; big: on m_big instead.
        std::int64_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
        bool filed = false;
        bool big = false;
        bool stale = true;
        std::uint32_t visit = 0;
    };

    void Build();
    void Settle();
    void Refile(Entry& entry);
    void File(Entry& entry);
    void Unfile(Entry& entry);
    void Renumber();
    Entry* Find(const CDrawingObject* object);
    const Entry* Find(const CDrawingObject* object) const;
    // Collects the entries meeting the box into m_found, sorted by order.
    void Collect(const CDoubleRect& area);
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);

    List& m_list;
    Measure m_measure;
    bool m_built = false;
    bool m_allStale = false;
    std::uint64_t m_measureGeneration = 0;
    std::unordered_map<const CDrawingObject*, Entry> m_entries;
    std::unordered_map<std::uint64_t, std::vector<Entry*>> m_cells;
    // Objects too large for the cells, or with unusable coordinates: looked at by every query.
    std::vector<Entry*> m_big;
    // Objects to measure again (looked up: one may have left the list since).
    std::vector<const CDrawingObject*> m_stale;
    std::vector<Entry*> m_found;
    std::uint32_t m_visit = 0;
    std::uint64_t m_measured = 0;
    // The object marked stale last (still stale: it has not been refiled).
    const CDrawingObject* m_lastMarked = nullptr;
};
