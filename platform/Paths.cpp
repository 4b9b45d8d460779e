/*
 * Converts stored paths between Windows "\" and "/" separators and resolves them against folders
 * through wxFileName. Paths these helpers rebuild come back with "/" separators, and a case one
 * cannot handle returns its input unchanged.
 */
#include "platform/Paths.h"

#include <wx/filename.h>

namespace pelmar {

wxString NormalizeStoredPath(const wxString& path)
{
    wxString out = path;
    out.Replace("\\", "/");
    return out;
}

wxString MakeAbsoluteIn(const wxString& folder, const wxString& file)
{
    wxFileName target(NormalizeStoredPath(file));
    // The checks use the normalized name, so "a\b" counts as relative, but a refusal returns the
    // file exactly as given.
    if (file.empty() || folder.empty() || !target.IsRelative() || !target.MakeAbsolute(folder))
        return file;
    target.Normalize(wxPATH_NORM_DOTS);
    return PathForStorage(target.GetFullPath(wxPATH_UNIX));
}

wxString WithDefaultExtension(const wxString& path, const wxString& extension)
{
    const wxString bare = extension.StartsWith(wxS(".")) ? extension.Mid(1) : extension;
    const wxString name = path.AfterLast('/');
    // A leading dot marks a hidden file, not an extension.
    const int dot = name.Find('.', true);
    // Find from the end gives -1 with no dot and 0 for a leading one, so "deck" and ".deck" gain
    // the extension and "deck.cir" does not; for "v1.2/deck" only "deck" is searched.
    if (path.empty() || bare.empty() || name.empty() || dot > 0)
        return path;
    return path + wxS(".") + bare;
}

wxString AbsoluteFolderOf(const wxString& path)
{
    wxFileName name(NormalizeStoredPath(path));
    name.MakeAbsolute();
    return PathForStorage(name.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX));
}

wxString MakeRelativeIn(const wxString& folder, const wxString& file)
{
    wxFileName target(NormalizeStoredPath(file));
    // Both file and folder are normalized first, so a folder stored with "\" still combines with
    // the file.
    if (file.empty() || folder.empty() || target.IsRelative() || !target.MakeRelativeTo(NormalizeStoredPath(folder)))
        return file;
    return PathForStorage(target.GetFullPath(wxPATH_UNIX));
}

}  // namespace pelmar
