/*
 * Collects the file names in one folder that match a wildcard, ignoring case, and sorts them.
 * FindNext then steps through that list. FindFileIgnoringExtensionCase uses such a search to find
 * an existing file whose name differs from the one asked for only in the case of its extension.
 */
#include "model/FindFile.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

FindFile::FindFile(const wxString& pattern)
{
    // Backslashes become slashes, so the last slash separates folder from mask.
    wxString normal = pattern;
    normal.Replace("\\", "/");
    const int slash = normal.Find('/', true);
    wxString folder = slash == wxNOT_FOUND ? wxString(".") : normal.Left(slash);
    // A pattern such as "/x.txt" leaves an empty folder, which means the root.
    if (folder.empty())
        folder = "/";
    wxString mask = slash == wxNOT_FOUND ? normal : normal.Mid(slash + 1);
    // "*.*" means every file, also those without an extension.
    if (mask == "*.*")
        mask = "*";
    // Both mask and names are lower-cased, so the match ignores case.
    mask.MakeLower();
    if (mask.empty() || !wxDir::Exists(folder))
        return;
    wxLogNull quiet;  // an unreadable folder is simply a search without matches
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name)) {
        if (wxMatchWild(mask, name.Lower(), false))
            m_names.push_back(name);
    }
    // Sorting makes the order of matches independent of the directory listing.
    std::sort(m_names.begin(), m_names.end());
}

FindFile::~FindFile() = default;

bool FindFile::FindNext()
{
    // The index stops one past the last name and goes no further.
    if (m_index < m_names.size())
        ++m_index;
    return IsValid();
}

wxString FindFileIgnoringExtensionCase(const wxString& file)
{
    if (wxFileExists(file))
        return file;
    const int slash = std::max(file.Find('/', true), file.Find('\\', true));
    const int dot = file.Find('.', true);
    // With no dot, or a dot only in the folder part, the name is returned unchanged.
    if (dot == wxNOT_FOUND || dot < slash)
        return file;
    const wxString folder = slash == wxNOT_FOUND ? wxString(".") : file.Left(static_cast<size_t>(slash));
    // For "dir/Pic.PNG" this gives the stem "Pic." and the extension "PNG", and the search pattern
    // "dir/Pic.*".
    const wxString stem = file.Mid(static_cast<size_t>(slash + 1), static_cast<size_t>(dot - slash));  // with the dot
    const wxString extension = file.Mid(static_cast<size_t>(dot) + 1);
    // The stem is kept as written: only the extension's case may differ.
    FindFile search((slash == wxNOT_FOUND ? wxString() : folder + "/") + stem + "*");
    if (!search.IsValid())
        return file;
    do {
        const wxString name = search.GetFileName();
        // The search itself ignores case, so the stem is checked again here with case, and only
        // the extension is compared without it. The folder part of the result is copied from the
        // input exactly as written.
        if (name.StartsWith(stem) && name.Mid(stem.length()).IsSameAs(extension, false))
            return file.Left(static_cast<size_t>(slash + 1)) + name;
    } while (search.FindNext());
    return file;
}
