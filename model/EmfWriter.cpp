/*
 * Turns drawing calls into enhanced-metafile records, appended little-endian to one byte vector.
 * Each record is opened by Begin, filled by the Put helpers and closed by End, which pads it and
 * writes its size. The constructor writes the header and Finish fills in its totals, so Finish
 * must come last. Setters only change m_state. Before each shape or text, the Use methods emit any
 * object creation and selection still needed, reusing objects by value and skipping what
 * m_selected already holds. SaveState and RestoreState keep both in step with the metafile's save
 * and restore records.
 */
#include "model/EmfWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/image.h>

#include "model/RecordingDevice.h"

using namespace emf;

namespace {

// Stock object indices, selected through negative handles in SelectHandle: -kNullPenStock - 1 = -9
// maps back to stock 8.
constexpr int kNullPenStock = 8, kNullBrushStock = 5;
// One pixel of the 96-dpi reference device in millimetres, about 0.2646.
constexpr double kMillimetresPerPixel = 25.4 / 96;

// True when every coordinate fits a signed 16-bit value, which allows the shorter record forms; an
// empty list counts as fitting.
bool Fits16(const CPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        if (points[i].x < INT16_MIN || points[i].x > INT16_MAX || points[i].y < INT16_MIN || points[i].y > INT16_MAX)
            return false;
    return true;
}

}  // namespace

// Builds the header record, which starts at byte 0. That is why the fixed offsets used here and in
// Finish (32, 36, 48, 52, 56, 80, 84) address header fields directly.
CEmfWriter::CEmfWriter(CSize size, CDrawDevice* measure, const wxString& description)
    : m_size(CSize(std::clamp(size.cx, 1, kMaxSide), std::clamp(size.cy, 1, kMaxSide))), m_measure(measure)
{
    m_state.font.lfHeight = -12;
    m_state.font.lfFaceName = wxS("Arial");
    // The header: its totals are filled in by Finish.
    Begin(EMR_HEADER);
    for (int i = 0; i < 4; ++i)
        Put32(0);  // bounds
    // Frame in hundredths of a millimetre; the right and bottom values are overwritten further
    // down.
    const int frameW = static_cast<int>(std::lround(m_size.cx * kMillimetresPerPixel * 100));
    const int frameH = static_cast<int>(std::lround(m_size.cy * kMillimetresPerPixel * 100));
    PutRect(CRect(0, 0, frameW, frameH));
    Put32(kSignature);
    Put32(0x10000);  // version
    Put32(0);        // bytes
    Put32(0);        // records
    Put16(0);        // handles
    Put16(0);        // reserved
    Put32(0);        // description length
    Put32(0);        // description offset
    Put32(0);        // palette entries
    PutI32(m_size.cx);
    PutI32(m_size.cy);
    // Millimetres of the reference device: whole numbers, so the micrometres follow.
    PutI32(std::max(1, static_cast<int>(std::lround(m_size.cx * kMillimetresPerPixel))));
    PutI32(std::max(1, static_cast<int>(std::lround(m_size.cy * kMillimetresPerPixel))));
    Put32(0);  // pixel format size
    Put32(0);  // pixel format offset
    Put32(0);  // no OpenGL
    // Size of the reference device in micrometres, e.g. 1000 px gives lround(264583.3) = 264583.
    PutI32(static_cast<std::int32_t>(std::lround(m_size.cx * kMillimetresPerPixel * 1000)));
    PutI32(static_cast<std::int32_t>(std::lround(m_size.cy * kMillimetresPerPixel * 1000)));
    PutDescription(description);
    End();
    // The millimetres must give the pixels back exactly for readers that map the frame
    // by them: set the frame from the millimetres actually written.
    const std::int32_t mmX = static_cast<std::int32_t>(ReadU32(m_bytes.data() + 80));
    const std::int32_t mmY = static_cast<std::int32_t>(ReadU32(m_bytes.data() + 84));
    // mmX * 100 after the cancelling multiply and divide: for 1000 px the millimetres written are
    // lround(264.58) = 265, so the frame becomes 26500 instead of the 26458 first written. The
    // frame's left and top stay 0.
    const auto frameRight = static_cast<std::uint32_t>(std::lround(double(m_size.cx) * mmX * 100 / m_size.cx));
    const auto frameBottom = static_cast<std::uint32_t>(std::lround(double(m_size.cy) * mmY * 100 / m_size.cy));
    for (int i = 0; i < 4; ++i) {
        m_bytes[32 + i] = static_cast<BYTE>(frameRight >> (8 * i));
        m_bytes[36 + i] = static_cast<BYTE>(frameBottom >> (8 * i));
    }
    Simple(EMR_SETMAPMODE, MM_TEXT);
    Simple(EMR_SETPOLYFILLMODE, 2);  // winding, as the devices fill
    Simple(EMR_SETBKMODE, TRANSPARENT);
    // Setting both copies keeps UseTextState from repeating the background-mode record just
    // written.
    m_state.bkMode = TRANSPARENT;
    m_selected.bkMode = TRANSPARENT;
}

