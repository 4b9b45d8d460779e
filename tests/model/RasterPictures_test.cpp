// Raster pictures: JPEG and PNG decoding (sizes, orientation of rows, grayscale and
// CMYK, truncated data, forged sizes), decoding once for painting, mirroring, the
// placeholder.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

#include "model/ImageJpeg.h"
#include "model/ImagePNG.h"
#include "model/PictureSamples.h"
#include "model/RecordingDevice.h"

namespace ps = picture_samples;

namespace {

// The decoded pixel at (x, y) from the top, as 0xRRGGBB.
std::uint32_t PixelAt(const CImageBitmap& image, int x, int y)
{
    const BYTE* p = image.Row(image.GetHeight() - 1 - y) + x * (image.GetBitsPerPixel() / 8);
    return std::uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > tolerance)
            return false;
    return true;
}

std::uint32_t Quadrants(int x, int y)
{
    return x < 32 ? (y < 24 ? 0xFF0000u : 0x00FF00u) : (y < 24 ? 0x0000FFu : 0xFFFF00u);
}

TEST(RasterPictures, JpegDecodesOnceWithRowsBottomUp)
{
    CImageJpeg jpeg;
    jpeg.SetData(ps::MakeJpeg(64, 48, Quadrants));
    EXPECT_EQ(jpeg.GetTypeName(), wxS("JPEG"));
    EXPECT_FALSE(jpeg.HasDib());
    EXPECT_EQ(jpeg.GetSize(nullptr), CSize(64, 48));
    ASSERT_TRUE(jpeg.HasDib());
    EXPECT_EQ(jpeg.GetStride(), 64u * 3);
    EXPECT_TRUE(Near(PixelAt(jpeg, 4, 4), 0xFF0000, 12));
    EXPECT_TRUE(Near(PixelAt(jpeg, 4, 44), 0x00FF00, 12));
    EXPECT_TRUE(Near(PixelAt(jpeg, 60, 4), 0x0000FF, 12));
    EXPECT_TRUE(Near(PixelAt(jpeg, 60, 44), 0xFFFF00, 12));
    // Painting uses what was decoded: the bitmap is not made again.
    const BYTE* bits = jpeg.GetBits();
    CRecordingDevice device;
    jpeg.Draw(device, CRect(0, 0, 64, 48), 0);
    jpeg.Draw(device, CRect(0, 0, 32, 24), 0);
    EXPECT_EQ(jpeg.GetBits(), bits);
    EXPECT_EQ(device.RecordsOf(DrawRecord::Image).size(), 2u);
}

TEST(RasterPictures, GrayscaleAndCmykJpegsBecomeThreeComponents)
{
    for (int components : {1, 4}) {
        CImageJpeg jpeg;
        jpeg.SetData(ps::MakeJpeg(33, 17, [](int x, int) { return x < 16 ? 0x202020u : 0xE0E0E0u; }, components));
        ASSERT_EQ(jpeg.GetSize(nullptr), CSize(33, 17)) << components;
        EXPECT_FALSE(jpeg.DecodeFailed());
        EXPECT_EQ(jpeg.GetStride(), (33u * 3 + 3) & ~3u);
        EXPECT_TRUE(Near(PixelAt(jpeg, 2, 8), 0x202020, 16)) << std::hex << PixelAt(jpeg, 2, 8);
        EXPECT_TRUE(Near(PixelAt(jpeg, 30, 8), 0xE0E0E0, 16)) << std::hex << PixelAt(jpeg, 30, 8);
    }
}

TEST(RasterPictures, TruncatedJpegDecodesToTheEnd)
{
    std::vector<BYTE> bytes = ps::MakeJpeg(64, 48, ps::Gradient, 3, 95);
    bytes.resize(bytes.size() * 2 / 3);
    CImageJpeg jpeg;
    jpeg.SetData(bytes);
    EXPECT_EQ(jpeg.GetSize(nullptr), CSize(64, 48));
    EXPECT_FALSE(jpeg.DecodeFailed());
    EXPECT_EQ(jpeg.GetData(), bytes);
}

TEST(RasterPictures, PngOfEveryLayoutDecodes)
{
    struct Case {
        bool gray, interlaced;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        CImagePNG png;
        png.SetData(ps::MakePng(64, 48, Quadrants, c.gray, c.interlaced));
        ASSERT_EQ(png.GetSize(nullptr), CSize(64, 48));
        ASSERT_FALSE(png.DecodeFailed());
        const std::uint32_t expected[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
        const CPoint at[4] = {{4, 4}, {4, 44}, {60, 4}, {60, 44}};
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t want = c.gray ? (expected[i] >> 16) * 0x010101u : expected[i];
            EXPECT_EQ(PixelAt(png, at[i].x, at[i].y), want) << c.gray << c.interlaced << i;
        }
    }
}

