// The connectivity kept with a design: every kind of edit gives a new build
// equal to one made from scratch, an unchanged design is not built again,
// and the outputs of one design state share one build.
#include "NetlistTestSupport.h"

#include <wx/filename.h>

#include <functional>

#include "netlist/Annotation.h"
#include "netlist/NetListCache.h"
#include "netlist/PcbNetlist.h"
#include "netlist/RulesCheck.h"
#include "netlist/SpiceDeckWriter.h"
#include "objects/NameProperties.h"
#include "objects/design_support.h"
#include "symbols/MethodProperties.h"

using namespace netlist_test;

namespace {

// What a build says about a design: each net's members with its number and
// name, in number order.
std::vector<std::string> Summary(const CNetList& nets)
{
    std::vector<std::string> lines;
    for (const auto& [number, nodes] : nets.GetNets()) {
        std::string line = std::to_string(number) + " " + Str(nets.GetNetName(number)) + ":";
        for (const CNetNode& node : nodes)
            line += " " + Describe(node);
        lines.push_back(line);
    }
    return lines;
}

class NetListCacheTest : public NetlistSheetTest {
protected:
    // R1 -- wire -- R2, the wire labelled A; a second sheet with A on R3.
    CDrawMethod* r1 = Place(sheet, res, 100, 100, "R1");
    CDrawMethod* r2 = Place(sheet, res, 300, 100, "R2");
    CDrawLine* wire = Wire(sheet, Pins(r1)[1], Pins(r2)[0]);
    CDrawLabel* label = Label(sheet, CDoublePoint((wire->a.x + wire->b.x) / 2, (wire->a.y + wire->b.y) / 2), "A");

    void SetUp() override
    {
        CTavrinDoc* second = design.InsertSheet(0, nullptr);
        const short r = Define(*second, Definition{});
        CDrawMethod* r3 = Place(*second, r, 100, 100, "R3");
        Label(*second, Pins(r3)[0], "A");
        design.SetCurrentIndex(0);
    }

    int Builds() { return CNetListCache::Of(design).GetBuildCount(); }

    std::vector<std::string> Fresh(bool flatten = true)
    {
        CNetList nets;
        nets.SetFlatten(flatten);
        nets.Build(design);
        return Summary(nets);
    }
};

TEST_F(NetListCacheTest, EveryKindOfEditGivesANewBuildEqualToOneFromScratch)
{
    const wxString other = folder.File(wxS("other.dsn"));
    {
        CTavrinMultiDoc saved;
        CTavrinDoc& s = *saved.GetSheet(0);
        const short r = Define(s, Definition{});
        CDrawMethod* a = Place(s, r, 100, 100, "R7");
        Power(s, Pins(a)[0], "VCC");
        ASSERT_TRUE(saved.SaveDesignFile(other));
    }
    // Each edit goes through what the editor uses for it; they follow each
    // other, so undo and redo take back and bring again the edit before them.
    const struct {
        const char* edit;
        std::function<void()> apply;
    } edits[] = {
        {"move a symbol off its wire",
         [&] {
             sheet.SetNewUndoLevel();
             sheet.UnselectAll();
             sheet.Select(r2);
             sheet.MarkSelectionForUndo();
             sheet.OffsetSelection(0, 200);
             sheet.UnselectAll();
         }},
        {"undo the move", [&] { sheet.Undo(true); }},
        {"redo the move", [&] { sheet.Redo(); }},
        {"rename the label", [&] { name_properties::SetLabel(*label, wxS("B"), 3, 0); }},
        // r1 itself stays on the sheet: no undo below swaps it for a copy.
        {"change a reference", [&] { method_properties::SetReference(*r1, wxS("R9"), true, false); }},
        {"turn a symbol", [&] { method_properties::SetOrientation(*r1, 2, false); }},
        {"delete the wire",
         [&] {
             sheet.SetNewUndoLevel();
             for (CDrawingObject* o : sheet.GetObjects())
                 if (o->GetKind() == KIND_WIRE) {
                     sheet.RemoveObject(o);
                     break;
                 }
         }},
        {"undo the deletion", [&] { sheet.Undo(true); }},
        {"add a power object", [&] { Power(sheet, CDoublePoint(100, 400), "GND"); }},
        {"delete a sheet", [&] { design.DeleteSheet(1); }},
        {"load another design", [&] { ASSERT_EQ(design.LoadDesignFile(other), CTavrinMultiDoc::READ_OK); }},
    };
    // The objects placed so far are one undo level; each edit opens its own.
    sheet.SetNewUndoLevel();
    CNetList nets;
    nets.BuildOrReuse(design);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        const std::vector<std::string> before = Summary(nets);
        const int builds = Builds();
        e.apply();
        nets.BuildOrReuse(design);
        EXPECT_FALSE(nets.WasReused());
        EXPECT_EQ(Builds(), builds + 1);
        const std::vector<std::string> after = Summary(nets);
        // Every edit of the table changes the nets: a kept build would be wrong.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, Fresh());
        // Unchanged since: the build is kept.
        const int kept = Builds();
        CNetList again;
        again.BuildOrReuse(design);
        EXPECT_TRUE(again.WasReused());
        EXPECT_EQ(Builds(), kept);
        EXPECT_EQ(Summary(again), after);
    }
}

