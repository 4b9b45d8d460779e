// Pictures of a sheet: the area shown, the picture's size at a scale, what is
// painted for a selection and for the whole sheet, black and white, and the
// files each writer leaves (read back by wx's handlers and our own readers);
// a file that cannot be written is reported and leaves nothing behind.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <functional>

#include "model/Context.h"
#include "model/EmfFormat.h"
#include "model/ImageMetafile.h"
#include "model/RecordingDevice.h"
#include "objects/DrawJunction.h"
#include "objects/DrawLine.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetPicture.h"
#include "objects/TavrinDoc.h"
#include "objects/WiringTestSupport.h"
#include "platform/ResourceMessage.h"

using namespace wiring_test;

namespace {

// A sheet of 400 x 300 units with a wire across it, a second wire meeting it
// at a junction dot and a bus (wires blue, buses red by default).
struct SheetWithPicture : TestSheet {
    CDrawingObject* across;
    CDrawingObject* branch;
    CDrawingObject* line;

    SheetWithPicture()
    {
        sheet.GetDetails().SetSheetSize(400, 300);
        across = AddLine(KIND_WIRE, {50, 100}, {250, 100});
        branch = AddLine(KIND_WIRE, {150, 100}, {150, 200});
        auto dot = std::make_unique<CDrawJunction>(&sheet);
        dot->a = dot->b = CDoublePoint(150, 100);
        sheet.Add(std::move(dot));
        line = AddLine(KIND_BUS, {300, 50}, {380, 250});
    }
    CDrawingObject* AddLine(int kind, CDoublePoint a, CDoublePoint b)
    {
        auto line = std::make_unique<CDrawLine>(&sheet, kind);
        line->a = a;
        line->b = b;
        line->SetBuiltInLook(true);
        return sheet.Add(std::move(line));
    }
};

wxString TempPath(const char* name)
{
    return wxFileName::GetTempDir() + "/pelmar_picture_" + wxString::FromUTF8(name);
}

wxImage Load(const wxString& path)
{
    static const bool handlers = (wxInitAllImageHandlers(), true);
    (void)handlers;
    wxLogNull quiet;
    return wxImage(path);
}

// Pixels neither white nor grey (red, green and blue not all alike).
int ColouredPixels(const wxImage& image)
{
    int count = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0, n = long(image.GetWidth()) * image.GetHeight(); i < n; ++i, p += 3)
        count += std::abs(p[0] - p[1]) > 24 || std::abs(p[1] - p[2]) > 24 || std::abs(p[0] - p[2]) > 24;
    return count;
}

int DarkPixels(const wxImage& image)
{
    int count = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0, n = long(image.GetWidth()) * image.GetHeight(); i < n; ++i, p += 3)
        count += p[0] + p[1] + p[2] < 3 * 128;
    return count;
}

}  // namespace

