// Free text and bus names: box from the text extent, numbering of the tool's
// text, transforms, handle drags, painting, placement with undo, the XML
// element and the legacy records (including damaged ones).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "model/TextMeasurer.h"
#include "objects/DrawText.h"
#include "objects/FakeEditor.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetTestSupport.h"
#include "platform/ResourceMessage.h"
#include "text_test_support.h"

namespace {

using namespace pelmar_test;

// Fixture giving each test a fake design and a sheet built on it. The design is declared before
// the sheet, so it already exists when the sheet's initialiser takes its address.
class TextTest : public ::testing::Test {
protected:
    // Runs before every test body, so each test starts with the sheet test objects registered.
    TextTest() { RegisterSheetTestObjects(); }

    // Builds a text of the given kind, sets its text, direction and anchor, derives the box, then
    // gives ownership to the sheet. The returned raw pointer stays usable only while the sheet
    // keeps the object.
    CDrawText* AddText(int kind, const wxString& text, CDoublePoint at, int direction)
    {
        auto* t = new CDrawText(&sheet, kind);
        t->SetText(text);
        t->SetDirection(direction);
        t->a = at;
        // Comes after the text, direction and anchor are set because b is derived from all three;
        // called earlier, b would describe the old values.
        t->RecalcBox();
        // The sheet takes ownership, so the fixture never deletes the text itself.
        sheet.Add(std::unique_ptr<CDrawingObject>(t));
        return t;
    }

    // Extent of the text as a drawing context on the fixed-metrics device measures it.
    CDoublePoint ContextExtent(const wxString& text, short font, int direction, double zoom = 0.9)
    {
        CRecordingDevice device;
        CTransform transform;
        // The default zoom of 0.9 differs from the 2.5 used when painting below, so matching boxes
        // show the extent does not change with zoom.
        transform.SetZoom(zoom);
        CContext dc(&device, transform);
        // The font record comes from the sheet's font table by index, the same lookup the text
        // uses for its own font.
        dc.SelectFont(sheet.GetOptions().GetLogFont(font), direction);
        return dc.GetTextExtent(text);
    }

