// Every command of the menu bars, the keys and the toolbars with each kind of
// window in front (a design, a design's sub-circuit sheet, a library window,
// the symbol editor, the text viewer, none): it is offered (menu item, toolbar
// button) exactly where it acts; sent where it is greyed (its key, a stale
// menu) it changes nothing; and run where it is offered, every dialog
// answered as the most careless person would (every file chosen is a design
// or library in use, every question answered Yes), it acts on that window's
// own document alone: the design behind keeps its sheets, its mark and its
// file, and no design or library file is emptied. The commands come from the
// program's tables: one missing from the table below fails.
//
// Also here: Ctrl+S, Файл > Сохранить and Сохранить как in a library window
// and in the text viewer, reached as a person reaches them, write nothing.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/docmdi.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/prntbase.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CommandNames.h"
#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "MenuCommands.h"
#include "SettingsSnapshot.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/WindowMenu.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "objects/DrawingObject.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "objects/SheetTestSupport.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"

namespace {

// The kinds of window that can be in front of the main window.
enum class Front { None, Design, SubCircuitSheet, LibraryWindow, SymbolEditor, TextViewer };
using Fronts = std::set<Front>;

const char* FrontName(Front front)
{
    switch (front) {
    case Front::None: return "no window";
    case Front::Design: return "a design";
    case Front::SubCircuitSheet: return "a sub-circuit sheet";
    case Front::LibraryWindow: return "a library window";
    case Front::SymbolEditor: return "the symbol editor";
    case Front::TextViewer: return "the text viewer";
    }
    return "?";
}

// Every command of the menu bars, the keys and the toolbars.
std::set<int> EveryCommand() { return CommandsOfMenusKeysAndToolbars(pelmar::res::MenuIds()); }

// Where each command is offered, with each front window in the state the
// fixture below leaves it in: the design and the element with everything
// selected and copied, the sub-circuit sheet empty (the design's objects on
// the clipboard), the library window with its first element chosen.
std::map<int, Fronts> OfferedTable()
{
    const Fronts all = {Front::None,         Front::Design,       Front::SubCircuitSheet,
                        Front::LibraryWindow, Front::SymbolEditor, Front::TextViewer};
    const Fronts windows = {Front::Design, Front::SubCircuitSheet, Front::LibraryWindow, Front::SymbolEditor,
                            Front::TextViewer};
    const Fronts sheets = {Front::Design, Front::SubCircuitSheet, Front::SymbolEditor};
    const Fronts designs = {Front::Design, Front::SubCircuitSheet};
    const Fronts selected = {Front::Design, Front::SymbolEditor};
    const struct {
        Fronts where;
        std::vector<int> commands;
    } groups[] = {
        // The program's own: new and open, the printer, the libraries, help,
        // the bars and the end.
        {all,
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_LIBRARIES, ID_APP_ABOUT, ID_APP_EXIT, ID_HELP_CONTENTS,
          ID_HELP_MANUAL, ID_HELP_USER_GUIDE, ID_HELP_WEB_SITE, ID_VIEW_FILE_BAR, ID_VIEW_MAIN_BAR, ID_VIEW_BLOCKS_BAR,
          ID_VIEW_DRAWING_BAR, ID_VIEW_BUS_BAR, ID_VIEW_ELEMENTS_BAR, ID_VIEW_POSITION_BAR}},
        // Any window closes and prints.
        {windows, {ID_FILE_CLOSE, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}},
        // A design saves to its file, an element into its library; a
        // library's elements are stored as they are edited, the viewer only
        // shows its file.
        {sheets, {ID_FILE_SAVE, ID_FILE_SAVE_AS}},
        // Drawing on a sheet, its view and settings.
        {sheets,
         {ID_TOOL_EDIT, ID_TOOL_WIRE, ID_TOOL_BUS, ID_TOOL_LABEL, ID_TOOL_JUNCTION, ID_TOOL_POWER, ID_TOOL_BUS_NAME,
          ID_TOOL_BUS_ENTRY_0, ID_TOOL_BUS_ENTRY_1, ID_TOOL_TEXT, ID_TOOL_ELLIPSE, ID_TOOL_RECTANGLE, ID_TOOL_ARC,
          ID_TOOL_POLYGON, ID_TOOL_RULER_HORZ, ID_TOOL_RULER_VERT, ID_TOOL_ZOOM, ID_BLOCK_DRAG, ID_BLOCK_MOVE,
          ID_BLOCK_DUPLICATE, ID_BLOCK_ROTATE, ID_SHOW_GRID, ID_SNAP_TO_GRID, ID_NAME_ORDER_UP, ID_NAME_ORDER_DOWN,
          ID_NODE_ORDER_UP, ID_NODE_ORDER_DOWN, ID_EDIT_OPTIONS, ID_COLOURS, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100,
          ID_EXPORT_PICTURE, ID_SELECT_ALL, ID_PASTE, ID_IMPORT, ID_INSERT_PICTURE, ID_PAGE_SIZE,
          ID_DRAWING_DETAILS}},
        // What the selection is there for.
        {selected,
         {ID_COPY, ID_CUT, ID_DELETE, ID_DUPLICATE, ID_ROTATE_LEFT, ID_ROTATE_RIGHT, ID_FLIP, ID_BRING_TO_FRONT,
          ID_SEND_TO_BACK}},
        // A design's: its checks, lists, netlists, decks and analyses, its
        // sheets, and the no-connect mark that only its nets know.
        {designs,
         {ID_CHECK_DESIGN, ID_REANNOTATE, ID_NUMBER_ELEMENTS, ID_FIND, ID_PARTS_LIST, ID_PCB_NETLIST, ID_SPICE_DECK,
          ID_ANALYSIS_TRAN, ID_ANALYSIS_AC, ID_ANALYSIS_OP, ID_ANALYSIS_DC, ID_ANALYSIS_KNI, ID_ANALYSIS_DFT,
          ID_ANALYSIS_FFT, ID_ANALYSIS_HIL, ID_ANALYSIS_OPTIONS, ID_INSERT_SHEET, ID_DELETE_SHEET,
          ID_TOOL_NO_CONNECT}},
        // A sheet of its own (a sub-circuit sheet keeps its name, and a
        // design has one at most); the selection written as a design.
        {{Front::Design}, {ID_RENAME_SHEET, ID_NEW_HIERARCHICAL_SHEET, ID_EXPORT_SELECTION}},
        // A sub-circuit symbol is placed where it is no sub-circuit sheet itself.
        {{Front::Design, Front::SymbolEditor}, {ID_TOOL_HIERARCHICAL_SYMBOL}},
        // Pins are drawn for a symbol: an element's, or a sub-circuit's.
        {{Front::SubCircuitSheet, Front::SymbolEditor}, {ID_PIN_TOOL}},
        // A library's elements.
        {{Front::LibraryWindow},
         {ID_LIBRARY_NEW_ELEMENT, ID_LIBRARY_EDIT_ELEMENT, ID_LIBRARY_DELETE_ELEMENT, ID_LIBRARY_ELEMENT_PROPERTIES,
          ID_LIBRARY_DUPLICATE_ELEMENT, ID_LIBRARY_EXPORT_ELEMENT, ID_LIBRARY_EXPORT_ALL, ID_LIBRARY_IMPORT}},
        // Nothing to act on in these states: nothing done to undo or redo, no
        // element chosen in the elements bar, no placed symbol in the
        // property window; and no address to mail.
        {{}, {ID_UNDO, ID_REDO, ID_TOOL_SYMBOL, ID_SYMBOL_FLIP_VERTICAL, ID_HELP_MAIL}},
    };
    std::map<int, Fronts> table;
    for (const auto& group : groups)
        for (int command : group.commands) {
            EXPECT_EQ(table.count(command), 0u) << CommandName(command) << " is listed twice";
            table[command] = group.where;
        }
    return table;
}

