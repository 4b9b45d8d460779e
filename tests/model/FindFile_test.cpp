/*
 * Checks FindFile's wildcard search and FindFileIgnoringExtensionCase against a temporary folder
 * of known files. SetUp creates the folder and fills it, and TearDown deletes it recursively. All
 * drains a search through IsValid, GetFileName and FindNext, then checks that the exhausted search
 * stays finished. The expectations fix the listing to name order, with folders left out and letter
 * case folded only in the extension.
 */
#include "model/FindFile.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

class FindFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateTempFileName creates a file under a unique name, which is then removed and remade
        // as a directory so each test gets a folder of its own.
        m_dir = wxFileName::CreateTempFileName("pelmar");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
        for (const char* name : {"a.idx", "b.IDX", "a.m00", "lib.mdb", "noext", "c.idx.old"})
            wxFFile(m_dir + "/" + name, "wb").Write(wxString("x"));
        // A directory whose name matches "*.idx", there to show that searches and lookups skip
        // folders.
        wxMkdir(m_dir + "/folder.idx");
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    std::vector<wxString> All(const wxString& pattern)
    {
        std::vector<wxString> names;
        FindFile search(pattern);
        if (search.IsValid()) {
            // A do-while is needed because a valid search already holds its first match before
            // FindNext is called.
            do
                names.push_back(search.GetFileName());
            while (search.FindNext());
        }
        // Once FindNext has returned false, the search must report invalid, give an empty name and
        // keep returning false.
        EXPECT_FALSE(search.IsValid());
        EXPECT_EQ(search.GetFileName(), "");
        EXPECT_FALSE(search.FindNext());
        return names;
    }
    wxString m_dir;
};

TEST_F(FindFileTest, MatchesWildcardsInNameOrder)
{
    struct Case {
        const char* pattern;
        std::vector<wxString> names;
    };
    // "*.idx" also finds b.IDX, so wildcard extensions match in any case. "*.*" also matches noext
    // and c.idx.old. The folder folder.idx appears in no listing.
    const Case cases[] = {
        {"*.idx", {"a.idx", "b.IDX"}},
        {"*.mdb", {"lib.mdb"}},
        {"?.m0?", {"a.m00"}},
        {"a.*", {"a.idx", "a.m00"}},
        {"*.*", {"a.idx", "a.m00", "b.IDX", "c.idx.old", "lib.mdb", "noext"}},
        {"*.xml", {}},
        {"noext", {"noext"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(All(m_dir + "/" + c.pattern), c.names) << c.pattern;
}

TEST_F(FindFileTest, AcceptsBackslashSeparators)
{
    // Mixes separators: the folder path uses the platform's separator, and the pattern is joined
    // to it with a backslash.
    wxString pattern = m_dir + "\\*.mdb";
    EXPECT_EQ(All(pattern), std::vector<wxString>{"lib.mdb"});
}

TEST_F(FindFileTest, AMissingFolderFindsNothing)
{
    EXPECT_TRUE(All(m_dir + "/missing/*.idx").empty());
    // A path that ends in a separator, with no name after it, matches nothing.
    EXPECT_TRUE(All(m_dir + "/").empty());
}

TEST_F(FindFileTest, AFileIsFoundWhateverTheCaseOfItsExtension)
{
    struct Case {
        const char* asked;
        const char* found;
    };
    // When nothing matches, the asked path comes back unchanged. Only the last extension is
    // compared without regard to case, never the name before it.
    const Case cases[] = {
        {"lib.mdb", "lib.mdb"},      // as asked
        {"b.idx", "b.IDX"},          // the extension in capitals
        {"a.IDX", "a.idx"},          // and the other way round
        {"a.M00", "a.m00"},
        {"B.idx", "B.idx"},          // the name's own case must match: not found
        {"lib.md", "lib.md"},        // a different extension: not found
        {"c.idx.OLD", "c.idx.old"},  // only the last extension
        {"noext", "noext"},
        {"folder.IDX", "folder.IDX"},  // folders are no files
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFileIgnoringExtensionCase(m_dir + "/" + c.asked), m_dir + "/" + c.found) << c.asked;
    // A path in a missing folder also comes back exactly as asked.
    EXPECT_EQ(FindFileIgnoringExtensionCase(m_dir + "/missing/x.idx"), m_dir + "/missing/x.idx");
}

}  // namespace