    CFakeDesign design;
    // Brace initialisation with the design's address; this depends on the member order above.
    CTavrinDoc sheet{&design};
};

// Checks what each kind reports straight after construction and that setting any text clears the
// empty state.
TEST_F(TextTest, FixedAnswersAndConstruction)
{
    // Sets the bus-name default font index before any text is built.
    sheet.GetOptions().SetFontIndex(KIND_BUSNAME, 0);
    struct Case {
        int kind;
        const char* name;
        const char* tag;
        int command;
        COLORREF colour;
    };
    // Bus names take the label colour from the sheet's colour table, while free text starts at
    // colour 0, as the two cases below expect.
    const COLORREF label = sheet.GetOptions().GetColorTable().Get(CUserColor::COLOR_LABEL);
    for (const Case& c : {Case{KIND_TEXT, "Text", "TEXT", DocumentedCommandId(ID_TOOL_TEXT), 0},
                         Case{KIND_BUSNAME, "BusName", "BUSNAME", DocumentedCommandId(ID_TOOL_BUS_NAME), label}}) {
        CDrawText t(&sheet, c.kind);
        wxString name;
        EXPECT_EQ(t.GetKind(), c.kind);
        EXPECT_EQ(t.GetName(name), wxString::FromUTF8(c.name));
        EXPECT_EQ(CDrawText::GetTag(c.kind), wxString::FromUTF8(c.tag));
        EXPECT_EQ(t.GetToolCommandId(), c.command);
        EXPECT_TRUE(t.HasProperties());
        EXPECT_TRUE(t.IsEmpty());
        EXPECT_EQ(t.GetDirection(), CDrawText::DIR_RIGHT);
        // A new text starts with placing at 1, waiting for its first point.
        EXPECT_EQ(t.placing, 1);
        EXPECT_EQ(t.GetColour(), c.colour);
        t.SetText(wxS("x"));
        EXPECT_FALSE(t.IsEmpty());
    }
}

// NextName steps the first number found in the text and drops anything after it. For example,
// "R5b" becomes "R6", "B1C2" becomes "B2" and "R007" becomes "R8". A minus before the digits is a
// sign, so "A-1" plus 1 gives "A0". A trailing "-" with no digits counts as zero, so "A-" gives
// "A1" or "A-1". Text with no digits, and empty text, come back unchanged. Numbers longer than any
// machine integer are still stepped digit by digit, and a Cyrillic prefix is kept.
TEST(TextNumbering, NextNameTable)
{
    struct Case {
        const char* text;
        int step;
        const char* next;
    };
    const Case cases[] = {
        {"N9", 1, "N10"},   {"A-1", 1, "A0"},   {"R5b", 1, "R6"},  {"A-", 1, "A1"},    {"X", 1, "X"},
        {"N0", -1, "N-1"},  {"Q-3", 1, "Q-2"},  {"Q-3", -1, "Q-4"}, {"R007", 1, "R8"},  {"A-", -1, "A-1"},
        {"12", -1, "11"},   {"-1", 1, "0"},     {"D0", 1, "D1"},    {"", 1, ""},        {"B1C2", 1, "B2"},
        {"N99999999999999999999999", 1, "N100000000000000000000000"},
        {"N-100000000000000000000000", 1, "N-99999999999999999999999"},
        {"Ш9", 1, "Ш10"},
    };
    // The failure message names the input text and the step, so a failing row can be found in the
    // table.
    for (const Case& c : cases)
        EXPECT_EQ(CDrawText::NextName(wxString::FromUTF8(c.text), c.step), wxString::FromUTF8(c.next))
            << c.text << " step " << c.step;
}

// The box follows the extent the drawing context gives, for every direction,
// overbarred and Cyrillic text included, measured both outside a paint and
// inside one (at another zoom: the extent is zoom independent).
TEST_F(TextTest, BoxMatchesContextExtentInEveryDirection)
{
    // A second font, 17 units high, is added to the sheet's table. AddFont returns its index, so
    // both the default font and a larger one are measured.
    LOGFONT big = sheet.GetOptions().GetLogFont(0);
    big.lfHeight = -17;
    const short bigFont = sheet.GetOptions().AddFont(big, -1);
    // The texts cover a single letter, overbarred text (backticks), Cyrillic text and text with
    // spaces.
    const wxString texts[] = {wxS("A"), wxS("`R`E`S`E`T"), wxString::FromUTF8("Напряжение"), wxS("N1 + N2")};
    for (short font : {short(0), bigFont}) {
        for (const wxString& text : texts) {
            for (int direction = 0; direction < 4; ++direction) {
                CDrawText t(&sheet, KIND_TEXT);
                t.SetFont(font);
                t.SetText(text);
                t.SetDirection(direction);
                t.a = CDoublePoint(100, 200);
                t.RecalcBox();
                const CDoublePoint e = ContextExtent(text, font, direction);
                CDoublePoint expected;
                // The far corner depends on the direction. For an extent (w, h) at (100, 200):
                // direction 0 gives (100 - h, 200 - w), direction 1 gives (100 - h, 200 + w),
                // direction 2 gives (100 - w, 200 - h) and direction 3 gives (100 + w, 200 - h).
                // Vertical text therefore swaps the extent's axes.
                switch (direction) {
                case 0: expected = CDoublePoint(100 - e.y, 200 - e.x); break;
                case 1: expected = CDoublePoint(100 - e.y, 200 + e.x); break;
                case 2: expected = CDoublePoint(100 - e.x, 200 - e.y); break;
                default: expected = CDoublePoint(100 + e.x, 200 - e.y); break;
                }
                EXPECT_EQ(t.b, expected) << text << " dir " << direction << " font " << font;

                // Painting on a recording device at another zoom gives the same box.
                CRecordingDevice device;
                CTransform transform;
                transform.SetZoom(2.5);
                CContext dc(&device, transform);
                // b is cleared before painting, so the following check proves Paint derives the
                // box again rather than keeping the old one.
                t.b = CDoublePoint(0, 0);
                t.Paint(dc, PAINT_NORMAL);
                EXPECT_EQ(t.b, expected) << text << " dir " << direction << " (paint)";
            }
        }
    }
    // The fixed metrics by hand: height -17 is 85 reference pixels, each
    // character round(0.6 * 85) = 51 pixels, 10.2 design units; overbars are not measured.
    CDrawText t(&sheet, KIND_TEXT);
    t.SetFont(bigFont);
    t.SetText(wxS("`A`B"));
    t.a = CDoublePoint(0, 0);
    t.RecalcBox();
    // Two measured characters of 10.2 units each give 20.4; the two backticks add no width.
    EXPECT_NEAR(t.b.x, 20.4, 1e-9);
    // In the default direction the height runs toward -y from the anchor, so b.y is 0 - 17.
    EXPECT_NEAR(t.b.y, -17.0, 1e-9);
}

// Outside a paint the box comes from the installed measurer (the editor's real fonts),
// asked with the sheet's font record and the text's direction.
TEST_F(TextTest, BoxOutsideAPaintComesFromTheInstalledMeasurer)
{
    // A measurer that records each call and always answers an extent of 40 by 7, so the expected
    // boxes follow from these two numbers alone.
    struct Measurer : CTextMeasurer {
        CDoublePoint Measure(const LOGFONT& font, const wxString& text, int direction) override
        {
            asked.push_back({font.lfHeight, text, direction});
            return CDoublePoint(40, 7);
        }
        struct Ask {
            int height;
            wxString text;
            int direction;
        };
        std::vector<Ask> asked;
    } measurer;
    const int height = sheet.GetOptions().GetLogFont(0).lfHeight;
    // Installed only around the two AddText calls and removed before the checks, so no measurement
    // after this test goes through a local object that is about to go out of scope.
    CTextMeasurer::Install(&measurer);
    CDrawText* across = AddText(KIND_TEXT, wxS("V`CC"), CDoublePoint(100, 200), 3);
    CDrawText* up = AddText(KIND_TEXT, wxS("IN"), CDoublePoint(100, 200), 0);
    CTextMeasurer::Install(nullptr);
    // Direction 3 at (100, 200) with extent (40, 7) gives (100 + 40, 200 - 7).
    EXPECT_EQ(across->b, CDoublePoint(140, 193));
    // Direction 0 swaps the axes: (100 - 7, 200 - 40).
    EXPECT_EQ(up->b, CDoublePoint(93, 160));
    // Every ask is of the sheet's font, and the box comes from the last one for each text.
    ASSERT_FALSE(measurer.asked.empty());
    // A text may be measured more than once, so only the last request for each text is checked for
    // its direction.
    const Measurer::Ask* lastAcross = nullptr;
    for (const Measurer::Ask& ask : measurer.asked) {
        EXPECT_EQ(ask.height, height);
        if (ask.text == wxS("V`CC"))
            lastAcross = &ask;
    }
    ASSERT_NE(lastAcross, nullptr);
    EXPECT_EQ(lastAcross->direction, 3);
    // "IN" was added last, so its request is the final one in the list.
    EXPECT_EQ(measurer.asked.back().text, wxS("IN"));
    EXPECT_EQ(measurer.asked.back().direction, 0);
}

TEST_F(TextTest, XmlRoundTripIsByteIdenticalAndPaintingChangesNothing)
{
    LOGFONT bold = sheet.GetOptions().GetLogFont(0);
    bold.lfWeight = FW_BOLD;
    bold.lfHeight = -12;
    const short boldFont = sheet.GetOptions().AddFont(bold, -1);
    // The texts include characters that XML must escape, Cyrillic text and a 3000-character run,
    // so the written form has to escape, encode and hold long text without change.
    const wxString texts[] = {wxS("plain"), wxS("`R`S`T & <x> \"q\""), wxString::FromUTF8("Вход усилителя"),
                              wxString(wxS('W'), 3000)};
    int i = 0;
    for (int kind : {KIND_TEXT, KIND_BUSNAME}) {
        for (const wxString& text : texts) {
            // i counts every object across both kinds, four texts and four directions (32 in all).
            // It gives each object a distinct position and colour, and odd values take the bold
            // font, so both fonts are written.
            for (int direction = 0; direction < 4; ++direction, ++i) {
                CDrawText* t = AddText(kind, text, CDoublePoint(10.2 * i, 7.4 * i), direction);
                t->SetColour(0x00102030 + i);
                if (i % 2)
                    t->SetFont(boldFont);
            }
        }
    }
    // The first save is the reference that every later save and reload is compared with, byte for
    // byte.
    const std::string first = SheetXml(sheet);
    EXPECT_NE(first.find("<TEXT"), std::string::npos);
    EXPECT_NE(first.find("<BUSNAME"), std::string::npos);
    EXPECT_NE(first.find("Вход усилителя"), std::string::npos);

    // Paint every object in every state, then save again.
    CRecordingDevice device;
    CTransform transform;
    CContext dc(&device, transform);
    // Painting derives the box again in each state; the unchanged XML afterwards shows painting
    // alters nothing that is saved.
    for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES})
        for (CDrawingObject* o : sheet.GetObjects())
            o->Paint(dc, state);
    EXPECT_EQ(SheetXml(sheet), first);

    // Load into another sheet and save: the same bytes.
    CFakeDesign otherDesign;
    // The other sheet has its own design and font table, so the loaded fonts must be resolved
    // through that table.
    CTavrinDoc other(&otherDesign);
    ASSERT_TRUE(LoadSheetXml(other, first));
    ASSERT_EQ(other.GetObjectCount(), sheet.GetObjectCount());
    EXPECT_EQ(SheetXml(other), first);

    // Loaded objects equal the originals, fonts resolved to the same records.
    auto mine = sheet.GetObjects().begin();
    for (CDrawingObject* o : other.GetObjects()) {
        auto* t = dynamic_cast<CDrawText*>(o);
        auto* orig = dynamic_cast<CDrawText*>(*mine++);
        ASSERT_TRUE(t && orig);
        EXPECT_EQ(t->GetKind(), orig->GetKind());
        EXPECT_EQ(t->GetText(), orig->GetText());
        EXPECT_EQ(t->GetDirection(), orig->GetDirection());
        EXPECT_EQ(t->GetColour(), orig->GetColour());
        // Font records are compared rather than indices, so the two tables need not number the
        // fonts alike.
        EXPECT_EQ(other.GetOptions().GetLogFont(t->GetFont()), sheet.GetOptions().GetLogFont(orig->GetFont()));
        EXPECT_EQ(t->b, orig->b);
        // Loaded objects come in with placing at 0, not the constructor's 1.
        EXPECT_EQ(t->placing, 0);
    }
}

