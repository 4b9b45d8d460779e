#include "platform/SettingsFile.h"
#include "platform/FileTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>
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
    const auto back = SettingsFile::Parse(SettingsFile::Format(values));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.at("a\tb").first, "A\tB");
    EXPECT_EQ(back.at("a\tb").second.text, "x\\ny\n");
    EXPECT_EQ(back.at("n").second.dword, 7u);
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
