// The sheet document: object list order with error markers, selection and the
// rubber band, tools (including a tool replacing itself), painting order,
// snapping to connections, update hints and path helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "objects/DrawBlockImport.h"
#include "objects/DrawEditItem.h"
#include "objects/FakeEditor.h"
#include "objects/SheetTestSupport.h"
#include "objects/TavrinHierarchicalDoc.h"

namespace {

using SheetTexts = std::vector<std::string>;

class SheetTest : public ::testing::Test {
protected:
    // Every test registers the test objects, so junctions and other factory objects can be
    // created.
    SheetTest() { RegisterSheetTestObjects(); }

    // Adds a point object to the sheet and returns a raw pointer to it; the sheet owns the object.
    CTestPoint* AddPoint(const char* text, int kind = KIND_LINE, CDoublePoint a = {0, 0}, CDoublePoint b = {0, 0})
    {
        auto* p = new CTestPoint(&sheet, kind, a, b, wxString::FromUTF8(text));
        sheet.Add(std::unique_ptr<CDrawingObject>(p));
        return p;
    }

    CFakeDesign design;
    CTavrinDoc sheet{&design};
};

TEST_F(SheetTest, NewSheetHasEditToolAndDefaults)
{
    // A new sheet starts with the edit tool installed, a zoom of 0.9, name and node steps of 1,
    // the "Tavro" root tag and an empty history.
    ASSERT_NE(sheet.GetTool(), nullptr);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_DOUBLE_EQ(sheet.GetViewTransform().GetZoomValue(), 0.9);
    EXPECT_EQ(sheet.GetNameStep(), 1);
    EXPECT_EQ(sheet.GetNodeStep(), 1);
    EXPECT_EQ(sheet.GetRootTag(), wxS("Tavro"));
    EXPECT_FALSE(sheet.CanUndo());
    EXPECT_FALSE(sheet.IsModified());
}

TEST_F(SheetTest, AddKeepsErrorMarkersLast)
{
    // Only error markers: a new object goes to the front.
    AddPoint("e1", KIND_ERROR);
    // With only e1 in the list, "a" is placed ahead of it; later objects go after "a" and before
    // every marker.
    AddPoint("a");
    AddPoint("e2", KIND_ERROR);
    AddPoint("b");
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"a", "b", "E:e1", "E:e2"}));
    // The markers were not recorded: two levels' worth of records for a and b only.
    size_t records = 0;
    // Counts records across all undo levels; only the two plain objects added any.
    for (size_t l = 0; l < sheet.GetUndoLevelCount(); ++l)
        records += sheet.GetUndoLevel(l).m_records.size();
    EXPECT_EQ(records, 2u);
    sheet.Add(nullptr);  // ignored
    EXPECT_EQ(sheet.GetObjectCount(), 4u);
}

TEST_F(SheetTest, AddJunctionGoesBeforeMarkersAndIsUndoable)
{
    AddPoint("a");
    AddPoint("e", KIND_ERROR);
    // A new level first, so the undo removes only the junction and leaves a and e.
    sheet.SetNewUndoLevel();
    sheet.AddJunction(CDoublePoint(10, 20));
    ASSERT_EQ(sheet.GetObjectCount(), 3u);
    auto it = sheet.GetObjects().begin();
    ++it;
    EXPECT_EQ((*it)->GetKind(), KIND_JUNCTION);
    EXPECT_EQ((*it)->a, CDoublePoint(10, 20));
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"a", "E:e"}));
}

