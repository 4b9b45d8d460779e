// Bitmaps into palette PNG: the median-cut quantiser (palettes and index buffers),
// the written PNG's chunks and its pixels read back with libpng, BMP import.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "model/ImagePNG.h"
#include "model/PictureSamples.h"
#include "platform/ResourceMessage.h"

namespace ps = picture_samples;

namespace {

// A 32-bit picture of the colours (0xRRGGBB), given top row first.
void Fill(CImagePNG& picture, int width, int height, const std::function<std::uint32_t(int, int)>& colour)
{
    // ASSERT_TRUE inside a void helper returns only from Fill, not from the calling test, so a
    // failed CreateDib still lets the test run on and report further failures against an empty
    // picture.
    ASSERT_TRUE(picture.CreateDib(width, height, 32));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up, so the top row y is Row(height - 1 - y); with height 2, y
            // = 0 writes Row(1). Each pixel is 4 bytes and the fourth byte is left as CreateDib
            // made it.
            BYTE* p = picture.Row(height - 1 - y) + 4 * x;
            const std::uint32_t c = colour(x, y);
            // Bytes go blue, green, red: for 0x336699, p[0] = 0x99, p[1] = 0x66, p[2] = 0x33.
            p[0] = static_cast<BYTE>(c);
            p[1] = static_cast<BYTE>(c >> 8);
            p[2] = static_cast<BYTE>(c >> 16);
        }
}

// What a colour's palette entry must be: its 5-bit components scaled by 8, the low
// bits filled when bit 3 is set.
BYTE Scaled(int component5)
{
    int v = component5 * 8;
    // Bit 3 of v is the lowest bit of the 5-bit value: 1 gives 8, then 15; 2 gives 16 and stays
    // 16; 31 gives 248, then 255; 0 stays 0.
    return static_cast<BYTE>((v & 8) ? v | 7 : v);
}

std::uint32_t Entry(const CImagePNG& picture, int index)
{
    const auto& pal = picture.GetPalette();
    // The palette holds 3 bytes per entry in red, green, blue order; they are repacked as 0xRRGGBB
    // so they compare directly with ScaledColour.
    return std::uint32_t(pal[3 * index]) << 16 | pal[3 * index + 1] << 8 | pal[3 * index + 2];
}

std::uint32_t ScaledColour(std::uint32_t c)
{
    // Keeps the top 5 bits of each 8-bit component and rescales them: for 0x336699, red 0x33 >> 3
    // = 6 gives 48, green 0x66 >> 3 = 12 gives 96, and blue 0x99 >> 3 = 19 gives 159.
    return std::uint32_t(Scaled((c >> 19) & 31)) << 16 | Scaled((c >> 11) & 31) << 8 | Scaled((c >> 3) & 31);
}

// The index of the pixel at (x, y) from the top.
int IndexAt(const CImagePNG& picture, int x, int y)
{
    // The index buffer has one entry per pixel with no row padding, in the same bottom-up row
    // order as the bitmap.
    return picture.GetIndexBuffer()[static_cast<std::size_t>(picture.GetHeight() - 1 - y) * picture.GetWidth() + x];
}

TEST(PngEncoder, ComponentScaling)
{
    const int cases[][2] = {{1, 15}, {2, 16}, {16, 128}, {31, 255}, {0, 0}, {6, 48}};
    for (const auto& c : cases)
        EXPECT_EQ(Scaled(c[0]), c[1]);
}

struct QuantiseCase {
    const char* name;
    int width, height;
    std::function<std::uint32_t(int, int)> colour;
    int distinct;  // distinct 15-bit colours
};

std::uint32_t Key256(int x, int y)
{
    const int k = y * 16 + x;  // 0..255: distinct 15-bit keys
    // Red is k >> 4 and green is k & 15, so every k from 0 to 255 gives a different 5-bit pair.
    // For example, k = 17 gives red 8, green 8 and blue 30 << 3 = 240.
    return std::uint32_t((k >> 4) << 3) << 16 | ((k & 15) << 3) << 8 | ((31 - (k & 15)) << 3);
}

