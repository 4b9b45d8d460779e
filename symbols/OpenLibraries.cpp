/*
 * Keeps one process-wide list of open library stores, which it owns, and tells registered
 * observers after each change that adds or deletes stores. Stores come from paths:
 * MakeLibraryStore picks the kind from the files present, OpenLibraryStore opens the store, and
 * AddOpenLibrary puts it in the list. The saved list is stored as paths joined by commas. Lookups
 * walk the list in order and the first match wins. Conversion asks an installed in-use query and
 * checks the output files before replacing the store with a database one.
 */
#include "symbols/OpenLibraries.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/file.h>

#include "model/TavrinRegistry.h"
#include "platform/FilesInUse.h"
#include "platform/InstalledService.h"
#include "symbols/AccessLibrary.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryFile.h"
#include "symbols/LibraryFileKind.h"
#include "symbols/LibraryStore.h"

namespace {

// This is a function-local static, so the list exists from its first use.
std::vector<std::unique_ptr<CLibraryStore>>& OpenList()
{
    static std::vector<std::unique_ptr<CLibraryStore>> list;
    return list;
}

// Observers are not owned; callers must remove them before they go away.
std::vector<COpenLibraryListObserver*>& ListObservers()
{
    static std::vector<COpenLibraryListObserver*> observers;
    return observers;
}

void NotifyListChanged()
{
    // An observer may remove itself (or another) while it is told.
    const std::vector<COpenLibraryListObserver*> observers = ListObservers();
    // The loop walks a copy and checks each observer is still registered before calling it. One
    // removed during the walk is not called, and one added during it is only told of the next
    // change.
    for (COpenLibraryListObserver* observer : observers)
        if (std::find(ListObservers().begin(), ListObservers().end(), observer) != ListObservers().end())
            observer->OnOpenLibraryListChanged();
}

}  // namespace

