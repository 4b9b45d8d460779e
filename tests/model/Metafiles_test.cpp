// Enhanced metafiles: our writer's records read back, the player's mapping (frame to
// rectangle, quarter turns, mirror, mapping modes, world transforms, save/restore),
// the shapes, text, bitmaps and clipping it draws, and damaged metafiles.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <climits>
#include <cstdint>

#include "model/EmfSupport.h"
#include "model/EmfWriter.h"
#include "model/ImageMetafile.h"
#include "model/PictureSamples.h"
#include "model/RecordingDevice.h"

using namespace emf;
using emf_test::EmfBuilder;

namespace {

// Loads the bytes into a CImageMetafile and draws it into rect with the given orientation flags.
// It returns the CRecordingDevice's draw records in play order.
std::vector<DrawRecord> PlayInto(const std::vector<BYTE>& bytes, const CRect& rect, int flags = 0)
{
    CImageMetafile picture;
    picture.SetData(bytes);
    CRecordingDevice device;
    picture.Draw(device, rect, flags);
    return device.Records();
}

// Keeps the records of one kind in their original order, so an index such as polylines[1] follows
// the order in which records were played.
std::vector<DrawRecord> Of(const std::vector<DrawRecord>& records, DrawRecord::Kind kind)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

TEST(Metafiles, WriterRecordsReadBack)
{
    const std::vector<BYTE> bytes = picture_samples::MakeEmf();
    CEmfFile file;
    // Parse must accept the writer's output. The header must report the 200 × 100 device and a
    // record count equal to the records listed. The last record must be EOF, and the total byte
    // size must sit at offset 48.
    ASSERT_TRUE(file.Parse(bytes.data(), bytes.size()));
    const CEmfFile::Header& h = file.GetHeader();
    EXPECT_EQ(h.device, CSize(200, 100));
    EXPECT_EQ(h.records, file.Records().size());
    EXPECT_EQ(file.Records().back().type, EMR_EOF);
    EXPECT_EQ(emf::ReadU32(bytes.data() + 48), bytes.size());
    double l, t, r, b;
    // The frame is stored in hundredths of a millimetre, so its conversion to pixels can round by
    // up to half a pixel.
    file.FrameInPixels(l, t, r, b);
    EXPECT_NEAR(l, 0, 1e-9);
    EXPECT_NEAR(r, 200, 0.5);
    EXPECT_NEAR(b, 100, 0.5);
    // The bounds take in what was drawn.
    EXPECT_LE(h.bounds.left, 10);
    EXPECT_GE(h.bounds.right, 190);
}

TEST(Metafiles, PlayedAtItsOwnSizeItDrawsWhatWasWritten)
{
    // Drawn into a rectangle the size of its own frame, the mapping is the identity, so the
    // coordinates come out exactly as written.
    const auto records = PlayInto(picture_samples::MakeEmf(), CRect(0, 0, 200, 100));
    const auto polygons = Of(records, DrawRecord::Polygon);
    ASSERT_EQ(polygons.size(), 1u);  // the rectangle
    ASSERT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[0].points[0], CPoint(10, 10));
    EXPECT_EQ(polygons[0].points[2], CPoint(90, 90));
    EXPECT_EQ(polygons[0].brush, (DeviceBrush{DeviceBrush::Solid, 0x0000FF}));
    const auto lines = Of(records, DrawRecord::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{110, 50}, {190, 50}}));
    EXPECT_EQ(lines[0].pen.colour, 0xFF0000u);
    EXPECT_EQ(lines[0].pen.width, 3);
    const auto texts = Of(records, DrawRecord::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, wxS("EMF"));
    EXPECT_EQ(texts[0].points[0], CPoint(120, 10));
    EXPECT_EQ(texts[0].font.lfHeight, -12);
    // One advance width for each of the three characters.
    EXPECT_EQ(texts[0].advances.size(), 3u);
}

