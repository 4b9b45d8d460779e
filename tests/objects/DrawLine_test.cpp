// Wires, buses and graphic lines: identity, both stored forms, painting in the
// three states, the wire and bus tools driven by mouse calls, handle drags,
// straightening, transforms and restyling.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/Stream.h"
#include "model/StreamMemory.h"
#include "model/XmlTestSupport.h"
#include "objects/FakeEditor.h"
#include "objects/LegacyDesignReader.h"
#include "objects/WireTestSupport.h"
#include "objects/text_test_support.h"

using namespace wire_test;
using pelmar_test::LegacyHeader;
using wiring_test::Bytes;
using wiring_test::ReadXml;
using wiring_test::TestSheet;

namespace {

// Writes one object as its XML element text, for matching against expected fragments.
std::string Element(const CDrawingObject& o) { return wiring_test::ElementOf(o); }

// A large sheet holds tens of thousands of wires: a wire carries its data
// only, and the drag state of its ends is made when a drag needs it.
static_assert(sizeof(CDrawLine) <= 256, "a wire lying on a sheet carries no drag state");

// reset is built before the test sheet and destroyed after it, by member order. Several tests set
// the shared CDrawingToolSettings::Current().
class DrawLineTest : public ::testing::Test {
protected:
    LineStateReset reset;
    TestSheet s;
    // Bound after s is built, because it is declared after it. It is an alias for the test sheet.
    CTavrinDoc& sheet = s.sheet;
};

// ---- identity and stored forms ------------------------------------------------

TEST_F(DrawLineTest, KindDecidesNameTagToolAndLook)
{
    struct Case {
        int kind;
        const char* name;
        const char* tag;
        int tool;
        bool builtIn;
    };
    // Only graphic lines lack the built-in look, and they use the polygon tool command. Every kind
    // starts with placing 1, shares one context menu and has no rectangle handles.
    const Case cases[] = {
        {KIND_WIRE, "Wire", "WIRE", DocumentedCommandId(ID_TOOL_WIRE), true},
        {KIND_BUS, "Bus", "BUS", DocumentedCommandId(ID_TOOL_BUS), true},
        {KIND_LINE, "Line", "LINE", DocumentedCommandId(ID_TOOL_POLYGON), false},
    };
    for (const Case& c : cases) {
        CDrawLine line(&sheet, c.kind);
        wxString name;
        EXPECT_EQ(line.GetName(name), wxString(c.name));
        EXPECT_EQ(CDrawLine::GetTag(c.kind), wxString(c.tag));
        EXPECT_EQ(line.GetToolCommandId(), c.tool);
        EXPECT_EQ(line.HasBuiltInLook(), c.builtIn);
        EXPECT_EQ(line.GetKind(), c.kind);
        EXPECT_EQ(line.placing, 1);
        EXPECT_EQ(line.GetContextMenuId(), pelmar::res::kLineContextMenu);
        EXPECT_TRUE(line.HasProperties());
        EXPECT_FALSE(line.HasRectHandles());
    }
}

TEST_F(DrawLineTest, GraphicLineStartsWithTheDefaultStyleOfItsKind)
{
    // A graphic line takes its kind's default style when made. No default is set for wires, so a
    // wire starts at style 0.
    const short id = sheet.GetOptions().AddLineStyle(LineStyleRecord{2, 3, 0xFF}, -1);
    sheet.GetOptions().SetDefaultLineStyle(KIND_LINE, id);
    CDrawLine line(&sheet, KIND_LINE);
    EXPECT_EQ(line.GetStyle(), id);
    CDrawLine wire(&sheet, KIND_WIRE);
    EXPECT_EQ(wire.GetStyle(), 0);
}

TEST_F(DrawLineTest, XmlElementsCarryStyleOnlyWhenNeeded)
{
    struct Case {
        int kind;
        bool builtIn;
        const char* xml;
    };
    // A style attribute is written only when the built-in look is off, as it is for the graphic
    // line. Coordinates are written at a fifth of their design value: (10,20) becomes
    // '2.00000,4.00000'.
    const Case cases[] = {
        {KIND_WIRE, true, "<WIRE a='2.00000,4.00000' b='20.00000,4.00000'/>"},
        {KIND_WIRE, false, "<WIRE style='1' a='2.00000,4.00000' b='20.00000,4.00000'/>"},
        {KIND_BUS, true, "<BUS a='2.00000,4.00000' b='20.00000,4.00000'/>"},
        {KIND_BUS, false, "<BUS style='1' a='2.00000,4.00000' b='20.00000,4.00000'/>"},
        {KIND_LINE, false, "<LINE style='1' a='2.00000,4.00000' b='20.00000,4.00000'/>"},
    };
    for (const Case& c : cases) {
        // No sheet is needed to build, write and read a single line.
        CDrawLine line(nullptr, c.kind);
        line.a = CDoublePoint(10, 20);
        line.b = CDoublePoint(100, 20);
        line.SetBuiltInLook(c.builtIn);
        line.SetStyle(1);
        // Reading the element back must give the same kind, look and ends, and writing it again
        // must give the same text.
        const std::string element = Element(line);
        EXPECT_NE(element.find(c.xml), std::string::npos) << element;
        auto loaded = ReadXml(element, nullptr);
        ASSERT_TRUE(loaded);
        auto* back = dynamic_cast<CDrawLine*>(loaded.get());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetKind(), c.kind);
        EXPECT_EQ(back->HasBuiltInLook(), c.builtIn);
        EXPECT_EQ(back->a, line.a);
        EXPECT_EQ(back->b, line.b);
        EXPECT_EQ(Element(*back), element);
    }
}

