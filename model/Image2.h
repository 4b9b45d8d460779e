#pragma once
// The picture held by an entry of a sheet's picture table. A picture keeps the bytes it
// was made from (JPEG or PNG file bytes, metafile bytes) and the design stores exactly
// those, whether or not they can be decoded: a picture that cannot be shown draws the
// placeholder and is saved back unchanged.
//
// The classes: CImageBitmap (decoded raster pictures: CImageJpeg, CImagePNG) and
// CImageMetafile (enhanced metafiles, played by our own player).
#include <wx/string.h>

#include <memory>
#include <vector>

#include "model/Stream.h"
#include "platform/WinTypes.h"

class CDrawDevice;
class CXMLWriter;

class CImage2 {
public:
    virtual ~CImage2() = default;

    // Writes the data bytes as the UUENCODE child of the element being written.
    virtual void SaveData(CXMLWriter& writer) const;
    // Takes over a block of data bytes; what was decoded from earlier bytes is dropped.
    virtual bool SetData(std::vector<BYTE> data);
    // Draws the picture stretched into the device rectangle (corner order kept: a
    // rectangle with right < left mirrors raster pictures); flags: bits 0-1 quarter
    // turns, bit 2 mirror (used by metafiles).
    virtual void Draw(CDrawDevice& device, const CRect& rect, int flags) = 0;
    // "JPEG", "PNG" or "METAFILE".
    virtual wxString GetTypeName() const = 0;
    // The native size in pixels (decoding the picture if needed).
    virtual CSize GetSize(CDrawDevice* device) = 0;

    // The bytes the picture was made from, exactly as they will be saved.
    const std::vector<BYTE>& GetData() const { return m_data; }

    // The placeholder of a picture that cannot be shown: a black frame on white with
    // "Invalid image" clipped to it.
    static void DrawInvalid(CDrawDevice& device, const CRect& rect);

protected:
    std::vector<BYTE> m_data;
};

// Reads a whole picture file. CannotOpen when it does not open, ReadError when it
// cannot be read whole or is larger than a design takes (1 GB).
enum class PictureFileRead { Ok, CannotOpen, ReadError };
PictureFileRead ReadPictureFile(const wxString& path, std::vector<BYTE>& bytes);

// The picture class for a stored type name: "PNG", "JPEG", anything else a metafile.
using ImageFactory = std::unique_ptr<CImage2> (*)(const wxString& typeName);
// Installs another factory (tests count pictures this way); returns the previous one.
// Null restores the real picture classes.
ImageFactory SetImageFactory(ImageFactory factory);
// A new, empty picture for the type name stored with the data.
std::unique_ptr<CImage2> CreateImageOfType(const wxString& typeName);
// The type name as the picture table chooses classes: "PNG", "JPEG" or "METAFILE".
wxString NormalizeImageType(const wxString& typeName);
