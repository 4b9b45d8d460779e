#pragma once
// The program's main window: a document frame whose design, library and text
// windows are its MDI children (tabbed on GTK). It carries the five toolbars,
// the elements bar (docked on the left), the cursor-position bar and the status
// bar, all laid out by an AUI manager so they dock, float and come back where
// the user left them. It keeps the bar layout and its own placement in the
// profile, runs the autosave tick, and owns the update rule every command
// falls back on: a command that no window, view or document answers is shown
// disabled, so a command whose part is not built yet is never a silent no-op.
#include <wx/aui/framemanager.h>
#include <wx/docmdi.h>

#include <functional>
#include <memory>
#include <set>
#include <span>

#include "app/widgets/BarRows.h"
#include "app/windows/DocumentWindowHost.h"
#include "model/AppProfile.h"

class CAcceleratorFilter;
class CAutoSaveTimer;
class CAutoSaveWxTimer;
class CEditToolbar;
class CLibraryStoreName;
class CSymbolChooserBar;
class CRecentFiles;
class CWindowMenu;
class wxAuiToolBar;
class wxPanel;
class wxStaticText;

class CMainFrame : public wxDocMDIParentFrame, public CDocumentWindowHost {
public:
    CMainFrame(wxDocManager* manager, CRecentFiles& recentFiles, std::function<void()> autoSaveAll);
    ~CMainFrame() override;

    // ---- what the views and the application ask of it -------------------------
    CLibraryStoreName* GetChosenSymbol() override;
    CSymbolChooserBar* GetElementsBar() const { return m_elementsBar; }
    // Lays the bars and the documents' area out again, with the width the
    // elements bar's strip was dragged to (command 32841).
    void RecalcLayout();

    void SetPositionText(const wxString& text) override;
    wxString GetPositionText() const;

    // The floating property window, made with this window.
    CEditToolbar* GetPropertyWindow() const override { return m_propertyWindow; }
    // The filter that gives keys typed into the property window's panels and
    // this window's bars to the accelerators first.
    CAcceleratorFilter& GetAcceleratorFilter() { return *m_acceleratorFilter; }
    // The autosave timer, whose ticks this window receives; the editor installs
    // it at start (SetAutoSaveTimer), and it leaves the install with this window.
    CAutoSaveTimer& GetAutoSaveTimer();

    // ---- bars ---------------------------------------------------------------------
    // Bars by their ids (128, 131, 133, 134, 135 toolbars, 532 elements, 550 position).
    wxWindow* GetBar(int barId) const;
    bool IsBarShown(int barId) const;
    void ShowBar(int barId, bool show);
    wxAuiManager& GetAuiManager() { return m_aui; }

    // ---- placement ------------------------------------------------------------
    // The stored placement fitted to the screen's work area, or 150, 50 with
    // 70 % x 80 % of it; then no dock wider or higher than half the window.
    void RestorePlacement();
    void FitDocksToWindow();
    // The placement the profile would get now.
    CWindowPlacement GetPlacement() const;
    // Writes the bar layout and the placement to the profile.
    void SaveState();

    // ---- menus ----------------------------------------------------------------------
    // Every open menu bar (this frame's and its children's) shows the recent files.
    void RefreshRecentFileMenus();
    void GiveMenuBar(wxFrame* frame, int resourceId) override;
    // Idle time, where wx gives a window just inserted its menu bar.
    void OnInternalIdle() override;
    // The "Окно" menus' list of the open windows.
    CWindowMenu& GetWindowMenu() { return *m_windowMenu; }
    // Whether the id is one of the editor's commands (menus, keys, toolbars).
    bool IsCommand(int id) const { return m_commands.count(id) > 0; }

private:
    void CreateBars();
    void CreateToolbar(int barId, std::span<const int> buttons, bool visible, int position);
    void OnBarToggle(wxCommandEvent& event);
    // Wraps the top bars into rows the window's width holds, or back.
    void FitBars();

    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnCloseFrame(wxCloseEvent& event);
    void OnMoveOrSize(wxEvent& event);
    void OnIdleTitle(wxIdleEvent& event);
    // Caps Lock, Num Lock and Scroll Lock in the status bar's last three panes.
    void UpdateLockIndicators();
    wxString PaneName(int barId) const;

    wxAuiManager m_aui;
    CBarRows m_barRows;
    bool m_fitBarsPending = false;  // a fit asked for after the layout of a size change
    CRecentFiles& m_recentFiles;
    std::function<void()> m_autoSaveAll;
    std::unique_ptr<CAutoSaveWxTimer> m_timer;
    std::unique_ptr<CWindowMenu> m_windowMenu;
    // Keys of the property window's panels and of the bars reach the accelerators first.
    std::unique_ptr<CAcceleratorFilter> m_acceleratorFilter;
    std::set<int> m_commands;
    CSymbolChooserBar* m_elementsBar = nullptr;
    wxPanel* m_positionBar = nullptr;
    wxStaticText* m_positionText = nullptr;
    CEditToolbar* m_propertyWindow = nullptr;  // a child window: destroyed with this one
    wxRect m_normalRect;  // the frame's rectangle while neither maximised nor minimised
    wxRect m_lastRect;    // the frame's rectangle as last seen: the property window follows its changes
    int m_menuRounds = 0;  // idle rounds asked for to show a new design window's menus
};
