#pragma once
// Where a write of a user's file lands, and how. The name is followed through
// its symbolic links (a chain too) to the file they name, so that a link stays
// a link and the file it names gets the bytes. The file and its folder are
// asked whether they take a write as their permission bits say, also for the
// superuser, whom the system lets write anything: a file the user marked
// read-only is not written over. A file with other hard links, or in a folder
// that takes no new file, is written in place (a rename would split the links
// or cannot be made).
#include <wx/string.h>

#include <sys/stat.h>

#include <string>

namespace pelmar {

class WriteTarget {
public:
    // Resolves the path and asks; nothing is written.
    explicit WriteTarget(const wxString& path);
    ~WriteTarget();
    WriteTarget(const WriteTarget&) = delete;
    WriteTarget& operator=(const WriteTarget&) = delete;

    // Whether the file may be written; when not, Refusal names it and says why.
    bool MayWrite() const { return m_refusal.empty(); }
    const wxString& Refusal() const { return m_refusal; }

    // The folder of the resolved file, open (a descriptor for the *at calls, so
    // that a path near the system's limit still works), and the file's own name
    // in it, as the file system spells them.
    int Folder() const { return m_folder; }
    const std::string& Name() const { return m_name; }
    // The resolved file's path.
    const std::string& Resolved() const { return m_resolved; }
    bool Exists() const { return m_exists; }
    // The file's status when it exists (its mode, owner, link count).
    const struct stat& Status() const { return m_status; }
    bool FolderTakesNewFiles() const { return m_folderWritable; }
    // The refusal of a new file beside this one, for writers that need one
    // (a database's journal): names the file and its folder.
    wxString FolderRefusal() const;
    // Whether the bytes must go into the file itself rather than replace it.
    bool InPlace() const { return m_exists && (m_status.st_nlink > 1 || !m_folderWritable); }

private:
    void Refuse(const wxString& text) { m_refusal = text; }

    wxString m_path;
    wxString m_folderText;
    std::string m_resolved;
    std::string m_name;
    int m_folder = -1;
    bool m_exists = false;
    bool m_folderWritable = false;
    struct stat m_status {};
    wxString m_refusal;
};

// The reason a write failed, in the user's words where the system has them.
wxString SystemErrorText(int error);

}  // namespace pelmar
