// The sheet origin marker: placing with the tool, keeping the options
// record's origin in step through undo records, picking, painting, files.
#include <gtest/gtest.h>

#include "objects/DrawOrigin.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// Symbol sheet on a fake design with auto-snap off, zoom 1 and view origin 0, so a clicked point
// lands on the sheet unchanged.
struct OriginSheet {
    CFakeDesign design;
    CTestSymbolSheet sheet{&design};
    OriginSheet()
    {
        sheet.GetOptions().SetAutoSnap(0);
        sheet.GetViewTransform().SetZoom(1.0);
        sheet.GetViewTransform().SetOriginXY(0, 0);
    }
    // Gathers every origin-kind object in sheet order. The tests use it to prove that repeated
    // clicks never leave more than one marker.
    std::vector<CDrawingObject*> Markers() const
    {
        std::vector<CDrawingObject*> out;
        for (CDrawingObject* o : sheet.GetObjects())
            if (o->GetKind() == KIND_ORIGIN)
                out.push_back(o);
        return out;
    }
};

TEST(DrawOrigin, FixedAnswersAndPicking)
{
    CDrawOrigin marker(nullptr);
    // A new marker has no position. Until placed, Distance answers the far value 100000 and no
    // rectangle, however large, meets it, so it cannot be picked.
    EXPECT_FALSE(marker.a.IsValid());
    EXPECT_EQ(marker.placing, 1);
    EXPECT_EQ(marker.GetKind(), 29);
    EXPECT_EQ(marker.GetToolCommandId(), DocumentedCommandId(ID_TOOL_ORIGIN));
    EXPECT_TRUE(marker.IsDrawingAid());
    wxString name;
    EXPECT_EQ(marker.GetName(name), wxS("Origin"));
    EXPECT_DOUBLE_EQ(marker.Distance({0, 0}), 100000.0);
    EXPECT_FALSE(marker.IntersectsRect(-1e9, 1e9, -1e9, 1e9));
    marker.a = marker.b = CDoublePoint(100, 100);
    // Within the pick radius the distance is 0 (3 away), beyond it the plain distance (5 away
    // gives 5). The move cursor reaches 9 units out but not 10.
    EXPECT_DOUBLE_EQ(marker.Distance({103, 100}), 0);
    EXPECT_DOUBLE_EQ(marker.Distance({105, 100}), 5);
    EXPECT_EQ(marker.GetHitCursor({109, 100}), kMoveCursor);
    EXPECT_EQ(marker.GetHitCursor({110, 100}), -1);
    EXPECT_TRUE(marker.IntersectsRect(100, 100, 100, 100));
    // Rectangles are given as left, right, top, bottom; a zero-size one on the point meets it, one
    // starting 0.5 to the right does not.
    EXPECT_FALSE(marker.IntersectsRect(100.5, 200, 0, 200));
}

TEST(DrawOrigin, FirstClickAddsAMarkerLaterClicksMoveIt)
{
    OriginSheet s;
    s.sheet.SelectTool(std::make_unique<CDrawOrigin>(&s.sheet));
    s.sheet.ToolLButtonDown({10, 20}, {10, 20});
    ASSERT_EQ(s.Markers().size(), 1u);
    EXPECT_EQ(s.sheet.GetOptions().GetOrigin(), CDoublePoint(10, 20));
    CDrawingObject* marker = s.Markers().front();
    const std::size_t levels = s.sheet.GetUndoLevelCount();
    // The second click moves the existing marker instead of adding one. It costs exactly one undo
    // level holding one record, and that record restores the options origin as well.
    s.sheet.ToolLButtonDown({50, 50}, {50, 50});
    ASSERT_EQ(s.Markers().size(), 1u) << "no second marker";
    EXPECT_EQ(s.Markers().front(), marker);
    EXPECT_EQ(marker->a, CDoublePoint(50, 50));
    EXPECT_EQ(s.sheet.GetOptions().GetOrigin(), CDoublePoint(50, 50));
    EXPECT_EQ(s.sheet.GetUndoLevelCount(), levels + 1);
    EXPECT_EQ(s.sheet.GetUndoLevel(s.sheet.GetUndoLevelCount() - 1).m_records.size(), 1u);
    // Undo brings the marker back to (10, 20), and the options origin with it.
    s.sheet.Undo(true);
    ASSERT_EQ(s.Markers().size(), 1u);
    EXPECT_EQ(s.Markers().front()->a, CDoublePoint(10, 20));
    EXPECT_EQ(s.sheet.GetOptions().GetOrigin(), CDoublePoint(10, 20));
}

TEST(DrawOrigin, DeletingTheOnlyMarkerUnsetsTheOrigin)
{
    OriginSheet s;
    s.sheet.SelectTool(std::make_unique<CDrawOrigin>(&s.sheet));
    s.sheet.ToolLButtonDown({10, 20}, {10, 20});
    CDrawingObject* marker = s.Markers().front();
    s.sheet.UnselectAll();
    s.sheet.Select(marker);
    s.sheet.SetNewUndoLevel();
    s.sheet.DeleteSelection();
    EXPECT_TRUE(s.Markers().empty());
    // With no marker left, the origin is unset and reads back as (0, 0).
    EXPECT_FALSE(s.sheet.GetOptions().IsOriginSet());
    EXPECT_EQ(s.sheet.GetOptions().GetOrigin(), CDoublePoint(0, 0));
}

