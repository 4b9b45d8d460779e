// The sheet's undo history: scripted edit sequences with their lists and
// modified states, saved markers, redo loss, and a long random edit run that
// must undo and redo to the identical sheet.
#include <gtest/gtest.h>

#include <random>

#include "objects/DrawEditItem.h"
#include "objects/DrawError.h"
#include "objects/SheetTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

class UndoTest : public ::testing::Test {
protected:
    UndoTest() { RegisterSheetTestObjects(); }

    CTestPoint* Draw(const char* text, CDoublePoint a = {0, 0})
    {
        sheet.SetNewUndoLevel();
        auto* p = new CTestPoint(&sheet, KIND_WIRE, a, a, wxString::FromUTF8(text));
        sheet.Add(std::unique_ptr<CDrawingObject>(p));
        return p;
    }
    // What the framework asks: the flag, or the history.
    bool Modified() const { return design.modified || sheet.IsModified(); }

    // The object's place counted from the front of the list, -1 when absent.
    int PlaceByWalk(const CDrawingObject* object)
    {
        int index = 0;
        for (CDrawingObject* o : sheet.GetObjects()) {
            if (o == object)
                return index;
            ++index;
        }
        return -1;
    }

    CFakeDesign design;
    CTavrinDoc sheet{&design};
};

TEST_F(UndoTest, RecordsNameEachObjectsPlaceAsCountedFromTheFront)
{
    // The places come from an index kept with the list, not from a walk per
    // record: after additions before an error marker, a removal from the
    // middle and undo steps, each record still names the place a walk from
    // the front gives.
    auto place = [&](const CDrawingObject* object) { return PlaceByWalk(object); };
    auto lastRecord = [&]() -> const CUndoRecord& {
        return sheet.GetUndoLevel(sheet.GetCurrentUndoLevel()).m_records.back();
    };
    std::vector<CTestPoint*> wires;
    for (const char* text : {"0", "1", "2", "3", "4", "5"})
        wires.push_back(Draw(text));
    EXPECT_EQ(lastRecord().m_index, 5);
    sheet.Add(std::make_unique<CDrawError>(&sheet, CDoublePoint(0, 0), 1));
    CTestPoint* beforeMarker = Draw("m");
    EXPECT_EQ(lastRecord().m_index, 6);
    EXPECT_EQ(place(beforeMarker), 6);

    sheet.SetNewUndoLevel();
    sheet.RemoveObject(wires[2]);
    EXPECT_EQ(lastRecord().m_kind, UNDO_DELETED);
    EXPECT_EQ(lastRecord().m_index, 2);
    sheet.SetNewUndoLevel();
    sheet.MarkChangeForUndo(beforeMarker);
    EXPECT_EQ(lastRecord().m_index, 5);

    // Both steps undone: "2" is back at its place and every object is a copy.
    sheet.Undo(true);
    sheet.Undo(true);
    const Texts texts = ObjectTexts(sheet);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(Texts(texts.begin(), texts.begin() + 7), (Texts{"0", "1", "2", "3", "4", "5", "m"}));
    for (CDrawingObject* object : sheet.GetObjects()) {
        if (object->GetKind() == KIND_ERROR)
            continue;
        sheet.SetNewUndoLevel();
        sheet.MarkChangeForUndo(object);
        EXPECT_EQ(lastRecord().m_index, place(object));
    }
    EXPECT_EQ(sheet.GetObjectCount(), 8u);
}

TEST_F(UndoTest, DrawUndoRedo)
{
    sheet.SetModifiedFlag(false);  // as after loading
    EXPECT_FALSE(Modified());
    Draw("w");
    EXPECT_TRUE(Modified());
    EXPECT_FALSE(design.modified) << "the sheet's history holds the change";
    sheet.Undo(false);
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(sheet.CanRedo());
    sheet.Redo();
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"w"}));
    EXPECT_TRUE(Modified());
    EXPECT_GT(design.titleUpdates, 0);
}

TEST_F(UndoTest, WhatIsRecordedAfterAnUndoIsAStepOfItsOwn)
{
    // A tidying recorded after an undo without opening a level (as the end
    // of a drag does) must neither join the step below nor leave the undone
    // step to be redone over it.
    CTestPoint* a = Draw("a");
    Draw("b");
    sheet.Undo(true);
    sheet.MarkChangeForUndo(a);
    a->a = CDoublePoint(5, 5);
    EXPECT_FALSE(sheet.CanRedo());
    sheet.Undo(true);
    ASSERT_EQ(ObjectTexts(sheet), (Texts{"a"}));
    EXPECT_EQ(sheet.GetObjects().front()->a, CDoublePoint(0, 0));
    sheet.Undo(true);
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
}

