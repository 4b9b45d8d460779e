#pragma once
// Small file helpers the tests of files and settings share.
#include <wx/ffile.h>
#include <wx/string.h>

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

}  // namespace pelmar::test
