// Design windows as a person uses them: two designs in two windows with one
// tab per sheet, tabs picked with the mouse and scrolled with the arrow
// buttons, zoom by keys and menu, scrolling that repaints only what comes into
// view, and the rulers.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/scrolbar.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "EditorWindows.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/sheet/Ruler.h"
#include "app/sheet/SizerBar.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "model/TextMeasurer.h"
#include "objects/DrawText.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "res/CommandIds.h"

namespace {

class SheetViewTest : public EditorWindowsTest {
protected:
    static CFolderTabCtrl* Tabs(CTavrinView* view) { return view->GetFolderFrame()->GetTabCtrl(); }

    static void ClickAt(wxWindow* window, const wxPoint& client, int button = wxMOUSE_BTN_LEFT)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(client));
        SettleEvents();
        sim.MouseClick(button);
        SettleEvents();
    }

    static void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        s_frame->GetEventHandler()->ProcessEvent(event);
        SettleEvents();
    }
};

TEST_F(SheetViewTest, TwoDesignsOpenInTwoWindowsWithATabPerSheet)
{
    CTavrinView* filter = OpenExample("filter.dsn");
    CTavrinView* opamp = OpenExample("opamp.dsn");
    ASSERT_TRUE(filter && opamp);
    EXPECT_NE(filter->GetFrame(), opamp->GetFrame());
    for (CTavrinView* view : {filter, opamp}) {
        CTavrinMultiDoc& design = dynamic_cast<CDesignDocument*>(view->GetDocument())->GetDesign();
        CFolderTabCtrl* tabs = Tabs(view);
        ASSERT_EQ(tabs->GetItemCount(), design.GetSheetCount());
        for (int i = 0; i < design.GetSheetCount(); ++i)
            EXPECT_EQ(tabs->GetItem(i)->GetText(), design.GetSheetTitle(i));
        EXPECT_EQ(tabs->GetCurrentItem(), design.GetCurrentIndex());
        EXPECT_TRUE(static_cast<wxTopLevelWindow*>(view->GetFrame())->GetTitle().StartsWith(view->GetDocument()->GetUserReadableName()));
    }
    EXPECT_EQ(Tabs(filter)->GetItemCount(), 2);
    EXPECT_EQ(Tabs(opamp)->GetItemCount(), 1);
    Screenshot(wxS("two-designs"));
}

TEST_F(SheetViewTest, ANewDesignsTabIsNamedAfterItsSheet)
{
    CTavrinView* view = NewDesign();
    ASSERT_TRUE(view);
    CFolderTabCtrl* tabs = Tabs(view);
    ASSERT_EQ(tabs->GetItemCount(), 1);
    EXPECT_EQ(tabs->GetItem(0)->GetText(), wxString(wxS("Лист 1")));
    // The strip is as wide as its tab and the two arrow buttons; the
    // horizontal scroll bar takes what is left after the sizer bar.
    EXPECT_EQ(tabs->GetSize().x, tabs->GetDesiredWidth());
    const wxRect sizer = view->GetFolderFrame()->GetSizerBar()->GetRect();
    EXPECT_EQ(sizer.x, tabs->GetRect().GetRight() + 1);
    EXPECT_EQ(sizer.width, 8);
    EXPECT_EQ(view->GetFolderFrame()->GetScrollBar(wxHORIZONTAL)->GetRect().x, sizer.GetRight() + 1);
}

// The tab texts' fonts are given by the height of their character cell
// (ascent and descent): the strip's height, which is the scroll bar's, less
// one pixel, and less three for the selected tab. A font is the largest
// whose cell fits, so a cell falls short of its height by a pixel or two at
// most (the next size of the font grows by that much). A font's em is not
// its cell: at 16 pixels it is about 14, at 48 about 41.
TEST_F(SheetViewTest, TheTabFontsFitTheirCharacterCellsToTheScrollBarsHeight)
{
    CTavrinView* view = NewDesign();
    ASSERT_TRUE(view);
    CFolderTabCtrl* tabs = Tabs(view);
    EXPECT_EQ(tabs->GetSize().y, view->GetFolderFrame()->GetScrollBar(wxHORIZONTAL)->GetSize().y);
    for (const int cell : {9, 11, 14, 16, 21, 24, 32, 40, 48, 63}) {
        SCOPED_TRACE(cell);
        const int measured = CellHeightOf(*tabs, FontOfCellHeight(*tabs, cell));
        EXPECT_LE(measured, cell);
        EXPECT_GE(measured, cell - 2);
    }
    const int strip = ScrollBarHeight();
    const int normal = CellHeightOf(*tabs, tabs->GetTabFont(false));
    const int selected = CellHeightOf(*tabs, tabs->GetTabFont(true));
    EXPECT_EQ(normal, CellHeightOf(*tabs, FontOfCellHeight(*tabs, strip - 1)));
    EXPECT_EQ(selected, CellHeightOf(*tabs, FontOfCellHeight(*tabs, strip - 3)));
    EXPECT_LE(normal, strip - 1);
    EXPECT_LE(selected, strip - 3);
    EXPECT_LT(selected, normal);
}

