#pragma once
// The design files a design's sub-circuit symbols read, at every depth: what
// the check that no output replaces a file in use must know of an open
// design. Each sub-design file read is remembered with its modification time
// and size; a walk after it reads again only a file whose time or size has
// changed, so that the checks before every output and every autosave tick
// read nothing while the sub-designs stay as they are.
#include <wx/string.h>

#include <map>
#include <vector>

class CMultiSheetDoc;

class CSubDesignFiles {
public:
    // Appends the file of every sub-circuit symbol on the sheets, and of
    // those in that file in turn (a file once for each symbol naming it).
    // Each file is walked into once, so a design that names itself (own, its
    // file) or a cycle of designs ends the walk.
    void Add(const CMultiSheetDoc& sheets, const wxString& own, std::vector<wxString>& files);

private:
    // A file as the file system last told it, and the files its symbols name.
    struct Known {
        bool exists = false;
        long long modified = 0;  // nanoseconds
        long long size = 0;
        std::vector<wxString> names;
    };

    // The files the symbols of the design file name, read again only when
    // the file changed since it was last read.
    const std::vector<wxString>& NamesIn(const wxString& file);
    void Walk(const std::vector<wxString>& names, std::vector<wxString>& files, std::vector<wxString>& visited);

    std::map<wxString, Known> m_known;
};