TEST_F(SheetTest, RubberBandDirectionAndJunctions)
{
    CTestPoint* inside = AddPoint("in", KIND_LINE, {10, 10}, {20, 20});
    CTestPoint* across = AddPoint("across", KIND_LINE, {15, 15}, {60, 60});
    CTestPoint* dot = AddPoint("dot", KIND_JUNCTION, {12, 12}, {12, 12});

    sheet.GetOptions().SetAutoJunc(1);
    // Start x 50 beyond end x 0 makes a right-to-left band, which takes only objects wholly
    // inside; "across" reaches 60 and stays out. With automatic junctions on, the junction is
    // never picked by a band.
    sheet.SelectInRect(50, 0, 0, 50);  // right to left: wholly inside only
    EXPECT_TRUE(sheet.IsSelected(inside));
    EXPECT_FALSE(sheet.IsSelected(across));
    EXPECT_FALSE(sheet.IsSelected(dot));

    sheet.UnselectAll();
    sheet.SelectInRect(0, 0, 50, 50);  // left to right: touching
    EXPECT_TRUE(sheet.IsSelected(inside));
    EXPECT_TRUE(sheet.IsSelected(across));
    EXPECT_FALSE(sheet.IsSelected(dot));

    sheet.GetOptions().SetAutoJunc(0);
    // With automatic junctions off the same band picks the junction too; the earlier selection was
    // not cleared.
    sheet.SelectInRect(0, 0, 50, 50);
    EXPECT_TRUE(sheet.IsSelected(dot));

    sheet.GetOptions().SetAutoJunc(1);
    sheet.UnselectAll();
    // SelectAll takes junctions even with automatic junctions on; with three selected objects
    // there is no single selection.
    sheet.SelectAll();
    EXPECT_TRUE(sheet.IsSelected(dot));
    EXPECT_EQ(sheet.GetSelection().size(), 3u);
    EXPECT_EQ(sheet.GetSingleSelection(), nullptr);
}

TEST_F(SheetTest, EraseClearsSelectionAndEditItem)
{
    CTestPoint* a = AddPoint("a");
    sheet.Select(a);
    sheet.SetEditItem(a);
    sheet.RemoveObject(a);
    EXPECT_FALSE(sheet.HasSelection());
    EXPECT_EQ(sheet.GetEditItem(), nullptr);
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    // A stack object the sheet never held; removing it must leave the list as it is.
    CTestPoint other(&sheet);
    sheet.RemoveObject(&other);  // not in the list: nothing
}

TEST_F(SheetTest, RemoveErrorMarkersForgetsThem)
{
    AddPoint("a");
    CTestPoint* e = AddPoint("e", KIND_ERROR);
    sheet.Select(e);
    sheet.SetEditItem(e);
    // Old hints are cleared so the last hint seen is the one from removing the markers.
    design.hints.clear();
    sheet.RemoveErrorMarkers();
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"a"}));
    EXPECT_FALSE(sheet.HasSelection());
    EXPECT_EQ(sheet.GetEditItem(), nullptr);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    ASSERT_FALSE(design.hints.empty());
    EXPECT_EQ(design.hints.back(), HINT_REPAINT_ALL);
}

TEST_F(SheetTest, BringToFrontAndSendToBackKeepRelativeOrder)
{
    CTestPoint* a = AddPoint("a");
    AddPoint("b");
    CTestPoint* c = AddPoint("c");
    AddPoint("d");
    AddPoint("e", KIND_ERROR);
    // Selected as c then a, yet both moves keep their list order a before c, and the error marker
    // stays last.
    sheet.Select(c);
    sheet.Select(a);
    // One level per move, so each Undo reverts exactly one move and Redo repeats the front move.
    sheet.SetNewUndoLevel();
    sheet.BringToFront();
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"b", "d", "a", "c", "E:e"}));
    sheet.SetNewUndoLevel();
    sheet.SendToBack();
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"a", "c", "b", "d", "E:e"}));
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"b", "d", "a", "c", "E:e"}));
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"a", "b", "c", "d", "E:e"}));
    sheet.Redo();
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"b", "d", "a", "c", "E:e"}));
}

TEST_F(SheetTest, DuplicateSelectsTheCopies)
{
    CTestPoint* a = AddPoint("a", KIND_LINE, {1, 1}, {2, 2});
    sheet.Select(a);
    sheet.SetNewUndoLevel();
    sheet.DuplicateSelection();
    ASSERT_EQ(sheet.GetObjectCount(), 2u);
    ASSERT_TRUE(sheet.IsSingleSelection());
    EXPECT_NE(sheet.GetSingleSelection(), a);
    sheet.OffsetSelection(5, 0);
    // OffsetSelection moves the copy only: 1 + 5 gives x 6 while the original stays at (1,1).
    EXPECT_EQ(sheet.GetSingleSelection()->a, CDoublePoint(6, 1));
    EXPECT_EQ(a->a, CDoublePoint(1, 1));
    sheet.Undo(false);
    EXPECT_EQ(sheet.GetObjectCount(), 1u);
    EXPECT_FALSE(sheet.HasSelection());
}