TEST_F(SheetViewTest, TheSizerBarTradesWidthBetweenTheTabsAndTheScrollBar)
{
    CTavrinView* view = NewDesign();
    ASSERT_TRUE(view);
    CFolderFrame* folder = view->GetFolderFrame();
    CSizerBar* bar = folder->GetSizerBar();
    wxScrollBar* scroll = folder->GetScrollBar(wxHORIZONTAL);
    const int tabs = folder->GetTabCtrl()->GetSize().x;
    const int scrollX = scroll->GetPosition().x;
    wxUIActionSimulator sim;
    const wxPoint start = bar->ClientToScreen(wxPoint(4, bar->GetSize().y / 2));
    sim.MouseMove(start);
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    sim.MouseMove(start + wxPoint(40, 0));
    SettleEvents();
    sim.MouseUp();
    SettleEvents();
    EXPECT_EQ(folder->GetTabCtrl()->GetSize().x, tabs + 40);
    EXPECT_EQ(scroll->GetPosition().x, scrollX + 40);
    EXPECT_EQ(folder->GetTabWidth(), tabs + 40);

    // Escape ends a drag where the bar is.
    const wxPoint again = bar->ClientToScreen(wxPoint(4, bar->GetSize().y / 2));
    sim.MouseMove(again);
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    ASSERT_TRUE(bar->IsDragging());
    sim.MouseMove(again + wxPoint(-20, 0));
    SettleEvents();
    EXPECT_EQ(folder->GetTabCtrl()->GetSize().x, tabs + 20);
    sim.Char(WXK_ESCAPE);
    SettleEvents();
    EXPECT_FALSE(bar->IsDragging());
    sim.MouseMove(again + wxPoint(-60, 0));
    SettleEvents();
    sim.MouseUp();
    SettleEvents();
    EXPECT_EQ(folder->GetTabCtrl()->GetSize().x, tabs + 20);

    // The scroll bar never gets narrower than eight scroll-bar widths.
    const wxPoint far = bar->ClientToScreen(wxPoint(4, bar->GetSize().y / 2));
    sim.MouseMove(far);
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    sim.MouseMove(far + wxPoint(5000, 0));
    SettleEvents();
    sim.MouseUp();
    SettleEvents();
    EXPECT_GE(scroll->GetSize().x, 8 * ScrollBarWidth());
}

TEST_F(SheetViewTest, TabsSwitchWithTheMouseAndEachSheetKeepsItsZoomAndPlace)
{
    CTavrinView* view = NewDesignOfSheets(5);
    ASSERT_TRUE(view);
    CMultiSheetDoc* sheets = view->GetSheets();
    CFolderTabCtrl* tabs = Tabs(view);
    ASSERT_EQ(sheets->GetCurrentIndex(), 0);
    view->ZoomIn();
    const double firstZoom = sheets->GetCurrentSheet()->GetViewTransform().GetZoomValue();

    ClickAt(tabs, tabs->GetTabRect(2).GetPosition() + wxPoint(tabs->GetTabRect(2).width / 2, 4));
    EXPECT_EQ(sheets->GetCurrentIndex(), 2);
    EXPECT_EQ(tabs->GetCurrentItem(), 2);
    EXPECT_DOUBLE_EQ(sheets->GetCurrentSheet()->GetViewTransform().GetZoomValue(), 0.9);

    // Clicking the current tab changes nothing; the first tab brings its zoom back.
    ClickAt(tabs, tabs->GetTabRect(2).GetPosition() + wxPoint(tabs->GetTabRect(2).width / 2, 4));
    EXPECT_EQ(sheets->GetCurrentIndex(), 2);
    ClickAt(tabs, tabs->GetTabRect(0).GetPosition() + wxPoint(tabs->GetTabRect(0).width / 2, 4));
    EXPECT_EQ(sheets->GetCurrentIndex(), 0);
    EXPECT_DOUBLE_EQ(sheets->GetCurrentSheet()->GetViewTransform().GetZoomValue(), firstZoom);
    Screenshot(wxS("tabs-switched"));
}

