/*
 * Paints one sheet scaled to fit its window. The constructor binds the paint and size handlers,
 * and a resize asks for a full repaint. The paint handler clears to the colour table's background
 * and works out the zoom at which the sheet size fits inside a 10-pixel margin. It then draws
 * every object, and after them the sheet's details, through a drawing context on a buffered DC.
 */
#include "app/SheetCanvas.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "model/Context.h"
#include "model/UserColor.h"
#include "model/WxDrawDevice.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

CSheetCanvas::CSheetCanvas(wxWindow* parent, CTavrinDoc* sheet) : wxWindow(parent, wxID_ANY), m_sheet(sheet)
{
    // wxAutoBufferedPaintDC needs this style; the handler draws the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSheetCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CSheetCanvas::OnSize, this);
}

void CSheetCanvas::OnSize(wxSizeEvent& event)
{
    // The zoom depends on the client size, so the whole window is painted again.
    Refresh(false);
    event.Skip();
}

void CSheetCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const COLORREF back = m_sheet->GetOptions().GetColorTable().Get(CUserColor::COLOR_BACKGROUND);
    dc.SetBackground(wxBrush(wxColour(GetRValue(back), GetGValue(back), GetBValue(back))));
    dc.Clear();

    // Fit the whole sheet into the window with a small margin.
    const CSize size = m_sheet->GetDetails().GetSheetSize();  // design units
    const double margin = 10;
    double zoom = 0.9;
    if (size.cx > 0 && size.cy > 0)
        zoom = std::min((client.x - 2 * margin) / size.cx, (client.y - 2 * margin) / size.cy);
    // This catches a window narrower than twice the margin, which gives a negative zoom, and a NaN
    // zoom.
    if (!(zoom > 0))
        return;
    // This is a local copy, so the sheet's own view transform keeps its zoom.
    CTransform transform = m_sheet->GetViewTransform();
    transform.SetZoom(zoom);
    // The origin is in design units; at zoom 0.5 it becomes -20 units, which is 10 pixels.
    transform.SetOriginXY(-margin / zoom, -margin / zoom);

    CWxDrawDevice device(dc);
    CContext context(&device, transform);
    for (CDrawingObject* object : m_sheet->GetObjects())
        object->Paint(context, PAINT_NORMAL);
    m_sheet->DrawDetails(context);
}