// Where the frame's point (10, 10) of a 200 x 100 picture lands for each orientation.
TEST(Metafiles, QuarterTurnsAndMirrorMapTheFrame)
{
    const std::vector<BYTE> bytes = picture_samples::MakeEmf();
    struct Case {
        int flags;
        CRect rect;
        CPoint corner;  // where (10, 10) goes
        CPoint far;     // where (90, 90) goes
    } cases[] = {
        {0, CRect(0, 0, 200, 100), {10, 10}, {90, 90}},
        {1, CRect(0, 0, 200, 100), {190, 90}, {110, 10}},    // half turn
        {3, CRect(0, 0, 100, 200), {90, 10}, {10, 90}},      // a quarter clockwise
        {2, CRect(0, 0, 100, 200), {10, 190}, {90, 110}},    // a quarter counter-clockwise
        {4, CRect(0, 0, 200, 100), {190, 10}, {110, 90}},    // mirrored left to right
        {0, CRect(50, 20, 450, 220), {70, 40}, {230, 200}},  // stretched and moved
        {0, CRect(450, 220, 50, 20), {70, 40}, {230, 200}},  // corner order plays no part
    };
    for (const Case& c : cases) {
        const auto polygons = Of(PlayInto(bytes, c.rect, c.flags), DrawRecord::Polygon);
        ASSERT_EQ(polygons.size(), 1u) << c.flags;
        EXPECT_EQ(polygons[0].points[0], c.corner) << c.flags;
        EXPECT_EQ(polygons[0].points[2], c.far) << c.flags;
    }
}

TEST(Metafiles, MappingModesAndWorldTransforms)
{
    // Frame 200 x 100 pixels (10 pixels a millimetre).
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::vector<std::int64_t>>> setup;
        CPoint expected;  // where logical (100, 50) lands
    } cases[] = {
        {"text", {}, {100, 50}},
        {"window origin", {{EMR_SETWINDOWORGEX, {50, 10}}}, {50, 40}},
        {"anisotropic", {{EMR_SETMAPMODE, {MM_ANISOTROPIC}}, {EMR_SETWINDOWEXTEX, {1000, 1000}}, {EMR_SETVIEWPORTEXTEX, {200, 100}}}, {20, 5}},
        {"isotropic", {{EMR_SETMAPMODE, {MM_ISOTROPIC}}, {EMR_SETWINDOWEXTEX, {1000, 1000}}, {EMR_SETVIEWPORTEXTEX, {200, 100}}}, {10, 5}},
        {"himetric (y up)", {{EMR_SETMAPMODE, {MM_HIMETRIC}}, {EMR_SETVIEWPORTORGEX, {0, 100}}}, {10, 95}},
        {"lometric", {{EMR_SETMAPMODE, {MM_LOMETRIC}}}, {100, -50}},
        {"world scale", {{EMR_SETWORLDTRANSFORM, {emf_test::FloatBits(0.5f), 0, 0, emf_test::FloatBits(2.0f), emf_test::FloatBits(3.0f), 0}}}, {53, 100}},
        {"modified world", {{EMR_MODIFYWORLDTRANSFORM, {emf_test::FloatBits(1), 0, 0, emf_test::FloatBits(1), emf_test::FloatBits(10.0f), emf_test::FloatBits(-5.0f), MWT_LEFTMULTIPLY}}}, {110, 45}},
        {"restored", {{EMR_SAVEDC, {}}, {EMR_SETWINDOWORGEX, {50, 10}}, {EMR_RESTOREDC, {-1}}}, {100, 50}},
        {"bad restore ignored", {{EMR_SETWINDOWORGEX, {50, 10}}, {EMR_RESTOREDC, {-3}}}, {50, 40}},
    };
    for (const Case& c : cases) {
        EmfBuilder b;
        // Writes each setup record the same way Rec does, from a vector, and counts it, so that
        // Finish writes the correct totals.
        for (const auto& [type, values] : c.setup) {
            b.Put(type);
            b.Put(static_cast<std::uint32_t>(8 + 4 * values.size()));
            for (auto v : values)
                b.Put(static_cast<std::uint32_t>(v));
            ++b.records;
        }
        // The line ends at logical (100,50), and points[1] is where that end lands after mapping.
        b.Rec(EMR_MOVETOEX, {0, 0}).Rec(EMR_LINETO, {100, 50});
        const auto lines = Of(PlayInto(b.Finish(), CRect(0, 0, 200, 100)), DrawRecord::Line);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].points[1], c.expected) << c.name;
    }
}

