// The toolbars docked along the top of the main window wrap onto a further
// row where the window is too narrow for them, and come back to one row where
// it is wide enough again: every button of a shown bar can be clicked. The
// profile keeps the bars as the user arranged them, so a window closed narrow
// opens wide with its bars in one row.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>

#include <optional>
#include <regex>
#include <string>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "ProfileSnapshot.h"
#include "app/windows/MainFrame.h"
#include "model/AppProfile.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

namespace {

class BarRowsTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        profile.emplace();
    }
    // The window's placement and bars as the run had them, put back once
    // TearDown has closed the window that wrote these.
    std::optional<ProfileSnapshot> profile;

    void Resize(int width)
    {
        Frame().SetSize(40, 40, width, 700);
        SettleEvents();
        Idle();
    }
    void ShowBars(std::initializer_list<int> toggles)
    {
        for (int toggle : toggles)
            if (!State(toggle).checked)
                Command(toggle);
        Idle();
    }
    wxAuiToolBar* Bar(int id) { return dynamic_cast<wxAuiToolBar*>(Frame().GetBar(id)); }
    // Every button of every shown toolbar lies within the main window's client area.
    void ExpectEveryButtonInside()
    {
        const wxRect client(Frame().ClientToScreen(wxPoint(0, 0)), Frame().GetClientSize());
        for (const auto& table : pelmar::res::Toolbars()) {
            if (!Frame().IsBarShown(table.id))
                continue;
            wxAuiToolBar* bar = Bar(table.id);
            ASSERT_NE(bar, nullptr);
            for (int command : table.buttons) {
                if (command == 0)
                    continue;
                const wxRect tool = bar->GetToolRect(command);
                EXPECT_FALSE(tool.IsEmpty()) << "bar " << table.id << ", button " << command << " is laid out";
                const wxRect onScreen(bar->ClientToScreen(tool.GetPosition()), tool.GetSize());
                EXPECT_TRUE(client.Contains(onScreen))
                    << "bar " << table.id << ", button " << command << " at " << onScreen.x << ".." << onScreen.GetRight()
                    << " in a window of " << client.x << ".." << client.GetRight();
            }
        }
    }
    int Top(int id) { return Bar(id)->GetScreenPosition().y; }
};

TEST_F(BarRowsTest, AtEveryWidthEveryButtonOfTheShownBarsLiesInTheWindow)
{
    ShowBars({ID_VIEW_BLOCKS_BAR, ID_VIEW_DRAWING_BAR, ID_VIEW_BUS_BAR, ID_VIEW_POSITION_BAR});
    for (int width : {1270, 896, 700, 1270}) {
        SCOPED_TRACE(width);
        Resize(width);
        ExpectEveryButtonInside();
    }
    // Two bars that fit side by side share a row again once the window is wide.
    Command(ID_VIEW_DRAWING_BAR);
    Command(ID_VIEW_BLOCKS_BAR);
    Command(ID_VIEW_POSITION_BAR);
    Resize(640);
    ASSERT_NE(Top(IDW_FILE_BAR), Top(IDW_MAIN_BAR));
    Resize(1270);
    EXPECT_EQ(Top(IDW_FILE_BAR), Top(IDW_MAIN_BAR));
    EXPECT_EQ(Top(IDW_MAIN_BAR), Top(IDW_BUS_BAR));
    ExpectEveryButtonInside();
}

TEST_F(BarRowsTest, AWindowClosedNarrowOpensWideWithItsBarsInOneRow)
{
    ShowBars({ID_VIEW_BUS_BAR});
    Resize(640);
    ExpectEveryButtonInside();
    ASSERT_NE(Top(IDW_FILE_BAR), Top(IDW_MAIN_BAR));
    Frame().Close(true);
    Stop();

    Start();
    Resize(1270);
    EXPECT_EQ(Top(IDW_FILE_BAR), Top(IDW_MAIN_BAR));
    EXPECT_EQ(Top(IDW_MAIN_BAR), Top(IDW_BUS_BAR));
    // Narrowed again, they wrap again.
    Resize(640);
    ExpectEveryButtonInside();
}

// Settings that would lock the window out (every pane size and dock at the
// int limit, a placement far off the screen and 10 pixels wide, as a damaged
// or hand-edited profile holds) are fitted when the program starts: the window
// lies on the screen at a usable size, no dock takes more than half of it, the
// sheets keep the rest; and what the program writes back at exit is bounded.
TEST_F(BarRowsTest, SettingsThatWouldLockTheWindowOutAreFittedToTheScreen)
{
    Frame().Close(true);
    Stop();
    std::string layout = CAppProfile::GetString(wxS("Settings"), wxS("Layout")).utf8_string();
    ASSERT_NE(layout.find("dock_size("), std::string::npos) << layout;
    layout = std::regex_replace(layout, std::regex("(bestw|besth|minw|minh|floatw|floath|prop)=-?[0-9]+"),
                                "$1=2147483647");
    layout = std::regex_replace(layout, std::regex("(dock_size\\([0-9,]+\\))=[0-9]+"), "$1=2147483647");
    CAppProfile::WriteString(wxS("Settings"), wxS("Layout"), wxString::FromUTF8(layout));
    CAppProfile::WriteString(wxS("MainFrame"), wxS("WP"), wxS("-100000,-100000,10,10,0"));

    Start();
    const wxRect screen = wxGetClientDisplayRect();
    const wxRect frame = Frame().GetScreenRect();
    EXPECT_TRUE(screen.Contains(frame)) << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
    EXPECT_GE(frame.width, CWindowPlacement::kMinWidth);
    EXPECT_GE(frame.height, CWindowPlacement::kMinHeight);
    // The sheets' area keeps at least half the window each way, less the bars.
    wxWindow* sheets = Frame().GetClientWindow();
    ASSERT_NE(sheets, nullptr);
    const auto shown = [&] { return sheets->GetSize().x >= Frame().GetClientSize().x / 2 - 40 && sheets->GetSize().y > 40; };
    EXPECT_TRUE(WaitForCondition(shown, 3000))
        << "sheets " << sheets->GetSize().x << "x" << sheets->GetSize().y << " in a window of "
        << Frame().GetClientSize().x << "x" << Frame().GetClientSize().y;

    Frame().Close(true);
    Stop();
    const std::string written = CAppProfile::GetString(wxS("Settings"), wxS("Layout")).utf8_string();
    EXPECT_EQ(written.find("2147483647"), std::string::npos) << written;
    const auto placement = CWindowPlacement::FromText(CAppProfile::GetString(wxS("MainFrame"), wxS("WP")));
    ASSERT_TRUE(placement.has_value());
    EXPECT_TRUE(screen.Contains(wxRect(placement->x, placement->y, placement->width, placement->height)));
    Start();
}

}  // namespace
