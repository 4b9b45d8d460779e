#pragma once
// The client area of a design window: the sheet view with a vertical scroll
// bar at its right, and along the bottom the sheet tabs, a sizer bar that
// trades width between the tabs and the horizontal scroll bar, that scroll
// bar and a size box. The layout manager places them; the view takes its
// scroll bars from here and hears of picked tabs through CFolderView.
#include <wx/docview.h>
#include <wx/scrolbar.h>
#include <wx/window.h>

#include "app/sheet/SizerBar.h"
#include "app/sheet/WinMgr.h"

class CFolderTabCtrl;
class CFolderFrame;

// Child ids inside the tab frame (wx takes window ids below 32767).
enum : int {
    ID_FOLDER_TABS = 1,
    ID_FOLDER_SIZER = 2,
    ID_FOLDER_SIZEBOX = 3,
    ID_FOLDER_VIEW = 100,
    ID_FOLDER_HSCROLL = 110,
    ID_FOLDER_VSCROLL = 111,
};

// A view shown inside a tab frame.
class CFolderView : public wxView {
public:
    CFolderFrame* GetFolderFrame() const { return m_folder; }
    void SetFolderFrame(CFolderFrame* folder) { m_folder = folder; }
    // wxHORIZONTAL or wxVERTICAL; null without a tab frame.
    wxScrollBar* GetScrollBarCtrl(int orientation) const;

    virtual void OnTabSelected(int index) {}
    virtual void OnTabContextMenu() {}
    // A scroll bar of the tab frame moved.
    virtual void OnScrollBar(wxScrollEvent& event) {}

private:
    CFolderFrame* m_folder = nullptr;
};

class CFolderFrame : public wxWindow, public CWinMgrSizeSource, public CSizerBarOwner {
public:
    explicit CFolderFrame(wxWindow* parent);

    void SetView(CFolderView* view) { m_view = view; }
    // The view's window (id ID_FOLDER_VIEW), once made.
    wxWindow* GetViewWindow() const;
    // width -1 takes the strip's desired width; 0 hides the bars and the strip.
    void ShowControls(int width);
    wxScrollBar* GetScrollBar(int orientation) const;
    CFolderTabCtrl* GetTabCtrl() const { return m_tabs; }
    CSizerBar* GetSizerBar() const { return m_sizer; }
    int GetTabWidth() const { return m_tabWidth; }
    CWinMgr& GetLayout() { return m_layout; }
    void LayoutChildren();

    bool OnGetSizeInfo(int id, WinMgrSizeInfo& info) override;
    void OnSizerMoved(int id, wxPoint movement) override;

private:
    // Moves the children to the layout's rectangles.
    void PlaceChildren();

    CWinMgr m_layout;
    CFolderTabCtrl* m_tabs = nullptr;
    CSizerBar* m_sizer = nullptr;
    wxScrollBar* m_hscroll = nullptr;
    wxScrollBar* m_vscroll = nullptr;
    wxWindow* m_sizeBox = nullptr;
    int m_tabWidth = -2;
    CFolderView* m_view = nullptr;
};