TEST(Metafiles, ShapesOf16And32BitRecords)
{
    EmfBuilder b;
    // Handle 1 gets a dashed pen and handle 2 a hatched brush, and selecting each one applies it
    // to the shapes that follow.
    b.Rec(EMR_CREATEPEN, {1, PS_DASH, 2, 0, 0x00FF00}).Rec(EMR_SELECTOBJECT, {1});
    b.Rec(EMR_CREATEBRUSHINDIRECT, {2, BS_HATCHED, 0x0000FF, 3}).Rec(EMR_SELECTOBJECT, {2});
    // Each 16-bit point packs x in the low half and y in the high half, so (20<<16)|10 is (10,20).
    // The four zeros before the count are the record's bounds.
    b.Rec(EMR_POLYLINE16, {0, 0, 0, 0, 3, (20 << 16) | 10, (40 << 16) | 30, (20 << 16) | 50});
    b.Rec(EMR_POLYGON, {0, 0, 0, 0, 3, 10, 60, 50, 60, 30, 90});
    // After the bounds come the number of polygons (2), the total point count (6), and each
    // polygon's count (3 and 3).
    b.Rec(EMR_POLYPOLYGON16, {0, 0, 0, 0, 2, 6, 3, 3, (0 << 16) | 100, (0 << 16) | 110, (10 << 16) | 105,
                              (20 << 16) | 100, (20 << 16) | 110, (30 << 16) | 105});
    // Starts at (120,90) with controls (140,0) and (160,0), and ends at (180,90).
    b.Rec(EMR_POLYBEZIER16, {0, 0, 0, 0, 4, (90 << 16) | 120, (0 << 16) | 140, (0 << 16) | 160, (90 << 16) | 180});
    b.Rec(EMR_ELLIPSE, {150, 10, 190, 30});
    b.Rec(EMR_SELECTOBJECT, {static_cast<std::int64_t>(kStockObject | 5)});  // null brush
    b.Rec(EMR_RECTANGLE, {150, 40, 190, 60});
    // Box (150,70)-(190,90), with a start ray toward (190,80) and an end ray toward (150,80).
    b.Rec(EMR_ARC, {150, 70, 190, 90, 190, 80, 150, 80});
    const auto records = PlayInto(b.Finish(), CRect(0, 0, 200, 100));
    const auto polylines = Of(records, DrawRecord::Polyline);
    const auto polygons = Of(records, DrawRecord::Polygon);
    // Polylines in play order: the polyline, the Bezier, the rectangle's outline and the arc,
    // which is why they are taken by index 0 to 3.
    ASSERT_GE(polylines.size(), 4u);
    EXPECT_EQ(polylines[0].points, (std::vector<CPoint>{{10, 20}, {30, 40}, {50, 20}}));
    EXPECT_EQ(polylines[0].pen.colour, 0x00FF00u);
    EXPECT_FALSE(polylines[0].pen.dashes.empty());
    ASSERT_EQ(polygons.size(), 4u);  // polygon, two of the poly-polygon, ellipse
    EXPECT_EQ(polygons[0].points, (std::vector<CPoint>{{10, 60}, {50, 60}, {30, 90}}));
    EXPECT_EQ(polygons[0].brush, (DeviceBrush{DeviceBrush::Hatched, 0x0000FF, 3}));
    EXPECT_EQ(polygons[1].points, (std::vector<CPoint>{{100, 0}, {110, 0}, {105, 10}}));
    EXPECT_EQ(polygons[2].points[0], CPoint(100, 20));
    // The Bezier starts and ends on its end points and bends toward its controls.
    const DrawRecord& curve = polylines[1];
    EXPECT_EQ(curve.points.front(), CPoint(120, 90));
    EXPECT_EQ(curve.points.back(), CPoint(180, 90));
    int lowest = 100;
    for (const CPoint& p : curve.points)
        lowest = std::min(lowest, p.y);
    // At t = 0.5 the curve's y is (90 + 0 + 0 + 90)/8 = 22.5, well above the end points.
    EXPECT_LT(lowest, 40);
    // The ellipse lies in its box and touches its sides.
    int left = 1000, right = -1000;
    for (const CPoint& p : polygons[3].points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        EXPECT_GE(p.y, 10);
        EXPECT_LE(p.y, 30);
    }
    EXPECT_EQ(left, 150);
    EXPECT_EQ(right, 190);
    // With the null brush the rectangle is only outlined; the arc is the upper half
    // (counter-clockwise from the right end to the left end).
    const DrawRecord& outline = polylines[2];
    // The outline is closed, so its last point repeats its first.
    EXPECT_EQ(outline.points.front(), outline.points.back());
    const DrawRecord& arc = polylines[3];
    EXPECT_EQ(arc.points.front(), CPoint(190, 80));
    EXPECT_EQ(arc.points.back(), CPoint(150, 80));
    // In device y, smaller is higher, so staying at or above y 80 means the upper half.
    for (const CPoint& p : arc.points)
        EXPECT_LE(p.y, 80);
}

