// The library stores over files: database libraries (SQLite), legacy index
// files, Access files read through mdbtools, the XML library files every store
// exports and imports, and conversion into a database library.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <random>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "LegacyLibraryBuilder.h"
#include "objects/WiringTestSupport.h"
#include "model/TavrinRegistry.h"
#include "objects/design_support.h"
#include "platform/FileSizeLimit.h"
#include "platform/FilesInUse.h"
#include "platform/ResourceMessage.h"
#include "symbols/AccessLibrary.h"
#include "symbols/LibraryDb.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/LibraryFile.h"
#include "symbols/LibraryFileKind.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolPlacement.h"

using namespace library_test;

namespace {

// A second drawing, so that elements are told apart by their drawings.
const std::string kTwoPinDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Tavro>\n"
    "<PIN pos='-10.00000,-4.00000' which='0' elec='0' direction='3' part='0' number='1' show='3' length='10' "
    "number_pos='0' centre_name='0'>A</PIN>\n"
    "<PIN pos='0.00000,-4.00000' which='0' elec='0' direction='2' part='0' number='2' show='3' length='10' "
    "number_pos='0' centre_name='0'>B</PIN>\n"
    "</Tavro>\n";

// A drawing read from XML bytes, as the symbol editor would hand it over.
std::unique_ptr<CTavrinMultiSymbolDoc> DrawingOf(const std::string& xml)
{
    // The stream is rewound to 0 after writing, so ReadStream starts at the XML's first byte
    // instead of its end. A parse failure fails the test, but the drawing is still returned.
    auto drawing = std::make_unique<CTavrinMultiSymbolDoc>();
    CStreamMemory stream;
    stream.Write(xml.data(), static_cast<UINT>(xml.size()));
    stream.SetPosition(0);
    EXPECT_TRUE(drawing->ReadStream(stream));
    return drawing;
}

// Kinds of the element's drawing as a store hands it out; empty when none.
std::vector<int> DrawingKinds(CLibraryStoreNameSet& element)
{
    // Building the document from the store and the element loads the element's drawing; only the
    // kinds on sheet 0 are returned.
    CTavrinMultiSymbolDoc drawing(element.GetStore(), element);
    return KindsOf(drawing.GetSheet(0)->GetObjects());
}

// The texts of a report's entries, as boxes would show them.
std::vector<wxString> Texts(const CFileReport& report)
{
    // Each entry is rendered with CFileReport::TextOf, in report order.
    std::vector<wxString> texts;
    for (const CFileReport::Entry& entry : report.Entries())
        texts.push_back(CFileReport::TextOf(entry));
    return texts;
}

// Counts what a store tells its observers.
class CountingObserver : public CLibraryStoreObserver {
public:
    void OnLibraryStoreChanged(CLibraryStore&) override { ++changes; }
    void OnLibraryStoreGone(CLibraryStore&) override { ++gone; }
    int changes = 0;
    int gone = 0;
};

// Elements come in the order GetElements yields them, which the tests below compare as id order.
// Each element needs at least one name for front().
std::vector<wxString> FirstNames(const CLibraryStore& store)
{
    std::vector<wxString> names;
    for (const auto& [id, element] : store.GetElements())
        names.push_back(element.GetEntries().front().m_name);
    return names;
}

class LibraryStores : public ::testing::Test {
protected:
    // Symbol families are installed once for the whole suite, before any drawing is read.
    static void SetUpTestSuite() { InstallSymbolFamilies(); }
    // Empties the process-wide open list, so stores from one test cannot answer lookups in the
    // next.
    void TearDown() override { DeleteOpenLibraries(); }

    // A database library at lib with two elements: LM358 (two names, ppp 2,
    // orientation 1, attributes) over the pin-and-rectangle drawing and R over
    // the two-pin one.
    std::unique_ptr<CLibraryDb> MakeDb(const wxString& name = wxS("lib"))
    {
        auto db = std::make_unique<CLibraryDb>();
        // Create takes the path without an extension; the file lands as name + ".mdb", as the
        // detection in the first test shows.
        EXPECT_TRUE(db->Create(folder.File(name)));
        CLibraryStoreNameSet opamp = Element({Name("LM358", "Dual op amp", "DA?",
                                                   {Field("VALUE", "v", "LM358", 4), Field("FOOT", "", "DIP8", 2)}),
                                              Name("LM2904", "Automotive op amp", "DA?")},
                                             2, 1);
        // Show types other than the defaults, so that a reopened store can show they round-trip.
        opamp.GetEntry(0)->m_nameShowType = 5;
        opamp.GetEntry(0)->m_refShowType = 3;
        // StoreSymbol writes the element and its drawing together and gives the element its id.
        EXPECT_TRUE(db->StoreSymbol(opamp, *DrawingOf(kPinAndRectDrawing)));
        CLibraryStoreNameSet resistor = Element({Name("R", "Resistor", "R?")});
        EXPECT_TRUE(db->StoreSymbol(resistor, *DrawingOf(kTwoPinDrawing)));
        return db;
    }

