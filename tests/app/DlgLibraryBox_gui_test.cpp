// "Библиотеки" run from its command and worked with the mouse and keys as a
// person would: create a library, try to add damaged files (each refused with
// a message, the other libraries untouched), convert an older library,
// remove one, and OK saves the list.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <iterator>
#include <memory>
#include <string>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "PreviewLibrary.h"
#include "app/dialogs/DlgLibraryBox.h"
#include "app/windows/MainFrame.h"
#include "model/StreamMemory.h"
#include "model/TavrinRegistry.h"
#include "objects/FakeEditor.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/LegacyLibraryBuilder.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryFile.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

class LibraryBoxTest : public LibrarySessionTest {
protected:
    // A database library with one element.
    CLibraryStore* OpenPartsLibrary(const wxString& path)
    {
        auto db = std::make_unique<CLibraryDb>();
        EXPECT_TRUE(db->Create(path));
        CLibraryStoreName entry;
        entry.m_name = wxS("R");
        entry.m_reference = wxS("R?");
        CLibraryStoreNameSet element;
        element.SetEntries({entry});
        CTavrinMultiSymbolDoc emptyDrawing;
        EXPECT_TRUE(db->StoreSymbol(element, emptyDrawing));
        return AddOpenLibrary(std::move(db));
    }

    static std::vector<wxString> Lines(const CDlgLibraryBox& box)
    {
        std::vector<wxString> lines;
        for (unsigned i = 0; i < box.GetList()->GetCount(); ++i)
            lines.push_back(box.GetList()->GetString(i));
        return lines;
    }

    static void Click(wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        ClickScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }

    // Selects the line of the list with the keyboard, as a person would
    // after clicking into the list: on its first line, a little further
    // right for each line chosen, so that two choices in a row are never
    // taken for a double click.
    static void SelectLine(CDlgLibraryBox& box, int line)
    {
        wxListBox* list = box.GetList();
        const wxRect rect = list->GetScreenRect();
        wxUIActionSimulator sim;
        sim.MouseMove(rect.GetPosition() + wxPoint(30 + 10 * line, 12));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
        for (int i = 0; i < line; ++i) {
            sim.Char(WXK_DOWN);
            SettleEvents();
        }
        WaitForCondition([&] { return list->GetSelection() == line; }, 1000);
    }

    wxString chosen;  // what the file chooser answers
};

