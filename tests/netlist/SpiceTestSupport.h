#pragma once
// Designs for the SPICE deck tests: parts with templates and attributes, the
// voltage divider and the sub-design example, reading a written file, and
// running a deck through ngspice in batch mode.
#include "NetlistTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include <fstream>
#include <sstream>
#include <vector>

#include "model/AnalysisParameters.h"
#include "netlist/SpiceAnalysisRun.h"
#include "netlist/SpiceDeckWriter.h"
#include "objects/design_support.h"

extern char** environ;

namespace netlist_test {

// Adds a field (attribute) to a placed symbol.
inline void SetField(CDrawMethod* symbol, const char* description, const char* value)
{
    for (CDrawMethodField& field : symbol->GetFields())
        if (field.description == W(description)) {
            field.value = W(value);
            return;
        }
    CDrawMethodField field;
    field.description = W(description);
    field.value = W(value);
    symbol->GetFields().push_back(field);
}

// A part with the usual two-pin template and a value.
inline CDrawMethod* PlaceSpicePart(CTavrinDoc& sheet, short id, double x, double y, const char* reference,
                              const char* letter, const char* value)
{
    CDrawMethod* part = Place(sheet, id, x, y, reference);
    SetField(part, "$$SPICE", (std::string(letter) + "$(refnum) %(1) %(2) $(value)").c_str());
    SetField(part, "value", value);
    return part;
}

// The voltage divider's wires: the source feeds in, the upper part runs from
// in to out, the lower part from out to ground 0.
inline void WireDivider(CTavrinDoc& sheet, CDrawMethod* source, CDrawMethod* upper, CDrawMethod* lower)
{
    Wire(sheet, Pins(source)[0], Pins(upper)[0]);
    Label(sheet, Pins(upper)[0], "in");
    Wire(sheet, Pins(upper)[1], Pins(lower)[0]);
    Label(sheet, Pins(lower)[0], "out");
    Power(sheet, Pins(source)[1], "0");
    Power(sheet, Pins(lower)[1], "0");
}

// The voltage divider: V1 (source value) feeds in, R1 from in to out, the
// lower part (R2 or another letter, designator <letter>2 or C1) from out to
// ground 0.
inline void PlaceDivider(CTavrinDoc& sheet, short id, const char* source = "5", const char* lowerLetter = "R",
                         const char* lowerValue = "1k")
{
    const std::string lower = std::string(lowerLetter) + (std::string(lowerLetter) == "R" ? "2" : "1");
    CDrawMethod* v1 = PlaceSpicePart(sheet, id, 100, 300, "V1", "V", source);
    CDrawMethod* r1 = PlaceSpicePart(sheet, id, 300, 100, "R1", "R", "1k");
    CDrawMethod* r2 = PlaceSpicePart(sheet, id, 500, 100, lower.c_str(), lowerLetter, lowerValue);
    WireDivider(sheet, v1, r1, r2);
}

// The analysis parameters as a new design has them.
inline CAnalysisParameters Defaults()
{
    CAnalysisParameters values;
    values.SetParameterDefaults();
    return values;
}

// The analysis run as the editor runs it, its dialog answered by dialog and
// nothing started: its result.
inline int RunAnalysis(CSpiceDeckWriter& writer, const CSpiceAnalysis& analysis, CTavrinMultiDoc& design,
                       const wxString& deck, const AnalysisDialog& dialog)
{
    CSpiceAnalysisRun::Answers answers;
    answers.values = dialog;
    return CSpiceAnalysisRun(writer, answers).Run(design, {deck}, analysis);
}

// ngspice's batch run of the deck: its exit status and everything it wrote.
struct SimulatorRun {
    int status = -1;
    std::string output;
};

// Runs "ngspice -b deck" (no shell). A missing ngspice is a failure: the
// test set-up (scripts/deps.sh) installs it.
inline SimulatorRun RunNgspice(const wxString& deck)
{
    SimulatorRun run;
    const std::string deckPath(deck.fn_str());
    const std::string log = deckPath + ".ngspice.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char* argv[] = {const_cast<char*>("ngspice"), const_cast<char*>("-b"), const_cast<char*>(deckPath.c_str()),
                    nullptr};
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "ngspice", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "ngspice cannot be started (install it with scripts/deps.sh)";
        return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadText(wxString(log));
    return run;
}

// The deck runs in ngspice without an error, but for the lines that hold one
// of the texts in missing (the commands of our simulator ngspice does not
// have, and the vectors only they would make). ngspice runs the deck's "*#"
// lines as commands too; in batch mode it has no window to plot into, so the
// plot commands' own complaint (and the exit status it causes) is expected,
// as is the status of a batch run whose analysis only the "*#run" line starts
// (ngspice notes that the deck itself asked for no output).
inline void ExpectSimulatorTakes(const wxString& deck, const std::vector<std::string>& missing = {})
{
    const SimulatorRun run = RunNgspice(deck);
    bool noted = false;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        bool expected = line.find("not defined for display type PrinterOnly") != std::string::npos ||
                        line.find("Can't open viewport for graphics") != std::string::npos ||
                        line.find("lines; no simulations run") != std::string::npos;
        for (const std::string& allowed : missing)
            expected = expected || line.find(allowed) != std::string::npos;
        if (expected) {
            noted = true;
            continue;
        }
        for (const char* bad : {"rror", "nknown", "yntax", "arning", "no such", "not found", "ingular"})
            EXPECT_EQ(line.find(bad), std::string::npos) << line << "\nin:\n" << run.output;
    }
    EXPECT_TRUE(run.status == 0 || (noted && run.status == 1)) << run.status << "\n" << run.output;
}

// Compares a deck with its golden file in tests/data/spice;
// PELMAR_UPDATE_GOLDEN=1 rewrites the file instead.
inline void ExpectSpiceGolden(const std::string& text, const std::string& name)
{
    const std::string path = std::string(PELMAR_TEST_DATA) + "/spice/" + name;
    if (const char* update = std::getenv("PELMAR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    const std::string golden = ReadText(wxString::FromUTF8(path.c_str()));
    ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
    EXPECT_EQ(text, golden) << "differs from " << path;
}

}  // namespace netlist_test
