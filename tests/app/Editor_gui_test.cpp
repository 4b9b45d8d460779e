// The editor as a person meets it: it starts with its main window, menus,
// bars and a new design; the commands whose part is still to come are
// disabled; a design saved under a new name opens again; closing a changed
// design asks first; the window comes back where it was left; and files that
// cannot be read give their message and leave the editor usable.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "AnswerEveryBox.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "ProfileSnapshot.h"
#include "app/AppCommands.h"
#include "app/windows/DesignDocument.h"
#include "app/Editor.h"
#include "app/windows/MainFrame.h"
#include "app/widgets/MessageBoxes.h"
#include "app/windows/TextEditDoc.h"
#include "app/widgets/TextPrintout.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/AppServices.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "Utf8Text.h"

namespace {

class EditorTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        profile.emplace();
    }
    TempFolder folder;
    // The window's placement and bars as the run had them, put back once
    // TearDown has closed the window that wrote these.
    std::optional<ProfileSnapshot> profile;
};

TEST_F(EditorTest, StartsWithItsWindowBarsAndANewDesign)
{
    ASSERT_NE(m_editor->GetMainFrame(), nullptr);
    EXPECT_EQ(wxTheApp->GetTopWindow(), static_cast<wxWindow*>(&Frame()));
    EXPECT_TRUE(Frame().IsShown());
    ASSERT_NE(Frame().GetMenuBar(), nullptr);
    EXPECT_EQ(Frame().GetMenuBar()->GetMenuLabel(0), U("&Файл"));

    // The first start: file, main and elements bars; the others hidden.
    for (int bar : {IDW_FILE_BAR, IDW_MAIN_BAR, IDW_ELEMENTS_BAR}) {
        SCOPED_TRACE(bar);
        EXPECT_TRUE(Frame().IsBarShown(bar));
        ASSERT_NE(Frame().GetBar(bar), nullptr);
        EXPECT_TRUE(Frame().GetBar(bar)->IsShown());
    }
    for (int bar : {IDW_DRAWING_BAR, IDW_BUS_BAR, IDW_BLOCKS_BAR, IDW_POSITION_BAR}) {
        SCOPED_TRACE(bar);
        ASSERT_NE(Frame().GetBar(bar), nullptr);
        EXPECT_FALSE(Frame().IsBarShown(bar));
    }
    // The elements bar waits for libraries: nothing to choose.
    EXPECT_FALSE(Frame().GetBar(IDW_ELEMENTS_BAR)->IsEnabled());
    EXPECT_EQ(Frame().GetChosenSymbol(), nullptr);
    // The main toolbar holds the tools.
    auto* main = dynamic_cast<wxAuiToolBar*>(Frame().GetBar(IDW_MAIN_BAR));
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->FindTool(ID_TOOL_WIRE), nullptr);
    EXPECT_NE(main->FindTool(ID_ANALYSIS_HIL), nullptr);

    EXPECT_EQ(Frame().GetStatusBar()->GetFieldsCount(), 4);
    EXPECT_EQ(Frame().GetPositionText(), U("0.0 , 0.0 мм"));
    Frame().SetPositionText(U("12.5 , -3.0 mm"));
    EXPECT_EQ(Frame().GetPositionText(), U("12.5 , -3.0 mm"));

    // A new design, named as new designs are, in the window's title.
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetUserReadableName(), wxS("tavro1"));
    EXPECT_EQ(Frame().GetTitle(), U("tavro1 - Pelmar"));

    // The user's locale for dates and texts, never for numbers.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// A design window brings its own menus without any input from the user: the
// editor asks for the idle rounds wx needs to put them in place of the main
// window's, so a design opened at start-up never shows the no-design menus.
TEST_F(EditorTest, ADesignWindowShowsItsMenusWithoutInput)
{
    const wxString path = folder.File(wxS("filter.dsn"));
    WriteBytes(path, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn")));
    ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
    wxTheApp->ProcessPendingEvents();
    // Idle rounds only while the program asks for more, as the event loop runs them.
    for (int round = 0; round < 20 && wxTheApp->ProcessIdle(); ++round) {
    }
    wxMDIChildFrame* child = Frame().GetActiveChild();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetMenuBar(), nullptr);
    EXPECT_TRUE(child->GetMenuBar()->IsShown());
    EXPECT_FALSE(Frame().GetMenuBar() && Frame().GetMenuBar()->IsShown());
}

