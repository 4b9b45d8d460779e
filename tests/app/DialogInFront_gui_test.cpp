// A dialog opens in front of the window the user works in, and takes the
// keys there. The print preview holds the program while it is open: keys
// typed into it or into the main window behind it reach no design (no dialog
// opens behind the preview, no design closes under it), a message that comes
// meanwhile stands in front of the preview, and the preview's Закрыть closes
// it. A dialog opened from the property window stands in front of that
// window. Real clicks and keys; without a window manager and with one.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "WindowManagerRun.h"
#include "WindowStacking.h"
#include "app/dialogs/DetailsPropertySheet.h"
#include "app/panels/EditDlg.h"
#include "app/panels/EditToolbar.h"
#include "app/widgets/MessageBoxes.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

// Every modal dialog that opens while it lives is named and cancelled at once.
class DialogsThatOpen : public wxModalDialogHook {
public:
    DialogsThatOpen() { Register(); }
    ~DialogsThatOpen() override { Unregister(); }
    std::vector<std::string> opened;

protected:
    int Enter(wxDialog* dialog) override
    {
        opened.push_back(std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
                         std::string(dialog->GetTitle().utf8_str()) + "\"");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class DialogInFrontTest : public FilterSessionTest {
protected:
    void SetUp() override
    {
        FilterSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
        }
        design = Current();
        Frame().Raise();
        SettleEvents();
    }
    void TearDown() override
    {
        if (wxPreviewFrame* preview = Preview())
            preview->Close(true);
        SettleEvents();
        FilterSessionTest::TearDown();
    }

    static void Key(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }
    // The preview window open now; null with none.
    static wxPreviewFrame* Preview()
    {
        auto* preview = LastTopLevel<wxPreviewFrame>();
        return preview && !preview->IsBeingDeleted() && !wxTheApp->IsScheduledForDestruction(preview) ? preview
                                                                                                         : nullptr;
    }
    bool DesignOpen()
    {
        const auto documents = Manager().GetDocumentsVector();
        return std::find(documents.begin(), documents.end(), design) != documents.end();
    }
    // Файл > Предварительный просмотр on a main window over the whole screen,
    // so that the preview (four fifths of the screen, over its middle)
    // leaves its edges in sight.
    wxPreviewFrame* OpenPreview()
    {
        Frame().SetSize(wxDisplay(0u).GetClientArea());
        SettleEvents();
        Command(ID_FILE_PRINT_PREVIEW);
        wxPreviewFrame* preview = nullptr;
        WaitForCondition([&] { return (preview = Preview()) && MappedOnDisplay(*preview); }, 3000);
        SettleEvents();
        return preview;
    }
    // A point of the main window's tab strip (the design windows' tabs) that
    // the preview leaves in sight.
    wxPoint TabStripPoint()
    {
        const wxRect client = Frame().GetClientWindow()->GetScreenRect();
        return client.GetPosition() + wxPoint(30, 10);
    }

    // A dialog standing in front of the window the user works in: kept in
    // front of it by being its transient, stacked above it, with the keys:
    // Esc closes it (open tells, where the dialog can tell it while its own
    // loop still runs).
    static void ExpectInFrontAndClosedByEsc(wxWindow& dialog, wxWindow& worked, const std::function<bool()>& open)
    {
        // A window manager stacks a window it was asked to show in its own time.
        EXPECT_TRUE(WaitForWindowManager()) << "the window manager did not answer";
        EXPECT_EQ(TransientOwnerOf(dialog), XWindowOf(worked)) << "the dialog belongs to the window in front";
        EXPECT_TRUE(StandsInFrontOf(dialog, worked)) << "the dialog stands in front of the window worked in";
        Key(WXK_ESCAPE);
        if (open) {
            EXPECT_FALSE(open()) << "Esc closed the dialog";
        }
    }

    wxDocument* design = nullptr;
};

TEST_F(DialogInFrontTest, ThePreviewHoldsTheKeysUntilItsCloseButtonClosesIt)
{
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_FALSE(preview->GetScreenRect().Contains(TabStripPoint())) << "the main window's tabs are covered";
    const std::string before = SavedXml();

    const struct {
        const char* where;
        std::function<wxPoint()> click;
    } places[] = {
        {"the main window's tab strip", [&] { return TabStripPoint(); }},
        {"the preview", [&] { return ScreenCentre(*preview); }},
    };
    for (const auto& place : places) {
        for (const int key : {int('D'), int('W')}) {
            SCOPED_TRACE(testing::Message() << "a click on " << place.where << ", then Ctrl+" << char(key));
            ClickScreen(place.click());
            DialogsThatOpen dialogs;
            Key(key, wxMOD_CONTROL);
            EXPECT_TRUE(dialogs.opened.empty()) << "a dialog opened behind the preview: " << dialogs.opened.front();
            ASSERT_TRUE(DesignOpen()) << "the design closed under the preview";
            ASSERT_EQ(Preview(), preview) << "the preview is still open";
        }
    }
    EXPECT_EQ(SavedXml(), before);

    // The preview's Закрыть closes it, and the design's keys work again.
    wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
    ASSERT_NE(close, nullptr);
    ClickScreen(ScreenCentre(*close));
    ASSERT_TRUE(WaitForCondition([] { return Preview() == nullptr; }, 2000)) << "Закрыть closed nothing";
    SettleEvents();
    EXPECT_TRUE(Frame().IsEnabled());
    ClickScreen(TabStripPoint());
    DialogOnScreen<CDetailsPropertySheet> details([&](CDetailsPropertySheet& dialog) {
        ExpectInFrontAndClosedByEsc(dialog, Frame(), [&] { return dialog.IsModal(); });
    });
    Key('D', wxMOD_CONTROL);
}

// The preview takes the keys when it opens: Esc closes it before anything
// in it was clicked.
TEST_F(DialogInFrontTest, ThePreviewTakesTheKeysWhenItOpens)
{
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitForCondition([] { return Preview() == nullptr; }, 2000)) << "Esc did not close the new preview";
    EXPECT_TRUE(DesignOpen());
}