// The arrow buttons are squares as high as the strip, side by side from its
// left edge, and the tabs start where they end: at the height the window's
// layout gives the strip (the horizontal scroll bar's) and at any other.
TEST_F(SheetViewTest, TheArrowButtonsAreSquaresAsHighAsTheStrip)
{
    CTavrinView* view = NewDesignOfSheets(5);
    ASSERT_TRUE(view);
    CFolderTabCtrl* tabs = Tabs(view);
    const int laidOut = tabs->GetClientSize().y;
    EXPECT_EQ(laidOut, ScrollBarHeight());
    const int width = tabs->GetSize().x;
    for (const int height : {laidOut, laidOut + 9, laidOut - 3}) {
        SCOPED_TRACE(height);
        tabs->SetSize(wxSize(width, height));
        SettleEvents();
        ASSERT_EQ(tabs->GetClientSize().y, height);
        EXPECT_EQ(tabs->GetButton(CFolderTabCtrl::kLeftButton)->GetRect(), wxRect(0, 0, height, height));
        EXPECT_EQ(tabs->GetButton(CFolderTabCtrl::kRightButton)->GetRect(), wxRect(height, 0, height, height));
        EXPECT_EQ(tabs->GetButtonsWidth(), 2 * height);
        EXPECT_EQ(tabs->GetTabRect(0).x, 2 * height) << "the first tab starts where the buttons end";
        EXPECT_EQ(tabs->HitTest(wxPoint(2 * height - 1, height / 2)), -1) << "the buttons' pixels are no tab's";
        EXPECT_EQ(tabs->HitTest(wxPoint(2 * height + 4, 2)), 0);
    }
}

TEST_F(SheetViewTest, ArrowButtonsScrollTheStripAndRepeatWhileHeld)
{
    CTavrinView* view = NewDesignOfSheets(5);
    ASSERT_TRUE(view);
    CFolderTabCtrl* tabs = Tabs(view);
    // Narrow the strip so that not every tab fits.
    view->GetFolderFrame()->ShowControls(tabs->GetButtonsWidth() + 60);
    SettleEvents();
    CFolderButton* right = tabs->GetButton(CFolderTabCtrl::kRightButton);
    CFolderButton* left = tabs->GetButton(CFolderTabCtrl::kLeftButton);
    EXPECT_FALSE(left->IsEnabled());
    ASSERT_TRUE(right->IsEnabled());

    ClickAt(right, wxPoint(right->GetSize().x / 2, right->GetSize().y / 2));
    EXPECT_EQ(tabs->GetFirstVisible(), 1);
    EXPECT_TRUE(left->IsEnabled());
    ClickAt(left, wxPoint(left->GetSize().x / 2, left->GetSize().y / 2));
    EXPECT_EQ(tabs->GetFirstVisible(), 0);

    // Held: one step after 500 ms, then every 150 ms, one more on release.
    wxUIActionSimulator sim;
    sim.MouseMove(right->ClientToScreen(wxPoint(right->GetSize().x / 2, right->GetSize().y / 2)));
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    EXPECT_EQ(tabs->GetFirstVisible(), 0);
    EXPECT_TRUE(WaitFor([&] { return tabs->GetFirstVisible() >= 2; }, 1500));
    sim.MouseUp();
    SettleEvents();
    EXPECT_GE(right->GetTicks(), 2);
    // It stops at the last tab.
    for (int i = 0; i < 10; ++i)
        tabs->OnArrow(CFolderTabCtrl::kRightButton);
    EXPECT_EQ(tabs->GetFirstVisible(), tabs->GetItemCount() - 1);
    EXPECT_FALSE(right->IsEnabled());
}