TEST_F(DrawLineTest, SheetOfEveryOrientationAndStyleSavesLoadsAndSavesIdentically)
{
    const short dashed = sheet.GetOptions().AddLineStyle(LineStyleRecord{2, 3, 0x0000FF}, -1);
    const short thick = sheet.GetOptions().AddLineStyle(LineStyleRecord{0, 4, 0x00FF00}, -1);
    // The geometries cover both directions of horizontal and vertical lines, a slope, fractional
    // ends, and ends at ±1e5.
    const std::pair<CDoublePoint, CDoublePoint> geometry[] = {
        {{0, 0}, {100, 0}}, {{100, 0}, {0, 0}}, {{0, 0}, {0, 100}}, {{0, 100}, {0, 0}},
        {{0, 0}, {30, 40}}, {{30.2, -40.6}, {-0.4, 0.8}}, {{1e5, -1e5}, {-1e5, 1e5}},
    };
    // 3 kinds × 7 geometries × 3 styles give 63 lines. Only wires and buses with style 0 keep the
    // built-in look.
    for (const int kind : {KIND_WIRE, KIND_BUS, KIND_LINE}) {
        for (const auto& [a, b] : geometry) {
            for (const short style : {short(0), dashed, thick}) {
                CDrawLine* line = AddLine(sheet, kind, a, b);
                line->SetBuiltInLook(kind != KIND_LINE && style == 0);
                line->SetStyle(static_cast<unsigned short>(style));
            }
        }
    }
    const std::string first = SheetXml(sheet);
    TestSheet other;
    xml_test::XmlInput input(first);
    CXMLReader& reader = input.Reader();
    ASSERT_TRUE(other.sheet.LoadXml(reader, false));
    EXPECT_EQ(other.sheet.GetObjectCount(), sheet.GetObjectCount());
    EXPECT_EQ(SheetXml(other.sheet), first);
    // The loaded styles are the same records.
    auto it = other.sheet.GetObjects().begin();
    // The two sheets are walked in step, so objects must load in the order they were saved.
    for (const CDrawingObject* o : sheet.GetObjects()) {
        const auto* mine = dynamic_cast<const CDrawLine*>(o);
        const auto* theirs = dynamic_cast<const CDrawLine*>(*it++);
        ASSERT_TRUE(mine && theirs);
        EXPECT_EQ(mine->GetPen(), theirs->GetPen());
    }
}

TEST_F(DrawLineTest, LineWithoutStyleTakesTheEntryOfTheDefaultFileId)
{
    // With no style attribute, a graphic line loads with style 0 and without the built-in look. It
    // is written back with style='0'.
    auto loaded = ReadXml("<LINE a=\"0,0\" b=\"2,0\"/>", &sheet);
    ASSERT_TRUE(loaded);
    auto* line = dynamic_cast<CDrawLine*>(loaded.get());
    EXPECT_FALSE(line->HasBuiltInLook());
    EXPECT_EQ(line->GetStyle(), 0);
    EXPECT_NE(Element(*line).find("<LINE style='0' a='0.00000,0.00000' b='2.00000,0.00000'/>"), std::string::npos);
}

