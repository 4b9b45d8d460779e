/*
 * Tests RegisterFileType against a throwaway XDG_DATA_HOME. Registration must write a shared MIME
 * package and a desktop entry with an open command and a print action. It keeps an entry that
 * already names the same program, and rewrites one that names another path, an old print form or
 * no commands. It must quote the program path by the Exec rules, write through a symlinked entry,
 * and return false when the data folder cannot be made.
 */
#include "platform/DesktopFileType.h"
#include "platform/FileTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>
#include <unistd.h>

namespace {

using pelmar::test::ReadAll;

// Each test gets its own desktop data folder, so nothing reaches the user's.
class FileTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateTempFileName makes a file to claim a unique name; it is removed and a folder made
        // under the same name.
        m_dir = wxFileName::CreateTempFileName("pelmar");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
        // The data folder itself does not exist yet, so registration has to create
        // data/mime/packages and data/applications on its own; the 1 overwrites any value the
        // user's environment had.
        setenv("XDG_DATA_HOME", (m_dir + "/data").utf8_str(), 1);
    }
    void TearDown() override
    {
        // Unset before the folder goes, so no later code resolves desktop data to a deleted path.
        unsetenv("XDG_DATA_HOME");
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    // The file name is what RegisterFileType is expected to produce, not something the test passes
    // in.
    wxString MimeFile() const { return m_dir + "/data/mime/packages/pelmar-design.xml"; }
    wxString DesktopFile() const { return m_dir + "/data/applications/pelmar-design.desktop"; }
    wxString m_dir;
};

TEST_F(FileTypeTest, WritesTheMimeTypeAndTheDesktopEntry)
{
    // The MIME type name is not passed in: it is derived, and the extension ".dsn" becomes the
    // glob "*.dsn".
    EXPECT_TRUE(RegisterFileType(".dsn", "Pelmar design", "/opt/pelmar/bin/pelmar"));
    const wxString mime = ReadAll(MimeFile());
    EXPECT_NE(mime.Find("<mime-type type=\"application/x-pelmar-design\">"), wxNOT_FOUND);
    EXPECT_NE(mime.Find("<glob pattern=\"*.dsn\"/>"), wxNOT_FOUND);
    EXPECT_NE(mime.Find("<comment>Pelmar design</comment>"), wxNOT_FOUND);
    const wxString desktop = ReadAll(DesktopFile());
    EXPECT_TRUE(desktop.StartsWith("[Desktop Entry]\n"));
    // The program path is written in double quotes and %f is the file argument.
    EXPECT_NE(desktop.Find("\nExec=\"/opt/pelmar/bin/pelmar\" %f\n"), wxNOT_FOUND);
    EXPECT_NE(desktop.Find("\nMimeType=application/x-pelmar-design;\n"), wxNOT_FOUND);
    EXPECT_NE(desktop.Find("\nActions=print;\n"), wxNOT_FOUND);
    EXPECT_NE(desktop.Find("[Desktop Action print]\n"), wxNOT_FOUND);
    // The print action runs the same program with -p before the file.
    EXPECT_NE(desktop.Find("\nExec=\"/opt/pelmar/bin/pelmar\" -p %f\n"), wxNOT_FOUND);
}

