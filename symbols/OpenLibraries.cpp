#include "symbols/OpenLibraries.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "symbols/LibraryStore.h"

namespace {

std::vector<std::unique_ptr<CLibraryStore>>& OpenList()
{
    static std::vector<std::unique_ptr<CLibraryStore>> list;
    return list;
}

}  // namespace

CLibraryStore* AddOpenLibrary(std::unique_ptr<CLibraryStore> store)
{
    if (!store)
        return nullptr;
    OpenList().push_back(std::move(store));
    return OpenList().back().get();
}

void RemoveOpenLibrary(CLibraryStore* store)
{
    auto& list = OpenList();
    auto it = std::find_if(list.begin(), list.end(), [store](const auto& held) { return held.get() == store; });
    if (it == list.end())
        return;
    // Taken out before it is deleted, so that its destructor never sees itself
    // in the list.
    std::unique_ptr<CLibraryStore> doomed = std::move(*it);
    list.erase(it);
}

void DeleteOpenLibraries()
{
    std::vector<std::unique_ptr<CLibraryStore>> doomed;
    doomed.swap(OpenList());
}

int GetOpenLibraryCount() { return static_cast<int>(OpenList().size()); }

CLibraryStore* GetOpenLibraryAt(int index)
{
    const auto& list = OpenList();
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)].get();
}

bool IsLibraryOpen(const CLibraryStore& store) { return FindOpenLibraryByPath(store.GetPath()) != nullptr; }

CLibraryStore* FindOpenLibraryByPath(const wxString& path)
{
    for (const auto& store : OpenList())
        if (store->GetPath() == path)
            return store.get();
    return nullptr;
}

CLibraryStoreNameSet* FindNameSetInOpenLibraries(const wxString& name)
{
    for (const auto& store : OpenList())
        if (CLibraryStoreNameSet* element = store->FindNameSetByName(name))
            return element;
    return nullptr;
}

bool IsNameSetInOpenLibrary(const CLibraryStoreNameSet* element)
{
    for (const auto& store : OpenList())
        if (store->OwnsNameSet(element))
            return true;
    return false;
}

void CloseOpenLibraryFiles()
{
    for (const auto& store : OpenList())
        store->Close();
}
