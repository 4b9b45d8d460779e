/*
 * Implements the splitter strip's drag. A left press captures the mouse and records the press
 * point. Each move with the button held slides a hatched band across the window being resized. The
 * drag ends on release, or on a move seen without the button. Finish turns the pointer's travel
 * since the press into either a new left edge or a vertical shift, stores it on the strip, and
 * queues a menu command to the target. The band is a separate child window, made on the first show
 * and destroyed whenever tracking ends.
 */
#include "app/widgets/ResizeWnd.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "app/widgets/ResourceCursors.h"
#include "res/CommandIds.h"
#include "res/Cursors.h"

// The fixed side is kThickness and the other is left to the sizer (-1). The target falls back to
// the parent, so by default Finish has a window to notify.
CResizeWnd::CResizeWnd(wxWindow* parent, int direction, wxWindow* target, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition,
               direction != 0 ? wxSize(kThickness, -1) : wxSize(-1, kThickness), wxBORDER_NONE),
      m_direction(direction),
      m_target(target ? target : parent)
{
    // The minimum pins the thickness, so a sizer cannot squeeze the strip thinner than kThickness.
    SetMinSize(direction != 0 ? wxSize(kThickness, 1) : wxSize(1, kThickness));
    // The stock size cursor stands in when the drawn resource cursor cannot be made.
    SetCursor(pelmar::ResourceCursor(GetCursorResource(), direction != 0 ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
    Bind(wxEVT_PAINT, &CResizeWnd::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CResizeWnd::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CResizeWnd::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CResizeWnd::OnLeftUp, this);
    // When capture is taken away, the drag ends with no command and no stored result. The band is
    // removed so it does not stay over the window.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_tracking = false;
        HideTrack();
    });
}

int CResizeWnd::GetCursorResource() const
{
    return m_direction != 0 ? pelmar::res::kCursorSizeWe : pelmar::res::kCursorSizeNs;
}

void CResizeWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // Raised: light at the top and left, shadow at the bottom and right.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(0, 0, size.x - 1, 0);
    dc.DrawLine(0, 0, 0, size.y - 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // These lines end one past the edge so the shadow reaches the bottom-right corner pixel.
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
}

void CResizeWnd::OnLeftDown(wxMouseEvent& event)
{
    // The press point, in strip coordinates, is the zero of the drag: Finish measures the travel
    // from it.
    m_pressed = event.GetPosition();
    m_tracking = true;
    // Capture keeps moves and the release coming to the strip after the pointer leaves its thin
    // area.
    if (!HasCapture())
        CaptureMouse();
    ShowTrack(m_pressed);
}

void CResizeWnd::OnMotion(wxMouseEvent& event)
{
    if (!m_tracking)
        return;
    // A move without the button means no release reached the strip, so the drag ends here.
    if (event.LeftIsDown())
        ShowTrack(event.GetPosition());
    else
        Finish(event.GetPosition());
}

void CResizeWnd::ShowTrack(const wxPoint& at)
{
    // A hatched band where the border would go, across the window the strip
    // resizes: the main window for an upright strip, else the strip's parent.
    wxWindow* area = IsUpright() ? wxGetTopLevelParent(this) : GetParent();
    if (!area)
        return;
    if (!m_track) {
        m_track = new wxWindow(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        m_track->SetBackgroundStyle(wxBG_STYLE_PAINT);
        wxWindow* track = m_track;
        track->Bind(wxEVT_PAINT, [track](wxPaintEvent&) {
            wxPaintDC dc(track);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(track->GetClientRect());
            dc.SetBrush(wxBrush(*wxBLACK, wxBRUSHSTYLE_CROSSDIAG_HATCH));
            dc.DrawRectangle(track->GetClientRect());
        });
    }
    // The strip's origin is mapped into the area's client coordinates. For example, with the strip
    // at x 200 in the area and the pointer at x 15 in the strip, the band spans 213 to 217.
    const wxPoint corner = area->ScreenToClient(ClientToScreen(wxPoint(0, 0)));
    const wxSize size = area->GetClientSize();
    if (IsUpright())
        m_track->SetSize(corner.x + at.x - 2, 0, 4, size.y);
    else
        m_track->SetSize(0, corner.y + at.y - 2, size.x, 4);
    // Raise puts the band above the area's other children.
    m_track->Raise();
    m_track->Refresh();
}

void CResizeWnd::HideTrack()
{
    // m_track is a weak reference, so it is already null if the area destroyed the band first.
    if (m_track)
        m_track->Destroy();
    m_track = nullptr;
}

void CResizeWnd::OnLeftUp(wxMouseEvent& event)
{
    if (m_tracking)
        Finish(event.GetPosition());
}

void CResizeWnd::Finish(const wxPoint& at)
{
    m_tracking = false;
    HideTrack();
    if (HasCapture())
        ReleaseMouse();
    if (m_direction != 0) {
        // Where the strip's left edge would be, in its parent.
        m_newLeft = GetPosition().x + at.x - m_pressed.x;
        m_hasNewLeft = true;
        m_verticalShift = 0;
        // The new left stays stored even when the target is gone and nothing is queued.
        if (m_target)
            wxQueueEvent(m_target.get(), new wxCommandEvent(wxEVT_MENU, ID_RECALC_LAYOUT));
    } else {
        m_newLeft = 0;
        m_verticalShift = at.y - m_pressed.y;
        auto* moved = new wxCommandEvent(wxEVT_MENU, ID_SPLITTER_MOVED);
        // The strip is set as the event object so the receiver can tell which strip moved. The
        // event is deleted by hand when it is never queued.
        moved->SetEventObject(this);
        if (m_target)
            wxQueueEvent(m_target.get(), moved);
        else
            delete moved;
    }
}
