#pragma once
// A raster picture: the encoded file bytes (kept and saved as they are) and the bitmap
// decoded from them on first use. The bitmap is a device-independent one: rows
// bottom-up (the first row in memory is the picture's bottom row), pixels blue, green,
// red (and a fourth byte at 32 bits per pixel).
//
// Decoding is bounded: a picture larger than kMaxPixels, or one that claims far more
// pixels than its bytes can hold, is refused before anything is allocated and draws
// the placeholder. A picture of more than kMaxShownPixels is decoded for the screen
// only, shrunk by a whole factor to at most that many pixels (a sheet never shows
// more of it); GetSize still answers its own size, and its bytes are kept as they are.
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Image2.h"

class CImageBitmap : public CImage2 {
public:
    static constexpr std::uint64_t kMaxPixels = 100'000'000;
    static constexpr std::uint64_t kMaxShownPixels = 8'388'608;

    bool SetData(std::vector<BYTE> data) override;
    void Draw(CDrawDevice& device, const CRect& rect, int flags) override;
    CSize GetSize(CDrawDevice* device) override;

    // Decodes the bytes into the bitmap (CreateDib, then the pixels); false on failure.
    virtual bool Decode(const BYTE* bytes, std::size_t size) = 0;

    // Makes an empty bitmap of the size (24 or 32 bits per pixel). False, with no
    // bitmap, for an empty or too large size.
    bool CreateDib(int width, int height, int bitsPerPixel = 24);
    // Turns a 32-bit bitmap by a quarter: the new pixel at row i, column j is the old
    // pixel at row j, column W - 1 - i (rows in memory order).
    void RotateQuarterTurn();

    bool HasDib() const { return !m_bits.empty(); }
    bool DecodeFailed() const { return m_decodeFailed; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    // Bytes from one row to the next.
    std::size_t GetStride() const { return m_stride; }
    BYTE* GetBits() { return m_bits.data(); }
    const BYTE* GetBits() const { return m_bits.data(); }
    BYTE* Row(int memoryRow) { return m_bits.data() + m_stride * static_cast<std::size_t>(memoryRow); }
    const BYTE* Row(int memoryRow) const { return m_bits.data() + m_stride * static_cast<std::size_t>(memoryRow); }

    // The smallest whole factor that shrinks a picture of the size to at most
    // kMaxShownPixels (1 for one that fits).
    static int ShrinkFactor(std::uint64_t width, std::uint64_t height);

    // Whether a picture of the size may be decoded from encodedSize bytes whose best
    // compression gives pixelsPerByte pixels per byte (a small picture always may).
    static bool SizeAllowed(std::uint64_t width, std::uint64_t height, std::size_t encodedSize,
                            std::uint64_t pixelsPerByte);

    // The bitmap as an image (top row first), made once and kept for painting.
    const wxImage& GetImage();

protected:
    // Decodes once; sets the failure flag.
    void EnsureDecoded();
    void DropDecoded();
    // The picture's own size when the bitmap was decoded smaller (after CreateDib).
    void SetNativeSize(int width, int height);

    std::vector<BYTE> m_bits;
    int m_bitsPerPixel = 24;
    int m_width = 0;
    int m_height = 0;
    std::size_t m_stride = 0;
    int m_nativeWidth = 0;   // the picture's own size; the bitmap's unless shrunk
    int m_nativeHeight = 0;
    bool m_decodeFailed = false;

private:
    // Painting caches: the whole picture, and the last scaled-down copy painted (a
    // photo shown small is scaled once, not at every paint).
    wxImage m_image;
    wxImage m_scaled;
    bool m_scaledMirrorX = false, m_scaledMirrorY = false;
};
