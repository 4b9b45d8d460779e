#pragma once
// Picture files made in memory for the picture tests: JPEG (colour, grayscale, CMYK)
// written with libjpeg, PNG written with libpng, BMP files laid out by hand, and
// enhanced metafiles drawn through our writer.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/EmfWriter.h"
#include "model/Stream.h"

namespace picture_samples {

// Colour of pixel (x, y) as 0xRRGGBB.
using PixelFn = std::function<std::uint32_t(int x, int y)>;

inline std::uint32_t Gradient(int x, int y) { return std::uint32_t((x * 7) & 255) << 16 | ((y * 5) & 255) << 8 | 0x40; }

// components: 3 RGB, 1 grayscale (the red channel), 4 CMYK (stored inverted, as
// Adobe writes it, with an Adobe marker).
inline std::vector<BYTE> MakeJpeg(int width, int height, const PixelFn& pixel = Gradient, int components = 3,
                                  int quality = 90)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (components == 4)
        info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixel(x, y);
            const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
            JSAMPLE* p = &row[static_cast<std::size_t>(x) * components];
            if (components == 1) {
                p[0] = static_cast<JSAMPLE>(r);
            } else if (components == 4) {
                // Inverted CMYK with no black: the stored values are the light that stays.
                p[0] = static_cast<JSAMPLE>(r);
                p[1] = static_cast<JSAMPLE>(g);
                p[2] = static_cast<JSAMPLE>(b);
                p[3] = 255;
            } else {
                p[0] = static_cast<JSAMPLE>(r);
                p[1] = static_cast<JSAMPLE>(g);
                p[2] = static_cast<JSAMPLE>(b);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<BYTE> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

inline void PngToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// An RGB PNG (8 bits a sample), or with gray set a grayscale one.
inline std::vector<BYTE> MakePng(int width, int height, const PixelFn& pixel = Gradient, bool gray = false,
                                 bool interlaced = false)
{
    std::vector<BYTE> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, PngToVector, nullptr);
    png_set_IHDR(png, info, width, height, 8, gray ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = gray ? 1 : 3;
    std::vector<BYTE> pixels(static_cast<std::size_t>(width) * height * channels);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        rows[y] = &pixels[static_cast<std::size_t>(y) * width * channels];
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixel(x, y);
            BYTE* p = rows[y] + x * channels;
            if (gray) {
                p[0] = static_cast<BYTE>(c >> 16);
            } else {
                p[0] = static_cast<BYTE>(c >> 16);
                p[1] = static_cast<BYTE>(c >> 8);
                p[2] = static_cast<BYTE>(c);
            }
        }
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Pixels of a PNG read back with libpng's simplified reader as 0xRRGGBB, row by row
// from the top; empty when libpng refuses the bytes.
inline std::vector<std::uint32_t> ReadPngPixels(const std::vector<BYTE>& bytes, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<BYTE> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i + 2 < buffer.size(); i += 3)
        pixels.push_back(std::uint32_t(buffer[i]) << 16 | buffer[i + 1] << 8 | buffer[i + 2]);
    return pixels;
}

inline void Put32(std::vector<BYTE>& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
inline void Put16(std::vector<BYTE>& v, std::uint16_t x)
{
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

// A BMP file: bitCount 1, 4 or 8 takes the palette (0xRRGGBB entries) and pixel
// indices; 24 takes colours. infoSize other than 40 writes a longer header.
inline std::vector<BYTE> MakeBmp(int bitCount, int width, int height, const std::vector<std::uint32_t>& palette,
                                 const std::function<std::uint32_t(int, int)>& value, std::uint32_t infoSize = 40)
{
    const std::size_t stride = ((std::size_t(bitCount) * width + 31) / 32) * 4;
    std::vector<BYTE> bits(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        BYTE* row = &bits[stride * (height - 1 - y)];  // bottom-up
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            if (bitCount == 24) {
                row[3 * x] = static_cast<BYTE>(v);
                row[3 * x + 1] = static_cast<BYTE>(v >> 8);
                row[3 * x + 2] = static_cast<BYTE>(v >> 16);
            } else {
                const int perByte = 8 / bitCount;
                const int shift = 8 - bitCount * (1 + x % perByte);
                row[x / perByte] |= static_cast<BYTE>(v << shift);
            }
        }
    }
    std::vector<BYTE> out{'B', 'M'};
    const std::uint32_t offset = 14 + infoSize + 4 * static_cast<std::uint32_t>(palette.size());
    Put32(out, offset + static_cast<std::uint32_t>(bits.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, infoSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(bitCount));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(bits.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    out.resize(14 + infoSize, 0);
    for (std::uint32_t c : palette)
        Put32(out, c & 0xFFFFFF);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// A small metafile of 200 x 100 pixels: a red filled rectangle in the left half, a
// blue line across the right half and a text.
inline std::vector<BYTE> MakeEmf()
{
    CEmfWriter writer(CSize(200, 100));
    DevicePen pen;
    pen.colour = 0x000000;
    pen.width = 1;
    writer.SetPen(pen);
    writer.SetBrush(DeviceBrush{DeviceBrush::Solid, 0x0000FF});
    writer.DrawRectangle(CRect(10, 10, 90, 90));
    pen.colour = 0xFF0000;
    pen.width = 3;
    writer.SetPen(pen);
    writer.DrawLine(CPoint(110, 50), CPoint(190, 50));
    LOGFONT font;
    font.lfHeight = -12;
    font.lfFaceName = wxS("Arial");
    writer.SetFont(font);
    writer.DrawText(wxS("EMF"), CPoint(120, 10), nullptr);
    return writer.Finish();
}

// A PNG with one more chunk after its header: its type, the length it declares and
// the data it holds (with its check sum). A declared length beyond the data swallows
// the rest of the file, as a damaged length does.
inline std::vector<BYTE> WithChunk(const std::vector<BYTE>& png, const char* type, std::uint32_t declared,
                                   const std::vector<BYTE>& data)
{
    const std::size_t afterHeader = 8 + 25;  // signature, IHDR
    std::vector<BYTE> out(png.begin(), png.begin() + afterHeader);
    auto putBig = [&out](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    putBig(declared);
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
    out.insert(out.end(), png.begin() + afterHeader, png.end());
    return out;
}

// A large 8-bit grayscale PNG written without holding its pixels: a pixel is 255 in
// the top-right and bottom-left quarters (x >= width / 2 differs from y >= height / 2)
// and 0 elsewhere; interlaced or not.
inline std::vector<BYTE> MakeQuartersPng(int width, int height, bool interlaced)
{
    std::vector<BYTE> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&out](const char* type, const std::vector<BYTE>& data) {
        auto putBig = [&out](std::uint32_t v) {
            for (int i = 3; i >= 0; --i)
                out.push_back(static_cast<BYTE>(v >> (8 * i)));
        };
        putBig(static_cast<std::uint32_t>(data.size()));
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        putBig(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
    };
    std::vector<BYTE> header;
    for (std::uint32_t v : {std::uint32_t(width), std::uint32_t(height)})
        for (int i = 3; i >= 0; --i)
            header.push_back(static_cast<BYTE>(v >> (8 * i)));
    for (BYTE b : {8, 0, 0, 0, interlaced ? 1 : 0})
        header.push_back(b);
    chunk("IHDR", header);
    z_stream z{};
    deflateInit(&z, 1);
    std::vector<BYTE> compressed, row, buffer(1 << 16);
    auto feed = [&](bool finish) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
            compressed.insert(compressed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0 || (finish && z.avail_in > 0));
    };
    // Adam7: each pass a sub-image of every dx-th pixel from x0 of every dy-th row from y0.
    struct Pass {
        int x0, y0, dx, dy;
    };
    const std::vector<Pass> passes = interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                                : std::vector<Pass>{{0, 0, 1, 1}};
    for (const Pass& p : passes) {
        if (p.x0 >= width || p.y0 >= height)
            continue;
        for (int y = p.y0; y < height; y += p.dy) {
            row.assign(1, 0);  // filter: none
            for (int x = p.x0; x < width; x += p.dx)
                row.push_back((x >= width / 2) != (y >= height / 2) ? 255 : 0);
            feed(false);
        }
    }
    row.clear();
    feed(true);
    deflateEnd(&z);
    chunk("IDAT", compressed);
    chunk("IEND", {});
    return out;
}

}  // namespace picture_samples
