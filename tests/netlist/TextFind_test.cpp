// The find command's search over a design: case-insensitive substrings of
// every object's text on every sheet, one numbered marker and one line per
// hit, and the findings list it leaves (replacing a check's list, closed
// again when nothing was found).
#include "NetlistTestSupport.h"

#include <clocale>
#include <string>

#include "netlist/FindingsList.h"
#include "netlist/RulesCheck.h"
#include "netlist/TextFind.h"
#include "objects/DrawError.h"
#include "objects/DrawText.h"

using namespace netlist_test;

namespace {

std::vector<CDrawError*> Markers(const CTavrinDoc& sheet)
{
    std::vector<CDrawError*> markers;
    for (CDrawingObject* object : sheet.GetObjects())
        if (object->GetKind() == KIND_ERROR)
            markers.push_back(static_cast<CDrawError*>(object));
    return markers;
}

std::vector<std::string> FindingLines(const CFindingsList& list)
{
    std::vector<std::string> lines;
    for (const wxString& line : list.GetLines())
        lines.push_back(Str(line));
    return lines;
}

CDrawText* Text(CTavrinDoc& sheet, CDoublePoint at, const wxString& text)
{
    auto object = std::make_unique<CDrawText>(&sheet, KIND_TEXT);
    object->a = at;
    object->b = at + CDoublePoint(100, 20);
    object->SetText(text);
    object->placing = 0;
    return sheet.Add(std::move(object));
}

class TextFindTest : public NetlistTest {
protected:
    std::unique_ptr<CTavrinMultiDoc> owned = std::make_unique<CTavrinMultiDoc>();
    CTavrinMultiDoc* design = owned.get();
    CTavrinDoc* first = design->GetSheet(0);
    CTavrinDoc* second = design->InsertSheet(1, nullptr);
    CFindingsList list;

    void SetUp() override
    {
        const short res = Define(*first, Definition{});
        Place(*first, res, 100, 100, "R1");
        Place(*first, res, 200, 100, "r12");
        Place(*first, res, 300, 100, "C3");
        Label(*first, CDoublePoint(50, 300), "AR1");
        Power(*first, CDoublePoint(60, 400), "VCC");
        Label(*second, CDoublePoint(70, 80), "IN");
        Text(*second, CDoublePoint(90, 500), wxS("see r1 on sheet one"));
        design->SetCurrentIndex(0);
    }
    void TearDown() override { list.Close(); }
};

}  // namespace

TEST_F(TextFindTest, FindsSubstringsInAnyCaseOnEverySheetWithNumberedMarkers)
{
    ASSERT_EQ(FindTextInDesign(list, *design, wxS("r1")), 4);

    // Sheet order, then list order on each sheet; each object once.
    EXPECT_EQ(FindingLines(list), (std::vector<std::string>{"RES: R1", "RES: r12", "Label: AR1", "Text: see r1 on sheet one"}));
    EXPECT_TRUE(list.IsOpen());
    EXPECT_FALSE(list.IsRecheckable());
    EXPECT_EQ(list.GetDesign(), design);

    // Each marker stands at its object's point and carries its line's index,
    // also on the sheet that is not shown.
    const std::vector<CDrawError*> onFirst = Markers(*first), onSecond = Markers(*second);
    ASSERT_EQ(onFirst.size(), 3u);
    ASSERT_EQ(onSecond.size(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(onFirst[static_cast<std::size_t>(i)]->GetFinding(), i);
    EXPECT_EQ(onSecond[0]->GetFinding(), 3);
    EXPECT_EQ(onSecond[0]->a, CDoublePoint(90, 500));
    EXPECT_EQ(onFirst[2]->a, CDoublePoint(50, 300));

    // The list leads to the marker on the other sheet.
    EXPECT_EQ(list.ShowFinding(3), 1);
    EXPECT_EQ(design->GetCurrentIndex(), 1);

    // Upper-case patterns find the same; a second find replaces the first's markers.
    ASSERT_EQ(FindTextInDesign(list, *design, wxS("VCC")), 1);
    EXPECT_EQ(FindingLines(list), std::vector<std::string>{"Power: VCC"});
    EXPECT_EQ(Markers(*first).size(), 1u);
    EXPECT_TRUE(Markers(*second).empty());
}

TEST_F(TextFindTest, FindAfterARulesCheckReplacesItsListAndMarkers)
{
    CRulesCheck check;
    ASSERT_GT(check.Run(*design), 0);
    list.Open(design, true);
    for (const wxString& line : check.LinesToShow(false))
        list.AddLine(line);
    const std::size_t checkMarkers = Markers(*first).size() + Markers(*second).size();
    ASSERT_GT(checkMarkers, 0u);

    EXPECT_TRUE(list.HoldsCheckLines());

    ASSERT_EQ(FindTextInDesign(list, *design, wxS("in")), 1);
    EXPECT_EQ(FindingLines(list), std::vector<std::string>{"Label: IN"});
    EXPECT_FALSE(list.IsRecheckable());
    EXPECT_FALSE(list.HoldsCheckLines());
    EXPECT_TRUE(Markers(*first).empty());
    ASSERT_EQ(Markers(*second).size(), 1u);
    EXPECT_EQ(Markers(*second)[0]->GetFinding(), 0);

    // A check run into the find's list keeps it without a recheck, but its
    // lines are the check's.
    list.Open(design, true);
    EXPECT_FALSE(list.IsRecheckable());
    EXPECT_TRUE(list.HoldsCheckLines());
}

TEST_F(TextFindTest, NoHitLeavesTheListClosedAndNoMarkers)
{
    ASSERT_EQ(FindTextInDesign(list, *design, wxS("r1")), 4);
    EXPECT_EQ(FindTextInDesign(list, *design, wxS("zzz")), 0);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(list.GetLines().empty());
    EXPECT_TRUE(Markers(*first).empty());
    EXPECT_TRUE(Markers(*second).empty());
}

TEST_F(TextFindTest, LongLinesAreCutAndLettersBeyondAsciiMatchInTheUsersLocale)
{
    const wxString longText = wxS("x") + wxString('y', 400);
    Text(*second, CDoublePoint(0, 0), longText);
    ASSERT_EQ(FindTextInDesign(list, *design, wxS("XY")), 1);
    ASSERT_EQ(list.GetLines().size(), 1u);
    EXPECT_EQ(list.GetLines()[0], (wxS("Text: ") + longText).Left(kFindLineLimit));

    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string kept = previous ? previous : "C";
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale";
    Label(*second, CDoublePoint(0, 40), "Вход1");
    EXPECT_EQ(FindTextInDesign(list, *design, W("вход")), 1);
    EXPECT_EQ(FindingLines(list), std::vector<std::string>{"Label: Вход1"});
    std::setlocale(LC_CTYPE, kept.c_str());
}
