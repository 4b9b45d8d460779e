/*
 * Decides whether an output path would replace a file the program reads or holds open. Files are
 * compared by device and inode when both can be stat'ed, so another name for the same file
 * matches; otherwise by their absolute, tidied names. The installed CFilesInUse supplies the open
 * files, and MayWriteOutput adds the message on refusal.
 */
#include "platform/FilesInUse.h"

#include <sys/stat.h>

#include <wx/filename.h>

#include "platform/InstalledService.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned kFileInUseMessage = 4341;  // "Файл %s открыт в программе ..."

using Installed = CInstalledService<CFilesInUse>;

// The path made absolute and tidied, for names of files that do not exist.
wxString Tidy(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// fn_str gives the file-system encoding of the path; an empty conversion or a failed stat both
// give false.
bool Identity(const wxString& path, struct stat& out)
{
    const wxCharBuffer bytes = path.fn_str();
    return bytes.data() && ::stat(bytes.data(), &out) == 0;
}

}  // namespace

const CFilesInUse& CFilesInUse::Get() { return Installed::Get(); }

CFilesInUse* CFilesInUse::Install(CFilesInUse* files) { return Installed::Install(files); }

namespace pelmar {

bool IsSameFileAsAny(const wxString& path, const std::vector<wxString>& files)
{
    if (path.empty())
        return false;
    struct stat target {};
    const bool exists = Identity(path, target);
    const wxString tidy = Tidy(path);
    for (const wxString& file : files) {
        if (file.empty())
            continue;
        struct stat other {};
        // A target or file that cannot be stat'ed falls back to comparing tidied names, so two
        // names of a file not yet written still match.
        if (exists && Identity(file, other)) {
            if (other.st_dev == target.st_dev && other.st_ino == target.st_ino)
                return true;
        } else if (Tidy(file) == tidy) {
            return true;
        }
    }
    return false;
}

bool WouldReplaceFileInUse(const wxString& path, OutputKind kind, const std::vector<wxString>& read)
{
    // Only an Other output also checks the viewer's files; a Text output may replace what the
    // viewer shows.
    return IsSameFileAsAny(path, read) || IsSameFileAsAny(path, CFilesInUse::Get().Files(kind == OutputKind::Other));
}

wxString FileInUseText(const wxString& path) { return ResourceText(kFileInUseMessage, {path}); }

bool MayWriteOutput(const wxString& path, OutputKind kind, const std::vector<wxString>& read)
{
    if (!WouldReplaceFileInUse(path, kind, read))
        return true;
    ShowMessageText(FileInUseText(path), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace pelmar