TEST_F(TextTest, EmptyTextIsNeitherWrittenNorKept)
{
    CDrawText empty(&sheet, KIND_BUSNAME);
    // An object with no text writes no element at all.
    EXPECT_EQ(pelmar::ObjectXml(empty).find("BUSNAME"), std::string::npos);

    // Four elements: a bus name whose element is empty, a self-closed text, a text that has
    // content, and a text with no position. Only the last two should become objects.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n"
                            "<BUSNAME pos=\"1,1\" direction=\"3\" font=\"0\" color=\"000000\"></BUSNAME>\n"
                            "<TEXT pos=\"1,1\"/>\n"
                            "<TEXT pos=\"2,2\" direction=\"0\">kept</TEXT>\n"
                            "<TEXT>no position</TEXT>\n"
                            "</Tavro>\n";
    const CTavrinDoc::ObjectVector out = ReadSheetObjects(sheet, xml);
    ASSERT_EQ(out.size(), 2u);
    auto* kept = dynamic_cast<CDrawText*>(out[0].get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetText(), wxS("kept"));
    // The position "2,2" reads as (10, 10), a factor of five between file and design units.
    EXPECT_EQ(kept->a, CDoublePoint(10, 10));
    EXPECT_EQ(kept->GetDirection(), 0);
    // Missing attributes keep the constructor's values; a missing position is the origin.
    auto* bare = dynamic_cast<CDrawText*>(out[1].get());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->a, CDoublePoint(0, 0));
    EXPECT_EQ(bare->GetDirection(), CDrawText::DIR_RIGHT);
    // The box is derived on load even when the position is missing.
    EXPECT_TRUE(bare->b.IsValid());
}

