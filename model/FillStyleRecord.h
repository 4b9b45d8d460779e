#pragma once
// The value of a fill-style table entry, as the drawing context applies it (the
// table itself lives with the sheet's resource tables, model/ListOfFillStyles.h).
#include "platform/WinTypes.h"

// A fill: pattern 0 solid, n >= 1 hatch style n - 1 (negative: no fill).
struct FillStyleRecord {
    int pattern = -1;
    COLORREF colour = 0;
    friend bool operator==(const FillStyleRecord&, const FillStyleRecord&) = default;
};
