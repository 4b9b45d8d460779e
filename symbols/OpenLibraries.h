#pragma once
// The program's one list of open libraries, in the order they were added. The
// list owns the stores: a store leaves it only through RemoveOpenLibrary or
// DeleteOpenLibraries, which delete it. All of this runs on the GUI thread.
#include <memory>

#include <wx/string.h>

class CLibraryStore;
class CLibraryStoreNameSet;

// Appends the store (the list owns it from now on) and returns it.
CLibraryStore* AddOpenLibrary(std::unique_ptr<CLibraryStore> store);
// Takes the store out of the list and deletes it; a store not in the list is
// left alone.
void RemoveOpenLibrary(CLibraryStore* store);
// Deletes every store and empties the list (at exit).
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
