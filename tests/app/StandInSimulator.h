#pragma once
// A stand-in for the simulator, placed where the analysis commands look for
// it (beside the test program); a run another test process started does
// nothing. Each run records how it was started in a file beside the deck it
// was given, so a run reaches only the folder of the test that started it,
// however late it comes; the test waits at its end until every run it
// started has ended, so none outlives it. A stand-in may also stay until it
// is let go, so that a command that waited for it would be caught.
#include <wx/string.h>

#include <string>
#include <vector>

class StandInSimulator {
public:
    enum class Ends { AtOnce, WhenLetGo };
    // How one run was started.
    struct Run {
        bool recorded = false;
        wxString folder;                   // its working folder
        std::vector<wxString> arguments;   // its arguments
    };

    explicit StandInSimulator(Ends ends = Ends::AtOnce);
    // Waits until every stand-in this process started has ended (letting go
    // of those that stay), then takes the stand-in away.
    ~StandInSimulator();
    StandInSimulator(const StandInSimulator&) = delete;
    StandInSimulator& operator=(const StandInSimulator&) = delete;

    // The stand-ins this process started that are running now. A run the
    // program started has begun when the command returns (the start returns
    // once the program runs), so 0 right after a command means none was
    // started that has not ended and recorded its run.
    static int Running();
    // The run on the deck, once it has recorded itself (a failure when it
    // does not come); the record is taken away, for the next run.
    Run RunOn(const wxString& deck);
    // Whether a run on the deck has recorded itself.
    static bool Recorded(const wxString& deck);
    // Lets every stand-in that stays end.
    void LetGo();
    // Whether the run on the deck ended because it was let go (not because it
    // gave up waiting, as it does after a minute); false while it runs.
    static bool EndedWhenLetGo(const wxString& deck);
    // Where the record of a run on the deck is kept.
    static wxString RecordOf(const wxString& deck);

private:
    wxString m_letGo;  // the file whose being there lets the stand-ins end
};