TEST_F(DrawLineTest, LegacyRecordsOfWiresAndBusesLoad)
{
    Bytes body;
    // Code 19 makes a wire and code 20 a bus, each followed by its two points, and a zero byte
    // follows the last record. The zero-length wire is still loaded.
    body.Byte(19).Point(10, 20).Point(30, 20);
    body.Byte(20).Point(-5, 0).Point(-5, 700);
    body.Byte(19).Point(0, 0).Point(0, 0);
    body.Byte(0);
    const std::string header = LegacyHeader();
    CStreamMemory stream;
    stream.Write(header.data(), static_cast<UINT>(header.size()));
    stream.Write(body.data.data(), static_cast<UINT>(body.data.size()));
    // The stream is rewound so the reader starts at the header.
    stream.SetPosition(0);
    CTavrinDoc::ObjectVector out;
    bool read = false;
    ASSERT_TRUE(ReadLegacyObjects(sheet, stream, false, out, read));
    ASSERT_TRUE(read);
    ASSERT_EQ(out.size(), 3u);
    const int kinds[] = {KIND_WIRE, KIND_BUS, KIND_WIRE};
    const CDoublePoint points[][2] = {{{10, 20}, {30, 20}}, {{-5, 0}, {-5, 700}}, {{0, 0}, {0, 0}}};
    for (size_t i = 0; i < out.size(); ++i) {
        auto* line = dynamic_cast<CDrawLine*>(out[i].get());
        ASSERT_TRUE(line) << i;
        EXPECT_EQ(line->GetKind(), kinds[i]);
        EXPECT_TRUE(line->HasBuiltInLook());
        EXPECT_EQ(line->a, points[i][0]);
        EXPECT_EQ(line->b, points[i][1]);
    }
}

TEST_F(DrawLineTest, TruncatedLegacyRecordThrowsInsteadOfReadingPastTheEnd)
{
    // Each cut leaves less than the two points. Loading must throw CStreamException for every
    // length from 0 to 15 bytes.
    for (int cut = 0; cut < 16; ++cut) {
        Bytes b;
        b.Point(1, 2).Point(3, 4);
        b.data.resize(static_cast<size_t>(cut));
        CStreamMemory stream;
        b.To(stream);
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(19, &sheet, stream), CStreamException) << cut;
    }
}

// ---- painting ----------------------------------------------------------------------

TEST_F(DrawLineTest, PaintColoursAndWidthsInEachState)
{
    sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_WIRE, 0x123456);
    sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_BUS, 0x654321);
    // Styled lines use this record: its width of 3 paints at 6 at zoom 2. Built-in wires and buses
    // paint at widths 1 and 10.
    const short styled = sheet.GetOptions().AddLineStyle(LineStyleRecord{0, 3, 0x00AA00}, -1);
    struct Case {
        int kind;
        bool builtIn;
        COLORREF colour;
        int width;  // at zoom 2
    };
    const Case cases[] = {
        {KIND_WIRE, true, 0x123456, 1},
        {KIND_BUS, true, 0x654321, 10},
        {KIND_WIRE, false, 0x00AA00, 6},
        {KIND_LINE, false, 0x00AA00, 6},
    };
    for (const Case& c : cases) {
        CDrawLine line(&sheet, c.kind);
        line.SetBuiltInLook(c.builtIn);
        line.SetStyle(static_cast<unsigned short>(styled));
        line.a = CDoublePoint(0, 0);
        line.b = CDoublePoint(50, 0);
        // A 50-unit segment is 100 device units long at zoom 2 and stays horizontal in every
        // state.
        for (const int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES}) {
            const auto lines = wiring_test::Paint(line, state, 2.0).Of(DrawRecord::Line);
            ASSERT_EQ(lines.size(), 1u);
            // The colour passes through CContext::PaintColour for the state. The last line of the
            // test checks that the selected state gives kSelectionColour for one colour.
            EXPECT_EQ(lines[0].pen.colour, CContext::PaintColour(c.colour, state)) << c.kind << " " << state;
            EXPECT_EQ(lines[0].pen.width, c.width);
            EXPECT_EQ(lines[0].points[1].x - lines[0].points[0].x, 100);
            EXPECT_EQ(lines[0].points[1].y, lines[0].points[0].y);
        }
    }
    EXPECT_EQ(CContext::PaintColour(0x123456, PAINT_SELECTED), kSelectionColour);
}

TEST_F(DrawLineTest, RubberBandShowsTheElbowAndTheSnapMarker)
{
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    AddLine(sheet, KIND_WIRE, {100, -50}, {100, 50});
    // Right-angle mode draws the band as two legs.
    CDrawingToolSettings::Current().SetLineMode(CDrawLine::DRAW_MODE_90);
    tool.OnLButtonDown({0, 20}, {0, 20});
    // The wire at x = 100 runs from −50 to 50, so (100,0) is on its middle, which gives a junction
    // at the end.
    tool.OnMouseMove({100, 0}, {101, 0});  // snaps onto the middle of the wire
    EXPECT_TRUE(tool.IsEndOnConnection());
    EXPECT_TRUE(tool.HasJunctionAtEnd());
    const auto painted = wiring_test::Paint(tool, PAINT_SELECTED, 1.0);
    const auto lines = painted.Of(DrawRecord::Line);
    // From (0,20) to (100,0): a horizontal leg 100 long at the start's height, then a vertical leg
    // 20 long to the wire.
    ASSERT_EQ(lines.size(), 2u) << "both legs of the elbow";
    EXPECT_EQ(lines[0].points[1].x - lines[0].points[0].x, 100) << "first the horizontal leg";
    EXPECT_EQ(lines[0].points[1].y, lines[0].points[0].y);
    EXPECT_EQ(lines[1].points[1].x, lines[1].points[0].x);
    EXPECT_EQ(lines[1].points[0].y - lines[1].points[1].y, 20);
    EXPECT_EQ(painted.Of(DrawRecord::Ellipse).size(), 2u) << "snap marker and junction dot";
}

