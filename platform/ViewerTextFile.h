#pragma once
// How the read-only text viewer reads a file: the whole file, at most
// kMaxViewerTextBytes, as UTF-8 when its bytes are valid UTF-8 and else as the
// legacy Cyrillic code page 1251, one character a byte; the one byte that code page
// leaves undefined (0x98) becomes U+FFFD. No window is involved: the viewer shows
// the text or the message for the outcome.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace pelmar {

// Larger files are refused: the viewer is for parts lists, decks and reports.
constexpr std::uint64_t kMaxViewerTextBytes = 32u * 1024 * 1024;

enum class ViewerTextRead { Ok, CannotRead, TooLarge };

// The bytes as text (never empty for bytes that are not).
wxString DecodeViewerText(const char* bytes, std::size_t length);

// Reads the file into text; text stays as it was unless the read is Ok, so a
// window reading its file again keeps what it shows. CannotRead sets error to
// the errno met (EIO when the system gave none); TooLarge leaves the file unread.
ViewerTextRead ReadViewerTextFile(const wxString& path, wxString& text, int& error);

}  // namespace pelmar
