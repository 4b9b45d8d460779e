/*
 * Draws and drives the sheet-tab strip. Each CFolderTab lays itself out as a trapezoid and draws
 * itself, and the strip chains the tabs from left to right, each overlapping the last by kOverlap
 * pixels. Two CFolderButton arrows scroll the tabs, and clicks become EVT_FOLDER_TAB_SELECTED and
 * EVT_FOLDER_TAB_MENU events. Tab rectangles are kept in layout coordinates starting at 0, and
 * XOrigin shifts them for hit testing, invalidation and painting, so RecomputeLayout must run
 * after any change to the tabs or to the buttons' width. The arrows call back into OnArrow, which
 * moves m_firstVisible and refreshes the arrows' enabled state through UpdateButtons.
 */
#include "app/sheet/FolderTabCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include <algorithm>

#include "app/widgets/ModalDialogWatch.h"

wxDEFINE_EVENT(EVT_FOLDER_TAB_SELECTED, wxCommandEvent);
wxDEFINE_EVENT(EVT_FOLDER_TAB_MENU, wxCommandEvent);

namespace {

// The theme's scroll bar thickness; some themes report none (overlay bars),
// and the strip needs room for its text.
int MetricOr(wxSystemMetric metric, int fallback)
{
    const int v = wxSystemSettings::GetMetric(metric);
    // Values outside 12 to 64 pixels, including 0 from a theme with overlay bars, give the
    // fallback.
    return v >= 12 && v <= 64 ? v : fallback;
}

wxColour Sys(wxSystemColour c) { return wxSystemSettings::GetColour(c); }

constexpr int kFirstDelayMs = 500;
constexpr int kRepeatDelayMs = 150;

}  // namespace

int ScrollBarHeight()
{
    // A static local, so the metric is read on the first call and reused for the rest of the run.
    static const int height = MetricOr(wxSYS_HSCROLL_Y, 17);
    return height;
}

int CellHeightOf(const wxWindow& window, const wxFont& font)
{
    int width = 0, height = 0;
    // "Xg" has a capital and a descender, so its height stands for the whole cell.
    window.GetTextExtent(wxS("Xg"), &width, &height, nullptr, nullptr, &font);
    return height;
}

wxFont FontOfCellHeight(const wxWindow& window, int cell)
{
    wxFont font;
    // Starts at the cell height (at least 1) and shrinks the em one pixel at a time until the
    // measured cell fits; if even em 1 is too high, the em-1 font is returned. For example, a cell
    // of 16 with a face whose cell is its em plus 3 stops at em 13.
    for (int em = std::max(cell, 1); em >= 1; --em) {
        font = wxFont(wxFontInfo(wxSize(0, em)).Family(wxFONTFAMILY_SWISS));
        if (CellHeightOf(window, font) <= cell)
            break;
    }
    return font;
}

// With a 17-pixel scroll bar this gives 16 for normal tabs and 14 for the selected one.
int TabCellHeight(bool selected) { return ScrollBarHeight() - (selected ? 3 : 1); }

int ScrollBarWidth()
{
    static const int width = MetricOr(wxSYS_VSCROLL_X, 17);
    return width;
}

// ---- CFolderTab ---------------------------------------------------------------------

CFolderTab::CFolderTab(const wxString& text) : m_text(text), m_textColour(Sys(wxSYS_COLOUR_WINDOWTEXT)) {}

int CFolderTab::ComputeRgn(wxDC& dc, int x)
{
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(m_text, &w, &h);
    // The 20 pixels are 10 pixels of padding on each side, which Draw takes off again with
    // Deflate(10, 1); the height is the strip's.
    m_rect = wxRect(x, 0, w + 20, ScrollBarHeight());
    wxPoint corners[4];
    GetTrapezoid(m_rect, corners);
    // HitTest uses this region, so a click counts only inside the slanted outline and not in the
    // rectangle's corners.
    m_region = wxRegion(4, corners, wxWINDING_RULE);
    return m_rect.width;
}

