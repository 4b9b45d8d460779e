// Placed symbols in the sheet's index of where objects lie: a symbol is found
// wherever any part of it is, its fields included: a long value, a field
// dragged far from its symbol, a symbol turned, mirrored or scaled, and after
// undo. Painting, picking and snapping rely on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "objects/FakeEditor.h"
#include "objects/RotateOrFlip.h"
#include "objects/SheetIndexCheck.h"
#include "symbols/MethodTestSupport.h"

using namespace method_test;

namespace {

class SheetIndexSymbolsTest : public MethodTest {
protected:
    // A row of placed symbols in every orientation, their fields shown.
    std::vector<CDrawMethod*> PlaceRow(int count)
    {
        DefinitionSpec spec;
        spec.pins = StandardPins();
        const short id = AddDefinition(s.sheet, spec);
        std::vector<CDrawMethod*> placed;
        for (int i = 0; i < count; ++i) {
            auto symbol = std::make_unique<CDrawMethod>(&s.sheet, id, i % 8);
            symbol->placing = 0;
            symbol->a = CDoublePoint(100.0 + 150.0 * (i % 10), 100.0 + 150.0 * (i / 10));
            symbol->LayoutFields();
            placed.push_back(s.sheet.Add(std::move(symbol)));
        }
        return placed;
    }

    bool Finds(const CDoubleRect& area, const CDrawingObject* object)
    {
        std::vector<CDrawingObject*> found;
        s.sheet.GetIndex().Query(area, found);
        return std::find(found.begin(), found.end(), object) != found.end();
    }

    CFakeEditor editor;
};

TEST_F(SheetIndexSymbolsTest, FieldsFarFromTheirSymbolAndLongValuesAreFound)
{
    std::vector<CDrawMethod*> row = PlaceRow(30);
    ASSERT_TRUE(index_check::Agrees(s.sheet));

    // A value as long as a paragraph, set as the property panel sets it.
    CDrawMethod* wide = row[3];
    wide->Invalidate(1);
    wide->GetFields()[1].value = wxString(wxS('X'), 400);
    wide->GetFields()[1].show = 1;
    wide->Invalidate(1);
    const CDoubleRect box = s.sheet.GetIndex().BoundsOf(wide);
    EXPECT_GT(box.right, wide->a.x + 1000) << "the box holds the whole value";
    EXPECT_TRUE(Finds(CDoubleRect(box.right - 5, box.top, box.right, box.bottom), wide));
    ASSERT_TRUE(index_check::Agrees(s.sheet));

    // The reference dragged far away by its handle: found there, and a pick
    // on it takes the symbol.
    CDrawMethod* dragged = row[7];
    dragged->DragHandle(1000, CDoublePoint(5000, 3000));
    const CDoubleRect moved = s.sheet.GetIndex().BoundsOf(dragged);
    EXPECT_GT(moved.right, 5000.0);
    EXPECT_GT(moved.bottom, 3000.0);
    const CDoublePoint onField(dragged->a.x + dragged->GetFields()[0].pos.x + 2,
                               dragged->a.y + dragged->GetFields()[0].pos.y - 2);
    EXPECT_TRUE(dragged->IntersectsRect(onField.x, onField.x, onField.y, onField.y));
    EXPECT_TRUE(index_check::PointAgrees(s.sheet, onField, 100));
    ASSERT_TRUE(index_check::Agrees(s.sheet));

    // Turned, mirrored and scaled in place, then all undone.
    s.sheet.SetNewUndoLevel();
    for (int i = 10; i < 20; ++i)
        s.sheet.Select(row[i]);
    s.sheet.MarkSelectionForUndo();
    RotateOrFlip(s.sheet, TRANSFORM_ROTATE_CW);
    ASSERT_TRUE(index_check::Agrees(s.sheet));
    RotateOrFlip(s.sheet, TRANSFORM_MIRROR);
    ASSERT_TRUE(index_check::Agrees(s.sheet));
    CDrawMethod* scaled = row[25];
    scaled->Invalidate(1);
    scaled->SetScale(4.0, 3.0);
    scaled->LayoutFields();
    scaled->Invalidate(1);
    ASSERT_TRUE(index_check::Agrees(s.sheet));
    while (s.sheet.CanUndo())
        s.sheet.Undo(true);
    EXPECT_TRUE(index_check::Agrees(s.sheet));
}

}  // namespace