TEST_F(UndoTest, DroppingTheRedoLevelsKeepsTheCurrentStep)
{
    Draw("a");
    Draw("b");
    Draw("c");
    sheet.Undo(true);
    sheet.DropRedoLevels();
    EXPECT_FALSE(sheet.CanRedo());
    sheet.Undo(true);
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a"})) << "the step of b is still there to undo";
}

TEST_F(UndoTest, SaveDrawUndoPassesTheSavedMarker)
{
    Draw("a");
    sheet.SetModifiedFlag(false);  // saved
    EXPECT_FALSE(Modified());
    Draw("b");
    EXPECT_TRUE(Modified());
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a"}));
    EXPECT_FALSE(Modified());
    sheet.Redo();
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a", "b"}));
    EXPECT_TRUE(Modified());
    // Undo past the saved marker into the unsaved drawing of a.
    sheet.Undo(false);
    sheet.Undo(false);
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
    EXPECT_TRUE(Modified());
}

TEST_F(UndoTest, ChangeWithoutEffectKeepsSheetUnmodified)
{
    CTestPoint* p = new CTestPoint(&sheet, KIND_LINE, {1, 1}, {1, 1}, wxS("p"));
    sheet.Add(std::unique_ptr<CDrawingObject>(p));
    sheet.SetModifiedFlag(false);
    design.modified = false;
    // A property panel confirmed without changes.
    sheet.SetNewUndoLevel();
    sheet.MarkChangeForUndo(p);
    EXPECT_FALSE(Modified());
    // Now a real change in that level...
    p->m_text = wxS("q");
    EXPECT_TRUE(Modified());
    // ...and a second action recording it while that change is in effect
    // keeps the sheet changed even when the object goes back.
    sheet.SetNewUndoLevel();
    sheet.MarkChangeForUndo(p);
    EXPECT_TRUE(Modified());
    p->m_text = wxS("p");
    EXPECT_TRUE(Modified());
}

TEST_F(UndoTest, UndoSkipsLevelsWithoutEffectAndStopsAtBase)
{
    CTestPoint* p = new CTestPoint(&sheet, KIND_LINE, {1, 1}, {1, 1}, wxS("p"));
    sheet.Add(std::unique_ptr<CDrawingObject>(p));
    sheet.SetModifiedFlag(false);
    sheet.SetNewUndoLevel();
    sheet.MarkChangeForUndo(p);  // no effect
    sheet.SetModifiedFlag(false);
    sheet.SetNewUndoLevel();
    sheet.MarkChangeForUndo(p);  // no effect
    sheet.Undo(false);
    // Everything down to the addition of p is passed and p is undone too.
    EXPECT_FALSE(sheet.CanUndo());
    EXPECT_EQ(sheet.GetObjectCount(), 0u);
}

// The marks a load or a save leaves are no step of their own: with nothing
// but them there is nothing to undo or redo, and an undo or redo asked for
// anyway changes nothing, the modified state included.
TEST_F(UndoTest, SavedMarksAloneAreNothingToUndoOrRedo)
{
    sheet.MarkSaved();  // what a design just read leaves
    EXPECT_FALSE(sheet.CanUndo());
    EXPECT_FALSE(sheet.CanRedo());
    sheet.Undo(false);
    sheet.Undo(true);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), 1u);

    Draw("a");
    sheet.MarkSaved();
    EXPECT_TRUE(sheet.CanUndo()) << "the drawing below the mark";
    sheet.Undo(false);  // as the command does
    EXPECT_TRUE(ObjectTexts(sheet).empty());
    EXPECT_TRUE(Modified()) << "no longer what was saved";
    EXPECT_FALSE(sheet.CanUndo()) << "only the mark of the read is left";
    EXPECT_TRUE(sheet.CanRedo());
    sheet.Redo();
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a"}));
    EXPECT_FALSE(Modified()) << "back at the saved state";
    EXPECT_FALSE(sheet.CanRedo()) << "only the mark of the save is above";
    sheet.Redo();
    EXPECT_FALSE(Modified());
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a"}));
}

