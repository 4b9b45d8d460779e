// The library document without its window: the name order, the current
// element after every change of the store, and the element operations
// (delete, copy into another library, export and import).
#include <gtest/gtest.h>

#include "model/StreamMemory.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryDrawing.h"
#include "symbols/LibraryFile.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/OpenLibraries.h"

using namespace library_test;

namespace {

std::unique_ptr<CLibraryDrawing> PinAndRect()
{
    auto drawing = std::make_unique<CLibraryDrawing>();
    CStreamMemory stream;
    stream.Write(kPinAndRectDrawing.data(), static_cast<UINT>(kPinAndRectDrawing.size()));
    stream.SetPosition(0);
    EXPECT_TRUE(drawing->LoadFrom(stream));
    return drawing;
}

// Counts how often the document asks its views to show it again.
class CountingDoc : public CLibraryDoc {
public:
    int updates = 0;

protected:
    void UpdateViews() override { ++updates; }
};

class LibraryDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallSymbolFamilies(); }
    void TearDown() override { DeleteOpenLibraries(); }

    // A database library holding one element per name, stored in that order.
    CLibraryDb* MakeLibrary(const wxString& name, const std::vector<const char*>& names)
    {
        auto db = std::make_unique<CLibraryDb>();
        EXPECT_TRUE(db->Create(folder.File(name)));
        for (const char* n : names) {
            CLibraryStoreNameSet element = Element({Name(n, "part", "U?", {Field("Value", "", "1k", 0)})});
            EXPECT_TRUE(db->StoreSymbol(element, *PinAndRect()));
        }
        return static_cast<CLibraryDb*>(AddOpenLibrary(std::move(db)));
    }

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
    CLibraryDb* db = MakeLibrary(wxS("lib"), {"b", "R", "a", "Z", "B", "R"});
    CLibraryDoc doc;
    doc.SetStore(db);
    EXPECT_EQ(doc.GetTitle(), db->GetPath());
    EXPECT_TRUE(doc.UsesStore(db));
    EXPECT_FALSE(doc.UsesStore(nullptr));
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("B"), wxS("R"), wxS("R"), wxS("Z"), wxS("a"), wxS("b")}));
    EXPECT_EQ(doc.GetCurrentElement(), -1);
    ASSERT_NE(doc.FindElementByIndex(1), nullptr);
    ASSERT_NE(doc.FindElementByIndex(2), nullptr);
    EXPECT_LT(doc.FindElementByIndex(1)->GetId(), doc.FindElementByIndex(2)->GetId());
    EXPECT_EQ(doc.FindElementByIndex(6), nullptr);
    EXPECT_EQ(doc.FindElementByIndex(-1), nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryDocTest, EveryChangeOfTheStoreMakesTheElementStoredLastCurrent)
{
    CLibraryDb* db = MakeLibrary(wxS("lib"), {"M", "A"});
    CountingDoc doc;
    doc.SetStore(db);

    CLibraryStoreNameSet fresh = Element({Name("K", "new")});
    ASSERT_TRUE(db->StoreSymbol(fresh, *PinAndRect()));
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("A"), wxS("K"), wxS("M")}));
    EXPECT_EQ(doc.GetCurrentElement(), 1) << "K was stored last";
    EXPECT_EQ(doc.updates, 1);

    // Deleting through the document: the order follows, the last stored stays current.
    ASSERT_TRUE(doc.DeleteElement(2));
    EXPECT_EQ(Shown(doc), (std::vector<wxString>{wxS("A"), wxS("K")}));
    EXPECT_EQ(doc.GetCurrentElement(), 1);
    EXPECT_EQ(doc.updates, 2);
    EXPECT_FALSE(doc.DeleteElement(5)) << "past the end: nothing";
    ASSERT_TRUE(doc.DeleteElement(0));
    ASSERT_TRUE(doc.DeleteElement(0));
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_EQ(doc.GetCurrentElement(), -1) << "an empty library has none";

    // The store leaves the list: the document shows nothing and keeps no pointer.
    RemoveOpenLibrary(db);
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
    ASSERT_TRUE(doc.CopyElementTo(0, *second));
    EXPECT_EQ(first->GetElementCount(), 2) << "the source keeps its element";
    ASSERT_EQ(second->GetElementCount(), 1);
    CLibraryDoc secondDoc;
    secondDoc.SetStore(second);
    ASSERT_TRUE(secondDoc.ExportAll(folder.File(wxS("second.xml"))));
    doc.SetCurrentElement(0);
    ASSERT_TRUE(doc.ExportCurrentElement(folder.File(wxS("c.xml"))));
    EXPECT_EQ(ReadBytes(folder.File(wxS("second.xml"))), ReadBytes(folder.File(wxS("c.xml"))));
    EXPECT_NE(ReadBytes(folder.File(wxS("c.xml"))).find("<DEFAULT>1k</DEFAULT>"), std::string::npos);
    EXPECT_FALSE(doc.CopyElementTo(7, *second));

    // Every element exported and imported into a third library: equal by value.
    ASSERT_TRUE(doc.ExportAll(folder.File(wxS("first.xml"))));
    CLibraryDb* third = MakeLibrary(wxS("third"), {});
    CLibraryDoc thirdDoc;
    thirdDoc.SetStore(third);
    EXPECT_EQ(thirdDoc.Import(folder.File(wxS("first.xml"))), 2);
    EXPECT_EQ(Shown(thirdDoc), Shown(doc));
    ASSERT_TRUE(thirdDoc.ExportAll(folder.File(wxS("third.xml"))));
    EXPECT_EQ(ReadBytes(folder.File(wxS("third.xml"))), ReadBytes(folder.File(wxS("first.xml"))));

    // A read-only library takes no copy; its report says nothing was stored.
    CLibraryFile legacy;
    legacy.Create(folder.File(wxS("old")));
    EXPECT_FALSE(doc.CopyElementTo(0, legacy));
    doc.SetCurrentElement(-1);
    EXPECT_FALSE(doc.ExportCurrentElement(folder.File(wxS("nothing.xml"))));
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
