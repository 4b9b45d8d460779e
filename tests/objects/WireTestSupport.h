#pragma once
// Helpers of the wire, junction-upkeep and drag tests: real wires on a test
// sheet and a readable listing of the sheet's wires and dots.
#include <algorithm>
#include <string>
#include <vector>

#include "objects/DrawLine.h"
#include "objects/WiringTestSupport.h"

namespace wire_test {

inline CDrawLine* AddLine(CTavrinDoc& sheet, int kind, CDoublePoint a, CDoublePoint b)
{
    auto* line = new CDrawLine(&sheet, kind);
    line->a = a;
    line->b = b;
    sheet.Add(std::unique_ptr<CDrawingObject>(line));
    return line;
}

inline std::string Num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v == 0 ? 0.0 : v);
    return text;
}

// Segments of one kind as "x1,y1-x2,y2" with the smaller end first, sorted,
// so that tests do not depend on list order or on which end is a.
inline std::vector<std::string> Segments(const CTavrinDoc& sheet, int kind = KIND_WIRE)
{
    std::vector<std::string> out;
    for (const CDrawingObject* o : sheet.GetObjects()) {
        if (o->GetKind() != kind)
            continue;
        CDoublePoint p = o->a;
        CDoublePoint q = o->b;
        if (q.x < p.x || (q.x == p.x && q.y < p.y))
            std::swap(p, q);
        out.push_back(Num(p.x) + "," + Num(p.y) + "-" + Num(q.x) + "," + Num(q.y));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Junction positions as "x,y", sorted.
inline std::vector<std::string> Dots(const CTavrinDoc& sheet)
{
    std::vector<std::string> out;
    for (const CDrawingObject* o : sheet.GetObjects())
        if (o->GetKind() == KIND_JUNCTION)
            out.push_back(Num(o->a.x) + "," + Num(o->a.y));
    std::sort(out.begin(), out.end());
    return out;
}

// Restores the tool state shared by all wire and bus tools.
struct LineStateReset {
    LineStateReset() { Reset(); }
    ~LineStateReset() { Reset(); }
    static void Reset()
    {
        CDrawingToolSettings::Current().SetLineMode(CDrawLine::DRAW_MODE_FREE);
        CDrawingToolSettings::Current().builtInLook = true;
        CDrawingToolSettings::Current().wholeNet = false;
    }
};

using Strings = std::vector<std::string>;

}  // namespace wire_test