TEST_F(SheetTest, DeleteSelectionResetsAllReferencesAndUndoRestoresThem)
{
    auto* s1 = new CTestSymbol(&sheet, wxS("U1"));
    auto* s2 = new CTestSymbol(&sheet, wxS("U2"));
    sheet.Add(std::unique_ptr<CDrawingObject>(s1));
    sheet.Add(std::unique_ptr<CDrawingObject>(s2));
    CTestPoint* p = AddPoint("p");
    // With nothing selected, DeleteSelection reports false.
    EXPECT_FALSE(sheet.DeleteSelection());  // nothing selected
    sheet.Select(p);
    sheet.SetEditItem(p);
    sheet.SetNewUndoLevel();
    // Deleting p also resets the references of both unselected symbols to "U?"; one Undo restores
    // the references and p together.
    EXPECT_TRUE(sheet.DeleteSelection());
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"S:U?", "S:U?"}));
    EXPECT_EQ(sheet.GetEditItem(), nullptr);
    EXPECT_FALSE(sheet.HasSelection());
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"S:U1", "S:U2", "p"}));
    sheet.Redo();
    EXPECT_EQ(ObjectTexts(sheet), (SheetTexts{"S:U?", "S:U?"}));
}

TEST_F(SheetTest, AnObjectLeavingTheSheetTakesItsPanelAlong)
{
    std::vector<const CDrawingObject*> detached;
    CFakeEditor editor;
    // The hook records each object whose panel is taken off when it leaves the sheet.
    editor.detachPanel = [&](CDrawingObject& object) { detached.push_back(&object); };
    CTestPoint* a = AddPoint("a");
    CTestPoint* b = AddPoint("b");
    CTestPoint* c = AddPoint("c");
    sheet.RemoveObject(a);
    EXPECT_EQ(detached, (std::vector<const CDrawingObject*>{a}));
    sheet.Select(b);
    sheet.SetNewUndoLevel();
    sheet.DeleteSelection();
    EXPECT_EQ(detached, (std::vector<const CDrawingObject*>{a, b}));
    // Undoing the addition of c takes c off the sheet.
    detached.clear();
    // The first Undo reverts the deletion of b; the second reverts the addition of c, which takes
    // c off the sheet.
    sheet.Undo(false);  // b comes back
    sheet.Undo(false);  // c goes
    EXPECT_NE(std::find(detached.begin(), detached.end(), c), detached.end());
}

// A tool that, on a left click, installs its successor and then still uses
// its own members (what the editor's tools do when they finish).
class CSelfReplacingTool : public CDrawingObject {
public:
    CSelfReplacingTool(CTavrinDoc* sheet, int* endCount) : CDrawingObject(sheet), m_endCount(endCount) {}
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CSelfReplacingTool>(*this); }
    int GetKind() const override { return KIND_LINE; }
    void EndEdit() override { ++*m_endCount; }
    void OnLButtonDown(CDoublePoint p, CDoublePoint) override
    {
        // SelectTool replaces this object as the sheet's tool while its own handler is still
        // running; the lines after it still use its members, so the sheet may delete it only once
        // the handler has returned.
        GetSheet()->SelectTool(std::make_unique<CDrawEditItem>(GetSheet()));
        a = p;  // touches this object after it was replaced
        clicks.push_back(1);
    }
    std::vector<int> clicks;
    int* m_endCount;
};

TEST_F(SheetTest, ToolReplacingItselfIsDeletedAfterItsHandler)
{
    int ended = 0;
    auto* tool = new CSelfReplacingTool(&sheet, &ended);
    // Remembered before the tool runs so the level the next record opens can be checked.
    const unsigned levelBefore = sheet.GetCurrentUndoLevel();
    sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    EXPECT_EQ(sheet.GetTool(), tool);
    // The replaced tool got EndEdit exactly once and the edit tool took its place.
    sheet.ToolLButtonDown(CDoublePoint(3, 4), CDoublePoint(3, 4));  // ASan catches a use after free
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    // A placement tool opens a new undo level for the next record.
    AddPoint("x");
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), levelBefore + 1);
}

TEST_F(SheetTest, RightClickInstallsSelectToolUnlessKept)
{
    sheet.SelectTool(std::make_unique<CTestPoint>(&sheet, KIND_LINE));
    // A right click with a non-edit tool returns 0 and puts the edit tool back.
    EXPECT_EQ(sheet.ToolRButtonUp(CDoublePoint(0, 0), CDoublePoint(0, 0)), 0);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
}

