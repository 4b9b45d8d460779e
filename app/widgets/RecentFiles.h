#pragma once
// The recent-file list of the File menus: at most six designs, the last opened
// or saved first, kept in the profile's section "Recent File List" as File1 ...
// File6. Each menu bar's File menu shows them as commands 57616 ... 57621 where
// its table puts the list; while the list is empty a disabled placeholder keeps
// that place.
#include <wx/string.h>

#include <vector>

class wxMenu;
class wxMenuBar;

class CRecentFiles {
public:
    static constexpr int kMaxFiles = 6;

    void Load();
    // Puts the path first (once), drops what is beyond six, stores the list.
    void Add(const wxString& path);
    void Remove(const wxString& path);
    const std::vector<wxString>& Paths() const { return m_paths; }
    // The path of a recent-file command; empty for another command or an empty slot.
    wxString PathOf(int command) const;

    // Replaces the recent-file items of the menus of a bar by the current list.
    void FillMenuBar(wxMenuBar* bar) const;
    void FillMenu(wxMenu* menu) const;

private:
    void Save() const;

    std::vector<wxString> m_paths;
};
