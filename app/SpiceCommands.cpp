#include "app/SpiceCommands.h"

#include <wx/busyinfo.h>
#include <wx/filename.h>
#include <wx/docview.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <memory>
#include <string>

#include "app/analysis/AnalysisDialog.h"
#include "app/analysis/DlgAC.h"
#include "app/analysis/DlgDC.h"
#include "app/analysis/DlgFourDFTPropertySheet.h"
#include "app/analysis/DlgFourFFTPropertySheet.h"
#include "app/analysis/DlgFourHilPropertySheet.h"
#include "app/analysis/DlgFourKNI.h"
#include "app/analysis/DlgOP.h"
#include "app/analysis/DlgTran.h"
#include "app/analysis/OptionsRunPropertySheet.h"
#include "app/widgets/DialogParent.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/windows/EditorRun.h"
#include "app/windows/SheetViewTemplate.h"
#include "app/windows/TavrinDocManager.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "app/workers/CommandMemory.h"
#include "netlist/SpiceAnalysisRun.h"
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

CTavrinMultiDoc* DesignOf(CTavrinView& view) { return dynamic_cast<CTavrinMultiDoc*>(view.GetSheets()); }

wxWindow* OwnerOf(CTavrinView& view) { return view.GetFrame(); }

// Runs the dialog on the analysis's values; true on OK with the values changed.
template <class Dialog, class... Memory>
bool AskValues(CAnalysisParameters& values, const CAnalysisLists& lists, Memory&... memory)
{
    Dialog dialog(DialogParent(), memory...);
    dialog.SetValues(values, lists);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetValues(values);
    return true;
}

template <class Dialog>
AnalysisDialog DialogOf(CCommandMemory&)
{
    return [](CAnalysisParameters& values, const CAnalysisLists& lists) {
        return AskValues<Dialog>(values, lists);
    };
}

// A spectrum sheet, with its family's memory of the last frequency edit.
template <class Dialog, SpectrumFocus CCommandMemory::*focus>
AnalysisDialog SpectrumDialogOf(CCommandMemory& memory)
{
    return [&memory](CAnalysisParameters& values, const CAnalysisLists& lists) {
        return AskValues<Dialog>(values, lists, memory.*focus);
    };
}

void ShowFindings(const std::vector<CDeckFinding>& findings)
{
    for (const CDeckFinding& finding : findings)
        pelmar::ShowMessageText(finding.text, finding.style);
}

// How the editor answers a run of a deck: message boxes, the build's report,
// the text viewer and the simulator's start; the values are the command's.
CSpiceAnalysisRun::Answers EditorAnswers()
{
    CSpiceAnalysisRun::Answers answers;
    answers.tell = &ShowFindings;
    answers.showBuildReport = [](const CFileReport& report) { report.Show(); };
    answers.showFiles = &CTextEditDoc::ShowInViewer;
    answers.startSimulator = [](const CSimulatorPlace& simulator, const wxString& deck) {
        return pelmar::StartDetachedProgram(simulator.program, {deck}, simulator.folder);
    };
    answers.busy = [] { return std::make_shared<wxBusyCursor>(); };
    return answers;
}

// One analysis command: its analysis and the dialog that asks for its values.
struct AnalysisCommand {
    int id;
    const CSpiceAnalysis& (*analysis)();
    AnalysisDialog (*dialog)(CCommandMemory& memory);
};

const AnalysisCommand kAnalysisCommands[] = {
    {ID_ANALYSIS_TRAN, &TranAnalysis, &DialogOf<CDlgTran>},
    {ID_ANALYSIS_AC, &ACAnalysis, &DialogOf<CDlgAC>},
    {ID_ANALYSIS_OP, &OPAnalysis, &DialogOf<CDlgOP>},
    {ID_ANALYSIS_DC, &DCAnalysis, &DialogOf<CDlgDC>},
    {ID_ANALYSIS_KNI, &KNIAnalysis, &DialogOf<CDlgFourKNI>},
    {ID_ANALYSIS_DFT, &DFTAnalysis, &SpectrumDialogOf<CDlgFourDFTPropertySheet, &CCommandMemory::dftFocus>},
    {ID_ANALYSIS_FFT, &FFTAnalysis, &SpectrumDialogOf<CDlgFourFFTPropertySheet, &CCommandMemory::fftFocus>},
    {ID_ANALYSIS_HIL, &HilAnalysis, &DialogOf<CDlgFourHilPropertySheet>},
};

