#include "model/ImagePNG.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>
#include <wx/bitmap.h>

namespace {

// Deflate gives at most 1032 bytes per byte, and a 1-bit row holds 8 pixels a byte.
constexpr std::uint64_t kPngPixelsPerByte = 1032 * 8;

// Limits for libpng: the sides it accepts, how many text and palette chunks it keeps,
// and the most it allocates for one chunk other than the pixels.
constexpr png_uint_32 kMaxSide = 1'000'000;
constexpr png_uint_32 kMaxAncillaryChunks = 128;
constexpr png_alloc_size_t kMaxChunkBytes = 8 * 1024 * 1024;
// The most libpng may allocate at once: its largest real need is a row of the widest
// picture it accepts (8 bytes a pixel). Not every libpng applies the chunk limit to
// every chunk (some allocate and clear a text chunk of any declared length), so its
// allocations are bounded here too; a chunk refused this way is passed over.
constexpr png_alloc_size_t kMaxAllocation = 2 * png_alloc_size_t(kMaxSide) * 8;

png_voidp BoundedMalloc(png_structp, png_alloc_size_t size)
{
    return size <= kMaxAllocation ? std::malloc(size) : nullptr;
}

void BoundedFree(png_structp, png_voidp pointer) { std::free(pointer); }

[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const BYTE* bytes;
    std::size_t size;
    std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    const std::size_t left = reader->size - reader->position;
    if (count > left) {
        // Short data: give what there is and let libpng stop at the damaged chunk.
        std::memcpy(out, reader->bytes + reader->position, left);
        reader->position = reader->size;
        png_error(png, "unexpected end of data");
    }
    std::memcpy(out, reader->bytes + reader->position, count);
    reader->position += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// A row as libpng gives it and the block sums of a picture read shrunk.
struct ShrinkBuffers {
    std::vector<BYTE> row;
    std::vector<std::uint32_t> sums;
};

}  // namespace

bool CImagePNG::Decode(const BYTE* bytes, std::size_t size)
{
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning, nullptr,
                                               BoundedMalloc, BoundedFree);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Bounds on what a chunk may make libpng allocate: a damaged ancillary chunk can
    // declare nearly 2 GB (and zTXt inflates). Past them the chunk is skipped or the
    // picture refused; the pixels themselves are bounded by SizeAllowed below.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    MemoryReader reader{bytes, size, 0};
    // Allocated before the recovery point, freed on both ways out.
    auto* rows = new std::vector<png_bytep>();
    auto* shrunk = new ShrinkBuffers();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete rows;
        delete shrunk;
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    if (!SizeAllowed(width, height, size, kPngPixelsPerByte))
        png_error(png, "picture too large");

    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        // Each bitmap row holds three bytes a pixel.
        png_set_gray_to_rgb(png);
    }
    double fileGamma = 0.45455;
    int intent = 0;
    if (!png_get_sRGB(png, info, &intent)) {
        double gamma = 0;
        if (png_get_gAMA(png, info, &gamma) && gamma > 0)
            fileGamma = gamma;
    }
    png_set_gamma(png, 2.2, fileGamma);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 3)
        png_error(png, "unexpected row layout");
    const int shrink = ShrinkFactor(width, height);
    if (shrink == 1) {
        if (!CreateDib(static_cast<int>(width), static_cast<int>(height), 24))
            png_error(png, "no memory for the picture");
        rows->resize(height);
        for (png_uint_32 r = 0; r < height; ++r)
            (*rows)[r] = Row(static_cast<int>(height - 1 - r));
        png_read_image(png, rows->data());
    } else {
        ReadShrunk(png, static_cast<int>(width), static_cast<int>(height), passes, shrink, shrunk->row, shrunk->sums);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    delete shrunk;
    return true;
}

