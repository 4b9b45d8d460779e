#pragma once
// Paths in files and settings may come from Windows ("\") or from us ("/").
#include <wx/string.h>

namespace pelmar {

// Reads a stored path: both separators are accepted; the result uses "/".
wxString NormalizeStoredPath(const wxString& path);
// Writes a path for a file or setting: always "/".
inline wxString PathForStorage(const wxString& path) { return NormalizeStoredPath(path); }

}  // namespace pelmar
