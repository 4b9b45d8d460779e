#include "objects/SheetPicture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "model/Context.h"
#include "model/DibEncoder.h"
#include "model/EmfWriter.h"
#include "model/ImagePNG.h"
#include "model/WxDrawDevice.h"
#include "objects/DrawingObject.h"
#include "objects/JunctionUtils.h"
#include "objects/TavrinDoc.h"
#include "platform/AtomicFile.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

void ReportExportFailure(const wxString& path, const wxString& reason)
{
    pelmar::ShowMessageText(pelmar::ResourceText(2720, {path, reason}), MB_OK | MB_ICONEXCLAMATION);
}

wxString Pixels(double count) { return wxString::Format(wxS("%.0f"), count); }

// A metafile too large: its size at one pixel a unit, whole pixels, and the largest.
wxString TooLargeMetafileText(const CDoubleRect& area)
{
    return pelmar::ResourceText(4300, {Pixels(std::trunc(area.right - area.left)),
                                       Pixels(std::trunc(area.bottom - area.top)), Pixels(CEmfWriter::kMaxSide),
                                       Pixels(CEmfWriter::kMaxSide)});
}

bool WriteBytes(const wxString& path, std::string_view bytes)
{
    wxString error;
    if (pelmar::WriteFileAtomically(path, bytes, &error))
        return true;
    ReportExportFailure(path, error);
    return false;
}

// The wx handler of a raster type, added once.
template <class Handler>
void EnsureHandler(wxBitmapType type)
{
    if (!wxImage::FindHandler(type))
        wxImage::AddHandler(new Handler);
}

// The largest side a file of the raster type holds.
int MaxSideOf(wxBitmapType type)
{
    switch (type) {
    case wxBITMAP_TYPE_JPEG:
        return CSheetPicture::kMaxJpegSide;
    case wxBITMAP_TYPE_GIF:
        return CSheetPicture::kMaxGifSide;
    case wxBITMAP_TYPE_PNG:
        return CSheetPicture::kMaxPngSide;
    default:
        return std::numeric_limits<int>::max();
    }
}

wxBitmapType RasterType(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "bmp" || ext == "dib") {
        EnsureHandler<wxBMPHandler>(wxBITMAP_TYPE_BMP);
        return wxBITMAP_TYPE_BMP;
    }
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe") {
        EnsureHandler<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
        return wxBITMAP_TYPE_JPEG;
    }
    if (ext == "gif") {
        EnsureHandler<wxGIFHandler>(wxBITMAP_TYPE_GIF);
        return wxBITMAP_TYPE_GIF;
    }
    if (ext == "png") {
        EnsureHandler<wxPNGHandler>(wxBITMAP_TYPE_PNG);
        return wxBITMAP_TYPE_PNG;
    }
    return wxBITMAP_TYPE_INVALID;
}

