/*
 * Serves what objects and sheets ask of the editor, using the main frame, the editor run and
 * wxWidgets dialogs. The frame is held as a weak reference, so each service quietly does nothing
 * once the frame is gone or before it is set. Panel requests go to the frame's property window,
 * and net and finding requests go to the run. Context menus either pop up or, when a test answer
 * is installed, are answered in code and dispatched as a real menu event. Commands and document
 * opens are queued so they run after the current event.
 */
#include "app/AppEditorServices.h"
#include "app/AppCommands.h"
#include "res/CommandIds.h"

#include "app/dialogs/DlgReplaceBox.h"
#include "app/dialogs/FontDialog.h"
#include "app/panels/EditToolbar.h"
#include "app/widgets/DialogParent.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MenuBuilder.h"
#include "app/windows/EditorRun.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "netlist/NetList.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/LibraryStoreNameSet.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/textdlg.h>
#include <wx/utils.h>


void CAppEditorServices::SetMainFrame(CMainFrame* frame) { m_frame = frame; }

void CAppEditorServices::SetRun(CEditorRun* run) { m_run = run; }

// The weak reference gives null once the frame has been destroyed, so callers must check the
// result.
wxWindow* CAppEditorServices::MainWindow() const { return m_frame.get(); }

CEditToolbar* CAppEditorServices::PropertyWindow() const { return m_frame ? m_frame->GetPropertyWindow() : nullptr; }

void CAppEditorServices::AttachPanel(CTavrinDoc* sheet, CDrawingObject& object, Panel panel)
{
    if (CEditToolbar* window = PropertyWindow())
        window->Attach(sheet, object, panel);
}

void CAppEditorServices::DetachPanel(CDrawingObject& object)
{
    if (CEditToolbar* window = PropertyWindow())
        window->Detach(object);
}

namespace {

// The panel of the window attached to the object, if any.
CEditDlg* PanelOf(CEditToolbar* window, CDrawingObject& object)
{
    if (!window)
        return nullptr;
    // Every EditPanel kind is tried in turn, and the first panel that shows this very object is
    // returned.
    for (int i = 0; i < static_cast<int>(EditPanel::Count); ++i)
        if (CEditDlg* panel = window->FindPanel(static_cast<EditPanel>(i)); panel && panel->GetObject() == &object)
            return panel;
    return nullptr;
}

}  // namespace

void CAppEditorServices::SheetRepainting(CTavrinDoc& sheet)
{
    if (CEditToolbar* window = PropertyWindow())
        window->SheetRepainting(sheet);
}

void CAppEditorServices::SheetClosing(CTavrinDoc& sheet)
{
    if (CEditToolbar* window = PropertyWindow())
        window->SheetClosing(sheet);
}

bool CAppEditorServices::FocusPanelText(CDrawingObject& object)
{
    CEditDlg* panel = PanelOf(PropertyWindow(), object);
    return panel && panel->FocusName();
}

void CAppEditorServices::ShowContextMenu(int menuId)
{
    std::unique_ptr<wxMenu> menu = BuildContextMenu(menuId);
    CTavrinView* view = m_run ? m_run->GetActiveSheetView() : nullptr;
    // Falls back to the main window when no sheet view is active or the view has no window.
    wxWindow* window = view && view->GetWindow() ? view->GetWindow() : MainWindow();
    if (menu && window)
        ShowMenu(*window, *menu, menuId);
}

void CAppEditorServices::ShowMenu(wxWindow& window, wxMenu& menu, int menuId, const wxPoint& at)
{
    const ContextMenuAnswer& answer = m_menuAnswer;
    // Headless without a test answer shows nothing, because a popup would block waiting for a
    // click.
    if (m_headless && !answer)
        return;
    if (!answer) {
        window.PopupMenu(&menu, at);
        return;
    }
    // Runs the menu's update-UI handlers first, so the enable states the answer sees, and the
    // IsEnabled check below, match what a person would see.
    menu.UpdateUI(window.GetEventHandler());
    const int chosen = answer(menuId, menu);
    // wxID_NONE, or an id the menu does not contain, leaves item null and closes the menu without
    // a command.
    const wxMenuItem* item = chosen == wxID_NONE ? nullptr : menu.FindItem(chosen);
    if (!item || !item->IsEnabled())
        return;
    // The command is built as a menu event from this menu and processed at once by the window's
    // handler, the same path a clicked item takes.
    wxCommandEvent event(wxEVT_MENU, chosen);
    event.SetEventObject(&menu);
    window.GetEventHandler()->ProcessEvent(event);
}

bool CAppEditorServices::IsCtrlDown() const { return wxGetKeyState(WXK_CONTROL); }

bool CAppEditorServices::IsAltDown() const { return wxGetKeyState(WXK_ALT); }

void CAppEditorServices::PostCommand(int commandId)
{
    // The design window routes it to its view first, as a menu choice.
    CTavrinView* view = m_run ? m_run->GetActiveSheetView() : nullptr;
    wxWindow* target = view && view->GetFrame() ? view->GetFrame() : MainWindow();
    if (target)
        // Libraries name commands by their documented ids; the menus use the moved ones.
        wxQueueEvent(target, new wxCommandEvent(wxEVT_MENU, CommandId(commandId)));
}

wxString CAppEditorServices::ChooseFile(const FileRequest& request) { return ChooseFileInDialog(DialogParent(), request); }

wxString CAppEditorServices::AskText(const wxString& prompt, const wxString& caption, const wxString& initial)
{
    return wxGetTextFromUser(prompt, caption, initial, DialogParent());
}

bool CAppEditorServices::ChooseReplacementSymbol(CTavrinDoc* sheet, const wxString& filter,
                                                 SymbolReplacement& answer)
{
    CDlgReplaceBox dialog(DialogParent(), filter);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // When no name is chosen, answer.chosen keeps whatever value the caller put there.
    if (CLibraryStoreName* name = dialog.GetChosenName())
        answer.chosen = name->LoadSymbol(sheet);
    // A scope value of 1 means every instance on the sheet; any other value leaves allOnSheet
    // false.
    answer.allOnSheet = dialog.GetReplaceScope() == 1;
    answer.keepFields = dialog.GetKeepOldFields();
    return true;
}

bool CAppEditorServices::ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font)
{
    return RunFontDialog(owner ? owner : DialogParent(), dc, font);
}

bool CAppEditorServices::StampNetNumbers(CTavrinDoc& sheet)
{
    // A sheet whose design document is not a CTavrinMultiDoc gets no numbering, and the method
    // returns false.
    auto* design = dynamic_cast<CTavrinMultiDoc*>(sheet.GetDesignDocument());
    if (!design)
        return false;
    CNetList nets;
    nets.BuildOrReuse(*design);  // every wire of the design holds its net's number
    nets.GetReport().Show();
    return true;
}

void CAppEditorServices::SelectFindingLine(int finding)
{
    if (m_run)
        m_run->GetFindings().SelectLine(finding);
}

void CAppEditorServices::OpenDocument(const wxString& path)
{
    if (path.empty() || !wxTheApp)
        return;
    // The path is captured by value, because the caller's string may be gone by the time the
    // deferred call runs.
    wxTheApp->CallAfter([path] { OpenDocumentFileByApp(path); });
}
