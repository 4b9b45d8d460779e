#pragma once
// A bucket grid over a sheet's objects for edits that examine many points at
// once (the junction upkeep of a large move): each object is filed under the
// square cells its a-b box, grown by a margin, meets, and a query answers the
// objects whose grown box may meet a point or a segment's box, in the sheet's
// painting order, so that "first" and "last" mean what they mean on the list.
//
// The grid holds observer pointers; whoever changes the sheet while it is in
// use tells it (Insert for new objects, Remove before an object goes, Refile
// after an object's box changed).
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CDrawingObject;
class CTavrinDoc;

class CObjectCells {
public:
    // Files every object of the sheet, in list order.
    CObjectCells(const CTavrinDoc& sheet, double margin);
    // Files only the objects whose grown box meets the area, found through
    // the sheet's index: for queries that all lie within it, such as the
    // junction upkeep of a small edit, this costs what lies near the area
    // whatever the size of the sheet.
    CObjectCells(CTavrinDoc& sheet, double margin, const CDoubleRect& area);

    // Files an object that joins the sheet after everything filed so far.
    void Insert(CDrawingObject* object);
    void Remove(const CDrawingObject* object);
    // The object's box changed: filed again, keeping its place in the order.
    void Refile(CDrawingObject* object);

    // The objects that may meet the point, in list order.
    const std::vector<CDrawingObject*>& Near(const CDoublePoint& p);
    // The objects that may meet the box of the segment from a to b, in list
    // order. False when the box is too large for the grid to help: the
    // caller then walks the whole list.
    bool Along(const CDoublePoint& a, const CDoublePoint& b, std::vector<CDrawingObject*>& out);

private:
    struct Entry {
        std::uint64_t order;
        CDrawingObject* object;
    };
    struct Box {
        std::int64_t x1, y1, x2, y2;  // cell range, inclusive
        std::uint64_t order;
        bool big;
    };
    Box CellsOf(const CDrawingObject* object) const;
    void File(CDrawingObject* object, const Box& box);
    void Unfile(const CDrawingObject* object, const Box& box);
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);
    std::int64_t Cell(double v) const;

    double m_margin;
    std::uint64_t m_next = 0;
    std::unordered_map<std::uint64_t, std::vector<Entry>> m_cells;
    // Objects too large for the grid (or with unusable coordinates): met by every query.
    std::vector<Entry> m_big;
    std::unordered_map<const CDrawingObject*, Box> m_boxes;
    std::vector<CDrawingObject*> m_result;
    std::vector<Entry> m_scratch;
};