// A message the program shows while the preview is open (a print job's, the
// autosave's) comes up in front of the preview and takes the keys.
TEST_F(DialogInFrontTest, AMessageWhileThePreviewIsOpenStandsInFrontOfIt)
{
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ClickScreen(ScreenCentre(*preview));

    // The editor's real message boxes, worked on the screen. Should Esc not
    // close the box, a timer answers it, so the test ends.
    const pelmar::MessageHandler headless = pelmar::SetMessageHandler({});
    InstallMessageBoxes();
    struct OnScreen : wxModalDialogHook {
        std::function<void(wxDialog&)> act;
        wxDialog* shown = nullptr;
        int Enter(wxDialog* dialog) override
        {
            wxTheApp->CallAfter([this, dialog] {
                WaitForCondition([dialog] { return MappedOnDisplay(*dialog); }, 3000);
                SettleEvents();
                shown = dialog;
                act(*dialog);
            });
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
    } box;
    box.act = [&](wxDialog& message) { ExpectInFrontAndClosedByEsc(message, *preview, {}); };
    bool answeredByTimer = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        using Response = void (*)(void*, int);
        const auto respond = reinterpret_cast<Response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        if (box.shown && respond) {
            answeredByTimer = true;
            respond(box.shown->GetHandle(), -6);  // GTK_RESPONSE_CANCEL
        }
    });
    timer.StartOnce(10000);
    box.Register();
    pelmar::ShowMessageText(wxS("message"), MB_OK | MB_ICONEXCLAMATION);
    box.Unregister();
    timer.Stop();
    pelmar::SetMessageHandler(headless);
    EXPECT_NE(box.shown, nullptr) << "no message box was shown";
    EXPECT_FALSE(answeredByTimer) << "Esc did not close the message box";

    wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
    ASSERT_NE(close, nullptr);
    ClickScreen(ScreenCentre(*close));
    EXPECT_TRUE(WaitForCondition([] { return Preview() == nullptr; }, 2000)) << "Закрыть closed nothing";
}

// Ctrl+D typed into a field of the property window opens the drawing's
// details in front of the property window.
TEST_F(DialogInFrontTest, ADialogFromThePropertyWindowStandsInFrontOfIt)
{
    CDrawingObject* symbol = nullptr;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (!symbol && object->GetKind() == KIND_SYMBOL)
            symbol = object;
    ASSERT_NE(symbol, nullptr);
    const CDoublePoint middle((symbol->a.x + symbol->b.x) / 2, (symbol->a.y + symbol->b.y) / 2);
    View()->CenterOn(middle.x, middle.y);
    SettleEvents();
    ClickScreen(SheetPointOnScreen(middle));
    CEditToolbar* window = Frame().GetPropertyWindow();
    ASSERT_TRUE(window->IsShown()) << "the click showed the symbol's panel";
    wxTextCtrl* field = nullptr;
    std::function<void(wxWindow*)> find = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && !field && text->IsShownOnScreen())
                field = text;
            find(child);
        }
    };
    find(window->GetShownPanel());
    ASSERT_NE(field, nullptr);
    ClickScreen(ScreenCentre(*field));
    ASSERT_TRUE(window->IsActive()) << "the click into the field gave the property window the keyboard";

    DialogOnScreen<CDetailsPropertySheet> details([&](CDetailsPropertySheet& dialog) {
        ExpectInFrontAndClosedByEsc(dialog, *window, [&] { return dialog.IsModal(); });
    });
    Key('D', wxMOD_CONTROL);
}

// The same in a display of its own with a window manager running, which
// decides itself which window is in front and which has the keyboard.
TEST(DialogInFrontUnderWindowManager, DialogsStandInFrontOfTheWindowWorkedIn)
{
    RunUnderWindowManager("DialogInFrontTest.*", {"DialogInFrontTest.ThePreviewHoldsTheKeysUntilItsCloseButtonClosesIt",
                                                  "DialogInFrontTest.ThePreviewTakesTheKeysWhenItOpens",
                                                  "DialogInFrontTest.AMessageWhileThePreviewIsOpenStandsInFrontOfIt",
                                                  "DialogInFrontTest.ADialogFromThePropertyWindowStandsInFrontOfIt"});
}

}  // namespace
