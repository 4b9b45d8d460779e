#pragma once
// Pictures of a sheet: raster files through wx's image handlers, the 8-bit
// palette PNG through our own encoder, the enhanced metafile through our
// writer. A picture shows the selection, or the whole sheet with its title
// block when nothing is selected; each kind paints the same objects through a
// drawing context. Every writer reports its own failure (the path and the
// reason) and answers false or nothing.
#include "model/DoubleRect.h"
#include "model/Stream.h"
#include "platform/WinTypes.h"

#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CContext;
class CTavrinDoc;

class CSheetPicture {
public:
    static constexpr double kMargin = 30;         // right margin of a selection's picture
    static constexpr double kPaletteMargin = 35;  // the same for the palette PNG
    // The largest raster picture made, in pixels.
    static constexpr std::uint64_t kMaxPixels = 100'000'000;

    explicit CSheetPicture(CTavrinDoc& sheet) : m_sheet(sheet) {}

    // The design area a picture shows: the points of the selected objects grown
    // by 5 left and top, rightMargin right and 35 below; without a selection the
    // sheet grown by 2 on every side.
    CDoubleRect GetArea(double rightMargin) const;
    // Pixels per design unit of a raster picture at scalePercent (a selection
    // is never drawn below 100 %), and the picture's size for the area.
    double GetZoom(int scalePercent) const;
    CSize GetSize(const CDoubleRect& area, int scalePercent) const;
    // The picture on white; an empty image when it would be larger than kMaxPixels.
    wxImage Render(int scalePercent, bool blackAndWhite, double rightMargin);
    // BMP, 24-bit PNG, JPEG or GIF by the path's extension.
    bool WriteRaster(const wxString& path, int scalePercent, bool blackAndWhite);
    // An 8-bit palette PNG, turned a quarter when asked.
    bool WritePalettePng(const wxString& path, int scalePercent, bool blackAndWhite, bool quarterTurn);
    // An enhanced metafile at one pixel per design unit, written to path unless
    // the path is empty; the bytes, empty when the file could not be written.
    std::vector<BYTE> Metafile(const wxString& path, bool blackAndWhite);
    // Paints the picture's objects: the selection in list order with the
    // junction dots on its wires, or every object and then the title block.
    void PaintObjects(CContext& dc);

private:
    CTavrinDoc& m_sheet;
};
