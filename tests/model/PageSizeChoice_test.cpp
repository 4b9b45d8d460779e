/*
 * Tests CPageSizeTable and CPageSizeChoice. The table has fixed rows plus a printer row. A choice
 * built from design units shows millimetre texts, a checked row and an orientation, and reacts to
 * row clicks, typed texts and orientation switches. Finish turns the texts into design units or
 * refuses them. The fixture resets the printer row around each test because that row is static
 * state some tests change.
 */
#include "model/PageSizeChoice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class PageSizeChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { CPageSizeTable::ResetPrinterPage(); }
    void TearDown() override { CPageSizeTable::ResetPrinterPage(); }

    static std::string Texts(const CPageSizeChoice& c)
    {
        // Joins the two field texts as "W x H" in UTF-8 so results compare against plain string
        // literals.
        return (c.GetWidthText() + wxS(" x ") + c.GetHeightText()).utf8_string();
    }
};

TEST_F(PageSizeChoiceTest, TheTable)
{
    // Each row is long side then short side in millimetres; the last row is the printer row,
    // holding 297 x 210 after a reset.
    const int expected[][2] = {{297, 210}, {420, 297}, {594, 420}, {840, 594}, {297, 210}};
    for (int row = 0; row < CPageSizeTable::kRows; ++row) {
        EXPECT_EQ(CPageSizeTable::Row(row).longSide, expected[row][0]) << row;
        EXPECT_EQ(CPageSizeTable::Row(row).shortSide, expected[row][1]) << row;
    }
    // Given as width 216 and height 279, the printer row still stores the long side first: 279
    // then 216.
    CPageSizeTable::SetPrinterPage(216, 279);  // a letter page, portrait
    EXPECT_EQ(CPageSizeTable::Row(4).longSide, 279);
    EXPECT_EQ(CPageSizeTable::Row(4).shortSide, 216);
}

TEST_F(PageSizeChoiceTest, TheDefaultSheetOpensInLandscape)
{
    // At five design units a millimetre, 1485 x 1050 shows as 297 x 210, wider than tall, hence
    // landscape.
    CPageSizeChoice choice(1485, 1050);
    EXPECT_EQ(Texts(choice), "297 x 210");
    EXPECT_FALSE(choice.IsPortrait());
    // The printer row still holds A4 and, coming later, wins.
    EXPECT_EQ(choice.GetCheckedRow(), CPageSizeTable::kPrinterRow);
    EXPECT_TRUE(choice.IsEdited());  // filling the fields counts as an edit
    CPageSizeTable::SetPrinterPage(216, 279);
    // With the printer row holding letter, row 0 is the only row that matches 297 x 210.
    EXPECT_EQ(CPageSizeChoice(1485, 1050).GetCheckedRow(), 0);
    // Sizes that are not whole millimetres show whole ones.
    EXPECT_EQ(Texts(CPageSizeChoice(1489, 1054)), "297 x 210");
}

TEST_F(PageSizeChoiceTest, ClicksAndTyping)
{
    struct Case {
        const char* what;
        std::function<void(CPageSizeChoice&)> act;
        const char* texts;
        bool portrait;
        int row;
    };
    // Row 4 is the printer row. Typed 100 x 200 matches no row and checks it, while typed 420 x
    // 594 checks row 2 whichever way round it is typed.
    const Case cases[] = {
        {"A3 in portrait", [](CPageSizeChoice& c) { c.ChoosePortrait(); c.ChooseRow(1); }, "297 x 420", true, 1},
        {"A3 in landscape", [](CPageSizeChoice& c) { c.ChooseRow(1); }, "420 x 297", false, 1},
        {"A1 is 840 wide", [](CPageSizeChoice& c) { c.ChooseRow(3); }, "840 x 594", false, 3},
        {"typed 100 x 200", [](CPageSizeChoice& c) { c.SetTexts(wxS("100"), wxS("200")); }, "100 x 200", true, 4},
        {"typed A2 the other way", [](CPageSizeChoice& c) { c.SetTexts(wxS("420"), wxS("594")); }, "420 x 594", true,
         2},
        {"landscape swaps", [](CPageSizeChoice& c) { c.SetTexts(wxS("210"), wxS("297")); c.ChooseLandscape(); },
         "297 x 210", false, 4},
        {"portrait swaps", [](CPageSizeChoice& c) { c.ChoosePortrait(); }, "210 x 297", true, 4},
        {"portrait of a portrait page stays", [](CPageSizeChoice& c) {
             c.SetTexts(wxS("100"), wxS("200"));
             c.ChoosePortrait();
         }, "100 x 200", true, 4},
        {"the printer's page", [](CPageSizeChoice& c) { c.ChoosePrinterPage(216, 279); }, "279 x 216", false, 4},
    };
    for (const Case& c : cases) {
        // The last case changes the static printer row, so every case restarts from the A4 reset
        // and a fresh landscape choice.
        CPageSizeTable::ResetPrinterPage();
        CPageSizeChoice choice(1485, 1050);
        c.act(choice);
        EXPECT_EQ(Texts(choice), c.texts) << c.what;
        EXPECT_EQ(choice.IsPortrait(), c.portrait) << c.what;
        EXPECT_EQ(choice.GetCheckedRow(), c.row) << c.what;
    }
}

TEST_F(PageSizeChoiceTest, OkGivesDesignUnitsOrCancels)
{
    using Field = CPageSizeChoice::Field;
    struct Case {
        const char* width;
        const char* height;
        bool accepted;
        int w, h;
        Field oversized = Field::None;
        Field noNumber = Field::None;  // begins with no number: refused at OK
    };
    // A width of 1 mm is refused while 2 mm is accepted. Negative text is refused without flagging
    // either field. Text after a leading number, as in "100мм", is ignored: 100 x 50 becomes 500 x
    // 250. 10000 mm, or 50000 units, is the largest accepted side, and when both sides are too
    // large the width is the field named.
    const Case cases[] = {
        {"297", "420", true, 1485, 2100}, {"1", "210", false, 0, 0}, {"2", "2", true, 10, 10},
        {"", "210", false, 0, 0, Field::None, Field::Width},
        {"abc", "200", false, 0, 0, Field::None, Field::Width},
        {"297", " ", false, 0, 0, Field::None, Field::Height},
        {"+", "5", false, 0, 0, Field::None, Field::Width},
        {"-300", "200", false, 0, 0},
        {"100мм", "50", true, 500, 250},
        // The largest sheet, and past it (the width named first).
        {"10000", "10000", true, 50000, 50000},
        {"10001", "210", false, 0, 0, Field::Width},
        {"297", "429496729", false, 0, 0, Field::Height},
        {"99999999999", "99999999999", false, 0, 0, Field::Width},
        {"10001", "1", false, 0, 0, Field::Width},
    };
    for (const Case& c : cases) {
        CPageSizeChoice choice(1485, 1050);
        choice.SetTexts(wxString::FromUTF8(c.width), wxString::FromUTF8(c.height));
        EXPECT_EQ(choice.OversizedField(), c.oversized) << c.width << " " << c.height;
        EXPECT_EQ(choice.FieldWithoutNumber(), c.noNumber) << c.width << " " << c.height;
        const auto size = choice.Finish();
        ASSERT_EQ(size.has_value(), c.accepted) << c.width;
        if (size) {
            EXPECT_EQ(size->x, c.w);
            EXPECT_EQ(size->y, c.h);
        }
    }
}

}  // namespace
