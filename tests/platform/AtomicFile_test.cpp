#include "platform/AtomicFile.h"
#include "platform/FileSizeLimit.h"
#include "platform/FileTestSupport.h"
#include "platform/LocaleTextFile.h"
#include "platform/WriteTarget.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace pelmar {
namespace {

namespace fs = std::filesystem;
using pelmar::test::ReadAll;

// A path of exactly length bytes under root: folders made down to where a
// name of some 100 bytes, ending with ext, ends it.
std::string PathOfLength(const std::string& root, std::size_t length, char letter, const std::string& ext)
{
    std::string path = root;
    while (length - path.size() > 1 + 255) {
        path += "/" + std::string(std::min<std::size_t>(200, length - path.size() - 102), letter);
        fs::create_directory(path);
    }
    return path + "/" + std::string(length - path.size() - 1 - ext.size(), 'p') + ext;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = wxFileName::CreateTempFileName("pelmar"); wxRemoveFile(m_dir); wxMkdir(m_dir); }
    void TearDown() override
    {
        // Folders a test made read-only are opened again so they can go.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(Utf8(m_dir), ec); !ec && it != fs::end(it); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Utf8(m_dir), ec);
    }
    size_t FileCount() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(m_dir, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    }
    static std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void Put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Every name in the folders, hidden ones too: what a write left behind.
    static std::vector<std::string> Names(const std::vector<std::string>& folders)
    {
        std::vector<std::string> names;
        for (const std::string& folder : folders)
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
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
    EXPECT_NE(error.Find(m_dir + "/no/such/dir/x.dsn"), wxNOT_FOUND) << error;
    EXPECT_NE(error.Find(wxS("папки ") + m_dir + "/no/such/dir"), wxNOT_FOUND) << error;
}

// Each place a user's file may be: the bytes land in the file the name means
// (through links, in place for hard links and read-only folders), with its
// mode, and nothing is left beside it; or the write is refused with a message
// that names the file and why, and the old bytes stay.
TEST_F(AtomicFileTest, EveryPlaceAFileMayBeTakesTheBytesOrSaysWhyNot)
{
    const std::string base = Utf8(m_dir);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct Case {
        std::string root;     // the case's own folder
        std::string name;     // the path written, as the user names it
        std::string real;     // the file that must hold the bytes (written) or keep them (refused)
        std::vector<std::string> links;  // names that must stay symbolic links
        std::vector<std::string> others; // more names that must show the new bytes
        std::vector<std::string> folders; // folders that must hold nothing more after the write
    };
    const std::string oldBytes = "old design";
    const std::string newBytes = "new design\n";
    const struct Row {
        const char* what;
        std::function<void(Case&)> make;
        bool written;
        mode_t mode;                 // the mode the written file must have (0: not checked)
        std::vector<const char*> says;  // what the refusal's text holds besides the name
    } rows[] = {
        {"a new file", [](Case& c) { c.name = c.real = c.root + "/new.dsn"; }, true, 0666 & ~mask, {}},
        {"a file of mode 0640",
         [&](Case& c) {
             c.name = c.real = c.root + "/kept.dsn";
             Put(c.real, oldBytes);
             ::chmod(c.real.c_str(), 0640);
         },
         true, 0640, {}},
        {"a link to a file in the same folder",
         [&](Case& c) {
             c.real = c.root + "/real.dsn";
             Put(c.real, oldBytes);
             ::chmod(c.real.c_str(), 0604);
             c.name = c.root + "/linked.dsn";
             fs::create_symlink("real.dsn", c.name);
             c.links = {c.name};
         },
         true, 0604, {}},
        {"a link to a file in another folder",
         [&](Case& c) {
             fs::create_directory(c.root + "/elsewhere");
             c.real = c.root + "/elsewhere/real.dsn";
             Put(c.real, oldBytes);
             c.name = c.root + "/linked.dsn";
             fs::create_symlink(c.real, c.name);
             c.links = {c.name};
             c.folders = {c.root + "/elsewhere"};
         },
         true, 0, {}},
        {"a chain of links over two folders",
         [&](Case& c) {
             fs::create_directory(c.root + "/a");
             fs::create_directory(c.root + "/b");
             c.real = c.root + "/b/real.dsn";
             Put(c.real, oldBytes);
             fs::create_symlink("../b/real.dsn", c.root + "/a/middle.dsn");
             c.name = c.root + "/first.dsn";
             fs::create_symlink("a/middle.dsn", c.name);
             c.links = {c.name, c.root + "/a/middle.dsn"};
             c.folders = {c.root + "/a", c.root + "/b"};
         },
         true, 0, {}},
        {"a link to a file not made yet",
         [&](Case& c) {
             fs::create_directory(c.root + "/later");
             c.real = c.root + "/later/made.dsn";
             c.name = c.root + "/ahead.dsn";
             fs::create_symlink(c.real, c.name);
             c.links = {c.name};
         },
         true, 0, {}},
        {"a file with a second hard link",
         [&](Case& c) {
             c.name = c.real = c.root + "/one.dsn";
             Put(c.real, oldBytes);
             ::chmod(c.real.c_str(), 0600);
             fs::create_hard_link(c.real, c.root + "/two.dsn");
             c.others = {c.root + "/two.dsn"};
         },
         true, 0600, {}},
        {"a read-only file",
         [&](Case& c) {
             c.name = c.real = c.root + "/fixed.dsn";
             Put(c.real, oldBytes);
             ::chmod(c.real.c_str(), 0444);
         },
         false, 0, {"только для чтения"}},
        {"a link to a read-only file",
         [&](Case& c) {
             c.real = c.root + "/fixed.dsn";
             Put(c.real, oldBytes);
             ::chmod(c.real.c_str(), 0444);
             c.name = c.root + "/link.dsn";
             fs::create_symlink("fixed.dsn", c.name);
             c.links = {c.name};
         },
         false, 0, {"только для чтения"}},
        {"a file in a read-only folder",
         [&](Case& c) {
             fs::create_directory(c.root + "/shelf");
             c.name = c.real = c.root + "/shelf/in.dsn";
             Put(c.real, oldBytes);
             ::chmod(c.real.c_str(), 0620);
             ::chmod((c.root + "/shelf").c_str(), 0555);
             c.folders = {c.root + "/shelf"};
         },
         true, 0620, {}},
        {"a new file in a read-only folder",
         [&](Case& c) {
             fs::create_directory(c.root + "/shelf");
             c.name = c.real = c.root + "/shelf/new.dsn";
             ::chmod((c.root + "/shelf").c_str(), 0555);
         },
         false, 0, {"папка", "только для чтения"}},
        {"a missing folder", [](Case& c) { c.name = c.real = c.root + "/gone/x.dsn"; }, false, 0, {"папки", "нет"}},
        {"a folder under the name",
         [](Case& c) {
             c.name = c.real = c.root + "/folder.dsn";
             fs::create_directory(c.name);
         },
         false, 0, {"не обычный файл"}},
        {"a loop of links",
         [](Case& c) {
             c.name = c.real = c.root + "/loop.dsn";
             fs::create_symlink("loop.dsn", c.name);
         },
         false, 0, {}},
        {"a name with spaces", [](Case& c) { c.name = c.real = c.root + "/my design v2.dsn"; }, true, 0, {}},
        {"a name in Cyrillic letters", [](Case& c) { c.name = c.real = c.root + "/Усилитель.dsn"; }, true, 0, {}},
        {"a name with a leading dash", [](Case& c) { c.name = c.real = c.root + "/-rf.dsn"; }, true, 0, {}},
        {"a name of 255 bytes",
         [&](Case& c) {
             std::string name;
             while (name.size() + 2 + 4 <= 255)
                 name += "Ж";
             name += std::string(255 - 4 - name.size(), 'x') + ".dsn";
             c.name = c.real = c.root + "/" + name;
             Put(c.real, oldBytes);
         },
         true, 0, {}},
        {"a name of 248 bytes",
         [](Case& c) { c.name = c.real = c.root + "/" + std::string(244, 'n') + ".dsn"; }, true, 0, {}},
        {"a path of 4095 bytes",
         [](Case& c) { c.name = c.real = PathOfLength(c.root, 4095, 'd', ".dsn"); }, true, 0, {}},
        {"a path of 4088 bytes",
         [&](Case& c) {
             c.name = c.real = PathOfLength(c.root, 4088, 'e', ".dsn");
             Put(c.real, oldBytes);
         },
         true, 0, {}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Case c;
        c.root = base + "/case" + std::to_string(++index);
        fs::create_directory(c.root);
        row.make(c);
        if (::testing::Test::HasFatalFailure())
            return;
        c.folders.push_back(c.root);
        const bool existed = ::access(c.real.c_str(), F_OK) == 0;
        const std::string before = existed ? Bytes(c.real) : std::string();
        const std::vector<std::string> namesBefore = Names(c.folders);
        wxString error;
        const bool written = WriteFileAtomically(wxString::FromUTF8(c.name), newBytes, &error);
        EXPECT_EQ(written, row.written) << error;
        if (row.written) {
            EXPECT_EQ(Bytes(c.real), newBytes);
            for (const std::string& other : c.others)
                EXPECT_EQ(Bytes(other), newBytes) << other;
            struct stat status {};
            ASSERT_EQ(::stat(c.real.c_str(), &status), 0);
            if (row.mode != 0) {
                EXPECT_EQ(status.st_mode & 07777, row.mode);
            }
            EXPECT_EQ(status.st_nlink, 1u + c.others.size());
            std::vector<std::string> expected = namesBefore;
            if (!existed && std::find(expected.begin(), expected.end(), c.real) == expected.end() &&
                std::find(c.folders.begin(), c.folders.end(), fs::path(c.real).parent_path().string()) !=
                    c.folders.end())
                expected.push_back(c.real);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Names(c.folders), expected) << "a temporary file was left behind, or a link replaced";
        } else {
            EXPECT_NE(error.Find(wxString::FromUTF8(c.name)), wxNOT_FOUND) << error;
            for (const char* part : row.says)
                EXPECT_NE(error.Find(wxString::FromUTF8(part)), wxNOT_FOUND) << error;
            if (existed) {
                EXPECT_EQ(Bytes(c.real), before);
            }
            EXPECT_EQ(Names(c.folders), namesBefore);
        }
        for (const std::string& link : c.links)
            EXPECT_TRUE(fs::is_symlink(link)) << link << " is no longer a link";
    }
}

// The superuser may give the file back to its owner: a design another user
// owns stays theirs when the superuser saves it.
TEST_F(AtomicFileTest, TheOwnerOfAReplacedFileStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file another user's";
    const std::string path = Utf8(m_dir) + "/theirs.dsn";
    Put(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(WriteFileAtomically(wxString::FromUTF8(path), "new"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// A disk that fills half-way: the write is a failure that names the file and
// why, and the old file stays whole, whether it is replaced by a rename or
// written in place (a hard link, a read-only folder).
TEST_F(AtomicFileTest, ADiskThatFillsLeavesTheOldFileWhole)
{
    const std::string base = Utf8(m_dir);
    const std::string oldBytes = "old design, short\n";
    const std::string newBytes(64 * 1024, 'n');
    fs::create_directory(base + "/shelf");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"a file replaced by a rename", base + "/plain.dsn"},
        {"a file with a second hard link", base + "/linked.dsn"},
        {"a file in a read-only folder", base + "/shelf/in.dsn"},
    };
    for (const auto& c : cases)
        Put(c.path, oldBytes);
    fs::create_hard_link(base + "/linked.dsn", base + "/second.dsn");
    ::chmod((base + "/shelf").c_str(), 0555);
    const std::vector<std::string> names = Names({base, base + "/shelf"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString error;
        {
            const test::FileSizeLimit full(16 * 1024);
            ASSERT_TRUE(full.Holds());
            EXPECT_FALSE(WriteFileAtomically(wxString::FromUTF8(c.path), newBytes, &error));
        }
        EXPECT_NE(error.Find(wxString::FromUTF8(c.path)), wxNOT_FOUND) << error;
        EXPECT_NE(error.Find(SystemErrorText(EFBIG)), wxNOT_FOUND) << error;
        EXPECT_EQ(Bytes(c.path), oldBytes);
    }
    EXPECT_EQ(Bytes(base + "/second.dsn"), oldBytes);
    EXPECT_EQ(Names({base, base + "/shelf"}), names);
}

// A text file (a deck, its report) checks every write and its close: on a full
// disk Close fails naming the file, and the old file stays as it was.
TEST_F(AtomicFileTest, ATextFileOnAFullDiskFailsAtItsClose)
{
    const std::string path = Utf8(m_dir) + "/deck.cir";
    Put(path, "* the old deck\n.end\n");
    CLocaleTextFile file;
    ASSERT_TRUE(file.Open(wxString::FromUTF8(path), "w+"));
    {
        const test::FileSizeLimit full(4 * 1024);
        ASSERT_TRUE(full.Holds());
        for (int i = 0; i < 1000; ++i)
            file.Write(wxS("R1 in out 1k\n"));
        EXPECT_FALSE(file.Close());
    }
    EXPECT_NE(file.Error().Find(wxString::FromUTF8(path)), wxNOT_FOUND) << file.Error();
    EXPECT_EQ(Bytes(path), "* the old deck\n.end\n");
    EXPECT_EQ(FileCount(), 1u);

    // Without the limit the same text reaches the file, read back before it is closed.
    ASSERT_TRUE(file.Open(wxString::FromUTF8(path), "w+"));
    file.Write(wxS("R1 in out 1k\n"));
    file.Rewind();
    wxString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, wxS("R1 in out 1k\n"));
    file.Write(wxS(".end\n"));
    EXPECT_TRUE(file.Close()) << file.Error();
    EXPECT_EQ(Bytes(path), "R1 in out 1k\n.end\n");
}

}  // namespace
}  // namespace pelmar
