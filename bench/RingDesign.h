/*
 * MakeRing builds a CTavrinMultiDoc in which each sheet gets its own resistor definition from
 * AddResistor, whose symbol id every CDrawMethod on that sheet places. On a sheet, a wire runs
 * from pin 2 of each resistor to pin 1 of the next. A label named after the sheet's index sits on
 * the first resistor's pin 1, and one named after the next index sits on the last resistor's pin
 * 2. Equal names join consecutive sheets, and the last sheet joins back to sheet 0.
 */
#pragma once
// The generated design of the netlist benchmarks: a ring of resistors spread
// over sheets, joined by wires on a sheet and by labels from sheet to sheet.
#include <memory>
#include <vector>

#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawSquare.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/SymbolLibrary.h"

namespace bench {

inline short AddResistor(CTavrinDoc& sheet)
{
    auto pin = [&](double x, const wchar_t* number, int direction) {
        auto* p = new CDrawPin(&sheet);
        p->a = CDoublePoint(x, 0);
        p->SetNumber(number);
        p->SetDirection(direction);
        p->SetElectricalType(CDrawPin::ELEC_PASSIVE);
        p->SetLength(10);
        p->placing = 0;
        p->UpdateBox();
        return p;
    };
    auto* body = new CDrawSquare(&sheet, KIND_RECTANGLE);
    body->a = CDoublePoint(-40, -5);
    body->b = CDoublePoint(-10, 5);
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = wxS("RES");
    symbol->m_reference = wxS("R?");
    symbol->SetSheet(&sheet);
    std::vector<SymbolDrawing> drawings(1);
    // The pins are 10 long at x = -50 and x = 0, and the body spans x = -40 to -10, so each pin's
    // length fills the gap to the body.
    drawings[0] = MakeSymbolDrawing(body, pin(-50, L"1", CDrawPin::DIR_RIGHT), pin(0, L"2", CDrawPin::DIR_LEFT));
    symbol->SetPartDrawings(std::move(drawings), false);
    return ListOfSymbols::AddSymbol(sheet.GetOptions(), symbol, -1);
}

inline void AddLabel(CTavrinDoc& sheet, const CDoublePoint& at, int index)
{
    auto label = std::make_unique<CDrawLabel>(&sheet);
    label->SetText(wxString::Format(wxS("RING%d"), index));
    label->SetPinPoint(at);
    label->placing = 0;
    sheet.Add(std::move(label));
}

// parts resistors over sheets sheets, 50 to a row, each wired to the next;
// the last of a sheet meets the first of the next through a label.
inline std::unique_ptr<CTavrinMultiDoc> MakeRing(int parts, int sheets)
{
    // The static initialiser registers the symbol library only on the first call to MakeRing.
    static const bool registered = [] {
        RegisterSymbolLibrary(CObjectFactory::Get());
        return true;
    }();
    (void)registered;
    auto design = std::make_unique<CTavrinMultiDoc>();
    // After these sheets - 1 insertions, GetSheet is read for every index from 0 to sheets - 1.
    for (int s = 1; s < sheets; ++s)
        design->InsertSheet(s - 1, nullptr);
    // Integer division drops the remainder: 1000 parts over 3 sheets place 333 per sheet, 999 in
    // all.
    const int perSheet = parts / sheets;
    int number = 1;
    for (int s = 0; s < sheets; ++s) {
        CTavrinDoc& sheet = *design->GetSheet(s);
        const short res = AddResistor(sheet);
        CDoublePoint previous;
        for (int i = 0; i < perSheet; ++i) {
            auto r = std::make_unique<CDrawMethod>(&sheet, res, 0);
            r->placing = 0;
            // The offset moves r->a to its grid place; i = 123 lands at (100*23+100, 100*2+100) =
            // (2400, 300).
            r->Offset(100.0 * (i % 50) + 100 - r->a.x, 100.0 * (i / 50) + 100 - r->a.y);
            // number runs on across sheets, so references stay unique over the whole design.
            r->GetFields()[0].value = wxString::Format(wxS("R%d"), number++);
            CDrawMethod* placed = sheet.Add(std::move(r));
            std::vector<CDoublePoint> pins;
            placed->ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
            if (i == 0) {
                // This label has the name that the previous sheet's end label gives for (s-1+1),
                // which joins the sheets.
                AddLabel(sheet, pins[0], s);
            } else {
                auto wire = std::make_unique<CDrawLine>(&sheet, KIND_WIRE);
                wire->a = previous;
                wire->b = pins[0];
                wire->placing = 0;
                sheet.Add(std::move(wire));
            }
            // previous carries pin 2 to the next wire and to the end label; with perSheet 0 it
            // stays default-constructed.
            previous = pins[1];
        }
        // (s + 1) % sheets wraps the last sheet back to RING0; with one sheet, both labels read
        // RING0.
        AddLabel(sheet, previous, (s + 1) % sheets);
    }
    return design;
}

}  // namespace bench
