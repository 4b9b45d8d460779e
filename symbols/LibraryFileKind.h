#pragma once
// What a library database file is, told by its first bytes: our SQLite
// database libraries and the older libraries kept in Access (Jet or ACE)
// databases share the extension ".mdb".
#include <wx/string.h>

enum class LibraryFileKind { Missing, Sqlite, Access, Other };

LibraryFileKind DetectLibraryFile(const wxString& file);