// Whether the design counts as changed after each step of a history: undo and
// redo leave it unchanged exactly when the sheet is as its file holds it. A
// click that selects records its object unchanged; a save leaves a mark; a
// change beside the history (a sheet inserted) is kept by the design's flag.
TEST_F(UndoTest, UndoAndRedoCountTheSheetChangedOnlyAwayFromItsSavedState)
{
    enum Step { kDrawA, kDrawB, kClickA, kSave, kBeside, kUndo, kCancel, kRedo };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, bool>> steps;  // each step, then changed?
    };
    const Case cases[] = {
        {"a click undone and redone", {{kClickA, false}, {kUndo, false}, {kRedo, false}}},
        {"a click undone after a sheet was inserted", {{kBeside, true}, {kClickA, true}, {kUndo, true}}},
        {"a click after a save, undone past the save",
         {{kDrawB, true}, {kSave, false}, {kClickA, false}, {kUndo, true}, {kRedo, false}, {kRedo, false}}},
        {"a click before a save, redone up to it",
         {{kDrawB, true}, {kClickA, true}, {kSave, false}, {kUndo, true}, {kRedo, false}}},
        {"an earlier save's mark is not the file",
         {{kDrawB, true}, {kSave, false}, {kDrawA, true}, {kSave, false}, {kUndo, true}, {kUndo, true},
          {kRedo, true}, {kRedo, false}}},
        {"a new step below the save",
         {{kDrawB, true}, {kSave, false}, {kUndo, true}, {kDrawA, true}, {kUndo, true}}},
        {"back to the saved state by undo", {{kSave, false}, {kDrawB, true}, {kUndo, false}, {kRedo, true}}},
        {"undone past the save, a click, undone again",
         {{kDrawB, true}, {kSave, false}, {kDrawA, true}, {kSave, false}, {kUndo, true}, {kClickA, true},
          {kUndo, true}, {kRedo, true}}},
        {"a click after a save, a save, the click undone alone, another click",
         {{kDrawB, true}, {kSave, false}, {kClickA, false}, {kSave, false}, {kCancel, false}, {kCancel, false},
          {kClickA, false}, {kUndo, true}}},
    };
    std::string file;
    {
        CFakeDesign other;
        CTavrinDoc drawn{&other};
        drawn.Add(std::make_unique<CTestPoint>(&drawn, KIND_WIRE, CDoublePoint(1, 1), CDoublePoint(5, 1), wxS("a")));
        file = SheetXml(drawn);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeDesign fake;
        CTavrinDoc doc{&fake};
        ASSERT_TRUE(LoadSheetXml(doc, file));  // a sheet as its file was read: nothing to undo
        ASSERT_EQ(ObjectTexts(doc), (Texts{"a"}));
        ASSERT_FALSE(fake.modified || doc.IsModified());
        ASSERT_FALSE(doc.CanUndo());
        int step = 0;
        for (const auto& [what, changed] : c.steps) {
            switch (what) {
            case kDrawA:
            case kDrawB:
                doc.SetNewUndoLevel();
                doc.Add(std::make_unique<CTestPoint>(&doc, KIND_WIRE, CDoublePoint(what == kDrawA ? 7 : 9, 2),
                                                     CDoublePoint(9, 9), wxS("drawn")));
                break;
            case kClickA:
                // What the select tool records when a press picks an object.
                doc.SetNewUndoLevel();
                doc.MarkChangeForUndo(doc.GetObjects().front());
                break;
            case kSave:
                doc.SetModifiedFlag(false);
                break;
            case kBeside:
                fake.modified = true;
                break;
            case kUndo:
                doc.Undo(false);
                break;
            case kCancel:
                doc.Undo(true);  // as the select tool takes back one level
                break;
            case kRedo:
                doc.Redo();
                break;
            }
            EXPECT_EQ(fake.modified || doc.IsModified(), changed) << "after step " << step;
            ++step;
        }
    }
}

TEST_F(UndoTest, CancelTakesBackExactlyOneLevel)
{
    CTestPoint* p = Draw("p");
    sheet.SetNewUndoLevel();
    sheet.MarkChangeForUndo(p);  // changes nothing
    const unsigned level = sheet.GetCurrentUndoLevel();
    sheet.Undo(true);
    EXPECT_EQ(sheet.GetCurrentUndoLevel(), level - 1);
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"p"}));
}

