/*
 * Turns a device-independent bitmap, given as an info block and a separate block of pixel rows,
 * into a top-down 24-bit RGB wxImage. DecodeDib reads the header fields with little-endian helpers
 * and rejects any layout it does not take. It then takes the colour masks or the palette from the
 * info block and checks the row bytes against the picture cap. Only after that does it allocate
 * and convert row by row. MaskField turns each 16- or 32-bit colour mask into a shift and a width
 * so one field can be scaled to 0-255.
 */
#include "model/DibDecoder.h"

#include <cstdint>

#include "model/ImageBitmap.h"

namespace {

// The last byte is widened before its shift by 24, so a high bit above 0x7F does not land in the
// sign bit of an int.
std::uint32_t U32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A colour mask's field, scaled to 0-255.
struct MaskField {
    int shift = 0;
    int bits = 0;
    // The shift is the count of zero bits below the mask and the width is the run of ones above
    // them. For example, 0x03E0 gives shift 5 and bits 5, while a mask of 0 keeps both at 0.
    explicit MaskField(std::uint32_t mask)
    {
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    BYTE Of(std::uint32_t v) const
    {
        if (bits == 0)
            return 0;
        // The sum is done in 64 bits so that a 32-bit run of ones does not shift past the width of
        // the type. For a 5-bit field, max is 31: a field of 31 becomes 255 and 16 becomes
        // 16*255/31 = 131.
        const std::uint64_t max = (std::uint64_t(1) << bits) - 1;
        return static_cast<BYTE>(((v >> shift) & max) * 255 / max);
    }
};

}  // namespace

bool DecodeDib(const BYTE* info, std::size_t infoSize, const BYTE* bits, std::size_t bitsSize, wxImage& out)
{
    // Cleared first, so every false return leaves an empty image.
    out = wxImage();
    if (!info || infoSize < 40)
        return false;
    const std::uint32_t headerSize = U32(info);
    if (headerSize < 40 || headerSize > infoSize)
        return false;
    // These are the info-header fields at byte offsets 4 (width), 8 (signed height), 14 (bits per
    // pixel), 16 (compression) and 32 (colours used).
    const std::int32_t width = static_cast<std::int32_t>(U32(info + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(U32(info + 8));
    const int bitCount = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    const std::uint32_t coloursUsed = U32(info + 32);
    // INT32_MIN is refused outright, together with zero and negative widths and zero heights.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return false;
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t(rawHeight) : rawHeight;
    enum : std::uint32_t { BI_RGB = 0, BI_BITFIELDS = 3 };
    const bool masks = compression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32);
    if (compression != BI_RGB && !masks)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;

    const BYTE* table = info + headerSize;
    const std::size_t tableBytes = infoSize - headerSize;
    // These are the masks when BI_RGB is given: 5-5-5 for 16 bits, and 8-8-8 for 32 bits, where
    // the top byte is ignored.
    std::uint32_t maskValues[3] = {0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32) {
        maskValues[0] = 0xFF0000;
        maskValues[1] = 0x00FF00;
        maskValues[2] = 0x0000FF;
    }
    if (masks) {
        // Version 4 and 5 headers carry the masks inside; the 40-byte one after it.
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                maskValues[i] = U32(info + 40 + 4 * i);
        } else {
            if (tableBytes < 12)
                return false;
            for (int i = 0; i < 3; ++i)
                maskValues[i] = U32(table + 4 * i);
        }
    }
    std::size_t paletteSize = 0;
    if (bitCount <= 8) {
        const std::size_t most = std::size_t(1) << bitCount;
        // A count of 0, or one at least 2^bitCount, means a full palette. For example, 8 bits with
        // 16 colours used needs 16 entries, which is 64 bytes.
        paletteSize = coloursUsed && coloursUsed < most ? coloursUsed : most;
        if (paletteSize * 4 > tableBytes)
            return false;
    }

    // Rows are padded to whole 32-bit words. For example, 24 bits at width 3 gives (72+31)/32 = 3
    // words, which is 12 bytes.
    const std::uint64_t stride = ((std::uint64_t(bitCount) * std::uint64_t(width) + 31) / 32) * 4;
    // Uncompressed rows must all be there, so the bytes bound the size by themselves.
    if (!bits || std::uint64_t(width) * std::uint64_t(height) > CImageBitmap::kMaxPixels ||
        stride * std::uint64_t(height) > bitsSize)
        return false;
    wxImage image(width, static_cast<int>(height), false);
    if (!image.IsOk())
        return false;
    BYTE* pixels = image.GetData();
    const MaskField red(maskValues[0]), green(maskValues[1]), blue(maskValues[2]);
    for (std::int64_t y = 0; y < height; ++y) {
        const BYTE* in = bits + stride * static_cast<std::uint64_t>(y);
        // Rows are bottom-up unless the height was negative; the image is top-down.
        const std::int64_t row = topDown ? y : height - 1 - y;
        BYTE* px = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 3;
        for (std::int32_t x = 0; x < width; ++x, px += 3) {
            BYTE b = 0, g = 0, r = 0;
            if (bitCount <= 8) {
                const int perByte = 8 / bitCount;
                // Pixels fill a byte from its high bits down. At 4 bits and x = 3 there are 2 per
                // byte and the shift is 8-4*2 = 0, so the pixel is the low nibble of in[1].
                const int shift = 8 - bitCount * (1 + x % perByte);
                std::size_t index = (in[x / perByte] >> shift) & ((1u << bitCount) - 1);
                if (index >= paletteSize)
                    index = 0;
                // Palette entries are stored blue, green, red, with a fourth byte that is not
                // read.
                b = table[4 * index];
                g = table[4 * index + 1];
                r = table[4 * index + 2];
            } else if (bitCount == 24) {
                b = in[3 * x];
                g = in[3 * x + 1];
                r = in[3 * x + 2];
            } else {
                const std::uint32_t v = bitCount == 16 ? U16(in + 2 * x) : U32(in + 4 * x);
                r = red.Of(v);
                g = green.Of(v);
                b = blue.Of(v);
            }
            px[0] = r;
            px[1] = g;
            px[2] = b;
        }
    }
    out = image;
    return true;
}
