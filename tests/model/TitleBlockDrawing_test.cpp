// The title block and zone frame drawn onto the recording device: the primitives
// and where they lie, at zoom 1 with the origin at the sheet corner, so device
// pixels equal design units.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Context.h"
#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "model/ProgramKeyTest.h"
#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"

namespace {

// A segment given by its two ends in device pixels.
struct Seg {
    int x1, y1, x2, y2;
};

// Matches the record's first two points against the ends in either order, because a test should
// not depend on which way the drawing code ran a line: {0, 0, 17, 17} matches a line recorded from
// (17, 17) to (0, 0).
bool SameSeg(const DrawRecord& r, const Seg& s)
{
    const CPoint a = r.points[0], b = r.points[1];
    return (a == CPoint(s.x1, s.y1) && b == CPoint(s.x2, s.y2)) || (a == CPoint(s.x2, s.y2) && b == CPoint(s.x1, s.y1));
}

class TitleBlockDrawing : public ProgramKeyTest {
protected:
    // The base set-up runs first, so the start values are written to the test's own settings and
    // Init then reads them from there.
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        CTavrinRegistry::WriteStartValues();
        m_options.Init(nullptr);
    }

    // Draws the record and returns what the device got.
    CRecordingDevice Draw(const CDesignDetails& details, const wxString& path = wxS("/tmp/a.dsn"))
    {
        // The device is returned by value after the context has gone out of scope at the end of
        // the inner block.
        CRecordingDevice device;
        // Every expected coordinate in these tests depends on this mapping, so any other zoom or
        // origin would shift or scale all of them.
        CTransform t;
        t.SetZoom(1.0);
        t.SetOriginXY(0, 0);
        {
            CContext dc(&device, t);
            details.Draw(dc, m_options, path);
        }
        return device;
    }

    // SetRulers takes the down count before the across count, while this helper takes across
    // first; the defaults (5, 4) therefore mean 5 zones across and 4 down.
    static CDesignDetails Sheet(int w, int h, bool titleBlock, bool frame, int horiz = 5, int vert = 4)
    {
        CDesignDetails d;
        d.SetSheetSize(w, h);
        d.SetShowTitleBlock(titleBlock);
        d.SetRulers(frame, vert, horiz);
        return d;
    }

    // A linear search that only answers whether a segment is there; it cannot tell whether the
    // same line was drawn twice.
    static bool HasLine(const CRecordingDevice& dev, const Seg& s)
    {
        const auto lines = dev.RecordsOf(DrawRecord::Line);
        return std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& r) { return SameSeg(r, s); });
    }

    // Returns the first text record with exactly this text, or nullptr; the pointer points into
    // dev's records and is valid only while dev lives unchanged.
    static const DrawRecord* FindText(const CRecordingDevice& dev, const wxString& text)
    {
        for (const DrawRecord& r : dev.Records())
            if (r.kind == DrawRecord::Text && r.text == text)
                return &r;
        return nullptr;
    }

    // The zone labels in drawing order: the italic texts (the title block's are
    // upright) drawn at the given coordinate, y for a row, x for a column.
    static std::vector<DrawRecord> LabelsAt(const CRecordingDevice& dev, int CPoint::*axis, int at)
    {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : dev.RecordsOf(DrawRecord::Text))
            if (r.font.lfItalic && r.points[0].*axis == at)
                out.push_back(r);
        return out;
    }
    // Row labels: the top ones stand at y 16 and the bottom ones at the outer edge.
    static std::vector<DrawRecord> Labels(const CRecordingDevice& dev, int y) { return LabelsAt(dev, &CPoint::y, y); }
    // Column labels: the left ones stand at x 15 and the right ones at x 1482.
    static std::vector<DrawRecord> SideLabels(const CRecordingDevice& dev, int x) { return LabelsAt(dev, &CPoint::x, x); }

    CDesignOptions m_options;
};

}  // namespace