// ---- the tools ---------------------------------------------------------------------

TEST_F(DrawLineTest, FreeChainCommitsEachClickAndARightClickEndsIt)
{
    // In free mode each click commits the segment from the previous click and starts the next one
    // there.
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    tool.OnMouseMove({0, 0}, {0.4, 0.3});
    tool.OnLButtonDown({0, 0}, {0.4, 0.3});
    tool.OnMouseMove({50, 0}, {50, 0});
    tool.OnLButtonDown({50, 0}, {50, 0});
    tool.OnMouseMove({50, 40}, {50, 40});
    tool.OnLButtonDown({50, 40}, {50, 40});
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-50,0", "50,0-50,40"}));
    EXPECT_EQ(tool.placing, 0);
    // The first right click closes the running chain and returns 1. With no chain running, the
    // next one returns 0.
    EXPECT_EQ(tool.OnRButtonUp({50, 40}, {50, 40}), 1);
    EXPECT_EQ(tool.placing, 1);
    EXPECT_EQ(tool.OnRButtonUp({50, 40}, {50, 40}), 0) << "a right click without a chain ends the tool";
    // The chain's ends lie on no other wire, and its corner joins two segment ends, so no dots
    // appear.
    EXPECT_EQ(Dots(sheet), Strings{});
}

TEST_F(DrawLineTest, ChainStartedOnTheMiddleOfAWireAddsADotAndTakesItsLook)
{
    const short style = sheet.GetOptions().AddLineStyle(LineStyleRecord{2, 1, 0xFF}, -1);
    CDrawLine* existing = AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    existing->SetBuiltInLook(false);
    existing->SetStyle(static_cast<unsigned short>(style));
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    // Starting on the middle of a styled wire copies that wire's look and style into the tool. No
    // dot is added until a segment is committed.
    tool.OnLButtonDown({50, 0}, {51, 2});
    // The dot comes with the segment that needs it, in its undo step.
    EXPECT_EQ(Dots(sheet), Strings{});
    EXPECT_FALSE(tool.HasBuiltInLook());
    EXPECT_EQ(tool.GetStyle(), style);
    tool.OnMouseMove({50, 50}, {50, 50});
    tool.OnLButtonDown({50, 50}, {50, 50});
    tool.OnRButtonUp({50, 50}, {50, 50});
    // Committing the first segment splits the wire at the start point into 0–50 and 50–100, and
    // adds the dot at (50,0). Every wire, the new one included, has the copied style.
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-50,0", "50,0-100,0", "50,0-50,50"}));
    EXPECT_EQ(Dots(sheet), Strings{"50,0"});
    for (const CDrawingObject* o : sheet.GetObjects()) {
        if (const auto* w = dynamic_cast<const CDrawLine*>(o)) {
            EXPECT_EQ(w->GetStyle(), style);
        }
    }
}

TEST_F(DrawLineTest, ChainStartedOnAWireEndAddsNoDot)
{
    AddLine(sheet, KIND_WIRE, {0, 0}, {100, 0});
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    // Starting on an end of a wire neither splits it nor adds a dot.
    tool.OnLButtonDown({100, 0}, {99, 1});
    tool.OnMouseMove({100, 50}, {100, 50});
    tool.OnLButtonDown({100, 50}, {100, 50});
    tool.OnRButtonUp({100, 50}, {100, 50});
    EXPECT_EQ(Dots(sheet), Strings{});
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-100,0", "100,0-100,50"}));
}

TEST_F(DrawLineTest, RightAngleModeCommitsTheFirstLegAndContinuesFromTheCorner)
{
    CDrawingToolSettings::Current().SetLineMode(CDrawLine::DRAW_MODE_90);
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    tool.OnLButtonDown({0, 0}, {0, 0});
    // A move from (0,0) to (50,30) picks the horizontal-first elbow.
    tool.OnMouseMove({50, 30}, {50, 30});
    EXPECT_EQ(tool.GetElbow(), CDrawLine::ELBOW_HORIZONTAL_FIRST);
    // A click commits only the first leg, 0,0–50,0. The tool carries on from the corner (50,0),
    // with its end still at (50,30).
    tool.OnLButtonDown({50, 30}, {50, 30});
    EXPECT_EQ(Segments(sheet), Strings{"0,0-50,0"});
    EXPECT_EQ(tool.a, CDoublePoint(50, 0));
    EXPECT_EQ(tool.b, CDoublePoint(50, 30));
    // A second click at the same point commits the vertical leg.
    tool.OnLButtonDown({50, 30}, {50, 30});
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-50,0", "50,0-50,30"}));
}

