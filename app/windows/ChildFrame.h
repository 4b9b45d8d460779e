#pragma once
// The window of one document inside the main window. For the sheet view its
// client area is a tab frame (sheet tabs, scroll bars); other views fill it
// themselves. Its title is the document's name, the window's number when the
// document has more than one window, and " *" while the document is modified.
// Whenever the window comes in front (opened, chosen, or left in front when
// another closes) its keyboard control takes the keyboard, so that the keys
// act on the window in front without a click into it first; while the main
// window is not the active one (a dialog over it), once it is again.
#include <wx/docmdi.h>
#include <wx/weakref.h>

class CFolderFrame;

class CChildFrame : public wxDocMDIChildFrame {
public:
    CChildFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent);

    // The main window the child frames live in.
    static wxMDIParentFrame* FindMainFrame();
    // A new frame in the main window showing the view, with the editor's menu bar
    // menuId when the main window is the editor's; null without a main window.
    static CChildFrame* Open(wxDocument* document, wxView* view, int menuId);
    // The end of a view's OnClose: the view stops being active and its frame goes.
    static void CloseView(wxView* view, bool deleteWindow);

    CFolderFrame* GetFolderFrame() const { return m_folder; }
    // 1, 2 ... among the windows of its document; 0 when it is the only one.
    int GetWindowNumber() const;
    void OnUpdateFrameTitle();
    // Every window of the document gets its title again (numbers change when
    // windows come and go).
    static void UpdateFrameTitles(wxDocument* document);
    // The control that takes the keyboard when the window comes in front (the
    // sheet, the text, the library's rows).
    void SetKeyboardWindow(wxWindow* window) { m_keyboard = window; }

private:
    void OnActivated(wxActivateEvent& event);
    void OnMainActivated(wxActivateEvent& event);
    // Gives the keyboard control the keyboard unless a control of this window
    // has it already, once the window is in front of an active main window.
    void TakeKeyboard();

    CFolderFrame* m_folder = nullptr;
    wxWeakRef<wxWindow> m_keyboard;
    bool m_wantsKeyboard = false;  // came in front, the keyboard not given yet
};
