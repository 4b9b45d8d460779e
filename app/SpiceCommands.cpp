#include "app/SpiceCommands.h"

#include <wx/busyinfo.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <memory>

#include "app/AnalysisDialogs.h"
#include "app/DlgDC.h"
#include "app/DlgFourDFT.h"
#include "app/DlgFourFFT.h"
#include "app/DlgFourHil.h"
#include "app/DlgFourKNI.h"
#include "app/FindingsWindow.h"
#include "app/OptionsRunPropertySheet.h"
#include "app/TavrinView.h"
#include "app/TextEditDoc.h"
#include "netlist/Annotation.h"
#include "netlist/SpiceDeckWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/AppServices.h"
#include "platform/ProgramStart.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

DialogRunner& Runner()
{
    static DialogRunner runner;
    return runner;
}

int RunDialog(wxDialog& dialog) { return Runner() ? Runner()(dialog) : dialog.ShowModal(); }

CTavrinMultiDoc* DesignOf(CTavrinView& view) { return dynamic_cast<CTavrinMultiDoc*>(view.GetSheets()); }

wxWindow* OwnerOf(CTavrinView& view) { return view.GetFrame(); }

// Runs the dialog on the analysis's values; true on OK with the values changed.
template <class Dialog>
AnalysisDialog DialogOf(wxWindow* owner)
{
    return [owner](CAnalysisParameters& values, const CAnalysisLists& lists) {
        Dialog dialog(owner);
        dialog.SetValues(values, lists);
        if (RunDialog(dialog) != wxID_OK)
            return false;
        dialog.GetValues(values);
        return true;
    };
}

// Opens what the run asks to show (its report, the deck) in the text viewer.
void ShowFiles(const CSpiceDeckWriter& nets)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return;
    wxDocTemplate* viewer = nullptr;
    for (wxDocTemplate* candidate : manager->GetTemplatesVector())
        if (candidate->GetDocClassInfo() == CLASSINFO(CTextEditDoc))
            viewer = candidate;
    for (const wxString& path : nets.GetFilesToShow())
        CTextEditDoc::OpenInViewer(viewer, path);
}

// The connectivity's own findings (unreadable sub-designs and the like).
void ShowBuildReport(const CSpiceDeckWriter& writer)
{
    if (!writer.Nets().GetReport().Entries().empty())
        writer.Nets().GetReport().Show();
}

// What the deck run has to tell, in the order met.
void ShowFindings(CSpiceDeckWriter& writer)
{
    for (const CDeckFinding& finding : writer.TakeFindings())
        pelmar::ShowMessageText(finding.text, finding.style);
}

// One analysis command: its analysis and the dialog that asks for its values.
struct AnalysisCommand {
    int id;
    const CSpiceAnalysis& (*analysis)();
    AnalysisDialog (*dialog)(wxWindow* owner);
};

const AnalysisCommand kAnalysisCommands[] = {
    {ID_ANALYSIS_TRAN, &TranAnalysis, &DialogOf<CDlgTran>},
    {ID_ANALYSIS_AC, &ACAnalysis, &DialogOf<CDlgAC>},
    {ID_ANALYSIS_OP, &OPAnalysis, &DialogOf<CDlgOP>},
    {ID_ANALYSIS_DC, &DCAnalysis, &DialogOf<CDlgDC>},
    {ID_ANALYSIS_KNI, &KNIAnalysis, &DialogOf<CDlgFourKNI>},
    {ID_ANALYSIS_DFT, &DFTAnalysis, &DialogOf<CDlgFourDFTPropertySheet>},
    {ID_ANALYSIS_FFT, &FFTAnalysis, &DialogOf<CDlgFourFFTPropertySheet>},
    {ID_ANALYSIS_HIL, &HilAnalysis, &DialogOf<CDlgFourHilPropertySheet>},
};

// Starts the simulator on the deck; says why when it cannot.
void StartSimulator(const CDeckLocation& deck)
{
    if (deck.fellBack)
        pelmar::ShowMessageText(pelmar::ResourceText(2740, {deck.path}), MB_ICONINFORMATION);
    switch (pelmar::StartDetachedProgram(SimulatorProgram(), {deck.path}, SimulatorFolder())) {
    case pelmar::ProgramStart::Started:
        break;
    // The messages name the program where it was looked for.
    case pelmar::ProgramStart::Missing:
        pelmar::ShowMessageText(pelmar::ResourceText(2741, {SimulatorProgram()}), MB_OK);
        break;
    case pelmar::ProgramStart::Unusable:
        pelmar::ShowMessageText(pelmar::ResourceText(2742, {SimulatorProgram()}), MB_OK);
        break;
    }
}

void MakeEditToolCurrent(CTavrinView& view)
{
    if (CTavrinDoc* sheet = view.GetCurrentSheet())
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

}  // namespace

DialogRunner SetSpiceDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

