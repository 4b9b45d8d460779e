// The pin panel's property layer: the length and number-position rules and
// the defaults that follow them, the show flags replaced whole, pins of
// sub-circuit sheets without numbers, and typed numbers read as the panel does.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "model/TavrinRegistry.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/WiringTestSupport.h"
#include "symbols/DrawPin.h"
#include "symbols/PinProperties.h"

using namespace wiring_test;
namespace pp = pin_properties;

namespace {

TEST(PinPropertiesTest, TypedIntegersReadTheLeadingNumber)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12}, {"-7", -7}, {" +3", 3}, {"4mm", 4}, {"", 0}, {"abc", 0}, {"-", 0}, {"99999999999", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseTypedInteger(wxString::FromUTF8(c.text)), c.value) << c.text;
}

TEST(PinPropertiesTest, LengthAndPositionRulesAndTheDefaultsThatFollow)
{
    // A settings file of its own for the user's defaults.
    CRegistry::CloseProgramKey();
    const wxString settings = wxFileName::CreateTempFileName(wxS("pelmar-pins"));
    ASSERT_TRUE(CRegistry::ProgramKey().OpenFile(settings));
    TestSheet s;
    CDrawPin pin(&s.sheet);
    pin.placing = 0;
    const struct {
        const char* length;
        const char* position;
        int storedLength, storedPosition;
    } cases[] = {
        {"3", "0", 5, 0},   {"0", "0", 0, 0},   {"-7", "2", 5, 2}, {"10", "12", 10, 10},
        {"20", "4", 20, 4}, {"x", "3", 0, 0},   {"5", "-2", 5, -2},
    };
    for (const auto& c : cases) {
        CPinPanelValues v = pp::Read(pin);
        v.length = c.length;
        v.numberPos = c.position;
        pp::Apply(pin, v);
        EXPECT_EQ(pin.GetLength(), c.storedLength) << c.length;
        EXPECT_EQ(pin.GetNumberPos(), c.storedPosition) << c.length << " " << c.position;
        // Each applied value also becomes the sheet's default and is written to the settings file.
        EXPECT_EQ(s.sheet.GetOptions().GetPinLength(), c.storedLength);
        EXPECT_EQ(s.sheet.GetOptions().GetPinNumberPos(), c.storedPosition);
        EXPECT_EQ(RegReadInt(wxS("PinLength"), -99), c.storedLength);
        EXPECT_EQ(RegReadInt(wxS("PinNumberPos"), -99), c.storedPosition);
        // The panel may leave what was typed while it gives what is stored.
        EXPECT_TRUE(pp::LengthStandsFor(pin, c.length)) << c.length;
        EXPECT_TRUE(pp::NumberPosStandsFor(pin, c.position)) << c.position;
        EXPECT_FALSE(pp::LengthStandsFor(pin, wxString::Format(wxS("%d"), c.storedLength + 7)));
    }
    // A new pin starts with them.
    CDrawPin next(&s.sheet);
    // The last values applied, 5 and -2, are the defaults a new pin starts with.
    EXPECT_EQ(next.GetLength(), 5);
    EXPECT_EQ(next.GetNumberPos(), -2);
    CRegistry::CloseProgramKey();
    wxRemoveFile(settings);
}

TEST(PinPropertiesTest, ControlsReplaceNameNumberFlagsAndDirection)
{
    TestSheet s;
    CDrawPin pin(&s.sheet);
    pin.placing = 0;
    pin.SetShow(CDrawPin::SHOW_NAME | CDrawPin::SHOW_NUMBER);
    CPinPanelValues v = pp::Read(pin);
    EXPECT_TRUE(v.showName);
    EXPECT_TRUE(v.showNumber);
    EXPECT_EQ(v.length, wxString::Format(wxS("%d"), pin.GetLength()));
    v.name = wxS("CLK");
    v.number = wxS("14");
    v.showName = false;
    v.showNumber = true;
    v.centredName = true;
    v.direction = CDrawPin::DIR_LEFT;
    RepaintRecorder repaints(s.design);
    s.design.modified = false;
    pp::Apply(pin, v);
    EXPECT_EQ(pin.GetPinName(), wxS("CLK"));
    EXPECT_EQ(pin.GetNumber(), wxS("14"));
    // The show flags are replaced whole from the two boxes, so the name bit set earlier is
    // cleared.
    EXPECT_EQ(pin.GetShow(), CDrawPin::SHOW_NUMBER);
    EXPECT_TRUE(pin.IsCentreName());
    EXPECT_EQ(pin.GetDirection(), CDrawPin::DIR_LEFT);
    EXPECT_GE(repaints.Rects().size(), 2u);
    EXPECT_TRUE(s.design.modified);

    pp::SetShape(pin, CDrawPin::SHAPE_CLOCK);
    pp::SetElectricalType(pin, CDrawPin::ELEC_PASSIVE);
    EXPECT_EQ(pin.GetShape(), CDrawPin::SHAPE_CLOCK);
    EXPECT_EQ(pin.GetElectricalType(), CDrawPin::ELEC_PASSIVE);
}

TEST(PinPropertiesTest, SubCircuitSheetPinsHaveNoNumberAndLoseTheShowNumberBit)
{
    CFakeDesign design;
    CTavrinHierarchicalDoc sheet(&design);
    CDrawPin pin(&sheet);
    pin.placing = 0;
    pin.SetShow(CDrawPin::SHOW_NAME | CDrawPin::SHOW_NUMBER);
    // A pin on a sub-circuit sheet has no editable number, even though the number bit was set on
    // it.
    EXPECT_FALSE(pp::IsNumberEditable(pin));
    CPinPanelValues v = pp::Read(pin);
    EXPECT_FALSE(v.showNumber);  // the box shows unchecked
    EXPECT_TRUE(v.showName);
    v.name = wxS("IN");
    pp::Apply(pin, v);
    EXPECT_EQ(pin.GetShow(), CDrawPin::SHOW_NAME);
    // Even a checked box sets no number bit there.
    v.showNumber = true;
    pp::Apply(pin, v);
    // Apply never sets the number bit on this sheet, whatever the box says.
    EXPECT_EQ(pin.GetShow(), CDrawPin::SHOW_NAME);

    TestSheet ordinary;
    CDrawPin other(&ordinary.sheet);
    EXPECT_TRUE(pp::IsNumberEditable(other));
}

}  // namespace
