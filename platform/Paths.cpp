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
    if (file.empty() || folder.empty() || !target.IsRelative() || !target.MakeAbsolute(folder))
        return file;
    target.Normalize(wxPATH_NORM_DOTS);
    return PathForStorage(target.GetFullPath(wxPATH_UNIX));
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
    if (file.empty() || folder.empty() || target.IsRelative() || !target.MakeRelativeTo(NormalizeStoredPath(folder)))
        return file;
    return PathForStorage(target.GetFullPath(wxPATH_UNIX));
}

}  // namespace pelmar
