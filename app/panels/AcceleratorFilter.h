#pragma once
// Keys typed into the main window's bars (docked or floating) and into the
// panels of the floating property window reach the main window's accelerators
// before the control does, so shortcuts keep acting on the sheet there. The
// keys an edit field needs stay with it: letters, Delete, and Ctrl or Shift with
// Insert, Delete, C, V, X, Y and Z; so with every control of a panel, and with
// the text fields of the bars. Ctrl+Z and Ctrl+Y undo and redo in the field
// itself (CTextFieldUndo), never on the sheet behind it.
// Esc in a panel's cell edit drops that edit; a key command typed into a panel
// first ends its edit; Ctrl+A in a bar's text field selects the field's text.
// Right after the program gave a panel the focus (the accelerators-first flag) every
// key goes to the accelerators first, until the user clicks into a panel or presses
// a key without Ctrl that no accelerator takes. The document windows answer
// their keys through their own accelerator table; the menu bar, whose open menu
// takes the keys (Escape closes it), and controls of modal dialogs are left to wx;
// so is every key while the main window is disabled (the print preview holds the
// program: the design must not change or close under it).
#include <wx/event.h>
#include <wx/eventfilter.h>

class CEditDlg;
class wxFrame;
class wxKeyEvent;
class wxWindow;

// Whether a key pressed in a panel's control or a bar's text field is offered to
// the accelerators first (wx key code; the modifiers held).
bool KeyGoesToAccelerators(int keyCode, bool ctrl, bool shift, bool alt, bool acceleratorsFirst);

// Installed for the life of the main window (wxEvtHandler::AddFilter).
class CAcceleratorFilter : public wxEventFilter {
public:
    explicit CAcceleratorFilter(wxFrame& mainFrame);
    ~CAcceleratorFilter() override;
    CAcceleratorFilter(const CAcceleratorFilter&) = delete;
    CAcceleratorFilter& operator=(const CAcceleratorFilter&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The accelerators-first flag (panels set it at the end of attaching an
    // object whose name they select, and clear it when attached again).
    void SetAcceleratorsFirst(bool first) { m_acceleratorsFirst = first; }
    bool GetAcceleratorsFirst() const { return m_acceleratorsFirst; }
    // A panel's in-place edit in the field (null: none): a mouse press on any
    // other window ends it before the press acts, whichever window has the
    // keyboard (a press elsewhere may not move it).
    void SetEditInProgress(CEditDlg* panel, wxWindow* field)
    {
        m_editingPanel = panel;
        m_editingField = field;
    }

private:
    // Where a key's window lies.
    enum class Place {
        Elsewhere,  // a document window, the menu bar, a dialog, a window of no concern
        Bar,        // the main window itself and its bars, docked or floating
        Panel,      // another window the main window owns that is no dialog: the property window
    };
    Place PlaceOf(wxWindow* window) const;
    // Runs the command as the main window's menu would, when its update rule
    // enables it, once the panel the key was typed in (if any) has finished
    // its edit; false when the key is no accelerator.
    bool TranslateAccelerator(const wxKeyEvent& key, CEditDlg* panel);

    wxFrame& m_frame;
    bool m_acceleratorsFirst = false;
    // Not owned; the panels outlive this filter (the main window destroys
    // it before its child windows).
    CEditDlg* m_editingPanel = nullptr;
    wxWindow* m_editingField = nullptr;  // not owned
};
