#pragma once
// The editor started as the program starts it (headless: every message goes
// to standard error with its default answer), for tests that use its main
// window, menus and commands. Each test starts its own and stops it again.
#include <gtest/gtest.h>

#include <wx/docview.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Editor.h"
#include "objects/design_support.h"

class CDesignDocument;
class CDoublePoint;
class CLibraryDb;
class CLibraryStore;
class CMainFrame;
class CTavrinDoc;
class CTavrinView;

// The advice about large designs counts as given in the editor's run (or not).
void SetStudyAdviceShown(CEditor& editor, bool shown);

// The example designs the program comes with (file names, sorted).
std::vector<wxString> ExampleDesigns();

// Stores one element in the library: the diode D1 (reference "D?") with an
// empty drawing.
void StoreOneElement(CLibraryStore& store);
// A database library of that one element at path (its file: path + ".mdb"),
// closed again.
void MakeOneElementLibrary(const wxString& path);

class EditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start(const wxString& design = wxString());
    void Stop();
    // The program's own pending and idle events (HandleOwnEvents).
    static void Idle();

    CMainFrame& Frame() { return *m_editor->GetMainFrame(); }
    wxDocManager& Manager() { return *m_editor->GetDocManager(); }
    // What the editor's windows share, and the findings list and window among it.
    CEditorRun& Run();
    CFindingsDisplay& Findings();
    CDesignDocument* Current();
    // Both titles of the current design carry " *" and the design answers
    // modified, or neither.
    void ExpectMarked(bool marked, const char* when);
    // The findings' red markers on every sheet of the design.
    static int FindingMarkers(CDesignDocument* document);
    // The window of the current design and the sheet it shows; null with none.
    CTavrinView* View();
    CTavrinDoc* Sheet();
    // The current sheet as the design file holds it.
    std::string SavedXml();
    // The current sheet's objects, selection and place in its undo history:
    // all a key that must leave the sheet alone could change.
    struct SheetState {
        std::string xml;
        size_t selected = 0;
        size_t levels = 0;
        unsigned current = 0;
        bool operator==(const SheetState&) const = default;
    };
    SheetState SheetNow();
    // Where a design point of the current sheet lies on the screen.
    wxPoint SheetPointOnScreen(const CDoublePoint& p);
    // A drag with the left button on the current sheet, with real input.
    void DragOnSheet(const CDoublePoint& from, const CDoublePoint& to);
    // A point of the current sheet near p, shown in its window, that no
    // object is within reach of (a click there picks nothing); a failure
    // when none is found.
    CDoublePoint EmptySheetPointNear(const CDoublePoint& p);
    // Whether a click at the design point reaches the sheet: inside its
    // window and under no other window.
    bool IsOnShownSheet(const CDoublePoint& p);

    // Every open document counts as saved, so closing asks nothing: what a
    // test changed is thrown away.
    void DiscardChanges();
    // Closes every document so, and runs the events closing leaves.
    void CloseWithoutSaving();

    // Opens a copy of the example design `name` written to copyPath: nothing a
    // test does may reach the example itself.
    void OpenExampleCopy(const wxString& name, const wxString& copyPath);
    // Opens the example design `name` itself, for tests that throw away what
    // they change; its window, null when it did not open.
    CTavrinView* OpenExample(const char* name);

    // A command as a menu item or a key sends it, from the main window.
    void Command(int id);

    // What a menu shows for the command in the window that has the focus:
    // the update rules are asked as when the menu opens.
    struct ItemState {
        bool found = false;
        bool enabled = false;
        bool checked = false;
    };
    ItemState State(int id);

    std::unique_ptr<CEditor> m_editor;
};

// A session in a raised main window with a folder of the test's own (the
// advice about large designs taken as shown); what a test changed is thrown
// away at its end.
class ScratchSessionTest : public EditorSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a copy of the example design `name` in the test's folder, in
    // front; a fatal failure when it did not open.
    void OpenExampleInFolder(const wxString& name);

    TempFolder folder;
};

// The same with a copy of the example design filter.dsn open.
class FilterSessionTest : public ScratchSessionTest {
protected:
    void SetUp() override;
};

// A session with a new design open (the advice about large designs taken as
// shown); what a test changed is thrown away at its end.
class NewDesignSessionTest : public EditorSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A session whose open libraries are the test's own: the settings key read
// afresh, no library open when it starts or left open when it ends, and the
// library list the settings keep put back at its end.
class LibrarySessionTest : public EditorSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The starter library's parts as the database library "basic" in the
    // test's folder, opened; null when it could not be made.
    CLibraryStore* OpenStarterLibrary();
    // A new, empty database library of that name in the test's folder,
    // opened; null when it could not be made.
    CLibraryDb* OpenNewLibrary(const wxString& name);
    // The window of the first open library, opened as a person opens it:
    // Библиотека > Библиотеки элементов..., its line chosen and "Изменить"
    // clicked on the screen. Its document, null when none opened.
    wxDocument* OpenLibraryFromTheList();

    TempFolder folder;
    wxString saved;  // the settings' library list
};