TEST(DrawOrigin, ADesignSheetKeepsNoOrigin)
{
    TestSheet s;  // not a symbol sheet
    auto* marker = new CDrawOrigin(&s.sheet);
    marker->a = marker->b = CDoublePoint(10, 10);
    // Adding the marker to a schematic sheet clears its position. It then writes no element, and
    // the sheet's origin stays unset.
    s.sheet.Add(std::unique_ptr<CDrawingObject>(marker));
    EXPECT_FALSE(marker->a.IsValid());
    EXPECT_EQ(ElementOf(*marker), "");
    EXPECT_FALSE(s.sheet.GetOptions().IsOriginSet());
}

// Only the drawing of a symbol being edited takes its origin from the sheet's ORIGIN
// element; a schematic sheet reads the marker but keeps no origin, so its next save
// drops the element.
TEST(DrawOrigin, OnlySymbolSheetsTakeTheOriginFromTheFile)
{
    const std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<Tavro><ORIGIN pos='1,2'/></Tavro>";
    CFakeDesign design;
    CTavrinDoc schematic(&design);
    CTestSymbolSheet symbol(&design);
    // Both sheets read the same text and each keeps one origin object. Only the symbol sheet then
    // takes (1, 2) as its origin and writes it back.
    for (CTavrinDoc* sheet : {&schematic, static_cast<CTavrinDoc*>(&symbol)}) {
        ASSERT_TRUE(LoadSheetXml(*sheet, text));
        ASSERT_EQ(sheet->GetObjectCount(), 1u);
        EXPECT_EQ(sheet->GetObjects().front()->GetKind(), KIND_ORIGIN);
    }
    EXPECT_FALSE(schematic.GetOptions().IsOriginSet());
    EXPECT_EQ(SheetXml(schematic).find("<ORIGIN"), std::string::npos);
    EXPECT_TRUE(symbol.GetOptions().IsOriginSet());
    EXPECT_EQ(symbol.GetOptions().GetOrigin(), symbol.GetObjects().front()->a);
    // Coordinates are written with five decimals.
    EXPECT_NE(SheetXml(symbol).find("<ORIGIN pos='1.00000,2.00000'/>"), std::string::npos);
}

TEST(DrawOrigin, MovingTheMarkerMovesTheOrigin)
{
    OriginSheet s;
    s.sheet.SelectTool(std::make_unique<CDrawOrigin>(&s.sheet));
    s.sheet.ToolLButtonDown({10, 20}, {10, 20});
    // Offset alone, with no tool and no undo step, still pushes the new position into the options:
    // (10, 20) moved by (5, -5) gives (15, 15).
    s.Markers().front()->Offset(5, -5);
    EXPECT_EQ(s.sheet.GetOptions().GetOrigin(), CDoublePoint(15, 15));
}

TEST(DrawOrigin, XmlAndLegacyForms)
{
    CDrawOrigin marker(nullptr);
    marker.a = marker.b = CDoublePoint(12.5, -40);
    const std::string first = ElementOf(marker);
    // Only the element's start is pinned; the exact number text is then checked by comparing a
    // reread copy's element with this one.
    EXPECT_EQ(first.rfind("<ORIGIN pos='", 0), 0u) << first;
    auto loaded = ReadXml(XmlOf(marker), nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetKind(), KIND_ORIGIN);
    EXPECT_EQ(ElementOf(*loaded), first);
    EXPECT_EQ(loaded->b, loaded->a);
    // An element without a position makes an unset marker.
    auto bare = ReadXml("<ORIGIN/>", nullptr);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->a.IsValid());
    CStreamMemory stream;
    // The legacy record is just one point. Loading it leaves the marker out of placing state (0),
    // unlike a new marker.
    Bytes().Point(7, 8).To(stream);
    CDrawOrigin legacy(nullptr);
    legacy.LoadBinary(stream);
    EXPECT_EQ(legacy.a, CDoublePoint(7, 8));
    EXPECT_EQ(legacy.placing, 0);
}

TEST(DrawOrigin, PaintsACrossOrFullLinesWhenSelected)
{
    TestSheet s;
    s.sheet.GetDetails().SetSheetSize(1000, 800);
    CDrawOrigin marker(&s.sheet);
    marker.a = marker.b = CDoublePoint(100, 100);
    // Indexed by the paint state, one colour per state.
    const COLORREF colours[] = {0xD0D0D0, 0x808080, 0x8080C0};
    for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES}) {
        const Painted p = Paint(marker, state);
        const auto lines = p.Of(DrawRecord::Line);
        ASSERT_EQ(lines.size(), 2u) << state;
        EXPECT_EQ(lines[0].pen.colour, colours[state]);
        if (state == PAINT_SELECTED) {
            // When selected, the lines run across the sheet: with width 1000 the horizontal one
            // ends at 1150. An ellipse in the selection colour marks the point.
            EXPECT_EQ(lines[0].points[1].x, 1150) << "to the sheet width + 150";
            ASSERT_EQ(p.Of(DrawRecord::Ellipse).size(), 1u);
            EXPECT_EQ(p.Of(DrawRecord::Ellipse)[0].pen.colour, kSelectionColour);
        } else {
            // Otherwise a small cross 12 units wide with no ellipse.
            EXPECT_EQ(lines[0].points[1].x - lines[0].points[0].x, 12);
            EXPECT_TRUE(p.Of(DrawRecord::Ellipse).empty());
        }
    }
    CDrawOrigin unset(&s.sheet);
    // A marker never placed paints no record at all.
    EXPECT_TRUE(Paint(unset, PAINT_NORMAL).records.empty());
}

}  // namespace