void CFolderTab::GetTrapezoid(const wxRect& rect, wxPoint corners[4]) const
{
    const int left = rect.GetLeft();
    const int right = rect.GetLeft() + rect.GetWidth();
    const int top = rect.GetTop();
    const int bottom = rect.GetTop() + rect.GetHeight();
    corners[0] = wxPoint(left, top);
    // For a rectangle at x 0, 50 wide and 17 high, the corners are (0,0), (8,17), (41,17) and
    // (49,0): wide at the top and narrow at the bottom.
    corners[1] = wxPoint(left + CFolderTabCtrl::kOverlap, bottom);
    corners[2] = wxPoint(right - 9, bottom);
    corners[3] = wxPoint(right - 1, top);
}

void CFolderTab::Draw(wxDC& dc, const wxFont& font, bool selected) const
{
    const wxColour back = Sys(selected ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_BTNFACE);
    wxPoint c[4];
    GetTrapezoid(m_rect, c);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The shape is filled with no pen first, so the outline drawn next is not painted over.
    dc.DrawPolygon(4, c);

    // Corners 1 to 3 move up one row. The bottom corners land on the last pixel row, because
    // bottom is one past it. The top-right corner moves above the top, so the right edge still
    // reaches row top, since DrawLine leaves out its end pixel.
    for (int i = 1; i < 4; ++i)
        c[i].y -= 1;
    const wxPen black(*wxBLACK, 1);
    const wxPen shadow(Sys(wxSYS_COLOUR_BTNSHADOW), 1);
    dc.SetPen(black);
    dc.DrawLine(c[0], c[1]);
    dc.SetPen(shadow);
    dc.DrawLine(c[1], c[2]);
    dc.SetPen(black);
    dc.DrawLine(c[2], c[3]);
    if (!selected) {
        dc.SetPen(shadow);
        // Only unselected tabs get a second, shadowed right edge one pixel in.
        dc.DrawLine(c[2] - wxPoint(1, 0), c[3] - wxPoint(1, 0));
    }

    wxRect text = m_rect;
    // This is the same 10-pixel padding that ComputeRgn added; the label is centred in what
    // remains.
    text.Deflate(10, 1);
    dc.SetFont(font);
    dc.SetTextForeground(m_textColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(m_text, text, wxALIGN_CENTER);
}

// ---- CFolderButton ----------------------------------------------------------------------

CFolderButton::CFolderButton(CFolderTabCtrl* strip, int id)
    : wxWindow(strip, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_strip(strip), m_timer(this)
{
    // OnPaint clears the whole window itself, so the system does not erase the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFolderButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CFolderButton::OnLeftDown, this);
    // A double click counts as a second press, so quick clicks each take a step.
    Bind(wxEVT_LEFT_DCLICK, &CFolderButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CFolderButton::OnLeftUp, this);
    Bind(wxEVT_TIMER, &CFolderButton::OnTimer, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CFolderButton::OnCaptureLost, this);
}

bool CFolderButton::Enable(bool enable)
{
    const bool changed = wxWindow::Enable(enable);
    if (!enable)
        EndPress();
    return changed;
}

void CFolderButton::EndPress()
{
    m_timer.Stop();
    // The check keeps ReleaseMouse from being called when this window holds no capture.
    if (HasCapture())
        ReleaseMouse();
    if (m_pressed) {
        m_pressed = false;
        Refresh(false);
    }
}

void CFolderButton::Step()
{
    // A timer tick or a release can arrive after the strip has disabled this arrow at the end of
    // its range; in that case nothing happens.
    if (IsEnabled())
        m_strip->OnArrow(GetId());
}

void CFolderButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    // The mouse is captured so the release reaches this button even after the pointer has left it.
    if (!HasCapture())
        CaptureMouse();
    m_pressed = true;
    Refresh(false);
    m_ticks = 0;
    // m_ticks at 0 marks the first, longer delay; OnTimer switches to the repeat period on that
    // first tick.
    m_timer.Start(kFirstDelayMs);
}

void CFolderButton::OnTimer(wxTimerEvent&)
{
    if (!IsEnabled()) {
        EndPress();
        return;
    }
    // A dialog opened by a key while the arrow is held takes the release:
    // the tabs under it stay, and the arrow lets go as a lost capture does.
    if (IsModalDialogOpen()) {
        m_timer.Stop();
        if (HasCapture())
            ReleaseMouse();
        m_pressed = false;
        Refresh(false);
        return;
    }
    // On the first tick the timer restarts with the 150 ms period, so steps come 500, 650, 800 ms
    // and so on after the press.
    if (m_ticks == 0)
        m_timer.Start(kRepeatDelayMs);
    ++m_ticks;
    Step();
}

void CFolderButton::OnLeftUp(wxMouseEvent& event)
{
    const bool wasPressed = m_pressed;
    // EndPress clears m_pressed, which is why the flag is read first.
    EndPress();
    Refresh(false);
    // The last step is taken only when the button is released over itself; releasing elsewhere
    // adds no step.
    if (wasPressed && GetClientRect().Contains(event.GetPosition()))
        Step();
}

void CFolderButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so ReleaseMouse is not called here, unlike in EndPress.
    m_timer.Stop();
    m_pressed = false;
    Refresh(false);
}

void CFolderButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxRect r = GetClientRect();
    dc.SetBackground(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // While pressed, the whole face moves one pixel down and to the right.
    if (m_pressed)
        r.Offset(1, 1);
    const wxPen pen(IsEnabled() ? *wxBLACK : Sys(wxSYS_COLOUR_BTNSHADOW), 1);
    dc.SetPen(pen);
    // DrawLine leaves out its end point, hence GetRight() + 1 to reach the last column.
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetTop());
    // Two nested raised (or, pressed, flat) frames.
    const wxColour light = Sys(m_pressed ? wxSYS_COLOUR_BTNFACE : wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = Sys(wxSYS_COLOUR_BTNSHADOW);
    // The inset moves only the right and bottom edges inward; both frames share the left edge and
    // the row below the top line.
    for (int inset = 0; inset < 2; ++inset) {
        const int l = r.GetLeft();
        const int t = r.GetTop() + 1;
        const int rr = r.GetRight() - inset;
        const int b = r.GetBottom() - inset;
        dc.SetPen(wxPen(light));
        dc.DrawLine(l, b, l, t);
        dc.DrawLine(l, t, rr, t);
        dc.SetPen(wxPen(dark));
        dc.DrawLine(rr, t, rr, b);
        dc.DrawLine(rr, b, l, b);
    }
    // The arrow: four vertical lines of 7, 5, 3 and 1 pixels.
    dc.SetPen(pen);
    const bool right = GetId() == CFolderTabCtrl::kRightButton;
    // For a 17-pixel square at 0, (17 - 4) / 2 = 6, so a right arrow's lines are at x 6 to 9 and a
    // left arrow's at x 10 down to 7. y starts at (17 - 7) / 2 = 5, and each line is one row lower
    // and two pixels shorter, which puts the tip on row 8.
    int x = right ? r.GetLeft() + (r.GetWidth() - 4) / 2 : r.GetRight() - (r.GetWidth() - 4) / 2;
    int y = r.GetTop() + (r.GetHeight() - 7) / 2;
    for (int h = 7; h > 0; h -= 2) {
        dc.DrawLine(x, y, x, y + h);
        x += right ? 1 : -1;
        ++y;
    }
}

// ---- CFolderTabCtrl ------------------------------------------------------------------

CFolderTabCtrl::CFolderTabCtrl(wxWindow* parent, int id, bool withButtons)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Both fonts are measured once against this window and depend on the cached scroll bar height.
    m_normalFont = FontOfCellHeight(*this, TabCellHeight(false));
    m_selectedFont = FontOfCellHeight(*this, TabCellHeight(true));
    if (withButtons) {
        m_left = new CFolderButton(this, kLeftButton);
        m_right = new CFolderButton(this, kRightButton);
        // Two squares of the strip's height, which the window's layout makes
        // the horizontal scroll bar's.
        m_buttonsWidth = 2 * ScrollBarHeight();
    }
    // An empty strip wants only the buttons' room; RecomputeLayout adds the tabs' width.
    m_desiredWidth = m_buttonsWidth;
    Bind(wxEVT_PAINT, &CFolderTabCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CFolderTabCtrl::OnSize, this);
    // Double clicks count as two presses.
    Bind(wxEVT_LEFT_DOWN, &CFolderTabCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CFolderTabCtrl::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CFolderTabCtrl::OnRightDown, this);
    Bind(wxEVT_RIGHT_DCLICK, &CFolderTabCtrl::OnRightDown, this);
    // With no tabs yet, this disables both arrows.
    UpdateButtons();
}