const std::map<int, Fronts>& Offered()
{
    static const std::map<int, Fronts> offered = OfferedTable();
    return offered;
}

// Every dialog but a file dialog (FileDialogAnswers answers those) and a
// question (Yes) is cancelled; what came is kept.
class CarelessDialogAnswers : public wxModalDialogHook {
public:
    CarelessDialogAnswers() { Register(); }
    ~CarelessDialogAnswers() override { Unregister(); }

    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog))
            return wxID_NONE;
        titles.push_back(dialog->GetTitle());
        return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_YES : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The sheets of a design as its file would hold them, with each sheet's
// selection, place in its history and tool.
std::vector<std::string> SheetsOf(const CDesignDocument& design)
{
    std::vector<std::string> sheets;
    for (int i = 0; i < design.GetSheets().GetSheetCount(); ++i) {
        CTavrinDoc* sheet = design.GetSheets().GetSheet(i);
        const CDrawingObject* tool = sheet->GetTool();
        sheets.push_back(SheetXml(*sheet) + "|selected " + std::to_string(sheet->GetSelection().size()) +
                         "|levels " + std::to_string(sheet->GetUndoLevelCount()) + " at " +
                         std::to_string(sheet->GetCurrentUndoLevel()) + "|tool " +
                         std::to_string(tool ? tool->GetKind() : -1));
    }
    return sheets;
}