// Record bodies built by hand from the record layouts.
TEST_F(TextTest, LegacyRecordsLoadToTheExpectedObjects)
{
    const COLORREF label = sheet.GetOptions().GetColorTable().Get(CUserColor::COLOR_LABEL);
    // The layout used: x and y as 32-bit integers, a one-byte direction (0 here), then the string.
    const std::string common = Int32(50) + Int32(-20) + ByteString({0}) + LegacyString("\xC8\xEC\xFF`A");  // "Имя`A" in cp1251
    struct Case {
        int code;
        std::string body;
        int kind;
        COLORREF colour;
    };
    // Codes 15 and 139 give bus names and the rest give free text. The body for 34 ends after the
    // string, the others add a 16-bit field, and 137 and 139 also carry a colour that replaces the
    // kind's default.
    const Case cases[] = {
        {15, common + Int16(0), KIND_BUSNAME, label},
        {34, common, KIND_TEXT, 0},
        {39, common + Int16(0), KIND_TEXT, 0},
        {137, common + Int16(0) + Int32(0x00123456), KIND_TEXT, 0x00123456},
        {139, common + Int16(0) + Int32(0x00ABCDEF), KIND_BUSNAME, 0x00ABCDEF},
    };
    for (const Case& c : cases) {
        // The record sits between the legacy header and one trailing zero byte.
        const std::string bytes = LegacyHeader() + ByteString({c.code}) + c.body + ByteString({0});
        CTavrinDoc::ObjectVector out;
        bool read = false;
        ASSERT_TRUE(ReadLegacyBytes(sheet, bytes, out, read));
        ASSERT_EQ(out.size(), 1u) << "code " << c.code;
        auto* t = dynamic_cast<CDrawText*>(out[0].get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetKind(), c.kind) << c.code;
        EXPECT_EQ(t->GetColour(), c.colour) << c.code;
        EXPECT_EQ(t->GetText(), wxString::FromUTF8("Имя`A")) << c.code;
        // Legacy coordinates are taken unscaled, unlike the XML positions.
        EXPECT_EQ(t->a, CDoublePoint(50, -20));
        EXPECT_EQ(t->GetDirection(), 0);
        EXPECT_EQ(t->placing, 0);
        // Direction 0 is vertical, so the width goes into -y and the height into -x from the
        // anchor.
        EXPECT_EQ(t->b, CDoublePoint(50 - ContextExtent(t->GetText(), t->GetFont(), 0).y,
                                     -20 - ContextExtent(t->GetText(), t->GetFont(), 0).x));
    }
}