TEST_F(FileTypeTest, KeepsTheUsersEditsAndMendsAnEntryOfAnotherProgram)
{
    ASSERT_TRUE(RegisterFileType(".dsn", "Pelmar design", "/opt/pelmar/bin/pelmar"));
    // The user's own edits survive the next start of the same program.
    const wxString edited = ReadAll(DesktopFile()) + "Keywords=schematic;\n";
    // Appending a key changes the file without changing either Exec line, so an unchanged second
    // run proves the entry is kept whole rather than rewritten.
    ASSERT_TRUE(wxFFile(DesktopFile(), "wb").Write(edited));
    // With the package gone, the second run must write it again even though it keeps the desktop
    // entry.
    wxRemoveFile(MimeFile());
    EXPECT_TRUE(RegisterFileType(".dsn", "Pelmar design", "/opt/pelmar/bin/pelmar"));
    EXPECT_EQ(ReadAll(DesktopFile()), edited);
    EXPECT_NE(ReadAll(MimeFile()).Find("*.dsn"), wxNOT_FOUND);
    // An entry naming where the program was, or printing with the old form,
    // is written again for the program that starts.
    const struct {
        const char* what;
        wxString entry;
    } stale[] = {
        {"a moved program", "[Desktop Entry]\nExec=\"/opt/pelmar/bin/pelmar\" %f\n"
                            "[Desktop Action print]\nExec=\"/opt/pelmar/bin/pelmar\" -p %f\n"},
        {"the old print form", "[Desktop Entry]\nExec=\"/other/pelmar\" %f\n"
                               "[Desktop Action print]\nExec=\"/other/pelmar\" /p %f\n"},
        {"no commands at all", "edited"},
    };
    // Each entry is registered for /other/pelmar: the first names /opt/pelmar, the second prints
    // with /p instead of -p, the third has no Exec at all.
    for (const auto& c : stale) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(wxFFile(DesktopFile(), "wb").Write(c.entry));
        EXPECT_TRUE(RegisterFileType(".dsn", "Pelmar design", "/other/pelmar"));
        const wxString desktop = ReadAll(DesktopFile());
        EXPECT_NE(desktop.Find("\nExec=\"/other/pelmar\" %f\n"), wxNOT_FOUND) << desktop;
        EXPECT_NE(desktop.Find("\nExec=\"/other/pelmar\" -p %f\n"), wxNOT_FOUND) << desktop;
        // No trace of /opt/pelmar may survive, so a mended entry is written whole, not patched
        // line by line.
        EXPECT_EQ(desktop.Find("/opt/pelmar"), wxNOT_FOUND) << desktop;
    }
}

TEST_F(FileTypeTest, ProgramPathsWithSpecialCharactersAreQuoted)
{
    // The path holds a space, a dollar sign, a double quote and a percent sign, the characters
    // Exec quoting treats specially.
    ASSERT_TRUE(RegisterFileType(".dsn", "Pelmar design", "/opt/my apps/$pel\"mar%"));
    const wxString desktop = ReadAll(DesktopFile());
    // Exec quoting escapes " $ with a backslash (itself escaped in the file) and doubles %.
    EXPECT_NE(desktop.Find("\nExec=\"/opt/my apps/\\\\$pel\\\\\"mar%%\" %f\n"), wxNOT_FOUND) << desktop;
}

// Desktop files kept elsewhere and linked in (a user's dotfiles): the entry
// mended goes into the file the link names, and the link stays.
TEST_F(FileTypeTest, AnEntryThatIsALinkStaysOne)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_dir + "/dotfiles", wxS_DIR_DEFAULT));
    ASSERT_TRUE(wxFileName::Mkdir(m_dir + "/data/applications", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFFile(m_dir + "/dotfiles/entry.desktop", "wb").Write(wxString("[Desktop Entry]\nExec=/old/place/pelmar %f\n"));
    // The entry path is a symlink into dotfiles, and its target has an unquoted Exec naming an old
    // place.
    ASSERT_EQ(symlink((m_dir + "/dotfiles/entry.desktop").utf8_str(), DesktopFile().utf8_str()), 0);
    EXPECT_TRUE(RegisterFileType(".dsn", "Pelmar design", "/opt/pelmar/bin/pelmar"));
    // NO_FOLLOW tests the link itself, so replacing the link with a regular file would fail here.
    EXPECT_TRUE(wxFileName::Exists(DesktopFile(), wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_NE(ReadAll(m_dir + "/dotfiles/entry.desktop").Find("\nExec=\"/opt/pelmar/bin/pelmar\" %f\n"), wxNOT_FOUND);
}

TEST_F(FileTypeTest, FailsQuietlyWhereNothingCanBeWritten)
{
    // A plain file where the data folder should be makes every subfolder impossible to create.
    wxFFile(m_dir + "/data", "wb").Write(wxString("a file, not a folder"));
    EXPECT_FALSE(RegisterFileType(".dsn", "Pelmar design", "/opt/pelmar/bin/pelmar"));
}

}  // namespace
