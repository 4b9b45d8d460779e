// The property layer of placed symbols: the part letter and its refusals, the
// parameter list and its edits, the user's own parameters, the reference and
// orientation, the hidden power pins keeping the anchor, the vertical flip,
// and that every change repaints and makes the design modified.
#include <gtest/gtest.h>

#include <memory>

#include "symbols/DrawMethod.h"
#include "symbols/MethodProperties.h"
#include "symbols/MethodTestSupport.h"

using namespace method_test;
namespace mp = method_properties;

namespace {

class MethodPropertiesTest : public MethodTest {
protected:
    // The counter makes each definition's name unique, so AddDefinition never merges two placed
    // symbols into one table entry.
    std::unique_ptr<CDrawMethod> Place(int ppp, int part = 0, int orientation = 3)
    {
        DefinitionSpec spec;
        spec.name = "PART" + std::to_string(ppp) + "-" + std::to_string(++m_made);
        spec.ppp = ppp;
        spec.pins = StandardPins();
        const short id = AddDefinition(s.sheet, spec);
        auto symbol = std::make_unique<CDrawMethod>(&s.sheet, id, orientation);
        symbol->placing = 0;
        symbol->a = CDoublePoint(200, 100);
        symbol->SetPart(part);
        symbol->LayoutFields();
        return symbol;
    }

private:
    int m_made = 0;
};

TEST_F(MethodPropertiesTest, PartLetterShownAndTypedLettersRefusedOrTaken)
{
    // A single-part symbol shows no letter, and part index 2 shows "C" (A is part 0).
    EXPECT_EQ(Str(mp::PartLetter(*Place(1))), "");
    auto quad = Place(4, 2);
    EXPECT_EQ(Str(mp::PartLetter(*quad)), "C");

    const struct {
        const char* typed;
        PartLetterResult result;
        int part;  // afterwards
    } cases[] = {
        {"E", PartLetterResult::TooLarge, 2},    {"1", PartLetterResult::NotALetter, 2},
        {"BB", PartLetterResult::NotALetter, 2}, {"", PartLetterResult::Unchanged, 2},
        {"b", PartLetterResult::Changed, 1},     {"D", PartLetterResult::Changed, 3},
        {"a", PartLetterResult::Changed, 0},     {"Ж", PartLetterResult::NotALetter, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mp::SetPartLetter(*quad, wxString::FromUTF8(c.typed)), c.result) << c.typed;
        EXPECT_EQ(quad->GetPart(), c.part) << c.typed;
        // What was taken (or nothing) stands for the part shown; what was refused does not.
        const bool taken = c.result == PartLetterResult::Changed || c.result == PartLetterResult::Unchanged;
        // Text that was taken, or empty text, stands for the part now shown, so the panel may keep
        // it as typed.
        EXPECT_EQ(mp::PartLetterStandsFor(*quad, wxString::FromUTF8(c.typed)), taken) << c.typed;
    }
    // A single-part symbol takes only A.
    auto single = Place(1);
    EXPECT_EQ(mp::SetPartLetter(*single, wxS("B")), PartLetterResult::TooLarge);
    // "A" reports Changed even though the part was already 0.
    EXPECT_EQ(mp::SetPartLetter(*single, wxS("A")), PartLetterResult::Changed);
    EXPECT_EQ(single->GetPart(), 0);
}

TEST_F(MethodPropertiesTest, ListSkipsTheReferenceAndNeverShownFieldsAndMarksOwnParameters)
{
    auto symbol = Place(1);
    auto& fields = symbol->GetFields();
    // Keeps the reference at index 0 and one other field, so the fields added next sit at indexes
    // 2, 3 and 4.
    fields.resize(2);
    fields.push_back({SHOW_NEVER, wxS("Hidden"), wxS("x"), 0, CDoublePoint(5, 40)});
    fields.push_back({SHOW_VALUE_ONLY, wxS("Value"), wxS("10k"), 1, CDoublePoint(5, 55)});
    fields.push_back({SHOW_VALUE_EXTRA_ONLY, wxS("Mine"), wxS("7"), 0, CDoublePoint(5, 70)});
    const auto rows = mp::ListParameters(*symbol);
    ASSERT_EQ(rows.size(), 3u);
    // Rows hold field indexes: the reference (0) and the SHOW_NEVER field (2) are skipped.
    // SHOW_VALUE_EXTRA_ONLY marks a user's own parameter.
    EXPECT_EQ(rows[0].field, 1);
    EXPECT_EQ(rows[1].field, 3);
    EXPECT_EQ(Str(rows[1].name), "Value");
    EXPECT_EQ(Str(rows[1].value), "10k");
    EXPECT_TRUE(rows[1].shown);
    EXPECT_FALSE(rows[1].own);
    EXPECT_EQ(rows[2].field, 4);
    EXPECT_FALSE(rows[2].shown);
    EXPECT_TRUE(rows[2].own);
}

TEST_F(MethodPropertiesTest, AddedParameterLandsOneLineBelowTheLowestField)
{
    auto symbol = Place(1);
    auto& fields = symbol->GetFields();
    fields.resize(1);
    fields[0].pos = CDoublePoint(5, 80);
    fields.push_back({SHOW_VALUE_ONLY, wxS("Name"), wxS("R"), 1, CDoublePoint(5, 120)});
    fields.push_back({SHOW_VALUE_ONLY, wxS("Value"), wxS("1k"), 1, CDoublePoint(5, 100)});
    // The lowest field is the one with the largest y (120, although it is not the last). The new
    // field goes one 15-unit line below it at y 135, keeps x 5, and is appended at index 3.
    const int added = mp::AddOwnParameter(*symbol);
    ASSERT_EQ(added, 3);
    const CDrawMethodField& f = symbol->GetFields()[3];
    EXPECT_EQ(f.type, SHOW_VALUE_EXTRA_ONLY);
    EXPECT_EQ(Str(f.description), "Other");
    EXPECT_EQ(Str(f.value), "..");
    EXPECT_EQ(f.show, 1);
    EXPECT_POINT(f.pos, CDoublePoint(5, 135));
    EXPECT_TRUE(mp::ListParameters(*symbol).back().own);

    // Its name and value are edited; removing it takes it away, an index past
    // the end removes nothing.
    mp::SetFieldText(*symbol, added, ParameterColumn::Name, wxS("Tol"), false);
    mp::SetFieldText(*symbol, added, ParameterColumn::Value, wxS("5%"), false);
    EXPECT_EQ(Str(symbol->GetFields()[3].description), "Tol");
    EXPECT_EQ(Str(symbol->GetFields()[3].value), "5%");
    // With four fields, index 4 is past the end.
    EXPECT_FALSE(mp::RemoveParameter(*symbol, 4));
    EXPECT_EQ(symbol->GetFieldCount(), 4);
    EXPECT_TRUE(mp::RemoveParameter(*symbol, added));
    EXPECT_EQ(symbol->GetFieldCount(), 3);
}

TEST_F(MethodPropertiesTest, CellEditsAndShownToggle)
{
    auto symbol = Place(1);
    auto& fields = symbol->GetFields();
    fields.push_back({SHOW_VALUE_ONLY, wxS("Value"), wxS("1k"), 0, CDoublePoint(5, 100)});
    // The last field's index, used for every edit below.
    const int value = symbol->GetFieldCount() - 1;

    // A placed symbol's hidden parameter stays hidden when its value is edited;
    // a sub-circuit's becomes shown.
    mp::SetFieldText(*symbol, value, ParameterColumn::Value, wxS("2k2"), false);
    EXPECT_EQ(Str(fields[value].value), "2k2");
    EXPECT_EQ(fields[value].show, 0);
    // The last argument marks a sub-circuit, whose hidden parameter becomes shown once its value
    // is edited.
    mp::SetFieldText(*symbol, value, ParameterColumn::Value, wxS("4k7"), true);
    EXPECT_EQ(fields[value].show, 1);

    mp::ToggleShown(*symbol, value);
    EXPECT_EQ(fields[value].show, 0);
    mp::ToggleShown(*symbol, value);
    EXPECT_EQ(fields[value].show, 1);
    // Out of range: nothing.
    mp::ToggleShown(*symbol, 99);
    // A negative index is ignored like one past the end, so the value is unchanged.
    mp::SetFieldText(*symbol, -1, ParameterColumn::Value, wxS("x"), false);
    EXPECT_EQ(Str(fields[value].value), "4k7");
}

TEST_F(MethodPropertiesTest, ReferenceSwitchesAndOrientation)
{
    auto symbol = Place(1);
    // With the flags false, true, the reference is hidden and the symbol can scale; true, false
    // below turns scaling off.
    mp::SetReference(*symbol, wxS("R12"), false, true);
    EXPECT_EQ(Str(symbol->GetFields()[0].value), "R12");
    EXPECT_EQ(symbol->GetFields()[0].show, 0);
    EXPECT_TRUE(symbol->CanScale());
    // The reference keeps its first 253 characters.
    mp::SetReference(*symbol, wxString(wxS('X'), 300), true, false);
    EXPECT_EQ(symbol->GetFields()[0].value.length(), 253u);
    EXPECT_FALSE(symbol->CanScale());

    for (int rotation = 0; rotation < 4; ++rotation)
        for (bool mirror : {false, true}) {
            mp::SetOrientation(*symbol, rotation, mirror);
            // The orientation code is the rotation plus 4 when mirrored, so rotation 2 mirrored is
            // 6.
            EXPECT_EQ(symbol->GetOrientation(), rotation + (mirror ? 4 : 0));
            EXPECT_EQ(mp::GetRotation(*symbol), rotation);
            EXPECT_EQ(mp::IsMirrored(*symbol), mirror);
        }
}

TEST_F(MethodPropertiesTest, VerticalFlipTwiceIsTheIdentityAndOnceTurnsUpsideDown)
{
    // Codes pair up as 0↔1, 2↔6, 3↔7 and 4↔5, so no code maps to itself and flipping twice returns
    // the original.
    const int expected[] = {1, 0, 6, 7, 5, 4, 2, 3};
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(mp::FlipVerticalCode(code), expected[code]);
        EXPECT_NE(mp::FlipVerticalCode(code), code);
        EXPECT_EQ(mp::FlipVerticalCode(mp::FlipVerticalCode(code)), code) << code;
        auto symbol = Place(1, 0, code);
        mp::FlipVertical(*symbol);
        EXPECT_EQ(symbol->GetOrientation(), expected[code]);
        mp::FlipVertical(*symbol);
        EXPECT_EQ(symbol->GetOrientation(), code);
    }
}

