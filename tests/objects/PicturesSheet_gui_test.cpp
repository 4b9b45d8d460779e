// A sheet of pictures painted through the real device: a PNG, a JPEG and a metafile,
// each shown plain and turned and mirrored, land where their boxes are with the
// picture's colours in the right corners; the same sheet written as a metafile and
// played back looks the same.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/file.h>

#include "model/EmfWriter.h"
#include "model/ImageJpeg.h"
#include "model/ImageMetafile.h"
#include "model/ImagePNG.h"
#include "model/PaintSupport.h"
#include "model/PictureSamples.h"
#include "model/WxDrawDevice.h"
#include "objects/DrawMetaFile.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;
namespace ps = picture_samples;

namespace {

// Red top-left, green top-right, blue bottom-left, white bottom-right.
std::uint32_t Corners(int x, int y)
{
    const bool right = x >= 40, bottom = y >= 30;
    return bottom ? (right ? 0xFFFFFFu : 0x0000FFu) : (right ? 0x00FF00u : 0xFF0000u);
}

// The metafile: a red square on the left, a blue bar on the right.
std::vector<BYTE> CornerMetafile()
{
    CEmfWriter writer(CSize(80, 60));
    DevicePen none;
    none.null = true;
    writer.SetPen(none);
    writer.SetBrush(DeviceBrush{DeviceBrush::Solid, 0x0000FF});  // red (COLORREF is BGR)
    writer.DrawRectangle(CRect(0, 0, 30, 30));
    writer.SetBrush(DeviceBrush{DeviceBrush::Solid, 0xFF0000});  // blue
    writer.DrawRectangle(CRect(60, 0, 80, 60));
    return writer.Finish();
}

struct PictureSheet : TestSheet {
    std::vector<CDrawMetaFile*> objects;
    PictureSheet()
    {
        std::unique_ptr<CImage2> pictures[3] = {std::make_unique<CImagePNG>(), std::make_unique<CImageJpeg>(),
                                                std::make_unique<CImageMetafile>()};
        pictures[0]->SetData(ps::MakePng(80, 60, Corners));
        pictures[1]->SetData(ps::MakeJpeg(80, 60, Corners, 3, 95));
        pictures[2]->SetData(CornerMetafile());
        for (int i = 0; i < 3; ++i) {
            const auto id = static_cast<std::uint16_t>(sheet.GetOptions().AddPicture(pictures[i].release(), -1));
            for (int turned = 0; turned < 2; ++turned) {
                auto object = std::make_unique<CDrawMetaFile>(&sheet);
                object->SetPictureId(id);
                object->a = CDoublePoint(20 + 120 * i, 20 + 120 * turned);
                object->b = object->a + CDoublePoint(80, 60);
                object->placing = 0;
                if (turned) {
                    // A quarter turn about a: the box becomes 60 wide and 80 high with
                    // its x order reversed, which mirrors a raster picture.
                    object->Transform(object->a.x, object->a.y, TRANSFORM_ROTATE_CW);
                    object->Offset(80, 0);
                }
                objects.push_back(object.get());
                sheet.Add(std::move(object));
            }
        }
    }
    void PaintAll(CContext& dc)
    {
        for (CDrawMetaFile* object : objects)
            object->Paint(dc, PAINT_NORMAL);
    }
};

std::uint32_t Colour(const wxImage& image, int x, int y)
{
    return std::uint32_t(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y);
}

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 40)
            return false;
    return true;
}

TEST(PicturesSheet, PicturesPaintInTheirBoxesTurnedAndMirrored)
{
    PictureSheet s;
    const wxImage image = PaintOnWhiteBitmap(400, 260, [&](CContext& dc) { s.PaintAll(dc); });
    SavePicture(image, "pictures_sheet");
    for (int i = 0; i < 2; ++i) {  // PNG and JPEG
        const int x = 20 + 120 * i;
        SCOPED_TRACE(i);
        // Plain: red top-left, green top-right, blue bottom-left.
        EXPECT_TRUE(Near(Colour(image, x + 10, 30), 0xFF0000)) << std::hex << Colour(image, x + 10, 30);
        EXPECT_TRUE(Near(Colour(image, x + 70, 30), 0x00FF00));
        EXPECT_TRUE(Near(Colour(image, x + 10, 70), 0x0000FF));
        // Turned: the box spans x + 20 to x + 80 and 140 to 220, mirrored.
        EXPECT_TRUE(Near(Colour(image, x + 25, 150), 0x00FF00)) << std::hex << Colour(image, x + 25, 150);
        EXPECT_TRUE(Near(Colour(image, x + 75, 150), 0xFF0000)) << std::hex << Colour(image, x + 75, 150);
        EXPECT_TRUE(Near(Colour(image, x + 75, 210), 0x0000FF)) << std::hex << Colour(image, x + 75, 210);
    }
    // The metafile: red on the left, blue on the right, whatever the box.
    EXPECT_TRUE(Near(Colour(image, 260 + 10, 30), 0xFF0000));
    EXPECT_TRUE(Near(Colour(image, 260 + 75, 50), 0x0000FF));
    EXPECT_TRUE(Near(Colour(image, 260 + 45, 50), 0xFFFFFF));
    EXPECT_TRUE(Near(Colour(image, 260 + 25, 150), 0xFF0000));
    EXPECT_TRUE(Near(Colour(image, 260 + 75, 200), 0x0000FF));
}

// The sheet written as a metafile and played back paints the same colours where the
// direct painting put them; the file is left beside the test for other programs.
TEST(PicturesSheet, SheetWrittenAsMetafilePlaysBackAlike)
{
    PictureSheet s;
    const wxImage direct = PaintOnWhiteBitmap(400, 260, [&](CContext& dc) { s.PaintAll(dc); });
    std::vector<BYTE> bytes;
    {
        wxBitmap measureBitmap(16, 16);
        wxMemoryDC measureDc(measureBitmap);
        CWxDrawDevice measure(measureDc);
        CEmfWriter writer(CSize(400, 260), &measure);
        CTransform transform;
        transform.SetZoom(1.0);
        CContext dc(&writer, transform);
        s.PaintAll(dc);
        bytes = writer.Finish();
    }
    wxFile(wxS("pictures_sheet.emf"), wxFile::write).Write(bytes.data(), bytes.size());
    CImageMetafile played;
    played.SetData(bytes);
    ASSERT_TRUE(played.IsReadable());
    const wxImage back = PaintOnWhiteBitmap(400, 260, [&](CContext& dc) {
        played.Draw(*dc.GetDC(), CRect(0, 0, 400, 260), 0);
    });
    SavePicture(back, "pictures_sheet_emf");
    int compared = 0, alike = 0;
    for (int y = 5; y < 260; y += 7)
        for (int x = 5; x < 400; x += 7) {
            ++compared;
            alike += Near(Colour(direct, x, y), Colour(back, x, y));
        }
    EXPECT_GT(alike, compared * 95 / 100) << alike << " of " << compared;
}

}  // namespace