TEST_F(SheetTest, InsertPictureStartsImportOfThePicture)
{
    AddPoint("old");
    // Selecting "old" first shows that the picture ends up as the only selection, held by a
    // started import tool.
    sheet.SelectAll();
    auto* picture = new CTestPoint(&sheet, KIND_PICTURE, {0, 0}, {10, 10}, wxS("pic"));
    sheet.InsertPicture(std::unique_ptr<CDrawingObject>(picture));
    auto* tool = dynamic_cast<CDrawBlockImport*>(sheet.GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsImportStarted());
    EXPECT_EQ(sheet.GetSingleSelection(), picture);
}

TEST_F(SheetTest, HintsAndInvalidRects)
{
    design.hints.clear();
    // The fifth argument picks the hint, 1 giving 101 and 0 giving 102, and the sixth becomes the
    // margin.
    sheet.InvalidateRect(1, 2, 3, 4, 1, 5, false);
    sheet.InvalidateRect(1, 2, 3, 4, 0, 0, false);
    ASSERT_EQ(design.hints, (std::vector<int>{101, 102}));
    EXPECT_DOUBLE_EQ(design.rects[0].m_rect.right, 3);
    EXPECT_EQ(design.rects[0].m_margin, 5);
    design.hints.clear();
    design.rects.clear();
    // With the last argument true four rects are sent; the second lies on x = 10 and reaches y =
    // 20.
    sheet.InvalidateRect(0, 0, 10, 20, 1, 0, true);
    ASSERT_EQ(design.rects.size(), 4u);
    EXPECT_DOUBLE_EQ(design.rects[1].m_rect.left, 10);
    EXPECT_DOUBLE_EQ(design.rects[1].m_rect.bottom, 20);
    design.hints.clear();
    sheet.NotifySelectionChanged();
    sheet.NotifyContentChanged();
    sheet.RedrawAllViews();
    // Selection change, content change and full redraw send 103, 105 and 100, in call order.
    EXPECT_EQ(design.hints, (std::vector<int>{103, 105, 100}));

    CTavrinDoc orphan(nullptr);  // no design: hints go nowhere, nothing breaks
    orphan.RedrawAllViews();
    orphan.SetModifiedFlag(false);
    EXPECT_FALSE(orphan.CanUndo());
}

TEST_F(SheetTest, SnapRangeFollowsZoom)
{
    sheet.GetOptions().SetAutoDragRange(15);
    sheet.GetGrid().SetSpacing(50);
    const struct {
        double zoom, range;
    } cases[] = {{2.0, 7.5}, {4.0, 3.75}, {10.0, 3.55}, {0.5, 15.0}, {1.0, 15.0}};
    for (const auto& c : cases) {
        sheet.GetViewTransform().SetZoom(c.zoom);
        EXPECT_NEAR(sheet.GetSnapRange(), c.range, 1e-9) << c.zoom;
    }
}

TEST_F(SheetTest, SnapToPinCountsConnections)
{
    sheet.GetGrid().SetSpacing(50);
    sheet.GetGrid().SetSnap(1);
    sheet.GetViewTransform().SetZoom(1.0);
    sheet.GetOptions().SetAutoDragRange(15);
    sheet.GetOptions().SetAutoSnap(1);
    sheet.GetOptions().SetAutoJunc(1);
    AddPoint("w1", KIND_WIRE, {0, 0}, {100, 0});
    AddPoint("w2", KIND_WIRE, {100, 0}, {100, 100});
    // on and junction are outputs that each SnapToPin call overwrites.
    int on = -1, junction = -1;

    // Two wire ends meet: count 2.
    CDoublePoint r = sheet.SnapToPin(CDoublePoint(99, 1), false, true, on, junction);
    EXPECT_EQ(r, CDoublePoint(100, 0));
    EXPECT_EQ(on, 1);
    EXPECT_EQ(junction, 1);

    // The middle of a wire counts as two connections.
    r = sheet.SnapToPin(CDoublePoint(51, 2), false, true, on, junction);
    EXPECT_EQ(r, CDoublePoint(50, 0));
    EXPECT_EQ(on, 1);
    EXPECT_EQ(junction, 1);

    // Near the corner the foot on the vertical wire is nearer: a point inside it.
    r = sheet.SnapToPin(CDoublePoint(98, 3), false, true, on, junction);
    EXPECT_EQ(r, CDoublePoint(100, 5));
    EXPECT_EQ(junction, 1);

    // With automatic junctions off the same point is still on a connection, but no junction is
    // reported.
    sheet.GetOptions().SetAutoJunc(0);
    r = sheet.SnapToPin(CDoublePoint(99, 1), false, true, on, junction);
    EXPECT_EQ(junction, 0);
    EXPECT_EQ(on, 1);

    // Out of range: the grid point.
    r = sheet.SnapToPin(CDoublePoint(52, 52), false, true, on, junction);
    EXPECT_EQ(r, CDoublePoint(50, 50));
    EXPECT_EQ(on, 0);

    // Snapping off: grid point and both flags 0.
    sheet.GetOptions().SetAutoSnap(0);
    // Snapping off: the flags read 0 even with connection points asked for, and the point lands on
    // the grid point (100,0).
    r = sheet.SnapToPin(CDoublePoint(99, 1), true, true, on, junction);
    EXPECT_EQ(r, CDoublePoint(100, 0));
    EXPECT_EQ(on, 0);
    EXPECT_EQ(junction, 0);
}

