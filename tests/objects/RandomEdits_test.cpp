// A long seeded run of random edits through the editing tools (clicks, Ctrl
// clicks, rubber bands, moves with and without stretching, handle drags,
// deletes, rotations, the block tools, pastes carried by the import tool and
// undo steps in between), then everything undone and redone: the sheet must
// come back to its first state and then to its last, byte for byte in its
// saved form. The sanitizer build runs it to catch any use of an object that
// an undo, a delete or a tidying destroyed under a tool. On the way the
// sheet's index is checked against a walk of the list.
#include <gtest/gtest.h>

#include "objects/DrawBlockDrag.h"
#include "objects/DrawBlockDup.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawBlockMove.h"
#include "objects/DrawBlockRotate.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawSquare.h"
#include "objects/FakeEditor.h"
#include "objects/SheetIndexCheck.h"
#include "objects/TestRandom.h"
#include "objects/WireTestSupport.h"

#include <cstdint>

using namespace wire_test;
using wiring_test::TestSheet;

using test_random::Random;

namespace {

class RandomEdits {
public:
    RandomEdits(CTavrinDoc& sheet, std::uint64_t seed) : m_sheet(sheet), m_random(seed)
    {
        m_editor.ctrlDown = [this] { return m_ctrl; };
        m_editor.altDown = [this] { return m_alt; };
    }

    void Build()
    {
        // A ladder of wires between symbol stand-ins, a few boxes.
        for (int row = 0; row < 6; ++row) {
            const double y = 40.0 + row * 60.0;
            for (int col = 0; col < 4; ++col) {
                const double x = 40.0 + col * 120.0;
                m_sheet.Add(std::make_unique<CTestPoint>(&m_sheet, KIND_SYMBOL, CDoublePoint(x, y),
                                                         CDoublePoint(x, y + 20), wxS("S")));
                AddLine(m_sheet, KIND_WIRE, {x, y}, {x + 120, y});
                AddLine(m_sheet, KIND_WIRE, {x, y + 20}, {x, y + 60});
            }
        }
        for (int k = 0; k < 4; ++k) {
            auto* box = m_sheet.Add(std::make_unique<CDrawSquare>(&m_sheet, KIND_RECTANGLE));
            box->a = {600.0 + k * 30, 50.0 + k * 70};
            box->b = {640.0 + k * 30, 90.0 + k * 70};
        }
        m_base = m_sheet.GetCurrentUndoLevel();
    }

    unsigned GetBase() const { return m_base; }

    void Run(int edits)
    {
        for (int i = 0; i < edits; ++i) {
            OneEdit();
            // Whatever the tools did, the sheet's index answers what a walk
            // of the list answers (every few edits: the check walks a lot).
            if (i % 10 == 0) {
                ASSERT_TRUE(index_check::Agrees(m_sheet)) << "after edit " << i;
            }
        }
        EditTool();  // ends whatever drag or block is still open
        // What an undo at the very end left to redo is not part of the result.
        m_sheet.DropRedoLevels();
    }

private:
    CDoublePoint Point()
    {
        return CDoublePoint(m_random.Below(160) * 5.0, m_random.Below(90) * 5.0);
    }
    // A point on some object, so that clicks usually hit something.
    CDoublePoint PointOnObject()
    {
        const std::size_t n = m_sheet.GetObjectCount();
        if (n == 0)
            return Point();
        const std::size_t pick = static_cast<std::size_t>(m_random.Below(static_cast<int>(n)));
        std::size_t k = 0;
        for (CDrawingObject* o : m_sheet.GetObjects())
            if (k++ == pick)
                return CDoublePoint((o->a.x + o->b.x) / 2, (o->a.y + o->b.y) / 2);
        return Point();
    }
    CDoublePoint Snap(CDoublePoint p) const { return m_sheet.GetGrid().SnapPoint(p); }
    void Down(CDoublePoint p) { m_sheet.ToolLButtonDown(Snap(p), p); }
    void Move(CDoublePoint p) { m_sheet.ToolMouseMove(Snap(p), p); }
    void Up(CDoublePoint p) { m_sheet.ToolLButtonUp(Snap(p), p); }
    CDrawEditItem* EditTool()
    {
        if (auto* tool = dynamic_cast<CDrawEditItem*>(m_sheet.GetTool()))
            return tool;
        return m_sheet.SelectTool(std::make_unique<CDrawEditItem>(&m_sheet));
    }
    void Press(CDoublePoint from, int steps)
    {
        Down(from);
        CDoublePoint p = from;
        for (int k = 0; k < steps; ++k) {
            p += CDoublePoint((m_random.Below(9) - 4) * 5.0, (m_random.Below(9) - 4) * 5.0);
            Move(p);
        }
        Up(p);
    }

