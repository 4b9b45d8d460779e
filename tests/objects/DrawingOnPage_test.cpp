// A symbol's drawing brought onto the page before its window first shows it:
// only a drawing that reaches left of or above the page moves, and each edge
// short of 100 units comes to 100; the origin marker and the options' origin
// move along; the move is no edit, and the sheet's index knows the new places.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "objects/DrawOrigin.h"
#include "objects/DrawingOnPage.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

TEST(DrawingOnPage, ADrawingOffThePageComesOnToItByWhatItLacks)
{
    const struct {
        const char* name;
        CDoublePoint low, high;  // the drawing's box
        double dx, dy;
    } cases[] = {
        {"left and top off the page", {-20, 30}, {40, 80}, 120, 70},
        {"left off, top far in", {-20, 150}, {40, 200}, 120, 0},
        {"only the top off", {200, -50}, {260, 10}, 0, 150},
        {"about the origin, as library elements are drawn", {-50, -15}, {50, 15}, 150, 115},
        {"on the page", {30, 40}, {90, 90}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeDesign design;
        CTestSymbolSheet sheet(&design);
        // Two shapes whose points run either way, and the origin marker.
        auto* first = new CTestPoint(&sheet, KIND_RECTANGLE, c.low, {c.low.x + 10, c.high.y});
        auto* second = new CTestPoint(&sheet, KIND_LINE, c.high, {c.low.x + 20, c.low.y});
        auto* origin = new CDrawOrigin(&sheet);
        origin->a = origin->b = c.low;
        for (CDrawingObject* object : {static_cast<CDrawingObject*>(first), static_cast<CDrawingObject*>(second),
                                       static_cast<CDrawingObject*>(origin)})
            sheet.Add(std::unique_ptr<CDrawingObject>(object));
        sheet.GetOptions().SetOrigin(origin->a);
        sheet.SetModifiedFlag(false);
        ASSERT_FALSE(sheet.IsModified());
        const CDoubleRect before = DrawingBox(sheet);
        ASSERT_EQ(before.left, c.low.x);
        ASSERT_EQ(before.top, c.low.y);
        ASSERT_EQ(before.right, c.high.x);
        ASSERT_EQ(before.bottom, c.high.y);
        const std::size_t levels = sheet.GetUndoLevelCount();
        design.hints.clear();

        const CDoubleRect after = BringDrawingOntoPage(sheet);
        EXPECT_EQ(after.left, c.low.x + c.dx);
        EXPECT_EQ(after.top, c.low.y + c.dy);
        EXPECT_EQ(after.right, c.high.x + c.dx);
        EXPECT_EQ(after.bottom, c.high.y + c.dy);
        const CDoubleRect measured = DrawingBox(sheet);
        EXPECT_EQ(measured.left, after.left);
        EXPECT_EQ(measured.top, after.top);
        EXPECT_EQ(second->a, CDoublePoint(c.high.x + c.dx, c.high.y + c.dy));
        EXPECT_EQ(origin->a, CDoublePoint(c.low.x + c.dx, c.low.y + c.dy));
        EXPECT_EQ(sheet.GetOptions().GetOrigin(), origin->a) << "the origin moves with its marker";
        EXPECT_FALSE(sheet.IsModified()) << "no edit of the element";
        EXPECT_EQ(sheet.GetUndoLevelCount(), levels);
        const bool moved = c.dx != 0 || c.dy != 0;
        EXPECT_EQ(std::count(design.hints.begin(), design.hints.end(), int(HINT_REPAINT_ALL)), moved ? 1 : 0);
        // What asks the index where objects lie finds them where they are now.
        std::vector<CDrawingObject*> near;
        sheet.GetIndex().Near(second->a, 1, near);
        EXPECT_NE(std::find(near.begin(), near.end(), second), near.end());
    }
}

TEST(DrawingOnPage, AnEmptySheetHasNoBoxAndNothingMoves)
{
    CFakeDesign design;
    CTestSymbolSheet sheet(&design);
    EXPECT_FALSE(DrawingBox(sheet).IsValid());
    EXPECT_FALSE(BringDrawingOntoPage(sheet).IsValid());
    EXPECT_TRUE(design.hints.empty());
    // An origin marker not yet placed has no point to count.
    sheet.Add(std::make_unique<CDrawOrigin>(&sheet));
    EXPECT_FALSE(DrawingBox(sheet).IsValid());
}

}  // namespace