// The most memory this process has held so far, in MB.
long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Sizes a picture claims are checked before anything is allocated: beyond the cap,
// and far beyond what the bytes could hold.
TEST(RasterPictures, ForgedSizesAreRefusedBeforeDecoding)
{
    EXPECT_TRUE(CImageBitmap::SizeAllowed(1000, 1000, 10, 1024));          // small: always
    EXPECT_FALSE(CImageBitmap::SizeAllowed(20000, 20000, 1 << 20, 1024));  // 400 Mpixels
    EXPECT_FALSE(CImageBitmap::SizeAllowed(10000, 9000, 1000, 1024));      // 90 Mpixels from 1 KB
    EXPECT_TRUE(CImageBitmap::SizeAllowed(10000, 9000, 100000, 1024));
    EXPECT_FALSE(CImageBitmap::SizeAllowed(0, 10, 1000, 1024));

    // A PNG header claiming 60000 x 60000 pixels.
    std::vector<BYTE> png = ps::MakePng(4, 4);
    const BYTE huge[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
    std::copy(huge, huge + 8, png.begin() + 16);
    CImagePNG forged;
    forged.SetData(png);
    CRecordingDevice device;
    forged.Draw(device, CRect(0, 0, 50, 50), 0);
    EXPECT_TRUE(forged.DecodeFailed());
    EXPECT_FALSE(forged.HasDib());
    EXPECT_EQ(device.RecordsOf(DrawRecord::Text).size(), 1u);  // the placeholder
    EXPECT_EQ(forged.GetData(), png);

    // A JPEG whose frame header claims 30000 x 30000 pixels.
    std::vector<BYTE> jpeg = ps::MakeJpeg(8, 8);
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = 0x75, jpeg[i + 6] = 0x30, jpeg[i + 7] = 0x75, jpeg[i + 8] = 0x30;
            break;
        }
    CImageJpeg forgedJpeg;
    forgedJpeg.SetData(jpeg);
    forgedJpeg.GetSize(nullptr);
    EXPECT_TRUE(forgedJpeg.DecodeFailed());
    EXPECT_FALSE(forgedJpeg.HasDib());
}

TEST(RasterPictures, RectangleOrderMirrorsThePicture)
{
    CImagePNG png;
    png.SetData(ps::MakePng(4, 2, [](int x, int y) { return x == 0 && y == 0 ? 0xFF0000u : 0x0000FFu; }));
    struct Case {
        CRect rect;
        int redX, redY;  // where the red pixel is drawn
    } cases[] = {{CRect(0, 0, 4, 2), 0, 0}, {CRect(4, 0, 0, 2), 3, 0}, {CRect(0, 2, 4, 0), 0, 1},
                 {CRect(4, 2, 0, 0), 3, 1}, {CRect(8, 0, 0, 4), 7, 0}};
    for (const Case& c : cases) {
        CRecordingDevice device;
        png.Draw(device, c.rect, 0);
        const auto images = device.RecordsOf(DrawRecord::Image);
        ASSERT_EQ(images.size(), 1u);
        const DrawRecord& drawn = images[0];
        CRect box = c.rect;
        box.NormalizeRect();
        EXPECT_EQ(drawn.points[0], CPoint(box.left, box.top));
        EXPECT_EQ(drawn.points[1], CPoint(box.right, box.bottom));
        // The image handed to the device, scaled to the box when it shrinks.
        const wxImage& image = drawn.image;
        const double sx = double(image.GetWidth()) / box.Width(), sy = double(image.GetHeight()) / box.Height();
        const int x = static_cast<int>(c.redX * sx), y = static_cast<int>(c.redY * sy);
        EXPECT_GT(image.GetRed(x, y), 100) << c.rect.left << "," << c.rect.top << "," << c.rect.right;
        EXPECT_LT(image.GetBlue(x, y), 150);
    }
}