// The files of a folder with their bytes.
std::map<wxString, std::string> FilesIn(const wxString& folder)
{
    std::map<wxString, std::string> files;
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES);
    for (const wxString& name : names)
        files[name] = ReadBytes(name);
    return files;
}

// The elements the database library of the path (without its extension, as
// the store names it) holds, read afresh; -1 when it cannot be read.
int ElementsInFile(const wxString& path)
{
    pelmar::MessageCapture quiet;
    CLibraryDb library;
    library.Open(path);
    return library.IsOpen() && quiet.Messages().empty() ? library.GetElementCount() : -1;
}

class CommandsInEveryWindowTest : public LibrarySessionTest, public testing::WithParamInterface<Front> {
protected:
    SettingsSnapshot settings;  // dialogs and bars store their choices

    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        CloseWithoutSaving();
        if (wxTheClipboard->Open()) {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
        store = OpenStarterLibrary();
        ASSERT_NE(store, nullptr);
        // A stand-in for the desktop's opener, which the help commands call.
        ASSERT_TRUE(wxFileName::Mkdir(folder.File(wxS("bin"))));
        WriteBytes(folder.File(wxS("bin/xdg-open")), "#!/bin/sh\nexit 0\n");
        ASSERT_TRUE(wxFileName(folder.File(wxS("bin/xdg-open")))
                        .SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE));
        ASSERT_TRUE(wxGetEnv(wxS("PATH"), &path));
        wxSetEnv(wxS("PATH"), folder.File(wxS("bin")) + wxS(":") + path);

        const Front front = GetParam();
        if (front != Front::None) {
            OpenExampleCopy(wxS("amplifier.dsn"), folder.File(wxS("behind.dsn")));
            behind = Current();
            ASSERT_NE(behind, nullptr);
        }
        switch (front) {
        case Front::None: break;
        case Front::Design:
        case Front::SubCircuitSheet:
            OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
            ASSERT_NE(Sheet(), nullptr);
            Command(ID_SELECT_ALL);
            Command(ID_COPY);
            if (front == Front::SubCircuitSheet) {
                Command(ID_NEW_HIERARCHICAL_SHEET);
                ASSERT_TRUE(Sheet()->IsHierarchicalSymbol());
            }
            break;
        case Front::LibraryWindow:
        case Front::SymbolEditor: {
            CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
            ASSERT_NE(library, nullptr);
            Idle();
            library->GetLibrary().SetCurrentElement(0);
            if (front == Front::SymbolEditor) {
                Command(ID_LIBRARY_EDIT_ELEMENT);
                ASSERT_TRUE(Current() && Current()->FindSymbol());
                Command(ID_SELECT_ALL);
                Command(ID_COPY);
            }
            break;
        }
        case Front::TextViewer:
            WriteBytes(folder.File(wxS("notes.txt")), "R1 1k\nR2 2k\n");
            ASSERT_NE(CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), folder.File(wxS("notes.txt"))),
                      nullptr);
            break;
        }
        Idle();
        frontDocument = Manager().GetCurrentDocument();
        ASSERT_EQ(frontDocument == nullptr, front == Front::None);
    }
    void TearDown() override
    {
        wxSetEnv(wxS("PATH"), path);
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    // Whether the command is offered now, asked as its button and its key
    // ask: from the main window, through the window in front.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    // What a command could change: the windows open and the one in front,
    // every open design's sheets and mark, the library's elements, the
    // files, the findings window.
    struct Snapshot {
        std::vector<wxDocument*> documents;
        wxDocument* front = nullptr;
        std::map<wxDocument*, std::pair<bool, std::vector<std::string>>> designs;
        int elements = 0;
        std::map<wxString, std::string> files;
        bool findings = false;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Now()
    {
        Snapshot now;
        for (wxDocument* document : Manager().GetDocumentsVector())
            now.documents.push_back(document);
        now.front = Manager().GetCurrentDocument();
        for (wxDocument* document : now.documents)
            if (auto* design = dynamic_cast<CDesignDocument*>(document))
                now.designs[document] = {design->IsModified(), SheetsOf(*design)};
        now.elements = store->GetElementCount();
        now.files = FilesIn(folder.Path());
        now.findings = Findings().GetWindow() != nullptr;
        return now;
    }

    // What a command left besides its document's own changes goes: the
    // preview, the findings window, the windows it opened; the window in
    // front comes back to the front, and a sheet's tool ends.
    void PutBackTheFront(const std::vector<wxDocument*>& before)
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
                preview->Close(true);
        Idle();
        Findings().Close();
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (std::find(before.begin(), before.end(), document) == before.end()) {
                document->Modify(false);
                if (auto* design = dynamic_cast<CDesignDocument*>(document))
                    for (int i = 0; i < design->GetSheets().GetSheetCount(); ++i)
                        design->GetSheets().GetSheet(i)->MarkSaved();
                Manager().CloseDocument(document, true);
            }
        Idle();
        if (IsOpen(frontDocument)) {
            CWindowMenu::BringForward(frontDocument->GetFirstView());
            Idle();
            if (dynamic_cast<CDesignDocument*>(frontDocument))
                Command(ID_TOOL_EDIT);
        }
    }
    bool IsOpen(const wxDocument* document)
    {
        const auto documents = Manager().GetDocumentsVector();
        return document && std::find(documents.begin(), documents.end(), document) != documents.end();
    }

    CLibraryStore* store = nullptr;
    CDesignDocument* behind = nullptr;  // a design open behind the window in front
    wxDocument* frontDocument = nullptr;
    wxString path;  // the PATH the test found
};

