/*
 * Places a picture on a sheet; the object keeps only a 16-bit id into the sheet's picture table,
 * and the picture's bytes live in that table. Loading maps the id read from a file through the
 * sheet's options. Painting looks the id up and draws a placeholder when no picture answers.
 * ImportFile, SetFromBitmap, SetFromImage and SetFromMetafile each build a CImage2 of the right
 * kind, test it and pass it to TakePicture, which adds it to the table and stores the new id.
 * FitToPicture and SetFromMetafile then resize the box b relative to a.
 */
#include "objects/DrawMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/DocResource.h"
#include "model/ImageBitmap.h"
#include "model/ImageJpeg.h"
#include "model/ImageMetafile.h"
#include "model/ImagePNG.h"
#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// Shows the text in a message box with only an OK button.
void Message(const wxString& text) { pelmar::ShowMessageText(text, MB_OK); }

// Whether a picture read from a file decodes (raster pictures: within the
// size limit) or plays (metafiles). A design keeps undecodable bytes it was
// given, but a file chosen now is refused instead of placing a placeholder.
bool CanShow(CImage2& picture)
{
    // Metafiles are tested by whether they play; raster pictures by decoding. Any other picture
    // type is accepted as it is.
    if (auto* metafile = dynamic_cast<CImageMetafile*>(&picture))
        return metafile->IsReadable();
    if (auto* raster = dynamic_cast<CImageBitmap*>(&picture)) {
        // The size is asked for first and its value is thrown away; HasDib and DecodeFailed are
        // tested only after this call.
        raster->GetSize(nullptr);
        return raster->HasDib() && !raster->DecodeFailed();
    }
    return true;
}

}  // namespace

CDrawMetaFile::CDrawMetaFile(CTavrinDoc* sheet) : CDrawRectOutline(sheet)
{
    // A new picture starts as a 100 by 100 box with its corner at (30, 30).
    a = CDoublePoint(30, 30);
    b = CDoublePoint(130, 130);
    placing = 1;
}

// ---- files ---------------------------------------------------------------------------

void CDrawMetaFile::LoadBinary(CStream& stream)
{
    a = ReadBinaryPoint(stream);
    b = ReadBinaryPoint(stream);
    std::uint16_t id = 0;
    // A stream that ends before the id throws, so the object is not left half read.
    if (!stream.ReadUInt16(id))
        throw CStreamException(pelmar::ResourceText(2615));
    m_picture = id;
    // Without a sheet the raw file id is kept; with one, the file's id is turned into the id of
    // the sheet's table.
    if (CTavrinDoc* sheet = GetSheet())
        m_picture = static_cast<std::uint16_t>(sheet->GetOptions().MapPictureFileId(static_cast<short>(id)));
}

void CDrawMetaFile::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(wxS("METAFILE"));
    writer.AddAttribute(wxS("a"), a);
    writer.AddAttribute(wxS("b"), b);
    // The id goes out as a signed short, so kNoPicture (0xFFFF) is written as -1, the value
    // LoadXml tests for.
    writer.AddAttribute(wxS("id"), static_cast<int>(static_cast<short>(m_picture)));
    writer.CloseTag();
}

void CDrawMetaFile::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("a"), a);
    reader.GetAttribute(wxS("b"), b);
    wxString text;
    if (reader.GetAttribute(wxS("id"), text)) {
        // -1 is how a picture without data is written; any other id that no
        // picture can carry is reported, and the object shows the placeholder.
        short id = -1;
        // For "-1" the reference is not read and id stays -1, which is stored as 0xFFFF, i.e.
        // kNoPicture.
        if (text.Strip(wxString::both) != wxS("-1"))
            ReadResourceReference(reader, L"id", id);
        m_picture = static_cast<std::uint16_t>(id);
        if (CTavrinDoc* sheet = GetSheet())
            m_picture = static_cast<std::uint16_t>(sheet->GetOptions().MapPictureFileId(id));
    }
}

void CDrawMetaFile::MarkResourcesUsed()
{
    if (CTavrinDoc* sheet = GetSheet())
        sheet->GetOptions().MarkPictureUsed(static_cast<short>(m_picture));
}

wxString& CDrawMetaFile::GetName(wxString& name) const
{
    name = wxS("MetaFile");
    return name;
}

// ---- painting ------------------------------------------------------------------------

void CDrawMetaFile::Paint(CContext& dc, int)
{
    const CTransform& transform = dc.GetTransform();
    // The box a-b is turned into device pixels; the picture is stretched into it with the view's
    // orientation.
    const CRect r = transform.DesignRectToDevice(a.x, a.y, b.x, b.y);
    CImage2* picture = nullptr;
    if (CTavrinDoc* sheet = GetSheet())
        picture = sheet->GetOptions().FindPicture(static_cast<short>(m_picture));
    // With no sheet, or an id the table does not know, the invalid-picture placeholder fills the
    // box instead.
    if (picture)
        picture->Draw(*dc.GetDC(), r, transform.GetOrientation());
    else
        CImage2::DrawInvalid(*dc.GetDC(), r);
}

int CDrawMetaFile::OnRButtonUp(CDoublePoint, CDoublePoint) { return RestartPlacing(); }

std::unique_ptr<CDrawingObject> CDrawMetaFile::Copy() const
{
    auto copy = std::make_unique<CDrawMetaFile>(*this);
    // Like a newly built object, the copy starts out being placed.
    copy->placing = 1;
    return copy;
}

// ---- pictures entering the sheet -----------------------------------------------------

