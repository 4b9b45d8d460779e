/*
 * Creates pictures by stored type name through a replaceable factory, reads picture files whole,
 * and gives every picture its byte storage, saving and placeholder drawing. CreateImageOfType
 * normalizes the name first, so an installed factory is only asked for PNG, JPEG or METAFILE.
 */
#include "model/Image2.h"

#include "model/DrawDevice.h"
#include "model/ImageJpeg.h"
#include "model/ImageMetafile.h"
#include "model/ImagePNG.h"
#include "model/XMLWriter.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <utility>

namespace {

std::unique_ptr<CImage2> MakeImage(const wxString& typeName)
{
    if (typeName == wxS("PNG"))
        return std::make_unique<CImagePNG>();
    if (typeName == wxS("JPEG"))
        return std::make_unique<CImageJpeg>();
    return std::make_unique<CImageMetafile>();
}

// The factory the picture tables make their pictures with.
ImageFactory& InstalledFactory()
{
    // A function-local static, set to MakeImage on first use and changed only through
    // SetImageFactory.
    static ImageFactory factory = &MakeImage;
    return factory;
}

}  // namespace

ImageFactory SetImageFactory(ImageFactory factory)
{
    // A null factory puts MakeImage back; std::exchange returns whichever factory was installed
    // before.
    return std::exchange(InstalledFactory(), factory ? factory : &MakeImage);
}

wxString NormalizeImageType(const wxString& typeName)
{
    if (typeName == wxS("PNG") || typeName == wxS("JPEG"))
        return typeName;
    return wxS("METAFILE");
}

std::unique_ptr<CImage2> CreateImageOfType(const wxString& typeName)
{
    return InstalledFactory()(NormalizeImageType(typeName));
}

PictureFileRead ReadPictureFile(const wxString& path, std::vector<BYTE>& bytes)
{
    bytes.clear();
    wxFFile file;
    {
        // Silences wx logging only while opening, so a missing file gives CannotOpen without a
        // message.
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return PictureFileRead::CannotOpen;
    }
    const wxFileOffset length = file.Length();
    // Checked before resizing so a file over 2^30 bytes is never allocated; a negative length
    // means the size could not be read.
    if (length < 0 || length > wxFileOffset(1) << 30)
        return PictureFileRead::ReadError;
    bytes.resize(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        bytes.clear();
        return PictureFileRead::ReadError;
    }
    return PictureFileRead::Ok;
}

void CImage2::SaveData(CXMLWriter& writer) const
{
    writer.AddChildDataBinary(m_data.data(), static_cast<UINT>(m_data.size()));
}

bool CImage2::SetData(std::vector<BYTE> data)
{
    m_data = std::move(data);
    return true;
}

void CImage2::DrawInvalid(CDrawDevice& device, const CRect& rect)
{
    CRect box = rect;
    box.NormalizeRect();
    // Saving and restoring the device state keeps the pen, brush, clip, font and text settings
    // changed here from reaching later drawing.
    const int saved = device.SaveState();
    DevicePen pen;
    pen.colour = 0;
    device.SetPen(pen);
    device.SetBrush(DeviceBrush{DeviceBrush::Solid, 0xFFFFFF});
    device.DrawRectangle(box);
    device.SetClipRect(box);
    LOGFONT font;
    font.lfHeight = -13;
    device.SetFont(font);
    device.SetTextColour(0);
    device.SetBkMode(TRANSPARENT);
    device.SetTextAlign(TA_LEFT | TA_TOP);
    device.DrawText(wxS("Invalid image"), CPoint(box.left + 5, box.top + 5));
    device.RestoreState(saved);
}