TEST_F(EditorTest, CommandsStillToComeAreDisabledAndTheRestAnswer)
{
    ASSERT_NE(Current(), nullptr);
    const struct {
        int id;
        bool enabled;
    } cases[] = {
        {ID_FILE_NEW, true},         {ID_FILE_OPEN, true},        {ID_FILE_SAVE, true},
        {ID_FILE_SAVE_AS, true},     {ID_FILE_CLOSE, true},       {ID_APP_EXIT, true},
        {ID_APP_ABOUT, true},        {ID_HELP_MANUAL, true},      {ID_INSERT_SHEET, true},
        {ID_DELETE_SHEET, false},    {ID_VIEW_FILE_BAR, true},    {ID_VIEW_POSITION_BAR, true},
        {ID_TOOL_WIRE, true},        {ID_PARTS_LIST, true},       {ID_PCB_NETLIST, true},
        {ID_CHECK_DESIGN, true},     {ID_REANNOTATE, true},       {ID_NUMBER_ELEMENTS, true},
        {ID_ANALYSIS_TRAN, true},    {ID_ANALYSIS_OPTIONS, true}, {ID_SPICE_DECK, true},
        {ID_ANALYSIS_DC, true},      {ID_ANALYSIS_KNI, true},     {ID_ANALYSIS_DFT, true},
        {ID_ANALYSIS_FFT, true},     {ID_ANALYSIS_HIL, true},
        {ID_FILE_PRINT, true},       {ID_EXPORT_PICTURE, true},   {ID_EDIT_OPTIONS, true},
        {ID_COLOURS, true},          {ID_PAGE_SIZE, true},        {ID_DRAWING_DETAILS, true},
        {ID_RENAME_SHEET, true},     {ID_LIBRARIES, true},        {ID_HELP_WEB_SITE, true},
        // parts still to come
        {ID_UNDO, false},
        {ID_COPY, false},
        // nothing to offer here
        {ID_HELP_MAIL, false},
        // the one window, in front
        {ID_WINDOW_FIRST, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id);
        const ItemState state = State(c.id);
        ASSERT_TRUE(state.found);
        EXPECT_EQ(state.enabled, c.enabled);
    }
    EXPECT_TRUE(State(ID_VIEW_FILE_BAR).checked);
    EXPECT_FALSE(State(ID_VIEW_POSITION_BAR).checked);
}

TEST_F(EditorTest, BarTogglesShowAndHideTheirBars)
{
    for (int toggle : {ID_VIEW_POSITION_BAR, ID_VIEW_BUS_BAR, ID_VIEW_ELEMENTS_BAR}) {
        SCOPED_TRACE(toggle);
        const bool before = State(toggle).checked;
        Command(toggle);
        EXPECT_EQ(State(toggle).checked, !before);
        Command(toggle);
        EXPECT_EQ(State(toggle).checked, before);
    }
    Command(ID_VIEW_POSITION_BAR);
    EXPECT_TRUE(Frame().IsBarShown(IDW_POSITION_BAR));
    EXPECT_TRUE(Frame().GetBar(IDW_POSITION_BAR)->IsShown());
}

TEST_F(EditorTest, SavesUnderANewNameAndOpensItAgain)
{
    ASSERT_NE(Current(), nullptr);
    Command(ID_INSERT_SHEET);
    ASSERT_EQ(Current()->GetDesign().GetSheetCount(), 2);
    EXPECT_TRUE(Current()->IsModified());

    const wxString path = folder.File(wxS("saved.dsn"));
    ASSERT_TRUE(Current()->SaveTo(path));
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_FALSE(Current()->IsModified());
    Idle();
    EXPECT_EQ(Frame().GetTitle(), U("saved.dsn - Pelmar"));
    ASSERT_FALSE(m_editor->GetRecentFiles().Paths().empty());
    EXPECT_EQ(m_editor->GetRecentFiles().Paths().front(), path);

    Command(ID_FILE_CLOSE);
    EXPECT_EQ(Manager().GetDocumentsVector().size(), 0u);

    // From the recent-file list, as its menu item does.
    Command(ID_FILE_MRU_FILE1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetFilename(), path);
    EXPECT_EQ(Current()->GetDesign().GetSheetCount(), 2);
    EXPECT_FALSE(Current()->IsModified());
    // Opening it again brings the same window forward.
    EXPECT_EQ(OpenDocumentFileByApp(path), Current());
    EXPECT_EQ(Manager().GetDocumentsVector().size(), 1u);
}

