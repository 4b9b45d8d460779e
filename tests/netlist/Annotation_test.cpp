// Reference annotation: the numbering order, numbers after the highest in
// use, packages filled part by part, the dialog's scopes and actions, the
// current sheet alone, symbols without definition, and undo.
#include "NetlistTestSupport.h"

#include <functional>

#include "netlist/Annotation.h"
#include "netlist/DrawRefPainter.h"

using namespace netlist_test;

namespace {

// Fixture with one design whose sheet 0 holds two definitions: res from the default Definition,
// and quad with prefix "DD?", two pins and four parts per package (the package test shows a fifth
// part opening DD2). Members initialise in declaration order, so design must stay above sheet, and
// sheet above res and quad, because Define reads the sheet reference.
class AnnotationTest : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);
    short res = Define(sheet, Definition{});
    short quad = Define(sheet, Definition{"QUAD", "DD?", {{-50, -10, "1"}, {0, -10, "2"}}, 4});

    // The references of the sheet's symbols in list order, part letters included.
    static std::vector<std::string> References(CTavrinDoc& s)
    {
        std::vector<std::string> refs;
        // Walks the sheet's object list in its stored order, not the numbering order. Field 0 of
        // each CDrawMethod is taken as the reference text; other object kinds are skipped.
        for (CDrawingObject* o : s.GetObjects())
            if (auto* m = dynamic_cast<CDrawMethod*>(o))
                refs.push_back(Str(m->GetFieldText(0)));
        return refs;
    }
};

// R5 is the highest number in use, so the three R? symbols get 6, 7 and 8 by position: (100,100)
// is R6, (400,100) on the same row is R7, and (500,500) is R8. In list order that reads R8, R6,
// R5, R7, and R5 keeps its number.
TEST_F(AnnotationTest, NumbersContinueAfterTheHighestTopToBottomLeftToRight)
{
    Place(sheet, res, 500, 500, "R?");  // bottom right
    Place(sheet, res, 100, 100, "R?");  // top left
    Place(sheet, res, 300, 300, "R5");
    Place(sheet, res, 400, 100, "R?");  // top row, right of the first
    // Every symbol here has a definition, so the outcome reports nothing missing.
    EXPECT_FALSE(NumberElements(design).missing);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R8", "R6", "R5", "R7"}));
    EXPECT_TRUE(design.IsModified());
}

TEST_F(AnnotationTest, PackagesOfIdenticalPartsAreFilledFirst)
{
    // Three quad parts in one row fill package DD1 as A, B and C. The next run gives the first new
    // part the fourth slot, DD1D, and the second part opens DD2A.
    for (int i = 0; i < 3; ++i)
        Place(sheet, quad, 100 + 100.0 * i, 100, "DD?");
    NumberElements(design);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"DD1A", "DD1B", "DD1C"}));
    Place(sheet, quad, 100, 300, "DD?");
    Place(sheet, quad, 200, 300, "DD?");
    NumberElements(design);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"DD1A", "DD1B", "DD1C", "DD1D", "DD2A"}));
}

TEST_F(AnnotationTest, RenumberingFromAStartNumber)
{
    // The list order differs from the positional order on purpose. From 100, y=100 gets R100,
    // y=200 gets R101 and y=300 gets R102. That reads R102, R100, R101 in list order.
    Place(sheet, res, 100, 300, "R3");
    Place(sheet, res, 100, 100, "R?");
    Place(sheet, res, 100, 200, "R1");
    CAnnotateSettings settings;
    settings.scope = CAnnotateSettings::SCOPE_ALL;
    settings.numbering = CAnnotateSettings::NUMBERING_FROM_START;
    settings.startNumber = 100;
    settings.allSheets = true;
    Annotate(design, settings);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R102", "R100", "R101"}));

    // Default numbering renumbers from 1, gaps closed.
    settings.numbering = CAnnotateSettings::NUMBERING_DEFAULT;
    Annotate(design, settings);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R3", "R1", "R2"}));
}