TEST_F(LibraryBoxTest, CreatesRefusesDamagedFilesConvertsRemovesAndSavesTheList)
{
    EXPECT_TRUE(State(ID_LIBRARIES).enabled) << "the command is offered";
    const wxString parts = folder.File(wxS("a-parts"));
    const wxString old = folder.File(wxS("b-old"));
    const wxString fresh = folder.File(wxS("c-new"));
    OpenPartsLibrary(parts);
    WriteEmptyLegacyIndex(old);
    AddOpenLibrary(OpenLibraryStore(old));

    // Damaged files: a cut database, an SQLite file of another program, a
    // file of random bytes and a cut index.
    WriteBytes(folder.File(wxS("d-cut.mdb")), ReadBytes(parts + wxS(".mdb")).substr(0, 3000));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.File(wxS("e-other.mdb")).utf8_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Customers (id INTEGER, name TEXT)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    WriteBytes(folder.File(wxS("f-noise.mdb")), std::string(5000, '\x5a'));
    WriteBytes(folder.File(wxS("g-cut.idx")), "Pel");

    CFakeEditor services;
    services.chooseFile = [this](const CEditorServices::FileRequest&) { return chosen; };
    pelmar::MessageCapture messages;

    bool ran = false;
    DialogOnScreen<CDlgLibraryBox> onScreen([&](CDlgLibraryBox& box) {
        SaveScreenshot(&box, wxS("libraries-start"));
        EXPECT_EQ(Lines(box), (std::vector<wxString>{parts, old}));
        EXPECT_FALSE(box.FindWindow(CDlgLibraryBox::kRemoveId)->IsEnabled());
        EXPECT_FALSE(box.FindWindow(CDlgLibraryBox::kConvertId)->IsEnabled());
        EXPECT_FALSE(box.FindWindow(CDlgLibraryBox::kEditId)->IsEnabled());

        // "Создать": a new, empty database library joins the list.
        chosen = fresh + wxS(".mdb");
        Click(box.FindWindow(CDlgLibraryBox::kCreateId));
        EXPECT_TRUE(wxFileExists(fresh + wxS(".mdb")));
        EXPECT_EQ(Lines(box), (std::vector<wxString>{parts, old, fresh}));
        EXPECT_NE(FindOpenLibraryByPath(fresh), nullptr);
        EXPECT_TRUE(messages.Messages().empty());

        // "Добавить" refuses each damaged file with a message; nothing else changes.
        for (const char* name : {"d-cut.mdb", "e-other.mdb", "f-noise.mdb", "g-cut.idx"}) {
            SCOPED_TRACE(name);
            messages.Clear();
            chosen = folder.File(wxString::FromUTF8(name));
            Click(box.FindWindow(CDlgLibraryBox::kAddId));
            EXPECT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(Lines(box), (std::vector<wxString>{parts, old, fresh}));
            EXPECT_EQ(GetOpenLibraryCount(), 3);
            ASSERT_NE(FindOpenLibraryByPath(parts), nullptr);
            EXPECT_EQ(FindOpenLibraryByPath(parts)->GetElementCount(), 1);
        }
        // A library already in the list is not listed twice.
        messages.Clear();
        chosen = parts + wxS(".mdb");
        Click(box.FindWindow(CDlgLibraryBox::kAddId));
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(GetOpenLibraryCount(), 3);

        // "Обновить" turns the older library into a database library.
        SelectLine(box, 1);
        EXPECT_TRUE(box.FindWindow(CDlgLibraryBox::kConvertId)->IsEnabled());
        Click(box.FindWindow(CDlgLibraryBox::kConvertId));
        ASSERT_NE(FindOpenLibraryByPath(old), nullptr);
        EXPECT_FALSE(FindOpenLibraryByPath(old)->IsLegacyFormat());
        EXPECT_TRUE(wxFileExists(old + wxS(".mdb")));
        EXPECT_TRUE(wxFileExists(old + wxS(".idx.old")));
        EXPECT_TRUE(messages.Messages().empty());

        // "Удалить" takes the new library out of the list; its file stays.
        SelectLine(box, 2);
        ASSERT_EQ(box.GetList()->GetSelection(), 2);
        Click(box.FindWindow(CDlgLibraryBox::kRemoveId));
        EXPECT_EQ(Lines(box), (std::vector<wxString>{parts, old}));
        EXPECT_EQ(FindOpenLibraryByPath(fresh), nullptr);
        EXPECT_TRUE(wxFileExists(fresh + wxS(".mdb")));
        EXPECT_FALSE(box.FindWindow(CDlgLibraryBox::kRemoveId)->IsEnabled()) << "no line selected after a refill";
        SaveScreenshot(&box, wxS("libraries-end"));

        ran = true;
        Click(box.FindWindow(wxID_OK));
    });
    RegWriteString(RegistryValue::Libraries, wxString());
    Command(ID_LIBRARIES);
    ASSERT_TRUE(ran);
    EXPECT_EQ(RegReadString(RegistryValue::Libraries, wxString()), parts + wxS(",") + old) << "OK saved the list";
}

TEST_F(LibraryBoxTest, CancelKeepsTheChangesForThisRunWithoutSavingTheList)
{
    const wxString fresh = folder.File(wxS("fresh"));
    CFakeEditor services;
    services.chooseFile = [&](const CEditorServices::FileRequest& request) {
        EXPECT_TRUE(request.save);
        return fresh + wxS(".mdb");
    };
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* box = dynamic_cast<CDlgLibraryBox*>(window)) {
                box->OnCreateLibrary();
                box->EndModal(wxID_CANCEL);
            }
    });
    RegWriteString(RegistryValue::Libraries, wxS("unchanged"));
    Command(ID_LIBRARIES);
    EXPECT_NE(FindOpenLibraryByPath(fresh), nullptr);
    EXPECT_EQ(RegReadString(RegistryValue::Libraries, wxString()), wxS("unchanged"));
}

