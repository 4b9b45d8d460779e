/*
 * Builds a stamp from stat of the path, which follows links; a path that cannot be converted or
 * stat'ed gives nothing.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace pelmar {

std::optional<FileStamp> FileStamp::Of(const wxString& path)
{
    struct stat status {};
    const wxScopedCharBuffer bytes = path.utf8_str();
    if (!bytes.data() || ::stat(bytes.data(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    // Seconds and nanoseconds join into one count: 3 s and 500 ns give 3000000500.
    stamp.changedNs = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace pelmar