TEST_F(TitleBlockDrawing, FrameLinesOfA4Landscape)
{
    const CRecordingDevice dev = Draw(Sheet(1485, 1050, false, true));
    // With W = 1485 and H = 1050, the outer edges lie at 0, W - 2 = 1483 and H - 2 = 1048, and the
    // inner edges at 17, W - 17 = 1468 and H - 17 = 1033.
    const Seg frame[] = {
        // outer rectangle
        {0, 0, 1483, 0}, {1483, 0, 1483, 1048}, {1483, 1048, 0, 1048}, {0, 1048, 0, 0},
        // inner rectangle
        {17, 17, 1468, 17}, {1468, 17, 1468, 1033}, {1468, 1033, 17, 1033}, {17, 1033, 17, 17},
        // corner diagonals
        {0, 0, 17, 17}, {1483, 0, 1468, 17}, {1483, 1048, 1468, 1033}, {0, 1048, 17, 1033},
    };
    for (const Seg& s : frame)
        EXPECT_TRUE(HasLine(dev, s)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    // zone ticks: 5 across (width 1483 / 5 = 296.6), 4 down (1048 / 4 = 262)
    for (int i = 0; i < 5; ++i) {
        // Ticks fall at 0, 297, 593, 890 and 1186 (for example 3 × 296.6 = 889.8 rounds to 890).
        // The tick at i = 0 lies on the sheet's edge, and there is none at i = 5.
        const int x = static_cast<int>(i * 296.6 + 0.5);
        EXPECT_TRUE(HasLine(dev, {x, 0, x, 17})) << i;
        EXPECT_TRUE(HasLine(dev, {x, 1048, x, 1033})) << i;
    }
    for (int j = 0; j < 4; ++j) {
        // Rows are 1048 / 4 = 262 high, so ticks fall at 0, 262, 524 and 786.
        EXPECT_TRUE(HasLine(dev, {0, 262 * j, 17, 262 * j})) << j;
        EXPECT_TRUE(HasLine(dev, {1483, 262 * j, 1468, 262 * j})) << j;
    }
    // 30 lines in all: the 12 frame lines and the 18 ticks. Any extra or repeated line makes the
    // count fail.
    EXPECT_EQ(dev.RecordsOf(DrawRecord::Line).size(), 12u + 2 * 5 + 2 * 4);
    // Outlines only: nothing filled over the sheet.
    EXPECT_TRUE(dev.RecordsOf(DrawRecord::Rectangle).empty());
    EXPECT_TRUE(dev.RecordsOf(DrawRecord::FillRect).empty());
    // Every frame line uses a solid black pen at most one pixel wide and the copy raster
    // operation.
    for (const DrawRecord& r : dev.RecordsOf(DrawRecord::Line)) {
        EXPECT_EQ(r.pen.colour, 0x000000u);
        EXPECT_TRUE(r.pen.dashes.empty());
        EXPECT_LE(r.pen.width, 1);
        EXPECT_EQ(r.rop, R2_COPYPEN);
    }
}

TEST_F(TitleBlockDrawing, ZoneLabelsCountDownAndLettersRunUpward)
{
    const CRecordingDevice dev = Draw(Sheet(1485, 1050, false, true));
    // The top labels sit on y 16, one pixel above the inner edge at 17; the bottom labels sit on
    // the outer edge at 1048.
    const auto top = Labels(dev, 16);
    const auto bottom = Labels(dev, 1048);
    ASSERT_EQ(top.size(), 5u);
    ASSERT_EQ(bottom.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Numbers count down from the left: 5, 4, 3, 2, 1.
        EXPECT_EQ(top[i].text, wxString::Format(wxS("%d"), 5 - i));
        EXPECT_EQ(bottom[i].text, top[i].text);
        // Half of a 296.6-wide zone is 148.3: zone 0 is centred at 148.3 and zone 4 at 1334.7.
        EXPECT_NEAR(top[i].points[0].x, i * 296.6 + 148.3, 1.0);  // centred in its zone
        EXPECT_EQ(top[i].textAlign, TA_BOTTOM | TA_CENTER);
        EXPECT_EQ(top[i].font.lfEscapement, 0);
        EXPECT_EQ(top[i].bkMode, TRANSPARENT);
        EXPECT_EQ(top[i].textColour, 0x000000u);
    }
    const auto left = SideLabels(dev, 15);
    const auto right = SideLabels(dev, 1482);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    const wxString letters = wxS("DCBA");
    // Letters run D, C, B, A from top to bottom. Row j is centred at 262j + 131, so row 0 is
    // centred at 131.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(left[j].text, wxString(letters[j]));
        EXPECT_EQ(right[j].text, wxString(letters[j]));
        EXPECT_EQ(left[j].points[0].y, 262 * j + 131);
        // The escapement is in tenths of a degree, so 900 means 90°.
        EXPECT_EQ(left[j].font.lfEscapement, 900);  // turned a quarter
    }
}

