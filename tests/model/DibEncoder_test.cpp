// BMP files written in one buffer: every width's row padding, the headers'
// sizes, and the pixels as the toolkit's BMP reader and our own DIB decoder
// read them back.
#include "model/DibEncoder.h"
#include "model/DibDecoder.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>

namespace {

std::uint32_t Field32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A picture whose every pixel differs from its neighbours in each channel.
wxImage StripedPicture(int width, int height)
{
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(10 + 40 * x), static_cast<unsigned char>(7 + 60 * y),
                         static_cast<unsigned char>(x * 13 + y * 29));
    return image;
}

void ExpectSamePixels(const wxImage& expected, const wxImage& actual)
{
    ASSERT_TRUE(actual.IsOk());
    ASSERT_EQ(actual.GetWidth(), expected.GetWidth());
    ASSERT_EQ(actual.GetHeight(), expected.GetHeight());
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(actual.GetRed(x, y), expected.GetRed(x, y));
            EXPECT_EQ(actual.GetGreen(x, y), expected.GetGreen(x, y));
            EXPECT_EQ(actual.GetBlue(x, y), expected.GetBlue(x, y));
        }
}

TEST(DibEncoder, EveryRowPaddingReadsBackPixelForPixel)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
    // Widths 1 to 4 give every padding a 24-bit row can have; 5 the first again.
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const int height = 3;
        const wxImage image = StripedPicture(width, height);
        const std::string file = EncodeBmpFile(image);
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        ASSERT_EQ(file.size(), 54 + stride * height);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(Field32(file, 2), file.size());
        EXPECT_EQ(Field32(file, 10), 54u);
        EXPECT_EQ(Field32(file, 34), stride * height);

        wxMemoryInputStream in(file.data(), file.size());
        wxImage read;
        {
            wxLogNull quiet;
            ASSERT_TRUE(read.LoadFile(in, wxBITMAP_TYPE_BMP));
        }
        ExpectSamePixels(image, read);
        wxImage decoded;
        const auto* bytes = reinterpret_cast<const BYTE*>(file.data());
        ASSERT_TRUE(DecodeDib(bytes + 14, 40, bytes + 54, file.size() - 54, decoded));
        ExpectSamePixels(image, decoded);
    }
}

TEST(DibEncoder, NoImageGivesNoFile)
{
    EXPECT_TRUE(EncodeBmpFile(wxImage()).empty());
}

}  // namespace
