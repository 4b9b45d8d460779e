#include "platform/SettingsFile.h"
#include "platform/FileTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>
#include <optional>

namespace pelmar {
namespace {

using pelmar::test::ReadAll;

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName("pelmar");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
        m_path = m_dir + "/sub/folder/4x12.conf";
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }
    wxString m_dir;
    wxString m_path;
};

TEST_F(SettingsFileTest, KeepsTypedValuesAcrossReopening)
{
    {
        SettingsFile f;
        ASSERT_TRUE(f.OpenFile(m_path));  // creates the folders
        EXPECT_FALSE(f.Get("Units").has_value());
        EXPECT_TRUE(f.SetDword("Units", 2));
        EXPECT_TRUE(f.SetDword("COLOR_WIRE", 0xFFFFFFFFu));
        EXPECT_TRUE(f.SetString("PageSize", "1485,1050"));
        EXPECT_TRUE(f.SetString("Odd", wxString::FromUTF8("tab\there\nnew line \\ back Юникод")));
        EXPECT_TRUE(f.SetString("Empty", ""));
    }
    SettingsFile g;
    ASSERT_TRUE(g.OpenFile(m_path));
    auto units = g.Get("Units");
    ASSERT_TRUE(units);
    EXPECT_EQ(units->type, SettingValue::Type::Dword);
    EXPECT_EQ(units->dword, 2u);
    EXPECT_EQ(g.Get("COLOR_WIRE")->dword, 0xFFFFFFFFu);
    auto page = g.Get("PageSize");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type, SettingValue::Type::String);
    EXPECT_EQ(page->text, "1485,1050");
    EXPECT_EQ(g.Get("Odd")->text, wxString::FromUTF8("tab\there\nnew line \\ back Юникод"));
    ASSERT_TRUE(g.Get("Empty"));
    EXPECT_EQ(g.Get("Empty")->text, "");
    // One value a line: the line break inside a text is escaped.
    EXPECT_NE(ReadAll(m_path).Find("Odd\tsz\ttab\\there\\nnew line \\\\ back"), wxNOT_FOUND);
}

TEST_F(SettingsFileTest, NamesIgnoreCaseAndKeepTheirSpelling)
{
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    f.SetDword("AutoDrag", 1);
    f.SetDword("autodrag", 0);
    ASSERT_TRUE(f.Get("AUTODRAG"));
    EXPECT_EQ(f.Get("AUTODRAG")->dword, 0u);
    EXPECT_EQ(f.Names(), std::vector<wxString>{"autodrag"});
    // A value changes its kind when written with the other kind.
    f.SetString("AutoDrag", "yes");
    EXPECT_EQ(f.Get("autodrag")->type, SettingValue::Type::String);
}

TEST_F(SettingsFileTest, DeleteRemovesTheValueFromTheFile)
{
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    f.SetDword("A", 1);
    f.SetDword("B", 2);
    EXPECT_TRUE(f.Delete("a"));
    EXPECT_TRUE(f.Delete("missing"));
    SettingsFile g;
    ASSERT_TRUE(g.OpenFile(m_path));
    EXPECT_FALSE(g.Get("A"));
    EXPECT_TRUE(g.Get("B"));
}

TEST_F(SettingsFileTest, SeesChangesMadeByAnotherProcess)
{
    SettingsFile mine, theirs;
    ASSERT_TRUE(mine.OpenFile(m_path));
    ASSERT_TRUE(theirs.OpenFile(m_path));
    mine.SetDword("Grid", 5);
    theirs.SetDword("Units", 1);  // must not drop Grid
    ASSERT_TRUE(mine.Get("Units"));
    EXPECT_EQ(mine.Get("Units")->dword, 1u);
    SettingsFile third;
    ASSERT_TRUE(third.OpenFile(m_path));
    ASSERT_TRUE(third.Get("Grid"));
    EXPECT_EQ(third.Get("Grid")->dword, 5u);
}

