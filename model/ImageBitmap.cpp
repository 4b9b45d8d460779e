/*
 * Holds a raster picture's bitmap, decoded lazily from its bytes, and paints it. A subclass's
 * Decode calls CreateDib, possibly SetNativeSize, and fills the rows; EnsureDecoded runs it and
 * records failure, after which Draw shows the placeholder until SetData brings new bytes. SetData
 * and CreateDib drop every derived copy: the bitmap, GetImage's top-down wxImage and Draw's scaled
 * copy. SizeAllowed and ShrinkFactor are the bounds decoders check before allocating.
 */
#include "model/ImageBitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "model/DrawDevice.h"

namespace {

// Pictures up to this many pixels may be decoded from any number of bytes.
constexpr std::uint64_t kAlwaysAllowedPixels = 1u << 20;

}  // namespace

bool CImageBitmap::SizeAllowed(std::uint64_t width, std::uint64_t height, std::size_t encodedSize,
                               std::uint64_t pixelsPerByte)
{
    // Each side is bounded before multiplying, so width · height stays below 10^16 and cannot
    // overflow 64 bits.
    if (width == 0 || height == 0 || width > kMaxPixels || height > kMaxPixels)
        return false;
    const std::uint64_t pixels = width * height;
    if (pixels > kMaxPixels)
        return false;
    // With 1024 pixels per byte, 10000 × 10000 needs at least 97656 bytes; pictures of up to 2^20
    // pixels pass whatever their byte count.
    return pixels <= kAlwaysAllowedPixels || pixels / pixelsPerByte <= encodedSize;
}

int CImageBitmap::ShrinkFactor(std::uint64_t width, std::uint64_t height)
{
    std::uint64_t k = 1;
    // Divides each side rounding up: 4000 × 3000 is 12 million pixels, and k = 2 gives 2000 ×
    // 1500, within 8388608; the k < width + height bound stops the loop.
    while (((width + k - 1) / k) * ((height + k - 1) / k) > kMaxShownPixels && k < width + height)
        ++k;
    return static_cast<int>(std::min<std::uint64_t>(k, std::numeric_limits<int>::max()));
}

bool CImageBitmap::SetData(std::vector<BYTE> data)
{
    CImage2::SetData(std::move(data));
    // New bytes are decoded afresh at the next use.
    m_decodeFailed = false;
    DropDecoded();
    return true;
}

void CImageBitmap::DropDecoded()
{
    m_bits.clear();
    // shrink_to_fit gives the memory back rather than only emptying the vector.
    m_bits.shrink_to_fit();
    m_image = wxImage();
    m_scaled = wxImage();
}

bool CImageBitmap::CreateDib(int width, int height, int bitsPerPixel)
{
    DropDecoded();
    m_bitsPerPixel = bitsPerPixel == 32 ? 32 : 24;
    // The native size starts as the bitmap's and is set even when the size is then refused.
    m_width = m_nativeWidth = width;
    m_height = m_nativeHeight = height;
    m_stride = 0;
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxPixels)
        return false;
    const std::size_t bytesPerPixel = m_bitsPerPixel / 8;
    // Rows are padded to 4 bytes: width 5 at 24 bits takes 15 bytes and a stride of 16.
    m_stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t(3);
    try {
        // An allocation failure leaves no bitmap and returns false instead of throwing.
        m_bits.assign(m_stride * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        m_bits.clear();
        m_stride = 0;
        return false;
    }
    return true;
}

void CImageBitmap::SetNativeSize(int width, int height)
{
    m_nativeWidth = width;
    m_nativeHeight = height;
}