// Files made on systems that ignore case: "Добавить" takes "PARTS.MDB" and
// "OLD.IDX" (with its data file "OLD.M07"), their elements and drawings read,
// and "Обновить" converts the older one; no file is renamed or doubled.
TEST_F(LibraryBoxTest, AddsAndConvertsLibrariesWhoseFilesHaveCapitalExtensions)
{
    OpenPartsLibrary(folder.File(wxS("made")));
    DeleteOpenLibraries();
    ASSERT_TRUE(wxRenameFile(folder.File(wxS("made.mdb")), folder.File(wxS("PARTS.MDB"))));
    const std::string drawing = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n"
                                "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n</Tavro>\n";
    library_test::LegacyIndex index;
    index.DataFile(7).Plain("BOX", "A box", "B?", 1, 4);
    WriteBytes(folder.File(wxS("OLD.IDX")), index.Bytes());
    WriteBytes(folder.File(wxS("OLD.M07")), std::string(4, '\0') + drawing);
    const wxString parts = folder.File(wxS("PARTS"));
    const wxString old = folder.File(wxS("OLD"));

    CFakeEditor services;
    services.chooseFile = [this](const CEditorServices::FileRequest&) { return chosen; };
    pelmar::MessageCapture messages;
    bool ran = false;
    const auto work = [&](CDlgLibraryBox* box) {
        for (const wxString& file : {parts + wxS(".MDB"), old + wxS(".IDX")}) {
            chosen = file;
            Click(box->FindWindow(CDlgLibraryBox::kAddId));
        }
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_EQ(Lines(*box), (std::vector<wxString>{old, parts}));
        CLibraryStore* database = FindOpenLibraryByPath(parts);
        CLibraryStore* legacy = FindOpenLibraryByPath(old);
        ASSERT_TRUE(database && legacy);
        EXPECT_FALSE(database->IsLegacyFormat());
        EXPECT_EQ(database->GetElementCount(), 1);
        ASSERT_TRUE(legacy->IsLegacyFormat());
        ASSERT_EQ(legacy->GetElementCount(), 1);
        CLibraryStoreNameSet* element = legacy->FindNameSetByName(wxS("BOX"));
        ASSERT_NE(element, nullptr);
        CTavrinMultiSymbolDoc shown(legacy, *element);
        EXPECT_EQ(shown.GetSheet(0)->GetObjects().size(), 1u) << "the drawing comes from OLD.M07";

        SelectLine(*box, 0);
        Click(box->FindWindow(CDlgLibraryBox::kConvertId));
        EXPECT_TRUE(messages.Messages().empty());
        ASSERT_NE(FindOpenLibraryByPath(old), nullptr);
        EXPECT_FALSE(FindOpenLibraryByPath(old)->IsLegacyFormat());
        EXPECT_EQ(FindOpenLibraryByPath(old)->GetElementCount(), 1);
        EXPECT_TRUE(wxFileExists(old + wxS(".IDX.old")));
        EXPECT_TRUE(wxFileExists(old + wxS(".M07")));
        EXPECT_TRUE(wxFileExists(parts + wxS(".MDB")));
        EXPECT_FALSE(wxFileExists(parts + wxS(".mdb")));
        ran = true;
    };
    DialogOnScreen<CDlgLibraryBox> onScreen([&](CDlgLibraryBox& box) {
        work(&box);
    });
    Command(ID_LIBRARIES);
    ASSERT_TRUE(ran);
}

}  // namespace