TEST_F(TextTest, DamagedLegacyRecordsFailCleanly)
{
    // A complete body for code 137; every strict prefix of it is tried below.
    const std::string body137 = Int32(1) + Int32(2) + ByteString({3}) + LegacyString("abc") + Int16(0) + Int32(0);
    // Every truncation of the record ends the read with a message and no object.
    for (size_t cut = 0; cut < body137.size(); ++cut) {
        const std::string bytes = LegacyHeader() + ByteString({137}) + body137.substr(0, cut);
        CTavrinDoc::ObjectVector out;
        // read starts true so the check can see the reader set it false.
        bool read = true;
        pelmar::MessageCapture capture;
        // The call still returns true while read turns false, and each truncation gives exactly
        // one message and no object.
        EXPECT_TRUE(ReadLegacyBytes(sheet, bytes, out, read));
        EXPECT_FALSE(read) << cut;
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(capture.Messages().size(), 1u) << cut;
    }
    // A string length far beyond the data: refused, nothing allocated for it.
    const std::string huge = LegacyHeader() + ByteString({39}) + Int32(1) + Int32(2) + ByteString({3, 0xFF, 0xFF, 0xFF}) +
                             Int32(0x7FFFFFF0) + "abc";
    CTavrinDoc::ObjectVector out;
    bool read = true;
    {
        // The capture lives in its own block, so it is finished before the flag and the output are
        // checked.
        pelmar::MessageCapture capture;
        EXPECT_TRUE(ReadLegacyBytes(sheet, huge, out, read));
        EXPECT_EQ(capture.Messages().size(), 1u);
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(out.empty());
    // A direction byte outside 0..3 reads as the default direction.
    const std::string odd = LegacyHeader() + ByteString({34}) + Int32(0) + Int32(0) + ByteString({200}) + LegacyString("x") +
                            ByteString({0});
    out.clear();
    // Only the object is checked here, not the read flag.
    ReadLegacyBytes(sheet, odd, out, read);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(static_cast<CDrawText*>(out[0].get())->GetDirection(), CDrawText::DIR_RIGHT);
}

TEST_F(TextTest, Transforms)
{
    // The tool turned in place switches between horizontal and vertical without moving.
    CDrawText tool(&sheet, KIND_TEXT);
    tool.SetText(wxS("ABC"));
    tool.a = CDoublePoint(40, 60);
    // Turned in place, the centre (0, 0) is ignored: only the direction changes, from right to up,
    // and the anchor stays.
    tool.Transform(0, 0, TRANSFORM_ROTATE_CCW, true);
    EXPECT_EQ(tool.GetDirection(), CDrawText::DIR_UP);
    EXPECT_EQ(tool.a, CDoublePoint(40, 60));
    tool.Transform(0, 0, TRANSFORM_ROTATE_CW, true);
    EXPECT_EQ(tool.GetDirection(), CDrawText::DIR_RIGHT);
    EXPECT_EQ(tool.a, CDoublePoint(40, 60));

    // The centre (0, 0) is an ordinary centre for objects on the sheet.
    CDrawText t(&sheet, KIND_TEXT);
    t.SetText(wxS("ABC"));
    t.a = CDoublePoint(40, 60);
    t.RecalcBox();
    const CDoublePoint e = ContextExtent(wxS("ABC"), t.GetFont(), 3);
    // Without the in-place flag, (0, 0) is a real turn centre, so the anchor moves.
    t.Transform(0, 0, TRANSFORM_ROTATE_CCW);
    // Corners (40, 60) and (40 + w, 60 - h) turn to (60, -40) and (60 - h, -40 - w).
    EXPECT_EQ(t.GetDirection(), CDrawText::DIR_UP);
    EXPECT_EQ(t.a, CDoublePoint(60, -40));
    EXPECT_EQ(t.b, CDoublePoint(60 - e.y, -40 - e.x));
    t.Transform(0, 0, TRANSFORM_ROTATE_CW);
    EXPECT_EQ(t.GetDirection(), CDrawText::DIR_RIGHT);
    EXPECT_EQ(t.a, CDoublePoint(40, 60));

    // The mirror keeps the direction and anchors at the mirrored start corner.
    t.Transform(100, 0, TRANSFORM_MIRROR);
    EXPECT_EQ(t.GetDirection(), CDrawText::DIR_RIGHT);
    // Mirroring about x = 100 maps the span 40..40 + w to 160 - w..160, and the anchor takes the
    // left end, 160 - w.
    EXPECT_EQ(t.a, CDoublePoint(160 - e.x, 60));
    t.Transform(100, 0, TRANSFORM_MIRROR);
    // Mirroring the span 160 - w..160 again gives 40..40 + w, so the anchor returns to 40.
    EXPECT_EQ(t.a, CDoublePoint(40, 60));

    // Vertical text mirrored: still vertical, anchored at the larger corner.
    t.SetDirection(CDrawText::DIR_UP);
    t.Transform(0, 0, TRANSFORM_MIRROR);
    EXPECT_EQ(t.GetDirection(), CDrawText::DIR_UP);
    // Upward text spans x from 40 - h to 40. Mirrored about x = 0, that becomes -40..-40 + h, and
    // the anchor is the larger end.
    EXPECT_EQ(t.a, CDoublePoint(-40 + e.y, 60));

    // Other modes leave the text alone.
    const CDoublePoint before = t.a;
    // Mode 7 is none of the transform modes, so neither the anchor nor the direction changes.
    t.Transform(5, 5, 7);
    EXPECT_EQ(t.a, before);
    EXPECT_EQ(t.GetDirection(), CDrawText::DIR_UP);
}

TEST_F(TextTest, HandlesAndDrags)
{
    CDrawText* t = AddText(KIND_TEXT, wxS("HELLO"), CDoublePoint(100, 100), CDrawText::DIR_RIGHT);
    // The centre of the box always lies inside it, so it must hit the move handle.
    const CDoublePoint mid((t->a.x + t->b.x) / 2, (t->a.y + t->b.y) / 2);
    EXPECT_EQ(t->HitHandle(mid), CDrawRectOutline::HANDLE_MOVE);
    EXPECT_EQ(t->GetHitCursor(mid), CDrawRectOutline::HANDLE_MOVE);
    EXPECT_EQ(t->HitHandle(CDoublePoint(500, 500)), CDrawRectOutline::HANDLE_NONE);

    // Moving the body moves the anchor only.
    t->DragHandle(CDrawRectOutline::HANDLE_MOVE, CDoublePoint(5, -3));
    EXPECT_EQ(t->a, CDoublePoint(105, 97));

    // A horizontal text with its design size recorded takes a derived font
    // when a side is dragged: height changed by the vertical move.
    t->ShowProperties(1);
    ASSERT_GT(t->GetDesignLength(), 0);
    const short before = t->GetFont();
    const LOGFONT oldFont = sheet.GetOptions().GetLogFont(before);
    // Dragging the top-right handle right by one design length and up by 4 doubles the length and
    // makes the text 4 units taller.
    t->DragHandle(CDrawRectOutline::HANDLE_TOP_RIGHT, CDoublePoint(t->GetDesignLength(), -4));
    EXPECT_NE(t->GetFont(), before);
    const LOGFONT derived = sheet.GetOptions().GetLogFont(t->GetFont());
    // Font heights here are negative, so 4 units taller shows as lfHeight 4 lower.
    EXPECT_EQ(derived.lfHeight, oldFont.lfHeight - 4);
    // The width of the derived font is the average character width times the factor of 2 from the
    // drag.
    EXPECT_EQ(derived.lfWidth, static_cast<int>(t->GetAverageCharWidth() * 2));
    EXPECT_DOUBLE_EQ(t->GetCurrentLength(), 2 * t->GetDesignLength());

    // A vertical text keeps its font; the box springs back at the next paint.
    CDrawText* v = AddText(KIND_TEXT, wxS("HELLO"), CDoublePoint(0, 0), CDrawText::DIR_UP);
    v->ShowProperties(1);
    const short vFont = v->GetFont();
    const CDoublePoint vb = v->b;
    // Dragging the top of vertical text up by 30 changes only the box for now.
    v->DragHandle(CDrawRectOutline::HANDLE_TOP, CDoublePoint(0, -30));
    EXPECT_EQ(v->GetFont(), vFont);
    CRecordingDevice device;
    CContext dc(&device, CTransform());
    // Painting derives the box again from the unchanged font, so b returns to its size before the
    // drag.
    v->Paint(dc, PAINT_NORMAL);
    EXPECT_EQ(v->b, vb);
}

TEST_F(TextTest, PaintDrawsTextAndBusTick)
{
    CDrawText* bus = AddText(KIND_BUSNAME, wxS("D[0..7]"), CDoublePoint(100, 100), CDrawText::DIR_RIGHT);
    bus->SetColour(0x00112233);
    struct Case {
        int state;
        COLORREF pen;
    };
    // Each state paints the tick with its own pen: 0 when normal, the selection colour when
    // selected, and 0x202020 when showing properties.
    for (const Case& c : {Case{PAINT_NORMAL, 0}, Case{PAINT_SELECTED, kSelectionColour}, Case{PAINT_PROPERTIES, 0x202020}}) {
        CRecordingDevice device;
        CTransform transform;
        transform.SetZoom(1.0);
        // Zoom 1 with origin (0, 0) keeps the device points easy to predict; the checks still go
        // through DesignToDevice.
        transform.SetOriginXY(0, 0);
        CContext dc(&device, transform);
        bus->Paint(dc, c.state);
        const auto texts = device.RecordsOf(DrawRecord::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, wxS("D[0..7]"));
        EXPECT_EQ(texts[0].textColour, 0x00112233u) << "the state never changes the text colour";
        // The text is drawn at its anchor.
        EXPECT_EQ(texts[0].points[0], transform.DesignToDevice(100, 100));
        const auto lines = device.RecordsOf(DrawRecord::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].pen.colour, c.pen) << c.state;
        // The tick crosses the far end of the text.
        EXPECT_EQ(lines[0].points[0], transform.DesignToDevice(bus->b.x + 10, 90));
        EXPECT_EQ(lines[0].points[1], transform.DesignToDevice(bus->b.x - 10, 110));
    }
    // Free text draws no tick.
    CDrawText* text = AddText(KIND_TEXT, wxS("note"), CDoublePoint(0, 0), CDrawText::DIR_UP);
    CRecordingDevice device;
    CContext dc(&device, CTransform());
    text->Paint(dc, PAINT_SELECTED);
    // Free text draws a text record but no line, even when selected.
    EXPECT_TRUE(device.RecordsOf(DrawRecord::Line).empty());
    EXPECT_EQ(device.RecordsOf(DrawRecord::Text).size(), 1u);
}