// Held until it greys out at the last tab, an arrow lets the mouse go at
// once: the program takes clicks again (a tab) while the button is still down
// and after its release.
TEST_F(SheetViewTest, AnArrowHeldUntilItGreysOutLetsTheMouseGo)
{
    CTavrinView* view = NewDesignOfSheets(5);
    ASSERT_TRUE(view);
    CFolderTabCtrl* tabs = Tabs(view);
    view->GetFolderFrame()->ShowControls(tabs->GetButtonsWidth() + 60);
    SettleEvents();
    CFolderButton* right = tabs->GetButton(CFolderTabCtrl::kRightButton);
    ASSERT_TRUE(right->IsEnabled());
    wxUIActionSimulator sim;
    sim.MouseMove(right->ClientToScreen(wxPoint(right->GetSize().x / 2, right->GetSize().y / 2)));
    SettleEvents();
    sim.MouseDown();
    ASSERT_TRUE(WaitFor([&] { return !right->IsEnabled(); }, 4000)) << "the arrow never reached the last tab";
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "the greyed arrow holds the mouse while it is down";
    EXPECT_FALSE(right->IsPressed());
    sim.MouseUp();
    SettleEvents();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "the greyed arrow holds the mouse after its release";
    const int last = tabs->GetItemCount() - 1;
    ASSERT_EQ(tabs->GetFirstVisible(), last);
    CMultiSheetDoc* sheets = view->GetSheets();
    ASSERT_NE(sheets->GetCurrentIndex(), last);
    ClickAt(tabs, tabs->GetTabRect(last).GetPosition() + wxPoint(tabs->GetTabRect(last).width / 2, 4));
    EXPECT_EQ(sheets->GetCurrentIndex(), last) << "a click on a tab after the arrow greyed out";
    // A capture still held would end the program with the window: let go.
    if (wxWindow* holder = wxWindow::GetCapture())
        holder->ReleaseMouse();
}

TEST_F(SheetViewTest, ZoomWithPageKeysAndTheMenu)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    EXPECT_EQ(view->GetZoomPercent(), 100);
    EXPECT_DOUBLE_EQ(sheet->GetViewTransform().GetZoomValue(), 0.9);

    view->GetWindow()->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.Char(WXK_PAGEUP);
    SettleEvents();
    EXPECT_EQ(view->GetZoomPercent(), 120);
    EXPECT_NEAR(sheet->GetViewTransform().GetZoomValue(), 1.08, 1e-9);
    sim.Char(WXK_PAGEDOWN);
    sim.Char(WXK_PAGEDOWN);
    SettleEvents();
    EXPECT_EQ(view->GetZoomPercent(), 80);

    Command(ID_ZOOM_IN);
    EXPECT_EQ(view->GetZoomPercent(), 100);
    Command(ID_ZOOM_IN);
    Command(ID_ZOOM_IN);
    EXPECT_EQ(view->GetZoomPercent(), 150);
    Command(ID_ZOOM_100);
    EXPECT_EQ(view->GetZoomPercent(), 100);
    EXPECT_DOUBLE_EQ(sheet->GetViewTransform().GetZoomValue(), 0.9);
    Command(ID_ZOOM_OUT);
    EXPECT_EQ(view->GetZoomPercent(), 80);
    // With nothing selected a zoom goes back to the sheet's top-left corner.
    EXPECT_DOUBLE_EQ(sheet->GetViewTransform().GetOrigin().x, 0);
    EXPECT_DOUBLE_EQ(sheet->GetViewTransform().GetOrigin().y, -15);
}

TEST_F(SheetViewTest, ScrollingStaysWithinTheSheetAndItsMargins)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    const CTransform& t = sheet->GetViewTransform();
    const CSize size = sheet->GetDetails().GetSheetSize();
    const wxSize client = view->GetWindow()->GetClientSize();
    view->Zoom100();
    view->Scroll(wxHORIZONTAL, wxEVT_SCROLL_THUMBTRACK, 0);
    EXPECT_DOUBLE_EQ(t.GetOrigin().x, -(size.cx / 10));
    for (int i = 0; i < 30; ++i)
        view->Scroll(wxHORIZONTAL, wxEVT_SCROLL_PAGEDOWN);
    EXPECT_DOUBLE_EQ(t.GetOrigin().x, size.cx + size.cx / 10 - static_cast<int>(client.x / t.GetZoomValue()));
    for (int i = 0; i < 30; ++i)
        view->Scroll(wxVERTICAL, wxEVT_SCROLL_PAGEUP);
    EXPECT_DOUBLE_EQ(t.GetOrigin().y, -(size.cy / 10));
    // The scroll bar shows the position from the margin's edge.
    const wxScrollBar* bar = view->GetFolderFrame()->GetScrollBar(wxHORIZONTAL);
    EXPECT_EQ(bar->GetRange(), size.cx + 2 * (size.cx / 10));
    EXPECT_EQ(bar->GetThumbPosition(), static_cast<int>(t.GetOrigin().x) + size.cx / 10);
}

