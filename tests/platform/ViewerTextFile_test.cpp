// How the text viewer reads a file: UTF-8, or the legacy Cyrillic code page with its
// undefined byte as a replacement character, and a size cap. A table of damaged files
// and a seeded mutation of a good one check that no bytes are ever read as nothing.
#include "platform/ViewerTextFile.h"
#include "platform/FileTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace pelmar {
namespace {

using test::Bytes;

wxString Decode(const std::string& bytes) { return DecodeViewerText(bytes.data(), bytes.size()); }

TEST(ViewerTextFile, BytesBecomeTextInEitherEncoding)
{
    struct Case {
        const char* name;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"empty", "", wxString()},
        {"ASCII", "R1 1 2 10k\r\n", wxS("R1 1 2 10k\r\n")},
        {"UTF-8", "* Схема\n", wxS("* Схема\n")},
        {"code page", "* \xD1\xF5\xE5\xEC\xE0\n", wxS("* Схема\n")},
        {"undefined byte", "a\x98z", wxString(wxS("a")) + wxUniChar(0xFFFD) + wxS("z")},
        {"only the undefined byte", "\x98", wxString(wxUniChar(0xFFFD))},
        {"code page punctuation", "\x85\xB9\x88\xA8\xB8", wxS("…№€Ёё")},
        {"cut UTF-8 sequence", "\xD0", wxS("Р")},
        {"NUL bytes", Bytes("a\0b"), wxString::FromUTF8("a\0b", 3)},
        {"UTF-8 with a stray code-page byte", "Схема \xD1", wxS("РЎС…РµРјР° С")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.text) << c.name;
}

// Any bytes: never read as nothing, and either valid UTF-8 kept as it is or one
// character a byte.
TEST(ViewerTextFile, DamagedBytesAreNeverReadAsNothing)
{
    const std::string sample = "* Схема фильтра\r\nR1 1 2 10k ; резистор\r\n.tran 1u 1m\r\n.end\r\n";
    std::vector<std::string> inputs = {sample, "\x98\x98\x98", Bytes("\0"), "\xFF\xFE\x00\x41", "\xEF\xBB\xBF\x98"};
    std::uint32_t state = 98;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < 500; ++i) {
        std::string bytes = sample;
        for (int k = 0, n = 1 + static_cast<int>(next() % 4); k < n; ++k) {
            const std::size_t at = next() % bytes.size();
            if (next() % 2)
                bytes[at] = static_cast<char>(next() % 3 == 0 ? 0x98 : next() & 0xFF);
            else
                bytes.erase(at, 1 + next() % 3);
            if (bytes.empty())
                bytes = "\x98";
        }
        inputs.push_back(bytes);
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& bytes = inputs[i];
        const wxString text = Decode(bytes);
        ASSERT_FALSE(text.empty()) << "case " << i;
        const wxScopedCharBuffer utf8 = text.utf8_str();
        const bool kept = std::string(utf8.data(), utf8.length()) == bytes;
        EXPECT_TRUE(kept || text.length() == bytes.size()) << "case " << i;
    }
}

class ViewerTextFileRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = wxFileName::CreateTempFileName("pelmar");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir);
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }
    wxString Write(const wxString& name, const std::string& bytes)
    {
        const wxString path = m_dir + "/" + name;
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
        return path;
    }
    wxString m_dir;
};

TEST_F(ViewerTextFileRead, FilesUpToTheCapAreReadAndLargerOnesRefused)
{
    wxString text;
    int error = 0;
    EXPECT_EQ(ReadViewerTextFile(Write("deck.cir", "* \xD1\xF5\xE5\xEC\xE0\x98\n"), text, error), ViewerTextRead::Ok);
    EXPECT_EQ(text, wxString(wxS("* Схема")) + wxUniChar(0xFFFD) + wxS("\n"));

    std::string full(kMaxViewerTextBytes, 'x');
    EXPECT_EQ(ReadViewerTextFile(Write("full.txt", full), text, error), ViewerTextRead::Ok);
    EXPECT_EQ(text.length(), kMaxViewerTextBytes);
    full.push_back('x');
    // A refused or failed read leaves the text as it was: a window reading its
    // file again keeps what it shows.
    EXPECT_EQ(ReadViewerTextFile(Write("over.txt", full), text, error), ViewerTextRead::TooLarge);
    EXPECT_EQ(text.length(), kMaxViewerTextBytes);

    EXPECT_EQ(ReadViewerTextFile(m_dir + "/missing.txt", text, error), ViewerTextRead::CannotRead);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(text.length(), kMaxViewerTextBytes);
    EXPECT_EQ(ReadViewerTextFile(m_dir, text, error), ViewerTextRead::CannotRead) << "a folder";
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(text.length(), kMaxViewerTextBytes);
}

}  // namespace
}  // namespace pelmar