TEST_F(DrawLineTest, RightAngleClickOnAConnectionCommitsBothLegsAndEndsTheChain)
{
    AddLine(sheet, KIND_WIRE, {100, -50}, {100, 50});
    CDrawingToolSettings::Current().SetLineMode(CDrawLine::DRAW_MODE_90);
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    tool.OnLButtonDown({0, 0}, {0, 0});
    // Moving straight down first fixes the vertical-first elbow for the later move.
    tool.OnMouseMove({0, 30}, {0, 30});  // vertical first from now on
    tool.OnMouseMove({100, 30}, {99, 30});
    EXPECT_EQ(tool.GetElbow(), CDrawLine::ELBOW_VERTICAL_FIRST);
    // Ending on the wire at x = 100 commits both legs, splits that wire at (100,30), adds the dot
    // there and closes the chain.
    tool.OnLButtonDown({100, 30}, {99, 30});
    EXPECT_EQ(tool.placing, 1) << "the chain ended";
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-0,30", "0,30-100,30", "100,-50-100,30", "100,30-100,50"}));
    EXPECT_EQ(Dots(sheet), Strings{"100,30"});
}

TEST_F(DrawLineTest, FortyFiveDegreeModeTable)
{
    CDrawingToolSettings::Current().SetLineMode(CDrawLine::DRAW_MODE_45);
    struct Case {
        double x, y, ex, ey;
    };
    // From (0,0) the end is pulled to horizontal, vertical or a diagonal. A diagonal takes the
    // smaller offset, so (10,9) ends at (9,9) and (−10,9) at (−9,9). This mode never uses an
    // elbow.
    const Case cases[] = {
        {10, 3, 10, 0}, {3, 10, 0, 10}, {10, 9, 9, 9}, {-10, 9, -9, 9}, {-3, -10, 0, -10}, {10, -10, 10, -10},
    };
    for (const Case& c : cases) {
        CDrawLine tool(&sheet, KIND_BUS);
        tool.ShowProperties(0);
        tool.OnLButtonDown({0, 0}, {0, 0});
        tool.OnMouseMove({c.x, c.y}, {c.x, c.y});
        EXPECT_EQ(tool.b, CDoublePoint(c.ex, c.ey)) << c.x << "," << c.y;
        EXPECT_EQ(tool.GetElbow(), CDrawLine::ELBOW_NONE);
        // The right click closes this tool's chain before the next case makes a new tool.
        tool.OnRButtonUp({0, 0}, {0, 0});
    }
}

TEST_F(DrawLineTest, PressDragReleaseCommitsOneSegmentAndAShortOneIsAClick)
{
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.ShowProperties(0);
    // A press, a drag of 30 and a release commit one segment and end the chain.
    tool.OnLButtonDown({0, 0}, {0, 0});
    tool.OnMouseMove({30, 0}, {30, 0});
    tool.OnLButtonUp({30, 0}, {30, 0});
    EXPECT_EQ(Segments(sheet), Strings{"0,0-30,0"});
    EXPECT_EQ(tool.placing, 1);

    // A drag of only 5 counts as a click. The tool enters click mode with placing 0 and ignores
    // the next release. A double click then commits the segment and leaves click mode.
    tool.OnLButtonDown({0, 50}, {0, 50});
    tool.OnMouseMove({5, 50}, {5, 50});
    tool.OnLButtonUp({5, 50}, {5, 50});
    EXPECT_TRUE(tool.IsClickMode());
    EXPECT_EQ(tool.placing, 0);
    tool.OnMouseMove({40, 50}, {40, 50});
    tool.OnLButtonUp({40, 50}, {40, 50});  // ignored in click mode
    EXPECT_EQ(Segments(sheet).size(), 1u);
    tool.OnLButtonDblClk({40, 50}, {40, 50});
    EXPECT_EQ(Segments(sheet), (Strings{"0,0-30,0", "0,50-40,50"}));
    EXPECT_FALSE(tool.IsClickMode());
}

TEST_F(DrawLineTest, EndEditAndFinishDrawingCloseARunningChain)
{
    CDrawLine tool(&sheet, KIND_BUS);
    tool.ShowProperties(0);
    tool.OnLButtonDown({0, 0}, {0, 0});
    tool.OnMouseMove({20, 0}, {20, 0});
    // FinishDrawing after only a start click closes the chain without a segment, and EndEdit does
    // the same.
    tool.FinishDrawing({20, 0});
    EXPECT_EQ(tool.placing, 1);
    tool.OnLButtonDown({0, 0}, {0, 0});
    tool.EndEdit();
    EXPECT_EQ(tool.placing, 1);
    EXPECT_TRUE(Segments(sheet, KIND_BUS).empty()) << "nothing clicked, nothing committed";
}