// Renumbering from a start number never fills a package numbered below the
// start: that number may have gone to another definition's part already.
TEST_F(AnnotationTest, RenumberingFromAStartNeverFillsAPackageBelowIt)
{
    // QUAD2 shares the prefix "DD?" with quad, so both draw numbers from one series. The last
    // Place argument gives the second symbol of quad part index 1 inside its package.
    const short other = Define(sheet, Definition{"QUAD2", "DD?", {{-50, -10, "1"}, {0, -10, "2"}}, 4});
    Place(sheet, other, 100, 100, "DD2");
    Place(sheet, quad, 100, 200, "DD1");
    Place(sheet, quad, 100, 300, "DD1", 1);
    CAnnotateSettings settings;
    settings.scope = CAnnotateSettings::SCOPE_ALL;
    settings.numbering = CAnnotateSettings::NUMBERING_FROM_START;
    settings.startNumber = 100;
    settings.allSheets = true;
    EXPECT_TRUE(Annotate(design, settings).Done());
    // The top symbol (QUAD2) takes DD100A, and the two quad symbols share the next package, DD101,
    // as A and B.
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"DD100A", "DD101A", "DD101B"}));
}

// Numbers end at the largest a reference is given. A run that would need a
// number past it numbers nothing, records nothing and names the prefix; the
// highest start the dialog may take is the one whose run ends at the largest.
TEST_F(AnnotationTest, ARunThatFindsNoFreeNumberChangesNothing)
{
    // R999999999 is the largest number a reference takes. The unnumbered R? would need a number
    // above it, so every road below must refuse the whole run, the DD? symbol included.
    Place(sheet, res, 100, 100, "R999999999");
    Place(sheet, res, 100, 200, "R?");
    Place(sheet, quad, 100, 300, "DD?");
    CAnnotateSettings unnumbered;
    unnumbered.scope = CAnnotateSettings::SCOPE_UNNUMBERED;
    unnumbered.allSheets = true;
    const struct {
        const char* road;
        std::function<CAnnotationOutcome()> run;
    } roads[] = {
        {"numbering command", [&] { return NumberElements(design); }},
        {"numbering before an analysis", [&] { return NumberSymbols(design); }},
        {"dialog, default numbering", [&] { return Annotate(design, unnumbered); }},
        {"dialog, checked first", [&] { return PlanAnnotation(design, unnumbered); }},
    };
    const std::vector<std::string> before = References(sheet);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // Both flags are cleared so that IsModified afterwards shows only what this road changed.
        sheet.SetModifiedFlag(false);
        design.Modify(false);
        const std::size_t levels = sheet.GetUndoLevelCount();
        EXPECT_EQ(Str(road.run().exhausted), "R?");
        EXPECT_EQ(References(sheet), before);
        EXPECT_EQ(sheet.GetUndoLevelCount(), levels);
        EXPECT_FALSE(design.IsModified());
    }

    CAnnotateSettings all = unnumbered;
    all.scope = CAnnotateSettings::SCOPE_ALL;
    all.numbering = CAnnotateSettings::NUMBERING_FROM_START;
    // Two R symbols need two numbers, so 999999998 is the highest start whose run ends at
    // 999999999.
    EXPECT_EQ(LargestStartNumber(design, all), 999999998);
    EXPECT_EQ(LargestStartNumber(design, unnumbered), -1) << "R999999999 is kept: no start helps";
    all.startNumber = 999999998;
    EXPECT_TRUE(Annotate(design, all).Done());
    // Position order gives R999999998 to y=100 and R999999999 to y=200. The DD prefix runs
    // separately from the same start.
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R999999998", "R999999999", "DD999999998A"}));
    all.startNumber = 999999999;
    // From 999999999 the second R symbol would need 1000000000, which is past the largest number.
    EXPECT_EQ(Str(PlanAnnotation(design, all).exhausted), "R?");
}