TEST(RasterPictures, RotateQuarterTurnOfA32BitBitmap)
{
    CImagePNG picture;
    ASSERT_TRUE(picture.CreateDib(3, 2, 32));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            picture.Row(row)[4 * col] = static_cast<BYTE>(10 * row + col);
    picture.RotateQuarterTurn();
    ASSERT_EQ(picture.GetWidth(), 2);
    ASSERT_EQ(picture.GetHeight(), 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(picture.Row(i)[4 * j], 10 * j + (3 - 1 - i)) << i << "," << j;
}

// An ancillary chunk whose length is near 2^31 is not allocated: the picture draws the
// placeholder at once and keeps its bytes. A large chunk that is really there is
// passed over and the picture decodes.
TEST(RasterPictures, HugeAncillaryChunksAreNotAllocated)
{
    const std::vector<BYTE> good = ps::MakePng(8, 6);
    const std::vector<BYTE> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x', 'y', 'z'};
    const long before = PeakMegabytes();
    for (const char* type : {"sPLT", "zTXt", "iTXt", "tEXt", "pCAL", "sCAL"})
        for (std::uint32_t declared : {0x7FFFFFF0u, 0x7FFFFFFFu, 0x40000000u}) {
            const std::vector<BYTE> bytes = ps::WithChunk(good, type, declared, text);
            CImagePNG picture;
            picture.SetData(bytes);
            CRecordingDevice device;
            picture.Draw(device, CRect(0, 0, 40, 30), 0);
            EXPECT_TRUE(picture.DecodeFailed()) << type;
            ASSERT_EQ(device.RecordsOf(DrawRecord::Text).size(), 1u) << type;
            EXPECT_EQ(device.RecordsOf(DrawRecord::Text)[0].text, wxS("Invalid image")) << type;
            EXPECT_EQ(picture.GetData(), bytes) << type;
        }
    EXPECT_LT(PeakMegabytes() - before, 64);

    std::vector<BYTE> big = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    big.resize(12 * 1024 * 1024, 'a');
    for (const char* type : {"tEXt", "zTXt"}) {
        CImagePNG picture;
        picture.SetData(ps::WithChunk(good, type, static_cast<std::uint32_t>(big.size()), big));
        EXPECT_EQ(picture.GetSize(nullptr), CSize(8, 6)) << type;
        EXPECT_TRUE(picture.HasDib()) << type;
    }
}

// A picture at the pixel cap is decoded for the screen only, shrunk by a whole factor;
// it answers its own size, shows every quarter where it is (each shrunk pixel the mean
// of its block) and keeps its bytes.
TEST(RasterPictures, PicturesAboveTheScreenSizeDecodeShrunk)
{
    EXPECT_EQ(CImageBitmap::ShrinkFactor(2000, 1000), 1);
    EXPECT_EQ(CImageBitmap::ShrinkFactor(10000, 10000), 4);
    EXPECT_EQ(CImageBitmap::ShrinkFactor(4000, 3000), 2);
    EXPECT_EQ(CImageBitmap::ShrinkFactor(1000000, 100), 4);
    struct Case {
        int width, height;
        bool interlaced;
        int shrunkWidth, shrunkHeight;
        int mixedColumn;  // a shrunk column that straddles the middle; -1 for none
    } cases[] = {
        {10000, 10000, false, 2500, 2500, -1},
        {10000, 10000, true, 2500, 2500, -1},
        {3002, 3002, false, 1501, 1501, 750},
        {3002, 3001, true, 1501, 1501, 750},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> bytes = ps::MakeQuartersPng(c.width, c.height, c.interlaced);
        const long before = PeakMegabytes();
        CImagePNG picture;
        picture.SetData(bytes);
        ASSERT_EQ(picture.GetSize(nullptr), CSize(c.width, c.height)) << c.width;
        ASSERT_TRUE(picture.HasDib());
        EXPECT_EQ(picture.GetWidth(), c.shrunkWidth);
        EXPECT_EQ(picture.GetHeight(), c.shrunkHeight);
        const int w = picture.GetWidth(), h = picture.GetHeight();
        EXPECT_EQ(PixelAt(picture, 0, 0), 0u) << c.width;
        EXPECT_EQ(PixelAt(picture, w - 1, 0), 0xFFFFFFu) << c.width;
        EXPECT_EQ(PixelAt(picture, 0, h - 1), 0xFFFFFFu) << c.width;
        EXPECT_EQ(PixelAt(picture, w - 1, h - 1), 0u) << c.width;
        if (c.mixedColumn >= 0) {
            EXPECT_TRUE(Near(PixelAt(picture, c.mixedColumn, 0), 0x808080u, 1)) << c.width;
        }
        CRecordingDevice device;
        picture.Draw(device, CRect(0, 0, 400, 300), 0);
        EXPECT_EQ(device.RecordsOf(DrawRecord::Image).size(), 1u);
        EXPECT_EQ(picture.GetData(), bytes);
        EXPECT_LT(PeakMegabytes() - before, 160) << c.width;
    }

    // A JPEG is shrunk by libjpeg at 1/2, 1/4 or 1/8.
    const std::vector<BYTE> jpeg =
        ps::MakeJpeg(4000, 4000, [](int x, int y) { return (x >= 2000) != (y >= 2000) ? 0xFFFFFFu : 0u; }, 1);
    CImageJpeg photo;
    photo.SetData(jpeg);
    EXPECT_EQ(photo.GetSize(nullptr), CSize(4000, 4000));
    EXPECT_EQ(photo.GetWidth(), 2000);
    EXPECT_EQ(photo.GetHeight(), 2000);
    EXPECT_TRUE(Near(PixelAt(photo, 10, 10), 0, 8));
    EXPECT_TRUE(Near(PixelAt(photo, 1990, 10), 0xFFFFFF, 8));
    EXPECT_EQ(photo.GetData(), jpeg);
}

}  // namespace
