#pragma once
// The program's one list of open libraries, in the order they were added. The
// list owns the stores: a store leaves it only through RemoveOpenLibrary or
// DeleteOpenLibraries, which delete it. All of this runs on the GUI thread.
#include <functional>
#include <memory>

#include <wx/string.h>

#include "platform/FileReport.h"

class CLibraryStore;
class CLibraryStoreNameSet;

// Whoever shows the list (the elements bar, the library list) watches it: a
// store was added, removed or replaced by its conversion. Changes of one
// store's elements are told by the store itself (CLibraryStoreObserver).
class COpenLibraryListObserver {
public:
    virtual ~COpenLibraryListObserver() = default;
    virtual void OnOpenLibraryListChanged() = 0;
};
// Observers are not owned; each is told until it is removed.
void AddOpenLibraryListObserver(COpenLibraryListObserver* observer);
void RemoveOpenLibraryListObserver(COpenLibraryListObserver* observer);

// Appends the store (the list owns it from now on), tells the list's
// observers and returns it.
CLibraryStore* AddOpenLibrary(std::unique_ptr<CLibraryStore> store);
// Takes the store out of the list, deletes it and tells the list's
// observers; a store not in the list is left alone.
void RemoveOpenLibrary(CLibraryStore* store);
// Deletes every store and empties the list (at exit), telling the observers.
void DeleteOpenLibraries();

int GetOpenLibraryCount();
// The store at the position (0 = first), or null past the end.
CLibraryStore* GetOpenLibraryAt(int index);
// Whether some store in the list has the store's path (exact, case-sensitive).
bool IsLibraryOpen(const CLibraryStore& store);
// The first store with the path (exact, case-sensitive), or null.
CLibraryStore* FindOpenLibraryByPath(const wxString& path);

// In list order, the first element that holds the name, compared without
// regard to case (CLibraryStore::FindNameSetByName); null when none does.
CLibraryStoreNameSet* FindNameSetInOpenLibraries(const wxString& name);
// Whether some open store holds this very element.
bool IsNameSetInOpenLibrary(const CLibraryStoreNameSet* element);

// CLibraryStore::Close on every store, in list order.
void CloseOpenLibraryFiles();

// ---- stores from paths, the saved list, conversion ----------------------------
// A new store for the library at the path (without extension), by the files
// there: a readable path + ".idx" is a legacy file library, an Access file at
// path + ".mdb" an Access library, anything else a database library. The
// extensions are matched without regard to case ("LIB.IDX", "LIB.MDB").
std::unique_ptr<CLibraryStore> MakeLibraryStore(const wxString& path);
// MakeLibraryStore, then Open with the path (the store's report says what
// went wrong).
std::unique_ptr<CLibraryStore> OpenLibraryStore(const wxString& path);
// At start: one store per path of the setting "Libraries", opened and added
// in order. A library that cannot be opened stays in the list, empty, so that
// the saved list keeps it; the returned report gathers what the stores met,
// once per library.
CFileReport OpenLibrariesFromSettings();
// Writes the paths of the open libraries, in order, joined by "," into the
// setting "Libraries".
void SaveOpenLibraryList();

// The editor tells whether a store is in use (shown in a library window, used
// by an open design or symbol document): such a store is neither removed
// from the list nor converted.
class CLibraryUseQuery {
public:
    virtual ~CLibraryUseQuery() = default;
    virtual bool IsStoreInUse(const CLibraryStore& store) const = 0;
};
// Installs the query (not owned; null: nothing is in use, the default), the
// one CInstalledService holds; returns the one installed before.
const CLibraryUseQuery* SetLibraryInUseQuery(const CLibraryUseQuery* query);
bool IsLibraryStoreInUse(const CLibraryStore& store);
// Converts a read-only library (legacy files, Access) in the list into a
// database library at the same path: message 32793 when it is in use; on
// success the old store leaves the list (deleted), the new one is appended
// and the list's observers are told. Returns the new store, or null with the
// old store left in place and the report saying why.
CLibraryStore* ConvertLibraryToDb(CLibraryStore* store, CFileReport& report);