TEST(Metafiles, PathsAreFilledAndStroked)
{
    EmfBuilder b;
    // Figures built between BEGINPATH and ENDPATH are only collected. STROKEANDFILLPATH then
    // yields one filled polygon and one stroked polyline.
    b.Rec(EMR_BEGINPATH, {}).Rec(EMR_MOVETOEX, {10, 10}).Rec(EMR_LINETO, {50, 10}).Rec(EMR_LINETO, {50, 50});
    b.Rec(EMR_CLOSEFIGURE, {}).Rec(EMR_ENDPATH, {}).Rec(EMR_STROKEANDFILLPATH, {0, 0, 0, 0});
    const auto records = PlayInto(b.Finish(), CRect(0, 0, 200, 100));
    const auto polygons = Of(records, DrawRecord::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points, (std::vector<CPoint>{{10, 10}, {50, 10}, {50, 50}}));
    EXPECT_EQ(Of(records, DrawRecord::Line).size(), 0u);  // nothing drawn while the path was built
    EXPECT_EQ(Of(records, DrawRecord::Polyline).size(), 1u);
}

TEST(Metafiles, ClippingStaysInsideThePicture)
{
    EmfBuilder b;
    // The clip rectangle is in logical units and the picture is drawn at twice its size, so
    // (20,20,80,60) becomes (40,40,160,120). EXTSELECTCLIPRGN with an empty region and RGN_COPY
    // then resets the clip to the whole picture rectangle.
    b.Rec(EMR_INTERSECTCLIPRECT, {20, 20, 80, 60}).Rec(EMR_MOVETOEX, {0, 0}).Rec(EMR_LINETO, {1, 1});
    b.Rec(EMR_EXTSELECTCLIPRGN, {0, RGN_COPY}).Rec(EMR_LINETO, {2, 2});
    CImageMetafile picture;
    picture.SetData(b.Finish());
    // The device's clip after each line, seen through a device that records it.
    struct ClipSpy : CRecordingDevice {
        std::vector<CRect> clips;
        void DrawLine(CPoint from, CPoint to) override
        {
            clips.push_back(HasClip() ? ClipRect() : CRect());
            CRecordingDevice::DrawLine(from, to);
        }
    } spy;
    picture.Draw(spy, CRect(0, 0, 400, 200), 0);
    ASSERT_EQ(spy.clips.size(), 2u);
    EXPECT_EQ(spy.clips[0], CRect(40, 40, 160, 120));
    EXPECT_EQ(spy.clips[1], CRect(0, 0, 400, 200));
    EXPECT_FALSE(spy.HasClip());  // the device's own state comes back
}

TEST(Metafiles, BitmapsComeBackWithTheirPixels)
{
    // A 3 × 2 blue image with a single red pixel in its top-left corner, used to track the image's
    // orientation.
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), 0, 0, 255);
    image.SetRGB(0, 0, 255, 0, 0);
    CEmfWriter writer(CSize(200, 100));
    writer.DrawImage(image, CRect(20, 10, 80, 50));
    const std::vector<BYTE> bytes = writer.Finish();
    struct Case {
        int flags;
        CRect rect;
        CRect box;
        int redX, redY;  // the red corner in the drawn image
    } cases[] = {
        {0, CRect(0, 0, 200, 100), CRect(20, 10, 80, 50), 0, 0},
        {4, CRect(0, 0, 200, 100), CRect(120, 10, 180, 50), 2, 0},
        {3, CRect(0, 0, 100, 200), CRect(50, 20, 90, 80), 1, 0},
    };
    for (const Case& c : cases) {
        const auto images = Of(PlayInto(bytes, c.rect, c.flags), DrawRecord::Image);
        ASSERT_EQ(images.size(), 1u) << c.flags;
        EXPECT_EQ(images[0].points[0], CPoint(c.box.left, c.box.top)) << c.flags;
        EXPECT_EQ(images[0].points[1], CPoint(c.box.right, c.box.bottom)) << c.flags;
        EXPECT_EQ(images[0].image.GetRed(c.redX, c.redY), 255) << c.flags;
        EXPECT_EQ(images[0].image.GetBlue(c.redX, c.redY), 0) << c.flags;
    }
}