TEST_F(MethodPropertiesTest, ShowingPowerPinsKeepsTheAnchorPoint)
{
    DefinitionSpec spec;
    spec.name = "WIDE POWER";
    // A power pin beyond the body's largest corner moves that corner in the
    // variant that shows it, and with it where the other pins land.
    spec.pins = {{-40, -20, 0, CDrawPin::SHAPE_NORMAL, CDrawPin::DIR_RIGHT},
                 {0, -10, 0, CDrawPin::SHAPE_NORMAL, CDrawPin::DIR_LEFT},
                 {20, 10, 0, CDrawPin::SHAPE_POWER, CDrawPin::DIR_LEFT}};
    const short id = AddDefinition(s.sheet, spec);
    for (int orientation = 0; orientation < 8; ++orientation) {
        CDrawMethod symbol(&s.sheet, id, orientation);
        symbol.placing = 0;
        symbol.a = CDoublePoint(200, 100);
        symbol.LayoutFields();
        CDoublePoint before;
        symbol.GetAnchor(before);
        mp::SetShowPowerPins(symbol, true);
        EXPECT_TRUE(symbol.ShowsPower());
        CDoublePoint after;
        symbol.GetAnchor(after);
        // Checked in all eight orientations: showing and then hiding the power pins must leave the
        // anchor where it was.
        EXPECT_POINT(after, before);
        mp::SetShowPowerPins(symbol, false);
        EXPECT_FALSE(symbol.ShowsPower());
        symbol.GetAnchor(after);
        EXPECT_POINT(after, before);
    }
}

