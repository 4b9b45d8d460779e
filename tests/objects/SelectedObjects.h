#pragma once
// The selected objects of a sheet in drawing order, for tests that compare a
// selection with the objects they expect (the sheet keeps its selection as a set).
#include <vector>

#include "objects/TavrinDoc.h"

inline std::vector<CDrawingObject*> SelectedInDrawingOrder(const CTavrinDoc& sheet)
{
    std::vector<CDrawingObject*> out;
    for (CDrawingObject* o : sheet.GetObjects())
        if (sheet.IsSelected(o))
            out.push_back(o);
    return out;
}