TEST_F(UndoTest, NewRecordDropsRedoLevels)
{
    Draw("a");
    Draw("b");
    sheet.Undo(false);
    EXPECT_TRUE(sheet.CanRedo());
    Draw("c");
    EXPECT_FALSE(sheet.CanRedo());
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a", "c"}));
}

TEST_F(UndoTest, SelectionRecordsFollowTheListWhetherSortedByTheIndexOrWalked)
{
    // A selection small beside the sheet is put in list order through the
    // index once it is built, a large one (or any before) by a walk; either
    // way the records come in list order with the places a walk gives, also
    // after removals and insertions in the middle (an undo puts a removed
    // object back at its place).
    auto place = [&](const CDrawingObject* object) { return PlaceByWalk(object); };
    struct Case {
        const char* name;
        bool indexBuilt;
        int every;  // every n-th object selected
    };
    const Case cases[] = {
        // The index, once built, stays built: the case without it comes first.
        {"small selection, no index", false, 9},
        {"small selection, index built", true, 9},
        {"large selection, index built", true, 2},
    };
    for (const Case& c : cases) {
        sheet.UnselectAll();
        for (int k = 0; k < 40; ++k)
            Draw("w", {k * 10.0, 0});
        // A removal from the middle, undone: the object comes back at its place.
        sheet.SetNewUndoLevel();
        sheet.RemoveObject(*std::next(sheet.GetObjects().begin(), 5));
        sheet.Undo(true);
        if (c.indexBuilt) {
            std::vector<CDrawingObject*> near;
            sheet.GetIndex().Query(CDoubleRect(0, 0, 1, 1), near);
        }
        ASSERT_EQ(sheet.GetIndex().IsBuilt(), c.indexBuilt) << c.name;
        // Selected from the back, so that the set's order is not the list's.
        std::vector<CDrawingObject*> listed(sheet.GetObjects().begin(), sheet.GetObjects().end());
        std::vector<CDrawingObject*> expected;
        for (std::size_t k = 0; k < listed.size(); k += static_cast<std::size_t>(c.every))
            expected.push_back(listed[k]);
        for (auto it = expected.rbegin(); it != expected.rend(); ++it)
            sheet.Select(*it);
        EXPECT_EQ(sheet.GetIndex().InListOrder(sheet.GetSelection()), expected) << c.name;
        sheet.SetNewUndoLevel();
        sheet.MarkSelectionForUndo();
        const auto& records = sheet.GetUndoLevel(sheet.GetCurrentUndoLevel()).m_records;
        ASSERT_EQ(records.size(), expected.size()) << c.name;
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(records[k].m_index, place(expected[k])) << c.name << ", record " << k;
        sheet.UnselectAll();
        while (sheet.GetObjectCount() > 0)
            sheet.RemoveObject(sheet.GetObjects().front());
    }
}

TEST_F(UndoTest, MovedSelectionRecordsThePositionBeforeTheMove)
{
    CTestPoint* p = Draw("p", {10, 10});
    sheet.Select(p);
    // A tool moved the selection live by (5, 0), then records the move.
    sheet.OffsetSelection(5, 0);
    sheet.SetNewUndoLevel();
    sheet.MarkSelectionMovedForUndo(-5, 0);
    ASSERT_EQ(p->a, CDoublePoint(15, 10));
    sheet.Undo(false);
    ASSERT_EQ(sheet.GetObjectCount(), 1u);
    CDrawingObject* back = sheet.GetObjects().front();
    EXPECT_EQ(back->a, CDoublePoint(10, 10));
    // The replaced object left the selection; its restored form took its place.
    EXPECT_TRUE(sheet.IsSelected(back));
    EXPECT_EQ(sheet.GetSelection().size(), 1u);
    sheet.Redo();
    EXPECT_EQ(sheet.GetObjects().front()->a, CDoublePoint(15, 10));
}

TEST_F(UndoTest, UndoAndRedoNeverLeaveDanglingSelection)
{
    CTestPoint* a = Draw("a");
    sheet.Select(a);
    sheet.SetEditItem(a);
    sheet.Undo(false);  // destroys a
    EXPECT_FALSE(sheet.HasSelection());
    EXPECT_EQ(sheet.GetEditItem(), nullptr);
    sheet.Redo();
    CDrawingObject* again = sheet.GetObjects().front();
    sheet.SetNewUndoLevel();
    sheet.RemoveObject(again);
    sheet.Undo(false);
    CDrawingObject* restored = sheet.GetObjects().front();
    sheet.Select(restored);
    sheet.Redo();  // deletes it again
    EXPECT_FALSE(sheet.HasSelection());
}

