#pragma once
// Sheets of placed symbols for the benchmarks: a two-pin resistor and a dual op amp
// with hidden power pins, placed in a grid in all eight orientations with their
// reference and name fields shown, and wires between them.
#include <memory>
#include <vector>

#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/TavrinDoc.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"

namespace bench {

inline CDrawPin* Pin(CTavrinDoc& sheet, double x, double y, int direction, int part, int shape)
{
    auto* pin = new CDrawPin(&sheet);
    pin->a = CDoublePoint(x, y);
    pin->SetDirection(direction);
    pin->SetPart(part);
    pin->SetShape(shape);
    pin->SetNumber(wxString::Format(wxS("%d"), part * 3 + 1));
    pin->placing = 0;
    pin->UpdateBox();
    return pin;
}

inline short AddDefinition(CTavrinDoc& sheet, const wxString& name, const wxString& reference, int ppp,
                           SymbolDrawing drawing)
{
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = name;
    symbol->m_reference = reference;
    symbol->SetPartsPerPackage(static_cast<BYTE>(ppp));
    symbol->SetSheet(&sheet);
    std::vector<SymbolDrawing> drawings;
    drawings.push_back(std::move(drawing));
    symbol->SetPartDrawings(std::move(drawings), false);
    return ListOfSymbols::AddSymbol(sheet.GetOptions(), symbol, -1);
}

struct SymbolIds {
    short resistor = -1;
    short amplifier = -1;
};

// The two definitions, added to the sheet's symbol table.
inline SymbolIds AddDefinitions(CTavrinDoc& sheet)
{
    auto* body = new CDrawSquare(&sheet, KIND_RECTANGLE);
    body->a = CDoublePoint(-40, -5);
    body->b = CDoublePoint(-10, 5);
    SymbolIds ids;
    ids.resistor = AddDefinition(sheet, wxS("RES"), wxS("R?"), 1,
                                 MakeSymbolDrawing(body, Pin(sheet, -50, 0, CDrawPin::DIR_RIGHT, 0, 0),
                                                   Pin(sheet, 0, 0, CDrawPin::DIR_LEFT, 0, 0)));
    auto* triangle = new CDrawPolygon(&sheet);
    triangle->a = CDoublePoint(-80, -80);
    triangle->SetVertices({{0, 0, 0, 0}, {0, 80, 0, 0}, {60, 40, 0, 0}, {0, 0, 0, 0}});
    SymbolDrawing opamp = MakeSymbolDrawing(triangle);
    for (int part = 0; part < 2; ++part) {
        opamp.emplace_back(Pin(sheet, -100, -60, CDrawPin::DIR_RIGHT, part, 0));
        opamp.emplace_back(Pin(sheet, -100, -20, CDrawPin::DIR_RIGHT, part, 0));
        opamp.emplace_back(Pin(sheet, 0, -40, CDrawPin::DIR_LEFT, part, 0));
    }
    opamp.emplace_back(Pin(sheet, -60, -90, CDrawPin::DIR_DOWN, 0, CDrawPin::SHAPE_POWER));
    opamp.emplace_back(Pin(sheet, -60, 10, CDrawPin::DIR_UP, 0, CDrawPin::SHAPE_POWER));
    ids.amplifier = AddDefinition(sheet, wxS("LM358"), wxS("U?"), 2, std::move(opamp));
    return ids;
}

struct Grid {
    int columns = 50;
    double dx = 150, dy = 150;   // pitch
    double x0 = 0, y0 = 0;       // first place
    int amplifierEvery = 3;      // every n-th symbol is an op amp (0: resistors only)
    int firstReference = 1;
};

// count placed symbols in rows of grid.columns.
inline void PlaceSymbols(CTavrinDoc& sheet, const SymbolIds& ids, int count, const Grid& grid)
{
    for (int i = 0; i < count; ++i) {
        const bool amplifier = grid.amplifierEvery > 0 && i % grid.amplifierEvery == 0;
        auto* symbol = new CDrawMethod(&sheet, amplifier ? ids.amplifier : ids.resistor, i % 8);
        symbol->placing = 0;
        symbol->Offset(grid.x0 + (i % grid.columns) * grid.dx, grid.y0 + (i / grid.columns) * grid.dy);
        symbol->SetReferenceNumber(grid.firstReference + i);
        sheet.Add(std::unique_ptr<CDrawingObject>(symbol));
    }
}

// count wires, alternately across and down, in rows of grid.columns.
inline void PlaceWires(CTavrinDoc& sheet, int count, const Grid& grid)
{
    for (int i = 0; i < count; ++i) {
        auto* wire = new CDrawLine(&sheet, KIND_WIRE);
        const double x = grid.x0 + (i % grid.columns) * grid.dx, y = grid.y0 + (i / grid.columns) * grid.dy;
        wire->a = CDoublePoint(x, y);
        wire->b = i % 2 ? CDoublePoint(x + grid.dx * 0.6, y) : CDoublePoint(x, y + grid.dy * 0.6);
        sheet.Add(std::unique_ptr<CDrawingObject>(wire));
    }
}

}  // namespace bench
