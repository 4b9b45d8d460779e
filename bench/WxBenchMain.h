#pragma once
// main() for benchmarks that draw on real wx devices: starts the GUI toolkit (run them
// under a display; headless, under `xvfb-run -a`). The benchmark options are taken
// out of the command line before wx sees it.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#define PELMAR_WX_BENCHMARK_MAIN()                   \
    int main(int argc, char** argv)                  \
    {                                                \
        benchmark::Initialize(&argc, argv);          \
        wxApp::SetInstance(new wxApp);               \
        if (!wxEntryStart(argc, argv))               \
            return 2;                                \
        benchmark::RunSpecifiedBenchmarks();         \
        benchmark::Shutdown();                       \
        wxEntryCleanup();                            \
        return 0;                                    \
    }
