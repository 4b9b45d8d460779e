// The whole editor process on the generated design of 5,000 placed symbols
// (10 sheets of 500 symbols and 1,500 wires, bench/DesignGenerator.h): started
// with --time-first-paint, it opens the design, paints the first sheet, reports
// when (first_paint_ms, from the kernel's start of the process) and closes. The
// time is the process's wall time from fork to exit. Each run has the same
// settings folder (PELMAR_CONFIG_DIR), left by one untimed run before: a user
// who has run the program before. Needs a display: `xvfb-run -a bench/startup`.
#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "DesignGenerator.h"
#include "WxBenchMain.h"

#include "objects/ObjectFactory.h"
#include "symbols/SymbolLibrary.h"

#ifndef PELMAR_EXECUTABLE
#error "bench/CMakeLists.txt names the editor's executable"
#endif

namespace {

struct Setup {
    Setup()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
        folder = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + wxS("/pelmar-startup"));
        wxRemoveFile(folder);
        wxMkdir(folder);
        design = folder + wxS("/design5000.dsn");
        settings = folder + wxS("/settings");
        wxMkdir(settings);
        // Written by a child process, so that this one stays small.
        const pid_t child = fork();
        if (child == 0) {
            wxString error;
            const bool written = bench::WriteGeneratedDesign(design, bench::DesignSize{10, 500, 1500}, &error);
            if (!written)
                std::fprintf(stderr, "could not write %s: %s\n", design.utf8_str().data(), error.utf8_str().data());
            _exit(written ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (const char* keep = std::getenv("PELMAR_BENCH_KEEP_DESIGN"))
            wxCopyFile(design, wxString::FromUTF8(keep));
    }
    ~Setup() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    wxString folder, design, settings;
};

// One run of the editor: its wall time in seconds and the first paint it
// reported (negative when it reported none).
struct Run {
    double seconds = 0;
    double firstPaintMs = -1;
    bool exitedCleanly = false;
};

Run RunEditor(const Setup& setup)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    const std::string design(setup.design.utf8_str().data());
    const std::string settings(setup.settings.utf8_str().data());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("PELMAR_CONFIG_DIR", settings.c_str(), 1);
        execl(PELMAR_EXECUTABLE, PELMAR_EXECUTABLE, "--time-first-paint", design.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::string key = "first_paint_ms=";
    if (const size_t at = text.find(key); at != std::string::npos)
        run.firstPaintMs = std::atof(text.c_str() + at + key.size());
    return run;
}

void BM_StartPaintClose5000Parts(benchmark::State& state)
{
    static Setup setup;
    static const Run warmUp = RunEditor(setup);  // leaves the settings a returning user has
    (void)warmUp;
    double paintMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run run = RunEditor(setup);
        if (!run.exitedCleanly || run.firstPaintMs < 0) {
            state.SkipWithError("the editor did not paint and close cleanly");
            break;
        }
        state.SetIterationTime(run.seconds);
        paintMs += run.firstPaintMs;
        ++runs;
    }
    if (runs > 0)
        state.counters["first_paint_ms"] = paintMs / runs;
}

}  // namespace

BENCHMARK(BM_StartPaintClose5000Parts)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
PELMAR_WX_BENCHMARK_MAIN();