bool CDrawMetaFile::TakePicture(std::unique_ptr<CImage2> picture)
{
    CTavrinDoc* sheet = GetSheet();
    // With no sheet or no picture nothing changes, and a picture passed in is destroyed with its
    // unique_ptr.
    if (!sheet || !picture)
        return false;
    // release hands the picture to AddPicture, and the id it returns becomes this object's
    // picture.
    m_picture = static_cast<std::uint16_t>(sheet->GetOptions().AddPicture(picture.release(), -1));
    return true;
}

bool CDrawMetaFile::ImportFile(const wxString& path)
{
    const int dot = path.Find('.', true);
    const int slash = std::max(path.Find('/', true), path.Find('\\', true));
    // The last dot must come after the last slash: for "C:\pics.old\logo" the dot is at 7 and the
    // slash at 11, so there is no extension and the file is refused.
    if (dot == wxNOT_FOUND || dot < slash) {
        Message(pelmar::ResourceText(2670));
        return false;
    }
    // The extension keeps its dot and is lower-cased, so "Logo.PNG" gives ".png".
    const wxString extension = path.Mid(static_cast<size_t>(dot)).Lower();
    if (extension == wxS(".bmp") || extension == wxS(".dib")) {
        auto picture = std::make_unique<CImagePNG>();
        // ImportBmpFile failing returns false without a message from this method.
        if (!picture->ImportBmpFile(path))
            return false;
        return TakePicture(std::move(picture));
    }
    std::vector<BYTE> bytes;
    const PictureFileRead read = ReadPictureFile(path, bytes);
    // A file that cannot be opened is reported before its extension is checked. Other read
    // failures are reported only after an unknown extension would have been.
    if (read == PictureFileRead::CannotOpen) {
        Message(pelmar::ResourceText(2671));
        return false;
    }
    std::unique_ptr<CImage2> picture;
    if (extension == wxS(".png"))
        picture = std::make_unique<CImagePNG>();
    else if (extension == wxS(".jpeg") || extension == wxS(".jpg") || extension == wxS(".jpe"))
        picture = std::make_unique<CImageJpeg>();
    else if (extension == wxS(".emf"))
        picture = std::make_unique<CImageMetafile>();
    else {
        Message(pelmar::ResourceText(2670));
        return false;
    }
    if (read != PictureFileRead::Ok) {
        Message(pelmar::ResourceText(2673));
        return false;
    }
    picture->SetData(std::move(bytes));
    // A picture that does not decode or play is destroyed here and never enters the table.
    if (!CanShow(*picture)) {
        Message(pelmar::ResourceText(2616));
        return false;
    }
    return TakePicture(std::move(picture));
}

void CDrawMetaFile::FitToPicture()
{
    CTavrinDoc* sheet = GetSheet();
    CImage2* picture = sheet ? sheet->GetOptions().FindPicture(static_cast<short>(m_picture)) : nullptr;
    if (!picture)
        return;
    const CSize size = picture->GetSize(nullptr);
    // Each side counts as at least 1, so a zero size still yields a box.
    long w = std::max(size.cx, 1), h = std::max(size.cy, 1);
    // The longer side is cut to kMaxFitSize and the other scaled with it using integer division:
    // 1000x300 gives 500x150, and 200x1000 gives 100x500.
    if (w > kMaxFitSize) {
        h = h * kMaxFitSize / w;
        w = kMaxFitSize;
    }
    if (h > kMaxFitSize) {
        w = w * kMaxFitSize / h;
        h = kMaxFitSize;
    }
    b = CDoublePoint(a.x + w, a.y + h);
}

bool CDrawMetaFile::SetFromBitmap(const wxBitmap& bitmap)
{
    auto picture = std::make_unique<CImagePNG>();
    // TakePicture runs only when the conversion succeeded.
    return picture->FromBitmap(bitmap) && TakePicture(std::move(picture));
}

bool CDrawMetaFile::SetFromImage(const wxImage& image)
{
    auto picture = std::make_unique<CImagePNG>();
    return picture->FromImage(image) && TakePicture(std::move(picture));
}

std::uint16_t CDrawMetaFile::SetFromMetafile(const std::vector<BYTE>& bytes)
{
    auto picture = std::make_unique<CImageMetafile>();
    picture->SetData(bytes);
    // Bytes that do not play return kNoPicture and leave both the box and the table unchanged.
    if (!picture->IsReadable())
        return kNoPicture;
    const CSize frame = picture->GetFrameSize();
    // The box keeps its height and takes the picture's proportions, within bounds a
    // sheet can show (a damaged frame can claim any).
    if (frame.cx > 0 && frame.cy > 0) {
        const double height = std::fabs(b.y - a.y);
        const double ratio = std::clamp(double(frame.cx) / frame.cy, 1e-3, 1e3);
        // For a box 100 high and a 400x200 frame the ratio is 2, so b.x becomes a.x + 200. b.x
        // always ends up to the right of a.x.
        b.x = a.x + std::round(height * ratio);
    }
    if (!TakePicture(std::move(picture)))
        return kNoPicture;
    return m_picture;
}

// ---- registration ----------------------------------------------------------------------

void RegisterPictureObjects(CObjectFactory& factory)
{
    // The XML tag and legacy record 47 both create the same object.
    factory.RegisterXml(wxS("METAFILE"), [](CTavrinDoc* sheet) { return std::make_unique<CDrawMetaFile>(sheet); });
    factory.RegisterLegacy(47, [](CTavrinDoc* sheet) { return std::make_unique<CDrawMetaFile>(sheet); });
}
