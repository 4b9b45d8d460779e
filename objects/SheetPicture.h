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
    // The largest raster picture made, in pixels (300 MB of colour).
    static constexpr std::uint64_t kMaxPixels = 100'000'000;
    // The largest side each kind of file holds: JPEG's 65500 (libjpeg), GIF's
    // 16 bits, PNG's million (libpng's limit, which its writer keeps too).
    static constexpr int kMaxJpegSide = 65500;
    static constexpr int kMaxGifSide = 65535;
    static constexpr int kMaxPngSide = 1'000'000;
    // A picture is drawn in tiles of at most kTileSide a side (the toolkit's
    // bitmaps draw nothing past 32767) and kTilePixels in all (256 MB), each
    // in a bitmap kTileBorder larger on every side.
    static constexpr int kTileSide = 16384;
    static constexpr std::uint64_t kTilePixels = 64 * 1024 * 1024;
    static constexpr int kTileBorder = 64;

    explicit CSheetPicture(CTavrinDoc& sheet) : m_sheet(sheet) {}

    // The design area a picture shows: the points of the selected objects grown
    // by 5 left and top, rightMargin right and 35 below; without a selection the
    // sheet grown by 2 on every side.
    CDoubleRect GetArea(double rightMargin) const;
    // Pixels per design unit of a raster picture at scalePercent (a selection
    // is never drawn below 100 %), and the picture's size for the area.
    // A picture is at least a pixel each way.
    double GetZoom(int scalePercent) const;
    CSize GetSize(const CDoubleRect& area, int scalePercent) const;
    // Whether a raster picture of the size can be made with sides of at
    // most maxSide: kMaxPixels in all.
    static bool FitsRaster(CSize size, int maxSide);
    // Why a raster picture at scalePercent cannot be made, naming the largest
    // that can: its size at the largest scale below, or the limits.
    wxString TooLargeRasterText(double rightMargin, int scalePercent, int maxSide) const;
    // The picture on white, drawn tile by tile; an empty image when it would
    // be larger than kMaxPixels or its memory cannot be had.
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
