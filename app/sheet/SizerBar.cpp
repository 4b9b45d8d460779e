/*
 * A draggable separator window. A press captures the mouse, takes the focus and computes, from the
 * layout manager's size limits for the bar's two neighbours, the screen range the pointer may move
 * in along the bar's direction. Each clamped motion step goes to the parent as a movement, and the
 * release sends the remainder and ends the drag. Escape, through a char hook bound on the
 * top-level window only while dragging, or a lost capture also ends it and returns the focus to
 * the window that had it before.
 */
#include "app/sheet/SizerBar.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "app/sheet/WinMgr.h"

namespace {

wxColour SystemColour(wxSystemColour c) { return wxSystemSettings::GetColour(c); }

void Frame3D(wxDC& dc, wxRect r, const wxColour& topLeft, const wxColour& bottomRight)
{
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.SetPen(wxPen(bottomRight));
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
    // The last line runs to one pixel left of the frame because DrawLine leaves out its end point,
    // so the bottom-left corner is drawn too.
    dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
}

}  // namespace

CSizerBar::CSizerBar(wxWindow* parent, CWinMgr* manager, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_manager(manager)
{
    // The paint handler covers the whole client area, as wxAutoBufferedPaintDC needs.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSizerBar::OnPaint, this);
    // A quick second press is a press like any other.
    Bind(wxEVT_LEFT_DOWN, &CSizerBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CSizerBar::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSizerBar::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSizerBar::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CSizerBar::OnKeyDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSizerBar::OnCaptureLost, this);
    // A square size keeps an orientation already read; any other size drops it so IsHorizontal
    // reads it again from the new size.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // The orientation is read once the bar has its real size.
        if (m_horizontal == -1 || event.GetSize().x != event.GetSize().y)
            m_horizontal = -1;
        SetCursor(wxCursor(IsHorizontal() ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
        event.Skip();
    });
}

bool CSizerBar::IsHorizontal() const
{
    if (m_horizontal == -1) {
        const wxSize s = GetSize();
        // A zero size answers vertical without caching, so the orientation is read again later.
        if (s.x == 0 && s.y == 0)
            return false;
        // A square bar of nonzero size counts as vertical.
        m_horizontal = s.x > s.y ? 1 : 0;
    }
    return m_horizontal == 1;
}

void CSizerBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(SystemColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    wxRect r = GetClientRect();
    Frame3D(dc, r, SystemColour(wxSYS_COLOUR_3DLIGHT), SystemColour(wxSYS_COLOUR_3DDKSHADOW));
    r.Deflate(1);
    // Two nested frames: the outer one on the client edge, the inner one pixel in.
    Frame3D(dc, r, SystemColour(wxSYS_COLOUR_BTNHIGHLIGHT), SystemColour(wxSYS_COLOUR_BTNSHADOW));
}

void CSizerBar::OnLeftDown(wxMouseEvent& event)
{
    // Screen coordinates do not shift when the owner moves the bar itself during the drag.
    const wxPoint press = ClientToScreen(event.GetPosition());
    m_last = press;
    if (!HasCapture())
        CaptureMouse();
    // The focus before the press, restored when the drag ends; a weak reference, so it is null if
    // that window is gone.
    m_focusBefore = wxWindow::FindFocus();
    SetFocus();

    const bool horizontal = IsHorizontal();
    const int pressAlong = horizontal ? press.y : press.x;
    // The range starts as the press point alone: without both neighbours the pointer cannot move.
    m_low = m_high = pressAlong;
    wxWindow* parent = GetParent();
    CLayoutRect* self = m_manager ? m_manager->FindRect(GetId()) : nullptr;
    if (self && self->previous && self->next && parent) {
        WinMgrSizeInfo prev;
        WinMgrSizeInfo next;
        m_manager->OnGetSizeInfo(prev, self->previous, parent);
        m_manager->OnGetSizeInfo(next, self->next, parent);
        const wxRect p = self->previous->rect;
        const wxRect n = self->next->rect;
        const wxRect bar = GetRect();
        int lowEdge;
        int highEdge;  // the bar's leading edge, in the parent's client coordinates
        if (horizontal) {
            // The leading edge may go no lower than where the previous member reaches its minimum
            // or the next its maximum, and no higher than where the previous reaches its maximum
            // or the next its minimum, less the bar's own extent. Example: previous top 0 and
            // minimum 50, next bottom 399 and maximum 200 give lowEdge max(50, 200)=200.
            lowEdge = std::max(p.GetTop() + prev.minimum.y, n.GetBottom() + 1 - next.maximum.y);
            highEdge = std::min(p.GetTop() + prev.maximum.y, n.GetBottom() + 1 - next.minimum.y) - bar.height;
        } else {
            lowEdge = std::max(p.GetLeft() + prev.minimum.x, n.GetRight() + 1 - next.maximum.x);
            highEdge = std::min(p.GetLeft() + prev.maximum.x, n.GetRight() + 1 - next.minimum.x) - bar.width;
        }
        const wxPoint origin = parent->ClientToScreen(wxPoint(0, 0));
        // Distance from the bar's leading edge to the press point, so the range holds pointer
        // positions rather than bar edges.
        const int offset = pressAlong - ((horizontal ? origin.y + bar.y : origin.x + bar.x));
        const int base = horizontal ? origin.y : origin.x;
        // When the neighbours' limits cannot all be met, the range stays at the press point.
        if (lowEdge <= highEdge) {
            m_low = base + lowEdge + offset;
            m_high = base + highEdge + offset;
        }
    }
    m_dragging = true;
    // Escape ends the drag wherever the focus is.
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->Bind(wxEVT_CHAR_HOOK, &CSizerBar::OnKeyDown, this);
}

wxPoint CSizerBar::Limit(const wxPoint& screen) const
{
    wxPoint p = screen;
    int& along = IsHorizontal() ? p.y : p.x;
    // The across coordinate is set from m_last, which comes from the press, so it stays at the
    // press position for the whole drag.
    along = std::clamp(along, m_low, m_high);
    // Across the bar the point keeps the press position: only one coordinate moves.
    if (IsHorizontal())
        p.x = m_last.x;
    else
        p.y = m_last.y;
    return p;
}

void CSizerBar::OnMotion(wxMouseEvent& event)
{
    if (!m_dragging)
        return;
    const wxPoint p = Limit(ClientToScreen(event.GetPosition()));
    if (p != m_last) {
        // Only the step since the last sent point is sent, so the steps add up to the whole drag.
        NotifyMoved(p - m_last);
        m_last = p;
    }
}

void CSizerBar::OnLeftUp(wxMouseEvent& event)
{
    if (!m_dragging)
        return;
    const wxPoint p = Limit(ClientToScreen(event.GetPosition()));
    const wxPoint movement = p - m_last;
    m_last = p;
    // The drag is ended before the last step is sent, so IsDragging is false while the owner
    // handles it.
    CancelDrag();
    if (movement != wxPoint(0, 0))
        NotifyMoved(movement);
}

void CSizerBar::OnKeyDown(wxKeyEvent& event)
{
    // Bound both on the bar and, during a drag, as the top-level window's char hook; other keys
    // are passed on.
    if (m_dragging && event.GetKeyCode() == WXK_ESCAPE)
        CancelDrag();
    else
        event.Skip();
}

void CSizerBar::StopListening()
{
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->Unbind(wxEVT_CHAR_HOOK, &CSizerBar::OnKeyDown, this);
}

void CSizerBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Capture is already gone, so it is not released here; the focus goes back to the earlier
    // window.
    m_dragging = false;
    StopListening();
    if (m_focusBefore)
        m_focusBefore->SetFocus();
    m_focusBefore = nullptr;
}

void CSizerBar::CancelDrag()
{
    // Does nothing when no drag is under way, so later calls are harmless.
    if (!m_dragging)
        return;
    m_dragging = false;
    StopListening();
    if (HasCapture())
        ReleaseMouse();
    if (m_focusBefore && m_focusBefore != this)
        m_focusBefore->SetFocus();
    m_focusBefore = nullptr;
}

void CSizerBar::NotifyMoved(wxPoint movement)
{
    // A parent that is not a CSizerBarOwner receives no movement.
    if (auto* owner = dynamic_cast<CSizerBarOwner*>(GetParent()))
        owner->OnSizerMoved(GetId(), movement);
}
