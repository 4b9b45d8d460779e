// Whether a design counts as changed, over many seeded random histories on a
// design of two sheets: edits, steps that change nothing (clicks, empty
// steps, a change taken back within its step), saves to its file, undo as
// the command does it and as the select tool's cancel does, and redo. After
// every action a sheet counts as changed exactly when its XML differs from
// what the last save wrote, and the design exactly when one of its sheets
// does.
//
// Every edit leaves a text found nowhere else (a new object's, or one it
// gives an object that stays), so no two edits ever lead to the same sheet:
// the sheet equals its file only where its history holds the saved state.
#include <gtest/gtest.h>

#include "design_support.h"
#include "objects/SheetTestSupport.h"
#include "objects/TestRandom.h"

#include <iterator>
#include <string>
#include <vector>

using test_random::Random;

namespace {

// The sheet's objects as a save writes them: what the histories hold (the
// header is left out to keep the run quick).
std::string ObjectsXml(CTavrinDoc& sheet) { return SheetXml(sheet, false); }

class SavedStateRun {
public:
    explicit SavedStateRun(std::uint64_t seed) : m_random(seed)
    {
        // Two sheets of three objects each, as read from their file: nothing
        // below to undo.
        m_design.InsertSheet(0, nullptr);
        for (CTavrinDoc* sheet : m_design.GetSheets())
            for (int k = 0; k < 3; ++k)
                sheet->Add(std::make_unique<CTestPoint>(sheet, KIND_LINE, CDoublePoint(k * 10.0, 0),
                                                        CDoublePoint(k * 10.0, 5), Stamp()));
        Save();
        EXPECT_EQ(m_design.LoadDesignFile(File()), CTavrinMultiDoc::READ_OK);
        m_saved.clear();
        for (CTavrinDoc* sheet : m_design.GetSheets()) {
            // Test points only: the junction upkeep would add real dots (a
            // setting the file does not hold).
            sheet->GetOptions().SetAutoJunc(0);
            m_saved.push_back(ObjectsXml(*sheet));
            EXPECT_NE(m_saved.back().find("TESTPOINT"), std::string::npos) << "the objects were read";
        }
    }

    // One random action; its name goes to the trail.
    void Step()
    {
        const int index = m_random.Below(2);
        CTavrinDoc& sheet = *m_design.GetSheet(index);
        const std::string on = " (" + std::to_string(index + 1) + ")";
        const int roll = m_random.Below(100);
        if (roll < 30)
            m_trail.push_back(Edit(sheet) + on);
        else if (roll < 45)
            m_trail.push_back(NoChange(sheet) + on);
        else if (roll < 53) {
            Save();
            m_trail.push_back("save");
        } else {
            const std::string before = ObjectsXml(sheet);
            if (roll < 75) {
                sheet.Undo(false);
                m_trail.push_back("undo" + on);
            } else if (roll < 80) {
                sheet.Undo(true);
                m_trail.push_back("cancel" + on);
            } else {
                sheet.Redo();
                m_trail.push_back("redo" + on);
            }
            const std::string after = ObjectsXml(sheet);
            if (after != before && after == m_saved[static_cast<std::size_t>(index)])
                ++m_backToFile;
        }
    }
    // How often an undo or redo brought a changed sheet back to its file.
    int BackToFile() const { return m_backToFile; }

    // Each sheet counts as changed exactly when it differs from its file;
    // the design when one of them does.
    testing::AssertionResult AsSaved()
    {
        bool anyDiffers = false;
        for (int i = 0; i < 2; ++i) {
            CTavrinDoc& sheet = *m_design.GetSheet(i);
            const bool differs = ObjectsXml(sheet) != m_saved[static_cast<std::size_t>(i)];
            anyDiffers = anyDiffers || differs;
            if (sheet.IsModified() != differs)
                return testing::AssertionFailure()
                       << "sheet " << i + 1 << (differs ? " differs from its file but counts as saved"
                                                        : " is as saved but counts as changed");
        }
        if (m_design.IsModified() != anyDiffers)
            return testing::AssertionFailure() << "the design " << (anyDiffers ? "counts as saved" : "counts as changed");
        return testing::AssertionSuccess();
    }

    std::string Trail() const
    {
        std::string text;
        for (const std::string& step : m_trail)
            text += step + "; ";
        return text;
    }

private:
    wxString File() const { return m_folder.File(wxS("histories.dsn")); }
    wxString Stamp() { return wxString::Format(wxS("t%d"), ++m_stamps); }

