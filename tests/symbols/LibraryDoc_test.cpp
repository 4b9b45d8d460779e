// The library document without its window: the name order, the current
// element after every change of the store, and the element operations
// (delete, copy into another library, export and import).
#include <gtest/gtest.h>

#include "model/StreamMemory.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryFile.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

using namespace library_test;

namespace {

using SaveResult = CLibraryDoc::SaveResult;

// Builds a new symbol document from the kPinAndRectDrawing bytes. Writing leaves the stream at its
// end, so the position goes back to 0 before reading. A failed read only marks the test failed;
// the document is still returned.
std::unique_ptr<CTavrinMultiSymbolDoc> PinAndRect()
{
    auto drawing = std::make_unique<CTavrinMultiSymbolDoc>();
    CStreamMemory stream;
    stream.Write(kPinAndRectDrawing.data(), static_cast<UINT>(kPinAndRectDrawing.size()));
    stream.SetPosition(0);
    EXPECT_TRUE(drawing->ReadStream(stream));
    return drawing;
}

// Counts how often the document asks its views to show it again.
class CountingDoc : public CLibraryDoc {
public:
    // Tests compare this count with the number of store changes the document has seen, for example
    // one after a single StoreSymbol.
    int updates = 0;

protected:
    void UpdateViews() override { ++updates; }
};

class LibraryDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallSymbolFamilies(); }
    // The open-library list outlives each test, so every library that MakeLibrary or a test added
    // is dropped here before the next test starts.
    void TearDown() override { DeleteOpenLibraries(); }

    // A database library holding one element per name, stored in that order.
    CLibraryDb* MakeLibrary(const wxString& name, const std::vector<const char*>& names)
    {
        // Each element gets the description "part", the reference "U?" and a Value field
        // defaulting to "1k". The copy test searches the exported XML for that default.
        auto db = std::make_unique<CLibraryDb>();
        EXPECT_TRUE(db->Create(folder.File(name)));
        for (const char* n : names) {
            CLibraryStoreNameSet element = Element({Name(n, "part", "U?", {Field("Value", "", "1k", 0)})});
            EXPECT_TRUE(db->StoreSymbol(element, *PinAndRect()));
        }
        // The open-library list takes ownership; the caller keeps only the raw pointer that
        // AddOpenLibrary hands back.
        return static_cast<CLibraryDb*>(AddOpenLibrary(std::move(db)));
    }

    // Lists GetNameAt for indexes 0 to GetCount()-1, which is the order the document shows.
    static std::vector<wxString> Shown(const CLibraryDoc& doc)
    {
        std::vector<wxString> names;
        for (int i = 0; i < doc.GetCount(); ++i)
            names.push_back(doc.GetNameAt(i));
        return names;
    }

    TempFolder folder;
    pelmar::MessageCapture messages;  // nothing reaches the screen
};

