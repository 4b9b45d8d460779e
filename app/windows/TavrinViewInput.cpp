// The sheet view's mouse and key input: every mouse event over the sheet goes
// to the current sheet's tool with the point snapped to the grid and the raw
// point; around that the view tells a click from a drag, pans with the middle
// button or a right drag, scrolls with the wheel, keeps the rulers and the
// position bar with the mouse and lets the tool choose the cursor.
#include <wx/app.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>

#include "app/sheet/Ruler.h"
#include "app/widgets/ResourceCursors.h"
#include "app/windows/DocumentWindowHost.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawingObject.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "res/Cursors.h"

namespace {

bool MovedFurther(const wxPoint& a, const wxPoint& b, int threshold)
{
    return std::abs(a.x - b.x) > threshold || std::abs(a.y - b.y) > threshold;
}

}  // namespace

void CTavrinView::LoadCursors()
{
    // Box handles from the top-left corner clockwise, then the sides from the
    // top (opposite ones share a cursor); then drawing, zoom, numbering, move
    // and the block tools' band. The stock cursor stands in for a drawing
    // that cannot be made.
    using namespace pelmar::res;
    static constexpr struct {
        int resource;
        wxStockCursor stock;
    } kTable[kCursorCount] = {
        {kCursorSizeNwse, wxCURSOR_SIZENWSE}, {kCursorSizeNesw, wxCURSOR_SIZENESW}, {kCursorSizeNwse, wxCURSOR_SIZENWSE},
        {kCursorSizeNesw, wxCURSOR_SIZENESW}, {kCursorSizeNs, wxCURSOR_SIZENS},     {kCursorSizeWe, wxCURSOR_SIZEWE},
        {kCursorSizeNs, wxCURSOR_SIZENS},     {kCursorSizeWe, wxCURSOR_SIZEWE},     {kCursorDraw, wxCURSOR_CROSS},
        {kCursorZoom, wxCURSOR_MAGNIFIER},    {kCursorNumber, wxCURSOR_HAND},       {kCursorMove, wxCURSOR_SIZING},
        {kCursorArea, wxCURSOR_CROSS},
    };
    for (int i = 0; i < kCursorCount; ++i)
        m_cursors[i] = pelmar::ResourceCursor(kTable[i].resource, kTable[i].stock);
}

CTavrinView::ToolPoints CTavrinView::ToDesign(const wxPoint& p) const
{
    // A copy: a tool that scrolls or zooms does not move the points it was given.
    const CTransform transform = *GetActiveTransform();
    return {transform.DeviceToDesignSnap(GetCurrentSheet()->GetGrid(), p.x, p.y), transform.DeviceToDesign(p.x, p.y)};
}

void CTavrinView::CaptureMouse()
{
    if (m_window && !m_window->HasCapture())
        m_window->CaptureMouse();
}

void CTavrinView::ReleaseMouse()
{
    if (m_window && m_window->HasCapture())
        m_window->ReleaseMouse();
}

void CTavrinView::OnCaptureLost()
{
    // Another window took the mouse (a menu, a dialog): nothing is pressed any
    // more, and the release will come to that window. A move or a band ends
    // where the tool last saw the pointer, as that release would have ended it,
    // instead of following a button nobody holds.
    const bool pressed = m_leftState != kLeftIdle;
    m_leftState = kLeftIdle;
    m_panState = kPanIdle;
    CTavrinDoc* sheet = GetCurrentSheet();
    if (pressed && IsInputSheet(sheet))
        sheet->ToolLButtonUp(m_toolPoints.snapped, m_toolPoints.raw);
}

bool CTavrinView::ShowStudyAdvice()
{
    // Given once a run, whichever view gave it.
    if (!m_run || m_run->IsStudyAdviceShown())
        return false;
    CMultiSheetDoc* sheets = GetSheets();
    CTavrinDoc* first = sheets && sheets->GetSheetCount() > 0 ? sheets->GetSheet(0) : nullptr;
    if (!first)
        return false;
    int symbols = 0;
    for (CDrawingObject* object : first->GetObjects())
        if (object->GetKind() == KIND_SYMBOL)
            ++symbols;
    if (symbols <= kStudySymbolLimit)
        return false;
    m_run->SetStudyAdviceShown(true);
    pelmar::ShowMessageText(pelmar::ResourceText(2748, {wxString::Format(wxS("%d"), symbols)}), MB_OK);
    return true;
}