void CImagePNG::ReadShrunk(png_struct* png, int width, int height, int passes, int shrink, std::vector<BYTE>& row,
                           std::vector<std::uint32_t>& sums)
{
    // Each bitmap pixel is the mean of a shrink x shrink block. An interlaced picture
    // is averaged over the rows its last pass delivers whole (every odd row): the
    // earlier passes would need the whole picture in memory to be combined.
    const int w = (width + shrink - 1) / shrink, h = (height + shrink - 1) / shrink;
    if (!CreateDib(w, h, 24))
        png_error(png, "no memory for the picture");
    SetNativeSize(width, height);
    row.assign(static_cast<std::size_t>(width) * 3, 0);
    sums.assign(static_cast<std::size_t>(w) * 3, 0);
    int rowsSummed = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass == passes - 1;
        for (int y = 0; y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
            if (!last)
                continue;
            if (passes == 1 || (y & 1) == 1) {
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c)
                        sums[static_cast<std::size_t>(x / shrink) * 3 + c] += row[static_cast<std::size_t>(x) * 3 + c];
                ++rowsSummed;
            }
            if ((y + 1) % shrink != 0 && y + 1 != height)
                continue;
            BYTE* out = Row(h - 1 - y / shrink);
            if (rowsSummed == 0) {
                // An interlaced last block of one even row: the row above stands in.
                if (y / shrink > 0)
                    std::memcpy(out, Row(h - y / shrink), GetStride());
                continue;
            }
            // The block row is complete: its means go to the bitmap row (bottom up).
            for (int bx = 0; bx < w; ++bx) {
                const std::uint32_t columns = static_cast<std::uint32_t>(std::min(shrink, width - bx * shrink));
                const std::uint32_t count = columns * static_cast<std::uint32_t>(rowsSummed);
                for (int c = 0; c < 3; ++c)
                    out[bx * 3 + c] = static_cast<BYTE>((sums[static_cast<std::size_t>(bx) * 3 + c] + count / 2) / count);
            }
            std::fill(sums.begin(), sums.end(), 0);
            rowsSummed = 0;
        }
    }
}

bool CImagePNG::EncodePng(std::vector<BYTE>& out)
{
    if (Quantize() == 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    auto* rows = new std::vector<png_bytep>(static_cast<std::size_t>(m_height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        delete rows;
        return false;
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(m_width), static_cast<png_uint_32>(m_height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        palette[i].red = m_palette[3 * i];
        palette[i].green = m_palette[3 * i + 1];
        palette[i].blue = m_palette[3 * i + 2];
    }
    png_set_PLTE(png, info, palette, 256);
    char title[] = "Title", author[] = "Author", description[] = "Description", empty[] = "",
         longText[] = "<long text>";
    png_text texts[3]{};
    texts[0].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = title;
    texts[0].text = empty;
    texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[1].key = author;
    texts[1].text = empty;
    texts[2].compression = PNG_TEXT_COMPRESSION_zTXt;
    texts[2].key = description;
    texts[2].text = longText;
    texts[2].text_length = std::strlen(longText);
    png_set_text(png, info, texts, 3);
    png_write_info(png, info);
    for (int r = 0; r < m_height; ++r)
        (*rows)[static_cast<std::size_t>(r)] = m_indices.data() + static_cast<std::size_t>(m_height - 1 - r) * m_width;
    png_write_image(png, rows->data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    delete rows;
    return true;
}

bool CImagePNG::FromBitmap(const wxBitmap& bitmap)
{
    return bitmap.IsOk() && FromImage(bitmap.ConvertToImage());
}

bool CImagePNG::FromImage(const wxImage& image)
{
    if (!SetBitmapFromImage(image))
        return false;
    std::vector<BYTE> bytes;
    if (!EncodePng(bytes))
        return false;
    return SetData(std::move(bytes));
}

bool CImagePNG::SetBitmapFromImage(const wxImage& image)
{
    if (!image.IsOk() || !CreateDib(image.GetWidth(), image.GetHeight(), 32))
        return false;
    const BYTE* in = image.GetData();
    for (int y = 0; y < m_height; ++y) {
        BYTE* out = Row(m_height - 1 - y);
        for (int x = 0; x < m_width; ++x, in += 3, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 0;
        }
    }
    return true;
}
