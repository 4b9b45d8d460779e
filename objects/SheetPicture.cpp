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
#include <limits>
#include <string_view>

#include "model/Context.h"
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

// The picture's size in pixels: the area at the zoom, whole pixels.
wxString TooLargeText(const CDoubleRect& area, double zoom)
{
    return pelmar::ResourceText(2789, {wxString::Format(wxS("%.0f"), std::trunc((area.right - area.left) * zoom)),
                                       wxString::Format(wxS("%.0f"), std::trunc((area.bottom - area.top) * zoom))});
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
    return CSize(static_cast<int>(std::clamp(w, 0.0, kIntMax)), static_cast<int>(std::clamp(h, 0.0, kIntMax)));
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
    if (size.cx < 1 || size.cy < 1 ||
        static_cast<std::uint64_t>(size.cx) * static_cast<std::uint64_t>(size.cy) > kMaxPixels)
        return wxImage();
    wxBitmap bitmap(size.cx, size.cy, 24);
    if (!bitmap.IsOk())
        return wxImage();
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        CTransform transform;
        transform.SetZoom(GetZoom(scalePercent));
        transform.SetOriginXY(area.left, area.top);
        CWxDrawDevice device(memory);
        CContext context(&device, transform);
        context.SetMonochrome(blackAndWhite);
        PaintObjects(context);
    }
    return bitmap.ConvertToImage();
}

bool CSheetPicture::WriteRaster(const wxString& path, int scalePercent, bool blackAndWhite)
{
    const wxBitmapType type = RasterType(path);
    if (type == wxBITMAP_TYPE_INVALID) {
        ReportExportFailure(path, pelmar::LoadResourceString(2790));
        return false;
    }
    wxImage image = Render(scalePercent, blackAndWhite, kMargin);
    if (!image.IsOk()) {
        ReportExportFailure(path, TooLargeText(GetArea(kMargin), GetZoom(scalePercent)));
        return false;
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
    const wxImage image = Render(scalePercent, blackAndWhite, kPaletteMargin);
    if (!image.IsOk()) {
        ReportExportFailure(path, TooLargeText(GetArea(kPaletteMargin), GetZoom(scalePercent)));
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
            ReportExportFailure(path, TooLargeText(area, 1));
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
