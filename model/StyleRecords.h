#pragma once
// The values of line-style and fill-style table entries, as the drawing context applies
// them (the tables themselves live with the sheet's resource tables).
#include "platform/WinTypes.h"

// A pen: style code (0 solid, 1-4 and 8 dashes scaled with the zoom, 9 and 10 dashes in
// device pixels), thickness in design units, colour.
struct LineStyleRecord {
    int style = 0;
    int thickness = 1;
    COLORREF colour = 0;
    friend bool operator==(const LineStyleRecord&, const LineStyleRecord&) = default;
};

// A fill: pattern 0 solid, n >= 1 hatch style n - 1 (negative: no fill).
struct FillStyleRecord {
    int pattern = -1;
    COLORREF colour = 0;
    friend bool operator==(const FillStyleRecord&, const FillStyleRecord&) = default;
};
