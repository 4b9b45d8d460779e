/*
 * Reads a viewer's file whole and turns its bytes into text. ReadViewerTextFile checks the path,
 * then opens, sizes and reads the file, and hands the bytes to DecodeViewerText. That function
 * keeps them as UTF-8 when wxWidgets accepts them, else maps them through FromCp1251. The outcome
 * comes back as the return value and the errno through error.
 */
#include "platform/ViewerTextFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <cerrno>
#include <vector>

namespace pelmar {

namespace {

// Code page 1251 from 0x80 to 0xBF; 0xC0-0xFF are U+0410-U+044F in order.
constexpr wchar_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

wxString FromCp1251(const char* bytes, std::size_t length)
{
    std::wstring text(length, L'\0');
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Bytes below 0x80 pass through, 0x80 to 0xBF index the table at c - 0x80, and 0xC0 to
        // 0xFF count up from U+0410 (0xC1 gives U+0411), one character for each byte.
        text[i] = c < 0x80 ? wchar_t(c) : c < 0xC0 ? kCp1251High[c - 0x80] : wchar_t(0x0410 + (c - 0xC0));
    }
    return wxString(text);
}

}  // namespace

wxString DecodeViewerText(const char* bytes, std::size_t length)
{
    if (length == 0)
        return wxString();
    const wxString text = wxString::FromUTF8(bytes, length);
    // Empty input returned above, so an empty result here means FromUTF8 refused the bytes as
    // UTF-8.
    return text.empty() ? FromCp1251(bytes, length) : text;
}

ViewerTextRead ReadViewerTextFile(const wxString& path, wxString& text, int& error)
{
    // The text is what a window shows: it changes only when the file was read.
    error = 0;
    wxLogNull quiet;
    // A folder opens for reading and tells a length of no meaning.
    if (wxDirExists(path)) {
        error = EISDIR;
        return ViewerTextRead::CannotRead;
    }
    wxFFile file;
    errno = 0;
    if (!file.Open(path, "rb")) {
        error = errno != 0 ? errno : EIO;
        return ViewerTextRead::CannotRead;
    }
    const wxFileOffset length = file.Length();
    if (length < 0) {
        error = errno != 0 ? errno : EIO;
        return ViewerTextRead::CannotRead;
    }
    if (static_cast<std::uint64_t>(length) > kMaxViewerTextBytes)
        return ViewerTextRead::TooLarge;
    std::vector<char> bytes(static_cast<std::size_t>(length));
    errno = 0;
    // A read shorter than the size taken above is a failure too, so a file that shrank meanwhile
    // is not shown in part.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = errno != 0 ? errno : EIO;
        return ViewerTextRead::CannotRead;
    }
    text = DecodeViewerText(bytes.data(), bytes.size());
    return ViewerTextRead::Ok;
}

}  // namespace pelmar