TEST_F(EditorTest, AsksBeforeClosingAChangedDesign)
{
    ASSERT_NE(Current(), nullptr);
    Command(ID_INSERT_SHEET);
    {
        pelmar::MessageCapture cancel(IDCANCEL);
        Command(ID_FILE_CLOSE);
        ASSERT_EQ(cancel.Messages().size(), 1u);
        EXPECT_EQ(cancel.Messages()[0].text, U("Сохранить изменения в tavro1?"));
        EXPECT_EQ(Manager().GetDocumentsVector().size(), 1u);
    }
    {
        pelmar::MessageCapture no(IDNO);
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(no.Messages().size(), 1u);
        EXPECT_EQ(Manager().GetDocumentsVector().size(), 0u);
    }
    Idle();
    EXPECT_EQ(Frame().GetTitle(), U("Pelmar"));
    // An unchanged design closes without a question.
    Command(ID_FILE_NEW);
    pelmar::MessageCapture none;
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(none.Messages().empty());
    EXPECT_EQ(Manager().GetDocumentsVector().size(), 0u);
}


// A design whose sheet has changed: its history holds an added object.
void ChangeTheSheet(CDesignDocument* document)
{
    ASSERT_NE(document, nullptr);
    CTavrinDoc* sheet = document->GetDesign().GetSheet(0);
    sheet->Add(std::make_unique<CTestMark>(sheet));
    ASSERT_TRUE(document->IsModified());
}

TEST_F(EditorTest, AChangedDesignAsksOnceOnEveryWayOfClosingIt)
{
    RegisterTestObjects();
    const struct {
        const char* what;
        std::function<void()> close;
    } ways[] = {
        {"File > Close", [this] { Command(ID_FILE_CLOSE); }},
        {"the window's close button", [this] { Current()->GetFirstView()->GetFrame()->Close(); }},
        {"the last of two windows",
         [this] {
             wxDocument* document = Current();
             wxView* first = document->GetFirstView();
             ASSERT_NE(document->GetDocumentTemplate()->CreateView(document), nullptr);
             ASSERT_EQ(document->GetViewsVector().size(), 2u);
             first->GetFrame()->Close();  // another window still shows it: no question
             Idle();
             ASSERT_EQ(document->GetViewsVector().size(), 1u);
             document->GetFirstView()->GetFrame()->Close();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        Manager().CloseDocuments(true);
        Idle();
        Command(ID_FILE_NEW);
        ChangeTheSheet(Current());
        const wxString title = Current()->GetUserReadableName();
        AnswerEveryBox answers;
        way.close();
        Idle();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], U("Сохранить изменения в ") + title + wxS("?"));
        EXPECT_TRUE(Manager().GetDocumentsVector().empty());
    }

    // Exit with two changed designs: one question for each.
    Manager().CloseDocuments(true);
    Idle();
    Command(ID_FILE_NEW);
    ChangeTheSheet(Current());
    Command(ID_FILE_NEW);
    ChangeTheSheet(Current());
    ASSERT_EQ(Manager().GetDocumentsVector().size(), 2u);
    AnswerEveryBox answers;
    Command(ID_APP_EXIT);
    Idle();
    EXPECT_EQ(answers.texts.size(), 2u);
    for (const wxString& text : answers.texts)
        EXPECT_TRUE(text.StartsWith(U("Сохранить изменения в "))) << text;
    EXPECT_NE(answers.texts.front(), answers.texts.back());
}

