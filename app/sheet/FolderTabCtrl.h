#pragma once
// The strip of sheet tabs along the bottom of a design window: trapezoid tabs
// that overlap their neighbours, the current one drawn on top, and two arrow
// buttons at the left that scroll the strip (with auto-repeat while held),
// squares as high as the strip.
// The strip tells its parent of a picked tab and of a right click through
// two command events carrying the tab index.
#include <wx/region.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>
#include <vector>

class CFolderTabCtrl;

// A tab was picked with the mouse (int = its index).
wxDECLARE_EVENT(EVT_FOLDER_TAB_SELECTED, wxCommandEvent);
// The right button was pressed on the strip (int = the tab under it, -1 for none).
wxDECLARE_EVENT(EVT_FOLDER_TAB_MENU, wxCommandEvent);

// The height of a horizontal and the width of a vertical scroll bar, read once.
int ScrollBarHeight();
// The character cell height of the tab texts: one pixel less than the strip
// (the scroll bar's height), three for the selected tab, whose font is smaller.
int TabCellHeight(bool selected);
// A line's character cell as the window measures it with font: its ascent
// and descent.
int CellHeightOf(const wxWindow& window, const wxFont& font);
// The tab texts' font of that cell height. The toolkit sizes a font by its
// em, smaller than its cell: the largest em whose cell fits is taken.
wxFont FontOfCellHeight(const wxWindow& window, int cell);
int ScrollBarWidth();

class CFolderTab {
public:
    explicit CFolderTab(const wxString& text);

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    const wxRect& GetRect() const { return m_rect; }
    // Lays the tab out at x and returns its width.
    int ComputeRgn(wxDC& dc, int x);
    // The four corners: (left, top), (left + 8, bottom), (right - 9, bottom), (right - 1, top).
    void GetTrapezoid(const wxRect& rect, wxPoint corners[4]) const;
    bool HitTest(const wxPoint& p) const { return m_region.Contains(p) == wxInRegion; }
    void Draw(wxDC& dc, const wxFont& font, bool selected) const;

private:
    wxString m_text;
    wxRect m_rect;
    wxRegion m_region;
    wxColour m_textColour;
};

// One arrow button. Held down it steps once after 500 ms and then every
// 150 ms, and once more when released. Greyed out it lets the mouse go, since
// the toolkit sends a disabled control no release.
class CFolderButton : public wxWindow {
public:
    CFolderButton(CFolderTabCtrl* strip, int id);

    bool Enable(bool enable = true) override;

    bool IsPressed() const { return m_pressed; }
    int GetTicks() const { return m_ticks; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void Step();
    // Ends a press: the repeat stops and the mouse is let go.
    void EndPress();

    CFolderTabCtrl* m_strip;
    wxTimer m_timer;
    int m_ticks = 0;
    bool m_pressed = false;
};

class CFolderTabCtrl : public wxWindow {
public:
    enum : int { kLeftButton = 1, kRightButton = 2 };
    // Overlap of neighbouring tabs and their slant, in pixels.
    static constexpr int kOverlap = 8;

    CFolderTabCtrl(wxWindow* parent, int id, bool withButtons = true);

    int AddItem(const wxString& text);
    bool RemoveItem(int index);
    void RemoveAll();
    // -1 for an index outside the tabs; otherwise the index, now current.
    int SelectItem(int index);
    int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
    const CFolderTab* GetItem(int index) const;
    int GetCurrentItem() const { return m_current; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetDesiredWidth() const { return m_desiredWidth; }
    // The room the arrow buttons take at the left: twice the strip's height.
    int GetButtonsWidth() const { return m_buttonsWidth; }
    int HitTest(const wxPoint& p) const;
    // The tab's rectangle in the strip's client coordinates (after scrolling).
    wxRect GetTabRect(int index) const;
    CFolderButton* GetButton(int id) const { return id == kLeftButton ? m_left : m_right; }
    const wxFont& GetTabFont(bool selected) const { return selected ? m_selectedFont : m_normalFont; }

    // A step of an arrow button (kLeftButton, kRightButton).
    void OnArrow(int id);
    void UpdateButtons();

    wxSize DoGetBestClientSize() const override;

private:
    void RecomputeLayout();
    int XOrigin() const;
    void InvalidateTab(int index);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void Notify(const wxEventType& type, int index);

    CFolderButton* m_left = nullptr;
    CFolderButton* m_right = nullptr;
    std::vector<std::unique_ptr<CFolderTab>> m_tabs;
    int m_current = 0;
    int m_desiredWidth = 0;
    int m_buttonsWidth = 0;
    int m_firstVisible = 0;
    wxFont m_normalFont;
    wxFont m_selectedFont;
};
