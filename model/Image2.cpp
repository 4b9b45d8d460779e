#include "model/Image2.h"

#include "model/DrawDevice.h"
#include "model/XMLWriter.h"

namespace {

std::unique_ptr<CImage2> MakeStandIn(const wxString& typeName)
{
    return std::make_unique<CImageData>(typeName);
}

ImageFactory g_imageFactory = &MakeStandIn;

}  // namespace

ImageFactory SetImageFactory(ImageFactory factory)
{
    ImageFactory previous = g_imageFactory;
    g_imageFactory = factory ? factory : &MakeStandIn;
    return previous;
}

wxString NormalizeImageType(const wxString& typeName)
{
    if (typeName == wxS("PNG") || typeName == wxS("JPEG"))
        return typeName;
    return wxS("METAFILE");
}

std::unique_ptr<CImage2> CreateImageOfType(const wxString& typeName)
{
    return g_imageFactory(NormalizeImageType(typeName));
}

void CImageData::SaveData(CXMLWriter& writer) const
{
    writer.AddChildDataBinary(m_data.data(), static_cast<UINT>(m_data.size()));
}

void CImageData::Draw(CDrawDevice& device, const CRect& rect, int)
{
    CRect box = rect;
    box.NormalizeRect();
    DevicePen pen;
    pen.colour = 0;
    device.SetPen(pen);
    device.SetBrush(DeviceBrush{});
    device.DrawRectangle(box);
}
