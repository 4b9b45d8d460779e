// Keys while a menu is open: the menu takes them. A click on a title of the
// design window's menu bar opens its menu; one Escape closes it, and neither
// Escape nor the shortcuts pressed while it is open (F-keys, Delete, Ctrl+A,
// Ctrl+Z) reach the sheet behind it. The same with the drawing tool's context
// menu open. Real clicks and key presses (XTest).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <utility>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "HangWatch.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

namespace {

// GTK's headers are not part of the build: its calls are found in the
// running program.
template <class F>
F ToolkitCall(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Where the title of a menu of a menu bar lies on the screen.
wxRect MenuTitleOnScreen(const wxMenu& menu)
{
    struct Allocation {
        int x, y, width, height;
    } box{};
    const auto allocation = ToolkitCall<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    const auto window = ToolkitCall<void* (*)(void*)>("gtk_widget_get_window");
    const auto origin = ToolkitCall<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    if (!allocation || !window || !origin || !menu.m_owner)
        return {};
    allocation(menu.m_owner, &box);
    int x = 0, y = 0;
    origin(window(menu.m_owner), &x, &y);
    return {x + box.x, y + box.y, box.width, box.height};
}

// Whether the menu is open on the screen.
bool IsOpen(const wxMenu& menu)
{
    const auto mapped = ToolkitCall<int (*)(void*)>("gtk_widget_get_mapped");
    return mapped && menu.m_menu && mapped(menu.m_menu);
}

class OpenMenuKeysTest : public FilterSessionTest {
protected:
    static void Key(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }
};

TEST_F(OpenMenuKeysTest, OneEscapeClosesAnOpenMenuAndTheKeysPressedInItLeaveTheSheetAlone)
{
    wxMenuBar* bar = Frame().GetActiveChild()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->GetMenuCount(), 4u);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const wxMenu& menu = *bar->GetMenu(i);
        SCOPED_TRACE(bar->GetMenuLabelText(i).utf8_string());
        // The wire tool in hand, an object selected.
        Key(WXK_F2);
        ASSERT_TRUE(State(ID_TOOL_WIRE).checked);
        Sheet()->Select(Sheet()->GetObjects().front());
        const SheetState before = SheetNow();

        const wxRect title = MenuTitleOnScreen(menu);
        ASSERT_FALSE(title.IsEmpty());
        ClickScreen(title.GetPosition() + wxPoint(title.width / 2, title.height / 2));
        ASSERT_TRUE(IsOpen(menu)) << "a click on the title opens the menu";

        // Pressed in the first and the last menu (each key costs a wait).
        const std::pair<int, int> shortcuts[] = {
            {WXK_F1, wxMOD_NONE}, {WXK_DELETE, wxMOD_NONE}, {'A', wxMOD_CONTROL}, {'Z', wxMOD_CONTROL}};
        for (const auto& [key, modifiers] : shortcuts) {
            if (i != 0 && i + 1 != bar->GetMenuCount())
                break;
            SCOPED_TRACE(testing::Message() << "key " << key << " modifiers " << modifiers);
            Key(key, modifiers);
            EXPECT_TRUE(IsOpen(menu)) << "the open menu takes the key";
            EXPECT_TRUE(dynamic_cast<CDrawLine*>(Sheet()->GetTool())) << "the wire tool stays in hand";
            EXPECT_TRUE(SheetNow() == before) << "the sheet, its selection and its undo history are untouched";
        }

        Key(WXK_ESCAPE);
        EXPECT_FALSE(IsOpen(menu)) << "one Escape closes the menu";
        EXPECT_TRUE(dynamic_cast<CDrawLine*>(Sheet()->GetTool())) << "Escape changes the tool only with the menu closed";
        EXPECT_TRUE(SheetNow() == before);
        if (IsOpen(menu)) {
            // Out of a menu that stayed open, for the next one.
            ClickScreen(title.GetPosition() + wxPoint(title.width / 2, title.height / 2));
            ASSERT_FALSE(IsOpen(menu));
        }
    }
}

TEST_F(OpenMenuKeysTest, OneEscapeClosesAContextMenuAndLeavesTheToolInHand)
{
    m_editor->GetServices().SetHeadless(false);  // the menus show on the screen
    Command(ID_TOOL_POLYGON);
    ASSERT_TRUE(dynamic_cast<CDrawPolygon*>(Sheet()->GetTool()));
    const SheetState before = SheetNow();

    // The menu holds the program in its own wait until it closes: the keys
    // are pressed from a timer while it is open, an Escape a time, and a click
    // beside it ends the wait should Escape not.
    wxWindow* sheetWindow = View()->GetWindow();
    // (Counted where the window, which outlives the test's body, can still reach.)
    const auto shown = std::make_shared<std::pair<int, int>>();  // menus opened, closed
    sheetWindow->Bind(wxEVT_MENU_OPEN, [shown](wxMenuEvent& event) { ++shown->first; event.Skip(); });
    sheetWindow->Bind(wxEVT_MENU_CLOSE, [shown](wxMenuEvent& event) { ++shown->second; event.Skip(); });
    int& opened = shown->first;
    int& closed = shown->second;
    int escapes = 0;
    wxTimer presser;
    presser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (opened == closed)
            return;
        wxUIActionSimulator sim;
        if (escapes < 3) {
            ++escapes;
            sim.Char(WXK_ESCAPE);
        } else {
            sim.MouseMove(Frame().GetScreenPosition() + wxPoint(5, Frame().GetSize().y - 5));
            sim.MouseClick();
        }
    });
    presser.Start(400);
    {
        HangWatch watch("the context menu's wait", 30);
        wxUIActionSimulator sim;
        sim.MouseMove(ScreenCentre(*sheetWindow));
        SettleEvents();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(WaitForCondition([&] { return opened > 0 && opened == closed; }, 8000));
    }
    presser.Stop();
    SettleEvents();
    EXPECT_EQ(opened, 1) << "the right click opened the drawing menu";
    EXPECT_EQ(escapes, 1) << "one Escape closed it";
    EXPECT_TRUE(dynamic_cast<CDrawPolygon*>(Sheet()->GetTool())) << "the polygon tool stays in hand";
    EXPECT_TRUE(SheetNow() == before);
}

}  // namespace