void CTavrinView::ShowPosition(const CTavrinDoc& sheet, const CDoublePoint& snapped)
{
    if (CDocumentWindowHost* host = CDocumentWindowHost::Of(GetFrame()))
        host->SetPositionText(sheet.GetOptions().FormatCoordPair(snapped - sheet.GetOptions().GetOrigin()));
}

void CTavrinView::OnMouseMove(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    for (Ruler* ruler : {m_verticalRuler, m_horizontalRuler})
        if (ruler)
            ruler->MoveCursorMark(p.x, p.y);
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!GetDocument() || !sheet)
        return;
    const ToolPoints points = ToDesign(p);
    if (m_panState == kPanArmed && MovedFurther(p, m_pressPoint, kPanThreshold))
        m_panState = kPanning;
    if (m_leftState == kLeftPressed && MovedFurther(p, m_pressPoint, kDragThreshold))
        m_leftState = kLeftDragged;
    if (m_panState != kPanIdle) {
        CTransform* t = GetActiveTransform();
        if (m_panState == kPanning && m_lastPoint.IsValid()) {
            // The design point under the mouse stays under the mouse.
            const CDoublePoint origin = t->GetOrigin();
            SetScrollPosition(origin.x - points.raw.x + m_lastPoint.x, origin.y - points.raw.y + m_lastPoint.y, false);
        }
        m_lastPoint = t->DeviceToDesign(p.x, p.y);
        return;
    }
    m_lastPoint = points.raw;
    ShowPosition(*sheet, points.snapped);
    // A press that has not moved yet is a click; a drag begun on another
    // sheet is not this sheet's.
    if (m_leftState == kLeftPressed || (m_leftState == kLeftDragged && !IsInputSheet(sheet)))
        return;
    m_toolPoints = points;
    sheet->ToolMouseMove(points.snapped, points.raw);
}

void CTavrinView::PlaceToolAtPointer()
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!m_window || !sheet || sheet->IsToolPlaced() || !m_window->IsShownOnScreen())
        return;
    const wxPoint p = m_window->ScreenToClient(wxGetMousePosition());
    if (!wxRect(m_window->GetClientSize()).Contains(p))
        return;
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(p);
    OnMouseMove(move);
}

void CTavrinView::OnLeftDown(wxMouseEvent& event)
{
    if (m_window)
        m_window->SetFocus();
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet || ShowStudyAdvice())
        return;
    const ToolPoints points = ToDesign(event.GetPosition());
    m_lastPoint = points.raw;
    m_inputSheet = sheet;
    m_toolPoints = points;
    sheet->ToolLButtonDown(points.snapped, points.raw);
    m_leftState = kLeftPressed;
    m_pressPoint = event.GetPosition();
    CaptureMouse();
}

void CTavrinView::OnLeftUp(wxMouseEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (m_leftState != kLeftIdle) {
        ReleaseMouse();
        if (IsInputSheet(sheet)) {
            const ToolPoints points = ToDesign(event.GetPosition());
            m_lastPoint = points.raw;
            sheet->ToolLButtonUp(points.snapped, points.raw);
        }
    }
    m_leftState = kLeftIdle;
    // The left button also ends a middle-button pan.
    if (m_panState != kPanIdle) {
        m_panState = kPanIdle;
        ReleaseMouse();
    }
    event.Skip();
}

void CTavrinView::OnRightDown(wxMouseEvent& event)
{
    if (m_window)
        m_window->SetFocus();
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    m_lastPoint = ToDesign(event.GetPosition()).raw;
    m_inputSheet = sheet;
    m_panState = kPanArmed;
    m_pressPoint = event.GetPosition();
    CaptureMouse();
}

void CTavrinView::OnRightUp(wxMouseEvent& event)
{
    ReleaseMouse();
    CTavrinDoc* sheet = GetCurrentSheet();
    const bool pan = m_panState == kPanning;
    m_panState = kPanIdle;
    if (m_leftState != kLeftIdle && !pan) {
        // A right click while the left button is held takes back what the
        // press began, as Esc does; its release then means nothing.
        m_leftState = kLeftIdle;
        if (sheet && IsInputSheet(sheet))
            RunKeyCommand(ID_TOOL_EDIT);
        return;
    }
    // Not a pan: a right click for the tool.
    if (!sheet || pan || !IsInputSheet(sheet))
        return;
    const ToolPoints points = ToDesign(event.GetPosition());
    m_lastPoint = points.raw;
    // Keeps the tool, or ends it with a new select tool.
    sheet->ToolRButtonUp(points.snapped, points.raw);
}