TEST_F(TitleBlockDrawing, PortraitSheetTurnsTheZoneCounts)
{
    // A3 portrait with 5 across and 4 down: 4 zones along the short top edge, 5 down.
    const CRecordingDevice dev = Draw(Sheet(1485, 2100, true, true, 5, 4));
    // The counts are swapped: 4 zones go along the top and 5 go down the side.
    const auto top = Labels(dev, 16);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].text, wxS("4"));
    EXPECT_EQ(top[3].text, wxS("1"));
    const auto left = SideLabels(dev, 15);
    ASSERT_EQ(left.size(), 5u);
    EXPECT_EQ(left[0].text, wxS("E"));
    EXPECT_EQ(left[4].text, wxS("A"));
    // A landscape sheet keeps them as they are, and a portrait one with fewer
    // zones across than down does too.
    EXPECT_EQ(Labels(Draw(Sheet(2100, 1485, false, true, 5, 4)), 16).size(), 5u);
    // 3 across and 6 down on a portrait sheet already put fewer zones across, so the counts are
    // not swapped.
    EXPECT_EQ(Labels(Draw(Sheet(1050, 1485, false, true, 3, 6)), 16).size(), 3u);
}

TEST_F(TitleBlockDrawing, TitleBlockCellsAndCaptions)
{
    CDesignDetails d = Sheet(1485, 1050, true, true);
    d.SetTitle(wxS("AMPLIFIER"));
    d.SetAuthor(wxS("Ivanov"));
    d.SetOrganisation(wxS("G5"));
    d.SetRevision(wxS("R2"));
    d.SetDocNumber(wxS("N7"));
    d.SetDate(wxS("D8"));
    d.SetSheets(wxS("S9"));
    const CRecordingDevice dev = Draw(d, wxS("/home/user/designs/amp.dsn"));

    // Corners with the frame shown: A = (1068, 925), B = (1468, 1033), the frame's inner corner.
    const int ax = 1068, ay = 925, bx = 1468, by = 1033;
    // The column lines lie at A.x + 80, A.x + 200 and A.x + 280.
    const int x1 = 1148, x2 = 1268, x3 = 1348;  // w = 400
    // Rows are 18 high. Horizontal lines start at ay + 36, so the first two rows share one cell
    // with no line between them. Column x1 starts from row 2; x2 and x3 start from row 3.
    const Seg cells[] = {
        {ax, ay, bx, ay}, {bx, ay, bx, by}, {bx, by, ax, by}, {ax, by, ax, ay},
        {ax, ay + 36, bx, ay + 36}, {ax, ay + 54, bx, ay + 54}, {ax, ay + 72, bx, ay + 72}, {ax, ay + 90, bx, ay + 90},
        {x1, ay + 36, x1, ay + 108}, {x2, ay + 54, x2, ay + 108}, {x3, ay + 54, x3, ay + 108},
    };
    for (const Seg& s : cells)
        EXPECT_TRUE(HasLine(dev, s)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;

    struct Cell {
        const wchar_t* text;
        int x, y, align;
    };
    // Baselines lie on the bottom line of their cell, and left-aligned texts start 9 pixels right
    // of the cell's left line.
    const int bl = TA_BOTTOM | TA_LEFT;
    const Cell texts[] = {
        {L"(электрическая схема принципиальная)", x1 + 9, ay + 36, bl},
        {L"Файл", ax + 9, ay + 54, bl},
        {L"Выполнил", ax + 9, ay + 72, bl},
        {L"Группа", x2 + 9, ay + 72, bl},
        {L"Задание", ax + 9, ay + 90, bl},
        {L"Версия", x2 + 9, ay + 90, bl},
        {L"Дата", ax + 9, ay + 108, bl},
        {L"Лист", x2 + 9, ay + 108, bl},
        {L"AMPLIFIER", x2, ay + 18, TA_BOTTOM | TA_CENTER},
        {L"/home/user/designs/amp.dsn", x1 + 9, ay + 54, bl},
        {L"Ivanov", x1 + 9, ay + 72, bl},
        {L"G5", x3 + 9, ay + 72, bl},
        {L"R2", x3 + 9, ay + 90, bl},
        {L"N7", x1 + 9, ay + 90, bl},
        {L"D8", x1 + 9, ay + 108, bl},
        {L"S9", x3 + 9, ay + 108, bl},
    };
    // Each text is looked up by its exact string, so every text in the table must be drawn once,
    // with no other text equal to it.
    for (const Cell& c : texts) {
        const DrawRecord* r = FindText(dev, c.text);
        ASSERT_NE(r, nullptr) << wxString(c.text).utf8_str().data();
        EXPECT_EQ(r->points[0], CPoint(c.x, c.y)) << wxString(c.text).utf8_str().data();
        EXPECT_EQ(r->textAlign, c.align);
        EXPECT_EQ(r->font.lfEscapement, 0);
        EXPECT_EQ(r->font.lfItalic, 0);  // font 0 of the sheet
        // A negative LOGFONT height gives the character height, 13 pixels here.
        EXPECT_EQ(r->font.lfHeight, -13);
    }
}

TEST_F(TitleBlockDrawing, SwitchesChooseWhatIsDrawn)
{
    // Title block alone: its corner moves out to (W - 2, H - 2), no frame lines.
    const CRecordingDevice blockOnly = Draw(Sheet(1485, 1050, true, false));
    // Without the frame, B moves to (1483, 1048), so A = (1083, 940) and the block's top edge runs
    // from there to B.x.
    EXPECT_TRUE(HasLine(blockOnly, {1083, 940, 1483, 940}));
    EXPECT_FALSE(HasLine(blockOnly, {0, 0, 17, 17}));
    // The 11 lines are exactly the block's cell lines: 4 outline, 4 row and 3 column lines.
    EXPECT_EQ(blockOnly.RecordsOf(DrawRecord::Line).size(), 11u);
    EXPECT_NE(FindText(blockOnly, L"Лист"), nullptr);

    const CRecordingDevice frameOnly = Draw(Sheet(1485, 1050, false, true));
    EXPECT_EQ(FindText(frameOnly, L"Лист"), nullptr);
    EXPECT_TRUE(HasLine(frameOnly, {0, 0, 17, 17}));

    const CRecordingDevice nothing = Draw(Sheet(1485, 1050, false, false));
    // With both switches off, not even a blank record is made.
    EXPECT_TRUE(nothing.Records().empty());
}

TEST_F(TitleBlockDrawing, LongPathIsShownByItsEnd)
{
    const wxString path = wxS("/very/long/folder/name/for/the/design/files/amplifier-stage.dsn");
    const CRecordingDevice dev = Draw(Sheet(1485, 1050, true, false), path);
    // A path too long for its cell is shown as "..." followed by its last 41 characters.
    EXPECT_NE(FindText(dev, wxS("...") + path.Right(41)), nullptr);
    EXPECT_EQ(FindText(dev, path), nullptr);
}

TEST_F(TitleBlockDrawing, HugeZoneCountsFromAFileDrawAtMost26Zones)
{
    // The huge count across is cut to 26 and the negative count down is raised to 1; with a SHOWS
    // value of 2 the frame is drawn.
    const std::string xml =
        "<DETAILS><Size width='1485' height='1050'/><GUIDES horiz='2000000000' vert='-7'/>"
        "<SHOWS>2</SHOWS></DETAILS>";
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    wxString name;
    // Steps into the DETAILS tag before ReadXml reads the tag's children.
    ASSERT_TRUE(reader.NextTag(name));
    CDesignDetails d;
    d.ReadXml(reader, nullptr);
    const CRecordingDevice dev = Draw(d);
    const auto top = Labels(dev, 16);
    ASSERT_EQ(top.size(), 26u);
    EXPECT_EQ(top.front().text, wxS("26"));
    EXPECT_EQ(top.back().text, wxS("1"));
    const auto left = SideLabels(dev, 15);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, wxS("A"));
}
