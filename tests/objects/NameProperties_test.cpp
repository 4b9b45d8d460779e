// The property layer of texts, bus names, net labels and power symbols: every
// key stroke is one change that repaints, writes and marks the design
// modified; the text direction rule, the 253-character rule, and the label's
// style laid out with its kind's font.
#include <gtest/gtest.h>

#include "objects/DrawLabel.h"
#include "objects/DrawPower.h"
#include "objects/DrawText.h"
#include "objects/NameProperties.h"
#include "objects/PropertyChange.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;
namespace np = name_properties;

namespace {

TEST(NameProperties, TypingANetNameChangesThePowerSymbolAtEveryKeyStroke)
{
    TestSheet s;
    CDrawPower power(&s.sheet);
    power.placing = 0;
    for (const char* typed : {"V", "VC", "VCC"}) {
        RepaintRecorder repaints(s.design);
        s.design.modified = false;
        np::SetPower(power, wxString::FromUTF8(typed), power.GetDirection(), power.GetShape());
        EXPECT_EQ(power.GetText(), wxString::FromUTF8(typed));
        // The old area and the new one.
        EXPECT_GE(repaints.Rects().size(), 2u) << typed;
        EXPECT_TRUE(s.design.modified) << typed;
    }
    np::SetPower(power, wxS("GND"), 2, 4);
    EXPECT_EQ(power.GetDirection(), 2);
    EXPECT_EQ(power.GetShape(), 4);
    EXPECT_FALSE(s.sheet.CanUndo());
}

TEST(NameProperties, TextDirectionIsRightOrUpAndTextsKeep253Characters)
{
    TestSheet s;
    for (int kind : {KIND_TEXT, KIND_BUSNAME}) {
        CDrawText text(&s.sheet, kind);
        text.placing = 0;
        text.SetDirection(1);  // neither horizontal nor upwards
        EXPECT_FALSE(np::IsHorizontal(text));
        np::SetText(text, wxS("D[0..7]"), false);
        EXPECT_EQ(text.GetDirection(), 0);
        np::SetText(text, wxS("D[0..7]"), true);
        EXPECT_EQ(text.GetDirection(), 3);
        EXPECT_TRUE(np::IsHorizontal(text));
        np::SetText(text, wxString(wxS('a'), 400), true);
        EXPECT_EQ(text.GetText().length(), 253u);
    }
    EXPECT_EQ(LimitPanelText(wxS("short")), wxS("short"));
}

TEST(NameProperties, LabelStyleAndDirectionTakeTheKindsFont)
{
    TestSheet s;
    CDrawLabel label(&s.sheet);
    label.placing = 0;
    s.sheet.GetOptions().SetFontIndex(KIND_LABEL, 1);
    s.design.modified = false;
    np::SetLabel(label, wxS("CLK"), 3, 2);
    EXPECT_EQ(label.GetText(), wxS("CLK"));
    EXPECT_EQ(label.GetDirection(), 3);
    EXPECT_EQ(label.GetStyle(), 2);
    EXPECT_EQ(label.GetFont(), s.sheet.GetOptions().GetFontIndex(KIND_LABEL));
    EXPECT_TRUE(s.design.modified);
}

TEST(NameProperties, TheToolBeingPlacedLeavesTheDesignUnmodified)
{
    TestSheet s;
    auto tool = std::make_unique<CDrawPower>(&s.sheet);
    CDrawPower* power = tool.get();
    s.sheet.SelectTool(std::move(tool));
    s.design.modified = false;
    np::SetPower(*power, wxS("VDD"), 0, 0);
    EXPECT_EQ(power->GetText(), wxS("VDD"));
    EXPECT_FALSE(s.design.modified);
}

}  // namespace