TEST_F(AnnotationTest, RemovingNumbersOfOnePrefix)
{
    const short ic = Define(sheet, Definition{"IC", "U?"});
    Place(sheet, ic, 100, 100, "U3");
    Place(sheet, ic, 200, 100, "U12");
    Place(sheet, res, 300, 100, "R1");
    CAnnotateSettings settings;
    // When removing with a start number, only references numbered at or above the start lose their
    // number. U12 goes and U3 stays. The prefix scope leaves R1 alone.
    settings.action = CAnnotateSettings::ACTION_REMOVE;
    settings.scope = CAnnotateSettings::SCOPE_PREFIX;
    settings.designator = wxS("U?");
    settings.numbering = CAnnotateSettings::NUMBERING_FROM_START;
    settings.startNumber = 10;
    settings.allSheets = true;
    Annotate(design, settings);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"U3", "U?", "R1"}));
    settings.numbering = CAnnotateSettings::NUMBERING_DEFAULT;
    Annotate(design, settings);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"U?", "U?", "R1"}));
}

TEST_F(AnnotationTest, TheCurrentSheetAloneIgnoresTheOthers)
{
    // Each sheet gets its own definition, because Define works per sheet.
    CTavrinDoc* second = design.InsertSheet(0, nullptr);
    const short res2 = Define(*second, Definition{});
    Place(sheet, res, 100, 100, "R1");
    Place(*second, res2, 100, 100, "R?");
    design.SetCurrentIndex(1);
    CAnnotateSettings settings;
    settings.scope = CAnnotateSettings::SCOPE_UNNUMBERED;
    settings.allSheets = false;
    Annotate(design, settings);
    // Had the other sheet been counted, this symbol would have taken R2.
    EXPECT_EQ(References(*second), std::vector<std::string>{"R1"});  // R1 of sheet 1 was not looked at
    Place(*second, res2, 100, 300, "R?");
    NumberElements(design);
    EXPECT_EQ(References(*second), (std::vector<std::string>{"R1", "R2"}));
}

TEST_F(AnnotationTest, SymbolsWithoutDefinitionAreSkippedAndReported)
{
    // A symbol id of 0 leaves the symbol without a definition. It keeps "X?" and sets the missing
    // flag, while the R? next to it is still numbered.
    CDrawMethod* orphan = Place(sheet, res, 100, 100, "X?");
    orphan->SetSymbolId(0);
    Place(sheet, res, 200, 100, "R?");
    EXPECT_TRUE(NumberElements(design).missing);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"X?", "R1"}));
}

TEST_F(AnnotationTest, UndoRestoresTheOldReferences)
{
    Place(sheet, res, 100, 100, "R?");
    Place(sheet, res, 200, 100, "R?");
    Place(sheet, res, 300, 100, "R7");
    const std::vector<std::string> before = References(sheet);
    // R7 is the highest in use, so the two R? symbols at x=100 and x=200 get R8 and R9.
    NumberElements(design);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R8", "R9", "R7"}));
    sheet.Undo(true);
    EXPECT_EQ(References(sheet), before);
    sheet.Redo();
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R8", "R9", "R7"}));
}

// The numbering before an analysis is one step, which one undo takes back.
TEST_F(AnnotationTest, AutomaticNumberingResetsDamagedTextsInOneStep)
{
    // "R?x" is neither a number nor the plain placeholder. It is reset and numbered with the
    // others: after the highest, R2, it takes R3 at x=100, and R? at x=300 takes R4.
    Place(sheet, res, 100, 100, "R?x");
    Place(sheet, res, 200, 100, "R2");
    Place(sheet, res, 300, 100, "R?");
    const unsigned level = sheet.GetCurrentUndoLevel();
    EXPECT_FALSE(NumberSymbols(design).missing);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R3", "R2", "R4"}));
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), level + 1);
    sheet.Undo(true);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R?x", "R2", "R?"}));
}