TEST_F(TextTest, PlacementNumbersOnAndIsUndoable)
{
    // The name step in effect when a text is placed decides what the tool's text becomes next.
    sheet.SetNameStep(1);
    auto* tool = new CDrawText(&sheet, KIND_TEXT);
    sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    int focusCalls = 0;
    CFakeEditor editor;
    // Counts how often the panel's text field is asked to take the focus.
    editor.focusPanelText = [&](CDrawingObject&) { ++focusCalls; };

    // An empty text places nothing: the panel's text field gets the focus.
    sheet.ToolLButtonDown(CDoublePoint(10, 10), CDoublePoint(11, 11));
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    EXPECT_EQ(focusCalls, 1);

    tool->SetText(wxS("N9"));
    // A move puts the anchor at the mouse and sets placing to 0.
    sheet.ToolMouseMove(CDoublePoint(20, 30), CDoublePoint(21, 31));
    EXPECT_EQ(tool->a, CDoublePoint(20, 30));
    EXPECT_EQ(tool->placing, 0);
    // Places "N9" with step 1, so the tool's text becomes "N10". With step -1 set before the next
    // click, that click places "N10" and the tool steps back to "N9".
    sheet.ToolLButtonDown(CDoublePoint(20, 30), CDoublePoint(21, 31));
    sheet.SetNameStep(-1);
    sheet.ToolLButtonDown(CDoublePoint(40, 30), CDoublePoint(41, 31));
    ASSERT_EQ(sheet.GetObjectCount(), 2u);
    // The focus request follows every click, including the first, which placed nothing: three in
    // all.
    EXPECT_EQ(focusCalls, 3);
    auto* first = dynamic_cast<CDrawText*>(sheet.GetObjects().front());
    auto* second = dynamic_cast<CDrawText*>(sheet.GetObjects().back());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetText(), wxS("N9"));
    EXPECT_EQ(first->a, CDoublePoint(20, 30));
    EXPECT_EQ(second->GetText(), wxS("N10"));
    EXPECT_EQ(second->a, CDoublePoint(40, 30));
    EXPECT_EQ(tool->GetText(), wxS("N9"));

    // Each placement is its own undo level.
    sheet.Undo(true);
    EXPECT_EQ(sheet.GetObjectCount(), 1u);
    sheet.Undo(true);
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    sheet.Redo();
    EXPECT_EQ(sheet.GetObjectCount(), 1u);
}