TEST_P(CommandsInEveryWindowTest, EachCommandIsOfferedExactlyWhereItActs)
{
    const Front front = GetParam();
    SCOPED_TRACE(FrontName(front));
    const auto& offered = Offered();
    // Where the menus and buttons show it, after the idle round that updates them.
    wxFrame* menuWindow = &Frame();
    if (frontDocument)
        menuWindow = dynamic_cast<wxFrame*>(frontDocument->GetFirstView()->GetFrame());
    ASSERT_NE(menuWindow, nullptr);
    Idle();
    menuWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (int command : EveryCommand()) {
        SCOPED_TRACE(CommandName(command));
        const auto row = offered.find(command);
        if (row == offered.end()) {
            ADD_FAILURE() << "not in the table of where each command is offered";
            continue;
        }
        const bool expected = row->second.count(front) > 0;
        EXPECT_EQ(Enabled(command), expected);
        if (wxMenuItem* item = menuWindow->GetMenuBar()->FindItem(command)) {
            EXPECT_EQ(item->IsEnabled(), expected) << "in the menu";
        }
    }
    for (const auto& bar : pelmar::res::Toolbars()) {
        auto* tools = dynamic_cast<wxAuiToolBar*>(Frame().GetBar(bar.id));
        ASSERT_NE(tools, nullptr);
        for (int button : bar.buttons) {
            if (button == 0 || !offered.count(button))
                continue;
            SCOPED_TRACE(CommandName(button));
            EXPECT_EQ(tools->GetToolEnabled(button), offered.at(button).count(front) > 0) << "its button";
        }
    }
}

TEST_P(CommandsInEveryWindowTest, ACommandSentWhereItIsGreyedChangesNothing)
{
    const Front front = GetParam();
    SCOPED_TRACE(FrontName(front));
    for (int command : EveryCommand()) {
        if (Enabled(command))
            continue;
        SCOPED_TRACE(CommandName(command));
        const Snapshot before = Now();
        CarelessDialogAnswers dialogs;
        FileDialogAnswers files;
        pelmar::MessageCapture messages;
        Command(command);
        EXPECT_TRUE(dialogs.titles.empty()) << dialogs.titles.front();
        EXPECT_TRUE(files.offered.empty()) << "a file dialog opened";
        EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
        const Snapshot after = Now();
        EXPECT_EQ(after.documents, before.documents) << "windows opened or closed";
        EXPECT_EQ(after.front, before.front) << "another window came in front";
        for (const auto& [document, design] : before.designs) {
            const auto now = after.designs.find(document);
            if (now == after.designs.end())
                continue;
            EXPECT_EQ(now->second.first, design.first) << "a design's mark changed";
            EXPECT_TRUE(now->second.second == design.second) << "a design's sheets changed";
        }
        EXPECT_EQ(after.elements, before.elements) << "the library changed";
        EXPECT_TRUE(after.files == before.files) << "a file was written";
        EXPECT_EQ(after.findings, before.findings);
        if (!(after == before))
            PutBackTheFront(before.documents);
    }
}

