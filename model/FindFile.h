#pragma once
// A search of one folder for the files whose names match a wildcard pattern
// ("folder/*.idx"; "\" is accepted as the separator too). '*' and '?' match as
// in file dialogs, without regard to ASCII case, so libraries copied from other
// systems with upper-case names are found. Folders are not reported. Matches come
// in name order, so every run sees the same order.
#include <wx/string.h>

#include <vector>

// The file as it is named on disk: the name itself when that file exists,
// otherwise the first file of its folder (in name order) whose name differs
// only in the case of the extension ("LIB.MDB" for "LIB.mdb"), otherwise the
// name itself. Libraries made on systems that ignore case keep their names.
wxString FindFileIgnoringExtensionCase(const wxString& file);

class FindFile {
public:
    explicit FindFile(const wxString& pattern);
    virtual ~FindFile();

    // True when the search found a first match (and has not run past the last one).
    bool IsValid() const { return m_index < m_names.size(); }
    // Moves to the next match; false when there is none.
    bool FindNext();
    // The current match's name, without its folder; empty when there is none.
    wxString GetFileName() const { return IsValid() ? m_names[m_index] : wxString(); }

private:
    std::vector<wxString> m_names;
    size_t m_index = 0;
};
