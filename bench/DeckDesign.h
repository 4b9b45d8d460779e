#pragma once
// The generated design of the SPICE deck benchmarks (sheets of resistors and
// dual op amps with hidden supply pins, wires between), with an element
// template on every part, a prolog on the op amps and one voltage source.
#include <wx/string.h>

#include <memory>

#include "DesignGenerator.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/SymbolLibrary.h"

namespace bench {

// The generated symbols number every pin of a part alike; the deck needs
// distinct numbers: a part's pins 1, 2, 3 (the second part of a package 5, 6,
// 7) and the hidden supply pins 4 and 8, as in a dual op amp's package.
inline void NumberPins(CDrawMethod& symbol)
{
    SymbolDrawingView drawing;
    CDoublePoint extent;
    if (!symbol.GetDrawing(drawing, extent))
        return;
    int signal = 0, supply = 0;
    for (CDrawingObject* object : drawing) {
        auto* pin = dynamic_cast<CDrawPin*>(object);
        if (!pin)
            continue;
        const int number = pin->IsPowerPin() ? 4 * ++supply : 4 * pin->GetPart() + ++signal;
        pin->SetNumber(wxString::Format(wxS("%d"), number));
    }
}

// sheets of 500 parts and 1,500 wires each.
inline std::unique_ptr<CTavrinMultiDoc> MakeDeckDesign(int sheets = 10)
{
    RegisterSymbolLibrary(CObjectFactory::Get());
    auto design = std::make_unique<CTavrinMultiDoc>();
    GenerateDesign(*design, DesignSize{sheets, 500, 1500});
    for (CTavrinDoc* sheet : design->GetSheets())
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object)) {
                NumberPins(*symbol);
                const bool amplifier = symbol->GetReference().StartsWith(wxS("U"));
                CDrawMethodField element;
                element.description = wxS("$$SPICE");
                element.value = amplifier ? wxS("X$(ref) %(1) %(2) %(4) ?(connected(3),%(3),0) opamp")
                                          : wxS("R$(refnum) %(1) %(2) ?(defined(value),$(value),1k)");
                symbol->GetFields().push_back(element);
                if (amplifier) {
                    CDrawMethodField prolog;
                    prolog.description = wxS("$$SPICE_PROLOG");
                    prolog.value = wxS(".include .\\\\opamp.sc");
                    symbol->GetFields().push_back(prolog);
                }
            }
    // One voltage source for the sweep to vary.
    for (CDrawingObject* object : design->GetSheet(0)->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object)) {
            CDrawMethodField source;
            source.description = wxS("$$SPICE_EPILOG");
            source.value = wxS("Vsupply 1 0 5");
            symbol->GetFields().push_back(source);
            break;
        }
    return design;
}

}  // namespace bench