TEST_F(UndoTest, BringToFrontBehindErrorMarkersUndoesExactly)
{
    Draw("a");
    Draw("b");
    Draw("c");
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_ERROR, CDoublePoint(0, 0), CDoublePoint(0, 0), wxS("e1")));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_ERROR, CDoublePoint(0, 0), CDoublePoint(0, 0), wxS("e2")));
    const std::string before = SheetXml(sheet);
    sheet.Select(sheet.GetObjects().front());
    sheet.SetNewUndoLevel();
    sheet.BringToFront();
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"b", "c", "a", "E:e1", "E:e2"}));
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a", "b", "c", "E:e1", "E:e2"}));
    EXPECT_EQ(SheetXml(sheet), before);
    // The markers may go in between: the history still holds.
    sheet.Redo();
    sheet.RemoveErrorMarkers();
    sheet.Undo(false);
    EXPECT_EQ(ObjectTexts(sheet), (Texts{"a", "b", "c"}));
}

TEST_F(UndoTest, RandomEditsUndoAndRedoToTheIdenticalSheet)
{
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Only test points on this sheet: the junction upkeep would add real dots.
    sheet.GetOptions().SetAutoJunc(0);
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_ERROR, CDoublePoint(0, 0), CDoublePoint(0, 0), wxS("marker")));
    for (int i = 0; i < 5; ++i)
        Draw(("seed" + std::to_string(i)).c_str(), CDoublePoint(i, i));
    sheet.SetModifiedFlag(false);
    std::vector<std::string> snapshots{SheetXml(sheet)};
    int counter = 0;
    auto nth = [&](int n) {
        auto it = sheet.GetObjects().begin();
        std::advance(it, n);
        return *it;
    };
    for (int step = 0; step < 1000; ++step) {
        const int real = static_cast<int>(sheet.GetObjectCount()) - 1;  // the marker stays last
        const std::string beforeStep = SheetXml(sheet);
        sheet.SetNewUndoLevel();
        sheet.UnselectAll();
        const int op = real == 0 ? 0 : pick(7);
        switch (op) {
        case 0:
            sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_LINE, CDoublePoint(pick(100), pick(100)),
                                     CDoublePoint(pick(100), pick(100)), wxString::Format("n%d", ++counter)));
            break;
        case 1:
            sheet.Select(nth(pick(real)));
            sheet.Select(nth(pick(real)));
            sheet.DeleteSelection();
            break;
        case 2: {
            sheet.Select(nth(pick(real)));
            const double dx = 1 + pick(9);
            sheet.OffsetSelection(dx, 2);
            sheet.MarkSelectionMovedForUndo(-dx, -2);
            break;
        }
        case 3:
            sheet.Select(nth(pick(real)));
            sheet.Select(nth(pick(real)));
            sheet.BringToFront();
            break;
        case 4:
            sheet.Select(nth(pick(real)));
            sheet.SendToBack();
            break;
        case 5: {
            auto* p = static_cast<CTestPoint*>(nth(pick(real)));
            sheet.MarkChangeForUndo(p);
            p->m_text = wxString::Format("t%d", ++counter);
            break;
        }
        case 6:
            sheet.Select(nth(pick(real)));
            sheet.DuplicateSelection();
            sheet.OffsetSelection(3, 3);
            break;
        }
        const std::string after = SheetXml(sheet);
        if (after == beforeStep) {
            // A send-to-back of the first object changes nothing visible; keep
            // the snapshots aligned with the levels by taking it back at once.
            sheet.Undo(true);
            ASSERT_EQ(SheetXml(sheet), beforeStep);
            continue;
        }
        snapshots.push_back(after);
    }
    const std::string final = SheetXml(sheet);
    sheet.UnselectAll();
    for (size_t k = snapshots.size() - 1; k > 0; --k) {
        ASSERT_TRUE(sheet.CanUndo());
        sheet.Undo(true);
        ASSERT_EQ(SheetXml(sheet), snapshots[k - 1]) << "after undoing edit " << k;
    }
    EXPECT_FALSE(sheet.IsModified());
    while (sheet.CanRedo())
        sheet.Redo();
    EXPECT_EQ(SheetXml(sheet), final);
    EXPECT_TRUE(sheet.IsModified());
}

}  // namespace