TEST_P(CommandsInEveryWindowTest, ACommandActsOnTheWindowInFrontAndEmptiesNoDesignOrLibrary)
{
    const Front front = GetParam();
    SCOPED_TRACE(FrontName(front));
    const wxString library = CLibraryDb::FileName(store->GetPath());
    ASSERT_TRUE(wxFileName::FileExists(library));
    std::vector<wxDocument*> documents;
    for (wxDocument* document : Manager().GetDocumentsVector())
        documents.push_back(document);
    // The design behind and its file, the library file, as they were.
    const std::vector<std::string> behindSheets = behind ? SheetsOf(*behind) : std::vector<std::string>();
    const std::string behindFile = behind ? ReadBytes(behind->GetFilename()) : std::string();
    const std::string libraryFile = ReadBytes(library);
    const int elements = ElementsInFile(store->GetPath());
    ASSERT_GT(elements, 0);
    // The files of designs and libraries the folder holds.
    std::vector<wxString> kept;
    for (const auto& [name, bytes] : FilesIn(folder.Path()))
        if (name.EndsWith(wxS(".dsn")) || name == library)
            kept.push_back(name);
    // The window in front may change the library through its elements.
    const bool ownsLibrary = front == Front::LibraryWindow || front == Front::SymbolEditor;

    std::vector<int> commands;
    for (int command : EveryCommand())
        if (command != ID_APP_EXIT && command != ID_FILE_CLOSE && Enabled(command))
            commands.push_back(command);
    // Закрыть last: the window in front goes.
    if (front != Front::None)
        commands.push_back(ID_FILE_CLOSE);
    for (int command : commands) {
        // Each file dialog is answered with the library, then again with the
        // design behind.
        std::vector<wxString> targets = {library};
        if (behind)
            targets.push_back(behind->GetFilename());
        for (const wxString& target : targets) {
            SCOPED_TRACE(testing::Message() << CommandName(command) << ", a file chosen: " << target);
            CarelessDialogAnswers dialogs;
            FileDialogAnswers files({target});
            pelmar::MessageCapture yes(IDYES);
            Command(command);
            PutBackTheFront(documents);
            if (behind) {
                ASSERT_TRUE(IsOpen(behind)) << "the design behind was closed";
                EXPECT_TRUE(SheetsOf(*behind) == behindSheets) << "the design behind changed";
                EXPECT_FALSE(behind->IsModified()) << "the design behind is marked";
                EXPECT_TRUE(ReadBytes(behind->GetFilename()) == behindFile) << "the design behind's file was written";
            }
            for (const wxString& name : kept) {
                SCOPED_TRACE(name.utf8_string());
                ASSERT_TRUE(wxFileName::FileExists(name)) << "gone";
                EXPECT_FALSE(ReadBytes(name).empty()) << "emptied";
            }
            if (ownsLibrary) {
                EXPECT_GT(ElementsInFile(store->GetPath()), 0) << "the library no longer reads";
            } else {
                EXPECT_TRUE(ReadBytes(library) == libraryFile) << "the library was written";
            }
            if (files.offered.empty())
                break;
        }
    }
    // (The symbol editor asks whether to store its element, which the Yes
    // would, but its properties dialog was cancelled: it stays.)
    if (front != Front::None && front != Front::SymbolEditor) {
        EXPECT_FALSE(IsOpen(frontDocument)) << "Закрыть closed the window in front";
    }
}

// Notes the key press (with the modifiers) when the program gets it, as its
// window's key hook or as a key down; the program's own handling of it has run
// by the next idle round.
class KeySeen : public wxEventFilter {
public:
    KeySeen(int key, int modifiers) : m_key(key), m_modifiers(modifiers) { wxEvtHandler::AddFilter(this); }
    ~KeySeen() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_DOWN || event.GetEventType() == wxEVT_CHAR_HOOK) {
            const auto& key = static_cast<const wxKeyEvent&>(event);
            if (key.GetKeyCode() == m_key && key.GetModifiers() == m_modifiers)
                seen = true;
        }
        return Event_Skip;
    }
    bool seen = false;