// The source part of a bitmap record anywhere in the 32-bit range: what lies inside the
// bitmap is drawn, nothing when none of it does.
TEST(Metafiles, BitmapSourcePartsAtTheEndsOfTheRange)
{
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), 0, 0, 255);
    CEmfWriter writer(CSize(200, 100));
    writer.DrawImage(image, CRect(20, 10, 80, 50));
    const std::vector<BYTE> good = writer.Finish();
    std::size_t at = 0;  // the bitmap record
    // Walks from record to record using the size field at offset 4 until it reaches the bitmap
    // record. The at + 8 bound stops the walk at the end of the bytes.
    while (at + 8 <= good.size() && emf::ReadU32(good.data() + at) != EMR_STRETCHDIBITS)
        at += emf::ReadU32(good.data() + at + 4);
    ASSERT_LT(at, good.size());
    struct Case {
        std::int64_t sx, sy, scx, scy;
        // Source x, y, width and height, in the order they are written at 32 bytes into the
        // record. The drawn part is their overlap with the 3 × 2 bitmap. Starting at 1 with width
        // INT_MAX leaves 2 columns, and INT_MIN+1 plus INT_MAX ends at 0, leaving nothing.
        int width, height;  // of the part drawn; 0 for nothing
    } cases[] = {
        {0, 0, 3, 2, 3, 2},
        {0, 0, 3, 1, 3, 1},
        {1, 0, INT_MAX, 2, 2, 2},
        {0, -1, 3, INT_MAX, 3, 2},
        {0, INT_MIN, 3, 1, 0, 0},
        {0, INT_MIN + 1, 3, INT_MAX, 0, 0},
        {0, INT_MAX, 3, INT_MAX, 0, 0},
        {INT_MAX, 0, INT_MAX, 2, 0, 0},
        {INT_MIN, 0, INT_MAX, 2, 0, 0},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        const std::int64_t fields[4] = {c.sx, c.sy, c.scx, c.scy};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k)
                bytes[at + 32 + 4 * i + k] = static_cast<BYTE>(static_cast<std::uint32_t>(fields[i]) >> (8 * k));
        for (int flags : {0, 3, 4}) {
            const auto images = Of(PlayInto(bytes, CRect(0, 0, 200, 100), flags), DrawRecord::Image);
            if (c.width == 0) {
                EXPECT_TRUE(images.empty()) << c.sx << " " << c.sy;
                continue;
            }
            ASSERT_EQ(images.size(), 1u) << c.sx << " " << c.sy;
            const wxSize drawn = images[0].image.GetSize();
            // Quarter turns swap the drawn image's width and height, and the mirror does not.
            const wxSize expected = (flags & 3) == 3 ? wxSize(c.height, c.width) : wxSize(c.width, c.height);
            EXPECT_EQ(drawn, expected) << c.sx << " " << c.sy << " flags " << flags;
        }
    }
}

TEST(Metafiles, TextFollowsEscapementAndTurns)
{
    CEmfWriter writer(CSize(200, 100));
    LOGFONT font;
    font.lfHeight = -20;
    font.lfFaceName = wxS("Arial");
    writer.SetFont(font);
    writer.SetTextAlign(TA_LEFT | TA_BASELINE);
    writer.DrawText(wxS("Ab"), CPoint(30, 60), nullptr);
    const std::vector<BYTE> bytes = writer.Finish();
    struct Case {
        int flags;
        CRect rect;
        int escapement;
        int align;
        CPoint at;
    } cases[] = {
        {0, CRect(0, 0, 200, 100), 0, TA_LEFT | TA_BASELINE, {30, 60}},
        {3, CRect(0, 0, 100, 200), -900, TA_LEFT | TA_BASELINE, {40, 30}},
        {4, CRect(0, 0, 200, 100), 0, TA_RIGHT | TA_BASELINE, {170, 60}},
        {0, CRect(0, 0, 400, 200), 0, TA_LEFT | TA_BASELINE, {60, 120}},
    };
    for (const Case& c : cases) {
        const auto texts = Of(PlayInto(bytes, c.rect, c.flags), DrawRecord::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].font.lfEscapement, c.escapement) << c.flags;
        EXPECT_EQ(texts[0].textAlign, c.align) << c.flags;
        EXPECT_EQ(texts[0].points[0], c.at) << c.flags;
    }
    // Twice the size: twice the font.
    EXPECT_EQ(Of(PlayInto(bytes, CRect(0, 0, 400, 200)), DrawRecord::Text)[0].font.lfHeight, -40);
}