    void OneEdit()
    {
        m_ctrl = m_random.Chance(15);
        m_alt = m_random.Chance(5);
        switch (m_random.Below(12)) {
        case 0:
        case 1:
            EditTool();
            Press(PointOnObject(), 0);  // a click
            break;
        case 2:
        case 3:
        case 4:
            EditTool();
            Press(PointOnObject(), 1 + m_random.Below(4));  // a move or a reshape
            break;
        case 5:
            EditTool();
            Press(Point(), 2);  // mostly a band
            break;
        case 6:
            m_sheet.ToolContextCommand(CDrawEditItem::kDeleteCommand, Point());
            break;
        case 7:
            EditTool()->RotateSelection(2 + m_random.Below(3));
            break;
        case 8:
            BlockCycle();
            break;
        case 9:
            Paste();
            break;
        case 10:
            // Undo as the command does it (the select tool first), or
            // straight under the current tool, which must let go.
            if (m_sheet.GetCurrentUndoLevel() <= m_base)
                break;
            if (m_random.Chance(50))
                EditTool();
            m_sheet.Undo(true);
            break;
        default:
            if (m_sheet.CanRedo())
                m_sheet.Redo();
            else
                Press(PointOnObject(), 2);
            break;
        }
        m_ctrl = m_alt = false;
    }

    void BlockCycle()
    {
        std::unique_ptr<CDrawingObject> tool;
        switch (m_random.Below(4)) {
        case 0: tool = std::make_unique<CDrawBlockDrag>(&m_sheet); break;
        case 1: tool = std::make_unique<CDrawBlockMove>(&m_sheet); break;
        case 2: tool = std::make_unique<CDrawBlockDup>(&m_sheet); break;
        default: tool = std::make_unique<CDrawBlockRotate>(&m_sheet); break;
        }
        CDrawingObject* current = m_sheet.SelectTool(std::move(tool));
        const CDoublePoint from = Point();
        Down(from);
        Move(from + CDoublePoint(60, 60));
        Down(from + CDoublePoint(60, 60));
        Move(from + CDoublePoint(60 + m_random.Below(5) * 10.0, 60));
        if (auto* rotate = dynamic_cast<CDrawBlockRotate*>(current))
            rotate->RotateSelection(2 + m_random.Below(3));
        const int clicks = m_random.Below(3);
        for (int k = 0; k < clicks && m_sheet.GetTool() == current; ++k) {
            const CDoublePoint p = Point();
            Move(p);
            Down(p);
        }
        if (m_sheet.GetTool() == current && m_random.Chance(50))
            m_sheet.ToolRButtonUp(from, from);
        EditTool();
    }

    void Paste()
    {
        const std::vector<CDrawingObject*> selection(m_sheet.GetSelectionBegin(), m_sheet.GetSelectionEnd());
        std::vector<std::unique_ptr<CDrawingObject>> copies;
        for (CDrawingObject* o : m_sheet.GetObjects())
            if (m_sheet.IsSelected(o))
                copies.push_back(o->Copy());
        if (copies.empty())
            return;
        // As the paste command does: a fresh select tool first, so that the
        // end of an open drag (which tidies wires away) is over before the
        // copies join the sheet.
        m_sheet.SelectTool(std::make_unique<CDrawEditItem>(&m_sheet));
        m_sheet.SetNewUndoLevel();
        std::vector<CDrawingObject*> added;
        for (auto& copy : copies)
            added.push_back(m_sheet.Add(std::move(copy)));
        auto* import = m_sheet.SelectTool(std::make_unique<CDrawBlockImport>(&m_sheet));
        for (CDrawingObject* o : added)
            m_sheet.Select(o);
        import->BeginImport();
        const CDoublePoint p = Point();
        Move(p);
        if (m_random.Chance(80))
            Down(p);
        else
            m_sheet.ToolRButtonUp(p, p);
        EditTool();
    }

    CTavrinDoc& m_sheet;
    unsigned m_base = 0;  // the undo level of the built sheet
    Random m_random;
    CFakeEditor m_editor;
    bool m_ctrl = false;
    bool m_alt = false;
};

// Each seed runs under whatever layout of the objects in memory the run
// gets; nothing the edits record may depend on it (`setarch -R` gives a
// fixed layout when a failure needs reproducing).
TEST(RandomEditsTest, ThousandEditsUndoneAndRedoneGiveTheSameSheets)
{
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        LineStateReset reset;
        TestSheet t;
        RandomEdits edits(t.sheet, seed);
        edits.Build();
        const unsigned base = edits.GetBase();
        const std::string first = SheetXml(t.sheet);
        edits.Run(1000);
        const std::string last = SheetXml(t.sheet);
        EXPECT_NE(first, last) << "seed " << seed << ": the edits changed something";
        while (t.sheet.GetCurrentUndoLevel() > base)
            t.sheet.Undo(true);
        EXPECT_EQ(SheetXml(t.sheet), first) << "seed " << seed;
        while (t.sheet.CanRedo())
            t.sheet.Redo();
        EXPECT_EQ(SheetXml(t.sheet), last) << "seed " << seed;
    }
}

}  // namespace