TEST_F(SheetTest, SnapToPinConnectionPointsOfOtherObjects)
{
    sheet.GetViewTransform().SetZoom(1.0);
    sheet.GetOptions().SetAutoSnap(1);
    sheet.GetOptions().SetAutoDragRange(15);
    AddPoint("pin", KIND_PIN, {33, 47}, {33, 47});
    int on = 0, junction = 0;
    // The pin at (33,47) is about 3.6 away from (36,45), inside the range of 15, so the cursor
    // snaps onto it; junction stays 0 because the fourth argument is false.
    CDoublePoint r = sheet.SnapToPin(CDoublePoint(36, 45), true, false, on, junction);
    EXPECT_EQ(r, CDoublePoint(33, 47));
    EXPECT_EQ(on, 1);
    EXPECT_EQ(junction, 0);
    // Not asked for connection points.
    sheet.SnapToPin(CDoublePoint(36, 45), false, true, on, junction);
    EXPECT_EQ(on, 0);
}

TEST_F(SheetTest, HierarchicalSheetNames)
{
    CTavrinHierarchicalDoc h(&design);
    // A hierarchical sheet's name is fixed and ignores SetSheetName, while a plain sheet keeps the
    // name it is given.
    EXPECT_EQ(h.GetSheetName(), wxS("Hierarchical Symbol"));
    h.SetSheetName(wxS("other"));
    EXPECT_EQ(h.GetSheetName(), wxS("Hierarchical Symbol"));
    EXPECT_EQ(h.GetRootTag(), wxS("HierarchicalSymbol"));
    EXPECT_EQ(h.GetOldRootTag(), wxS("HierachicalSymbol"));
    EXPECT_TRUE(h.IsHierarchicalSymbol());
    EXPECT_EQ(h.GetDefaultReference(), wxS("H?"));
    sheet.SetSheetName(wxS("Лист 1"));
    EXPECT_EQ(sheet.GetSheetName(), wxS("Лист 1"));
}

TEST_F(SheetTest, PathHelpers)
{
    const struct {
        const char* path;
        const char* title;
    } titles[] = {{"C:\\a\\b\\x.dsn", "x.dsn"}, {"/a/b/y.dsn", "y.dsn"}, {"z.dsn", "z.dsn"}};
    // The file title is what follows the last separator, whether backslash or slash; a bare name
    // is its own title.
    for (const auto& t : titles)
        EXPECT_EQ(CTavrinDoc::GetFileTitle(wxString::FromUTF8(t.path)), wxString::FromUTF8(t.title));

    // Without a design path an absolute path cannot be made, so the relative text comes back
    // unchanged.
    EXPECT_EQ(sheet.MakeAbsolutePath(wxS("sub/x.dsn")), wxS("sub/x.dsn"));  // design without a path
    design.path = wxS("/home/u/designs/top.dsn");
    EXPECT_EQ(sheet.MakeRelativePath(wxS("/home/u/designs/sub/x.dsn")), wxS("sub/x.dsn"));
    EXPECT_EQ(sheet.MakeRelativePath(wxS("/home/u/other/x.dsn")), wxS("../other/x.dsn"));
    // Backslashes in a stored path are read as separators, and ".." steps up from the design's
    // folder.
    EXPECT_EQ(sheet.MakeAbsolutePath(wxS("sub\\x.dsn")), wxS("/home/u/designs/sub/x.dsn"));
    EXPECT_EQ(sheet.MakeAbsolutePath(wxS("../other/x.dsn")), wxS("/home/u/other/x.dsn"));
}

}  // namespace