// Bytes that are no metafile keep their bytes and draw the placeholder.
TEST(Metafiles, DamagedMetafilesDrawThePlaceholder)
{
    const std::vector<BYTE> good = picture_samples::MakeEmf();
    std::vector<std::vector<BYTE>> bad;
    bad.push_back({});
    bad.push_back({1, 2, 3});
    bad.push_back(std::vector<BYTE>(good.begin(), good.begin() + 60));  // shorter than a header
    std::vector<BYTE> signature = good;
    // Offset 40 is the first byte of the signature, after the record type, size, bounds and frame.
    signature[40] = 'X';
    bad.push_back(signature);
    // The header's own size, read at offset 4, is where the second record starts.
    const std::size_t second = emf::ReadU32(good.data() + 4);  // where the second record starts
    std::vector<BYTE> oddSize = good;
    oddSize[second + 4] = 13;  // the second record's size is no multiple of four
    bad.push_back(oddSize);
    std::vector<BYTE> pastEnd = good;
    pastEnd[second + 6] = 0x10;  // and runs past the end
    bad.push_back(pastEnd);
    for (const auto& bytes : bad) {
        CImageMetafile picture;
        picture.SetData(bytes);
        EXPECT_FALSE(picture.IsReadable());
        CRecordingDevice device;
        picture.Draw(device, CRect(0, 0, 100, 50), 0);
        ASSERT_EQ(device.RecordsOf(DrawRecord::Text).size(), 1u);
        EXPECT_EQ(device.RecordsOf(DrawRecord::Text)[0].text, wxS("Invalid image"));
        // Even when the bytes cannot be read, GetData returns them unchanged.
        EXPECT_EQ(picture.GetData(), bytes);
    }
}

// Frame corners anywhere in the 32-bit range: the size is the distance between them,
// clamped to int, and the picture still plays.
TEST(Metafiles, FrameCornersAtTheEndsOfTheRangeGiveAClampedSize)
{
    struct Case {
        std::int64_t left, top, right, bottom;
        CSize size;
    } cases[] = {
        {0, 0, 2000, 1000, CSize(2000, 1000)},
        {2000, 1000, 0, 0, CSize(2000, 1000)},
        {INT_MIN, 0, 2000, 1000, CSize(INT_MAX, 1000)},
        {0, INT_MIN + 1, 2000, 1000, CSize(2000, INT_MAX)},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, CSize(INT_MAX, INT_MAX)},
        {INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 7, CSize(5, 7)},
        {-1000000000, 0, 1000000000, 1, CSize(2000000000, 1)},
    };
    for (const Case& c : cases) {
        EmfBuilder b;
        b.Rec(EMR_RECTANGLE, {0, 0, 10, 10});
        std::vector<BYTE> bytes = b.Finish();
        const std::int64_t corners[4] = {c.left, c.top, c.right, c.bottom};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k)
                bytes[24 + 4 * i + k] = static_cast<BYTE>(static_cast<std::uint32_t>(corners[i]) >> (8 * k));
        CImageMetafile picture;
        picture.SetData(bytes);
        ASSERT_TRUE(picture.IsReadable()) << c.left;
        EXPECT_EQ(picture.GetFrameSize(), c.size) << c.left << " " << c.top;
        for (int flags = 0; flags < 8; ++flags) {
            CRecordingDevice device;
            picture.Draw(device, CRect(0, 0, 200, 100), flags);
            // After every one of the eight flag combinations, all device states saved during play
            // must have been restored.
            EXPECT_EQ(device.StateDepth(), 0);
            EXPECT_EQ(device.RecordsOf(DrawRecord::Text).size(), 0u);  // no placeholder
        }
    }
}

