// The sheet's index of where its objects lie: after any sequence of edits
// (adds, deletes, moves near and far, turns, text changes that grow a box,
// pastes, order changes, undo and redo) every rectangle and every pick
// answers what a walk of the whole list answers; each box is measured once
// and again only when its object changed.
#include <gtest/gtest.h>

#include "objects/DrawBusSlash.h"
#include "objects/DrawError.h"
#include "objects/DrawJunction.h"
#include "objects/DrawLabel.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawPower.h"
#include "objects/DrawRuler.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/FakeEditor.h"
#include "objects/RotateOrFlip.h"
#include "objects/SheetIndexCheck.h"
#include "objects/TestRandom.h"
#include "objects/WireTestSupport.h"

#include <cmath>
#include <cstdint>

using namespace wire_test;
using wiring_test::TestSheet;

using test_random::Random;

namespace {

// One object of a kind the table picks, at p.
std::unique_ptr<CDrawingObject> MakeObject(CTavrinDoc& sheet, int pick, CDoublePoint p, Random& random)
{
    const CDoublePoint q = p + CDoublePoint(random.Coord(12) - 60, random.Coord(12) - 60);
    switch (pick % 12) {
    case 0:
    case 1: {
        auto line = std::make_unique<CDrawLine>(&sheet, pick % 2 ? KIND_WIRE : KIND_LINE);
        line->a = p;
        line->b = random.Chance(50) ? CDoublePoint(q.x, p.y) : CDoublePoint(p.x, q.y);
        return line;
    }
    case 2: {
        auto box = std::make_unique<CDrawSquare>(&sheet, random.Chance(50) ? KIND_RECTANGLE : KIND_ELLIPSE);
        box->a = p;
        box->b = q;
        return box;
    }
    case 3: {
        auto label = std::make_unique<CDrawLabel>(&sheet);
        label->placing = 0;
        label->SetPinPoint(p);
        label->SetText(random.Chance(30) ? wxString(wxS('W'), 200) : wxString(wxS("NET")));
        return label;
    }
    case 4: {
        auto text = std::make_unique<CDrawText>(&sheet, KIND_TEXT);
        text->a = text->b = p;
        text->SetText(random.Chance(30) ? wxString(wxS("a long note, "), 20) : wxString(wxS("R1")));
        return text;
    }
    case 5: {
        auto junction = std::make_unique<CDrawJunction>(&sheet);
        junction->a = junction->b = p;
        return junction;
    }
    case 6: {
        auto mark = std::make_unique<CDrawNoConnect>(&sheet);
        mark->a = mark->b = p;
        return mark;
    }
    case 7: {
        auto power = std::make_unique<CDrawPower>(&sheet);
        power->a = power->b = p;
        power->SetText(random.Chance(30) ? wxString(wxS('V'), 120) : wxString(wxS("VCC")));
        return power;
    }
    case 8: {
        auto slash = std::make_unique<CDrawBusSlash>(&sheet, random.Below(4));
        slash->a = slash->b = p;
        return slash;
    }
    case 9: {
        auto polygon = std::make_unique<CDrawPolygon>(&sheet);
        polygon->a = p;
        polygon->SetVertices({{0, 0}, {q.x - p.x, 0}, {q.x - p.x, q.y - p.y}, {0, 0}});
        return polygon;
    }
    case 10:
        return std::make_unique<CDrawError>(&sheet, p, 1);
    default: {
        auto ruler = std::make_unique<CDrawRuler>(&sheet, random.Chance(50));
        ruler->a = ruler->b = p;
        return ruler;
    }
    }
}

class IndexEdits {
public:
    IndexEdits(CTavrinDoc& sheet, std::uint64_t seed) : m_sheet(sheet), m_random(seed) {}

    CDoublePoint Point() { return CDoublePoint(m_random.Coord(80), m_random.Coord(50)); }

    CDrawingObject* Pick()
    {
        const std::size_t n = m_sheet.GetObjectCount();
        if (n == 0)
            return nullptr;
        std::size_t k = static_cast<std::size_t>(m_random.Below(static_cast<int>(n)));
        for (CDrawingObject* o : m_sheet.GetObjects())
            if (k-- == 0)
                return o;
        return nullptr;
    }

    void SelectSome()
    {
        m_sheet.UnselectAll();
        const int count = 1 + m_random.Below(4);
        for (int i = 0; i < count; ++i)
            if (CDrawingObject* o = Pick(); o && o->GetKind() != KIND_ERROR)
                m_sheet.Select(o);
    }

    void Add(int count)
    {
        m_sheet.SetNewUndoLevel();
        for (int i = 0; i < count; ++i)
            m_sheet.Add(MakeObject(m_sheet, m_random.Below(12), Point(), m_random));
    }