    CTestPoint* Nth(CTavrinDoc& sheet, int n) { return static_cast<CTestPoint*>(*std::next(sheet.GetObjects().begin(), n)); }
    CTestPoint* Any(CTavrinDoc& sheet) { return Nth(sheet, m_random.Below(static_cast<int>(sheet.GetObjectCount()))); }
    // An object other than the one given (there are always two or more).
    CTestPoint* Other(CTavrinDoc& sheet, const CDrawingObject* than)
    {
        CTestPoint* other = Any(sheet);
        while (other == than)
            other = Any(sheet);
        return other;
    }

    // A step as a tool makes one: a level of its own, then its records.
    std::string Edit(CTavrinDoc& sheet)
    {
        sheet.UnselectAll();
        sheet.SetNewUndoLevel();
        switch (m_random.Below(6)) {
        case 0:
            sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_LINE,
                                                   CDoublePoint(m_random.Coord(20), m_random.Coord(20)),
                                                   CDoublePoint(m_random.Coord(20), m_random.Coord(20)), Stamp()));
            return "add";
        case 1: {
            CTestPoint* object = Any(sheet);
            sheet.MarkChangeForUndo(object);
            object->m_text = Stamp();
            return "retext";
        }
        case 2: {
            // Deleted, and a new object stands for the step.
            CTestPoint* gone = Any(sheet);
            sheet.Select(gone);
            sheet.DeleteSelection();
            sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_LINE, CDoublePoint(1, 1), CDoublePoint(2, 2), Stamp()));
            return "delete";
        }
        case 3: {
            // Moved live, recorded at the end, and retitled in the same step.
            CTestPoint* moved = Any(sheet);
            sheet.Select(moved);
            const double dx = 10 + m_random.Coord(5);
            sheet.OffsetSelection(dx, 0);
            sheet.MarkSelectionMovedForUndo(-dx, 0);
            sheet.MarkChangeForUndo(moved);
            moved->m_text = Stamp();
            return "move";
        }
        case 4: {
            CTestPoint* first = Any(sheet);
            sheet.Select(first);
            sheet.BringToFront();
            CTestPoint* other = Other(sheet, first);
            sheet.MarkChangeForUndo(other);
            other->m_text = Stamp();
            return "to front";
        }
        default: {
            sheet.Select(Any(sheet));
            sheet.DuplicateSelection();
            auto* copy = static_cast<CTestPoint*>(*sheet.GetSelection().begin());
            copy->m_text = Stamp();
            return "duplicate";
        }
        }
    }

    // A step that changes nothing on the sheet.
    std::string NoChange(CTavrinDoc& sheet)
    {
        sheet.SetNewUndoLevel();
        switch (m_random.Below(4)) {
        case 0: {
            // What the select tool records when a press picks an object.
            CTestPoint* picked = Any(sheet);
            sheet.UnselectAll();
            sheet.Select(picked);
            sheet.MarkSelectionForUndo();
            return "click";
        }
        case 1:
            return "empty step";
        case 2: {
            sheet.UnselectAll();
            sheet.Select(Any(sheet));
            sheet.MarkSelectionMovedForUndo(0, 0);
            return "move by nothing";
        }
        default: {
            CTestPoint* object = Any(sheet);
            const wxString text = object->m_text;
            sheet.MarkChangeForUndo(object);
            object->m_text = wxS("for a moment");
            object->m_text = text;
            return "change taken back";
        }
        }
    }

    void Save()
    {
        ASSERT_TRUE(m_design.SaveDesignFile(File()));
        m_saved.clear();
        for (CTavrinDoc* sheet : m_design.GetSheets())
            m_saved.push_back(ObjectsXml(*sheet));
    }

    Random m_random;
    TempFolder m_folder{true};
    TestDesign m_design;
    std::vector<std::string> m_saved;
    std::vector<std::string> m_trail;
    int m_stamps = 0;
    int m_backToFile = 0;
};

TEST(SavedStateHistories, ADesignCountsAsSavedExactlyWhenItsSheetsEqualTheirFile)
{
    RegisterSheetTestObjects();
    int backToFile = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SavedStateRun run(seed);
        ASSERT_TRUE(run.AsSaved()) << "seed " << seed << ", when first saved";
        for (int step = 0; step < 150; ++step) {
            run.Step();
            ASSERT_TRUE(run.AsSaved()) << "seed " << seed << ", after " << run.Trail();
        }
        backToFile += run.BackToFile();
    }
    // The histories do reach the saved state by undo and redo, not only by saving.
    EXPECT_GT(backToFile, 500);
}

}  // namespace