TEST_F(SheetViewTest, ScrollingByOneLineRepaintsOnlyTheStripThatComesIntoView)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    wxWindow* window = view->GetWindow();
    window->Refresh();
    window->Update();
    ASSERT_TRUE(WaitForFrame(*window));
    const wxSize client = window->GetClientSize();
    const double zoom = view->GetCurrentSheet()->GetViewTransform().GetZoomValue();
    const double before = view->GetCurrentSheet()->GetViewTransform().GetOrigin().y;
    view->Scroll(wxVERTICAL, wxEVT_SCROLL_LINEDOWN);
    window->Update();
    ASSERT_TRUE(WaitForFrame(*window));
    const double moved = (view->GetCurrentSheet()->GetViewTransform().GetOrigin().y - before) * zoom;
    ASSERT_GT(moved, 0);
    const wxRect area = view->GetBackBuffer().GetLastPaintArea();
    EXPECT_LT(area.height, client.y / 2) << "painted " << area.x << "," << area.y << " " << area.width << "x"
                                         << area.height;
    EXPECT_GE(area.GetBottom(), client.y - 1) << area.y << " " << area.height << " moved " << moved;
}

TEST_F(SheetViewTest, RulersRunAlongTheTopAndRightEdges)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    const wxSize client = view->GetWindow()->GetClientSize();
    Ruler* top = view->GetRuler(true);
    Ruler* right = view->GetRuler(false);
    EXPECT_EQ(top->GetRect(), wxRect(0, 0, client.x, Ruler::kThickness));
    EXPECT_EQ(right->GetRect(), wxRect(client.x - Ruler::kThickness, Ruler::kThickness, Ruler::kThickness,
                                       client.y - Ruler::kThickness));
    CTavrinDoc* sheet = view->GetCurrentSheet();
    sheet->GetOptions().SetUnits(0);
    const struct {
        double zoom;
        int numberStep;  // millimetres between numbers
        int pixels;      // pixels between numbers
    } cases[] = {{0.9, 10, 45}, {0.3, 20, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        view->SetZoom(c.zoom);
        view->SetScrollPosition(0, -15, true);
        std::vector<int> numbers;
        std::vector<int> pixels;
        for (const Ruler::Tick& tick : top->ComputeTicks())
            if (tick.numbered) {
                numbers.push_back(tick.number);
                pixels.push_back(tick.pixel);
            }
        // Numbers count from the sheet's origin, negative left of it.
        const auto zero = std::find(numbers.begin(), numbers.end(), 0);
        ASSERT_NE(zero, numbers.end());
        ASSERT_NE(zero + 1, numbers.end());
        const size_t i = static_cast<size_t>(zero - numbers.begin());
        EXPECT_EQ(numbers[i + 1], c.numberStep);
        if (i > 0) {
            EXPECT_EQ(numbers[i - 1], -c.numberStep);
        }
        EXPECT_NEAR(pixels[i + 1] - pixels[i], c.pixels, 1);
    }
    // Moving the sheet's origin moves the ruler's zero.
    view->SetZoom(0.9);
    view->SetScrollPosition(0, -15, true);
    sheet->GetOptions().SetOrigin(CDoublePoint(100, 100));  // 20 mm in
    bool found = false;
    for (const Ruler::Tick& tick : top->ComputeTicks())
        if (tick.numbered && tick.number == 0) {
            EXPECT_NEAR(tick.pixel, 90, 1);
            found = true;
        }
    EXPECT_TRUE(found);
    // The mouse position is marked on both rulers, wherever it moves (from
    // one point to another: an earlier test may have left it on the first).
    wxUIActionSimulator sim;
    for (const wxPoint at : {wxPoint(230, 170), wxPoint(200, 150)}) {
        sim.MouseMove(view->GetWindow()->ClientToScreen(at));
        EXPECT_TRUE(WaitForCondition([&] { return top->GetCursorMark() == at && right->GetCursorMark() == at; }, 2000))
            << top->GetCursorMark().x << "," << top->GetCursorMark().y << " and " << right->GetCursorMark().x << ","
            << right->GetCursorMark().y << " for " << at.x << "," << at.y;
    }
    Screenshot(wxS("rulers"));
}

