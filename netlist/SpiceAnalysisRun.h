#pragma once
// One analysis command's run, the same for the editor and for the tests and
// benchmarks: the deck's body, its check, the analysis's values asked of the
// caller, the analysis's lines, the files to show, then the simulator started
// on the complete deck. The deck-only command writes its deck through the
// same run, which ends it the same way. The editor answers with its dialogs
// and message boxes; a test or a benchmark with scripted answers. Nothing
// here shows anything or starts a program itself: it asks the answers to.
#include "netlist/SimulatorPlace.h"
#include "netlist/SpiceAnalysis.h"
#include "platform/ProgramStart.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CFileReport;
class CSpiceDeckWriter;
class CTavrinMultiDoc;
struct CDeckFinding;

class CSpiceAnalysisRun {
public:
    // Where a run's deck goes: beside the design (its name with ".cir"), or,
    // for a design never saved, "output.cir" in the program's folder; when
    // that folder is not writable, in the user's data folder (fellBack set,
    // which the run tells before it starts the simulator).
    struct Deck {
        wxString path;
        bool fellBack = false;
    };
    static Deck ChooseDeck(const wxString& designPath, const wxString& programFolder,
                           const wxString& userDataFolder);

    // What a run asks of its caller, in the order met. Only the values are
    // needed; an answer left empty is not asked.
    struct Answers {
        // The analysis's values (its dialog): true on OK, with the values taken.
        AnalysisDialog values;
        // What the run found since it last told: before the values are
        // asked, after the analysis's lines, after the simulator's start.
        std::function<void(const std::vector<CDeckFinding>& findings)> tell;
        // What the connectivity's build found (an unreadable sub-design ...).
        std::function<void(const CFileReport& report)> showBuildReport;
        // The files the run wants opened in the text viewer, in order.
        std::function<void(const std::vector<wxString>& paths)> showFiles;
        // Starts the simulator on the complete deck.
        std::function<pelmar::ProgramStart(const CSimulatorPlace& simulator, const wxString& deck)> startSimulator;
        // While the deck alone is written, nothing being asked meanwhile: what
        // the caller shows for the wait (a busy cursor), held until the deck
        // is finished.
        std::function<std::shared_ptr<void>()> busy;
    };

    // The run writes with writer (its options sheet keeps the values, its
    // simulator is the one started) and asks answers; both outlive it.
    CSpiceAnalysisRun(CSpiceDeckWriter& writer, const Answers& answers) : m_writer(writer), m_answers(answers) {}

    // Runs the analysis on the design. 0: the deck is complete and the
    // simulator was asked to start; -1: no deck to run (not created, the
    // check failed, the values were not given), finished all the same.
    int Run(CTavrinMultiDoc& design, const Deck& deck, const CSpiceAnalysis& analysis);

    // The deck alone, without an analysis: its body and ".end", the deck and
    // its check report to be shown; no check, no values, no simulator. It
    // ends as Run does. 0: written; -1: the deck could not be created.
    int WriteDeckOnly(CTavrinMultiDoc& design, const wxString& path);

private:
    // Hands the findings not told yet to the caller.
    void TellNew();
    // The end of every run: the findings not told yet, what the
    // connectivity's build found, the files to show.
    void End();
    // The simulator started on the deck, and what that met told.
    void StartSimulator(const Deck& deck);

    CSpiceDeckWriter& m_writer;
    const Answers& m_answers;
    std::size_t m_told = 0;
};
