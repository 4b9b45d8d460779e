/*
 * Writes a wxImage as a complete BMP file in memory. EncodeBmpFile computes the row stride and the
 * whole file size first, and gives up when the image is not usable or the size does not fit the
 * 32-bit size field. It then writes the 14-byte file header and the 40-byte info header through
 * the little-endian helpers Put16 and Put32. Last, it copies the pixel rows bottom-up in BGR
 * order.
 */
#include "model/DibEncoder.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// Little-endian fields, as the headers hold them.
char* Put16(char* at, std::uint16_t value)
{
    at[0] = static_cast<char>(value & 0xff);
    at[1] = static_cast<char>(value >> 8);
    return at + 2;
}

char* Put32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return at + 4;
}

}  // namespace

std::string EncodeBmpFile(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return std::string();
    const auto width = static_cast<std::uint64_t>(image.GetWidth());
    const auto height = static_cast<std::uint64_t>(image.GetHeight());
    // Each row of 3-byte pixels is rounded up to four bytes. For example, width 5 gives 15 bytes,
    // which becomes 16.
    const std::uint64_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint64_t pixelBytes = stride * height;
    const std::uint64_t fileSize = kFileHeaderSize + kInfoHeaderSize + pixelBytes;
    if (fileSize > std::numeric_limits<std::uint32_t>::max())
        return std::string();

    // The buffer is zero-filled, so the row padding and the header fields that are never written
    // stay 0.
    std::string file(static_cast<std::size_t>(fileSize), '\0');
    char* at = file.data();
    *at++ = 'B';
    *at++ = 'M';
    at = Put32(at, static_cast<std::uint32_t>(fileSize));
    at = Put32(at, 0);  // two reserved words
    at = Put32(at, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize));
    at = Put32(at, static_cast<std::uint32_t>(kInfoHeaderSize));
    at = Put32(at, static_cast<std::uint32_t>(width));
    at = Put32(at, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
    at = Put16(at, 1);                                   // planes
    at = Put16(at, 24);                                  // bits per pixel
    at = Put32(at, 0);                                   // no compression
    at = Put32(at, static_cast<std::uint32_t>(pixelBytes));
    // The resolution and the colour counts stay 0: no resolution given, no table.

    const unsigned char* rgb = image.GetData();
    char* rows = file.data() + kFileHeaderSize + kInfoHeaderSize;
    for (std::uint64_t y = 0; y < height; ++y) {
        // File row y is image row height-1-y, because a positive height in the header means
        // bottom-up rows.
        const unsigned char* from = rgb + (height - 1 - y) * width * 3;
        char* to = rows + y * stride;
        for (std::uint64_t x = 0; x < width; ++x, from += 3, to += 3) {
            // The wxImage data is R, G, B, and the file wants B, G, R.
            to[0] = static_cast<char>(from[2]);
            to[1] = static_cast<char>(from[1]);
            to[2] = static_cast<char>(from[0]);
        }
    }
    return file;
}