TEST_F(SettingsFileTest, WritesLeaveNoTemporaryFiles)
{
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    for (int i = 0; i < 5; ++i)
        f.SetDword(wxString::Format("V%d", i), i);
    wxArrayString files;
    wxDir::GetAllFiles(m_dir + "/sub/folder", &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], m_path);
}

// Setting what the file already holds writes nothing (each write is a new
// file renamed over the old one, so the file's inode tells); a new value, a
// new type or a new spelling of the name is written.
TEST_F(SettingsFileTest, AnUnchangedValueIsNotWrittenAgain)
{
    auto inode = [this] {
        struct stat info {};
        return ::stat(m_path.fn_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1LL;
    };
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    ASSERT_TRUE(f.SetDword("Left", 10));
    ASSERT_TRUE(f.SetString("Title", "one"));
    struct Step {
        const char* what;
        std::function<bool()> set;
        bool written;
    } steps[] = {
        {"the same number", [&] { return f.SetDword("Left", 10); }, false},
        {"the same text", [&] { return f.SetString("Title", "one"); }, false},
        {"another number", [&] { return f.SetDword("Left", 11); }, true},
        {"another text", [&] { return f.SetString("Title", "two"); }, true},
        {"a text where a number was", [&] { return f.SetString("Left", ""); }, true},
        {"a new spelling of the name", [&] { return f.SetString("TITLE", "two"); }, true},
    };
    for (const Step& step : steps) {
        const long long before = inode();
        ASSERT_NE(before, -1) << step.what;
        EXPECT_TRUE(step.set()) << step.what;
        EXPECT_EQ(inode() != before, step.written) << step.what;
    }
    // The file was removed behind the store's back: the value is written again.
    ASSERT_TRUE(wxRemoveFile(m_path));
    EXPECT_TRUE(f.SetString("TITLE", "two"));
    SettingsFile g;
    ASSERT_TRUE(g.OpenFile(m_path));
    ASSERT_TRUE(g.Get("title"));
    EXPECT_EQ(g.Get("title")->text, wxString("two"));
}

TEST_F(SettingsFileTest, AFailedWriteKeepsNothing)
{
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    f.SetDword("Kept", 1);
    // A folder where the file should be: no write can replace it, even as root.
    ASSERT_TRUE(wxRemoveFile(m_path));
    ASSERT_TRUE(wxMkdir(m_path));
    EXPECT_FALSE(f.SetDword("Lost", 2));
    EXPECT_FALSE(f.Get("Lost"));
    wxRmdir(m_path);
    SettingsFile g;
    ASSERT_TRUE(g.OpenFile(m_path));
    EXPECT_FALSE(g.Get("Lost"));
}

// A literal with its NUL bytes, as bytes and as text.
using test::Bytes;
template <std::size_t N>
wxString Text(const char (&s)[N])
{
    return wxString::FromUTF8(s, N - 1);
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<std::size_t>(file.Length()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

// A file that cannot be read whole keeps every byte: each change is refused and the
// store says so; once the file is readable again the store works as before.
TEST_F(SettingsFileTest, AFileThatCannotBeReadWholeIsNeverWrittenOver)
{
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    EXPECT_FALSE(f.IsUnreadable());  // no file yet: an empty key
    std::string large = "Keep\tdword\t1\n";
    const std::string filler = "# " + std::string(1021, 'x') + "\n";
    while (static_cast<long long>(large.size()) <= SettingsFile::kMaxFileSize)
        large += filler;
    WriteBytes(m_path, large);

    EXPECT_FALSE(f.Get("Keep"));
    EXPECT_TRUE(f.IsUnreadable());
    EXPECT_FALSE(f.SetDword("Other", 2));
    EXPECT_FALSE(f.SetString("Keep", "lost"));
    EXPECT_FALSE(f.Delete("Keep"));
    EXPECT_TRUE(ReadBytes(m_path) == large);
    SettingsFile fresh;  // the same from the start
    ASSERT_TRUE(fresh.OpenFile(m_path));
    EXPECT_TRUE(fresh.IsUnreadable());
    EXPECT_FALSE(fresh.SetDword("Other", 2));
    EXPECT_TRUE(ReadBytes(m_path) == large);

    // Cut back to a size we read: the values are there again and changes are kept.
    WriteBytes(m_path, "Keep\tdword\t1\n");
    ASSERT_TRUE(f.Get("Keep"));
    EXPECT_FALSE(f.IsUnreadable());
    EXPECT_TRUE(f.SetDword("Other", 2));
    SettingsFile g;
    ASSERT_TRUE(g.OpenFile(m_path));
    EXPECT_EQ(g.Get("Keep")->dword, 1u);
    EXPECT_EQ(g.Get("Other")->dword, 2u);

    // Something that is no file at all (a folder) cannot be read either.
    ASSERT_TRUE(wxRemoveFile(m_path));
    ASSERT_TRUE(wxMkdir(m_path));
    EXPECT_FALSE(g.Get("Keep"));
    EXPECT_TRUE(g.IsUnreadable());
    EXPECT_FALSE(g.SetDword("Other", 3));
    EXPECT_TRUE(wxDirExists(m_path));
    wxRmdir(m_path);
}

// A file just under the reader's limit: one more value would take it past, so
// the change is refused and the file keeps every byte and value; changes that
// keep it within the limit (smaller values, deletions) are written.
TEST_F(SettingsFileTest, AChangeThatWouldTakeTheFilePastTheLimitIsRefused)
{
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));
    ASSERT_TRUE(f.SetDword("Units", 1));
    const std::size_t header = ReadBytes(m_path).size();
    // "Big\tsz\t" + text + "\n" fills the file to 8 bytes below the limit.
    const std::size_t room = static_cast<std::size_t>(SettingsFile::kMaxFileSize) - header - 8;
    const wxString big(static_cast<std::size_t>(room - 8), 'x');
    ASSERT_TRUE(f.SetString("Big", big));
    const std::string before = ReadBytes(m_path);
    ASSERT_EQ(static_cast<long long>(before.size()), SettingsFile::kMaxFileSize - 8);

    struct Change {
        const char* what;
        std::function<bool()> change;
        bool written;
    };
    const Change changes[] = {
        {"one more value", [&] { return f.SetDword("More", 2); }, false},
        {"a longer text", [&] { return f.SetString("Big", big + "0123456789"); }, false},
        {"a line of 8 bytes", [&] { return f.SetString("a", "12"); }, true},  // "a\tsz\t12\n": just fits
        {"then any line", [&] { return f.SetString("b", ""); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const std::string held = ReadBytes(m_path);
        EXPECT_EQ(c.change(), c.written);
        const std::string after = ReadBytes(m_path);
        EXPECT_LE(static_cast<long long>(after.size()), SettingsFile::kMaxFileSize);
        if (!c.written) {
            EXPECT_TRUE(after == held);
        }
        SettingsFile fresh;
        ASSERT_TRUE(fresh.OpenFile(m_path));
        EXPECT_FALSE(fresh.IsUnreadable());
        EXPECT_EQ(fresh.Get("Units")->dword, 1u);
        EXPECT_EQ(fresh.Get("Big")->text.length(), big.length());
        EXPECT_FALSE(fresh.Get("More"));
    }
    EXPECT_FALSE(f.IsUnreadable());
    // Room again after a deletion or a shorter text.
    EXPECT_TRUE(f.Delete("a"));
    EXPECT_TRUE(f.SetString("Big", "short"));
    EXPECT_TRUE(f.SetDword("More", 2));
    SettingsFile fresh;
    ASSERT_TRUE(fresh.OpenFile(m_path));
    EXPECT_EQ(fresh.Get("More")->dword, 2u);
    EXPECT_EQ(fresh.Get("Big")->text, "short");
}

// NUL bytes in names and texts, written by us or found in the file, come back as they
// were, and a change of one value leaves every other entry as it was.
TEST_F(SettingsFileTest, NulBytesInNamesAndTextsSurviveARoundTrip)
{
    const std::string raw = Bytes("A\0b\tsz\tx\0y\nPlain\tsz\tbefore\0after\nN\tdword\t5\n");
    SettingsFile f;
    ASSERT_TRUE(f.OpenFile(m_path));  // makes the folder
    WriteBytes(m_path, raw);
    const wxString nulName = Text("A\0b"), nulText = Text("x\0y"), plain = Text("before\0after");
    ASSERT_TRUE(f.Get(nulName));
    EXPECT_EQ(f.Get(nulName)->text, nulText);
    EXPECT_EQ(f.Get("Plain")->text, plain);
    ASSERT_TRUE(f.SetDword("N", 6));  // rewrites the file
    ASSERT_TRUE(f.SetString(Text("K\0"), Text("\0\\0")));
    SettingsFile g;
    ASSERT_TRUE(g.OpenFile(m_path));
    EXPECT_EQ(g.Names().size(), 4u);
    ASSERT_TRUE(g.Get(nulName));
    EXPECT_EQ(g.Get(nulName)->text, nulText);
    EXPECT_EQ(g.Get("Plain")->text, plain);
    EXPECT_EQ(g.Get("N")->dword, 6u);
    EXPECT_FALSE(g.Get("A"));  // the name is not cut at its NUL
    ASSERT_TRUE(g.Get(Text("K\0")));
    EXPECT_EQ(g.Get(Text("K\0"))->text, Text("\0\\0"));
    EXPECT_EQ(ReadAll(m_path).find(wxUniChar(0)), wxString::npos);  // escaped in the file
}

TEST_F(SettingsFileTest, AClosedStoreReadsNothingAndWritesNothing)
{
    SettingsFile f;
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.SetDword("A", 1));
    EXPECT_FALSE(f.Get("A"));
    ASSERT_TRUE(f.OpenFile(m_path));
    f.SetDword("A", 1);
    f.Close();
    EXPECT_FALSE(f.Get("A"));
    EXPECT_FALSE(f.SetDword("B", 1));
    ASSERT_TRUE(f.OpenFile(m_path));
    EXPECT_FALSE(f.Get("B"));
}

TEST(SettingsFileParseTest, SkipsLinesItCannotRead)
{
    const auto values = SettingsFile::Parse(
        "# header\n"
        "Good\tdword\t42\r\n"
        "Text\tsz\tjust text\n"
        "NoType\t42\n"
        "Bad\tdword\tforty\n"
        "Huge\tdword\t4294967296\n"
        "Negative\tdword\t-1\n"
        "Strange\tqword\t1\n"
        "\tsz\tnameless\n"
        "Max\tdword\t4294967295\n");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.at("good").second.dword, 42u);
    EXPECT_EQ(values.at("text").second.text, "just text");
    EXPECT_EQ(values.at("max").second.dword, 4294967295u);
}

TEST(SettingsFileParseTest, FormatAndParseAreInverse)
{
    SettingsFile::ValueMap values;
    values["a\tb"] = {"A\tB", SettingValue::Text("x\\ny\n")};
    values["n"] = {"N", SettingValue::Number(7)};
    values["#c"] = {"#C", SettingValue::Text("#")};  // not a comment line
    const auto back = SettingsFile::Parse(SettingsFile::Format(values));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back.at("#c").first, "#C");
    EXPECT_EQ(back.at("#c").second.text, "#");
    EXPECT_EQ(back.at("a\tb").first, "A\tB");
    EXPECT_EQ(back.at("a\tb").second.text, "x\\ny\n");
    EXPECT_EQ(back.at("n").second.dword, 7u);
}