// The frame's layout reads this best size; RecomputeLayout invalidates it whenever the width
// changes.
wxSize CFolderTabCtrl::DoGetBestClientSize() const { return wxSize(m_desiredWidth, ScrollBarHeight()); }

int CFolderTabCtrl::AddItem(const wxString& text)
{
    m_tabs.push_back(std::make_unique<CFolderTab>(text));
    RecomputeLayout();
    return GetItemCount() - 1;
}

bool CFolderTabCtrl::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_tabs.erase(m_tabs.begin() + index);
    // Emptying the list skips RecomputeLayout; RemoveAll recomputes once after its loop.
    if (!m_tabs.empty())
        RecomputeLayout();
    return true;
}

void CFolderTabCtrl::RemoveAll()
{
    // Removes from the end until RemoveItem fails, which it does at index -1 once the list is
    // empty.
    while (RemoveItem(GetItemCount() - 1)) {
    }
    // The strip scrolls back to its start: the old first visible tab may be gone.
    m_firstVisible = 0;
    RecomputeLayout();
}

int CFolderTabCtrl::SelectItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return -1;
    // Reselecting the current tab repaints nothing.
    if (index == m_current)
        return index;
    // After removals the old index can lie past the end, so it is invalidated only while it is
    // still valid.
    if (m_current < GetItemCount())
        InvalidateTab(m_current);
    m_current = index;
    InvalidateTab(m_current);
    return index;
}

const CFolderTab* CFolderTabCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

void CFolderTabCtrl::RecomputeLayout()
{
    wxClientDC dc(this);
    dc.SetFont(m_normalFont);
    int x = 0;
    // Each tab starts kOverlap pixels before the previous one ends. Tabs 50 and 60 wide are placed
    // at 0 and 42; the second ends at column 101, so m_desiredWidth becomes the buttons' width
    // plus 102.
    for (auto& tab : m_tabs)
        x += tab->ComputeRgn(dc, x) - kOverlap;
    m_desiredWidth = m_buttonsWidth + (m_tabs.empty() ? 0 : m_tabs.back()->GetRect().GetRight() + 1);
    // This tells wx that the best size changed, so the frame's layout asks for the new width.
    InvalidateBestSize();
    Refresh(false);
    UpdateButtons();
}

int CFolderTabCtrl::XOrigin() const
{
    // Shifts layout coordinates so the first visible tab's left edge sits just right of the
    // buttons. m_firstVisible is clamped to the last tab, and with no tabs the origin is the
    // buttons' width.
    const CFolderTab* first = GetItem(std::min(m_firstVisible, GetItemCount() - 1));
    return m_buttonsWidth - (first ? first->GetRect().GetLeft() : 0);
}

wxRect CFolderTabCtrl::GetTabRect(int index) const
{
    const CFolderTab* tab = GetItem(index);
    if (!tab)
        return wxRect();
    wxRect r = tab->GetRect();
    r.Offset(XOrigin(), 0);
    return r;
}

void CFolderTabCtrl::InvalidateTab(int index)
{
    const wxRect r = GetTabRect(index);
    // An index outside the tabs gives an empty rectangle, so nothing is refreshed.
    if (!r.IsEmpty())
        RefreshRect(r, false);
}

int CFolderTabCtrl::HitTest(const wxPoint& p) const
{
    // The buttons' part of the strip is excluded, so tabs scrolled under the buttons cannot be hit
    // there.
    wxRect client = GetClientRect();
    client.x += m_buttonsWidth;
    client.width -= m_buttonsWidth;
    if (!client.Contains(p))
        return -1;
    const wxPoint local(p.x - XOrigin(), p.y);
    // Tabs are tried in index order, so where two outlines overlap the lower index is returned.
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_tabs[static_cast<size_t>(i)]->HitTest(local))
            return i;
    return -1;
}