    // One edit as the commands make it: an undo level, records, repaints.
    void OneEdit()
    {
        switch (m_random.Below(11)) {
        case 0:
            Add(1 + m_random.Below(3));
            break;
        case 1:
            if (CDrawingObject* o = Pick()) {
                m_sheet.SetNewUndoLevel();
                m_sheet.RemoveObject(o);
            }
            break;
        case 2:
        case 3: {
            SelectSome();
            m_sheet.SetNewUndoLevel();
            m_sheet.MarkSelectionForUndo();
            // Now and then far off the sheet, and back again later by undo.
            const double far = m_random.Chance(15) ? (m_random.Chance(50) ? 1e7 : 1e13) : 1.0;
            m_sheet.OffsetSelection(far * (m_random.Coord(9) - 40), far * (m_random.Coord(9) - 40));
            break;
        }
        case 4:
            SelectSome();
            m_sheet.SetNewUndoLevel();
            RotateOrFlip(m_sheet, 2 + m_random.Below(3));
            break;
        case 5:
            // A text that grows (or shrinks) its object's box a lot.
            for (CDrawingObject* o : m_sheet.GetObjects()) {
                if (auto* label = dynamic_cast<CDrawLabel*>(o); label && m_random.Chance(30)) {
                    m_sheet.SetNewUndoLevel();
                    m_sheet.MarkChangeForUndo(label);
                    label->SetText(label->GetText().size() > 10 ? wxString(wxS("N")) : wxString(wxS('M'), 300));
                    break;
                }
            }
            break;
        case 6: {
            // A paste: copies of the selection, moved.
            SelectSome();
            std::vector<std::unique_ptr<CDrawingObject>> copies;
            for (CDrawingObject* o : m_sheet.GetObjects())
                if (m_sheet.IsSelected(o))
                    copies.push_back(o->Copy());
            m_sheet.SetNewUndoLevel();
            m_sheet.UnselectAll();
            for (auto& copy : copies)
                m_sheet.Select(m_sheet.Add(std::move(copy)));
            m_sheet.OffsetSelection(30, 20);
            break;
        }
        case 7:
            SelectSome();
            m_sheet.SetNewUndoLevel();
            if (m_random.Chance(50))
                m_sheet.BringToFront();
            else
                m_sheet.SendToBack();
            break;
        case 8:
            SelectSome();
            m_sheet.SetNewUndoLevel();
            m_sheet.DeleteSelection();
            break;
        case 9:
            if (m_sheet.CanUndo())
                m_sheet.Undo(true);
            break;
        default:
            if (m_sheet.CanRedo())
                m_sheet.Redo();
            break;
        }
    }

private:
    CTavrinDoc& m_sheet;
    Random m_random;
};

TEST(SheetIndexTest, RandomEditsAnswerWhatAWalkOfTheListAnswers)
{
    for (const std::uint64_t seed : {11u, 12u, 13u}) {
        LineStateReset reset;
        CFakeEditor editor;
        TestSheet t;
        IndexEdits edits(t.sheet, seed);
        edits.Add(60);
        ASSERT_TRUE(index_check::Agrees(t.sheet)) << "seed " << seed << " before any edit";
        for (int step = 0; step < 300; ++step) {
            edits.OneEdit();
            ASSERT_TRUE(index_check::Agrees(t.sheet)) << "seed " << seed << " after edit " << step;
        }
        // Everything undone and redone again, checked on the way.
        while (t.sheet.CanUndo()) {
            t.sheet.Undo(true);
            ASSERT_TRUE(index_check::Agrees(t.sheet)) << "seed " << seed << " undoing";
        }
        while (t.sheet.CanRedo()) {
            t.sheet.Redo();
            ASSERT_TRUE(index_check::Agrees(t.sheet)) << "seed " << seed << " redoing";
        }
    }
}

TEST(SheetIndexTest, BoxesAreMeasuredOnceAndAgainOnlyWhenTheirObjectChanges)
{
    TestSheet t;
    for (int i = 0; i < 200; ++i) {
        auto label = std::make_unique<CDrawLabel>(&t.sheet);
        label->placing = 0;
        label->SetPinPoint(CDoublePoint(i % 20 * 100.0, i / 20 * 100.0));
        label->SetText(wxS("N") + wxString::Format(wxS("%d"), i));
        t.sheet.Add(std::move(label));
    }
    std::vector<CDrawingObject*> found;
    // Nothing is measured until the first question.
    EXPECT_EQ(t.sheet.GetIndex().GetMeasureCount(), 0u);
    t.sheet.GetIndex().Query(CDoubleRect(0, 0, 150, 150), found);
    EXPECT_EQ(t.sheet.GetIndex().GetMeasureCount(), 200u);
    for (int k = 0; k < 50; ++k)
        t.sheet.GetIndex().Near(CDoublePoint(k * 30.0, k * 15.0), 20, found);
    EXPECT_EQ(t.sheet.GetIndex().GetMeasureCount(), 200u) << "queries measure nothing again";

    // A text made much longer: that box alone is measured again, and the
    // label is found where its new text reaches.
    auto* label = dynamic_cast<CDrawLabel*>(t.sheet.GetObjects().front());
    ASSERT_NE(label, nullptr);
    label->SetText(wxString(wxS('W'), 150));
    t.sheet.GetIndex().Query(CDoubleRect(0, 0, 1, 1), found);
    EXPECT_EQ(t.sheet.GetIndex().GetMeasureCount(), 201u);
    const CDoubleRect box = t.sheet.GetIndex().BoundsOf(label);
    EXPECT_GT(box.right, 600.0) << "the box holds the whole text";
    EXPECT_TRUE(index_check::RectAgrees(t.sheet, CDoubleRect(box.right - 20, box.top, box.right - 10, box.bottom)));

    // A change of fonts or definitions measures every box again.
    t.sheet.GetIndex().MarkAllStale();
    t.sheet.GetIndex().Query(CDoubleRect(0, 0, 1, 1), found);
    EXPECT_EQ(t.sheet.GetIndex().GetMeasureCount(), 401u);
}

TEST(SheetIndexTest, ObjectsFarOffTheSheetOrWithoutCoordinatesAreNeverLost)
{
    TestSheet t;
    CDrawLine* near = AddLine(t.sheet, KIND_WIRE, {0, 0}, {100, 0});
    CDrawLine* far = AddLine(t.sheet, KIND_WIRE, {1e13, 1e13}, {1e13 + 100, 1e13});
    CDrawLine* huge = AddLine(t.sheet, KIND_LINE, {-1e12, 50}, {1e12, 50});
    CDrawLine* unset = AddLine(t.sheet, KIND_LINE, {NAN, NAN}, {NAN, NAN});
    std::vector<CDrawingObject*> found;
    t.sheet.GetIndex().Query(CDoubleRect(1e13 + 10, 1e13 - 1, 1e13 + 20, 1e13 + 1), found);
    EXPECT_NE(std::find(found.begin(), found.end(), far), found.end());
    t.sheet.GetIndex().Query(CDoubleRect(40, 40, 60, 60), found);
    EXPECT_NE(std::find(found.begin(), found.end(), huge), found.end()) << "a line across everything";
    EXPECT_EQ(std::find(found.begin(), found.end(), far), found.end());
    EXPECT_TRUE(index_check::Agrees(t.sheet));

    // Moved far away and back by undo: found at each place.
    t.sheet.Select(near);
    t.sheet.SetNewUndoLevel();
    t.sheet.MarkSelectionForUndo();
    t.sheet.OffsetSelection(3e14, -3e14);
    t.sheet.GetIndex().Query(CDoubleRect(3e14 + 10, -3e14 - 1, 3e14 + 20, -3e14 + 1), found);
    EXPECT_NE(std::find(found.begin(), found.end(), near), found.end());
    EXPECT_TRUE(index_check::Agrees(t.sheet));
    t.sheet.Undo(true);
    EXPECT_TRUE(index_check::RectAgrees(t.sheet, CDoubleRect(10, -1, 20, 1)));
    t.sheet.GetIndex().Query(CDoubleRect(10, -1, 20, 1), found);
    // The wire back in place is a fresh object (undo puts its copy back);
    // the line across everything and the one without coordinates are
    // looked at by every query.
    ASSERT_EQ(found.size(), 3u) << index_check::Describe(found);
    EXPECT_EQ(found[0], t.sheet.GetObjects().front());
    EXPECT_EQ(found[1], huge);
    EXPECT_EQ(found[2], unset);
}

// A box whose cells across and down multiply beyond 64 bits (a wire to 1e12 mm
// both ways, as a damaged file holds) is filed as one looked at by every query,
// not into cells that a wrapped count would walk for ever.
TEST(SheetIndexTest, ABoxOfMoreCellsThanAnIntegerCountsIsLookedAtByEveryQuery)
{
    TestSheet t;
    CDrawLine* diagonal = AddLine(t.sheet, KIND_WIRE, {100, 100}, {5e12, 5e12});
    CDrawLine* back = AddLine(t.sheet, KIND_LINE, {-5e12, -5e12}, {4e12, 3e12});
    std::vector<CDrawingObject*> found;
    t.sheet.GetIndex().Query(CDoubleRect(0, 0, 10, 10), found);
    EXPECT_EQ(found, (std::vector<CDrawingObject*>{diagonal, back}));
    EXPECT_TRUE(index_check::Agrees(t.sheet));
}

}  // namespace