void CTavrinView::OnMiddleDown(wxMouseEvent&)
{
    // No conversion: the first move pans from the last ordinary move's point.
    m_panState = kPanning;
    CaptureMouse();
}

void CTavrinView::OnMiddleUp(wxMouseEvent&)
{
    m_panState = kPanIdle;
    if (m_leftState == kLeftIdle)
        ReleaseMouse();
}

void CTavrinView::OnWheel(wxMouseEvent& event)
{
    CTransform* t = GetActiveTransform();
    if (!t || !m_window)
        return;
    // A turn of no size (some touchpads end a swipe so) moves nothing.
    const int rotation = event.GetWheelRotation();
    if (rotation == 0)
        return;
    // 2 % of the window's height in whole design units, whatever the delta.
    const double height = std::trunc(t->PixelsToDesign(m_window->GetClientSize().y));
    const double step = std::trunc(height * 2 / 100);
    double x = std::trunc(t->GetOrigin().x);
    double y = std::trunc(t->GetOrigin().y);
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        x += (rotation > 0 ? 1 : -1) * step;  // a tilt or swipe to the right shows what lies right
    else if (wxGetKeyState(WXK_SHIFT) || event.ShiftDown())
        x += (rotation > 0 ? -1 : 1) * step;
    else
        y += (rotation > 0 ? -1 : 1) * step;
    SetScrollPosition(x, y, false);
}

int CTavrinView::ToolCursorAt(const CDoublePoint& raw) const
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CDrawingObject* tool = sheet ? sheet->GetTool() : nullptr;
    if (!tool)
        return -1;
    const int cursor = tool->GetCursor(raw);
    return cursor >= 0 && cursor < kCursorCount ? cursor : -1;
}

void CTavrinView::OnSetCursor(wxSetCursorEvent& event)
{
    CTransform* t = GetActiveTransform();
    const int cursor = t ? ToolCursorAt(t->DeviceToDesign(event.GetX(), event.GetY())) : -1;
    if (cursor >= 0)
        event.SetCursor(m_cursors[cursor]);
    else
        event.Skip();
}

bool CTavrinView::OnAltKey(bool down)
{
    CTransform* t = GetActiveTransform();
    if (!t || !m_window)
        return false;
    const wxPoint p = m_window->ScreenToClient(wxGetMousePosition());
    const int cursor = ToolCursorAt(t->DeviceToDesign(p.x, p.y));
    if (cursor >= 0)
        m_window->SetCursor(m_cursors[cursor]);
    else if (!down)
        m_window->SetCursor(wxNullCursor);
    return cursor >= 0;
}

bool CTavrinView::RunKeyCommand(int command)
{
    wxWindow* frame = GetFrame();
    if (!frame)
        return false;
    // As the accelerator: only a command that is enabled now runs.
    wxUpdateUIEvent update(command);
    update.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(update);
    if (!update.GetSetEnabled() || !update.GetEnabled())
        return true;  // disabled, or nobody answers for it: not available now
    wxCommandEvent run(wxEVT_MENU, command);
    run.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(run);
    return true;
}

void CTavrinView::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ALT) {
        if (!OnAltKey(true))
            event.Skip();
        return;
    }
    switch (key) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        ZoomIn();
        return;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        ZoomOut();
        return;
    default:
        break;
    }
    // F, L, R and U alone; with a modifier they are the accelerators' (Ctrl+F ...).
    if (event.GetModifiers() == wxMOD_NONE) {
        int command = 0;
        switch (key) {
        case 'F': command = ID_FLIP; break;
        case 'L': command = ID_ROTATE_LEFT; break;
        case 'R': command = ID_ROTATE_RIGHT; break;
        case 'U': command = ID_DUPLICATE; break;
        default: break;
        }
        if (command && RunKeyCommand(command))
            return;
    }
    event.Skip();
}
