/*
 * Keeps the symbol chooser's state as checkable references. A CLibraryNameRef stores the store
 * pointer, element id, position and text of a name, and Resolve looks the name up again through
 * the open-library list. Rebuild prunes the recent references, then fills m_recentMatches and
 * m_groups with raw name pointers that match the filter. Those pointers are only as current as the
 * last Rebuild, so it must run after libraries change and before the getters are read. Choose and
 * AddRecent manage the chosen reference and the recent queue.
 */
#include "symbols/SymbolChooserList.h"

#include <algorithm>

#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"

CLibraryNameRef::CLibraryNameRef(const CLibraryStoreName& name)
    : m_index(name.GetIndex()), m_name(name.m_name)
{
    // A name with no owner element leaves m_store null, so the reference is empty and resolves to
    // null.
    if (const CLibraryStoreNameSet* element = name.GetOwner()) {
        m_store = element->GetStore();
        m_elementId = element->GetId();
    }
}

CLibraryStoreName* CLibraryNameRef::Resolve() const
{
    if (!m_store)
        return nullptr;
    // The store must still be open: a pointer to one that left the list is
    // only compared, never followed.
    CLibraryStore* store = nullptr;
    // The store is matched by pointer identity only; a store that has left the list is never
    // dereferenced.
    for (int i = 0; i < GetOpenLibraryCount(); ++i)
        if (GetOpenLibraryAt(i) == m_store)
            store = GetOpenLibraryAt(i);
    if (!store)
        return nullptr;
    CLibraryStoreNameSet* element = store->FindElement(m_elementId);
    if (!element || m_index >= element->GetCount())
        return nullptr;
    CLibraryStoreName* name = element->GetEntry(m_index);
    // The text check catches an element re-read with different entries: if a new name now sits at
    // the stored position, the texts differ and the reference resolves to null.
    return name->m_name == m_name ? name : nullptr;
}

wxString CSymbolChooserList::LineText(const CLibraryStoreName& name)
{
    return name.m_name + wxS(" - ") + name.m_description;
}

wxString CSymbolChooserList::LibraryLabel(const wxString& path, int count)
{
    // Both separators are searched and the later one wins; with neither, Find returns wxNOT_FOUND
    // and the whole path is kept. Example: "lib\\sym/parts" with count 7 gives "parts (7)".
    const int slash = std::max(path.Find('/', true), path.Find('\\', true));
    const wxString tail = slash == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(slash) + 1);
    return wxString::Format(wxS("%s (%d)"), tail, count);
}

void CSymbolChooserList::Rebuild()
{
    // Pruning first guarantees that every Resolve in the loop below returns a name.
    m_recent.erase(std::remove_if(m_recent.begin(), m_recent.end(),
                                  [](const CLibraryNameRef& ref) { return ref.Resolve() == nullptr; }),
                   m_recent.end());
    m_recentMatches.clear();
    for (const CLibraryNameRef& ref : m_recent) {
        CLibraryStoreName* name = ref.Resolve();
        if (name->Matches(m_filter))
            m_recentMatches.push_back(name);
    }
    m_groups.clear();
    for (int i = 0; i < GetOpenLibraryCount(); ++i) {
        CLibraryStore* store = GetOpenLibraryAt(i);
        Group group;
        group.store = store;
        group.names = store->FindMatches(m_filter);
        // Libraries with no match get no group.
        if (group.names.empty())
            continue;
        group.label = LibraryLabel(store->GetPath(), static_cast<int>(group.names.size()));
        // Sorted by the text each line shows.
        std::vector<std::pair<wxString, CLibraryStoreName*>> lines;
        lines.reserve(group.names.size());
        for (CLibraryStoreName* name : group.names)
            lines.emplace_back(LineText(*name), name);
        // A case-sensitive comparison; stable_sort keeps the FindMatches order among lines with
        // the same text.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        for (size_t n = 0; n < lines.size(); ++n)
            group.names[n] = lines[n].second;
        m_groups.push_back(std::move(group));
    }
    if (!m_chosen.IsEmpty() && !m_chosen.Resolve())
        m_chosen = CLibraryNameRef();
}

size_t CSymbolChooserList::GetShownCount() const
{
    size_t count = m_recentMatches.size();
    for (const Group& group : m_groups)
        count += group.names.size();
    return count;
}

void CSymbolChooserList::Choose(const CLibraryStoreName* name)
{
    m_chosen = name ? CLibraryNameRef(*name) : CLibraryNameRef();
}

void CSymbolChooserList::AddRecent()
{
    if (m_chosen.IsEmpty() || !m_chosen.Resolve())
        return;
    // Equality compares store, element id, position and text, so the same name reached anew counts
    // as a duplicate.
    if (std::find(m_recent.begin(), m_recent.end(), m_chosen) != m_recent.end())
        return;
    m_recent.push_front(m_chosen);
    // The newest reference goes to the front, so once there are 21 the oldest at the back is
    // dropped.
    if (m_recent.size() > kMaxRecent)
        m_recent.pop_back();
}
