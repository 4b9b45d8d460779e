#pragma once
// A large design for the opening benchmark: sheets of placed symbols (resistors and
// op amps with their fields) and wires, written in the design file form.
#include <wx/string.h>

#include "SymbolSheetSupport.h"
#include "objects/TavrinMultiDoc.h"

namespace bench {

struct DesignSize {
    int sheets = 20;
    int symbolsPerSheet = 500;
    int wiresPerSheet = 1500;
};

// The grid that packs a sheet's symbols onto the default sheet (1485 x 1050).
inline Grid DenseSheetGrid()
{
    Grid grid;
    grid.columns = 25;
    grid.dx = 56;
    grid.dy = 50;
    grid.x0 = 80;
    grid.y0 = 60;
    grid.amplifierEvery = 5;
    return grid;
}

// One sheet as every sheet of the generated design is filled.
inline void FillDenseSheet(CTavrinDoc& sheet, const DesignSize& size, int firstReference)
{
    Grid grid = DenseSheetGrid();
    grid.firstReference = firstReference;
    PlaceSymbols(sheet, AddDefinitions(sheet), size.symbolsPerSheet, grid);
    Grid wires = grid;
    wires.columns = 40;
    wires.dx = 35;
    wires.dy = 24;
    PlaceWires(sheet, size.wiresPerSheet, wires);
}

// Fills design (made afresh) with the sheets.
inline void GenerateDesign(CTavrinMultiDoc& design, const DesignSize& size)
{
    design.NewDesign();
    for (int s = 0; s < size.sheets; ++s) {
        if (s > 0)
            design.OnInsertSheet();
        FillDenseSheet(*design.GetSheet(s), size, s * size.symbolsPerSheet + 1);
    }
}

// Writes the generated design to path; false (and the reason) when the write failed.
inline bool WriteGeneratedDesign(const wxString& path, const DesignSize& size, wxString* error)
{
    CTavrinMultiDoc design;
    GenerateDesign(design, size);
    return design.WriteDesignFile(path, error);
}

}  // namespace bench