TEST(PngEncoder, QuantiserTable)
{
    // Gradient: x * 4 runs from 0 to 252, and its top 5 bits are x / 2, giving 32 colours. Low
    // bits only: 0x47 and 0x40, 0xA7 and 0xA0, 0xF7 and 0xF0 share their top 5 bits (8, 20, 30),
    // giving 1.
    const QuantiseCase cases[] = {
        {"one colour", 3, 2, [](int, int) { return 0x336699u; }, 1},
        {"black and white", 2, 2, [](int x, int) { return x ? 0xFFFFFFu : 0u; }, 2},
        {"256 colours", 16, 16, Key256, 256},
        {"gradient", 64, 4, [](int x, int) { return std::uint32_t(x * 4) * 0x010101u; }, 32},
        {"low bits only differ", 2, 1, [](int x, int) { return x ? 0x47A7F7u : 0x40A0F0u; }, 1},
    };
    for (const QuantiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImagePNG picture;
        Fill(picture, c.width, c.height, c.colour);
        // The value Quantize returns is the number of palette entries in use.
        ASSERT_EQ(picture.Quantize(), c.distinct);
        EXPECT_EQ(picture.GetPaletteCount(), c.distinct);
        // One entry per colour, exactly the colour's scaled components; the rest black.
        std::set<int> used;
        std::map<int, std::uint32_t> keyOfIndex;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int index = IndexAt(picture, x, y);
                const std::uint32_t colour = c.colour(x, y);
                EXPECT_EQ(Entry(picture, index), ScaledColour(colour)) << x << "," << y;
                const std::uint32_t key = ScaledColour(colour);
                // emplace keeps the first key seen for an index, so a later pixel of a different
                // colour at that index fails here. Together with the count of used indices, this
                // shows colours and indices match one to one.
                auto [it, added] = keyOfIndex.emplace(index, key);
                EXPECT_EQ(it->second, key) << "two colours share index " << index;
                used.insert(index);
            }
        EXPECT_EQ(static_cast<int>(used.size()), c.distinct);
        // The largest index is distinct - 1 and the count equals distinct, so the indices fill
        // 0..distinct-1 with no gaps.
        EXPECT_EQ(*used.rbegin(), c.distinct - 1);
        for (int i = c.distinct; i < 256; ++i)
            EXPECT_EQ(Entry(picture, i), 0u) << i;
    }
    // Two colours: the first split puts black (lower red) first.
    CImagePNG two;
    Fill(two, 2, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    two.Quantize();
    // Black must take index 0 and white index 1.
    EXPECT_EQ(IndexAt(two, 0, 0), 0);
    EXPECT_EQ(IndexAt(two, 1, 0), 1);
}

// 257 colours: exactly two of them share an entry, which is their average by the
// rule of the palette (every colour counts once).
TEST(PngEncoder, QuantiserMerges257ColoursIntoTheFullPalette)
{
    // Rows 0 to 15 hold the 256 Key256 colours, and row 16 adds a 257th colour in all 16 of its
    // pixels.
    auto colour = [](int x, int y) { return y < 16 ? Key256(x, y) : 0xF8F8F8u; };
    CImagePNG picture;
    Fill(picture, 16, 17, colour);
    ASSERT_EQ(picture.Quantize(), 256);
    std::map<int, std::set<std::uint32_t>> coloursOf;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 16; ++x)
            coloursOf[IndexAt(picture, x, y)].insert(colour(x, y) & 0xF8F8F8);
    EXPECT_EQ(coloursOf.size(), 256u);
    int shared = 0;
    for (const auto& [index, colours] : coloursOf) {
        if (colours.size() == 1) {
            EXPECT_EQ(Entry(picture, index), ScaledColour(*colours.begin()));
            continue;
        }
        ASSERT_EQ(colours.size(), 2u);
        ++shared;
        const std::uint32_t a = *colours.begin(), b = *colours.rbegin();
        std::uint32_t expected = 0;
        for (int shift : {16, 8, 0}) {
            // The plain mean of the two 5-bit components, times 8. For 15 and 31: 8 * 46 / 2 =
            // 184, and bit 3 is set, so the result is 191. The 16 pixels of row 16 weigh no more
            // than a single pixel would.
            int v = 8 * (((a >> shift & 255) >> 3) + ((b >> shift & 255) >> 3)) / 2;
            if (v & 8)
                v |= 7;
            expected |= std::uint32_t(v) << shift;
        }
        EXPECT_EQ(Entry(picture, index), expected);
    }
    EXPECT_EQ(shared, 1);
}

