// The editing commands over a sheet's selection and history, sent as the
// menus and keys send them: select all, drawing order, undo and redo, each
// enabled only when it has something to work on.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "EditorWindows.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

namespace {

class EditCommandsTest : public EditorWindowsTest {
protected:
    static void Send(CTavrinView* view, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    static bool Enabled(CTavrinView* view, int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetEnabled();
    }
    // Each object as its kind and points (undo puts back copies, not the same objects).
    using Key = std::tuple<int, double, double, double, double>;
    static std::vector<Key> Order(const CTavrinDoc& sheet)
    {
        std::vector<Key> order;
        for (CDrawingObject* object : sheet.GetObjects())
            order.emplace_back(object->GetKind(), object->a.x, object->a.y, object->b.x, object->b.y);
        return order;
    }
    static CDrawingObject* At(const CTavrinDoc& sheet, std::size_t index)
    {
        std::size_t i = 0;
        for (CDrawingObject* object : sheet.GetObjects())
            if (i++ == index)
                return object;
        return nullptr;
    }
};

}  // namespace

TEST_F(EditCommandsTest, SelectAllOrderUndoAndRedo)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    ASSERT_GT(sheet.GetObjectCount(), 3u);
    EXPECT_FALSE(Enabled(view, ID_REDO));
    EXPECT_FALSE(Enabled(view, ID_BRING_TO_FRONT)) << "nothing selected";
    EXPECT_TRUE(Enabled(view, ID_SELECT_ALL));

    Send(view, ID_SELECT_ALL);
    EXPECT_EQ(sheet.GetSelection().size(), sheet.GetObjectCount());
    EXPECT_TRUE(Enabled(view, ID_SEND_TO_BACK));

    // The last object goes to the back and comes forward again by undo.
    const std::vector<Key> before = Order(sheet);
    sheet.UnselectAll();
    sheet.Select(At(sheet, before.size() - 1));
    Send(view, ID_SEND_TO_BACK);
    std::vector<Key> after = Order(sheet);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.front(), before.back());
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 1, after.begin() + 1));
    EXPECT_TRUE(Enabled(view, ID_UNDO));

    Send(view, ID_UNDO);
    EXPECT_TRUE(Order(sheet) == before);
    EXPECT_TRUE(Enabled(view, ID_REDO));
    Send(view, ID_REDO);
    EXPECT_EQ(Order(sheet).front(), before.back());
    EXPECT_FALSE(Enabled(view, ID_REDO));

    // Bring to front puts it back at the end.
    sheet.UnselectAll();
    sheet.Select(At(sheet, 0));
    Send(view, ID_BRING_TO_FRONT);
    EXPECT_TRUE(Order(sheet) == before);
    Send(view, ID_UNDO);
    Send(view, ID_UNDO);
    EXPECT_TRUE(Order(sheet) == before);
    view->GetDocument()->Modify(false);
}

TEST_F(EditCommandsTest, SelectAllIsOfferedOnAnEmptySheetToo)
{
    CTavrinView* view = NewDesign();
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    ASSERT_EQ(sheet.GetObjectCount(), 0u);
    EXPECT_TRUE(Enabled(view, ID_SELECT_ALL));
    EXPECT_FALSE(Enabled(view, ID_DELETE)) << "nothing to delete";

    // With a drawing tool in hand, select all goes back to the select tool.
    Send(view, ID_TOOL_WIRE);
    ASSERT_EQ(sheet.GetTool()->GetKind(), KIND_WIRE);
    Send(view, ID_SELECT_ALL);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_FALSE(sheet.HasSelection());
    EXPECT_TRUE(Enabled(view, ID_SELECT_ALL));
    view->GetDocument()->Modify(false);
}
