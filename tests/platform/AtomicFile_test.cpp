#include "platform/AtomicFile.h"
#include "platform/FileTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace pelmar {
namespace {

using pelmar::test::ReadAll;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = wxFileName::CreateTempFileName("pelmar"); wxRemoveFile(m_dir); wxMkdir(m_dir); }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }
    size_t FileCount() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(m_dir, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    }
    wxString m_dir;
};

TEST_F(AtomicFileTest, ReplacesTheTargetOnlyOnCommit)
{
    const wxString path = m_dir + "/a.dsn";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    {
        AtomicFile f(path);
        ASSERT_TRUE(f.Write("new contents"));
        EXPECT_EQ(ReadAll(path), "old");  // not yet visible
    }  // destroyed without Commit: discarded
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(FileCount(), 1u);  // no temporary left behind

    AtomicFile f(path);
    ASSERT_TRUE(f.Write("new contents"));
    ASSERT_TRUE(f.Commit());
    EXPECT_EQ(ReadAll(path), "new contents");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, FailureInAMissingFolderIsReported)
{
    wxString error;
    EXPECT_FALSE(WriteFileAtomically(m_dir + "/no/such/dir/x.dsn", "x", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pelmar
