#pragma once
// What a library database file is, told by its first bytes: our SQLite
// database libraries and the Access (Jet or ACE) files of the Windows program
// share the extension ".mdb".
#include <wx/string.h>

enum class LibraryFileKind { Missing, Sqlite, Access, Other };

LibraryFileKind DetectLibraryFile(const wxString& file);
