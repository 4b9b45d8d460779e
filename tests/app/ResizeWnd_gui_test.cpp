// The splitter strips of the elements bar, dragged with the pointer as a
// person drags them: the border between preview and tree moves and is kept
// for the next run; the bar's width follows its upright strip.
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <memory>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "ScreenPicture.h"
#include "app/windows/MainFrame.h"
#include "app/widgets/ResizeWnd.h"
#include "app/widgets/SymbolChooserBar.h"
#include "model/TavrinRegistry.h"
#include "res/CommandIds.h"
#include "res/Cursors.h"
#include "objects/design_support.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"

namespace {

class ResizeWndTest : public EditorSessionTest {
protected:
    // Declared first: put back after everything else of the test is gone.
    SettingsSnapshot settings;
    void SetUp() override
    {
        CRegistry::OpenProgramKey();
        RegDeleteValue(RegistryValue::SymbolTreeHeightPx);
        Start();
        OpenLibrary();
    }
    // The bar takes the mouse only with a library open (it has nothing to
    // offer before).
    void OpenLibrary()
    {
        auto db = std::make_unique<CLibraryDb>();
        ASSERT_TRUE(db->Create(m_folder.File(wxS("parts"))));
        AddOpenLibrary(std::move(db));
        SettleEvents();
        ASSERT_TRUE(Bar().IsEnabled());
    }
    void TearDown() override
    {
        Stop();
        DeleteOpenLibraries();
        RegDeleteValue(RegistryValue::SymbolTreeHeightPx);
    }
    CSymbolChooserBar& Bar() { return *Frame().GetElementsBar(); }

    TempFolder m_folder;

    // Presses on the middle of the strip and lets go so far away.
    static void Drag(CResizeWnd* strip, wxPoint by)
    {
        const wxPoint from = strip->GetScreenRect().GetPosition() + strip->GetSize() / 2;
        wxUIActionSimulator sim;
        sim.MouseMove(from);
        SettleEvents();
        sim.MouseDown();
        SettleEvents();
        sim.MouseMove(from + wxPoint(by.x / 2, by.y / 2));
        SettleEvents();
        sim.MouseMove(from + by);
        SettleEvents();
        if (const wxString name = wxString::Format(wxS("splitter-during-%d-%d"), by.x, by.y); true)
            SaveScreenshot(wxGetTopLevelParent(strip), name);
        sim.MouseUp();
        SettleEvents();
    }
};

TEST_F(ResizeWndTest, TheStripsCarryTheirCursors)
{
    EXPECT_EQ(Bar().GetPreviewSplitter()->GetCursorResource(), pelmar::res::kCursorSizeNs);
    EXPECT_EQ(Bar().GetWidthSplitter()->GetCursorResource(), pelmar::res::kCursorSizeWe);
    EXPECT_FALSE(Bar().GetPreviewSplitter()->IsUpright());
    EXPECT_TRUE(Bar().GetWidthSplitter()->IsUpright());
    EXPECT_TRUE(Bar().GetPreviewSplitter()->GetCursor().IsOk());
}

TEST_F(ResizeWndTest, TheTreeHeightDraggedIsKeptForTheNextRun)
{
    CResizeWnd* strip = Bar().GetPreviewSplitter();
    ASSERT_TRUE(strip->IsShownOnScreen());
    const int tree = Bar().GetTree()->GetSize().y;
    const int preview = Bar().GetPreview()->GetSize().y;
    ASSERT_GT(tree, 100);
    Drag(strip, wxPoint(0, 40));
    EXPECT_EQ(strip->GetVerticalShift(), 40);
    EXPECT_EQ(Bar().GetTree()->GetSize().y, tree - 40);
    EXPECT_EQ(Bar().GetPreview()->GetSize().y, preview + 40);
    EXPECT_EQ(RegReadInt(RegistryValue::SymbolTreeHeightPx, 0), tree - 40);
    SaveScreenshot(&Frame(), wxS("splitter-dragged"));

    Stop();
    Start();
    SettleEvents();
    EXPECT_EQ(Bar().GetTree()->GetSize().y, tree - 40);
}

TEST_F(ResizeWndTest, TheBarTakesTheWidthItsStripIsDraggedTo)
{
    CResizeWnd* strip = Bar().GetWidthSplitter();
    ASSERT_TRUE(strip->IsShownOnScreen());
    const int width = Bar().GetSize().x;
    Drag(strip, wxPoint(60, 0));
    EXPECT_TRUE(WaitForCondition([&] { return Bar().GetSize().x >= width + 50; }, 2000))
        << width << " -> " << Bar().GetSize().x;
    EXPECT_NEAR(Bar().GetSize().x, width + 60, 8);
}

}  // namespace
