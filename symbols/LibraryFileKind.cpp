#include "symbols/LibraryFileKind.h"

#include <cstring>

#include <wx/file.h>

LibraryFileKind DetectLibraryFile(const wxString& file)
{
    wxFile in;
    if (!wxFile::Exists(file) || !in.Open(file, wxFile::read))
        return LibraryFileKind::Missing;
    char head[32] = {};
    const ssize_t got = in.Read(head, sizeof head);
    // An empty file is what SQLite itself takes as a new database.
    if (got == 0)
        return LibraryFileKind::Sqlite;
    if (got >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0)
        return LibraryFileKind::Sqlite;
    // Jet and ACE files: a 4-byte page header, then the format's name.
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0))
        return LibraryFileKind::Access;
    return LibraryFileKind::Other;
}
