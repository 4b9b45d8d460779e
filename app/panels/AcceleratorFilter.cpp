#include "app/panels/AcceleratorFilter.h"

#include <wx/aui/framemanager.h>  // first: the floating frame's header needs it
#include <wx/aui/floatpane.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include "app/panels/EditDlg.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/TextFieldUndo.h"

namespace {

int ModifierFlags(const wxKeyEvent& key)
{
    return (key.ControlDown() ? wxACCEL_CTRL : 0) | (key.ShiftDown() ? wxACCEL_SHIFT : 0)
        | (key.AltDown() ? wxACCEL_ALT : 0);
}

// The window as a field the user types into; null for any other control.
wxTextEntry* TypingField(wxWindow* window)
{
    auto* field = dynamic_cast<wxTextEntry*>(window);
    return field && field->IsEditable() ? field : nullptr;
}

// The property panel the window lies in; null outside one.
CEditDlg* EditPanelAround(wxWindow* window)
{
    for (wxWindow* around = window; around && !around->IsTopLevel(); around = around->GetParent())
        if (auto* panel = dynamic_cast<CEditDlg*>(around))
            return panel;
    return nullptr;
}

}  // namespace

bool KeyGoesToAccelerators(int keyCode, bool ctrl, bool shift, bool alt, bool acceleratorsFirst)
{
    // Keys with Alt alone are system keys (Alt+Backspace): always the accelerators'.
    if (acceleratorsFirst || (alt && !ctrl))
        return true;
    if (ctrl) {
        switch (keyCode) {
        case WXK_INSERT: case 'C': case 'V': case 'X': case 'Y': case 'Z': return false;
        default: return true;
        }
    }
    if (shift)
        return keyCode != WXK_INSERT && keyCode != WXK_DELETE;
    return keyCode != WXK_DELETE && !(keyCode >= 'A' && keyCode <= 'Z');
}

CAcceleratorFilter::CAcceleratorFilter(wxFrame& mainFrame) : m_frame(mainFrame) { wxEvtHandler::AddFilter(this); }

CAcceleratorFilter::~CAcceleratorFilter() { wxEvtHandler::RemoveFilter(this); }

CAcceleratorFilter::Place CAcceleratorFilter::PlaceOf(wxWindow* window) const
{
    for (wxWindow* around = window; around && !around->IsTopLevel(); around = around->GetParent()) {
        // A menu bar has keys only while its menu is open, and the menu takes
        // them all: Escape closes it, and nothing reaches the sheet behind.
        if (dynamic_cast<wxMenuBar*>(around) || dynamic_cast<wxMDIChildFrame*>(around))
            return Place::Elsewhere;
    }
    wxWindow* top = wxGetTopLevelParent(window);
    if (top == &m_frame || (dynamic_cast<wxAuiFloatingFrame*>(top) && top->GetParent() == &m_frame))
        return Place::Bar;
    if (top && top != window && top->GetParent() == &m_frame && !dynamic_cast<wxDialog*>(top))
        return Place::Panel;
    return Place::Elsewhere;
}

bool CAcceleratorFilter::TranslateAccelerator(const wxKeyEvent& key, CEditDlg* panel)
{
    const int command = AcceleratorCommand(key.GetKeyCode(), ModifierFlags(key));
    if (command == 0)
        return false;
    // What is being typed into a panel's cell goes into its field before the
    // command acts (a save writes it, a close asks about it).
    if (panel)
        panel->FinishEdits();
    // As a disabled menu item, a disabled command takes the key and does nothing.
    wxUpdateUIEvent update(command);
    update.SetEventObject(&m_frame);
    m_frame.ProcessWindowEvent(update);
    if (update.GetSetEnabled() && !update.GetEnabled())
        return true;
    wxCommandEvent run(wxEVT_MENU, command);
    run.SetEventObject(&m_frame);
    m_frame.ProcessWindowEvent(run);
    return true;
}

int CAcceleratorFilter::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    const bool press = type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
                       type == wxEVT_LEFT_DCLICK;
    if (press && m_editingPanel && window && window != m_editingField) {
        CEditDlg* panel = m_editingPanel;
        panel->FinishEdits();
    }
    // Esc drops a panel's cell edit (and only that): the sheet keeps its tool.
    // Before anyone else sees the key (a window's key hook may take Esc).
    if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) && m_editingPanel && window == m_editingField) {
        const auto& key = static_cast<const wxKeyEvent&>(event);
        if (key.GetKeyCode() == WXK_ESCAPE && ModifierFlags(key) == 0 && m_editingPanel->CancelEdit())
            return Event_Processed;
    }
    if (type != wxEVT_KEY_DOWN && type != wxEVT_LEFT_DOWN && type != wxEVT_SET_FOCUS)
        return Event_Skip;
    // While the main window is disabled (the print preview holds the program),
    // no key may change or close the design under it.
    const Place place = window && m_frame.IsEnabled() ? PlaceOf(window) : Place::Elsewhere;
    if (place == Place::Elsewhere)
        return Event_Skip;
    if (type == wxEVT_LEFT_DOWN) {
        m_acceleratorsFirst = false;
        return Event_Skip;
    }
    wxTextEntry* field = TypingField(window);
    // The field's history begins before the first key changes it, and is
    // brought up to what the program put in before each key.
    CTextFieldUndo* history = field ? CTextFieldUndo::Of(*window, *field) : nullptr;
    if (type == wxEVT_SET_FOCUS)
        return Event_Skip;
    const auto& key = static_cast<const wxKeyEvent&>(event);
    const int code = key.GetKeyCode();
    CEditDlg* panel = place == Place::Panel ? EditPanelAround(window) : nullptr;
    // Ctrl+A in a bar's text field (the elements bar's filter) selects the
    // field's text, not the sheet; a panel's fields leave it to the sheet.
    if (place == Place::Bar && field && ModifierFlags(key) == wxACCEL_CTRL && code == 'A') {
        field->SelectAll();
        return Event_Processed;
    }
    // Every control of a panel keeps the editing keys; in the bars the text
    // fields do, and the other controls (the elements tree) give every
    // shortcut to the sheet as the document windows do.
    const bool keepsEditingKeys = place == Place::Panel || field;
    if ((!keepsEditingKeys || KeyGoesToAccelerators(key.GetKeyCode(), key.ControlDown(), key.ShiftDown(),
                                                    key.AltDown(), m_acceleratorsFirst))
        && TranslateAccelerator(key, panel))
        return Event_Processed;
    if (!key.ControlDown())
        m_acceleratorsFirst = false;
    // The toolkit's field leaves Ctrl+Z and Ctrl+Y unused, and a key it leaves
    // goes on to the main window's menu shortcuts, to undo on the sheet.
    if (field && ModifierFlags(key) == wxACCEL_CTRL && (code == 'Z' || code == 'Y')) {
        if (history)
            code == 'Z' ? history->Undo() : history->Redo();
        return Event_Processed;
    }
    return Event_Skip;
}
