// The style layer of the line-style and shape panels: typed widths, the style
// list's entries, the kind's default line and fill styles written through the
// sheet's tables (equal entries reused), the fill switch, and the object taking
// its kind's default.
#include <gtest/gtest.h>

#include "model/DesignOptions.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "objects/DrawLine.h"
#include "objects/DrawSquare.h"
#include "objects/StyleProperties.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;
namespace sp = style_properties;

namespace {

TEST(StyleProperties, TypedWidthsAreAtLeastOne)
{
    const struct {
        const char* text;
        int width;
    } cases[] = {{"0", 1}, {"a", 1}, {"", 1}, {"-3", 1}, {"1", 1}, {"7", 7}, {"12px", 12}, {" 4", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(sp::WidthFromText(wxString::FromUTF8(c.text)), c.width) << c.text;
    EXPECT_EQ(sp::WidthText(12), wxS("12"));
}

TEST(StyleProperties, StyleListEntriesArePenStylesZeroToFour)
{
    for (int entry = 0; entry < sp::kStyleEntries; ++entry) {
        EXPECT_EQ(sp::PenStyleOfEntry(entry), entry);
        EXPECT_EQ(sp::EntryOfPenStyle(entry), entry);
    }
    // Styles the list has no entry for (the device-pixel dashes).
    EXPECT_EQ(sp::EntryOfPenStyle(8), -1);
    EXPECT_EQ(sp::EntryOfPenStyle(9), -1);
}

TEST(StyleProperties, TheFillSwitchSetsTheKindsDefaultFillAndReusesAnEqualEntry)
{
    TestSheet s;
    CDrawSquare box(&s.sheet, KIND_RECTANGLE);
    box.a = CDoublePoint(0, 0);
    box.b = CDoublePoint(50, 40);
    box.placing = 0;
    box.ShowProperties(1);
    CDesignOptions& options = s.sheet.GetOptions();

    sp::CShapeStyle style = sp::KindShapeStyle(box);
    EXPECT_FALSE(style.filled);
    EXPECT_EQ(style.fill.pattern, 0) << "no pattern reads as the first entry";

    style.filled = true;
    style.fill = {3, RGB(0, 128, 0)};
    sp::ApplyShapeStyle(box, style);
    const short filled = options.GetDefaultFillStyle(KIND_RECTANGLE);
    EXPECT_NE(filled, 0);
    EXPECT_EQ(options.FindFillStyle(filled), (FillStyleRecord{3, RGB(0, 128, 0)}));
    const int fills = options.GetFillTable().GetCount();

    // "Заливка" off: the default fill of the kind is none.
    style.filled = false;
    sp::ApplyShapeStyle(box, style);
    EXPECT_EQ(options.GetDefaultFillStyle(KIND_RECTANGLE), 0);
    EXPECT_FALSE(sp::KindShapeStyle(box).filled);
    // On again: the equal entry is reused, the table does not grow.
    style.filled = true;
    sp::ApplyShapeStyle(box, style);
    EXPECT_EQ(options.GetDefaultFillStyle(KIND_RECTANGLE), filled);
    EXPECT_EQ(options.GetFillTable().GetCount(), fills);
    // Other kinds keep theirs.
    EXPECT_EQ(options.GetDefaultFillStyle(KIND_ELLIPSE), 0);

    // The line part goes the same way.
    style.line = {2, 3, RGB(255, 0, 0)};
    sp::ApplyShapeStyle(box, style);
    EXPECT_EQ(sp::KindShapeStyle(box).line, (LineStyleRecord{2, 3, RGB(255, 0, 0)}));
}

TEST(StyleProperties, AWiresStyleBecomesTheDefaultOfWiresAndTheWiresOwn)
{
    TestSheet s;
    CDrawLine wire(&s.sheet, KIND_WIRE);
    wire.a = CDoublePoint(0, 0);
    wire.b = CDoublePoint(100, 0);
    wire.placing = 0;
    wire.ShowProperties(1);
    CDrawingToolSettings::Current().builtInLook = false;
    CDrawingToolSettings::Current().wholeNet = false;

    LineStyleRecord style = sp::KindLineStyle(wire);
    style.thickness = 4;
    style.style = sp::PenStyleOfEntry(2);
    RepaintRecorder repaints(s.design);
    s.design.modified = false;
    sp::ApplyLineStyle(wire, style);
    const short id = s.sheet.GetOptions().GetDefaultLineStyle(KIND_WIRE);
    EXPECT_EQ(s.sheet.GetOptions().FindLineStyle(id), style);
    EXPECT_EQ(wire.GetStyle(), static_cast<unsigned short>(id));
    EXPECT_EQ(sp::KindLineStyle(wire), style);
    EXPECT_FALSE(repaints.Rects().empty());
    EXPECT_TRUE(s.design.modified);
    // Buses keep their own default.
    EXPECT_NE(s.sheet.GetOptions().GetDefaultLineStyle(KIND_BUS), id);
    CDrawingToolSettings::Current().builtInLook = true;
    CDrawingToolSettings::Current().wholeNet = true;
}

}  // namespace