// Exit with two changed designs asks both questions before any window
// closes: Cancel at either question leaves both designs open and unsaved,
// whatever was answered before it; otherwise each is saved or dropped as
// answered, and the program ends.
TEST_F(EditorTest, ExitAsksEveryQuestionBeforeAnyWindowCloses)
{
    RegisterTestObjects();
    const struct {
        const char* what;
        std::vector<int> answers;
        bool ends;
        bool firstSaved;
    } cases[] = {
        {"No, then Cancel", {wxID_NO, wxID_CANCEL}, false, false},
        {"Yes, then Cancel", {wxID_YES, wxID_CANCEL}, false, false},
        {"Cancel at once", {wxID_CANCEL}, false, false},
        // Last: the program ends.
        {"Yes, then No", {wxID_YES, wxID_NO}, true, true},
    };
    const wxString paths[] = {folder.File(wxS("filter.dsn")), folder.File(wxS("amplifier.dsn"))};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseWithoutSaving();
        OpenExampleCopy(wxS("filter.dsn"), paths[0]);
        ChangeTheSheet(Current());
        OpenExampleCopy(wxS("amplifier.dsn"), paths[1]);
        ChangeTheSheet(Current());
        const std::string before[] = {ReadBytes(paths[0]), ReadBytes(paths[1])};
        {
            AnswerEveryBox answers(c.answers);
            Command(ID_APP_EXIT);
            Idle();
            EXPECT_EQ(answers.texts.size(), c.answers.size());
        }
        EXPECT_EQ(ReadBytes(paths[0]) != before[0], c.firstSaved);
        EXPECT_EQ(ReadBytes(paths[1]), before[1]) << "never asked to be saved";
        if (c.ends) {
            EXPECT_EQ(m_editor->GetMainFrame(), nullptr);
            break;
        }
        ASSERT_NE(m_editor->GetMainFrame(), nullptr) << "the program goes on";
        ASSERT_EQ(Manager().GetDocumentsVector().size(), 2u) << "both windows stay";
        for (wxDocument* document : Manager().GetDocumentsVector())
            EXPECT_TRUE(document->IsModified()) << document->GetUserReadableName();
    }
}

// Answers every modal dialog with Cancel, keeping its class.
class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    std::vector<wxString> classes;

protected:
    int Enter(wxDialog* dialog) override
    {
        classes.push_back(dialog->GetClassInfo()->GetClassName());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The text viewer prints what it shows (print, preview) once it has text; the
// page set-up (one for every window) is there in the design window and in the
// viewer, and runs the page set-up dialog.
TEST_F(EditorTest, TheTextViewerPrintsAndEveryWindowHasThePageSetUp)
{
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(State(ID_FILE_PRINT_SETUP).enabled);

    const wxString deck = folder.File(wxS("amp.cir"));
    WriteBytes(deck, "* amp\r\n.end\r\n");
    const wxString empty = folder.File(wxS("empty.txt"));
    WriteBytes(empty, "");
    for (const auto& [path, hasText] : {std::pair{deck, true}, std::pair{empty, false}}) {
        SCOPED_TRACE(path.ToStdString());
        CTextEditDoc* text = CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), path);
        ASSERT_NE(text, nullptr);
        Idle();
        ASSERT_EQ(Manager().GetCurrentDocument(), text);
        EXPECT_EQ(State(ID_FILE_PRINT).enabled, hasText);
        EXPECT_EQ(State(ID_FILE_PRINT_PREVIEW).enabled, hasText);
        EXPECT_TRUE(State(ID_FILE_PRINT_SETUP).enabled);
    }

    // The preview of the text: its own window, the text's pages.
    {
        CTextEditDoc* text = CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), deck);
        ASSERT_NE(text, nullptr);
        Idle();
        pelmar::MessageCapture messages;
        Command(ID_FILE_PRINT_PREVIEW);
        wxPreviewFrame* preview = LastTopLevel<wxPreviewFrame>();
        ASSERT_NE(preview, nullptr) << (messages.Messages().empty() ? wxString() : messages.Messages()[0].text);
        wxPreviewControlBar* bar = nullptr;
        for (wxWindow* child : preview->GetChildren())
            if (auto* controls = dynamic_cast<wxPreviewControlBar*>(child))
                bar = controls;
        ASSERT_NE(bar, nullptr);
        auto* printout = dynamic_cast<CTextPrintout*>(bar->GetPrintPreview()->GetPrintout());
        ASSERT_NE(printout, nullptr);
        EXPECT_EQ(printout->GetPageCount(), 1);
        EXPECT_EQ(printout->GetLines().front(), wxS("* amp"));
        preview->SetSize(700, 800);
        Idle();
        SaveScreenshot(preview, wxS("text-preview"));
        preview->Close(true);
        Idle();
    }

    CancelEveryDialog cancel;
    Command(ID_FILE_PRINT_SETUP);
    ASSERT_EQ(cancel.classes.size(), 1u);
    EXPECT_TRUE(cancel.classes[0].Contains(wxS("PageSetupDialog"))) << cancel.classes[0];
}