// ---- handles, straightening, transforms -------------------------------------------

TEST_F(DrawLineTest, HitHandleAndCursor)
{
    CDrawLine line(&sheet, KIND_WIRE);
    line.a = CDoublePoint(0, 0);
    line.b = CDoublePoint(50, 0);
    // The hit handle is 1 near a and 2 near b. The middle of the line is no handle (−1).
    EXPECT_EQ(line.HitHandle({2, -2}), 1);
    EXPECT_EQ(line.HitHandle({48, 1}), 2);
    EXPECT_EQ(line.HitHandle({25, 0}), -1);
    // The cursor is 8 near an end and the move cursor on the line. Five units away it is −1, and
    // the distance there is the perpendicular 5.
    EXPECT_EQ(line.GetHitCursor({1, 1}), 8);
    EXPECT_EQ(line.GetHitCursor({25, 0}), kMoveCursor);
    EXPECT_EQ(line.GetHitCursor({25, 5}), -1);
    EXPECT_DOUBLE_EQ(line.Distance({25, 5}), 5.0);
}

TEST_F(DrawLineTest, HandleDragKeepsAttachedWiresUnlessCtrlIsHeld)
{
    // Both runs drag b of the first wire by (0,19), which the grid snaps to 20. With auto drag on
    // and Ctrl up, the attached wire's end moves with it. With Ctrl held, that end stays at
    // (50,0).
    for (const bool ctrl : {false, true}) {
        TestSheet t;
        t.sheet.GetOptions().SetAutoDrag(1);
        CDrawLine* w = AddLine(t.sheet, KIND_WIRE, {0, 0}, {50, 0});
        AddLine(t.sheet, KIND_WIRE, {50, 0}, {50, 50});
        t.sheet.Select(w);
        w->ShowProperties(1);
        w->DragHandleWith(2, {0, 19}, ctrl);  // snapped onto the grid: 20
        EXPECT_EQ(w->b, CDoublePoint(50, 20));
        EXPECT_EQ(Segments(t.sheet), ctrl ? (Strings{"0,0-50,20", "50,0-50,50"})
                                          : (Strings{"0,0-50,20", "50,20-50,50"}))
            << ctrl;
    }
}

TEST_F(DrawLineTest, StraighteningMovesTheFartherEnd)
{
    struct Case {
        int command;
        CDoublePoint a, b, click, ea, eb;
    };
    // The end farther from the click moves. For the vertical command near a, b takes a's x:
    // (40,30) becomes (0,30). Near b, a takes b's x: (0,0) becomes (40,0). A command that would
    // collapse a line lying at right angles to it leaves the line as it is.
    const Case cases[] = {
        {CDrawLine::kCmdVertical, {0, 0}, {40, 30}, {2, 1}, {0, 0}, {0, 30}},
        {CDrawLine::kCmdVertical, {0, 0}, {40, 30}, {38, 29}, {40, 0}, {40, 30}},
        {CDrawLine::kCmdHorizontal, {0, 0}, {40, 30}, {2, 1}, {0, 0}, {40, 0}},
        {CDrawLine::kCmdHorizontal, {0, 0}, {40, 30}, {38, 29}, {0, 30}, {40, 30}},
        {CDrawLine::kCmdVertical, {0, 0}, {40, 0}, {2, 0}, {0, 0}, {40, 0}},
        {CDrawLine::kCmdHorizontal, {0, 0}, {0, 40}, {0, 2}, {0, 0}, {0, 40}},
    };
    for (const Case& c : cases) {
        // Each case has a fresh sheet holding only its wire.
        TestSheet t;
        CDrawLine* w = AddLine(t.sheet, KIND_WIRE, c.a, c.b);
        t.sheet.Select(w);
        w->ShowProperties(1);
        w->OnContextCommand(c.command, c.click);
        EXPECT_EQ(w->a, c.ea) << c.command << " " << c.click.x;
        EXPECT_EQ(w->b, c.eb) << c.command << " " << c.click.x;
    }
}