void MakeEditToolCurrent(CTavrinView& view)
{
    if (CTavrinDoc* sheet = view.GetCurrentSheet())
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

}  // namespace

bool RunAnalysisCommand(CTavrinView& view, int commandId)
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
    // The values the dialog accepts are kept in the sheet's options: with the
    // numbering before the analysis, one step.
    const std::string options = sheet->BeginOptionsChange();
    // The numbering the design's options ask for goes through the view, which
    // shows what it met (a symbol missing from its library) and repaints.
    if (sheet->GetOptions().GetAutoRef())
        view.NumberSymbols();

    // What the commands remember for the editor's run; a view of another
    // manager keeps this command's own.
    CCommandMemory ownMemory;
    CEditorRun* run = CTavrinDocManager::RunOf(view.GetDocumentManager());
    CCommandMemory& memory = run ? run->GetCommandMemory() : ownMemory;
    CSpiceAnalysisRun::Answers answers = EditorAnswers();
    answers.values = command->dialog(memory);
    CSpiceDeckWriter writer(sheet);
    writer.SetAdvice(memory.advice);
    CSpiceAnalysisRun(writer, answers)
        .Run(*design,
             CSpiceAnalysisRun::ChooseDeck(design->GetDesignPath(), GetExeFolder(),
                                           wxStandardPaths::Get().GetUserDataDir()),
             command->analysis());
    sheet->RecordOptionsChange(options);
    return true;
}

void CreateSpiceFile(CTavrinView& view)
{
    CTavrinMultiDoc* design = DesignOf(view);
    CTavrinDoc* sheet = view.GetCurrentSheet();
    if (!design || !sheet)
        return;
    MakeEditToolCurrent(view);
    if (CEditorRun* run = CTavrinDocManager::RunOf(view.GetDocumentManager()))
        RunRulesCheckInEditor(run->GetFindings(), *design, OwnerOf(view), false);

    const wxString designPath = design->GetDesignPath();
    CEditorServices::FileRequest request;
    request.title = pelmar::LoadResourceString(3150);
    request.extension = wxS("cir");
    request.wildcard = pelmar::LoadResourceString(3175);
    request.save = true;
    if (designPath.Find('.', true) == wxNOT_FOUND) {
        request.name = wxS("output.cir");
    } else {
        wxFileName proposed(designPath);
        proposed.SetExt(wxS("cir"));
        // A design saved as a ".cir" file is never proposed as its own deck.
        if (proposed.SameAs(wxFileName(designPath)))
            proposed.SetFullName(wxS("output.cir"));
        request.folder = proposed.GetPath();
        request.name = proposed.GetFullName();
    }
    const wxString path = CEditorServices::Get().ChooseFile(request);
    if (path.empty())
        return;

    CSpiceDeckWriter writer(sheet);
    const CSpiceAnalysisRun::Answers answers = EditorAnswers();
    CSpiceAnalysisRun(writer, answers).WriteDeckOnly(*design, path);
}

void EditSimulatorOptions(CTavrinView& view)
{
    CTavrinDoc* sheet = view.GetCurrentSheet();
    if (!sheet)
        return;
    COptionsRunPropertySheet options(DialogParent());
    options.SetValues(sheet->GetOptions());
    if (options.ShowModal() != wxID_OK)
        return;
    // Kept with the sheet's options, which are saved with it: a step of its own.
    const std::string before = sheet->BeginOptionsChange();
    options.GetValues(sheet->GetOptions());
    sheet->RecordOptionsChange(before);
}

void AddSpiceCommands(CSheetViewTemplate& designTemplate)
{
    // A design's commands: a symbol being edited has no circuit to simulate.
    const auto isDesign = [](CTavrinView& view) { return DesignOf(view) != nullptr; };
    for (const AnalysisCommand& command : kAnalysisCommands)
        designTemplate.AddCommand({command.id, [id = command.id](CTavrinView& view) { RunAnalysisCommand(view, id); },
                                   isDesign});
    designTemplate.AddCommand({ID_ANALYSIS_OPTIONS, &EditSimulatorOptions, isDesign});
    designTemplate.AddCommand({ID_SPICE_DECK, &CreateSpiceFile, isDesign});
}