TEST_F(SheetViewTest, ASecondWindowOnADesignIsNumberedAndTitlesShowTheModifiedMark)
{
    CTavrinView* first = OpenExample("filter.dsn");
    ASSERT_TRUE(first);
    wxDocument* document = first->GetDocument();
    auto title = [](wxView* view) { return static_cast<wxTopLevelWindow*>(view->GetFrame())->GetTitle(); };
    EXPECT_EQ(title(first), wxString(wxS("filter.dsn")));
    auto* second = dynamic_cast<CTavrinView*>(s_designTemplate->CreateView(document));
    ASSERT_TRUE(second);
    second->InitialUpdate();
    SettleEvents();
    EXPECT_EQ(title(first), wxString(wxS("filter.dsn: 1")));
    EXPECT_EQ(title(second), wxString(wxS("filter.dsn: 2")));
    dynamic_cast<CDesignDocument*>(document)->GetDesign().Modify(true);
    SettleEvents();
    EXPECT_EQ(title(second), wxString(wxS("filter.dsn: 2 *")));
    // Closing one window keeps the design open in the other.
    second->GetFrame()->Close();
    SettleEvents();
    ASSERT_EQ(document->GetViewsVector().size(), 1u);
    EXPECT_EQ(title(first), wxString(wxS("filter.dsn *")));
}

TEST_F(SheetViewTest, LeavingAWindowEndsItsPlacementTool)
{
    CTavrinView* a = NewDesign();
    CTavrinView* b = NewDesign();
    ASSERT_TRUE(a && b);
    a->Activate(true);
    CTavrinDoc* sheetA = a->GetCurrentSheet();
    CTavrinDoc* sheetB = b->GetCurrentSheet();
    sheetA->SelectTool(std::make_unique<CDrawText>(sheetA, KIND_TEXT));
    sheetB->SelectTool(std::make_unique<CDrawText>(sheetB, KIND_TEXT));
    b->Activate(true);
    EXPECT_EQ(Run().GetActiveSheetView(), b);
    EXPECT_EQ(sheetA->GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_EQ(sheetB->GetTool()->GetKind(), KIND_TEXT);
}

TEST_F(SheetViewTest, TextsMeasureWithTheFontsTheyAreDrawnWith)
{
    CTavrinView* view = NewDesign();
    ASSERT_TRUE(view);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    auto made = std::make_unique<CDrawText>(sheet, KIND_TEXT);
    made->a = CDoublePoint(200, 300);
    made->SetText(wxS("Wide WWW text, iii ШЩ"));
    CDrawText* text = sheet->Add(std::move(made));
    // Measured outside a paint (picking, repaint areas) ...
    const CDoublePoint measured = text->b;
    const CDoublePoint real = CDrawText::MeasureText(sheet, text->GetText(), text->GetFont(), text->GetDirection());
    // ... the box is the one a paint finds.
    view->InvalidateAll();
    view->GetWindow()->Update();
    ASSERT_TRUE(WaitForFrame(*view->GetWindow()));
    EXPECT_GT(view->GetBackBuffer().GetLastPaintedObjects(), 0);
    EXPECT_NEAR(text->b.x, measured.x, 1e-9);
    EXPECT_NEAR(text->b.y, measured.y, 1e-9);
    EXPECT_NEAR(measured.x - text->a.x, real.x, 1e-9);
    // Not the fixed metrics the libraries fall back on.
    CFixedTextMeasurer fixedMetrics;
    EXPECT_NE(fixedMetrics.Measure(sheet->GetOptions().GetLogFont(text->GetFont()), text->GetText(), text->GetDirection()).x,
              real.x);
}

}  // namespace