TEST_F(DrawLineTest, TransformsTurnAboutTheGivenCentreZeroIncluded)
{
    struct Case {
        int mode;
        CDoublePoint centre;
        CDoublePoint ea, eb;
    };
    // The line runs from (20,10) to (30,10). A counter-clockwise turn takes an offset (dx,dy) to
    // (dy,−dx): about (10,10), (10,0) becomes (0,−10), so a lands at (10,0). Mirroring maps x to
    // 2·cx − x. The rows with centre (0,0) check that zero is used as a real centre.
    const Case cases[] = {
        {TRANSFORM_ROTATE_CCW, {10, 10}, {10, 0}, {10, -10}},
        {TRANSFORM_ROTATE_CW, {10, 10}, {10, 20}, {10, 30}},
        {TRANSFORM_MIRROR, {10, 10}, {0, 10}, {-10, 10}},
        {TRANSFORM_ROTATE_CCW, {0, 0}, {10, -20}, {10, -30}},
        {TRANSFORM_MIRROR, {0, 0}, {-20, 10}, {-30, 10}},
    };
    for (const Case& c : cases) {
        for (const int kind : {KIND_WIRE, KIND_BUS, KIND_LINE}) {
            CDrawLine line(&sheet, kind);
            line.a = CDoublePoint(20, 10);
            line.b = CDoublePoint(30, 10);
            line.Transform(c.centre.x, c.centre.y, c.mode);
            EXPECT_EQ(line.a, c.ea) << c.mode << " about " << c.centre.x;
            EXPECT_EQ(line.b, c.eb) << c.mode << " about " << c.centre.x;
        }
    }
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.a = CDoublePoint(20, 10);
    tool.b = CDoublePoint(30, 10);
    // With the in-place flag the line turns about its own a: b's offset (10,0) goes to (0,10),
    // giving (20,20).
    tool.Transform(0, 0, TRANSFORM_ROTATE_CW, true);
    EXPECT_EQ(tool.a, CDoublePoint(20, 10)) << "in place turns about a";
    EXPECT_EQ(tool.b, CDoublePoint(20, 20));
}

// ---- restyling -----------------------------------------------------------------------

TEST_F(DrawLineTest, RestylingTheNetChangesOnlyWiresOfThatNet)
{
    const short style = sheet.GetOptions().AddLineStyle(LineStyleRecord{1, 2, 0xFF}, -1);
    CDrawLine* w1 = AddLine(sheet, KIND_WIRE, {0, 0}, {50, 0});
    CDrawLine* w2 = AddLine(sheet, KIND_WIRE, {50, 0}, {50, 50});
    CDrawLine* w3 = AddLine(sheet, KIND_WIRE, {0, 100}, {50, 100});
    CDrawLine* b1 = AddLine(sheet, KIND_BUS, {0, 200}, {50, 200});
    CDrawLine* b2 = AddLine(sheet, KIND_BUS, {0, 300}, {50, 300});
    int builds = 0;
    CFakeEditor editor;
    // The stub counts net builds and puts w1 and w2 in net 1 and w3 in net 2.
    editor.stampNetNumbers = [&](CTavrinDoc&) {
        ++builds;
        w1->SetNetNumber(1);
        w2->SetNetNumber(1);
        w3->SetNetNumber(2);
        return true;
    };
    // The whole net is restyled, and style becomes the default for both wires and buses.
    CDrawingToolSettings::Current().wholeNet = true;
    sheet.GetOptions().SetDefaultLineStyle(KIND_WIRE, style);
    sheet.GetOptions().SetDefaultLineStyle(KIND_BUS, style);

    const std::size_t levels = sheet.GetUndoLevelCount();
    sheet.SetNewUndoLevel();
    w1->ShowProperties(1);  // the panel's switch shows the segment's look...
    EXPECT_TRUE(CDrawingToolSettings::Current().builtInLook);
    CDrawingToolSettings::Current().builtInLook = false;  // ...and the user clears it
    // One net build restyles w1 and its net mate w2 to the default style and clears their built-in
    // look. w3, in another net, keeps its look.
    w1->ApplyDefaultStyle();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(w1->GetStyle(), style);
    EXPECT_FALSE(w2->HasBuiltInLook());
    EXPECT_EQ(w2->GetStyle(), style);
    EXPECT_TRUE(w3->HasBuiltInLook());
    EXPECT_GT(sheet.GetUndoLevelCount(), levels) << "the restyled wire is recorded";

    b1->ShowProperties(1);
    CDrawingToolSettings::Current().builtInLook = false;
    // Buses are restyled without a net build, and only the chosen bus changes.
    b1->ApplyDefaultStyle();
    EXPECT_EQ(builds, 1) << "buses have no nets";
    EXPECT_FALSE(b1->HasBuiltInLook());
    EXPECT_TRUE(b2->HasBuiltInLook());
    EXPECT_TRUE(w3->HasBuiltInLook());

    // One undo restores w2's built-in look. The wire is found by its ends rather than through the
    // w2 pointer.
    sheet.Undo(true);
    const CDrawLine* restored = nullptr;
    for (const CDrawingObject* o : sheet.GetObjects())
        if (o->GetKind() == KIND_WIRE && o->a == CDoublePoint(50, 0) && o->b == CDoublePoint(50, 50))
            restored = dynamic_cast<const CDrawLine*>(o);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->HasBuiltInLook()) << "undo brings the old look back";
}