void AddOpenLibraryListObserver(COpenLibraryListObserver* observer)
{
    auto& observers = ListObservers();
    // Null and already registered observers are ignored, so each observer is told once per change.
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void RemoveOpenLibraryListObserver(COpenLibraryListObserver* observer)
{
    auto& observers = ListObservers();
    // Removing an observer that is not registered does nothing.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

CLibraryStore* AddOpenLibrary(std::unique_ptr<CLibraryStore> store)
{
    // A null store adds nothing and notifies no one.
    if (!store)
        return nullptr;
    OpenList().push_back(std::move(store));
    // The pointer stays valid after later additions, since the vector holds unique_ptrs to
    // separate objects.
    CLibraryStore* added = OpenList().back().get();
    NotifyListChanged();
    return added;
}

void RemoveOpenLibrary(CLibraryStore* store)
{
    auto& list = OpenList();
    auto it = std::find_if(list.begin(), list.end(), [store](const auto& held) { return held.get() == store; });
    // A store not in the list is left alone, and no notification is sent.
    if (it == list.end())
        return;
    // Taken out before it is deleted, so that its destructor never sees itself
    // in the list.
    std::unique_ptr<CLibraryStore> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
    NotifyListChanged();
}

void DeleteOpenLibraries()
{
    std::vector<std::unique_ptr<CLibraryStore>> doomed;
    // The swap empties the list before any store is destroyed, as in RemoveOpenLibrary. Observers
    // are told only if something was open.
    doomed.swap(OpenList());
    if (doomed.empty())
        return;
    doomed.clear();
    NotifyListChanged();
}

int GetOpenLibraryCount() { return static_cast<int>(OpenList().size()); }

CLibraryStore* GetOpenLibraryAt(int index)
{
    const auto& list = OpenList();
    // An index outside the list gives null.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// The match is by path, so a separate store object with the same path counts as open.
bool IsLibraryOpen(const CLibraryStore& store) { return FindOpenLibraryByPath(store.GetPath()) != nullptr; }

CLibraryStore* FindOpenLibraryByPath(const wxString& path)
{
    // Paths are compared as exact strings.
    for (const auto& store : OpenList())
        if (store->GetPath() == path)
            return store.get();
    return nullptr;
}

CLibraryStoreNameSet* FindNameSetInOpenLibraries(const wxString& name)
{
    // The first open library in list order that holds the name answers.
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
    // Each store is closed but stays in the list.
    for (const auto& store : OpenList())
        store->Close();
}

// ---- stores from paths, the saved list, conversion --------------------------------

std::unique_ptr<CLibraryStore> MakeLibraryStore(const wxString& path)
{
    // A readable index file makes a file library, and an Access-kind database file makes
    // CAccessLibrary. Otherwise a CLibraryDb is made even when no file exists.
    const wxString index = CLibraryFile::IndexFileName(path);
    if (wxFile::Exists(index) && wxFile::Access(index, wxFile::read))
        return std::make_unique<CLibraryFile>();
    if (DetectLibraryFile(CLibraryDb::FileName(path)) == LibraryFileKind::Access)
        return std::make_unique<CAccessLibrary>();
    return std::make_unique<CLibraryDb>();
}

std::unique_ptr<CLibraryStore> OpenLibraryStore(const wxString& path)
{
    std::unique_ptr<CLibraryStore> store = MakeLibraryStore(path);
    // The store is returned whether or not Open succeeded. Callers read its report, as
    // OpenLibrariesFromSettings does.
    store->Open(path);
    return store;
}

CFileReport OpenLibrariesFromSettings()
{
    CFileReport report;
    for (const wxString& path : CTavrinRegistry::GetLibraries()) {
        // Empty entries and already open paths are skipped, so a path listed twice yields one
        // store.
        if (path.empty() || FindOpenLibraryByPath(path))
            continue;
        // Every store is added whatever its report says, and its messages are gathered into the
        // returned report.
        report.Append(AddOpenLibrary(OpenLibraryStore(path))->GetReport());
    }
    return report;
}

void SaveOpenLibraryList()
{
    wxString list;
    for (const auto& store : OpenList()) {
        if (!list.empty())
            list += wxS(",");
        list += store->GetPath();
    }
    RegWriteString(RegistryValue::Libraries, list);
}

namespace {

// While no editor is installed, no store is in use.
class CNoLibraryInUse : public CLibraryUseQuery {
public:
    bool IsStoreInUse(const CLibraryStore&) const override { return false; }
};

using InstalledUseQuery = CInstalledService<const CLibraryUseQuery, CNoLibraryInUse>;

}  // namespace

const CLibraryUseQuery* SetLibraryInUseQuery(const CLibraryUseQuery* query)
{
    return InstalledUseQuery::Install(query);
}

// Without an installed query, CNoLibraryInUse answers, and no store is in use.
bool IsLibraryStoreInUse(const CLibraryStore& store) { return InstalledUseQuery::Get().IsStoreInUse(store); }

CLibraryStore* ConvertLibraryToDb(CLibraryStore* store, CFileReport& report)
{
    if (!store)
        return nullptr;
    // A store in use is refused with a message, and nothing changes.
    if (IsLibraryStoreInUse(*store)) {
        report.Add(32793, MB_OK);
        return nullptr;
    }
    // The new database file and the old files' new names replace nothing
    // the program holds.
    const wxString path = store->GetPath();
    // If any of the three output files would replace a file in use, the conversion stops before
    // anything is written.
    for (const wxString& output : {path + wxS(".mdb"), path + wxS(".idx.old"), path + wxS(".mdb.old")}) {
        if (pelmar::WouldReplaceFileInUse(output, pelmar::OutputKind::Other)) {
            report.AddText(pelmar::FileInUseText(output), MB_ICONEXCLAMATION);
            return nullptr;
        }
    }
    auto converted = std::make_unique<CLibraryDb>();
    // On failure the store's report is copied to the caller's, and the old store stays open
    // unchanged.
    if (!store->ConvertTo(*converted)) {
        report.Append(store->GetReport());
        return nullptr;
    }
    // The old store is deleted here, so the caller's pointer to it is no longer valid. Observers
    // are told twice: once for the removal and once for the addition.
    RemoveOpenLibrary(store);
    return AddOpenLibrary(std::move(converted));
}
