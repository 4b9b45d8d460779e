#pragma once
// The value of a line-style table entry, as the drawing context applies it (the
// table itself lives with the sheet's resource tables, model/ListOfStyles.h).
#include "platform/WinTypes.h"

// A pen: style code (0 solid, 1-4 and 8 dashes scaled with the zoom, 9 and 10 dashes in
// device pixels), thickness in design units, colour.
struct LineStyleRecord {
    // The thickest line a file or the style panel gives, in design units (200 mm).
    static constexpr int kMaxThickness = 1000;

    int style = 0;
    int thickness = 1;
    COLORREF colour = 0;
    friend bool operator==(const LineStyleRecord&, const LineStyleRecord&) = default;
};
