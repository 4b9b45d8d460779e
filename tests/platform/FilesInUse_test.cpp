// Whether an output's name is a file the program holds: the same file under
// another name (a link, "..") counts, a neighbour with a similar name does
// not; the installed answer and the files an output is made from both count.
// And the extension a save dialog gives a name typed without one.
#include "platform/FilesInUse.h"
#include "platform/Paths.h"
#include "platform/ResourceMessage.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <unistd.h>

namespace {

class FilesInUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName("pelmar");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
        wxMkdir(m_dir + "/sub");
        wxFFile(File("design.dsn"), "wb").Write(wxString("<design/>"));
        wxFFile(File("other.cir"), "wb").Write(wxString("* deck"));
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }
    wxString File(const wxString& name) const { return m_dir + "/" + name; }
    wxString m_dir;
};

// The open files the editor would answer with.
class OpenFiles : public CFilesInUse {
public:
    std::vector<wxString> open, shown;
    std::vector<wxString> Files(bool viewerFiles) const override
    {
        std::vector<wxString> files = open;
        if (viewerFiles)
            files.insert(files.end(), shown.begin(), shown.end());
        return files;
    }
};

TEST_F(FilesInUseTest, TheSameFileUnderAnyNameIsInUse)
{
    ASSERT_EQ(::link(File("design.dsn").fn_str(), File("hard.dsn").fn_str()), 0);
    ASSERT_EQ(::symlink(File("design.dsn").fn_str(), File("soft.dsn").fn_str()), 0);
    const std::vector<wxString> held = {File("design.dsn")};
    const struct {
        wxString name;
        bool same;
    } cases[] = {
        {File("design.dsn"), true},
        {File("sub/../design.dsn"), true},
        {File("hard.dsn"), true},
        {File("soft.dsn"), true},
        {File("design.cir"), false},   // not there
        {File("other.cir"), false},    // there, another file
        {File("design.dsn.backup"), false},
        {wxString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.utf8_string());
        EXPECT_EQ(pelmar::IsSameFileAsAny(c.name, held), c.same);
    }
    // A name that does not exist is the same as a held name that does not either.
    EXPECT_TRUE(pelmar::IsSameFileAsAny(File("sub/../new.dsn"), {File("new.dsn")}));
}

TEST_F(FilesInUseTest, AnOutputIsRefusedWithAMessageOverAFileInUse)
{
    OpenFiles files;
    files.open = {File("design.dsn")};
    files.shown = {File("other.cir")};
    CFilesInUse* previous = CFilesInUse::Install(&files);
    const struct {
        const char* what;
        wxString name;
        pelmar::OutputKind kind;
        std::vector<wxString> read;
        bool refused;
    } cases[] = {
        {"an open design", File("design.dsn"), pelmar::OutputKind::Text, {}, true},
        {"a shown file, by a text output", File("other.cir"), pelmar::OutputKind::Text, {}, false},
        {"a shown file, by a picture", File("other.cir"), pelmar::OutputKind::Other, {}, true},
        {"the file it is made from", File("made.cir"), pelmar::OutputKind::Text, {File("made.cir")}, true},
        {"a new file", File("new.cir"), pelmar::OutputKind::Other, {File("design.dsn")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pelmar::MessageCapture messages;
        EXPECT_EQ(pelmar::MayWriteOutput(c.name, c.kind, c.read), !c.refused);
        ASSERT_EQ(messages.Messages().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.Messages()[0].text, pelmar::FileInUseText(c.name));
            EXPECT_NE(pelmar::FileInUseText(c.name).Find(c.name), wxNOT_FOUND);
        }
    }
    CFilesInUse::Install(previous);
    // Without the editor nothing is open.
    EXPECT_FALSE(pelmar::WouldReplaceFileInUse(File("design.dsn"), pelmar::OutputKind::Other));
}

TEST(DefaultExtension, OnlyANameWithoutOneGetsIt)
{
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/d/deck", "cir", "/d/deck.cir"},
        {"/d/deck", ".cir", "/d/deck.cir"},
        {"/d/v1.2/deck", "cir", "/d/v1.2/deck.cir"},
        {"/d/.sim/deck", "cir", "/d/.sim/deck.cir"},
        {"/d/.deck", "cir", "/d/.deck.cir"},
        {"/d/deck.net", "cir", "/d/deck.net"},
        {"/d/deck", "", "/d/deck"},
        {"", "cir", ""},
        {"/d/", "cir", "/d/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(pelmar::WithDefaultExtension(wxString::FromUTF8(c.path), wxString::FromUTF8(c.extension)),
                  wxString::FromUTF8(c.expected));
    }
}

}  // namespace
