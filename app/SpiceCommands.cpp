#include "app/SpiceCommands.h"

#include <wx/busyinfo.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <memory>

#include "app/AnalysisDialogs.h"
#include "app/FindingsWindow.h"
#include "app/OptionsRunPropertySheet.h"
#include "app/TavrinView.h"
#include "app/TextEditDoc.h"
#include "netlist/Annotation.h"
#include "netlist/NetList.h"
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
void ShowFiles(const CNetList& nets)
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
void ShowBuildReport(const CNetList& nets)
{
    if (!nets.GetReport().Entries().empty())
        nets.GetReport().Show();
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

void RunSpiceAnalysis(CTavrinView& view, SpiceAnalysisKind kind)
{
    CTavrinMultiDoc* design = DesignOf(view);
    CTavrinDoc* sheet = view.GetCurrentSheet();
    if (!design || !sheet)
        return;
    MakeEditToolCurrent(view);
    const CDeckLocation deck =
        ChooseDeckPath(design->GetDesignPath(), GetExeFolder(), wxStandardPaths::Get().GetUserDataDir());
    if (sheet->GetOptions().GetAutoRef())
        NumberSymbols(*design);

    CNetList nets;
    nets.SetOptionsSheet(sheet);
    nets.SetSimulatorFolder(SimulatorFolder());
    wxWindow* owner = OwnerOf(view);
    int result = -1;
    switch (kind) {
    case SpiceAnalysisKind::Tran:
        result = nets.WriteTranAnalysis(*design, deck.path, DialogOf<CDlgTran>(owner));
        break;
    case SpiceAnalysisKind::AC:
        result = nets.WriteACAnalysis(*design, deck.path, DialogOf<CDlgAC>(owner));
        break;
    case SpiceAnalysisKind::OP:
        result = nets.WriteOPAnalysis(*design, deck.path, DialogOf<CDlgOP>(owner));
        break;
    }
    ShowBuildReport(nets);
    ShowFiles(nets);
    if (result != 0)
        return;
    if (deck.fellBack)
        pelmar::ShowMessageText(pelmar::ResourceText(2740, {deck.path}), MB_ICONINFORMATION);
    switch (pelmar::StartDetachedProgram(SimulatorProgram(), {deck.path}, SimulatorFolder())) {
    case pelmar::ProgramStart::Started:
        break;
    case pelmar::ProgramStart::Missing:
        pelmar::ShowMessageText(pelmar::ResourceText(2741), MB_OK);
        break;
    case pelmar::ProgramStart::Unusable:
        pelmar::ShowMessageText(pelmar::ResourceText(2742), MB_OK);
        break;
    }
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

    CNetList nets;
    nets.SetOptionsSheet(sheet);
    {
        wxBusyCursor wait;
        if (!nets.WriteSpiceDeck(*design, path))
            return;
        nets.FinishSpiceDeck(true);
    }
    ShowBuildReport(nets);
    ShowFiles(nets);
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
    const auto enable = [](wxUpdateUIEvent& event) { event.Enable(true); };
    const struct {
        int id;
        std::function<void(CTavrinView&)> run;
    } commands[] = {
        {ID_ANALYSIS_TRAN, [](CTavrinView& v) { RunSpiceAnalysis(v, SpiceAnalysisKind::Tran); }},
        {ID_ANALYSIS_AC, [](CTavrinView& v) { RunSpiceAnalysis(v, SpiceAnalysisKind::AC); }},
        {ID_ANALYSIS_OP, [](CTavrinView& v) { RunSpiceAnalysis(v, SpiceAnalysisKind::OP); }},
        {ID_ANALYSIS_OPTIONS, &EditSimulatorOptions},
        {ID_SPICE_DECK, &CreateSpiceFile},
    };
    for (const auto& command : commands) {
        view.Bind(wxEVT_MENU, [&view, run = command.run](wxCommandEvent&) { run(view); }, command.id);
        view.Bind(wxEVT_UPDATE_UI, enable, command.id);
    }
}