// A metafile of more records than the cap is refused before any record is listed;
// one of exactly the cap is read.
TEST(Metafiles, RecordCountCapIsCheckedBeforeListing)
{
    for (std::size_t records : {CEmfFile::kMaxRecords, CEmfFile::kMaxRecords + 1}) {
        // Before Finish, the builder's bytes hold only the header. The header and the EOF record
        // are two of the records counted, hence records - 2 eight-byte fillers with no body.
        std::vector<BYTE> bytes = EmfBuilder().bytes;  // the header: one record
        const std::size_t tiny = records - 2;          // then 8-byte records, then the end
        std::size_t at = bytes.size();
        bytes.resize(at + 8 * tiny + 20);
        for (std::size_t i = 0; i < tiny; ++i, at += 8) {
            bytes[at] = EMR_SETBKMODE;
            bytes[at + 4] = 8;
        }
        bytes[at] = EMR_EOF;
        bytes[at + 4] = 20;
        CEmfFile file;
        const bool read = file.Parse(bytes.data(), bytes.size());
        if (records == CEmfFile::kMaxRecords) {
            ASSERT_TRUE(read);
            EXPECT_EQ(file.Records().size(), records);
            // A capacity equal to the count means the list was sized once, to the number of
            // records counted.
            EXPECT_EQ(file.Records().capacity(), records);
            EXPECT_EQ(file.Records().back().type, EMR_EOF);
        } else {
            EXPECT_FALSE(read);
            EXPECT_FALSE(file.IsValid());
            // For the refused file, nothing was ever reserved.
            EXPECT_EQ(file.Records().capacity(), 0u);
        }
    }
}

// Records whose counts and offsets point outside them are passed over.
TEST(Metafiles, RecordsWithForgedCountsDrawNothingOutsideThem)
{
    EmfBuilder b;
    // Each of these records carries a count, offset, handle, size or coordinate that points
    // outside its own bytes or far beyond the picture. Only the final MOVETOEX and LINETO pair is
    // well formed.
    b.Rec(EMR_POLYLINE, {0, 0, 0, 0, 0x7FFFFFFF, 1, 2});
    b.Rec(EMR_POLYLINE16, {0, 0, 0, 0, 1000, 1});
    b.Rec(EMR_POLYPOLYGON, {0, 0, 0, 0, 0x40000000, 3, 3, 1, 1, 2, 2, 3, 3});
    b.Rec(EMR_POLYPOLYLINE16, {0, 0, 0, 0, 2, 4, 3, 5, 1, 1});
    b.Rec(EMR_EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 5, 5, 1000000, 76, 0, 0, 0, 0, 0, 0});
    b.Rec(EMR_EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 5, 5, 2, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0});
    b.Rec(EMR_STRETCHDIBITS, {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 80, 40, 0x7FFFFFF0, 400, 0, 0x00CC0020, 10, 10});
    b.Rec(EMR_SELECTOBJECT, {0x7FFF0000});
    b.Rec(EMR_CREATEPEN, {0x7FFFFFFF, 0, 1, 0, 0});
    b.Rec(EMR_RESTOREDC, {-0x7FFFFFFF});
    b.Rec(EMR_EXTSELECTCLIPRGN, {0x7FFFFFFF, RGN_AND});
    b.Rec(EMR_SETWORLDTRANSFORM, {0x7F800000, 0, 0, 0x7FC00000, 0, 0});  // infinity, NaN
    b.Rec(EMR_ELLIPSE, {-2000000000, -2000000000, 2000000000, 2000000000});
    b.Rec(EMR_CREATEPEN, {3, PS_SOLID, 2000000000, 0, 0}).Rec(EMR_SELECTOBJECT, {3});
    b.Rec(EMR_RECTANGLE, {0, 0, 10, 10});
    b.Rec(EMR_MOVETOEX, {0, 0}).Rec(EMR_LINETO, {5, 5});
    const std::vector<BYTE> bytes = b.Finish();
    // All eight flag combinations must skip every forged record in the same way.
    for (int flags = 0; flags < 8; ++flags) {
        const auto records = PlayInto(bytes, CRect(0, 0, 200, 100), flags);
        EXPECT_EQ(Of(records, DrawRecord::Line).size(), 1u) << flags;  // the last, good record
        EXPECT_EQ(Of(records, DrawRecord::Text).size(), 0u) << flags;
        EXPECT_EQ(Of(records, DrawRecord::Image).size(), 0u) << flags;
    }
}

}  // namespace