// "Обновить" on older libraries whose drawing file is missing, damaged or cut
// short: each conversion stops at the first element it cannot read, says
// which and why in one message, and leaves the library as it was and open.
TEST_F(LibraryBoxTest, AConversionThatCannotReadAnElementSaysSoOnceAndKeepsTheLibrary)
{
    using library_test::LegacyIndex;
    using library_test::LegacyPinDrawing;
    const std::string drawings[] = {LegacyPinDrawing({1}), LegacyPinDrawing({1, 1}), LegacyPinDrawing({1, 1, 1})};
    const int second = static_cast<int>(drawings[0].size());
    const int third = second + static_cast<int>(drawings[1].size());
    const std::string whole = drawings[0] + drawings[1] + drawings[2];
    const std::string index = LegacyIndex()
                                  .DataFile(0)
                                  .Plain("R1", "", "R?", 1, 0)
                                  .Plain("R2", "", "R?", 1, second)
                                  .Plain("R3", "", "R?", 1, third)
                                  .Bytes();
    struct Case {
        const char* library;
        bool dataFile;     // the drawing file is there
        std::string data;  // its bytes
        const char* element;  // the element named
        unsigned reason;      // the string the reason comes from; 0: the reader's own words
    } cases[] = {
        {"a-missing", false, {}, "R1", 4713},
        {"b-damaged", true, drawings[0] + std::string(drawings[1].size(), 'Z') + drawings[2], "R2", 4715},
        {"c-cut-inside", true, whole.substr(0, static_cast<std::size_t>(second) + 12), "R2", 0},
        {"d-cut-before", true, whole.substr(0, static_cast<std::size_t>(third)), "R3", 4714},
    };
    for (const Case& c : cases) {
        const wxString path = folder.File(wxString::FromUTF8(c.library));
        WriteBytes(path + wxS(".idx"), index);
        if (c.dataFile)
            WriteBytes(path + wxS(".m00"), c.data);
        AddOpenLibrary(OpenLibraryStore(path));
    }
    pelmar::MessageCapture messages;
    bool ran = false;
    DialogOnScreen<CDlgLibraryBox> onScreen([&](CDlgLibraryBox& box) {
        for (int line = 0; line < static_cast<int>(std::size(cases)); ++line) {
            const Case& c = cases[line];
            SCOPED_TRACE(c.library);
            const wxString path = folder.File(wxString::FromUTF8(c.library));
            messages.Clear();
            SelectLine(box, line);
            ASSERT_EQ(box.GetList()->GetSelection(), line);
            Click(box.FindWindow(CDlgLibraryBox::kConvertId));
            SettleEvents();
            ASSERT_EQ(messages.Messages().size(), 1u) << "one message";
            const wxString& text = messages.Messages()[0].text;
            EXPECT_TRUE(text.StartsWith(pelmar::ResourceText(4712, {path, wxString::FromUTF8(c.element)}))) << text;
            if (c.reason == 4713) {
                EXPECT_TRUE(text.Contains(pelmar::ResourceText(4713, {path + wxS(".m00")}))) << text;
            } else if (c.reason == 4714) {
                EXPECT_TRUE(text.Contains(pelmar::ResourceText(4714, {path + wxS(".m00"), wxString::Format(wxS("%d"), third)})))
                    << text;
            } else if (c.reason != 0) {
                EXPECT_TRUE(text.Contains(ResourceText(c.reason))) << text;
            } else {
                EXPECT_GT(text.Length(), pelmar::ResourceText(4712, {path, wxS("R2")}).Length() + 1) << "and why";
            }
            // The old library as it was, still open and still the older kind.
            CLibraryStore* open = FindOpenLibraryByPath(path);
            ASSERT_NE(open, nullptr);
            EXPECT_TRUE(open->IsLegacyFormat());
            EXPECT_EQ(open->GetElementCount(), 3);
            EXPECT_EQ(ReadBytes(path + wxS(".idx")), index);
            EXPECT_FALSE(wxFileExists(path + wxS(".idx.old")));
            EXPECT_FALSE(wxFileExists(path + wxS(".mdb")));
            if (c.dataFile) {
                EXPECT_EQ(ReadBytes(path + wxS(".m00")), c.data);
            }
        }
        ran = true;
        Click(box.FindWindow(wxID_OK));
    });
    Command(ID_LIBRARIES);
    ASSERT_TRUE(ran);
}