// ---- records --------------------------------------------------------------------------

void CEmfWriter::PutDescription(const wxString& description)
{
    // UTF-16 behind the header's fixed part, ended by two null characters
    // (readers split it at a null into a program's and a picture's name).
    if (description.empty())
        return;
    // The header is still the open record, so this offset is counted from its start (the header's
    // fixed part is 108 bytes long).
    const auto offset = static_cast<std::uint32_t>(m_bytes.size() - m_recordStart);
    // The count is in UTF-16 units; a character above U+FFFF takes two, e.g. U+10000 is written as
    // D800 DC00.
    std::uint32_t count = 2;  // the two null characters
    for (const wxUniChar c : description) {
        const std::uint32_t code = c.GetValue();
        if (code >= 0x10000) {
            Put16(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            Put16(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            count += 2;
        } else {
            Put16(static_cast<std::uint16_t>(code));
            ++count;
        }
    }
    // These four zero bytes are the two null characters counted above.
    Put32(0);
    for (int i = 0; i < 4; ++i) {
        m_bytes[m_recordStart + 60 + i] = static_cast<BYTE>(count >> (8 * i));
        m_bytes[m_recordStart + 64 + i] = static_cast<BYTE>(offset >> (8 * i));
    }
}

// The size field is written as 0 and filled in by End. Only one record can be open at a time,
// because m_recordStart is overwritten.
void CEmfWriter::Begin(std::uint32_t type)
{
    m_recordStart = m_bytes.size();
    Put32(type);
    Put32(0);
}

void CEmfWriter::Put32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
}

void CEmfWriter::Put16(std::uint16_t v)
{
    m_bytes.push_back(static_cast<BYTE>(v));
    m_bytes.push_back(static_cast<BYTE>(v >> 8));
}

void CEmfWriter::PutBytes(const BYTE* bytes, std::size_t count) { m_bytes.insert(m_bytes.end(), bytes, bytes + count); }

void CEmfWriter::PutRect(const CRect& r)
{
    PutI32(r.left);
    PutI32(r.top);
    PutI32(r.right);
    PutI32(r.bottom);
}

// Pads the record with zeros to a multiple of 4 bytes, then writes the padded size into the
// record's size field. Every record also increases the count that Finish stores in the header.
void CEmfWriter::End()
{
    while ((m_bytes.size() - m_recordStart) % 4)
        m_bytes.push_back(0);
    const auto size = static_cast<std::uint32_t>(m_bytes.size() - m_recordStart);
    for (int i = 0; i < 4; ++i)
        m_bytes[m_recordStart + 4 + i] = static_cast<BYTE>(size >> (8 * i));
    ++m_records;
}

void CEmfWriter::Simple(std::uint32_t type, std::int32_t value)
{
    Begin(type);
    PutI32(value);
    End();
}

std::vector<BYTE> CEmfWriter::Finish()
{
    // The end record is 20 bytes: 8 for type and size, then three 32-bit fields.
    Begin(EMR_EOF);
    Put32(0);   // palette entries
    Put32(16);  // offset of the palette
    Put32(20);  // this record's size again
    End();
    auto set32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    // When nothing was drawn, the bounds are stored as the empty rectangle (0, 0, -1, -1).
    const CRect bounds = m_hasBounds ? m_bounds : CRect(0, 0, -1, -1);
    set32(8, static_cast<std::uint32_t>(bounds.left));
    set32(12, static_cast<std::uint32_t>(bounds.top));
    set32(16, static_cast<std::uint32_t>(bounds.right));
    set32(20, static_cast<std::uint32_t>(bounds.bottom));
    // Total bytes and record count, including the end record that was just closed.
    set32(48, static_cast<std::uint32_t>(m_bytes.size()));
    set32(52, m_records);
    // The header's 16-bit handle count is m_nextHandle: every object made so far plus the reserved
    // index 0.
    m_bytes[56] = static_cast<BYTE>(m_nextHandle);
    m_bytes[57] = static_cast<BYTE>(m_nextHandle >> 8);
    // m_bytes is left empty, so the writer holds no data after this.
    std::vector<BYTE> done = std::move(m_bytes);
    m_bytes.clear();
    return done;
}

// Widens the picture's running bounds, which are later stored in the header and copied into the
// point records. The first point seeds them, so no special start value is needed.
void CEmfWriter::Bound(const CPoint* points, int count)
{
    for (int i = 0; i < count; ++i) {
        const CPoint& p = points[i];
        if (!m_hasBounds) {
            m_bounds = CRect(p.x, p.y, p.x, p.y);
            m_hasBounds = true;
        }
        m_bounds.left = std::min(m_bounds.left, p.x);
        m_bounds.top = std::min(m_bounds.top, p.y);
        m_bounds.right = std::max(m_bounds.right, p.x);
        m_bounds.bottom = std::max(m_bounds.bottom, p.y);
    }
}

void CEmfWriter::Bound(const CRect& box)
{
    const CPoint corners[2] = {CPoint(box.left, box.top), CPoint(box.right, box.bottom)};
    Bound(corners, 2);
}

// ---- state ----------------------------------------------------------------------------

int CEmfWriter::SaveState()
{
    // m_selected is saved too, because restoring the metafile's state also brings back what it had
    // selected.
    m_saved.push_back(m_state);
    m_savedSelected.push_back(m_selected);
    Begin(EMR_SAVEDC);
    End();
    // Returns the new depth, counted from 1, which is what RestoreState expects.
    return static_cast<int>(m_saved.size());
}

void CEmfWriter::RestoreState(int saved)
{
    // A depth that was never returned, or was already popped, is ignored and writes nothing.
    if (saved < 1 || saved > static_cast<int>(m_saved.size()))
        return;
    // The restore record takes a count back from the newest save: with 3 saves and saved = 1 it
    // writes -3, dropping all three.
    Simple(EMR_RESTOREDC, -(static_cast<int>(m_saved.size()) - saved + 1));
    m_state = m_saved[saved - 1];
    m_selected = m_savedSelected[saved - 1];
    // The restored state is removed together with every newer one.
    m_saved.resize(saved - 1);
    m_savedSelected.resize(saved - 1);
}

void CEmfWriter::SetFont(const LOGFONT& font)
{
    m_state.font = font;
    if (m_measure)
        m_measure->SetFont(font);
}

int CEmfWriter::SetTextAlign(int align)
{
    // Only stored here; the alignment record is written by UseTextState before the next text.
    const int previous = m_state.align;
    m_state.align = align;
    return previous;
}

int CEmfWriter::SetROP2(int rop)
{
    const int previous = m_state.rop;
    // A record is written only when the mode actually changes.
    if (rop != previous)
        Simple(EMR_SETROP2, rop);
    m_state.rop = rop;
    return previous;
}

void CEmfWriter::SetBrushOrigin(CPoint origin)
{
    // Always written, because the brush origin is not tracked in m_state.
    Begin(EMR_SETBRUSHORGEX);
    PutI32(origin.x);
    PutI32(origin.y);
    End();
}

template <class Map, class Key, class Create>
int CEmfWriter::HandleFor(Map& made, const Key& key, std::uint32_t recordType, Create&& create)
{
    // Objects are never deleted, so a handle found here stays valid for the whole metafile.
    auto it = made.find(key);
    if (it != made.end())
        return it->second;
    // Handles start at 1 and increase by one per new object.
    const int handle = m_nextHandle++;
    Begin(recordType);
    Put32(static_cast<std::uint32_t>(handle));
    create();
    End();
    made.emplace(key, handle);
    return handle;
}

void CEmfWriter::SelectHandle(int handle, int& selected)
{
    if (handle == selected)
        return;
    // A negative handle h names stock object -h - 1, which is marked with kStockObject in the
    // selection record.
    Simple(EMR_SELECTOBJECT, handle < 0 ? static_cast<std::int32_t>(kStockObject | (-handle - 1)) : handle);
    selected = handle;
}

void CEmfWriter::UsePen()
{
    const DevicePen& pen = m_state.pen;
    // A null pen always uses the stock object and never gets a handle of its own.
    if (pen.null) {
        SelectHandle(-kNullPenStock - 1, m_selected.pen);
        return;
    }
    const auto key = std::make_tuple(pen.width, pen.colour, pen.null, pen.dashes);
    SelectHandle(HandleFor(m_pens, key, EMR_EXTCREATEPEN, [&] {
        Put32(0);  // no brush bitmap
        Put32(0);
        Put32(0);
        Put32(0);
        // Geometric, round ends and joins; a dash pattern as user style entries.
        const std::uint32_t style = PS_GEOMETRIC | (pen.dashes.empty() ? PS_SOLID : PS_USERSTYLE);
        Put32(style);
        // The width is written as at least 1, and dash lengths below it are also raised to 1. Only
        // the low 24 bits of the colour are written.
        Put32(static_cast<std::uint32_t>(std::max(1, pen.width)));
        Put32(BS_SOLID);
        Put32(pen.colour & 0xFFFFFF);
        Put32(0);
        Put32(static_cast<std::uint32_t>(pen.dashes.size()));
        for (int d : pen.dashes)
            Put32(static_cast<std::uint32_t>(std::max(1, d)));
    }), m_selected.pen);
}

void CEmfWriter::UseBrush()
{
    const DeviceBrush& brush = m_state.brush;
    if (brush.kind == DeviceBrush::Null) {
        SelectHandle(-kNullBrushStock - 1, m_selected.brush);
        return;
    }
    const bool hatched = brush.kind == DeviceBrush::Hatched;
    // Solid brushes store hatch 0 in their key, so all solid brushes of one colour share a single
    // object.
    const auto key = std::make_tuple(hatched ? 1 : 0, brush.colour, hatched ? brush.hatch : 0);
    SelectHandle(HandleFor(m_brushes, key, EMR_CREATEBRUSHINDIRECT, [&] {
        Put32(hatched ? BS_HATCHED : BS_SOLID);
        Put32(brush.colour & 0xFFFFFF);
        Put32(static_cast<std::uint32_t>(hatched ? brush.hatch : 0));
    }), m_selected.brush);
}

void CEmfWriter::UseFont()
{
    const LOGFONT& f = m_state.font;
    SelectHandle(HandleFor(m_fonts, f, EMR_EXTCREATEFONTINDIRECTW, [&] {
        PutI32(f.lfHeight);
        PutI32(f.lfWidth);
        PutI32(f.lfEscapement);
        PutI32(f.lfOrientation);
        PutI32(f.lfWeight);
        const BYTE flags[8] = {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                               f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily};
        PutBytes(flags, 8);
        for (std::size_t i = 0; i < 32; ++i) {
            // The face name is cut to 31 characters so that a null always ends it in its 32-unit
            // field. Characters above U+FFFF are written as '?'.
            const wxUniChar c = i < f.lfFaceName.length() && i < 31 ? f.lfFaceName[i] : wxUniChar(0);
            Put16(static_cast<std::uint16_t>(c.GetValue() > 0xFFFF ? '?' : c.GetValue()));
        }
    }), m_selected.font);
}

void CEmfWriter::UseTextState()
{
    // Each record is emitted only when the value differs. The sentinel start values in m_selected
    // make the first text write all of them, except the background mode that the constructor
    // already set.
    if (m_selected.textColour != m_state.textColour) {
        Simple(EMR_SETTEXTCOLOR, static_cast<std::int32_t>(m_state.textColour & 0xFFFFFF));
        m_selected.textColour = m_state.textColour;
    }
    if (m_selected.bkColour != m_state.bkColour) {
        Simple(EMR_SETBKCOLOR, static_cast<std::int32_t>(m_state.bkColour & 0xFFFFFF));
        m_selected.bkColour = m_state.bkColour;
    }
    if (m_selected.bkMode != m_state.bkMode) {
        Simple(EMR_SETBKMODE, m_state.bkMode);
        m_selected.bkMode = m_state.bkMode;
    }
    if (m_selected.align != m_state.align) {
        Simple(EMR_SETTEXTALIGN, m_state.align);
        m_selected.align = m_state.align;
    }
}

// ---- drawing ----------------------------------------------------------------------------

void CEmfWriter::Points(std::uint32_t type32, std::uint32_t type16, const CPoint* points, int count)
{
    // Fewer than two points write nothing, and the pen or brush selection made before this stays
    // in effect.
    if (count < 2)
        return;
    Bound(points, count);
    // The 16-bit cast keeps negative values in two's complement, so small negative coordinates use
    // the short form as well.
    const bool small = Fits16(points, count);
    Begin(small ? type16 : type32);
    // The record gets the picture's running bounds; they contain these points because Bound ran
    // first.
    PutRect(m_bounds);
    Put32(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        if (small) {
            Put16(static_cast<std::uint16_t>(points[i].x));
            Put16(static_cast<std::uint16_t>(points[i].y));
        } else {
            PutI32(points[i].x);
            PutI32(points[i].y);
        }
    }
    End();
}

void CEmfWriter::DrawLine(CPoint from, CPoint to)
{
    const CPoint points[2] = {from, to};
    UsePen();
    Points(EMR_POLYLINE, EMR_POLYLINE16, points, 2);
}

void CEmfWriter::DrawPolyline(const CPoint* points, int count)
{
    UsePen();
    Points(EMR_POLYLINE, EMR_POLYLINE16, points, count);
}

void CEmfWriter::DrawPolygon(const CPoint* points, int count)
{
    UsePen();
    UseBrush();
    Points(EMR_POLYGON, EMR_POLYGON16, points, count);
}

void CEmfWriter::DrawRectangle(const CRect& box)
{
    UsePen();
    UseBrush();
    Bound(box);
    Begin(EMR_RECTANGLE);
    PutRect(box);
    End();
}

void CEmfWriter::DrawEllipse(const CRect& box)
{
    UsePen();
    UseBrush();
    Bound(box);
    Begin(EMR_ELLIPSE);
    PutRect(box);
    End();
}

void CEmfWriter::DrawArc(const CRect& box, CPoint start, CPoint end)
{
    UsePen();
    Bound(box);
    Begin(EMR_ARC);
    PutRect(box);
    PutI32(start.x);
    PutI32(start.y);
    PutI32(end.x);
    PutI32(end.y);
    End();
}

void CEmfWriter::FillRect(const CRect& box, COLORREF colour)
{
    // The pen and brush are swapped only for this call; m_state is put back afterwards. m_selected
    // still records the fill brush and null pen, so the next Use call selects again if needed.
    const State keep = m_state;
    m_state.pen.null = true;
    m_state.brush = DeviceBrush{DeviceBrush::Solid, colour};
    UsePen();
    UseBrush();
    CRect r = box;
    r.NormalizeRect();
    Bound(r);
    // Without a pen a rectangle leaves out its right and bottom edge.
    Begin(EMR_RECTANGLE);
    // For example, the box (0,0)-(9,9) is written as (0,0)-(10,10), which fills pixels 0 through 9
    // on both axes.
    PutRect(CRect(r.left, r.top, r.right + 1, r.bottom + 1));
    End();
    m_state = keep;
}

void CEmfWriter::DrawImage(const wxImage& image, const CRect& box)
{
    CRect r = box;
    r.NormalizeRect();
    if (!image.IsOk() || r.IsRectEmpty())
        return;
    const int w = image.GetWidth(), h = image.GetHeight();
    // Each row is padded to a multiple of 4 bytes: a width of 5 pixels gives 15 bytes, padded to
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t(3);
    const std::size_t bitsSize = stride * static_cast<std::size_t>(h);
    // Images whose pixel data would exceed half the 32-bit range are skipped entirely.
    if (bitsSize > std::numeric_limits<std::uint32_t>::max() / 2)
        return;
    Bound(r);
    Begin(EMR_STRETCHDIBITS);
    PutRect(r);
    PutI32(r.left);
    PutI32(r.top);
    PutI32(0);  // source x, y, width, height
    PutI32(0);
    PutI32(w);
    PutI32(h);
    // The fixed part of this record is 80 bytes, so the 40-byte info header starts at 80 and the
    // pixels start at 120.
    Put32(80);  // info header offset, size
    Put32(40);
    Put32(120);  // bits offset, size
    Put32(static_cast<std::uint32_t>(bitsSize));
    Put32(0);           // RGB colours
    Put32(0x00CC0020);  // source copy
    PutI32(r.Width());
    PutI32(r.Height());
    // The info header: bottom-up rows of 24 bits.
    Put32(40);
    PutI32(w);
    PutI32(h);
    Put16(1);
    Put16(24);
    Put32(0);
    Put32(static_cast<std::uint32_t>(bitsSize));
    Put32(0);
    Put32(0);
    Put32(0);
    Put32(0);
    const BYTE* px = image.GetData();
    std::vector<BYTE> row(stride, 0);
    // The height is written as positive, so rows go from the last one up. The zero padding at the
    // end of each row is never overwritten.
    for (int y = h - 1; y >= 0; --y) {
        const BYTE* in = px + static_cast<std::size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            // Only the RGB bytes are written, reordered to BGR; any alpha in the image is not
            // written.
            row[3 * x] = in[3 * x + 2];
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
        PutBytes(row.data(), stride);
    }
    End();
}

void CEmfWriter::DrawText(const wxString& text, CPoint at, const std::vector<int>* advances)
{
    if (text.empty())
        return;
    UseFont();
    UseTextState();
    std::vector<int> dx;
    // Given advances are used only when there is one for each character, and extra ones are
    // dropped; otherwise the text is measured.
    if (advances && advances->size() >= text.length())
        dx.assign(advances->begin(), advances->begin() + static_cast<std::ptrdiff_t>(text.length()));
    else
        GetCharAdvances(text, dx);
    std::vector<std::uint16_t> units;
    // Each character becomes a single unit, with '?' for anything above U+FFFF, so there is
    // exactly one advance per unit.
    for (wxUniChar c : text)
        units.push_back(static_cast<std::uint16_t>(c.GetValue() > 0xFFFF ? '?' : c.GetValue()));
    dx.resize(units.size(), 0);
    const CSize extent = GetTextExtent(text);
    // The box extends a full text extent on every side of the anchor, so it covers the text
    // whatever the alignment.
    const CRect around(at.x - extent.cx, at.y - extent.cy, at.x + extent.cx, at.y + extent.cy);
    Bound(around);
    Begin(EMR_EXTTEXTOUTW);
    PutRect(around);
    Put32(1);  // compatible graphics mode
    Put32(0);  // scales (unused in that mode)
    Put32(0);
    PutI32(at.x);
    PutI32(at.y);
    Put32(static_cast<std::uint32_t>(units.size()));
    // 76 is the size of the record's fixed part: header, bounds, graphics mode, scales, then the
    // text part up to the offset of the advances.
    const std::uint32_t offString = 76;
    // The string is padded to 4 bytes: 3 units take 6 bytes, padded to 8, so the advances start at
    // 84.
    const std::uint32_t stringBytes = static_cast<std::uint32_t>((units.size() * 2 + 3) & ~std::size_t(3));
    Put32(offString);
    Put32(0);  // options
    PutRect(CRect(0, 0, -1, -1));
    Put32(offString + stringBytes);
    for (std::uint16_t u : units)
        Put16(u);
    // An odd unit count gets one zero unit, matching the padding counted in stringBytes.
    if (units.size() % 2)
        Put16(0);
    for (int d : dx)
        PutI32(d);
    End();
}

CSize CEmfWriter::GetTextExtent(const wxString& text)
{
    if (m_measure)
        return m_measure->GetTextExtent(text);
    // Without a measuring device, every character gets the recording device's fixed advance, and
    // the height is |lfHeight|.
    const int advance = CRecordingDevice::CharAdvance(m_state.font);
    return CSize(advance * static_cast<int>(text.length()), std::abs(m_state.font.lfHeight));
}

void CEmfWriter::GetCharAdvances(const wxString& text, std::vector<int>& advances)
{
    if (m_measure) {
        m_measure->GetCharAdvances(text, advances);
        return;
    }
    advances.assign(text.length(), CRecordingDevice::CharAdvance(m_state.font));
}

void CEmfWriter::SetClipRect(const CRect& box)
{
    CRect r = box;
    r.NormalizeRect();
    // The clip is reset first, so the box replaces the earlier clip instead of narrowing it.
    ResetClip();
    Begin(EMR_INTERSECTCLIPRECT);
    PutRect(r);
    End();
}

void CEmfWriter::ResetClip()
{
    Begin(EMR_EXTSELECTCLIPRGN);
    // No region data with RGN_COPY sets the clip back to the default.
    Put32(0);
    Put32(RGN_COPY);
    End();
}