// Damaged settings texts: whatever Parse makes of one, writing it and reading it back
// gives the same values, so a store never changes entries it was not asked to.
TEST(SettingsFileParseTest, DamagedTextsParseToValuesThatRoundTrip)
{
    auto same = [](const SettingsFile::ValueMap& a, const SettingsFile::ValueMap& b) {
        if (a.size() != b.size())
            return false;
        for (const auto& [key, entry] : a) {
            auto it = b.find(key);
            if (it == b.end() || it->second.first != entry.first || it->second.second.type != entry.second.type ||
                it->second.second.dword != entry.second.dword || it->second.second.text != entry.second.text)
                return false;
        }
        return true;
    };
    const std::string sample =
        "# Pelmar settings\nUnits\tdword\t1\nLibraries\tsz\ta.lib,b\\\\c.lib\nMainFrame\\WP\tsz\t1,2,3,4,0\n"
        "Text\tsz\tline\\none\\ttab\\0nul\n";
    std::vector<std::string> texts = {
        sample,
        Bytes("Name\0\tsz\tv\0\n"),   // NUL bytes in a name and a value
        Bytes("\0\0\0\n\0\tdword\t1\n"),
        "Trail\tsz\tends in a backslash\\",
        "Bad\tsz\t\xff\xfe not UTF-8\nGood\tdword\t3\n",
        "Dup\tdword\t1\ndup\tdword\t2\nDUP\tsz\tthree\n",
        "\r\n\r\n\t\t\t\n\\\tsz\t\\\n",
        "Over\tdword\t99999999999999999999999\n",
        std::string(1000, '\\') + "\tsz\t" + std::string(999, '\\') + "\n",
        // Found by fuzzing: the name "#Bae" was written as a comment line and lost.
        "\\#Bae\tsz\t\\\\\\#W\t\n",
        // Found by fuzzing: UTF-8 past U+10FFFF was read but could not be written.
        "ext\tsz\tline\xf4\xab\x96\x97one\n(,0\xf4\xab\x96\x97xt\tsz\tline\n",
        "Surrogate\tsz\t\xed\xa0\x80\n\xed\xbf\xbf\tdword\t1\n",
    };
    // A bounded seeded mutation of the sample: bytes changed, cut, repeated.
    std::uint32_t state = 2024;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const char alphabet[] = {'\0', '\t', '\n', '\r', '\\', '0', 'n', 't', '#', '\xd0', '\x98', 'z'};
    for (int i = 0; i < 400; ++i) {
        std::string text = sample;
        for (int k = 0, n = 1 + static_cast<int>(next() % 6); k < n; ++k) {
            const std::size_t at = next() % text.size();
            switch (next() % 3) {
            case 0: text[at] = alphabet[next() % sizeof alphabet]; break;
            case 1: text.erase(at, next() % 8); break;
            default: text.insert(at, text.substr(at, next() % 12)); break;
            }
            if (text.empty())
                text = "x";
        }
        texts.push_back(text);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto parsed = SettingsFile::Parse(texts[i]);
        const std::string written = SettingsFile::Format(parsed);
        EXPECT_TRUE(same(SettingsFile::Parse(written), parsed)) << "case " << i;
        EXPECT_EQ(written.find('\0'), std::string::npos) << "case " << i;
        for (const auto& [key, entry] : parsed)
            EXPECT_FALSE(entry.first.empty()) << "case " << i;
    }
    EXPECT_EQ(SettingsFile::Parse(sample).at("text").second.text, Text("line\none\ttab\0nul"));
}

TEST(SettingsFileLocationTest, KeysMapToFilesUnderTheConfigurationFolder)
{
    {
        ScopedEnv over("PELMAR_CONFIG_DIR", "/tmp/pelmar-conf");
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
        EXPECT_EQ(SettingsFile::FileForKey("Software\\Pelmar\\Pelmar\\4x12"), "/tmp/pelmar-conf/Pelmar/Pelmar/4x12.conf");
        // A key can never lead out of the folder.
        EXPECT_EQ(SettingsFile::FileForKey("Software\\..\\..\\x"), "/tmp/pelmar-conf/x.conf");
        EXPECT_EQ(SettingsFile::FileForKey(""), "/tmp/pelmar-conf/settings.conf");
    }
    {
        ScopedEnv over("PELMAR_CONFIG_DIR", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
        EXPECT_EQ(SettingsFile::ConfigFolder(), "/tmp/xdg");
    }
    {
        ScopedEnv over("PELMAR_CONFIG_DIR", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(SettingsFile::ConfigFolder(), "/home/someone/.config");
    }
}

}  // namespace
}  // namespace pelmar
