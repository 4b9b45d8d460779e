#pragma once
// Keys typed into the panels of the floating property window reach the main
// window's accelerators before the panel's control does, so shortcuts keep acting
// on the sheet while a panel has the focus. The keys an edit field needs stay with
// it: letters, Delete, and Ctrl or Shift with Insert, Delete, C, V, X, Y and Z.
// Right after the program gave a panel the focus (the accelerators-first flag) every
// key goes to the accelerators first, until the user clicks into a panel or presses
// a key without Ctrl that no accelerator takes. Controls of modal dialogs, and of
// the main window itself, are left to wx; so is every key while the main window
// is disabled (the print preview holds the program: the design must not change
// or close under it).
#include <wx/event.h>
#include <wx/eventfilter.h>

class wxFrame;
class wxWindow;

// Whether a key pressed in a panel's control is offered to the accelerators first
// (wx key code; the modifiers held).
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

private:
    // A control inside a window the main window owns that is no dialog (the
    // property window's panels).
    bool InOwnedPanel(wxWindow* window) const;
    // Runs the command as the main window's menu would, when its update rule
    // enables it; false when the key is no accelerator.
    bool TranslateAccelerator(const wxKeyEvent& key);

    wxFrame& m_frame;
    bool m_acceleratorsFirst = false;
};