CDeckLocation ChooseDeckPath(const wxString& designPath, const wxString& programFolder,
                             const wxString& userDataFolder)
{
    CDeckLocation location;
    if (!designPath.empty()) {
        // Only the file's own name loses its extension: a dot in a folder's
        // name (hidden folders) must not move the deck out of the folder.
        wxFileName name(designPath);
        name.SetExt(wxS("cir"));
        location.path = name.GetFullPath();
        return location;
    }
    wxString folder = programFolder;
    if (!folder.empty() && !folder.EndsWith(wxS("/")))
        folder += wxS("/");
    if (folder.empty() || !wxFileName::IsDirWritable(folder)) {
        folder = userDataFolder;
        if (!folder.EndsWith(wxS("/")))
            folder += wxS("/");
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        location.fellBack = true;
    }
    location.path = folder + wxS("output.cir");
    return location;
}

wxString SimulatorFolder() { return GetExeFolder() + wxS("Mirx1"); }

wxString SimulatorProgram() { return SimulatorFolder() + wxS("/Mirx1"); }

bool RunSpiceAnalysis(CTavrinView& view, int commandId)
{
    const AnalysisCommand* command = nullptr;
    for (const AnalysisCommand& candidate : kAnalysisCommands)
        if (candidate.id == commandId)
            command = &candidate;
    if (!command)
        return false;
    CTavrinMultiDoc* design = DesignOf(view);
    CTavrinDoc* sheet = view.GetCurrentSheet();
    if (!design || !sheet)
        return true;
    MakeEditToolCurrent(view);
    const CDeckLocation deck =
        ChooseDeckPath(design->GetDesignPath(), GetExeFolder(), wxStandardPaths::Get().GetUserDataDir());
    if (sheet->GetOptions().GetAutoRef())
        NumberSymbols(*design);

    const CSpiceAnalysis& analysis = command->analysis();
    CSpiceDeckWriter writer(sheet);
    writer.SetSimulatorFolder(SimulatorFolder());
    // The body and its check; what they found is shown before the dialog.
    const bool written = writer.WriteSpiceDeck(*design, deck.path);
    const bool checked = written && writer.CheckDeck() == 0 && writer.CanRun(analysis);
    ShowFindings(writer);
    bool accepted = false;
    if (checked) {
        CAnalysisParameters values = writer.ValuesForDialog(analysis);
        accepted = command->dialog(OwnerOf(view))(values, writer.GetAnalysisLists());
        if (accepted) {
            writer.WriteAnalysisLines(analysis, values);
            ShowFindings(writer);
        } else {
            writer.FinishSpiceDeck(false);
        }
    }
    ShowBuildReport(writer);
    ShowFiles(writer);
    if (accepted)
        StartSimulator(deck);
    return true;
}

void CreateSpiceFile(CTavrinView& view)
{
    CTavrinMultiDoc* design = DesignOf(view);
    CTavrinDoc* sheet = view.GetCurrentSheet();
    if (!design || !sheet)
        return;
    MakeEditToolCurrent(view);
    RunRulesCheckInEditor(*design, OwnerOf(view), false);

    const wxString designPath = design->GetDesignPath();
    CEditorServices::FileRequest request;
    request.title = pelmar::LoadResourceString(3150);
    request.extension = wxS("cir");
    request.wildcard = wxS("SPICE (*.cir)|*.cir|All files (*.*)|*.*");
    request.save = true;
    if (designPath.Find('.', true) == wxNOT_FOUND) {
        request.name = wxS("output.cir");
    } else {
        wxFileName proposed(designPath);
        proposed.SetExt(wxS("cir"));
        request.folder = proposed.GetPath();
        request.name = proposed.GetFullName();
    }
    const wxString path = CEditorServices::Get().ChooseFile(request);
    if (path.empty())
        return;

    CSpiceDeckWriter writer(sheet);
    bool written = false;
    {
        wxBusyCursor wait;
        written = writer.WriteSpiceDeck(*design, path);
        if (written)
            writer.FinishSpiceDeck(true);
    }
    ShowFindings(writer);
    if (!written)
        return;
    ShowBuildReport(writer);
    ShowFiles(writer);
}

void EditSimulatorOptions(CTavrinView& view)
{
    CTavrinDoc* sheet = view.GetCurrentSheet();
    if (!sheet)
        return;
    COptionsRunPropertySheet options(OwnerOf(view));
    options.SetValues(sheet->GetOptions());
    if (RunDialog(options) != wxID_OK)
        return;
    // Kept with the sheet's options; the design's modified state stays as it was.
    options.GetValues(sheet->GetOptions());
}

void BindSpiceCommands(CTavrinView& view)
{
    // A design's commands: a symbol being edited has no circuit to simulate.
    const auto enable = [&view](wxUpdateUIEvent& event) { event.Enable(DesignOf(view) != nullptr); };
    for (const AnalysisCommand& command : kAnalysisCommands) {
        view.Bind(wxEVT_MENU, [&view, id = command.id](wxCommandEvent&) { RunSpiceAnalysis(view, id); }, command.id);
        view.Bind(wxEVT_UPDATE_UI, enable, command.id);
    }
    const struct {
        int id;
        std::function<void(CTavrinView&)> run;
    } commands[] = {
        {ID_ANALYSIS_OPTIONS, &EditSimulatorOptions},
        {ID_SPICE_DECK, &CreateSpiceFile},
    };
    for (const auto& command : commands) {
        view.Bind(wxEVT_MENU, [&view, run = command.run](wxCommandEvent&) { run(view); }, command.id);
        view.Bind(wxEVT_UPDATE_UI, enable, command.id);
    }
}