    TempFolder folder;
    // Stores report to their callers: nothing may reach the screen.
    pelmar::MessageCapture messages;
};

TEST_F(LibraryStores, DatabaseLibraryKeepsElementsNamesAttributesAndDrawingsAcrossReopening)
{
    {
        // The scope closes the first store before the file is opened again.
        std::unique_ptr<CLibraryDb> db = MakeDb();
        EXPECT_EQ(FirstNames(*db), (std::vector<wxString>{wxS("LM358"), wxS("R")}));
    }
    // Detection reads the file itself and finds the SQLite form.
    EXPECT_EQ(DetectLibraryFile(folder.File(wxS("lib.mdb"))), LibraryFileKind::Sqlite);
    // OpenLibraryStore takes the path without an extension and picks the store class from what it
    // finds there.
    std::unique_ptr<CLibraryStore> store = OpenLibraryStore(folder.File(wxS("lib")));
    ASSERT_NE(dynamic_cast<CLibraryDb*>(store.get()), nullptr);
    ASSERT_EQ(store->GetElementCount(), 2);
    // The second name, in lower case, finds the whole element.
    CLibraryStoreNameSet& opamp = *store->FindNameSetByName(wxS("lm2904"));
    EXPECT_EQ(opamp.GetCount(), 2);
    EXPECT_EQ(opamp.PPP, 2);
    EXPECT_EQ(opamp.GetEntries()[0].m_nameShowType, 5);
    EXPECT_EQ(opamp.GetEntries()[0].m_refShowType, 3);
    EXPECT_EQ(opamp.GetEntries()[1].m_description, wxS("Automotive op amp"));
    EXPECT_TRUE(opamp.GetEntries()[0].m_attributes.empty()) << "attributes come with the first drawing";

    // A definition made from the second name: drawing, attributes (VALUE is
    // not kept, DEFAULT is) and the stored orientation.
    CTavrinDoc sheet(nullptr);
    // LoadSymbol builds a full definition from the stored drawing and attributes, on the given
    // sheet.
    std::unique_ptr<CDesignFileSymbol> definition = opamp.GetEntry(0)->LoadSymbol(&sheet);
    ASSERT_NE(definition, nullptr);
    SymbolDrawingView drawing;
    definition->GetPartDrawing(0, false, drawing);
    EXPECT_EQ(KindsOf(drawing), (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    ASSERT_EQ(definition->m_attributes.size(), 2u);
    EXPECT_EQ(definition->m_attributes[0].NAME, wxS("VALUE"));
    EXPECT_EQ(definition->m_attributes[0].DEFAULT, wxS("LM358"));
    // VALUE's stored "LM358" comes back as DEFAULT, with VALUE left empty.
    EXPECT_EQ(definition->m_attributes[0].VALUE, wxS(""));
    // FOOT keeps its stored FT of 2.
    EXPECT_EQ(definition->m_attributes[1].FT, 2);
    EXPECT_EQ(opamp.ORIENTATION, 1);
    // R was stored over the two-pin drawing, so its kinds are two pins.
    EXPECT_EQ(DrawingKinds(*store->FindNameSetByName(wxS("R"))), (std::vector<int>{KIND_PIN, KIND_PIN}));
    // Errors go to reports, not to the screen, so the capture stays empty.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, StoringAgainRenamesUnderANewIdAndDeletedIdsAreNeverReused)
{
    std::unique_ptr<CLibraryDb> db = MakeDb();
    const int resistorId = db->FindNameSetByName(wxS("R"))->GetId();
    // The generation changes with the store's contents, so a saved value tells whether references
    // taken earlier are still good.
    const unsigned generation = db->GetGeneration();
    CountingObserver watcher;
    db->AddObserver(&watcher);

    // Rename: the element stored again with a new first name.
    CLibraryStoreNameSet renamed = *db->FindNameSetByName(wxS("R"));
    renamed.GetEntry(0)->m_name = wxS("RES");
    // Storing writes a new id back into renamed; the old id disappears instead of being updated in
    // place.
    ASSERT_TRUE(db->StoreSymbol(renamed, *DrawingOf(kTwoPinDrawing)));
    EXPECT_GT(renamed.GetId(), resistorId);
    EXPECT_EQ(db->FindElement(resistorId), nullptr);
    EXPECT_NE(db->GetGeneration(), generation) << "references taken before the store are stale";
    EXPECT_EQ(FirstNames(*db), (std::vector<wxString>{wxS("LM358"), wxS("RES")}));

    // Delete, then store a new element: its id is past every id ever used.
    const int renamedId = renamed.GetId();
    ASSERT_TRUE(db->DeleteSymbol(*db->FindElement(renamedId)));
    EXPECT_EQ(db->FindElement(renamedId), nullptr);
    CLibraryStoreNameSet fresh = Element({Name("C", "Capacitor", "C?")});
    ASSERT_TRUE(db->StoreSymbol(fresh, *DrawingOf(kTwoPinDrawing)));
    // renamedId is free again, yet the new id is above it.
    EXPECT_GT(fresh.GetId(), renamedId);
    EXPECT_EQ(watcher.changes, 3) << "a store, a delete and a store each tell the store's observers";
    // A refused store changes nothing and tells nobody.
    CLibraryStoreNameSet refused = Element({Name("X", "")});
    // One character over kNameLength, so the store refuses it before writing.
    refused.GetEntry(0)->m_name = wxString('N', CLibraryDb::kNameLength + 1);
    EXPECT_FALSE(db->StoreSymbol(refused, *DrawingOf(kTwoPinDrawing)));
    EXPECT_EQ(watcher.changes, 3);
    // The refusal leaves exactly one entry in the report.
    EXPECT_EQ(db->GetReport().Count(), 1u);
    // A good store starts the report afresh.
    CLibraryStoreNameSet again = Element({Name("L", "Inductor", "L?")});
    ASSERT_TRUE(db->StoreSymbol(again, *DrawingOf(kTwoPinDrawing)));
    EXPECT_TRUE(db->GetReport().IsEmpty());
    ASSERT_TRUE(db->DeleteSymbol(*db->FindElement(again.GetId())));
    db->RemoveObserver(&watcher);
    // Storing and deleting L add two more: 3 + 2 = 5.
    EXPECT_EQ(watcher.changes, 5);

    // What the store holds is what the file holds.
    CLibraryDb reopened;
    // A second object on the same file sees only what was written.
    reopened.Open(db->GetPath());
    EXPECT_EQ(FirstNames(reopened), (std::vector<wxString>{wxS("LM358"), wxS("C")}));
    // Ids are kept in the file, not assigned again on open.
    EXPECT_EQ(reopened.FindNameSetByName(wxS("C"))->GetId(), fresh.GetId());
    // A reload re-reads everything, invalidates old references and tells
    // the observers.
    const unsigned before = reopened.GetGeneration();
    CountingObserver reloadWatcher;
    reopened.AddObserver(&reloadWatcher);
    reopened.Reload();
    EXPECT_EQ(reloadWatcher.changes, 1);
    reopened.RemoveObserver(&reloadWatcher);  // it goes before the store does
    EXPECT_NE(reopened.GetGeneration(), before);
    EXPECT_EQ(FirstNames(reopened), (std::vector<wxString>{wxS("LM358"), wxS("C")}));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, TextsTooLongForTheirColumnsAreRefusedBeforeWriting)
{
    std::unique_ptr<CLibraryDb> db = MakeDb();
    // Each case spoils one text of a fitting element by going one character over its column.
    struct Case {
        const char* what;
        std::function<void(CLibraryStoreName&)> spoil;
    };
    // Limits tried: the name at kNameLength, the reference and description at 255, and an
    // attribute name at 64. Each case goes one past one of them.
    const std::vector<Case> cases = {
        {"Имя \"", [](CLibraryStoreName& n) { n.m_name = wxString('N', CLibraryDb::kNameLength + 1); }},
        {"Обозначение", [](CLibraryStoreName& n) { n.m_reference = wxString('U', 256); }},
        {"Описание", [](CLibraryStoreName& n) { n.m_description = wxString('d', 256); }},
        {"Имя атрибута", [](CLibraryStoreName& n) { n.m_attributes.push_back(Field("", "", "", 0));
                                                      n.m_attributes.back().NAME = wxString('a', 65); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLibraryStoreNameSet element = Element({Name("OK", "fits")});
        c.spoil(*element.GetEntry(0));
        EXPECT_FALSE(db->StoreSymbol(element, *DrawingOf(kTwoPinDrawing)));
        // A refused element keeps id -1, because nothing was given to it.
        EXPECT_EQ(element.GetId(), -1);
        const std::vector<wxString> report = Texts(db->GetReport());
        ASSERT_EQ(report.size(), 1u);
        // The report's text holds a line break followed by the label of the column that
        // overflowed.
        EXPECT_NE(report[0].Find(wxS("\n") + wxString::FromUTF8(c.what)), wxNOT_FOUND) << report[0];
        CLibraryDb reopened;
        reopened.Open(db->GetPath());
        // A reopened store still sees MakeDb's two elements, so nothing was written.
        EXPECT_EQ(reopened.GetElementCount(), 2);
    }
    // The longest texts that fit are kept whole.
    CLibraryStoreNameSet longest = Element({Name("", "", "")});
    // "Ж" plus kNameLength - 1 letters is exactly kNameLength characters but one byte more in
    // UTF-8. It is accepted and read back whole, so the limit counts characters.
    longest.GetEntry(0)->m_name = wxString(wxS("Ж")) + wxString('N', CLibraryDb::kNameLength - 1);
    longest.GetEntry(0)->m_description = wxString('d', CLibraryDb::kDescriptionLength);
    ASSERT_TRUE(db->StoreSymbol(longest, *DrawingOf(kTwoPinDrawing)));
    CLibraryDb reopened;
    reopened.Open(db->GetPath());
    EXPECT_EQ(reopened.FindElement(longest.GetId())->GetEntries()[0].m_name, longest.GetEntries()[0].m_name);
    // kDescriptionLength 'd's come back as all 255 characters, nothing cut.
    EXPECT_EQ(reopened.FindElement(longest.GetId())->GetEntries()[0].m_description.length(), 255u);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, ExportedLibraryImportedAgainGivesIdenticalElements)
{
    std::unique_ptr<CLibraryDb> db = MakeDb();
    const wxString first = folder.File(wxS("first.xml"));
    ASSERT_TRUE(db->ExportXml(first));
    const std::string exported = ReadBytes(first);
    // The export begins with a comment line and a Library root.
    EXPECT_NE(exported.find("<!--This file was written by Tavro "), std::string::npos);
    EXPECT_NE(exported.find("<Library>"), std::string::npos);

    CLibraryDb copy;
    ASSERT_TRUE(copy.Create(folder.File(wxS("copy"))));
    CountingObserver watcher;
    copy.AddObserver(&watcher);
    // ImportXml returns how many elements it stored.
    EXPECT_EQ(copy.ImportXml(first), 2);
    EXPECT_TRUE(copy.GetReport().IsEmpty());
    copy.RemoveObserver(&watcher);
    EXPECT_EQ(watcher.changes, 1) << "observers are told once, at the end of the import";

    const wxString second = folder.File(wxS("second.xml"));
    ASSERT_TRUE(copy.ExportXml(second));
    // The copy's path differs from db's, yet the export matches byte for byte, so the XML carries
    // no library path.
    EXPECT_EQ(ReadBytes(second), exported);

    // One element only, and an id no element has.
    const int id = db->FindNameSetByName(wxS("R"))->GetId();
    // With an id, only that element is written.
    ASSERT_TRUE(db->ExportXml(folder.File(wxS("one.xml")), id));
    const std::string one = ReadBytes(folder.File(wxS("one.xml")));
    EXPECT_NE(one.find("<NAME type='0'>R</NAME>"), std::string::npos) << one;
    EXPECT_EQ(one.find("LM358"), std::string::npos);
    // An id no element has still gives a file, with no SYMBOL in it.
    ASSERT_TRUE(db->ExportXml(folder.File(wxS("none.xml")), 9999));
    EXPECT_EQ(ReadBytes(folder.File(wxS("none.xml"))).find("<SYMBOL"), std::string::npos);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, ImportRefusesOtherRootsAndKeepsWhatWasStoredBeforeDamage)
{
    std::unique_ptr<CLibraryDb> db = MakeDb();
    ASSERT_TRUE(db->ExportXml(folder.File(wxS("good.xml"))));
    const std::string good = ReadBytes(folder.File(wxS("good.xml")));

    WriteBytes(folder.File(wxS("sheets.xml")), "<?xml version=\"1.0\"?>\n<TavroSheets><Tavro/></TavroSheets>\n");
    CLibraryDb target;
    ASSERT_TRUE(target.Create(folder.File(wxS("target"))));
    // A file whose root is not Library is refused with -1 and one report entry, and nothing is
    // stored.
    EXPECT_EQ(target.ImportXml(folder.File(wxS("sheets.xml"))), -1);
    EXPECT_EQ(Texts(target.GetReport()), std::vector<wxString>{ResourceText(1004)});
    EXPECT_EQ(target.GetElementCount(), 0);

    // Cut inside the second SYMBOL: the first stays stored, the damage is reported.
    const size_t second = good.find("<SYMBOL", good.find("<SYMBOL") + 1);
    ASSERT_NE(second, std::string::npos);
    // The cut falls 40 bytes into the second SYMBOL, in the middle of an element.
    WriteBytes(folder.File(wxS("cut.xml")), good.substr(0, second + 40));
    // The return counts the elements stored before reading failed.
    EXPECT_EQ(target.ImportXml(folder.File(wxS("cut.xml"))), 1);
    EXPECT_EQ(FirstNames(target), (std::vector<wxString>{wxS("LM358")}));
    const std::vector<wxString> report = Texts(target.GetReport());
    ASSERT_EQ(report.size(), 1u);
    // The report names the damaged file after "Cannot read library ".
    EXPECT_TRUE(report[0].StartsWith(wxS("Cannot read library ") + folder.File(wxS("cut.xml"))));

    // A file library takes nothing and says nothing.
    CLibraryFile file;
    file.Create(folder.File(wxS("legacy")));
    // CLibraryFile's import returns 0, stores nothing and reports nothing.
    EXPECT_EQ(file.ImportXml(folder.File(wxS("good.xml"))), 0);
    EXPECT_EQ(file.GetElementCount(), 0);
    EXPECT_TRUE(file.GetReport().IsEmpty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, PlacedSymbolsStillResolveAfterTheLibraryIsReloaded)
{
    // Registered in the open list, which FindLibrarySymbol searches.
    CLibraryStore* store = AddOpenLibrary(MakeDb());
    wiring_test::TestSheet s;
    std::unique_ptr<CDesignFileSymbol> before = FindLibrarySymbol(&s.sheet, wxS("LM2904"));
    ASSERT_NE(before, nullptr);
    // Reload changes the generation; the lookup must still succeed and give an equal definition.
    store->Reload();
    std::unique_ptr<CDesignFileSymbol> after = FindLibrarySymbol(&s.sheet, wxS("LM2904"));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->IsEqual(*before));
    // The library id the definition records is the same before and after the reload.
    EXPECT_EQ(after->GetLibraryId(), before->GetLibraryId());

    // And from a new program run: the store made again from its path.
    const wxString path = store->GetPath();
    DeleteOpenLibraries();
    // A fresh store made from the same path must serve an equal definition.
    AddOpenLibrary(OpenLibraryStore(path));
    std::unique_ptr<CDesignFileSymbol> again = FindLibrarySymbol(&s.sheet, wxS("LM2904"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsEqual(*before));
}

TEST_F(LibraryStores, TheListAndEachStoreTellOnlyTheirOwnObservers)
{
    // Counts list notifications, separately from the per-store ones.
    struct ListWatcher : COpenLibraryListObserver {
        void OnOpenLibraryListChanged() override { ++changes; }
        int changes = 0;
    } list;
    AddOpenLibraryListObserver(&list);
    CLibraryStore* first = AddOpenLibrary(MakeDb(wxS("first")));
    CLibraryStore* second = AddOpenLibrary(MakeDb(wxS("second")));
    // Each AddOpenLibrary tells the list's observers once.
    EXPECT_EQ(list.changes, 2);
    CountingObserver a;
    CountingObserver b;
    first->AddObserver(&a);
    second->AddObserver(&b);
    // The same observer added twice is kept once, so a.changes below is 1, not 2.
    first->AddObserver(&a);  // once only

    ASSERT_TRUE(first->DeleteSymbol(*first->FindNameSetByName(wxS("R"))));
    EXPECT_EQ(a.changes, 1);
    EXPECT_EQ(b.changes, 0);
    EXPECT_EQ(list.changes, 2) << "a change inside a store leaves the list as it is";

    // A store that leaves the list tells its observers that it is gone, then
    // the list tells its own.
    RemoveOpenLibrary(first);
    // a heard "gone" once, and the list changed a third time.
    EXPECT_EQ(a.gone, 1);
    EXPECT_EQ(list.changes, 3);
    RemoveOpenLibraryListObserver(&list);
    second->RemoveObserver(&b);
    // b was removed before second was deleted, so it hears nothing.
    DeleteOpenLibraries();
    EXPECT_EQ(b.gone, 0) << "a removed observer hears nothing";
    EXPECT_EQ(list.changes, 3);
}

TEST_F(LibraryStores, AStoreInterruptedBetweenStatementsLeavesTheFileAsItWas)
{
    std::unique_ptr<CLibraryDb> db = MakeDb();
    const wxString path = db->GetPath();
    ASSERT_TRUE(db->ExportXml(folder.File(wxS("before.xml"))));
    const std::string before = ReadBytes(folder.File(wxS("before.xml")));
    // A copy with a new first name; storing it replaces the LM358 element.
    CLibraryStoreNameSet changed = *db->FindNameSetByName(wxS("LM358"));
    changed.GetEntry(0)->m_name = wxS("CHANGED");
    // The store is reset before the loop, so no store holds the file while the children write.
    db.reset();

    // Replacing an element of two names and two attributes takes 3 deletes,
    // 1 symbol, 2 names and 2 attributes: die after each of them in turn.
    for (int stopAt = 1; stopAt <= 8; ++stopAt) {
        SCOPED_TRACE(stopAt);
        // Each child leaves in the middle of a store through _exit, which skips destructors and
        // any rollback code, much like a process killed between statements.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CLibraryDb writer;
            writer.Open(path);
            // The observer sees each statement's number; when it reaches stopAt, the child leaves
            // at once with status 0.
            CLibraryDb::SetStatementObserver([stopAt](int n) {
                if (n == stopAt)
                    _exit(0);
            });
            CLibraryStoreNameSet element = changed;
            writer.StoreSymbol(element, *DrawingOf(kPinAndRectDrawing));
            _exit(3);  // the store ran to its end: the observer never stopped it
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The child must have exited normally with 0; status 3 means the store finished without
        // reaching stopAt.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        CLibraryDb reader;
        reader.Open(path);
        ASSERT_TRUE(reader.ExportXml(folder.File(wxS("after.xml"))));
        // Whatever statement the child died after, the file exports exactly as before, so the
        // partial store never became visible.
        EXPECT_EQ(ReadBytes(folder.File(wxS("after.xml"))), before);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// A new library at each place a file may be: its file lands where the name
// means (through a link to a file not made yet, under any name the database
// can keep a journal beside), or the report names the library and why, and no
// file is left behind.
TEST_F(LibraryStores, ANewLibraryLandsWhereItsNameMeansOrSaysWhy)
{
    namespace fs = std::filesystem;
    const std::string root(folder.Path().utf8_str());
    fs::create_directory(root + "/shelf");
    fs::create_directory(root + "/elsewhere");
    // ahead.mdb is a dangling link, because its target made.mdb does not exist yet.
    fs::create_symlink(root + "/elsewhere/made.mdb", root + "/ahead.mdb");
    ::chmod((root + "/shelf").c_str(), 0555);
    // The longest name whose journal (8 bytes more) the folder still takes, and one longer.
    const std::string longest = std::string(247 - 4, 'n');
    const std::string tooLong = std::string(255 - 4, 'm');
    const struct {
        const char* what;
        std::string path;  // the library's path (its file: path + ".mdb")
        std::string real;  // where its file must be
        bool made;
        bool fills = false;
    } cases[] = {
        {"a link to a file not made yet", root + "/ahead", root + "/elsewhere/made.mdb", true},
        {"a name with spaces, Cyrillic letters and a leading dash", root + "/-Мои элементы v2",
         root + "/-Мои элементы v2.mdb", true},
        {"a name of 247 bytes", root + "/" + longest, root + "/" + longest + ".mdb", true},
        {"a name of 255 bytes", root + "/" + tooLong, root + "/" + tooLong + ".mdb", false},
        {"a read-only folder", root + "/shelf/new", root + "/shelf/new.mdb", false},
        {"a folder that is not there", root + "/gone/new", root + "/gone/new.mdb", false},
        {"a disk that fills", root + "/full", root + "/full.mdb", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = wxString::FromUTF8(c.path);
        CLibraryDb library;
        bool created = false;
        {
            // The size limit is held only while Create runs; leaving the scope lifts it before the
            // store is used.
            std::optional<pelmar::test::FileSizeLimit> full;
            if (c.fills)
                full.emplace(64);
            created = library.Create(path);
        }
        // On failure the message prints the size of the report.
        EXPECT_EQ(created, c.made) << Texts(library.GetReport()).size();
        // For the link, real is the link's target, so Create must have written through the link.
        EXPECT_EQ(fs::exists(c.real), c.made);
        if (!c.made) {
            ASSERT_FALSE(library.GetReport().IsEmpty());
            // Each failed case's report names the library's path.
            EXPECT_TRUE(library.GetReport().AllText().Contains(path)) << library.GetReport().AllText();
            continue;
        }
        CLibraryStoreNameSet resistor = Element({Name("R", "Resistor", "R?")});
        // A library that was made must also take a new element.
        EXPECT_TRUE(library.StoreSymbol(resistor, *DrawingOf(kTwoPinDrawing))) << library.GetReport().AllText();
    }
    // The link is still a link and has not been replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(root + "/ahead.mdb"));
    // Nothing but the libraries made and what was there.
    std::set<std::string> names;
    // Walking the whole tree shows that no journal or half-made file remains from the failed
    // cases.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"shelf", "elsewhere", "made.mdb", "ahead.mdb", "-Мои элементы v2.mdb",
                                            longest + ".mdb"}));
    ::chmod((root + "/shelf").c_str(), 0755);
}

// ---- legacy file libraries -------------------------------------------------------------

class LegacyLibrary : public LibraryStores {
protected:
    // lib.idx with drawings in lib.m07 (XML and legacy-free drawings at two
    // offsets), then a 133 record with its drawing inline.
    wxString Build()
    {
        // The data file starts with 16 zero bytes, so the first drawing lies at offset 16.
        pinAndRectAt = 16;
        // The index of records: R's offset does not change where the inline
        // drawing lands, so a first pass finds that place. The first OLD's
        // long description puts it past LM358's drawing in the data file.
        const auto index = [&](int rAt) {
            LegacyIndex records;
            records.Plain("LM358", "Dual op amp", "DA?", 2, pinAndRectAt)
                .Short("R", "R?", 1, rAt)
                .Plain("OLD", ("replaced below" + std::string(300, '.')).c_str(), "X?", 1, 1, true)
                .Plain("OLD", "the later record wins", "X?", 1, 2)
                .DataFile(7)
                .WithAttributes("TL072", "JFET op amp", "DA?", 2, 5, 3,
                                {Field("VALUE", "TL072", "TL072", 4), Field("FOOT", "x", "DIP8", 2)},
                                kPinAndRectDrawing, &inlineAt);
            return records.Bytes();
        };
        // The first pass is run only to learn inlineAt.
        index(0);
        const int drawing = static_cast<int>(kPinAndRectDrawing.size());
        // The two-pin drawing is placed right after the copy of TL072's drawing.
        twoPinAt = inlineAt + drawing;
        // The second pass uses R's real offset; inlineAt comes out the same.
        const std::string bytes = index(twoPinAt);
        EXPECT_GE(inlineAt, pinAndRectAt + drawing);
        // The one data file serves every element, TL072's drawing too: its copy
        // lies where the record's offset names it.
        const std::string data = std::string(16, '\0') + kPinAndRectDrawing +
                                 std::string(static_cast<std::size_t>(inlineAt - pinAndRectAt - drawing), '\0') +
                                 kPinAndRectDrawing + kTwoPinDrawing;
        // The data file holds 16 zeros, the drawing at 16, zeros up to inlineAt, a second copy at
        // inlineAt, then the two-pin drawing. With a 300-byte drawing and inlineAt 500, the
        // padding is 500 - 16 - 300 = 184 bytes, and the two-pin drawing starts at 800.
        WriteBytes(folder.File(wxS("lib.idx")), bytes);
        WriteBytes(folder.File(wxS("lib.m07")), data);
        return folder.File(wxS("lib"));
    }
    int pinAndRectAt = 0;
    int twoPinAt = 0;
    int inlineAt = 0;
};

TEST_F(LegacyLibrary, ReadsEveryRecordFormAndServesDrawingsFromTheDataFile)
{
    const wxString path = Build();
    std::unique_ptr<CLibraryStore> store = OpenLibraryStore(path);
    auto* file = dynamic_cast<CLibraryFile*>(store.get());
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsLegacyFormat());
    // Data file number 7 gives the ".m07" file beside the index.
    EXPECT_EQ(file->GetDataFileNumber(), 7);
    EXPECT_EQ(file->GetDataFileName(), path + wxS(".m07"));
    // Keyed by offset; of two records with one first name the later stays.
    ASSERT_LT(inlineAt, twoPinAt);
    // Ids are data-file offsets: OLD 2, LM358 16, TL072 inlineAt and R twoPinAt, so ascending ids
    // give this order. The first OLD, at offset 1, gives way to the later record with the same
    // first name.
    EXPECT_EQ(FirstNames(*file), (std::vector<wxString>{wxS("OLD"), wxS("LM358"), wxS("TL072"), wxS("R")}));
    EXPECT_EQ(file->FindNameSetByName(wxS("OLD"))->GetId(), 2);
    EXPECT_EQ(file->FindNameSetByName(wxS("OLD"))->GetEntries()[0].m_description, wxS("the later record wins"));
    CLibraryStoreNameSet* opamp = file->FindNameSetByName(wxS("LM358"));
    ASSERT_NE(opamp, nullptr);
    // An element's id is its drawing's offset in the data file.
    EXPECT_EQ(opamp->GetId(), pinAndRectAt);
    EXPECT_EQ(opamp->PPP, 2);
    EXPECT_EQ(DrawingKinds(*opamp), (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    CLibraryStoreNameSet* tl072 = file->FindNameSetByName(wxS("TL072"));
    ASSERT_NE(tl072, nullptr);
    EXPECT_EQ(tl072->GetId(), inlineAt);
    // TL072's record carries show type 5 and two attributes.
    EXPECT_EQ(tl072->GetEntries()[0].m_nameShowType, 5);
    EXPECT_EQ(tl072->GetEntries()[0].m_attributes.size(), 2u);
    EXPECT_TRUE(file->GetReport().IsEmpty());

    // Read-only: deleting is refused with message 1114, storing does nothing.
    EXPECT_FALSE(file->DeleteSymbol(*opamp));
    EXPECT_EQ(file->GetReport().Ids(), std::vector<unsigned>{1114});
    EXPECT_TRUE(messages.Messages().empty());
    CLibraryStoreNameSet element = Element({Name("NEW", "")});
    EXPECT_FALSE(file->StoreSymbol(element, *DrawingOf(kTwoPinDrawing)));
    // The refused store left the library as it was.
    EXPECT_NE(file->FindNameSetByName(wxS("LM358")), nullptr);
}

TEST_F(LegacyLibrary, DataFileNamesFollowTheNumber)
{
    struct Case {
        int number;
        const char* extension;
    };
    // Numbers below 255 name a ".mNN" file, padded to at least two digits (7 gives ".m07", 254
    // gives ".m254"); 255 names the index file itself.
    for (const Case& c : {Case{7, ".m07"}, Case{12, ".m12"}, Case{254, ".m254"}, Case{255, ".idx"}}) {
        LegacyIndex index;
        index.DataFile(c.number);
        // An index with nothing but a data-file header.
        WriteBytes(folder.File(wxS("n.idx")), index.Bytes());
        CLibraryFile file;
        file.Open(folder.File(wxS("n")));
        EXPECT_EQ(file.GetDataFileName(), folder.File(wxS("n")) + wxString::FromUTF8(c.extension));
        EXPECT_EQ(file.GetElementCount(), 0);
        EXPECT_TRUE(file.GetReport().IsEmpty()) << "an index of only a header is an empty library";
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LegacyLibrary, ConversionKeepsEveryElementDrawingAndAttribute)
{
    const wxString path = Build();
    // Registered, so the conversion can replace it in the open list.
    CLibraryStore* legacy = AddOpenLibrary(OpenLibraryStore(path));
    ASSERT_TRUE(legacy->ExportXml(folder.File(wxS("legacy.xml"))));
    // Names taken before conversion, to compare with afterwards.
    const std::vector<wxString> names = FirstNames(*legacy);

    CFileReport report;
    // On success, the legacy store is replaced in the open list by the new database store, which
    // is returned.
    CLibraryStore* converted = ConvertLibraryToDb(legacy, report);
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(report.IsEmpty());
    // Still one library: the store was replaced in place, not added.
    EXPECT_EQ(GetOpenLibraryCount(), 1);
    EXPECT_EQ(GetOpenLibraryAt(0), converted);
    EXPECT_FALSE(converted->IsLegacyFormat());
    EXPECT_EQ(converted->GetPath(), path);
    // The old index is kept under ".idx.old" and no ".idx" remains, so the path now opens as a
    // database.
    EXPECT_TRUE(wxFileExists(path + wxS(".idx.old")));
    EXPECT_FALSE(wxFileExists(path + wxS(".idx")));
    EXPECT_TRUE(wxFileExists(path + wxS(".m07"))) << "data files stay";

    // The same library, read back from the new file, exports the same XML.
    std::unique_ptr<CLibraryStore> reopened = OpenLibraryStore(path);
    ASSERT_NE(dynamic_cast<CLibraryDb*>(reopened.get()), nullptr);
    EXPECT_EQ(FirstNames(*reopened), names);
    ASSERT_TRUE(reopened->ExportXml(folder.File(wxS("converted.xml"))));
    // The converted library exports the same bytes as the legacy one did.
    EXPECT_EQ(ReadBytes(folder.File(wxS("converted.xml"))), ReadBytes(folder.File(wxS("legacy.xml"))));

    // A database library is converted no further.
    EXPECT_EQ(ConvertLibraryToDb(converted, report), nullptr);
    // Converting a database store returns null with one report entry.
    EXPECT_EQ(Texts(report), std::vector<wxString>{ResourceText(32795)});
    EXPECT_TRUE(messages.Messages().empty());
}

// The conversion's new names (the database file, the old files kept beside
// it) replace nothing the program holds: a design saved under one of them and
// open is refused with the message naming it, and the library stays as it was.
TEST_F(LegacyLibrary, AConversionReplacesNoFileTheProgramHolds)
{
    const wxString path = Build();
    CLibraryStore* legacy = AddOpenLibrary(OpenLibraryStore(path));
    // Claims the ".idx.old" name as a file the program holds.
    struct OpenDesign : CFilesInUse {
        wxString file;
        std::vector<wxString> Files(bool) const override { return {file}; }
    } open;
    open.file = path + wxS(".idx.old");
    WriteBytes(open.file, "a design");
    // Install returns the handler it replaced, which is restored right after the call so later
    // tests see no change.
    CFilesInUse* previous = CFilesInUse::Install(&open);
    CFileReport report;
    EXPECT_EQ(ConvertLibraryToDb(legacy, report), nullptr);
    CFilesInUse::Install(previous);
    // The report holds just the in-use text for that file, and the file keeps its bytes.
    EXPECT_EQ(Texts(report), std::vector<wxString>{pelmar::FileInUseText(open.file)});
    EXPECT_EQ(ReadBytes(open.file), "a design");
    EXPECT_EQ(GetOpenLibraryAt(0), legacy);
    EXPECT_TRUE(wxFileExists(path + wxS(".idx")));
    // The index stays, and no database file was made.
    EXPECT_FALSE(wxFileExists(path + wxS(".mdb")));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LegacyLibrary, ALibraryInUseOrWhoseCopyFailsIsNotConverted)
{
    const wxString path = Build();
    CLibraryStore* legacy = AddOpenLibrary(OpenLibraryStore(path));
    // Answers "in use" only for the one store it was given.
    struct InUse : CLibraryUseQuery {
        const CLibraryStore* store = nullptr;
        bool IsStoreInUse(const CLibraryStore& asked) const override { return &asked == store; }
    } inUseQuery;
    inUseQuery.store = legacy;
    SetLibraryInUseQuery(&inUseQuery);
    CFileReport inUse;
    EXPECT_EQ(ConvertLibraryToDb(legacy, inUse), nullptr);
    // Cleared at once, so later conversions are not blocked.
    SetLibraryInUseQuery(nullptr);
    EXPECT_EQ(Texts(inUse), std::vector<wxString>{ResourceText(32793)});

    // A database file already at the path: nothing is converted or removed.
    WriteBytes(path + wxS(".mdb"), "someone's file");
    CFileReport occupied;
    EXPECT_EQ(ConvertLibraryToDb(legacy, occupied), nullptr);
    EXPECT_EQ(GetOpenLibraryAt(0), legacy);
    EXPECT_TRUE(wxFileExists(path + wxS(".idx")));
    EXPECT_EQ(ReadBytes(path + wxS(".mdb")), "someone's file");
    const std::vector<wxString> texts = Texts(occupied);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].StartsWith(wxS("Cannot create library")));
    EXPECT_TRUE(messages.Messages().empty());
}

// ---- damaged files -----------------------------------------------------------------------

std::string RandomBytes(size_t count, unsigned seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated; each value is
    // cut to a char.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

TEST_F(LibraryStores, DamagedDatabaseLibrariesFailWithAMessage)
{
    { MakeDb(wxS("good")); }
    const std::string good = ReadBytes(folder.File(wxS("good.mdb")));
    // Opens a library file directly with SQLite and runs one statement on it.
    auto schema = [&](const char* name, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.File(wxString::FromUTF8(name) + wxS(".mdb")).utf8_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    // A third of a good file.
    WriteBytes(folder.File(wxS("truncated.mdb")), good.substr(0, good.size() / 3));
    WriteBytes(folder.File(wxS("random.mdb")), RandomBytes(8192, 7));
    // A valid SQLite header followed by random bytes.
    WriteBytes(folder.File(wxS("header.mdb")), std::string("SQLite format 3") + '\0' + RandomBytes(4000, 9));
    // A database whose only table is a mismatched Name table.
    schema("wrong", "CREATE TABLE Name (x INTEGER)");
    // Ids and codes out of range in an otherwise good file are passed over.
    WriteBytes(folder.File(wxS("odd.mdb")), good);
    // Rows with a symbol id past every symbol, and with ppp and show values outside their ranges.
    schema("odd", "INSERT INTO Name (Name, SymbolID, Type, ppp, ShowName, ShowRef) "
                  "VALUES ('HUGE', 99999999999, 0, 1, 0, 0), ('ODD', 1, 0, 7000, -5, 99999)");

    struct Case {
        const char* name;
        bool message;
    };
    // "missing" has no file at all; "odd" must open with no message.
    for (const Case& c : {Case{"truncated", true}, Case{"random", true}, Case{"header", true}, Case{"wrong", true},
                          Case{"missing", true}, Case{"odd", false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CLibraryStore> store = OpenLibraryStore(folder.File(wxString::FromUTF8(c.name)));
        const std::vector<wxString> report = Texts(store->GetReport());
        EXPECT_EQ(report.size(), c.message ? 1u : 0u);
        if (c.message && !report.empty()) {
            // The text starts with the localized error prefix followed by the library's path.
            EXPECT_TRUE(report[0].StartsWith(wxS("Ошибка. Библиотека ") + folder.File(c.name))) << report[0];
        }
        for (auto& [id, element] : store->GetElements()) {
            // Surviving elements are kept in range: a PPP of at least 1 and a reference show type
            // of at most 7.
            EXPECT_GE(element.PPP, 1);
            for (const CLibraryStoreName& name : element.GetEntries())
                EXPECT_LE(name.m_refShowType, 7);
            // Loading each remaining element's drawing must complete.
            CTavrinMultiSymbolDoc drawing(element.GetStore(), element);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, DamagedLegacyLibrariesFailWithAMessageNamingThem)
{
    LegacyIndex good;
    // Two records, the second with one attribute and an inline drawing.
    good.Plain("A", "first", "U?", 1, 0).WithAttributes("B", "second", "U?", 1, 0, 0, {Field("F", "", "", 0)},
                                                        kTwoPinDrawing);
    const std::string bytes = good.Bytes();
    struct Case {
        const char* name;
        std::string index;
        int elementsKept;
    };
    // An elementsKept of -1 means the count is not checked.
    const std::vector<Case> cases = {
        {"truncated", bytes.substr(0, bytes.size() - 30), 1},
        {"random", RandomBytes(3000, 3), 0},
        {"header-only-random", LegacyIndex().Raw(RandomBytes(3000, 5)).Bytes(), -1},
        // 65535 attributes in a record of a few bytes.
        {"attribute-count", LegacyIndex().WithAttributes("C", "", "U?", 1, 0, 0, {}, "", nullptr, 0xFFFF).Bytes(), 0},
        // A drawing length far past the end of the index.
        {"drawing-length",
         LegacyIndex().Plain("A", "", "U?", 1, 0).Raw(std::string("\x85\x01" "D\x00\x00\x01\x00\x00\x00\x00", 10))
             .Raw(std::string("\xff\xff\xff\x7f", 4)).Bytes(), 1},
        // A string length past the end.
        {"string-length", LegacyIndex().Raw(std::string("\x08\xff\xfe\xff\xff\xff\xff\x7f", 8)).Bytes(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(wxString::FromUTF8(c.name));
        WriteBytes(path + wxS(".idx"), c.index);
        std::unique_ptr<CLibraryStore> store = OpenLibraryStore(path);
        ASSERT_NE(dynamic_cast<CLibraryFile*>(store.get()), nullptr);
        const std::vector<wxString> report = Texts(store->GetReport());
        ASSERT_EQ(report.size(), 1u);
        const wxString& text = report[0];
        // The single report entry names the library's path or is the text of message 1002.
        EXPECT_TRUE(text.Contains(path) || text == ResourceText(1002)) << text;
        if (c.elementsKept >= 0) {
            EXPECT_EQ(store->GetElementCount(), c.elementsKept);
        }
        for (auto& [id, element] : store->GetElements()) {
            // offsets past the data file give no drawing
            CTavrinMultiSymbolDoc drawing(element.GetStore(), element);
            // Each drawing stays within kMaxParts sheets, whatever the damage.
            EXPECT_LE(drawing.GetSheetCount(), CTavrinMultiSymbolDoc::kMaxParts);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// Found by fuzzing the drawings of a legacy library: a pin naming part 32 or
// 120 opened 33 or 121 tabs, titled past "Part Z". The package keeps 26.
TEST_F(LibraryStores, LegacyDrawingsWithPinsPastZOpenWithTwentySixParts)
{
    const wxString path = folder.File(wxS("parts"));
    // Pins for parts 32 and 120, and a ppp of 200, all go past the 26 parts the package keeps.
    WriteBytes(path + wxS(".idx"), LegacyIndex()
                                       .WithAttributes("P32", "", "U?", 1, 0, 0, {}, LegacyPinDrawing({32}))
                                       .WithAttributes("P120", "", "U?", 1, 0, 0, {}, LegacyPinDrawing({0, 120}))
                                       .WithAttributes("PPP", "", "U?", 200, 0, 0, {}, LegacyPinDrawing({3}))
                                       .Bytes());
    std::unique_ptr<CLibraryStore> store = OpenLibraryStore(path);
    EXPECT_TRUE(Texts(store->GetReport()).empty());
    ASSERT_EQ(store->GetElementCount(), 3);
    for (auto& [id, element] : store->GetElements()) {
        SCOPED_TRACE(element.GetEntries().front().m_name);
        CTavrinMultiSymbolDoc drawing(element.GetStore(), element);
        EXPECT_TRUE(drawing.GetFileReport().IsEmpty());
        // Every element opens with exactly kMaxParts sheets and no report.
        EXPECT_EQ(drawing.GetSheetCount(), CTavrinMultiSymbolDoc::kMaxParts);
        EXPECT_EQ(drawing.GetSheetTitle(drawing.GetSheetCount() - 1), wxS("Part Z"));
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryStores, DamagedXmlLibrariesFailWithAMessage)
{
    std::unique_ptr<CLibraryDb> db = MakeDb();
    ASSERT_TRUE(db->ExportXml(folder.File(wxS("good.xml"))));
    const std::string good = ReadBytes(folder.File(wxS("good.xml")));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"random", RandomBytes(5000, 11)},
        {"unclosed", "<?xml version=\"1.0\"?>\n<Library><SYMBOL><DETAILS><NAME>X"},
        {"bad drawing", "<?xml version=\"1.0\"?>\n<Library><SYMBOL><DETAILS><NAME>X</NAME></DETAILS>"
                        "<Tavro><PIN pos='a,b' length='99999999999999999999'>Q</PIN></Tavro></SYMBOL></Library>"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        CLibraryDb target;
        // BeforeFirst(' ') turns "bad drawing" into "bad", so each case gets its own file name
        // without a space.
        ASSERT_TRUE(target.Create(folder.File(wxString::FromUTF8(name).BeforeFirst(' '))));
        WriteBytes(folder.File(wxS("damaged.xml")), bytes);
        // The count is not checked, because damage may stop the import at any point.
        target.ImportXml(folder.File(wxS("damaged.xml")));
        // "bad drawing" may be kept without a report; each of the other three must give exactly
        // one entry.
        if (std::string(name) != "bad drawing") {
            EXPECT_EQ(target.GetReport().Count(), 1u);
        }
        for (auto& [id, element] : target.GetElements()) {
            // Whatever was imported must load its drawing.
            CTavrinMultiSymbolDoc drawing(element.GetStore(), element);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// ---- Access files ------------------------------------------------------------------------

class AccessLibrary : public LibraryStores {
protected:
    void SetUp() override
    {
        // shared/ lies beside the checkout (CI puts a copy there too).
        const wxString source =
            wxString::FromUTF8(PELMAR_SOURCE_DIR) + wxS("/../shared/data/access/DateTestDatabase.mdb");
        // A missing file fails the test under CI ("true" or "1") and skips it elsewhere.
        if (!wxFileExists(source)) {
            const char* ci = std::getenv("CI");
            if (ci && (std::string(ci) == "true" || std::string(ci) == "1"))
                FAIL() << "the Access test file is missing under CI: " << source;
            GTEST_SKIP() << "the Access test file is not beside this checkout: " << source;
        }
        path = folder.File(wxS("dates"));
        // Tests work on a copy, so the shared file is never written.
        ASSERT_TRUE(wxCopyFile(source, path + wxS(".mdb")));
    }
    wxString path;
};

TEST_F(AccessLibrary, AnAccessFileIsToldByItsHeaderAndOpenedReadOnly)
{
    // Told apart from a SQLite file by its header.
    EXPECT_EQ(DetectLibraryFile(path + wxS(".mdb")), LibraryFileKind::Access);
    const std::string before = ReadBytes(path + wxS(".mdb"));
    std::unique_ptr<CLibraryStore> store = OpenLibraryStore(path);
    auto* access = dynamic_cast<CAccessLibrary*>(store.get());
    ASSERT_NE(access, nullptr);
    EXPECT_TRUE(access->IsLegacyFormat());
    // The test file holds no library, so no elements are read.
    EXPECT_FALSE(access->HoldsLibrary());
    EXPECT_EQ(access->GetElementCount(), 0);
    // The texts come from the string table, in the interface's language.
    EXPECT_EQ(Texts(access->GetReport()),
              std::vector<wxString>{wxString::Format(ResourceText(1951), path + wxS(".mdb"))});

    // Changes are refused with the offer to convert; the file is untouched.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CLibraryStoreNameSet element = Element({Name("X", "")});
        element.SetId(1);
        const bool done = attempt == 0 ? access->StoreSymbol(element, *DrawingOf(kTwoPinDrawing))
                                       : access->DeleteSymbol(element);
        EXPECT_FALSE(done);
        const std::vector<wxString> report = Texts(access->GetReport());
        ASSERT_EQ(report.size(), 1u);
        // The format string takes the path twice.
        EXPECT_EQ(report[0], wxString::Format(ResourceText(1950), path, path));
        EXPECT_TRUE(report[0].Contains(wxS("Access")));
        EXPECT_TRUE(report[0].Contains(wxS("\"Обновить\"")));
    }
    // Nothing to convert in a file without a library: it stays where it is.
    CLibraryStore* listed = AddOpenLibrary(std::move(store));
    CFileReport conversion;
    EXPECT_EQ(ConvertLibraryToDb(listed, conversion), nullptr);
    // Conversion refuses a file with no library and leaves its bytes as they were.
    EXPECT_EQ(Texts(conversion), std::vector<wxString>{wxString::Format(ResourceText(1952), path)});
    EXPECT_EQ(ReadBytes(path + wxS(".mdb")), before);

    // Asked to open it as our own database, the database store refuses it.
    CLibraryDb db;
    db.Open(path);
    // CLibraryDb does not open it, and the file is untouched.
    EXPECT_FALSE(db.IsOpen());
    const std::vector<wxString> refused = Texts(db.GetReport());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].Contains(wxS("Access")));
    EXPECT_EQ(ReadBytes(path + wxS(".mdb")), before);
    EXPECT_TRUE(messages.Messages().empty());
}

// ---- the saved list ------------------------------------------------------------------------

TEST_F(LibraryStores, TheOpenLibraryListIsSavedAndALibraryThatCannotOpenIsReportedAndKept)
{
    ASSERT_TRUE(CRegistry::OpenProgramKey());
    // The stored list is kept here and written back at the end, so the test leaves the settings as
    // it found them.
    const wxString saved = RegReadString(RegistryValue::Libraries, wxString());
    { MakeDb(wxS("one")); }
    // Comma-separated paths; "gone" has no file.
    RegWriteString(RegistryValue::Libraries, folder.File(wxS("one")) + wxS(",") + folder.File(wxS("gone")));
    const CFileReport report = OpenLibrariesFromSettings();
    // Both are listed; the one that cannot open stays in the list, empty.
    ASSERT_EQ(GetOpenLibraryCount(), 2);
    EXPECT_EQ(GetOpenLibraryAt(0)->GetElementCount(), 2);
    EXPECT_EQ(GetOpenLibraryAt(1)->GetPath(), folder.File(wxS("gone")));
    const std::vector<wxString> texts = Texts(report);
    ASSERT_EQ(texts.size(), 1u) << "the missing library is reported once";
    EXPECT_TRUE(texts[0].Contains(folder.File(wxS("gone"))));
    EXPECT_TRUE(messages.Messages().empty());

    RegWriteString(RegistryValue::Libraries, wxString());
    // The setting is cleared first, so the value read back comes from SaveOpenLibraryList alone,
    // in list order.
    SaveOpenLibraryList();
    EXPECT_EQ(RegReadString(RegistryValue::Libraries, wxString()),
              folder.File(wxS("one")) + wxS(",") + folder.File(wxS("gone")));
    RegWriteString(RegistryValue::Libraries, saved);
    CRegistry::CloseProgramKey();
}


// Libraries made on systems that ignore case often come as "LIB.MDB" or
// "LIB.IDX" with "LIB.M07": the start-up scan lists them, and they open, read
// their drawings, take new elements and convert under the names their files
// really have.
TEST_F(LegacyLibrary, LibrariesWithCapitalExtensionsOpenFromTheStartUpScanUnderTheirOwnNames)
{
    ASSERT_TRUE(CRegistry::OpenProgramKey());
    const wxString saved = RegReadString(RegistryValue::Libraries, wxString());
    const wxString shippedBefore = RegReadString(RegistryValue::ShippedLibraries, wxString());
    // One program folder each: the scan lists database libraries alone when
    // there are any.
    const wxString databaseProgram = folder.File(wxS("one"));
    const wxString legacyProgram = folder.File(wxS("two"));
    // Each program folder gets a library subfolder for the scan to find.
    for (const wxString& program : {databaseProgram, legacyProgram})
        ASSERT_TRUE(wxFileName::Mkdir(program + wxS("/library"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString parts = databaseProgram + wxS("/library/PARTS");
    const wxString old = legacyProgram + wxS("/library/OLD");
    { MakeDb(wxS("made")); }
    // Only the upper-case names remain on disk.
    ASSERT_TRUE(wxRenameFile(folder.File(wxS("made.mdb")), parts + wxS(".MDB")));
    Build();
    ASSERT_TRUE(wxRenameFile(folder.File(wxS("lib.idx")), old + wxS(".IDX")));
    ASSERT_TRUE(wxRenameFile(folder.File(wxS("lib.m07")), old + wxS(".M07")));

    // The database library: read, and written into the file as it is named.
    CTavrinRegistry::ScanLibraryFolder(databaseProgram);
    // The scan lists the path without its extension.
    EXPECT_EQ(CTavrinRegistry::GetLibraries(), std::vector<wxString>{parts});
    CFileReport report = OpenLibrariesFromSettings();
    EXPECT_TRUE(report.IsEmpty()) << Texts(report).front();
    CLibraryStore* database = FindOpenLibraryByPath(parts);
    ASSERT_NE(database, nullptr);
    EXPECT_FALSE(database->IsLegacyFormat());
    EXPECT_EQ(FirstNames(*database), (std::vector<wxString>{wxS("LM358"), wxS("R")}));
    EXPECT_EQ(DrawingKinds(*database->FindNameSetByName(wxS("R"))), (std::vector<int>{KIND_PIN, KIND_PIN}));
    CLibraryStoreNameSet added = Element({Name("C", "Capacitor", "C?")});
    EXPECT_TRUE(database->StoreSymbol(added, *DrawingOf(kTwoPinDrawing)));
    // The store wrote into PARTS.MDB itself: no lower-case file appeared, and a new store reads 3
    // elements.
    EXPECT_FALSE(wxFileExists(parts + wxS(".mdb"))) << "no second file beside PARTS.MDB";
    EXPECT_EQ(OpenLibraryStore(parts)->GetElementCount(), 3);
    // Emptied so the second scan starts from an empty list.
    DeleteOpenLibraries();

    // The legacy library with its data file; converted, its own index is renamed.
    CTavrinRegistry::ScanLibraryFolder(legacyProgram);
    EXPECT_EQ(CTavrinRegistry::GetLibraries(), std::vector<wxString>{old});
    report = OpenLibrariesFromSettings();
    EXPECT_TRUE(report.IsEmpty()) << Texts(report).front();
    CLibraryStore* legacy = FindOpenLibraryByPath(old);
    ASSERT_NE(legacy, nullptr);
    ASSERT_TRUE(legacy->IsLegacyFormat());
    // The data file keeps its upper-case extension.
    EXPECT_EQ(dynamic_cast<CLibraryFile*>(legacy)->GetDataFileName(), old + wxS(".M07"));
    const std::vector<wxString> names{wxS("OLD"), wxS("LM358"), wxS("TL072"), wxS("R")};
    EXPECT_EQ(FirstNames(*legacy), names);
    EXPECT_EQ(DrawingKinds(*legacy->FindNameSetByName(wxS("LM358"))), (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    CFileReport converting;
    ASSERT_NE(ConvertLibraryToDb(legacy, converting), nullptr) << Texts(converting).front();
    // The renamed index keeps ".IDX" and gains ".old".
    EXPECT_TRUE(wxFileExists(old + wxS(".IDX.old")));
    EXPECT_FALSE(wxFileExists(old + wxS(".IDX")));
    EXPECT_TRUE(wxFileExists(old + wxS(".M07")));
    EXPECT_EQ(FirstNames(*OpenLibraryStore(old)), names);
    EXPECT_TRUE(messages.Messages().empty());

    // Both settings are restored before the key is closed.
    RegWriteString(RegistryValue::Libraries, saved);
    RegWriteString(RegistryValue::ShippedLibraries, shippedBefore);
    CRegistry::CloseProgramKey();
}

}  // namespace