private:
    int m_key;
    int m_modifiers;
};

class SaveWhereNothingIsSavedTest : public LibrarySessionTest {
protected:
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }
};

// A library window opened from the library list and the text viewer showing
// a deck just written: the save button is greyed there, and Ctrl+S, Файл >
// Сохранить and Сохранить как (a stale menu, the button pressed as it was)
// ask for no file and write nothing, whatever file would be chosen.
TEST_F(SaveWhereNothingIsSavedTest, CtrlSAndSaveAsInALibraryWindowOrTheTextViewerWriteNothing)
{
    SetStudyAdviceShown(*m_editor, true);
    Frame().Raise();
    CLibraryStore* store = OpenStarterLibrary();
    ASSERT_NE(store, nullptr);
    OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
    CDesignDocument* design = Current();
    ASSERT_NE(design, nullptr);
    const wxString deck = folder.File(wxS("filter.cir"));
    const struct {
        const char* what;
        wxString file;  // the window's own file, the worst a person could choose
        std::function<wxDocument*()> open;
    } windows[] = {
        {"a library window", CLibraryDb::FileName(store->GetPath()), [&] { return OpenLibraryFromTheList(); }},
        {"the text viewer",
         deck,
         [&]() -> wxDocument* {
             // The design in front again, as the Окно menu brings it.
             CWindowMenu::BringForward(design->GetFirstView());
             Idle();
             FileDialogAnswers files({deck});
             Command(ID_SPICE_DECK);
             return CTextEditDoc::FindInViewer(m_editor->GetTextTemplate(), deck);
         }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        wxDocument* document = window.open();
        ASSERT_NE(document, nullptr);
        // In front, and with the keyboard, as a window that opens takes it.
        ASSERT_TRUE(WaitForCondition(
            [&] {
                auto* front = dynamic_cast<wxDocMDIChildFrame*>(Frame().GetActiveChild());
                if (!front || front->GetDocument() != document || !front->IsShownOnScreen())
                    return false;
                for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
                    if (focus == front)
                        return true;
                return false;
            },
            3000));
        const std::string bytes = ReadBytes(window.file);
        ASSERT_FALSE(bytes.empty());
        const std::vector<wxString> recent = m_editor->GetRecentFiles().Paths();
        const wxString title = Frame().GetTitle();
        auto* fileBar = dynamic_cast<wxAuiToolBar*>(Frame().GetBar(IDW_FILE_BAR));
        ASSERT_NE(fileBar, nullptr);
        EXPECT_FALSE(fileBar->GetToolEnabled(ID_FILE_SAVE)) << "the save button";

        FileDialogAnswers files({window.file, window.file, window.file});
        KeySeen ctrlS('S', wxMOD_CONTROL);
        PressKey('S', wxMOD_CONTROL);
        ASSERT_TRUE(WaitForCondition([&] { return ctrlS.seen; }, 3000)) << "Ctrl+S reached the program";
        Idle();
        Command(ID_FILE_SAVE);
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(files.offered.empty()) << "a file was asked for";
        EXPECT_TRUE(ReadBytes(window.file) == bytes) << "the file was written";
        EXPECT_TRUE(m_editor->GetRecentFiles().Paths() == recent) << "the recent files changed";
        EXPECT_EQ(Manager().GetCurrentDocument(), document);
        EXPECT_EQ(Frame().GetTitle().utf8_string(), title.utf8_string());
    }
}

INSTANTIATE_TEST_SUITE_P(Fronts, CommandsInEveryWindowTest,
                         testing::Values(Front::None, Front::Design, Front::SubCircuitSheet, Front::LibraryWindow,
                                         Front::SymbolEditor, Front::TextViewer),
                         [](const testing::TestParamInfo<Front>& info) {
                             switch (info.param) {
                             case Front::None: return "None";
                             case Front::Design: return "Design";
                             case Front::SubCircuitSheet: return "SubCircuitSheet";
                             case Front::LibraryWindow: return "LibraryWindow";
                             case Front::SymbolEditor: return "SymbolEditor";
                             case Front::TextViewer: return "TextViewer";
                             }
                             return "Unknown";
                         });

}  // namespace
