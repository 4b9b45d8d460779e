#pragma once
// The SPICE commands of the sheet view: the deck file without an analysis,
// the analysis runs that hand their deck to the simulator (a table of command,
// analysis and dialog), and the simulator options sheet.
#include <wx/string.h>

#include <functional>

class CTavrinView;
class wxDialog;

// Attaches the commands and their update rules to the view.
void BindSpiceCommands(CTavrinView& view);

// Where a run's deck goes: beside the design (its name with ".cir"), or,
// for a design never saved, "output.cir" in the program's folder; when that
// folder is not writable, in the user's data folder (fellBack set).
struct CDeckLocation {
    wxString path;
    bool fellBack = false;
};
CDeckLocation ChooseDeckPath(const wxString& designPath, const wxString& programFolder,
                             const wxString& userDataFolder);

// The simulator and its working folder beside the executable.
wxString SimulatorFolder();
wxString SimulatorProgram();

// The run sequence of one analysis command (its command id) on the view's
// design: numbering when the options ask for it, deck body, check, dialog,
// analysis lines, simulator start. False when no analysis has that id.
bool RunSpiceAnalysis(CTavrinView& view, int commandId);
// The create-file command: rules check, file choice, deck, both files shown.
void CreateSpiceFile(CTavrinView& view);
// The simulator options sheet on the view's current sheet.
void EditSimulatorOptions(CTavrinView& view);

// How the commands run their dialogs modally (tests answer them); returns
// the previous runner. An empty runner means ShowModal.
using DialogRunner = std::function<int(wxDialog&)>;
DialogRunner SetSpiceDialogRunner(DialogRunner runner);