TEST_F(AnnotationTest, NumberingOrderIsByBoxCentre)
{
    CDrawMethod* left = Place(sheet, res, 100, 100, "R?");
    CDrawMethod* right = Place(sheet, res, 300, 100, "R?");
    // The symbol sits only one unit lower but further left. It still sorts after the right one, so
    // rows by centre height come before the left-to-right order.
    CDrawMethod* below = Place(sheet, res, 50, 101, "R?");
    EXPECT_TRUE(CompareSymbolPositions(left, right));
    EXPECT_FALSE(CompareSymbolPositions(right, left));
    EXPECT_TRUE(CompareSymbolPositions(right, below));
    // A symbol never sorts before itself, so the comparison stays strict, as a sort needs.
    EXPECT_FALSE(CompareSymbolPositions(left, left));
}

}  // namespace

TEST_F(AnnotationTest, ClickToNumberToolNumbersAndUnnumbersWhatLiesUnderTheCursor)
{
    // R1 to R4 sit in one row at x=100 to x=400, and R? sits below the first.
    for (int i = 1; i <= 4; ++i)
        Place(sheet, res, 100.0 * i, 100, ("R" + std::to_string(i)).c_str());
    Place(sheet, res, 100, 300, "R?");
    const std::vector<std::string> before = References(sheet);
    // The tool starts at 1, but R1 to R4 are taken, so the first free number is 5.
    CDrawRefPainter tool(&sheet, 1);
    const auto inside = [](double x, double y) { return CDoublePoint(x - 25, y - 10); };  // inside the body

    tool.OnLButtonDown(CDoublePoint(0, 0), inside(100, 300));  // the unnumbered one
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5"}));
    // A click on numbered R2 does not keep its number. It gets the next unused one, 6.
    tool.OnLButtonDown(CDoublePoint(0, 0), inside(200, 100));  // a numbered one gets a new number
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R1", "R6", "R3", "R4", "R5"}));
    EXPECT_TRUE(tool.OnRButtonUp(CDoublePoint(0, 0), inside(300, 100)));  // the view keeps the tool
    // The right button removes the number instead. OnRButtonUp only reports that the view keeps
    // the tool, and OnRButtonAction does the change.
    tool.OnRButtonAction(CDoublePoint(0, 0), inside(300, 100));
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R1", "R6", "R?", "R4", "R5"}));
    tool.OnLButtonDown(CDoublePoint(0, 0), CDoublePoint(700, 700));  // nothing there
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R1", "R6", "R?", "R4", "R5"}));
    EXPECT_EQ(tool.GetCursor(CDoublePoint(0, 0)), CDrawRefPainter::kCursor);

    // Each click was one undo level.
    sheet.Undo(true);
    EXPECT_EQ(References(sheet), (std::vector<std::string>{"R1", "R6", "R3", "R4", "R5"}));
    sheet.Undo(true);
    sheet.Undo(true);
    EXPECT_EQ(References(sheet), before);
}

TEST_F(AnnotationTest, ClickToNumberToolStartsAtItsStartNumberOnTheCurrentSheetOnly)
{
    CTavrinDoc* second = design.InsertSheet(1, nullptr);
    const short res2 = Define(*second, Definition{});
    // The other sheet's R50 must not move the tool's start. The click at (75,90) is the body
    // offset from placement (100,100).
    Place(*second, res2, 100, 100, "R50");
    Place(sheet, res, 100, 100, "R?");
    design.SetCurrentIndex(0);  // the tool works on the sheet shown
    CDrawRefPainter tool(&sheet, 20);
    tool.OnLButtonDown(CDoublePoint(0, 0), CDoublePoint(75, 90));
    EXPECT_EQ(References(sheet), std::vector<std::string>{"R20"});
}