void CImageBitmap::RotateQuarterTurn()
{
    if (m_bitsPerPixel != 32 || m_bits.empty())
        return;
    const int w = m_width, h = m_height;
    // The old pixels are moved out first because CreateDib clears m_bits; it also sets the native
    // size to the turned one.
    const std::vector<BYTE> old = std::move(m_bits);
    const std::size_t oldStride = m_stride;
    if (!CreateDib(h, w, 32))
        return;
    for (int i = 0; i < w; ++i) {          // new row
        BYTE* row = Row(i);
        for (int j = 0; j < h; ++j)        // new column = old row
            std::memcpy(row + 4 * j, old.data() + oldStride * j + 4 * (w - 1 - i), 4);
    }
}

void CImageBitmap::EnsureDecoded()
{
    if (!m_bits.empty() || m_data.empty())
        return;
    const bool ok = Decode(m_data.data(), m_data.size());
    m_decodeFailed = !ok;
    if (!ok)
        DropDecoded();  // never paint a half-written bitmap
}

CSize CImageBitmap::GetSize(CDrawDevice*)
{
    if (m_data.empty() && m_bits.empty())
        return CSize(100, 100);
    EnsureDecoded();
    return CSize(m_nativeWidth, m_nativeHeight);
}

const wxImage& CImageBitmap::GetImage()
{
    if (m_image.IsOk() || m_bits.empty())
        return m_image;
    wxImage image(m_width, m_height, false);
    BYTE* out = image.GetData();
    const int bytesPerPixel = m_bitsPerPixel / 8;
    for (int y = 0; y < m_height; ++y) {
        // Memory rows are bottom-up, so output row y reads memory row height - 1 - y; bytes go
        // from blue, green, red to red, green, blue, and a fourth byte is skipped.
        const BYTE* src = Row(m_height - 1 - y);
        for (int x = 0; x < m_width; ++x, src += bytesPerPixel, out += 3) {
            out[0] = src[2];
            out[1] = src[1];
            out[2] = src[0];
        }
    }
    m_image = image;
    return m_image;
}

void CImageBitmap::Draw(CDrawDevice& device, const CRect& rect, int)
{
    if (m_data.empty() && m_bits.empty())
        return;
    if (m_bits.empty()) {
        // A failed decode is tried again only when new bytes arrive.
        if (m_decodeFailed) {
            DrawInvalid(device, rect);
            return;
        }
        EnsureDecoded();
    }
    if (m_decodeFailed || m_bits.empty()) {
        DrawInvalid(device, rect);
        return;
    }
    const wxImage& image = GetImage();
    if (!image.IsOk())
        return;
    // Reversed corners ask for mirroring.
    const bool mirrorX = rect.right < rect.left;
    const bool mirrorY = rect.bottom < rect.top;
    CRect box = rect;
    box.NormalizeRect();
    const int w = box.Width(), h = box.Height();
    if (w <= 0 || h <= 0)
        return;
    // Shown at or below its own size the picture is scaled once and the copy kept;
    // larger, the device scales only the part it shows.
    const bool smaller = std::int64_t(w) * h <= std::int64_t(image.GetWidth()) * image.GetHeight();
    const int sw = smaller ? w : image.GetWidth(), sh = smaller ? h : image.GetHeight();
    if (sw == image.GetWidth() && sh == image.GetHeight() && !mirrorX && !mirrorY) {
        device.DrawImage(image, box);
        return;
    }
    // The kept copy is rebuilt only when size or mirroring changed, so repeated paints of the same
    // placement reuse it.
    if (!m_scaled.IsOk() || m_scaled.GetWidth() != sw || m_scaled.GetHeight() != sh || m_scaledMirrorX != mirrorX ||
        m_scaledMirrorY != mirrorY) {
        wxImage scaled = smaller ? image.Scale(sw, sh, wxIMAGE_QUALITY_BOX_AVERAGE) : image.Copy();
        if (mirrorX)
            scaled = scaled.Mirror(true);
        if (mirrorY)
            scaled = scaled.Mirror(false);
        m_scaled = scaled;
        m_scaledMirrorX = mirrorX;
        m_scaledMirrorY = mirrorY;
    }
    device.DrawImage(m_scaled, box);
}
