#pragma once
// The picture held by an entry of a sheet's picture table. A picture keeps the bytes it
// was made from (JPEG or PNG file bytes, metafile bytes) so that the design stores
// exactly those.
//
// The decoding picture classes (PNG, JPEG, metafile) live with the drawing objects and
// plug in through SetImageFactory. Until they do, CreateImageOfType makes a CImageData,
// a stand-in that only keeps the bytes and its type name (enough to load and save a
// design unchanged) and draws a frame in place of the picture.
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
    virtual void SaveData(CXMLWriter& writer) const = 0;
    // Takes over a block of data bytes.
    virtual bool SetData(std::vector<BYTE> data) = 0;
    // Draws the picture stretched into the device rectangle; flags: bits 0-1 quarter
    // turns, bit 2 mirror (metafiles only).
    virtual void Draw(CDrawDevice& device, const CRect& rect, int flags) = 0;
    // "JPEG", "PNG" or "METAFILE".
    virtual wxString GetTypeName() const = 0;
    // The native size in pixels.
    virtual CSize GetSize(CDrawDevice& device) = 0;
};

// The picture class for a stored type name: "PNG", "JPEG", anything else a metafile.
using ImageFactory = std::unique_ptr<CImage2> (*)(const wxString& typeName);
// Installs the factory of the real picture classes; returns the previous one. Null
// restores the stand-in.
ImageFactory SetImageFactory(ImageFactory factory);
// A new, empty picture for the type name stored with the data.
std::unique_ptr<CImage2> CreateImageOfType(const wxString& typeName);
// The type name as the picture table chooses classes: "PNG", "JPEG" or "METAFILE".
wxString NormalizeImageType(const wxString& typeName);

// Stand-in picture (see above): keeps the bytes and the type name.
class CImageData : public CImage2 {
public:
    explicit CImageData(const wxString& typeName) : m_type(NormalizeImageType(typeName)) {}

    void SaveData(CXMLWriter& writer) const override;
    bool SetData(std::vector<BYTE> data) override
    {
        m_data = std::move(data);
        return true;
    }
    void Draw(CDrawDevice& device, const CRect& rect, int flags) override;
    wxString GetTypeName() const override { return m_type; }
    CSize GetSize(CDrawDevice&) override { return CSize(100, 100); }

    const std::vector<BYTE>& GetData() const { return m_data; }

private:
    wxString m_type;
    std::vector<BYTE> m_data;
};
