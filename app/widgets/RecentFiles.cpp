/*
 * Keeps the recent-file paths in memory and mirrors them in the profile. Load reads slots File1 to
 * File6. Add and Remove change the list and write all six slots back at once. The menu fillers
 * turn the list into commands numbered from ID_FILE_MRU_FILE1. Load must run before the first Add
 * or Remove, or that save replaces the stored list with what is in memory.
 */
#include "app/widgets/RecentFiles.h"

#include <wx/menu.h>

#include <algorithm>

#include "app/widgets/MenuBuilder.h"
#include "model/AppProfile.h"
#include "platform/AppServices.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

const wxString kSection = wxS("Recent File List");

bool IsRecentCommand(int id) { return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST; }

// "&1 /path/to/design.dsn", long paths shortened in the middle.
wxString ItemText(size_t index, const wxString& path)
{
    wxString shown = ShortenWithEllipsis(path, 60);
    // Ampersands are doubled so the menu shows them instead of taking them as mnemonic marks.
    shown.Replace("&", "&&");
    return wxString::Format("&%zu %s", index + 1, shown);
}

}  // namespace

void CRecentFiles::Load()
{
    m_paths.clear();
    for (int i = 1; i <= kMaxFiles; ++i) {
        const wxString path = CAppProfile::GetString(kSection, wxString::Format("File%d", i));
        // Empty slots and repeats are skipped, so later entries move up: equal File1 and File3
        // give one entry.
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(path);
    }
}

void CRecentFiles::Save() const
{
    for (int i = 1; i <= kMaxFiles; ++i) {
        const wxString entry = wxString::Format("File%d", i);
        // Slots past the list's end are deleted, so a shorter list leaves no stale entries.
        if (static_cast<size_t>(i) <= m_paths.size())
            CAppProfile::WriteString(kSection, entry, m_paths[i - 1]);
        else
            CAppProfile::Delete(kSection, entry);
    }
}

void CRecentFiles::Add(const wxString& path)
{
    if (path.empty())
        return;
    // Erasing before inserting at the front moves a known path to the top instead of listing it
    // twice.
    std::erase(m_paths, path);
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > static_cast<size_t>(kMaxFiles))
        m_paths.resize(kMaxFiles);
    Save();
}

void CRecentFiles::Remove(const wxString& path)
{
    if (std::erase(m_paths, path) > 0)
        Save();
}

wxString CRecentFiles::PathOf(int command) const
{
    if (!IsRecentCommand(command))
        return wxString();
    // ID_FILE_MRU_FILE1 + 2 gives index 2; an index past the list's end gives an empty path.
    const size_t index = static_cast<size_t>(command - ID_FILE_MRU_FILE1);
    return index < m_paths.size() ? m_paths[index] : wxString();
}

void CRecentFiles::FillMenu(wxMenu* menu) const
{
    ReplaceListItems(menu, ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](wxMenu& list, size_t place) {
        if (m_paths.empty()) {
            InsertRecentFilesPlaceholder(list, place);
            return;
        }
        // Command ID_FILE_MRU_FILE1 + i matches the index PathOf reads, and the full path becomes
        // the item's help text.
        for (size_t i = 0; i < m_paths.size(); ++i)
            list.Insert(place + i, ID_FILE_MRU_FILE1 + static_cast<int>(i), ItemText(i, m_paths[i]), m_paths[i]);
    });
}

void CRecentFiles::FillMenuBar(wxMenuBar* bar) const
{
    if (!bar)
        return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        FillMenu(bar->GetMenu(i));
}