void CFolderTabCtrl::UpdateButtons()
{
    if (!m_left || !m_right)
        return;
    if (m_tabs.empty()) {
        m_left->Enable(false);
        m_right->Enable(false);
        return;
    }
    // The right arrow stays enabled while the last tab's end still lies beyond the client width.
    m_left->Enable(m_firstVisible > 0);
    const int lastRight = m_tabs.back()->GetRect().GetRight() + 1;
    m_right->Enable(GetClientSize().x < XOrigin() + lastRight);
    m_left->Refresh(false);
    m_right->Refresh(false);
}

void CFolderTabCtrl::OnArrow(int id)
{
    // Left scrolling stops at the first tab, and right scrolling stops at the last tab, which then
    // sits alone just after the buttons.
    if (id == kLeftButton && m_firstVisible > 0)
        --m_firstVisible;
    else if (id == kRightButton && m_firstVisible < GetItemCount() - 1)
        ++m_firstVisible;
    Refresh(false);
    UpdateButtons();
}

void CFolderTabCtrl::OnSize(wxSizeEvent& event)
{
    // Skip lets wx's own size handling run as well.
    event.Skip();
    // The buttons are squares with the strip's height as their side, side by
    // side from the left edge; the tabs start where they end.
    const int side = GetClientSize().y;
    if (m_left && m_right && side > 0) {
        m_left->SetSize(0, 0, side, side);
        m_right->SetSize(side, 0, side, side);
        // A change in height changes the buttons' width, and RecomputeLayout folds that into the
        // desired width.
        if (m_buttonsWidth != 2 * side) {
            m_buttonsWidth = 2 * side;
            RecomputeLayout();
        }
    }
    UpdateButtons();
    Refresh(false);
}

void CFolderTabCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const int xo = XOrigin();
    // With the device origin at xo, tabs draw in their layout coordinates, so the client
    // coordinates used below must subtract xo.
    dc.SetDeviceOrigin(xo, 0);
    // Unselected tabs are drawn first and the current tab last, so it lies over its overlapping
    // neighbours.
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != m_current)
            m_tabs[static_cast<size_t>(i)]->Draw(dc, m_normalFont, false);
    const wxRect client = GetClientRect();
    if (const CFolderTab* current = GetItem(m_current)) {
        current->Draw(dc, m_selectedFont, true);
        const wxRect r = current->GetRect();
        dc.SetPen(wxPen(*wxBLACK, 1));
        // The black top line runs to the left and right of the current tab but not across it, so
        // the current tab stays open to what lies above the strip.
        dc.DrawLine(r.GetRight(), r.GetTop(), client.GetRight() + 1 - xo, r.GetTop());
        dc.DrawLine(client.GetLeft() - xo, r.GetTop(), r.GetLeft(), r.GetTop());
    } else {
        dc.SetPen(wxPen(*wxBLACK, 1));
        // With no current tab, the top line is unbroken.
        dc.DrawLine(client.GetLeft() - xo, 0, client.GetRight() + 1 - xo, 0);
    }
}

void CFolderTabCtrl::Notify(const wxEventType& type, int index)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(index);
    // ProcessWindowEvent lets this command event travel up to the parent, where CFolderFrame binds
    // it.
    ProcessWindowEvent(event);
}

void CFolderTabCtrl::OnLeftDown(wxMouseEvent& event)
{
    const int hit = HitTest(event.GetPosition());
    // A click on the current tab, or outside every tab, sends nothing.
    if (hit >= 0 && hit != m_current) {
        SelectItem(hit);
        Notify(EVT_FOLDER_TAB_SELECTED, hit);
    }
}

void CFolderTabCtrl::OnRightDown(wxMouseEvent& event)
{
    const int hit = HitTest(event.GetPosition());
    if (hit >= 0 && hit != m_current) {
        SelectItem(hit);
        Notify(EVT_FOLDER_TAB_SELECTED, hit);
    }
    // This is sent on every right press, after any selection, with -1 when no tab is under the
    // pointer.
    Notify(EVT_FOLDER_TAB_MENU, hit);
}