TEST_F(EditorTest, RestoresItsPlacementAndBarsOnTheNextStart)
{
    Frame().SetSize(120, 80, 900, 640);
    Command(ID_VIEW_POSITION_BAR);
    Command(ID_VIEW_BUS_BAR);
    Idle();
    const CWindowPlacement placement = Frame().GetPlacement();
    EXPECT_EQ(placement.width, 900);
    EXPECT_EQ(placement.height, 640);
    Frame().Close(true);
    Stop();

    Start();
    const CWindowPlacement again = Frame().GetPlacement();
    EXPECT_EQ(again, placement);
    EXPECT_EQ(Frame().GetSize(), wxSize(900, 640));
    EXPECT_TRUE(Frame().IsBarShown(IDW_POSITION_BAR));
    EXPECT_TRUE(Frame().IsBarShown(IDW_BUS_BAR));
    EXPECT_FALSE(Frame().IsBarShown(IDW_BLOCKS_BAR));
}

TEST_F(EditorTest, FilesThatCannotBeReadLeaveTheEditorUsable)
{
    Command(ID_FILE_CLOSE);
    const wxString missing = folder.File(wxS("none.dsn"));
    const wxString damaged = folder.File(wxS("damaged.dsn"));
    WriteBytes(damaged, "<?xml version='1.0'?><TavroSheets><Tavro><NAME>A</NAME>");
    const wxString notDesign = folder.File(wxS("other.dsn"));
    WriteBytes(notDesign, "<?xml version='1.0'?><Other/>");
    std::string bytes(2048, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    const wxString noise = folder.File(wxS("noise.dsn"));
    WriteBytes(noise, bytes);
    // A design whose sub-design file is not there.
    const wxString parent = folder.File(wxS("opamp.dsn"));
    WriteBytes(parent, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/opamp.dsn")));

    const struct {
        const char* what;
        wxString path;
        bool opens;
        wxString firstMessage;
    } cases[] = {
        {"a wrong path", missing, false,
         ResourceText(1001) + wxS("\n") +
             pelmar::ResourceText(2605, {missing, wxString::FromUTF8(std::strerror(ENOENT))})},
        {"a damaged file", damaged, true, wxString()},
        {"a file of another program", notDesign, false, ResourceText(1004)},
        {"random bytes", noise, false, ResourceText(1004)},
        {"a missing sub-design", parent, true, wxString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pelmar::MessageCapture capture;
        wxDocument* document = OpenDocumentFileByApp(c.path);
        Idle();
        EXPECT_EQ(document != nullptr, c.opens);
        EXPECT_FALSE(capture.Messages().empty());
        if (!c.firstMessage.empty() && !capture.Messages().empty()) {
            EXPECT_EQ(capture.Messages()[0].text, c.firstMessage);
        }
        // A failed open leaves no document and no window behind, and the
        // title never names the file.
        if (!document) {
            EXPECT_TRUE(Manager().GetDocumentsVector().empty());
            EXPECT_EQ(Frame().GetActiveChild(), nullptr);
            EXPECT_EQ(Frame().GetClientWindow()->GetChildren().GetCount(), 0u);
            EXPECT_FALSE(Frame().GetTitle().Contains(wxFileName(c.path).GetFullName()));
        }
        // Still usable: a new design opens and takes a sheet.
        Command(ID_FILE_NEW);
        ASSERT_NE(Current(), nullptr);
        Command(ID_INSERT_SHEET);
        EXPECT_EQ(Current()->GetDesign().GetSheetCount(), 2);
        pelmar::MessageCapture drop(IDNO);
        Manager().CloseDocuments(false);
        Idle();
    }
}

}  // namespace

namespace {

// The help documents are PDF files beside the program; without them the help
// commands say which file is missing instead of doing nothing.
TEST_F(EditorTest, HelpWithoutItsDocumentsSaysWhatIsMissing)
{
    const struct {
        int command;
        const char* file;
    } cases[] = {
        {ID_HELP_CONTENTS, "Manual.pdf"},
        {ID_HELP_MANUAL, "Manual.pdf"},
        {ID_HELP_USER_GUIDE, "UserGuide.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_FALSE(wxFileName::FileExists(GetExeFolder() + c.file));
        pelmar::MessageCapture capture;
        Command(c.command);
        ASSERT_EQ(capture.Messages().size(), 1u);
        wxString expected = ResourceText(1906);
        expected.Replace(wxS("%s"), GetExeFolder() + c.file);
        EXPECT_EQ(capture.Messages()[0].text, expected);
    }
    EXPECT_EQ(GetAboutLine(), U("Pelmar ") + GetVersionText());
    EXPECT_TRUE(GetVersionText().StartsWith(U("Версия ")));
}

// The program has no site: Справка > Посетить сайт программы hands its README
// to the desktop's opener, here a stand-in that writes down what it was given.
TEST_F(EditorTest, TheSiteCommandOpensTheProgramsReadme)
{
    const wxString given = folder.File(wxS("given.txt"));
    const wxString opener = folder.File(wxS("xdg-open"));
    WriteBytes(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + std::string(given.utf8_str()) + ".part\"\nmv \"" +
                           std::string(given.utf8_str()) + ".part\" \"" + std::string(given.utf8_str()) + "\"\n");
    ASSERT_TRUE(wxFileName(opener).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE));
    wxString path;
    ASSERT_TRUE(wxGetEnv(wxS("PATH"), &path));
    wxSetEnv(wxS("PATH"), folder.Path() + wxS(":") + path);
    EXPECT_TRUE(State(ID_HELP_WEB_SITE).enabled);
    {
        pelmar::MessageCapture capture;
        Command(ID_HELP_WEB_SITE);
        EXPECT_TRUE(capture.Messages().empty()) << "the README is found";
    }
    const bool opened = WaitForCondition([&] { return wxFileName::FileExists(given); }, 3000);
    wxSetEnv(wxS("PATH"), path);
    ASSERT_TRUE(opened) << "nothing reached the opener";
    const wxString readme = ProgramReadmePath();
    EXPECT_EQ(wxString::FromUTF8(ReadBytes(given)), readme);
    EXPECT_EQ(ReadBytes(readme), ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/README.md")))
        << "the README of the program's own source";
}

// Where the desktop cannot open it (no opener, or one that ends with a
// failure), Посетить сайт программы says which file was not opened, why, and
// where the README lies, instead of doing nothing.
TEST_F(EditorTest, TheSiteCommandSaysSoWhenTheDesktopCannotOpenTheReadme)
{
    const wxString readme = ProgramReadmePath();
    const struct {
        const char* what;
        const char* opener;  // the stand-in's script; none: no opener at all
        wxString reason;
    } cases[] = {
        {"no opener", nullptr, ResourceText(1916)},
        {"an opener that fails", "#!/bin/sh\nexit 3\n", pelmar::ResourceText(1917, {wxS("3")})},
    };
    wxString path;
    ASSERT_TRUE(wxGetEnv(wxS("PATH"), &path));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString bin = folder.File(wxString::FromUTF8(c.what).BeforeFirst(' ') + wxS("-bin"));
        ASSERT_TRUE(wxFileName::Mkdir(bin));
        if (c.opener) {
            WriteBytes(bin + wxS("/xdg-open"), c.opener);
            ASSERT_TRUE(wxFileName(bin + wxS("/xdg-open"))
                            .SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE));
        }
        wxSetEnv(wxS("PATH"), bin);
        pelmar::MessageCapture capture;
        Command(ID_HELP_WEB_SITE);
        const bool said = WaitForCondition([&] { return !capture.Messages().empty(); }, 5000);
        wxSetEnv(wxS("PATH"), path);
        ASSERT_TRUE(said) << "nothing was said";
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, pelmar::ResourceText(1915, {readme, c.reason, readme}));
    }
}

}  // namespace

