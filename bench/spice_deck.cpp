// The SPICE deck of the generated design of 5,000 placed symbols (10 sheets
// of resistors and dual op amps with hidden supply pins, wires between):
// connectivity, template expansion of every part and writing the file; then
// the whole run of each analysis (body, check, the values as stored, lines).
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdio>
#include <memory>

#include "DesignGenerator.h"
#include "netlist/SpiceDeckWriter.h"
#include "objects/ObjectFactory.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/SymbolLibrary.h"

namespace {

// The generated symbols number every pin of a part alike; the deck needs
// distinct numbers: a part's pins 1, 2, 3 (the second part of a package 5, 6,
// 7) and the hidden supply pins 4 and 8, as in a dual op amp's package.
void NumberPins(CDrawMethod& symbol)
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

std::unique_ptr<CTavrinMultiDoc> MakeDesign()
{
    RegisterSymbolLibrary(CObjectFactory::Get());
    auto design = std::make_unique<CTavrinMultiDoc>();
    bench::GenerateDesign(*design, bench::DesignSize{10, 500, 1500});
    // Every part gets an element template; the op amps a prolog as well.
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

void BM_SpiceDeck(benchmark::State& state)
{
    const auto design = MakeDesign();
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-deck"));
    const wxString path = stem + wxS(".cir");
    double bytes = 0;
    int reportLines = 0;
    for (auto _ : state) {
        CSpiceDeckWriter nets(design->GetSheet(0));
        if (!nets.WriteSpiceDeck(*design, path)) {
            state.SkipWithError("the deck could not be written");
            break;
        }
        nets.FinishSpiceDeck(false);
        reportLines = nets.GetReportErrorCount();
    }
    bytes = wxFileName(path).GetSize().ToDouble();
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.') + wxS(".tst"));
    wxRemoveFile(stem);
    state.counters["deck_kB"] = bytes / 1e3;
    // A design without faults: the check report lists nothing.
    state.counters["report_lines"] = reportLines;
}
BENCHMARK(BM_SpiceDeck)->Unit(benchmark::kMillisecond);

const CSpiceAnalysis& (*const kAnalyses[])() = {&TranAnalysis, &ACAnalysis,  &OPAnalysis,  &DCAnalysis,
                                                &KNIAnalysis,  &DFTAnalysis, &FFTAnalysis, &HilAnalysis};

void BM_AnalysisDeck(benchmark::State& state)
{
    const auto design = MakeDesign();
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-analysis"));
    const wxString path = stem + wxS(".cir");
    // The simulator's folder with the sub-circuit the op amps include.
    const wxString folder = stem + wxS("-sim");
    wxFileName::Mkdir(folder);
    if (FILE* model = std::fopen((folder + wxS("/opamp.sc")).fn_str(), "w")) {
        std::fputs(".subckt opamp 1 2 3 4 5\nR1 1 2 1meg\n.ends\n", model);
        std::fclose(model);
    }
    const CSpiceAnalysis& analysis = kAnalyses[state.range(0)]();
    const auto accept = [](CAnalysisParameters&, const CAnalysisLists&) { return true; };
    for (auto _ : state) {
        CSpiceDeckWriter nets(design->GetSheet(0));
        nets.SetSimulatorFolder(folder);
        if (nets.WriteAnalysis(*design, path, analysis, accept) != 0) {
            state.SkipWithError("the analysis deck was not completed");
            break;
        }
    }
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.') + wxS(".tst"));
    wxRemoveFile(folder + wxS("/opamp.sc"));
    wxRmdir(folder);
    wxRemoveFile(stem);
}
BENCHMARK(BM_AnalysisDeck)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
