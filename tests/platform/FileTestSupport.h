#pragma once
// Small file helpers the tests of files and settings share.
#include <wx/ffile.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

namespace pelmar::test {

// The whole file as UTF-8 text; empty when it cannot be read.
inline wxString ReadAll(const wxString& path)
{
    wxFFile f(path, "rb");
    wxString s;
    if (f.IsOpened())
        f.ReadAll(&s, wxConvUTF8);
    return s;
}

// A literal's bytes, the NUL bytes inside it too.
template <std::size_t N>
std::string Bytes(const char (&s)[N])
{
    return std::string(s, N - 1);
}

}  // namespace pelmar::test