// The area and the pixel size: the sheet grown by 2, a selection's points grown
// by 5 left and top, the margin right and 35 below; a selection is never drawn
// below 100 %; the whole area is scaled wherever it lies.
TEST(SheetPicture, AreaAndSizeAtEachScale)
{
    SheetWithPicture s;
    auto same = [](const CDoubleRect& r, const CDoubleRect& expected) {
        return r.left == expected.left && r.top == expected.top && r.right == expected.right &&
               r.bottom == expected.bottom;
    };
    EXPECT_TRUE(same(CSheetPicture(s.sheet).GetArea(CSheetPicture::kMargin), CDoubleRect(-2, -2, 402, 302)));
    struct Case {
        bool select;
        int scale;
        double margin;
        CSize size;
    };
    const Case cases[] = {
        {false, 100, 30, {404, 304}},
        {false, 50, 30, {202, 152}},
        {false, 250, 30, {1010, 760}},
        // The line alone: (300, 50)-(380, 250) grown to (295, 45)-(410, 285).
        {true, 100, 30, {115, 240}},
        {true, 50, 30, {115, 240}},
        {true, 200, 30, {230, 480}},
        {true, 100, 35, {120, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.select << " " << c.scale << " " << c.margin);
        s.sheet.UnselectAll();
        if (c.select)
            s.sheet.Select(s.line);
        const CSize size = CSheetPicture(s.sheet).GetSize(CSheetPicture(s.sheet).GetArea(c.margin), c.scale);
        EXPECT_EQ(size.cx, c.size.cx);
        EXPECT_EQ(size.cy, c.size.cy);
        if (c.margin == CSheetPicture::kMargin) {
            const wxImage image = CSheetPicture(s.sheet).Render(c.scale, false, c.margin);
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(image.GetWidth(), c.size.cx);
            EXPECT_EQ(image.GetHeight(), c.size.cy);
        }
    }
    s.sheet.UnselectAll();
    s.sheet.Select(s.line);
    EXPECT_TRUE(same(CSheetPicture(s.sheet).GetArea(30), CDoubleRect(295, 45, 410, 285)));
}

// A selection's picture holds the selected objects in list order and the dots
// on its wires (the dot itself unselected); the whole sheet adds the title block.
TEST(SheetPicture, SelectionPaintsItsObjectsAndTheirDots)
{
    SheetWithPicture s;
    auto paint = [&](CTavrinDoc& sheet) {
        CRecordingDevice device;
        CTransform t;
        t.SetZoom(1.0);
        t.SetOriginXY(0, 0);
        CContext dc(&device, t);
        CSheetPicture(sheet).PaintObjects(dc);
        return device.Records();
    };
    auto count = [](const std::vector<DrawRecord>& records, DrawRecord::Kind kind) {
        return std::count_if(records.begin(), records.end(), [&](const DrawRecord& r) { return r.kind == kind; });
    };
    s.sheet.Select(s.branch);
    const auto selection = paint(s.sheet);
    EXPECT_EQ(count(selection, DrawRecord::Ellipse), 1) << "the dot on the selected wire";
    EXPECT_EQ(count(selection, DrawRecord::Text), 0) << "no title block";

    s.sheet.UnselectAll();
    s.sheet.Select(s.line);
    EXPECT_EQ(count(paint(s.sheet), DrawRecord::Ellipse), 0) << "no wire, no dot";

    s.sheet.UnselectAll();
    const auto whole = paint(s.sheet);
    EXPECT_EQ(count(whole, DrawRecord::Ellipse), 1);
    EXPECT_GT(whole.size(), selection.size());
}

// Colour pictures keep the colours; black and white draws every line black on
// white.
TEST(SheetPicture, BlackAndWhiteHasNoColour)
{
    SheetWithPicture s;
    const wxImage colour = CSheetPicture(s.sheet).Render(100, false, CSheetPicture::kMargin);
    const wxImage mono = CSheetPicture(s.sheet).Render(100, true, CSheetPicture::kMargin);
    EXPECT_GT(ColouredPixels(colour), 200);
    EXPECT_EQ(ColouredPixels(mono), 0);
    EXPECT_GT(DarkPixels(mono), 500);
    // White stays white: the corner outside everything.
    EXPECT_EQ(mono.GetRed(1, 1) + mono.GetGreen(1, 1) + mono.GetBlue(1, 1), 3 * 255);
}

// Every writer leaves a file its readers take, of the picture's size; the
// palette PNG turned a quarter swaps its sides.
TEST(SheetPicture, EveryWriterLeavesAReadableFile)
{
    SheetWithPicture s;
    pelmar::MessageCapture messages;
    struct Case {
        const char* name;
        wxBitmapType type;
    };
    const Case cases[] = {{"sheet.bmp", wxBITMAP_TYPE_BMP},
                          {"sheet.png", wxBITMAP_TYPE_PNG},
                          {"sheet.jpg", wxBITMAP_TYPE_JPEG},
                          {"sheet.gif", wxBITMAP_TYPE_GIF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = TempPath(c.name);
        ASSERT_TRUE(s.sheet.ExportPicture(path, 50, false));
        const wxImage back = Load(path);
        ASSERT_TRUE(back.IsOk());
        EXPECT_EQ(back.GetWidth(), 202);
        EXPECT_EQ(back.GetHeight(), 152);
        if (c.type != wxBITMAP_TYPE_JPEG) {
            EXPECT_GT(ColouredPixels(back), 50);
        }
        wxRemoveFile(path);
    }
    for (bool turned : {false, true}) {
        const wxString path = TempPath("palette.png");
        ASSERT_TRUE(s.sheet.ExportPalettePng(path, 100, false, turned));
        const wxImage back = Load(path);
        ASSERT_TRUE(back.IsOk());
        // Right margin 35: 400 + 2 + 2 wide whatever the margin, the sheet has no selection.
        EXPECT_EQ(back.GetWidth(), turned ? 304 : 404);
        EXPECT_EQ(back.GetHeight(), turned ? 404 : 304);
        wxRemoveFile(path);
    }
    const wxString emfPath = TempPath("sheet.emf");
    const std::vector<BYTE> bytes = s.sheet.ExportMetafile(emfPath, false);
    ASSERT_FALSE(bytes.empty());
    CImageMetafile played;
    played.SetData(bytes);
    EXPECT_TRUE(played.IsReadable());
    // The reference device is the picture's size in pixels: one per design unit.
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ(emf::ReadU32(bytes.data() + 72), 404u);
    EXPECT_EQ(emf::ReadU32(bytes.data() + 76), 304u);
    EXPECT_EQ(wxFileName::GetSize(emfPath), wxULongLong(bytes.size()));
    wxRemoveFile(emfPath);
    // Without a path the metafile is made in memory only.
    EXPECT_EQ(s.sheet.ExportMetafile(wxString(), false), bytes);
    EXPECT_TRUE(messages.Messages().empty());
}

// A folder that does not exist, an unknown type or a picture too large to make:
// each writer says so and writes nothing.
TEST(SheetPicture, FailuresAreReportedAndWriteNothing)
{
    SheetWithPicture s;
    const wxString missing = wxFileName::GetTempDir() + "/pelmar_no_such_folder/sheet";
    struct Case {
        const char* what;
        std::function<bool()> write;
        wxString path;
        const char* text;
    };
    const Case cases[] = {
        {"raster", [&] { return s.sheet.ExportPicture(missing + ".png", 100, false); }, missing + ".png",
         "Ошибка экспорта рисунка в файл:"},
        {"palette", [&] { return s.sheet.ExportPalettePng(missing + ".png", 100, false, false); },
         missing + ".png", "Ошибка экспорта рисунка в файл:"},
        {"metafile", [&] { return !s.sheet.ExportMetafile(missing + ".emf", false).empty(); }, missing + ".emf",
         "EMF файл не создан (измените имя файла)"},
        {"type", [&] { return s.sheet.ExportPicture(TempPath("sheet.xyz"), 100, false); }, TempPath("sheet.xyz"),
         "Ошибка экспорта рисунка в файл:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pelmar::MessageCapture messages;
        EXPECT_FALSE(c.write());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.StartsWith(wxString::FromUTF8(c.text))) << messages.Messages()[0].text;
        EXPECT_FALSE(wxFileName::FileExists(c.path));
    }
    // 1000 % of a sheet of 10000 x 10000 units would be 10^10 pixels.
    s.sheet.GetDetails().SetSheetSize(10000, 10000);
    pelmar::MessageCapture messages;
    const wxString path = TempPath("huge.png");
    EXPECT_FALSE(s.sheet.ExportPicture(path, 1000, false));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.Contains("100040 × 100040")) << messages.Messages()[0].text;
    EXPECT_FALSE(wxFileName::FileExists(path));
}
