/*
 * Records drawing calls as DrawRecord entries instead of painting, each stamped with a copy of the
 * pen, brush, font, colours, alignment, background mode and raster operation current at that
 * moment. The setters change only m_state, while SaveState and RestoreState keep a stack of
 * whole-state snapshots. Text metrics come from CharAdvance, so measured sizes depend only on the
 * font. MeasureTextFixed wraps a throwaway device in a CContext to measure text outside a paint.
 */
#include "model/RecordingDevice.h"

#include "model/Context.h"
#include "model/Transform.h"
#include "platform/SaturatingMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Returns copies in recording order, so the result stays valid after later drawing or Clear.
std::vector<DrawRecord> CRecordingDevice::RecordsOf(DrawRecord::Kind kind) const
{
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : m_records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

// A nonzero lfWidth wins by its magnitude. Otherwise the advance is 0.6 x |lfHeight| rounded:
// height -20 gives 12, height 1 gives 1 (0.6 rounds up), and height 0 is lifted to the 1-pixel
// minimum.
int CRecordingDevice::CharAdvance(const LOGFONT& font)
{
    if (font.lfWidth != 0)
        return std::max(1, pelmar::SaturatingAbs(font.lfWidth));
    const int a = static_cast<int>(std::lround(0.6 * std::abs(static_cast<double>(font.lfHeight))));
    return std::max(1, a);
}

// The returned value is the stack depth after the push, a 1-based handle for RestoreState.
int CRecordingDevice::SaveState()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

// Restores snapshot number saved and drops it along with every deeper one. After SaveState returns
// 1 then 2, RestoreState(1) brings back the first snapshot and empties the stack. Handles out of
// range are ignored.
void CRecordingDevice::RestoreState(int saved)
{
    if (saved < 1 || saved > static_cast<int>(m_saved.size()))
        return;
    m_state = m_saved[saved - 1];
    m_saved.resize(saved - 1);
}

int CRecordingDevice::SetTextAlign(int align)
{
    const int old = m_state.align;
    m_state.align = align;
    return old;
}

int CRecordingDevice::SetROP2(int rop)
{
    const int old = m_state.rop;
    m_state.rop = rop;
    return old;
}

// The returned reference points into m_records and is valid only until the next Add, which may
// reallocate the vector.
DrawRecord& CRecordingDevice::Add(DrawRecord::Kind kind)
{
    DrawRecord& r = m_records.emplace_back();
    r.kind = kind;
    r.pen = m_state.pen;
    r.brush = m_state.brush;
    r.brushOrigin = m_state.brushOrigin;
    r.font = m_state.font;
    r.textColour = m_state.textColour;
    r.textAlign = m_state.align;
    r.bkMode = m_state.bkMode;
    r.rop = m_state.rop;
    return r;
}

void CRecordingDevice::DrawLine(CPoint from, CPoint to)
{
    Add(DrawRecord::Line).points = {from, to};
}

void CRecordingDevice::DrawPolyline(const CPoint* points, int count)
{
    // A negative count records an empty point list.
    Add(DrawRecord::Polyline).points.assign(points, points + std::max(0, count));
}

void CRecordingDevice::DrawPolygon(const CPoint* points, int count)
{
    Add(DrawRecord::Polygon).points.assign(points, points + std::max(0, count));
}

void CRecordingDevice::DrawRectangle(const CRect& box)
{
    Add(DrawRecord::Rectangle).points = {CPoint(box.left, box.top), CPoint(box.right, box.bottom)};
}

void CRecordingDevice::DrawEllipse(const CRect& box)
{
    Add(DrawRecord::Ellipse).points = {CPoint(box.left, box.top), CPoint(box.right, box.bottom)};
}

void CRecordingDevice::DrawArc(const CRect& box, CPoint start, CPoint end)
{
    Add(DrawRecord::Arc).points = {CPoint(box.left, box.top), CPoint(box.right, box.bottom), start, end};
}

void CRecordingDevice::FillRect(const CRect& box, COLORREF colour)
{
    DrawRecord& r = Add(DrawRecord::FillRect);
    r.points = {CPoint(box.left, box.top), CPoint(box.right, box.bottom)};
    r.fillColour = colour;
}

void CRecordingDevice::DrawImage(const wxImage& image, const CRect& box)
{
    DrawRecord& record = Add(DrawRecord::Image);
    record.points = {CPoint(box.left, box.top), CPoint(box.right, box.bottom)};
    record.image = image;
}

void CRecordingDevice::DrawText(const wxString& text, CPoint at, const std::vector<int>* advances)
{
    DrawRecord& r = Add(DrawRecord::Text);
    r.points = {at};
    r.text = text;
    if (advances)
        r.advances = *advances;
}

CSize CRecordingDevice::GetTextExtent(const wxString& text)
{
    // Formed in 64 bits: a huge font times a long text must not overflow.
    return CSize(pelmar::SaturatingMul(CharAdvance(m_state.font), static_cast<std::int64_t>(text.length())),
                 pelmar::SaturatingAbs(m_state.font.lfHeight));
}

void CRecordingDevice::GetCharAdvances(const wxString& text, std::vector<int>& advances)
{
    advances.assign(text.length(), CharAdvance(m_state.font));
}

CDoublePoint MeasureTextFixed(const LOGFONT& font, const wxString& text, int direction)
{
    CRecordingDevice device;
    CTransform transform;
    CContext dc(&device, transform);
    dc.SelectFont(font, direction);
    return dc.GetTextExtent(text);
}