TEST_F(MethodPropertiesTest, EveryChangeRepaintsOldAndNewAreasAndMarksTheDesignModified)
{
    auto symbol = Place(4);
    const std::function<void()> changes[] = {
        [&] { mp::SetReference(*symbol, wxS("U7"), true, false); },
        [&] { mp::SetOrientation(*symbol, 1, true); },
        [&] { mp::SetPartLetter(*symbol, wxS("B")); },
        [&] { mp::ToggleShown(*symbol, 1); },
        [&] { mp::SetFieldText(*symbol, 1, ParameterColumn::Value, wxS("v"), false); },
        [&] { mp::AddOwnParameter(*symbol); },
        [&] { mp::RemoveParameter(*symbol, symbol->GetFieldCount() - 1); },
        [&] { mp::SetShowPowerPins(*symbol, true); },
        [&] { mp::FlipVertical(*symbol); },
    };
    int n = 0;
    for (const auto& change : changes) {
        // Reset before each change so every change must set the flag itself; n names the failing
        // change.
        s.design.modified = false;
        RepaintRecorder repaints(s.design);
        change();
        // At least two rectangles are expected: the area before the change and the area after it.
        EXPECT_GE(repaints.Rects().size(), 2u) << n;
        EXPECT_TRUE(s.design.modified) << n;
        ++n;
    }
    // No change opened an undo level.
    EXPECT_FALSE(s.sheet.CanUndo());
}

}  // namespace
