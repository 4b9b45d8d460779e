#pragma once
// CDrawMetaFile (kind 47): a picture placed on a sheet. It stretches one entry of the
// sheet's picture table into its box a-b; several objects may show the same picture,
// whose bytes the design stores once. A quarter turn swaps the box's width and height
// without turning the picture; a mirror swaps the box's x order, which mirrors raster
// pictures. Metafiles follow the drawing context's own orientation (a symbol drawing).
#include <cstdint>

#include <memory>
#include <vector>

#include "model/Image2.h"
#include "objects/DrawRectOutline.h"
#include "res/CommandIds.h"

class CObjectFactory;
class CDrawDevice;
class wxBitmap;
class wxImage;

class CDrawMetaFile : public CDrawRectOutline {
public:
    static constexpr std::uint16_t kNoPicture = 0xFFFF;
    // Neither side of a box fitted to a picture exceeds this (design units).
    static constexpr int kMaxFitSize = 500;

    explicit CDrawMetaFile(CTavrinDoc* sheet);
    CDrawMetaFile(const CDrawMetaFile& other) = default;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    void MarkResourcesUsed() override;
    void Paint(CContext& dc, int state) override;
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    bool HasProperties() const override { return false; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_PICTURE; }
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_RECTANGLE); }

    // Reads a picture file chosen by the user: PNG, JPEG and EMF files keep their
    // bytes, BMP files become palette PNG. Shows the reason and answers false when the
    // file cannot be taken; the sheet is then unchanged.
    bool ImportFile(const wxString& path);
    // Sizes the box to the picture: one pixel a design unit, neither side above 500.
    void FitToPicture();
    // A bitmap pasted from the clipboard becomes a palette PNG picture.
    bool SetFromBitmap(const wxBitmap& bitmap);
    bool SetFromImage(const wxImage& image);
    // Enhanced-metafile bytes pasted from the clipboard become a picture (the caller
    // keeps its own copy); the box keeps its height and takes the frame's proportions.
    // Returns the picture id, kNoPicture when the bytes are no metafile.
    std::uint16_t SetFromMetafile(const std::vector<BYTE>& bytes);

    std::uint16_t GetPictureId() const { return m_picture; }
    void SetPictureId(std::uint16_t id) { m_picture = id; }

private:
    // Hands a new picture to the sheet's table and shows it.
    bool TakePicture(std::unique_ptr<CImage2> picture);

    std::uint16_t m_picture = kNoPicture;
};

// "METAFILE" and the legacy record 47.
void RegisterPictureObjects(CObjectFactory& factory);
