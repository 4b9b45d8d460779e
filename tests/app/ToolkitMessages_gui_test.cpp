// The windows a new user opens first leave standard error quiet: no complaint
// of the toolkit (a Gtk-CRITICAL or Gtk-WARNING) about a window given less room
// than its parts need. Start-up with a design named on the command line (the
// editor, and the program itself), the sheet's print preview (a first and a
// later one), the deck file with its two texts and their preview, a library
// window and its preview, each checked on its own; the same again under a
// window manager, which answers a new window's questions in its own time and
// places a window shown unplaced where it likes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "ProgramRun.h"
#include "ToolkitMessages.h"
#include "WindowManagerRun.h"
#include "app/printing/PrintSetup.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "objects/FakeEditor.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"

namespace {

class QuietToolkitTest : public EditorSessionTest {
protected:
    // The amplifier example and its sub-design, copied into the folder.
    static void CopyAmplifier(const TempFolder& folder)
    {
        for (const char* name : {"opamp.dsn", "filter.dsn"})
            WriteBytes(folder.File(wxString::FromUTF8(name)),
                       ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString::FromUTF8(name)));
    }
    // Each test starts the editor itself, once the toolkit's messages are
    // being collected.
    void TearDown() override
    {
        if (m_editor) {
            DiscardChanges();
            EditorSessionTest::TearDown();
        }
        DeleteOpenLibraries();
    }
};

TEST_F(QuietToolkitTest, TheFirstWindowsOfANewUserOpenWithoutComplaints)
{
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
    }
    TempFolder folder;
    CopyAmplifier(folder);
    auto library = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(library->Create(folder.File(wxS("basic"))));
    ASSERT_EQ(library->ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml")), 15);

    ToolkitMessages toolkit;
    // Started as "pelmar opamp.dsn" starts it. A window manager may answer
    // the main window's question about its frame before the window's own size
    // has reached the display: its answers arrive before any event runs, as
    // when the program's first round of events begins late.
    m_editor = std::make_unique<CEditor>();
    CStartOptions options;
    options.design = folder.File(wxS("opamp.dsn"));
    options.headless = true;
    ASSERT_TRUE(m_editor->Start(options));
    ASSERT_TRUE(WaitForWindowManager()) << "the window manager did not answer";
    SettleEvents();
    WaitForEveryFrame();
    EXPECT_EQ(toolkit.Take(), std::vector<std::string>{}) << "start-up with a design";
    ASSERT_NE(View(), nullptr);

    CFakeEditor chooser;
    chooser.chooseFile = [&](const CEditorServices::FileRequest&) { return folder.File(wxS("opamp.cir")); };
    CLibraryStore* store = AddOpenLibrary(std::move(library));
    // Файл > Предварительный просмотр of the active window: the preview is
    // quiet and, shown realized so that it keeps its place, opens where it was
    // placed (a window manager's frame may move it by its width).
    auto preview = [&] {
        const wxRect placed = PreviewPlacement(&Frame());
        Command(ID_FILE_PRINT_PREVIEW);
        wxPreviewFrame* frame = LastTopLevel<wxPreviewFrame>();
        ASSERT_NE(frame, nullptr) << "the preview opened";
        EXPECT_TRUE(WaitForCondition([&] { return frame->IsShownOnScreen(); }, 2000));
        SettleEvents();
        const wxRect rect = frame->GetScreenRect();
        EXPECT_NEAR(rect.x + rect.width / 2, placed.x + placed.width / 2, 32) << rect.x << "," << rect.y;
        EXPECT_NEAR(rect.y + rect.height / 2, placed.y + placed.height / 2, 32) << rect.x << "," << rect.y;
    };
    const struct {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"the sheet's print preview", preview},
        {"the sheet's print preview again", preview},
        {"Экспорт > Создать файл описания схемы (the report and the deck in the text viewer)",
         [&] { Command(ID_SPICE_DECK); }},
        {"the deck's print preview", preview},
        {"a library window", [&] { ASSERT_NE(OpenLibraryWindow(m_editor->GetLibraryTemplate(), store), nullptr); }},
        {"the library's print preview", preview},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // What the window manager answers and the windows' first frames
        // are where the toolkit would complain.
        ASSERT_TRUE(WaitForWindowManager()) << "the window manager did not answer";
        SettleEvents();
        WaitForEveryFrame();
        EXPECT_EQ(toolkit.Take(), std::vector<std::string>{});
        // The preview is modal to the program: it goes before the next step.
        if (wxPreviewFrame* preview = LastTopLevel<wxPreviewFrame>())
            preview->Close(true);
    }
    EXPECT_EQ(Manager().GetDocumentsVector().size(), 4u) << "the design, the report, the deck and the library";
}

// "pelmar design" run by a new user (no settings yet): the main window shows
// the design with nothing said on standard error. Under a window manager its
// answer about the window's frame may come before the window's size has
// reached the display, which happened at about every third start: the
// program is started several times.
TEST_F(QuietToolkitTest, StartingWithADesignNamedOnTheCommandLineSaysNothing)
{
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
    }
    TempFolder designs;
    CopyAmplifier(designs);
    for (int start = 1; start <= 8; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        TempFolder settings;
        const ProgramRun run = RunProgram(settings, "--time-first-paint " + Quoted(designs.File(wxS("opamp.dsn"))));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.output.find("first_paint_ms="), std::string::npos) << "the sheet was painted";
        EXPECT_EQ(run.errors.find("Gtk-"), std::string::npos) << run.errors;
    }
}

TEST(QuietToolkitUnderWindowManager, TheFirstWindowsOfANewUserOpenWithoutComplaints)
{
    RunUnderWindowManager("QuietToolkitTest.*", {"QuietToolkitTest.TheFirstWindowsOfANewUserOpenWithoutComplaints",
                                                 "QuietToolkitTest.StartingWithADesignNamedOnTheCommandLineSaysNothing"});
}

}  // namespace