TEST_F(LibraryDocTest, NamesAreInCharacterCodeOrderAndEqualNamesInIdOrder)
{
    // Stored as b, R, a, Z, B, R, the names are shown as B, R, R, Z, a, b. Upper-case codes come
    // before lower-case ones, and the two R's keep the order of their ids.
    CLibraryDb* db = MakeLibrary(wxS("lib"), {"b", "R", "a", "Z", "B", "R"});
    CLibraryDoc doc;
    doc.SetStore(db);
    EXPECT_EQ(doc.GetTitle(), db->GetPath());
    EXPECT_TRUE(doc.UsesStore(db));
    EXPECT_FALSE(doc.UsesStore(nullptr));
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("B"), wxS("R"), wxS("R"), wxS("Z"), wxS("a"), wxS("b")}));
    // Setting a store selects nothing, so the current element is -1.
    EXPECT_EQ(doc.GetCurrentElement(), -1);
    ASSERT_NE(doc.FindElementByIndex(1), nullptr);
    ASSERT_NE(doc.FindElementByIndex(2), nullptr);
    EXPECT_LT(doc.FindElementByIndex(1)->GetId(), doc.FindElementByIndex(2)->GetId());
    // With six names the valid indexes are 0 to 5; both 6 and -1 find nothing.
    EXPECT_EQ(doc.FindElementByIndex(6), nullptr);
    EXPECT_EQ(doc.FindElementByIndex(-1), nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDocTest, EveryChangeOfTheStoreMakesTheElementStoredLastCurrent)
{
    CLibraryDb* db = MakeLibrary(wxS("lib"), {"M", "A"});
    CountingDoc doc;
    doc.SetStore(db);

    // K is stored straight into the database, not through the document. The document still sees
    // the change: it re-sorts, makes K current and updates its views once.
    CLibraryStoreNameSet fresh = Element({Name("K", "new")});
    ASSERT_TRUE(db->StoreSymbol(fresh, *PinAndRect()));
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("A"), wxS("K"), wxS("M")}));
    EXPECT_EQ(doc.GetCurrentElement(), 1) << "K was stored last";
    EXPECT_EQ(doc.updates, 1);

    // Deleting through the document: the order follows, the last stored stays current.
    ASSERT_TRUE(doc.DeleteElement(2));
    // Index 2 was M, so K stays current at index 1.
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("A"), wxS("K")}));
    EXPECT_EQ(doc.GetCurrentElement(), 1);
    EXPECT_EQ(doc.updates, 2);
    // Only two names remain, so index 5 deletes nothing.
    EXPECT_FALSE(doc.DeleteElement(5)) << "past the end: nothing";
    ASSERT_TRUE(doc.DeleteElement(0));
    ASSERT_TRUE(doc.DeleteElement(0));
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetCurrentElement(), -1) << "an empty library has none";

    // The store leaves the list: the document shows nothing and keeps no pointer.
    RemoveOpenLibrary(db);
    // After RemoveOpenLibrary the document's store pointer is null, so every lookup and export
    // that needs a store fails.
    EXPECT_EQ(doc.GetStore(), nullptr);
    EXPECT_EQ(doc.FindElementByIndex(0), nullptr);
    EXPECT_FALSE(doc.ExportAll(folder.File(wxS("none.xml"))));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDocTest, CopyExportAndImportCarryElementsEqualByValue)
{
    CLibraryDb* first = MakeLibrary(wxS("first"), {"R", "C"});
    CLibraryDb* second = MakeLibrary(wxS("second"), {});
    CLibraryDoc doc;
    doc.SetStore(first);

    // Copy C (index 0) into the second library: names, attributes and drawing.
    ASSERT_EQ(doc.CopyElementTo(0, *second), SaveResult::Stored);
    EXPECT_EQ(first->GetElementCount(), 2) << "the source keeps its element";
    ASSERT_EQ(second->GetElementCount(), 1);
    CLibraryDoc secondDoc;
    secondDoc.SetStore(second);
    ASSERT_TRUE(secondDoc.ExportAll(folder.File(wxS("second.xml"))));
    // ExportCurrentElement exports only the current element, so C is made current first. Its
    // export matching the second library's ExportAll shows the copy is equal by value.
    doc.SetCurrentElement(0);
    ASSERT_TRUE(doc.ExportCurrentElement(folder.File(wxS("c.xml"))));
    EXPECT_EQ(ReadBytes(folder.File(wxS("second.xml"))), ReadBytes(folder.File(wxS("c.xml"))));
    EXPECT_NE(ReadBytes(folder.File(wxS("c.xml"))).find("<DEFAULT>1k</DEFAULT>"), std::string::npos);
    // There is no element 7 among two, so nothing is stored.
    EXPECT_EQ(doc.CopyElementTo(7, *second), SaveResult::NotStored);

    // Every element exported and imported into a third library: equal by value.
    ASSERT_TRUE(doc.ExportAll(folder.File(wxS("first.xml"))));
    CLibraryDb* third = MakeLibrary(wxS("third"), {});
    CLibraryDoc thirdDoc;
    thirdDoc.SetStore(third);
    // Import returns the number of elements it stored, here both R and C.
    EXPECT_EQ(thirdDoc.Import(folder.File(wxS("first.xml"))), 2);
    EXPECT_EQ(Shown(thirdDoc), Shown(doc));
    ASSERT_TRUE(thirdDoc.ExportAll(folder.File(wxS("third.xml"))));
    // Byte-equal exports show that import followed by export changes nothing.
    EXPECT_EQ(ReadBytes(folder.File(wxS("third.xml"))), ReadBytes(folder.File(wxS("first.xml"))));

    // A read-only library takes no copy; its report says nothing was stored.
    CLibraryFile legacy;
    legacy.Create(folder.File(wxS("old")));
    EXPECT_EQ(doc.CopyElementTo(0, legacy), SaveResult::NotStored);
    // With no current element there is nothing to export.
    doc.SetCurrentElement(-1);
    EXPECT_FALSE(doc.ExportCurrentElement(folder.File(wxS("nothing.xml"))));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDocTest, DuplicateAndPropertiesStoreThroughTheDialogAndTheCopyBecomesCurrent)
{
    CLibraryDb* db = MakeLibrary(wxS("lib"), {"R", "C"});
    CLibraryDoc doc;
    doc.SetStore(db);
    // In the order C, R, index 1 is R.
    const int r = 1;
    ASSERT_EQ(doc.GetNameAt(r), wxS("R"));

    // Cancel stores nothing.
    EXPECT_EQ(doc.DuplicateElement(r, [](CLibraryStoreNameSet&) { return false; }), SaveResult::Cancelled);
    EXPECT_EQ(db->GetElementCount(), 2);

    // The dialog sees a new element named "Copy of R" with the names' attributes.
    int asked = 0;
    EXPECT_EQ(doc.DuplicateElement(r,
                                   [&](CLibraryStoreNameSet& shown) {
                                       ++asked;
                                       // Id -1 on both the element and its name entry marks an
                                       // element the store has not saved yet.
                                       EXPECT_EQ(shown.GetId(), -1);
                                       EXPECT_EQ(shown.GetEntry(0)->m_nameId, -1);
                                       EXPECT_EQ(shown.GetEntry(0)->m_name, wxS("Copy of R"));
                                       EXPECT_EQ(shown.GetEntry(0)->m_attributes.size(), 1u);
                                       return true;
                                   }),
              SaveResult::Stored);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("C"), wxS("Copy of R"), wxS("R")}));
    EXPECT_EQ(doc.GetNameAt(doc.GetCurrentElement()), wxS("Copy of R")) << "the store's change made it current";
    CLibraryStoreNameSet* copy = doc.FindElementByIndex(doc.GetCurrentElement());
    ASSERT_NE(copy, nullptr);
    // Building a symbol document from the store and the element reads the stored drawing back: one
    // pin and one rectangle.
    CTavrinMultiSymbolDoc copied(db, *copy);
    EXPECT_EQ(copied.GetSheet(0)->GetObjectCount(), 2u) << "the drawing came along";
    ASSERT_EQ(copy->GetEntry(0)->m_attributes.size(), 1u);
    EXPECT_EQ(copy->GetEntry(0)->m_attributes[0].DEFAULT, wxS("1k"));

    // Properties: the element is stored again as changed in the dialog.
    EXPECT_EQ(doc.ShowElementProperties(0,
                                        [](CLibraryStoreNameSet& shown) {
                                            shown.GetEntry(0)->m_description = wxS("capacitor");
                                            return true;
                                        }),
              SaveResult::Stored);
    // Properties store the changed element again, so the count stays 3 instead of growing.
    EXPECT_EQ(db->GetElementCount(), 3);
    EXPECT_EQ(doc.GetNameAt(doc.GetCurrentElement()), wxS("C"));
    EXPECT_EQ(doc.FindElementByIndex(doc.GetCurrentElement())->GetEntry(0)->m_description, wxS("capacitor"));
    // An out-of-range index returns NotStored before any dialog, so an empty callback is never
    // called.
    EXPECT_EQ(doc.ShowElementProperties(9, {}), SaveResult::NotStored) << "no element there";
    EXPECT_EQ(doc.DuplicateElement(-1, {}), SaveResult::NotStored);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDocTest, EditingOpensADocumentOnTheElementOrANewOne)
{
    CLibraryDb* db = MakeLibrary(wxS("lib"), {"R"});
    CLibraryDoc doc;
    std::vector<std::unique_ptr<CTavrinMultiSymbolDoc>> opened;
    // Collects each document that EditElement opens, so the test can inspect it later.
    const CLibraryDoc::SymbolDocumentOpener open = [&](std::unique_ptr<CTavrinMultiSymbolDoc> symbol) {
        opened.push_back(std::move(symbol));
    };
    // Without a store EditElement fails even with a valid opener.
    EXPECT_FALSE(doc.EditElement(-1, open)) << "no library shown";
    doc.SetStore(db);
    // An empty opener fails as well, even once a store is set.
    EXPECT_FALSE(doc.EditElement(-1, {}));
    EXPECT_FALSE(doc.EditElement(4, open));
    EXPECT_TRUE(opened.empty());

    // Index -1 opens a new, empty symbol bound to the shown store; index 0 opens the element
    // stored as R.
    ASSERT_TRUE(doc.EditElement(-1, open));
    ASSERT_TRUE(doc.EditElement(0, open));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->GetTitle(), wxS("Symbol - New symbol"));
    EXPECT_EQ(opened[0]->GetElement().GetId(), -1);
    EXPECT_TRUE(opened[0]->IsEmpty());
    EXPECT_TRUE(opened[0]->UsesLibraryStore(db));
    EXPECT_EQ(opened[1]->GetTitle(), wxS("Symbol - R"));
    EXPECT_EQ(opened[1]->GetElement().GetId(), doc.FindElementByIndex(0)->GetId());
    EXPECT_EQ(opened[1]->GetSheet(0)->GetObjectCount(), 2u);

    // The new element saved becomes the library's second element.
    EXPECT_EQ(opened[0]->Save({}), SaveResult::Stored);
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("New symbol"), wxS("R")}));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDocTest, CopyingIntoAnotherLibraryAsksWithThatLibraryAndCancelStoresNothing)
{
    CLibraryDb* first = MakeLibrary(wxS("first"), {"R"});
    CLibraryDb* second = MakeLibrary(wxS("second"), {});
    CLibraryDoc doc;
    doc.SetStore(first);
    wxString shownPath;
    EXPECT_EQ(doc.CopyElementTo(0, *second,
                                [&](CLibraryStoreNameSet& shown) {
                                    // The name set handed to the callback reports the target
                                    // library's path, not the source's.
                                    shownPath = shown.GetStorePath();
                                    return false;
                                }),
              SaveResult::Cancelled);
    // The cancelled copy stored nothing in the second library.
    EXPECT_EQ(shownPath, second->GetPath());
    EXPECT_EQ(second->GetElementCount(), 0);
    EXPECT_EQ(doc.CopyElementTo(0, *second, [](CLibraryStoreNameSet&) { return true; }), SaveResult::Stored);
    ASSERT_EQ(second->GetElementCount(), 1);
    // The copy keeps its name, and the first library still holds its own element.
    EXPECT_EQ(second->GetElements().begin()->second.GetEntries().front().m_name, wxS("R"));
    EXPECT_EQ(first->GetElementCount(), 1);
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