TEST_F(DrawLineTest, CloneIsAFinishedSegmentRecordedForUndo)
{
    // placing 0 puts the tool mid-chain before it is copied.
    CDrawLine tool(&sheet, KIND_WIRE);
    tool.a = CDoublePoint(0, 0);
    tool.b = CDoublePoint(10, 0);
    tool.placing = 0;
    // The copy is added to the sheet as a finished segment, with placing 1, no end connection and
    // an undo step.
    CDrawingObject* copy = tool.Clone();
    ASSERT_TRUE(sheet.Contains(copy));
    EXPECT_EQ(tool.placing, 0) << "copying leaves the tool as it was";
    auto* line = dynamic_cast<CDrawLine*>(copy);
    EXPECT_EQ(line->placing, 1);
    EXPECT_FALSE(line->IsEndOnConnection());
    EXPECT_TRUE(sheet.CanUndo());
}

TEST_F(DrawLineTest, TheBandFollowingTheMouseRepaintsOnlyItselfAndTheClickRepaintsTheSheet)
{
    // A view keeps the objects under a repaint marked tool-only and draws
    // only the tool again there: only the band's own moves may be marked so.
    CDrawingToolSettings::Current().SetLineMode(CDrawLine::DRAW_MODE_90);
    auto made = std::make_unique<CDrawLine>(&sheet, KIND_WIRE);
    made->ShowProperties(0);
    CDrawLine* tool = made.get();
    sheet.SelectTool(std::move(made));
    ASSERT_EQ(sheet.GetTool(), tool);
    // Clears the design's repaint list, runs the action, and returns the tool-only mark of each
    // rectangle the action added.
    auto marks = [&](auto&& action) {
        s.design.rects.clear();
        action();
        std::vector<bool> toolOnly;
        for (const doc_invalidrect& r : s.design.rects)
            toolOnly.push_back(r.m_toolOnly);
        return toolOnly;
    };
    // True only for a non-empty list whose marks all equal value, so an action that repaints
    // nothing fails.
    auto all = [](const std::vector<bool>& v, bool value) {
        return !v.empty() && std::all_of(v.begin(), v.end(), [&](bool b) { return b == value; });
    };

    EXPECT_TRUE(all(marks([&] { sheet.ToolMouseMove({0, 0}, {0, 0}); }), true)) << "the start point follows the mouse";
    // A press and release without movement leave the chain running from (0,0), so the next move
    // drags the band.
    sheet.ToolLButtonDown({0, 0}, {0, 0});
    sheet.ToolLButtonUp({0, 0}, {0, 0});
    EXPECT_TRUE(all(marks([&] { sheet.ToolMouseMove({100, 50}, {100, 50}); }), true)) << "the band moves";
    // Called outside the sheet's input the same move is an ordinary repaint.
    EXPECT_TRUE(all(marks([&] { tool->OnMouseMove({150, 50}, {150, 50}); }), false));

    // The click lays the first leg on the sheet: its place is repainted as
    // the sheet's, not as the tool's.
    const auto click = marks([&] { sheet.ToolLButtonDown({150, 50}, {150, 50}); });
    // In right-angle mode the click at (150,50) commits the horizontal leg 0,0–150,0.
    ASSERT_EQ(Segments(sheet), (Strings{"0,0-150,0"}));
    EXPECT_TRUE(all(click, false));
    // Some repainted rectangle must span the new wire from x = 0 to 150 at y = 0.
    bool covered = false;
    for (const doc_invalidrect& r : s.design.rects)
        covered = covered || (r.m_rect.left <= 0 && r.m_rect.right >= 150 && r.m_rect.top <= 0 && r.m_rect.bottom >= 0);
    EXPECT_TRUE(covered) << "the new wire's place is repainted";

    // A tool whose move may change other objects (the select tool) never
    // marks its repaints tool-only.
    sheet.ToolRButtonUp({150, 50}, {150, 50});
    // With the right click before it, this closes the chain and then ends the wire tool, leaving
    // the select tool.
    sheet.ToolRButtonUp({150, 50}, {150, 50});
    ASSERT_NE(sheet.GetTool(), nullptr);
    ASSERT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_FALSE(sheet.GetTool()->MoveChangesOnlyItself());
    // Pressing where nothing lies and then moving starts the selection band.
    sheet.ToolLButtonDown({300, 300}, {300, 300});
    const auto band = marks([&] { sheet.ToolMouseMove({400, 380}, {400, 380}); });
    EXPECT_FALSE(band.empty()) << "the selection band repaints";
    EXPECT_TRUE(std::none_of(band.begin(), band.end(), [](bool b) { return b; }));
    sheet.ToolLButtonUp({400, 380}, {400, 380});
}

}  // namespace
