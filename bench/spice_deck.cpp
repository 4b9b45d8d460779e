// The SPICE deck of the generated design of 5,000 placed symbols (10 sheets
// of resistors and dual op amps with hidden supply pins, wires between):
// connectivity, template expansion of every part and writing the file.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdio>
#include <memory>

#include "DesignGenerator.h"
#include "netlist/NetList.h"
#include "objects/ObjectFactory.h"
#include "symbols/SymbolLibrary.h"

namespace {

std::unique_ptr<CTavrinMultiDoc> MakeDesign()
{
    RegisterSymbolLibrary(CObjectFactory::Get());
    auto design = std::make_unique<CTavrinMultiDoc>();
    bench::GenerateDesign(*design, bench::DesignSize{10, 500, 1500});
    // Every part gets an element template; the op amps a prolog as well.
    for (CTavrinDoc* sheet : design->GetSheets())
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object)) {
                const bool amplifier = symbol->GetReference().StartsWith(wxS("U"));
                CDrawMethodField element;
                element.description = wxS("$$SPICE");
                element.value = amplifier ? wxS("X$(ref) %(1) %(2) %(4) ?(connected(3),%(3),0) opamp")
                                          : wxS("R$(refnum) %(1) %(4) ?(defined(value),$(value),1k)");
                symbol->GetFields().push_back(element);
                if (amplifier) {
                    CDrawMethodField prolog;
                    prolog.description = wxS("$$SPICE_PROLOG");
                    prolog.value = wxS(".include .\\\\opamp.sc");
                    symbol->GetFields().push_back(prolog);
                }
            }
    return design;
}

void BM_SpiceDeck(benchmark::State& state)
{
    const auto design = MakeDesign();
    const wxString path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-deck")) + wxS(".cir");
    double bytes = 0;
    for (auto _ : state) {
        CNetList nets;
        nets.SetOptionsSheet(design->GetSheet(0));
        if (!nets.WriteSpiceDeck(*design, path)) {
            state.SkipWithError("the deck could not be written");
            break;
        }
        nets.FinishSpiceDeck(false);
    }
    bytes = wxFileName(path).GetSize().ToDouble();
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.') + wxS(".tst"));
    state.counters["deck_kB"] = bytes / 1e3;
}
BENCHMARK(BM_SpiceDeck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
