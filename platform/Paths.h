#pragma once
// Paths in files and settings may come from Windows ("\") or from us ("/").
#include <wx/string.h>

namespace pelmar {

// Reads a stored path: both separators are accepted; the result uses "/".
wxString NormalizeStoredPath(const wxString& path);
// Writes a path for a file or setting: always "/".
inline wxString PathForStorage(const wxString& path) { return NormalizeStoredPath(path); }
// A stored path made absolute against a folder (".." and "." resolved); an
// absolute or empty path, an empty folder or a path that cannot be combined
// is returned as it was.
wxString MakeAbsoluteIn(const wxString& folder, const wxString& file);
// A file name typed without an extension given one, as the desktop's save
// dialogs do: path + "." + extension (without its dot) when the file's own
// name has none ("v1.2/deck", ".sim/deck", a hidden ".deck"); a name with one,
// an empty path or an empty extension is returned as it was.
wxString WithDefaultExtension(const wxString& path, const wxString& extension);
// The absolute folder a file lies in ("/" separators).
wxString AbsoluteFolderOf(const wxString& path);
// An absolute path as stored relative to a folder ("/" separators); a relative
// path, an empty folder or a path that cannot be made relative is returned as it was.
wxString MakeRelativeIn(const wxString& folder, const wxString& file);

}  // namespace pelmar