TEST_F(TextTest, EqualityIgnoresTheDerivedCorner)
{
    CDrawText* t = AddText(KIND_TEXT, wxS("same"), CDoublePoint(3, 4), CDrawText::DIR_RIGHT);
    CDrawText copy(*t);
    // The assignment does not make the two differ, so b is left out of the comparison.
    copy.b = CDoublePoint(1000, 1000);  // as measured on another device
    EXPECT_TRUE(t->IsEqual(copy));
    copy.SetColour(1);
    EXPECT_TRUE(t->IsDifferent(copy));
    CDrawText moved(*t);
    // Moving the anchor by half a unit is a difference.
    moved.a = CDoublePoint(3.5, 4);
    EXPECT_TRUE(t->IsDifferent(moved));
    wxString found;
    // "AM" matches within "same", so the match ignores case and returns the whole text; a text
    // with no match gives an empty string.
    EXPECT_EQ(t->FindText(found, wxS("AM")), wxS("same"));
    EXPECT_EQ(t->FindText(found, wxS("X")), wxS(""));
}

TEST_F(TextTest, FontsAreMarkedAndDefaultsApplied)
{
    LOGFONT f = sheet.GetOptions().GetLogFont(0);
    f.lfHeight = -25;
    const short big = sheet.GetOptions().AddFont(f, -1);
    // Direction 3, so the box from the origin is (w, -h).
    CDrawText* t = AddText(KIND_BUSNAME, wxS("B"), CDoublePoint(0, 0), 3);
    t->SetFont(big);
    // Showing the properties with 0 makes this text's font the bus-name default.
    t->ShowProperties(0);
    EXPECT_EQ(sheet.GetOptions().GetFontIndex(KIND_BUSNAME), big);
    // The larger font's height appears in the saved sheet, so its record is written.
    EXPECT_EQ(SheetXml(sheet).find("-25") != std::string::npos, true);

    sheet.GetOptions().SetFontIndex(KIND_BUSNAME, 0);
    // Takes the kind's default font (now record 0) and derives the box again from it.
    t->ApplyDefaultStyle();
    EXPECT_EQ(t->GetFont(), 0);
    EXPECT_EQ(t->b, CDoublePoint(ContextExtent(wxS("B"), 0, 3).x, -ContextExtent(wxS("B"), 0, 3).y));

    // The panel's font button, with a chooser standing in for the dialog.
    const bool chosen = t->ChooseFont(nullptr, nullptr, [](wxWindow*, wxDC*, LOGFONT& font) {
        font.lfHeight = -31;
        return true;
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(sheet.GetOptions().GetLogFont(t->GetFont()).lfHeight, -31);
    EXPECT_EQ(sheet.GetOptions().GetFontIndex(KIND_BUSNAME), t->GetFont());
}

}  // namespace

TEST_F(TextTest, WithoutAPanelTheToolAsksForItsFirstText)
{
    sheet.SetNameStep(1);
    auto* tool = new CDrawText(&sheet, KIND_TEXT);
    sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    CFakeEditor editor;  // no panel takes the text
    // The first answer is blank and the second is "R1"; at() throws std::out_of_range if a third
    // question is asked.
    std::vector<wxString> answers = {wxS("   "), wxS("R1")};
    int asked = 0;
    editor.askText = [&](const wxString&, const wxString&, const wxString&) { return answers.at(asked++); };

    sheet.ToolLButtonDown(CDoublePoint(10, 10), CDoublePoint(10, 10));  // cancelled (blank)
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    sheet.ToolLButtonDown(CDoublePoint(10, 10), CDoublePoint(10, 10));
    ASSERT_EQ(sheet.GetObjectCount(), 1u);
    EXPECT_EQ(dynamic_cast<CDrawText*>(sheet.GetObjects().front())->GetText(), wxS("R1"));
    // After placing "R1", the tool steps to "R2" with step 1.
    EXPECT_EQ(tool->GetText(), wxS("R2"));
    sheet.ToolLButtonDown(CDoublePoint(30, 10), CDoublePoint(30, 10));  // the next name, no question
    EXPECT_EQ(sheet.GetObjectCount(), 2u);
    // Only the first two clicks asked; the third used the tool's stepped text.
    EXPECT_EQ(asked, 2);
}
