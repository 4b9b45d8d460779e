#pragma once
// What the symbol chooser bar shows, without the window: the names placed
// lately (most recent first, at most 20) and, per open library, its names that
// match the filter, with the name the user chose. The bar turns this into its
// tree; the benchmark and the tests use it directly.
//
// Names live inside library elements that every re-read of their library
// rebuilds, so the list keeps references it can check: a library still in the
// open list, an element id, the name's position and text. A reference whose
// element is gone resolves to nothing and is dropped at the next rebuild;
// it is never followed.
#include <deque>
#include <vector>

#include <wx/string.h>

class CLibraryStore;
class CLibraryStoreName;

// A name of an open library, checked before each use.
class CLibraryNameRef {
public:
    CLibraryNameRef() = default;
    explicit CLibraryNameRef(const CLibraryStoreName& name);
    // The name it refers to, or null when its library, element or name is gone.
    CLibraryStoreName* Resolve() const;
    bool IsEmpty() const { return m_store == nullptr; }
    friend bool operator==(const CLibraryNameRef& a, const CLibraryNameRef& b)
    {
        return a.m_store == b.m_store && a.m_elementId == b.m_elementId && a.m_index == b.m_index &&
               a.m_name == b.m_name;
    }

private:
    const CLibraryStore* m_store = nullptr;
    int m_elementId = -1;
    int m_index = 0;
    wxString m_name;
};

class CSymbolChooserList {
public:
    static constexpr size_t kMaxRecent = 20;

    // One shown library: its label "name (count)" and matching names sorted by
    // their line text.
    struct Group {
        wxString label;
        CLibraryStore* store = nullptr;
        std::vector<CLibraryStoreName*> names;
    };

    // The line a name shows: name, " - ", description.
    static wxString LineText(const CLibraryStoreName& name);
    // The last part of a library path, after its last folder separator.
    static wxString LibraryLabel(const wxString& path, int count);

    void SetFilter(const wxString& filter) { m_filter = filter; }
    const wxString& GetFilter() const { return m_filter; }

    // Drops recent names that are gone, then collects the recent names and the
    // open libraries' names that match the filter. A chosen name that is gone
    // is forgotten.
    void Rebuild();
    // The recent names that matched at the last rebuild, most recent first.
    const std::vector<CLibraryStoreName*>& GetRecentMatches() const { return m_recentMatches; }
    // The libraries with at least one match at the last rebuild, in list order.
    const std::vector<Group>& GetGroups() const { return m_groups; }
    // Every name shown by the last rebuild (recent and libraries).
    size_t GetShownCount() const;

    void Choose(const CLibraryStoreName* name);
    // The chosen name, or null (also when it has gone since).
    CLibraryStoreName* GetChosen() const { return m_chosen.Resolve(); }
    // Forgets the chosen name (a reset of the bar).
    void ForgetChosen() { m_chosen = CLibraryNameRef(); }
    // Puts the chosen name at the front of the recent names unless it is
    // there already (it then keeps its place); keeps at most kMaxRecent.
    void AddRecent();
    size_t GetRecentCount() const { return m_recent.size(); }

private:
    wxString m_filter;
    CLibraryNameRef m_chosen;
    std::deque<CLibraryNameRef> m_recent;
    std::vector<CLibraryStoreName*> m_recentMatches;
    std::vector<Group> m_groups;
};
