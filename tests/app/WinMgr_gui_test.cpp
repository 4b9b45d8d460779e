// The layout manager: rest, fixed and to-fit members, hidden children,
// space below the minimums, and a sizer bar moving a border.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>

#include "app/sheet/WinMgr.h"

namespace {

// A parent that answers size questions from a table.
class SizedParent : public wxWindow, public CWinMgrSizeSource {
public:
    explicit SizedParent(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
    bool OnGetSizeInfo(int id, WinMgrSizeInfo& info) override
    {
        if (id == 11) {
            info.minimum.x = 50;
            info.desired.x = 120;
            return true;
        }
        return false;
    }
};

class WinMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("layout"));
        parent = new SizedParent(frame);
        for (int id : {10, 11, 12, 13})
            new wxWindow(parent, id);
    }
    void TearDown() override
    {
        m_layout.reset();
        frame->Destroy();
    }

    wxRect RectOf(int id) { return CWinMgr::FindChild(parent, id)->GetRect(); }
    // The children laid out over the area as the map says.
    CWinMgr& LayOut(const WinMgrEntry* map, const wxRect& area)
    {
        m_layout = std::make_unique<CWinMgr>(map);
        m_layout->CalcLayout(area, parent);
        m_layout->SetWindowPositions(parent);
        return *m_layout;
    }

    wxFrame* frame = nullptr;
    SizedParent* parent = nullptr;
    std::unique_ptr<CWinMgr> m_layout;
};

const WinMgrEntry kRow[] = {
    {WRCF_COLGROUP | WRCT_REST, 0, 0},
    {WRCT_TOFIT, 11, 0},     // answered: minimum 50, desired 120
    {WRCT_FIXED, 12, 8},     // a sizer bar
    {WRCT_REST, 10, 0},
    {WRCT_REST, 13, 0},      // only the last rest member takes the remainder
    {WRCF_ENDGROUP, 0, 0},
    {0, -1, 0},
};

TEST_F(WinMgrTest, MembersGetTheirSizesAndTheLastRestMemberTheRemainder)
{
    LayOut(kRow, wxRect(0, 0, 400, 30));
    EXPECT_EQ(RectOf(11), wxRect(0, 0, 120, 30));
    EXPECT_EQ(RectOf(12), wxRect(120, 0, 8, 30));
    EXPECT_EQ(RectOf(10), wxRect(128, 0, 0, 30));
    EXPECT_EQ(RectOf(13), wxRect(128, 0, 272, 30));
}

TEST_F(WinMgrTest, SpaceBelowTheMinimumsShortensTheLaterMembers)
{
    LayOut(kRow, wxRect(0, 0, 54, 30));
    EXPECT_EQ(RectOf(11).width, 50);
    EXPECT_EQ(RectOf(12).width, 4);
    EXPECT_EQ(RectOf(13).width, 0);
}

TEST_F(WinMgrTest, AHiddenChildTakesNoSpaceWhileItsParentIsShown)
{
    frame->Show();
    CWinMgr::FindChild(parent, 11)->Hide();
    LayOut(kRow, wxRect(0, 0, 400, 30));
    EXPECT_EQ(RectOf(12).x, 0);
    EXPECT_EQ(RectOf(13).width, 392);
}

TEST_F(WinMgrTest, ASizerBarMovesTheBorderOfItsNeighbours)
{
    CWinMgr layout(kRow);
    layout.CalcLayout(wxRect(0, 0, 400, 30), parent);
    // Across a column group only the horizontal movement counts.
    layout.MoveRect(layout.FindRect(12), wxPoint(-30, 99), parent);
    layout.SetWindowPositions(parent);
    EXPECT_EQ(RectOf(11).width, 90);
    EXPECT_EQ(RectOf(12).x, 90);
    EXPECT_EQ(RectOf(12).y, 0);
    EXPECT_EQ(RectOf(10), wxRect(98, 0, 30, 30));
}

TEST_F(WinMgrTest, RowGroupsStackAndCountTheirMargins)
{
    const WinMgrEntry map[] = {
        {WRCF_ROWGROUP | WRCT_REST, 0, (4 << 16) | 2},  // margins x 2, y 4
        {WRCT_PCT, 10, 25},
        {WRCT_REST, 11, 0},
        {WRCT_FIXED, 12, -20},  // may shrink to 0
        {WRCF_ENDGROUP, 0, 0},
        {0, -1, 0},
    };
    CWinMgr& layout = LayOut(map, wxRect(0, 0, 100, 208));
    EXPECT_EQ(RectOf(10), wxRect(2, 4, 96, 52));
    EXPECT_EQ(RectOf(11), wxRect(2, 56, 96, 128));
    EXPECT_EQ(RectOf(12), wxRect(2, 184, 96, 20));
    WinMgrSizeInfo info;
    layout.OnGetSizeInfo(info, layout.FindRect(0), parent);
    EXPECT_EQ(info.minimum.y, 8);       // the margins
    EXPECT_EQ(info.minimum.x, 4 + 50);  // the margins and the answered minimum
}

}  // namespace
