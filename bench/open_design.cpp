// Opening a large generated design (20 sheets of 500 placed symbols and 1,500 wires:
// 10,000 symbols and 30,000 wires) from its file, with the fixed text metrics of a
// headless run and with the real fonts the editor measures with; and saving it.
// Needs a display for the real fonts (headless: `xvfb-run -a`).
#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "DesignGenerator.h"
#include "WxBenchMain.h"

#include "model/TextMeasurer.h"
#include "model/WxTextMeasurer.h"
#include "objects/ObjectFactory.h"
#include "symbols/SymbolLibrary.h"

namespace {

struct GeneratedDesign {
    GeneratedDesign()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-bench")) + wxS(".dsn");
        wxString error;
        if (!bench::WriteGeneratedDesign(path, bench::DesignSize{}, &error))
            std::fprintf(stderr, "could not write %s: %s\n", path.utf8_str().data(), error.utf8_str().data());
        bytes = wxFileName(path).GetSize().ToDouble();
    }
    ~GeneratedDesign() { wxRemoveFile(path); }
    wxString path;
    double bytes = 0;
};

GeneratedDesign& Design()
{
    static GeneratedDesign d;
    return d;
}

// Opening only: closing the design is left out of the time.
void Open(benchmark::State& state, bool realFonts)
{
    const wxString& path = Design().path;   // written before the clock starts
    double objects = 0, sheets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh measurer each time: the first open of a session measures every text.
        auto measurer = realFonts ? std::make_unique<CWxTextMeasurer>() : nullptr;
        CTextMeasurer* previous = CTextMeasurer::Install(measurer.get());
        auto design = std::make_unique<CTavrinMultiDoc>();
        state.ResumeTiming();
        if (design->LoadDesignFile(path) != CTavrinMultiDoc::READ_OK)
            state.SkipWithError("the generated design did not read cleanly");
        state.PauseTiming();
        objects = 0;
        for (CTavrinDoc* sheet : design->GetSheets())
            objects += static_cast<double>(sheet->GetObjects().size());
        sheets = design->GetSheetCount();
        design.reset();
        CTextMeasurer::Install(previous);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = Design().bytes / 1e6;
    state.counters["sheets"] = sheets;
    state.counters["objects"] = objects;
}

void BM_OpenDesign_FixedMetrics(benchmark::State& state)
{
    Open(state, false);
}

void BM_OpenDesign_RealFonts(benchmark::State& state)
{
    Open(state, true);
}

// The generated design of 20,000 parts (40 sheets of 500 symbols and 1,500
// wires), opened with the fixed metrics; peak_MB is how far the process's
// peak resident size rose over what it held before the first open.
struct LargeDesign {
    LargeDesign()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-bench")) + wxS(".dsn");
        // Written by a child process, so that the design built for writing
        // leaves no heap behind to hide the open's peak.
        const pid_t child = fork();
        if (child == 0) {
            wxString error;
            const bool written = bench::WriteGeneratedDesign(path, bench::DesignSize{40, 500, 1500}, &error);
            if (!written)
                std::fprintf(stderr, "could not write %s: %s\n", path.utf8_str().data(), error.utf8_str().data());
            _exit(written ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    ~LargeDesign() { wxRemoveFile(path); }
    wxString path;
};

// A field of /proc/self/status in kB (VmRSS, VmHWM).
double StatusKb(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kb = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            kb = std::atof(line + length + 1);
    std::fclose(status);
    return kb;
}

void ResetPeak()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

void BM_OpenDesign20000Parts(benchmark::State& state)
{
    static LargeDesign large;
    // The first open of the process only: later ones (this function runs more
    // than once) reuse the heap the first left.
    static double peak = 0;
    double objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto design = std::make_unique<CTavrinMultiDoc>();
        ResetPeak();
        const double before = StatusKb("VmRSS");
        state.ResumeTiming();
        if (design->LoadDesignFile(large.path) != CTavrinMultiDoc::READ_OK)
            state.SkipWithError("the generated design did not read cleanly");
        state.PauseTiming();
        if (peak == 0)
            peak = (StatusKb("VmHWM") - before) / 1024;
        objects = 0;
        for (CTavrinDoc* sheet : design->GetSheets())
            objects += static_cast<double>(sheet->GetObjects().size());
        design.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["objects"] = objects;
}

void BM_SaveDesign(benchmark::State& state)
{
    const wxString& path = Design().path;
    CTavrinMultiDoc design;
    design.LoadDesignFile(path);
    const wxString out = path + wxS(".saved");
    for (auto _ : state) {
        wxString error;
        if (!design.WriteDesignFile(out, &error))
            state.SkipWithError("the save failed");
    }
    wxRemoveFile(out);
}

}  // namespace

BENCHMARK(BM_OpenDesign_FixedMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDesign_RealFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDesign20000Parts)->Unit(benchmark::kMillisecond);
PELMAR_WX_BENCHMARK_MAIN();
