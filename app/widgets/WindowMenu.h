#pragma once
// The "Окно" menu of the document windows: one item for each open window
// (designs, symbols being edited, libraries, texts) as "&1 title", in the
// order of the main window's tabs, the window in front ticked; choosing one
// brings that window to the front. Cascading and tiling have no place among
// tabbed windows and are not offered. The items are commands ID_WINDOW_FIRST
// ... ID_WINDOW_LAST; each menu bar's "Окно" menu shows them where its table
// puts the list.
#include <wx/string.h>

#include <utility>
#include <vector>

class wxCommandEvent;
class wxMDIChildFrame;
class wxMDIParentFrame;
class wxMenu;
class wxMenuBar;
class wxUpdateUIEvent;
class wxView;

class CWindowMenu {
public:
    explicit CWindowMenu(wxMDIParentFrame& frame);

    // The document windows in the order of their tabs.
    std::vector<wxMDIChildFrame*> Windows() const;
    // The window of a list command; null for another command or a window gone.
    wxMDIChildFrame* WindowOf(int command) const;

    // Fills the menus of every window again when a window came, went or got
    // another title since the last time (the main window asks when idle).
    void Refresh();
    // Replaces the list's items in the menus of a bar by the current windows.
    void FillMenuBar(wxMenuBar* bar) const;

    // Brings the view's window to the front (its tab, among the main window's
    // tabbed children) and makes it the active view, so that the title, the
    // menus and the commands follow the window the user now sees.
    static void BringForward(wxView* view);

    // A list command brings its window to the front; its item is ticked while
    // that window is in front.
    void OnCommand(wxCommandEvent& event);
    void OnUpdate(wxUpdateUIEvent& event);

private:
    void FillMenu(wxMenu* menu, const std::vector<std::pair<wxMDIChildFrame*, wxString>>& items) const;
    std::vector<std::pair<wxMDIChildFrame*, wxString>> Items() const;

    wxMDIParentFrame& m_frame;
    std::vector<std::pair<wxMDIChildFrame*, wxString>> m_shown;  // what the menus list
};