TEST(PngEncoder, MedianCutSplitsAtTheMedianPixel)
{
    // Four colours along red with pixel counts 5, 1, 1, 1: half is 4, so the first
    // part keeps the one colour of 5 pixels.
    std::vector<CImagePNG::Cell> cells(CImagePNG::kCells);
    // Red sits in bits 10 to 14 of a 15-bit cell key, so these cells have red 1, 5, 9 and 20.
    const int keys[4] = {1 << 10, 5 << 10, 9 << 10, 20 << 10};
    const std::uint32_t counts[4] = {5, 1, 1, 1};
    CImagePNG::Box boxes[2];
    for (int i = 0; i < 4; ++i) {
        cells[keys[i]].component[0] = static_cast<BYTE>(keys[i] >> 10);
        cells[keys[i]].count = counts[i];
        // The cells form a list through next, in key order, ending at -1; boxes[0].first is its
        // head.
        cells[keys[i]].next = i < 3 ? keys[i + 1] : -1;
    }
    boxes[0].first = keys[0];
    boxes[0].colourCount = 4;
    // 5 + 1 + 1 + 1 = 8 pixels. Half is 4, and the first colour alone already holds 5, so the cut
    // falls right after it.
    boxes[0].pixelCount = 8;
    int count = 1;
    // The 2 is the most boxes allowed. count goes in as the number of boxes filled so far and
    // comes out as the new total.
    ASSERT_TRUE(CImagePNG::MedianCut(cells, boxes, 2, count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(boxes[0].colourCount, 1);
    EXPECT_EQ(boxes[0].pixelCount, 5u);
    EXPECT_EQ(boxes[1].colourCount, 3);
    EXPECT_EQ(boxes[1].pixelCount, 3u);
    // The second box's list starts at the cell that came after the cut.
    EXPECT_EQ(boxes[1].first, keys[1]);
    // The bounds record the split: red 8 ends the first box, 40 starts the second.
    EXPECT_EQ(boxes[0].extent[0], 8);
    EXPECT_EQ(boxes[1].lower[0], 40);
    // The second box runs from red 40 (5 * 8) to 255.
    EXPECT_EQ(boxes[1].extent[0], 255 - 40);
}

// The chunks of a PNG file in order, with the keyword of text chunks.
std::vector<std::string> Chunks(const std::vector<BYTE>& png)
{
    std::vector<std::string> out;
    // Starts past the 8-byte PNG signature. Each chunk is a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, hence 12 + length.
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        const std::uint32_t length = std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        std::string name(png.begin() + at + 4, png.begin() + at + 8);
        if (name == "tEXt" || name == "zTXt")
            name += " " + std::string(reinterpret_cast<const char*>(&png[at + 8]));
        // Runs of chunks with the same name collapse to one, so any number of IDAT chunks appear
        // once.
        if (out.empty() || out.back() != name)
            out.push_back(name);
        at += 12 + length;
    }
    return out;
}

TEST(PngEncoder, WrittenPngHasItsChunksAndReadsBackToTheSamePixels)
{
    const std::function<std::uint32_t(int, int)> pictures[] = {
        [](int, int) { return 0x336699u; },
        Key256,
        [](int x, int y) { return std::uint32_t(x * 13 % 256) << 16 | std::uint32_t(y * 29 % 256) << 8 | 0x80; },
    };
    for (const auto& colour : pictures) {
        CImagePNG picture;
        Fill(picture, 16, 16, colour);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(picture.EncodePng(bytes));
        EXPECT_EQ(Chunks(bytes), (std::vector<std::string>{"IHDR", "PLTE", "tEXt Title", "tEXt Author",
                                                           "zTXt Description", "IDAT", "IEND"}));
        // IHDR data starts at 16 (8 signature, 4 length, 4 type); width and height take 8 bytes,
        // so bit depth is at 24 and colour type at 25.
        EXPECT_EQ(bytes[24], 8);  // bit depth
        EXPECT_EQ(bytes[25], 3);  // palette colour type
        int width = 0, height = 0;
        const std::vector<std::uint32_t> pixels = ps::ReadPngPixels(bytes, width, height);
        ASSERT_EQ(pixels.size(), 256u);
        ASSERT_EQ(width, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(pixels[y * 16 + x], Entry(picture, IndexAt(picture, x, y))) << x << "," << y;
        // Our own decoder reads the same.
        CImagePNG back;
        back.SetData(bytes);
        ASSERT_EQ(back.GetSize(nullptr), CSize(16, 16));
        // The decoder gives 3-byte pixels, with Row(15) as the top row, so this pointer is pixel 2
        // of row 0.
        const BYTE* p = back.Row(15) + 3 * 2;  // top row, third pixel
        EXPECT_EQ(std::uint32_t(p[2]) << 16 | p[1] << 8 | p[0], pixels[2]);
    }
    // A picture without pixels is refused rather than quantised from nothing.
    CImagePNG empty;
    std::vector<BYTE> none;
    EXPECT_FALSE(empty.EncodePng(none));
}

TEST(PngEncoder, BmpFilesOfEveryDepthBecomePalettePng)
{
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // index alternates 0 and 1 in a checkerboard; index4 cycles through 0 to 3.
    auto index = [](int x, int y) { return std::uint32_t((x + y) % 2); };
    auto index4 = [](int x, int y) { return std::uint32_t((x + 2 * y) % 4); };
    struct Case {
        int bits;
        std::vector<std::uint32_t> palette;
        std::function<std::uint32_t(int, int)> value;
        std::function<std::uint32_t(int, int)> colour;
    } cases[] = {
        {1, {0x000000, 0xFFFFFF}, index, [&](int x, int y) { return index(x, y) ? 0xFFFFFFu : 0u; }},
        {4, palette, index4, [&](int x, int y) { return palette[index4(x, y)]; }},
        {8, palette, index4, [&](int x, int y) { return palette[index4(x, y)]; }},
        {24, {}, [](int x, int y) { return 0x10u * x << 16 | 0x20u * y; }, [](int x, int y) { return 0x10u * x << 16 | 0x20u * y; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::vector<BYTE> bmp = ps::MakeBmp(c.bits, 5, 3, c.palette, c.value);
        CImagePNG picture;
        ASSERT_TRUE(picture.ImportBmpBytes(bmp.data(), bmp.size()));
        int width = 0, height = 0;
        // After import, GetData holds the encoded PNG, which libpng reads back at the BMP's size.
        // Colours come back at 5-bit precision because of the quantiser.
        const std::vector<std::uint32_t> pixels = ps::ReadPngPixels(picture.GetData(), width, height);
        ASSERT_EQ(width, 5);
        ASSERT_EQ(height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(pixels[y * 5 + x], ScaledColour(c.colour(x, y))) << x << "," << y;
    }
}

TEST(PngEncoder, BmpFilesThatCannotBeReadAreRefused)
{
    auto value = [](int, int) { return 1u; };
    std::vector<BYTE> v4 = ps::MakeBmp(8, 4, 4, {0, 0xFFFFFF}, value, 108);
    std::vector<BYTE> truncated = ps::MakeBmp(24, 40, 40, {}, value);
    // Removing the last 10 bytes leaves the pixel data shorter than the header claims.
    truncated.resize(truncated.size() - 10);
    std::vector<BYTE> notBmp = ps::MakeBmp(24, 4, 4, {}, value);
    // Breaks the "BM" signature at the start of the file.
    notBmp[0] = 'X';
    std::vector<BYTE> lowOffset = ps::MakeBmp(24, 4, 4, {}, value);
    // Byte 10 starts the pixel-data offset; 20 points inside the headers.
    lowOffset[10] = 20;
    std::vector<BYTE> hugeSize = ps::MakeBmp(24, 4, 4, {}, value);
    // The width is a little-endian 32-bit field at offset 18; its top byte is at 21.
    hugeSize[18 + 3] = 0x7F;  // width 2 billion
    const std::vector<BYTE>* bad[] = {&v4, &truncated, &notBmp, &lowOffset, &hugeSize};
    for (const std::vector<BYTE>* bytes : bad) {
        CImagePNG picture;
        EXPECT_FALSE(picture.ImportBmpBytes(bytes->data(), bytes->size()));
        // A refused import leaves no encoded data behind.
        EXPECT_TRUE(picture.GetData().empty());
    }
}

}  // namespace
