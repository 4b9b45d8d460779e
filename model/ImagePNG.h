#pragma once
// A PNG picture: the file's bytes, decoded with libpng. It is also the way every other
// bitmap enters a design: a BMP file or a pasted bitmap becomes a 32-bit bitmap, is
// reduced to at most 256 colours by a median-cut quantiser and encoded as an 8-bit
// palette PNG, which then becomes the picture's bytes. The same encoder writes a sheet
// picture exported as a PNG file.
#include <array>
#include <cstdint>

#include "model/ImageBitmap.h"

class wxBitmap;
struct png_struct_def;
using png_struct = png_struct_def;

class CImagePNG : public CImageBitmap {
public:
    // Quantiser working storage: one histogram cell per 15-bit colour key
    // (R >> 3) << 10 | (G >> 3) << 5 | (B >> 3), and the boxes of the median cut.
    struct Cell {
        BYTE component[3] = {0, 0, 0};  // red, green, blue, 5 bits each
        BYTE index = 0;                 // palette index
        std::uint32_t count = 0;        // pixels of this key
        int next = -1;                  // next cell of its box, -1 at the end
    };
    struct Box {
        int lower[3] = {0, 0, 0};       // per channel, 0-255 scale
        int extent[3] = {255, 255, 255};
        int colourCount = 0;
        std::uint64_t pixelCount = 0;
        int first = -1;                 // first cell of its colour list
    };
    static constexpr int kCells = 32768;
    static constexpr int kMaxColours = 256;

    wxString GetTypeName() const override { return wxS("PNG"); }
    bool Decode(const BYTE* bytes, std::size_t size) override;

    // Reads a BMP file and makes it the picture's PNG bytes. Shows "Unable to open
    // image file" or "Read error" and answers false when it cannot.
    bool ImportBmpFile(const wxString& path);
    // The same for BMP file bytes already read; false (no message) when they are not a
    // BMP this reader takes.
    bool ImportBmpBytes(const BYTE* bytes, std::size_t size);
    // Makes a bitmap or image (from the clipboard) the picture's PNG bytes.
    bool FromBitmap(const wxBitmap& bitmap);
    bool FromImage(const wxImage& image);
    // Makes the image the 32-bit bitmap, leaving the picture's bytes as they are
    // (a picture about to be turned or encoded into a file of its own).
    bool SetBitmapFromImage(const wxImage& image);

    // Fills the palette, its count and the index buffer from the bitmap; 0 without one.
    int Quantize();
    // Splits boxes until there are maximum of them or none has two colours.
    static bool MedianCut(std::vector<Cell>& cells, Box* boxes, int maximum, int& boxCount);
    // Quantises and encodes the bitmap as an 8-bit palette PNG; false when it cannot.
    bool EncodePng(std::vector<BYTE>& out);

    const std::array<BYTE, 3 * 256>& GetPalette() const { return m_palette; }
    int GetPaletteCount() const { return m_paletteCount; }
    const std::vector<BYTE>& GetIndexBuffer() const { return m_indices; }

private:
    // Reads the rows of a picture above the screen's size into a bitmap shrunk by the
    // factor (png_error on failure), through buffers that outlive a failure's jump.
    void ReadShrunk(png_struct* png, int width, int height, int passes, int shrink, std::vector<BYTE>& row,
                    std::vector<std::uint32_t>& sums);

    std::array<BYTE, 3 * 256> m_palette{};
    std::vector<BYTE> m_indices;  // one byte per pixel, bitmap row order (bottom row first)
    int m_paletteCount = 0;
};