// GIF holds at most 256 colours: the picture gets a palette of its own
// colours (no fixed system colours mixed in) before the handler sees it.
bool QuantizeForGif(wxImage& image)
{
    wxImage quantized;
    wxPalette* palette = nullptr;
    if (!wxQuantize::Quantize(image, quantized, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
        return false;
    if (palette) {
        quantized.SetPalette(*palette);
        delete palette;
    }
    image = quantized;
    return true;
}

}  // namespace

CDoubleRect CSheetPicture::GetArea(double rightMargin) const
{
    if (!m_sheet.HasSelection()) {
        const CSize size = m_sheet.GetDetails().GetSheetSize();
        return CDoubleRect(-2, -2, size.cx + 2.0, size.cy + 2.0);
    }
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (CDrawingObject* object : m_sheet.GetSelection()) {
        for (const CDoublePoint& p : {object->a, object->b}) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    return CDoubleRect(left - 5, top - 5, right + rightMargin, bottom + 35);
}

double CSheetPicture::GetZoom(int scalePercent) const
{
    return (m_sheet.HasSelection() ? std::max(scalePercent, 100) : scalePercent) / 100.0;
}

CSize CSheetPicture::GetSize(const CDoubleRect& area, int scalePercent) const
{
    // The whole area is scaled, so a picture is as large as what it shows
    // wherever that lies on the sheet.
    const double s = GetZoom(scalePercent);
    const double w = std::trunc((area.right - area.left) * s);
    const double h = std::trunc((area.bottom - area.top) * s);
    constexpr double kIntMax = std::numeric_limits<int>::max();
    return CSize(static_cast<int>(std::clamp(w, 1.0, kIntMax)), static_cast<int>(std::clamp(h, 1.0, kIntMax)));
}

bool CSheetPicture::FitsRaster(CSize size, int maxSide)
{
    return size.cx >= 1 && size.cy >= 1 && size.cx <= maxSide && size.cy <= maxSide &&
           static_cast<std::uint64_t>(size.cx) * static_cast<std::uint64_t>(size.cy) <= kMaxPixels;
}

wxString CSheetPicture::TooLargeRasterText(double rightMargin, int scalePercent, int maxSide) const
{
    const CDoubleRect area = GetArea(rightMargin);
    // The size asked for as it is, past an int too.
    const double zoom = GetZoom(scalePercent);
    const wxString width = Pixels(std::max(1.0, std::trunc((area.right - area.left) * zoom)));
    const wxString height = Pixels(std::max(1.0, std::trunc((area.bottom - area.top) * zoom)));
    // The size only grows with the scale: the first that fits going down is the largest.
    for (int scale = scalePercent - 1; scale >= 1 && GetZoom(scale) < zoom; --scale) {
        const CSize largest = GetSize(area, scale);
        if (FitsRaster(largest, maxSide))
            return pelmar::ResourceText(4301, {width, height, Pixels(largest.cx), Pixels(largest.cy), Pixels(scale)});
    }
    // None smaller is made (a selection is not drawn below 100 %).
    return pelmar::ResourceText(4302, {width, height, Pixels(static_cast<double>(kMaxPixels)),
                                       Pixels(std::min<double>(maxSide, static_cast<double>(kMaxPixels)))});
}

void CSheetPicture::PaintObjects(CContext& dc)
{
    if (!m_sheet.HasSelection()) {
        for (CDrawingObject* object : m_sheet.GetObjects())
            object->Paint(dc, PAINT_NORMAL);
        m_sheet.DrawDetails(dc);
        return;
    }
    CJunctionUtils junctions(&m_sheet);
    for (CDrawingObject* object : m_sheet.GetObjects()) {
        if (!m_sheet.IsSelected(object))
            continue;
        junctions.AddObject(object);
        object->Paint(dc, PAINT_NORMAL);
    }
    junctions.RepaintJunctions(dc, PAINT_NORMAL);
}

wxImage CSheetPicture::Render(int scalePercent, bool blackAndWhite, double rightMargin)
{
    const CDoubleRect area = GetArea(rightMargin);
    const CSize size = GetSize(area, scalePercent);
    if (!FitsRaster(size, std::numeric_limits<int>::max()))
        return wxImage();
    // Rows of a tile in whole 64s, so that tiles below one another meet
    // where patterns repeat.
    const int tileWidth = std::min(size.cx, kTileSide);
    const int rows = static_cast<int>(std::min<std::uint64_t>(kTileSide, kTilePixels / tileWidth) / 64 * 64);
    const CSize tile(tileWidth, std::min(size.cy, rows));
    const bool whole = tile == size;
    // A tile is drawn with a border that is thrown away: the toolkit shades
    // the edges of a line cut by the bitmap's edge a little differently.
    const int border = whole ? 0 : kTileBorder;
    wxBitmap bitmap(tile.cx + 2 * border, tile.cy + 2 * border, 24);
    if (!bitmap.IsOk())
        return wxImage();
    wxImage image;
    if (!whole && !image.Create(size.cx, size.cy, false))
        return wxImage();
    const std::size_t rowBytes = static_cast<std::size_t>(size.cx) * 3;
    // Every tile is drawn with the same transform, moved by whole pixels, so
    // each object lands where one bitmap of the whole puts it.
    for (int top = 0; top < size.cy; top += tile.cy) {
        for (int left = 0; left < size.cx; left += tile.cx) {
            {
                wxMemoryDC memory(bitmap);
                memory.SetBackground(*wxWHITE_BRUSH);
                memory.Clear();
                CTransform transform;
                transform.SetZoom(GetZoom(scalePercent));
                transform.SetOriginXY(area.left, area.top);
                transform.SetDeviceOffset(CPoint(border - left, border - top));
                CWxDrawDevice device(memory);
                CContext context(&device, transform);
                context.SetMonochrome(blackAndWhite);
                PaintObjects(context);
            }
            const wxImage drawn = bitmap.ConvertToImage();
            if (whole || !drawn.IsOk())
                return drawn;
            const int width = std::min(tile.cx, size.cx - left);
            const int height = std::min(tile.cy, size.cy - top);
            const std::size_t drawnRowBytes = static_cast<std::size_t>(drawn.GetWidth()) * 3;
            const unsigned char* from = drawn.GetData() + border * drawnRowBytes + static_cast<std::size_t>(border) * 3;
            for (int y = 0; y < height; ++y)
                std::memcpy(image.GetData() + (top + y) * rowBytes + static_cast<std::size_t>(left) * 3,
                            from + y * drawnRowBytes, static_cast<std::size_t>(width) * 3);
        }
    }
    return image;
}

bool CSheetPicture::WriteRaster(const wxString& path, int scalePercent, bool blackAndWhite)
{
    const wxBitmapType type = RasterType(path);
    if (type == wxBITMAP_TYPE_INVALID) {
        ReportExportFailure(path, pelmar::LoadResourceString(2790));
        return false;
    }
    // Refused before anything is drawn or written.
    const int maxSide = MaxSideOf(type);
    if (!FitsRaster(GetSize(GetArea(kMargin), scalePercent), maxSide)) {
        ReportExportFailure(path, TooLargeRasterText(kMargin, scalePercent, maxSide));
        return false;
    }
    wxImage image = Render(scalePercent, blackAndWhite, kMargin);
    if (!image.IsOk()) {
        ReportExportFailure(path, TooLargeRasterText(kMargin, scalePercent, maxSide));
        return false;
    }
    // A BMP's size is known before its first byte: written in one buffer,
    // where the toolkit's handler grows its stream a row at a time.
    if (type == wxBITMAP_TYPE_BMP) {
        const std::string bmp = EncodeBmpFile(image);
        if (bmp.empty()) {
            ReportExportFailure(path, pelmar::LoadResourceString(2792));
            return false;
        }
        return WriteBytes(path, bmp);
    }
    if (type == wxBITMAP_TYPE_GIF && !QuantizeForGif(image)) {
        ReportExportFailure(path, pelmar::LoadResourceString(2791));
        return false;
    }
    wxMemoryOutputStream out;
    {
        wxLogNull quiet;
        if (!image.SaveFile(out, type)) {
            ReportExportFailure(path, pelmar::LoadResourceString(2792));
            return false;
        }
    }
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    return WriteBytes(path, std::string_view(static_cast<const char*>(buffer->GetBufferStart()),
                                             static_cast<std::size_t>(out.GetLength())));
}

bool CSheetPicture::WritePalettePng(const wxString& path, int scalePercent, bool blackAndWhite, bool quarterTurn)
{
    if (!FitsRaster(GetSize(GetArea(kPaletteMargin), scalePercent), kMaxPngSide)) {
        ReportExportFailure(path, TooLargeRasterText(kPaletteMargin, scalePercent, kMaxPngSide));
        return false;
    }
    const wxImage image = Render(scalePercent, blackAndWhite, kPaletteMargin);
    if (!image.IsOk()) {
        ReportExportFailure(path, TooLargeRasterText(kPaletteMargin, scalePercent, kMaxPngSide));
        return false;
    }
    CImagePNG png;
    std::vector<BYTE> bytes;
    bool encoded = png.SetBitmapFromImage(image);
    if (encoded && quarterTurn)
        png.RotateQuarterTurn();
    encoded = encoded && png.EncodePng(bytes);
    if (!encoded) {
        ReportExportFailure(path, pelmar::LoadResourceString(2792));
        return false;
    }
    return WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<BYTE> CSheetPicture::Metafile(const wxString& path, bool blackAndWhite)
{
    const CDoubleRect area = GetArea(kMargin);
    const double width = area.right - area.left;
    const double height = area.bottom - area.top;
    // A selection reaching far off the sheet may be wider than a metafile
    // holds: the clipboard then goes without the picture.
    if (!(width <= CEmfWriter::kMaxSide && height <= CEmfWriter::kMaxSide)) {
        if (!path.empty())
            ReportExportFailure(path, TooLargeMetafileText(area));
        return {};
    }
    const CSize size(static_cast<int>(width), static_cast<int>(height));
    std::vector<BYTE> bytes;
    {
        // Texts are measured with the screen's fonts, as the sheet view shows them.
        wxBitmap measureBitmap(16, 16);
        wxMemoryDC measureDc(measureBitmap);
        CWxDrawDevice measure(measureDc);
        // The picture is described by the sheet's title, as its title block names it.
        CEmfWriter writer(size, &measure, m_sheet.GetDetails().GetTitle());
        {
            CTransform transform;
            transform.SetZoom(1.0);
            transform.SetOriginXY(area.left, area.top);
            CContext context(&writer, transform);
            context.SetMonochrome(blackAndWhite);
            PaintObjects(context);
        }
        bytes = writer.Finish();
    }
    if (!path.empty()) {
        wxString error;
        if (!pelmar::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                                  bytes.size()),
                                         &error)) {
            pelmar::ShowMessageText(pelmar::ResourceText(2721, {error}), MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
    }
    return bytes;
}
