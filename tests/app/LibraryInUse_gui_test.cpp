// A library that an open document uses cannot be converted while that
// document is open: the running editor answers the libraries' in-use question
// from its open documents.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <memory>

#include "EditorSession.h"
#include "PreviewLibrary.h"
#include "app/windows/DesignDocument.h"
#include "model/StreamMemory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"

namespace {

// A sheet that edits an element of one library, as a symbol editor's sheet does.
class ElementSheet : public CTavrinDoc {
public:
    ElementSheet(CSheetOwner* owner, const CLibraryStore* store) : CTavrinDoc(owner), m_store(store) {}
    bool UsesLibraryStore(const CLibraryStore* store) const override { return store == m_store; }

private:
    const CLibraryStore* m_store;
};

class LibraryInUseTest : public EditorSessionTest {
protected:
    void TearDown() override
    {
        DiscardChanges();
        EditorSessionTest::TearDown();
        DeleteOpenLibraries();
    }

    // A new design whose last sheet edits an element of the store.
    wxDocument* OpenElementUser(const CLibraryStore* store)
    {
        wxDocument* user = Manager().CreateNewDocument();
        if (!user)
            return nullptr;
        Idle();
        CTavrinMultiDoc& design = dynamic_cast<CDesignDocument*>(user)->GetDesign();
        design.InsertSheet(design.GetSheetCount(), std::make_unique<ElementSheet>(&design, store));
        return user;
    }

    TempFolder folder;
};

TEST_F(LibraryInUseTest, ALibraryAnOpenDocumentEditsIsNotConvertedUntilTheDocumentCloses)
{
    const wxString path = folder.File(wxS("parts"));
    WriteEmptyLegacyIndex(path);
    CLibraryStore* legacy = AddOpenLibrary(OpenLibraryStore(path));
    ASSERT_TRUE(legacy->IsLegacyFormat());
    EXPECT_FALSE(IsLibraryStoreInUse(*legacy)) << "the start-up design uses no library";

    // A second design whose second sheet edits an element of the library.
    wxDocument* user = OpenElementUser(legacy);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(IsLibraryStoreInUse(*legacy));
    CLibraryDb other;
    EXPECT_FALSE(IsLibraryStoreInUse(other));

    {
        CFileReport report;
        EXPECT_EQ(ConvertLibraryToDb(legacy, report), nullptr);
        ASSERT_EQ(report.Count(), 1u);
        EXPECT_EQ(CFileReport::TextOf(report.Entries()[0]), ResourceText(32793));
    }
    EXPECT_EQ(GetOpenLibraryAt(0), legacy);
    EXPECT_TRUE(wxFileExists(path + wxS(".idx")));
    EXPECT_FALSE(wxFileExists(path + wxS(".mdb")));

    // Closed, the document no longer holds the library back.
    DiscardChanges();
    ASSERT_TRUE(Manager().CloseDocument(user));
    Idle();
    EXPECT_FALSE(IsLibraryStoreInUse(*legacy));
    pelmar::MessageCapture messages;
    CFileReport report;
    CLibraryStore* converted = ConvertLibraryToDb(legacy, report);
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_FALSE(converted->IsLegacyFormat());
    EXPECT_TRUE(wxFileExists(path + wxS(".mdb")));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LibraryInUseTest, NothingIsInUseOnceTheEditorHasStopped)
{
    CLibraryDb store;
    ASSERT_NE(OpenElementUser(&store), nullptr);
    ASSERT_TRUE(IsLibraryStoreInUse(store));
    DiscardChanges();
    Stop();
    EXPECT_FALSE(IsLibraryStoreInUse(store)) << "the editor takes its query away with it";
    Start();
}

}  // namespace
