/*
 * Answers the editor-service requests with wxWidgets. The file, text and font dialogs open over
 * the application's top window, the Control key's state is read live, a netlist build stamps a
 * design's wires, and selecting a finding is passed on to the findings window.
 */
#include "app/EditorServices.h"

#include "app/FindingsWindow.h"
#include "app/FontDialog.h"
#include "netlist/NetList.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace {

// Null when no application object exists, and the dialogs then open without a parent.
wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

bool CAppEditorServices::IsCtrlDown() const { return wxGetKeyState(WXK_CONTROL); }

wxString CAppEditorServices::ChooseFile(const FileRequest& request)
{
    long style = request.save ? wxFD_SAVE : wxFD_OPEN;
    // Only an open dialog can demand an existing file; a save dialog ignores mustExist.
    if (!request.save && request.mustExist)
        style |= wxFD_FILE_MUST_EXIST;
    const wxString title = request.title.empty() ? wxString(wxFileSelectorPromptStr) : request.title;
    return wxFileSelector(title, request.folder, wxString(), request.extension, request.wildcard, style,
                          MainWindow());
}

wxString CAppEditorServices::AskText(const wxString& prompt, const wxString& caption, const wxString& initial)
{
    return wxGetTextFromUser(prompt, caption, initial, MainWindow());
}

bool CAppEditorServices::ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font)
{
    return RunFontDialog(owner ? owner : MainWindow(), dc, font);
}

bool CAppEditorServices::StampNetNumbers(CTavrinDoc& sheet)
{
    // A sheet whose design document is not a CTavrinMultiDoc gets false and no build.
    auto* design = dynamic_cast<CTavrinMultiDoc*>(sheet.GetDesignDocument());
    if (!design)
        return false;
    CNetList nets;
    nets.Build(*design);  // stamps every wire of the design
    nets.GetReport().Show();
    return true;
}

void CAppEditorServices::SelectFindingLine(int finding) { CFindingsWindow::SelectLine(finding); }