TEST_F(NetListCacheTest, SelectingAndCheckMarkersKeepTheBuild)
{
    CNetList nets;
    nets.BuildOrReuse(design);
    const int builds = Builds();
    sheet.SelectAll();
    sheet.UnselectAll();
    CRulesCheck check;
    ASSERT_GT(check.Run(design), 0);  // R2's second pin is alone: markers are placed
    sheet.RemoveErrorMarkers();
    nets.BuildOrReuse(design);
    EXPECT_TRUE(nets.WasReused());
    EXPECT_EQ(Builds(), builds);
}

TEST_F(NetListCacheTest, NumberingBeforeADeckKeepsTheBuildWhenNoReferenceChanges)
{
    CNetList nets;
    nets.BuildOrReuse(design);
    const int builds = Builds();
    NumberSymbols(design);  // every symbol has its number: nothing changes
    EXPECT_EQ(r2->GetFieldText(0), wxS("R2"));
    nets.BuildOrReuse(design);
    EXPECT_TRUE(nets.WasReused());
    EXPECT_EQ(Builds(), builds);

    method_properties::SetReference(*r2, wxS("R?"), true, false);
    nets.BuildOrReuse(design);
    const std::vector<std::string> unnumbered = Summary(nets);
    NumberSymbols(design);  // R? gets a number
    EXPECT_NE(r2->GetFieldText(0), wxS("R?"));
    nets.BuildOrReuse(design);
    EXPECT_FALSE(nets.WasReused());
    EXPECT_NE(Summary(nets), unnumbered);
    EXPECT_EQ(Summary(nets), Fresh());
}

TEST_F(NetListCacheTest, TheOutputsOfOneDesignStateShareOneBuild)
{
    const wxString board = folder.File(wxS("board.net")), deck = folder.File(wxS("deck.cir"));
    auto outputs = [&] {
        CRulesCheck check;
        check.Run(design);
        CNetList pads;
        EXPECT_TRUE(pads.WritePcbNetlist(PCB_FORMAT_PADS, design, board));
        CSpiceDeckWriter writer(&sheet);
        EXPECT_TRUE(writer.WriteSpiceDeck(design, deck));
        writer.FinishSpiceDeck(false);
        return ReadBytes(board) + ReadBytes(deck);
    };
    const int builds = Builds();
    const std::string first = outputs();
    EXPECT_EQ(Builds(), builds + 1);
    // Again on the same state: nothing is built, the files are the same.
    EXPECT_EQ(outputs(), first);
    EXPECT_EQ(Builds(), builds + 1);
    // An edit that does not change the nets still gives a new state: one
    // more build, and the same files.
    sheet.NoteChange();
    EXPECT_EQ(outputs(), first);
    EXPECT_EQ(Builds(), builds + 2);
}

TEST_F(NetListCacheTest, WiresHoldTheNumbersOfTheNetsLastAskedFor)
{
    // A sub-design: the walk with and without it numbers the nets apart.
    const wxString sub = folder.File(wxS("sub.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [](CTavrinDoc& inner) { Label(inner, CDoublePoint(10, 10), "Q"); }));
    CDrawHierarchicalSymbol* h1 = PlaceSubDesign(sheet, sub, 600, 300, "H1");
    CDrawLine* toSub = Wire(sheet, Pins(h1)[0], CDoublePoint(500, 500));
    Wire(sheet, CDoublePoint(700, 700), CDoublePoint(800, 700));  // a net of its own

    auto numbers = [&] {
        std::vector<int> out;
        for (CDrawingObject* o : sheet.GetObjects())
            if (o->GetKind() == KIND_WIRE)
                out.push_back(dynamic_cast<CDrawLine*>(o)->GetNetNumber());
        return out;
    };
    Fresh(false);
    const std::vector<int> topOnly = numbers();
    Fresh(true);
    const std::vector<int> flattened = numbers();
    ASSERT_NE(topOnly, flattened);
    const int builds = Builds();

    CNetList check, board;
    check.SetFlatten(false);
    for (int round = 0; round < 2; ++round) {
        check.BuildOrReuse(design);
        EXPECT_TRUE(check.WasReused());
        EXPECT_EQ(numbers(), topOnly);
        board.BuildOrReuse(design);
        EXPECT_TRUE(board.WasReused());
        EXPECT_EQ(numbers(), flattened);
    }
    EXPECT_EQ(Builds(), builds);
    EXPECT_NE(toSub->GetNetNumber(), 0);

    // The sub-design's file changes: the walk through it is built again.
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [](CTavrinDoc& inner) { Label(inner, CDoublePoint(10, 10), "RR"); }));
    board.BuildOrReuse(design);
    EXPECT_FALSE(board.WasReused());
    EXPECT_EQ(Summary(board), Fresh(true));
}

}  // namespace
