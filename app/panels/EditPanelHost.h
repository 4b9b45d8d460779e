#pragma once
// The window that shows the property panels (CEditToolbar), as the panels see
// it: it shows one panel at a time, hides itself with the empty one, and takes
// the keyboard for a panel that wants the next keys, and passes on where the
// panels' keys go first.
#include <wx/frame.h>

class CEditDlg;

class CEditPanelHost : public wxFrame {
public:
    using wxFrame::wxFrame;

    // Makes the panel the visible one, the window sized to it; the empty
    // panel hides the window.
    virtual void ShowPanel(CEditDlg* panel) = 0;
    // The empty panel; the keyboard goes back to the sheet when the window had it.
    virtual void ShowNoTool() = 0;
    // Activates the window for a panel that wants the next keys typed into its
    // field (a name panel after each placed object).
    virtual void TakeKeyboard() = 0;
    // The keys typed into the panels go to the main window's accelerators
    // first (CAcceleratorFilter), or to the panel's controls.
    virtual void SetAcceleratorsFirst(bool first) = 0;
    // A panel's in-place edit (its field) is going on, or none (null): a press
    // of a mouse button anywhere else ends it first (CAcceleratorFilter).
    virtual void SetEditInProgress(CEditDlg* panel, wxWindow* field) = 0;
};
