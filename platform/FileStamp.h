#pragma once
// What a file was when the program last read or wrote it (which file, its size
// and its time of change), to find that another program has changed it since.
#include <wx/string.h>

#include <optional>

namespace pelmar {

struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long changedNs = 0;

    bool operator==(const FileStamp&) const = default;
    // The file at path now (through its links); nothing when there is none.
    static std::optional<FileStamp> Of(const wxString& path);
};

}  // namespace pelmar
