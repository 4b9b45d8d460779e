#pragma once
// What the program reads or holds open (open designs, libraries, the files
// its windows show), which none of its outputs may replace: a deck, check
// report, netlist, parts list, picture, exported selection, backup or library
// conversion named after one of them would destroy the user's work or pull a
// file from under an open window. The writers ask before they write anything;
// the editor answers with its documents and libraries (installed once, as
// every service a lower library asks upward), and without it nothing is open.
#include <wx/string.h>

#include <vector>

class CFilesInUse {
public:
    virtual ~CFilesInUse() = default;
    // The files open designs and libraries hold; with viewerFiles also those
    // the text viewer's windows show. The viewer is read-only and is read again
    // by a command that writes its file anew, so a text output (deck, report,
    // netlist, parts list) may replace what it shows.
    virtual std::vector<wxString> Files(bool viewerFiles) const
    {
        (void)viewerFiles;
        return {};
    }

    // The installed answer (none: nothing is open).
    static const CFilesInUse& Get();
    // Installs the answer (not owned; null: none); returns the previous.
    static CFilesInUse* Install(CFilesInUse* files);
};

namespace pelmar {

// How an output is used once written: the text viewer shows it, or not.
enum class OutputKind { Text, Other };

// Whether path names the same file as one of the files (the same file
// through another name too, or the same name where neither exists).
bool IsSameFileAsAny(const wxString& path, const std::vector<wxString>& files);

// Whether an output may be written at path: false, after a message naming the
// path, when it would replace a file in use or one of read (what the output
// is made from, such as its design's own file). Nothing is written meanwhile.
bool MayWriteOutput(const wxString& path, OutputKind kind, const std::vector<wxString>& read = {});

// The same without the message, for writers that report in their own way.
bool WouldReplaceFileInUse(const wxString& path, OutputKind kind, const std::vector<wxString>& read = {});

// The message MayWriteOutput shows.
wxString FileInUseText(const wxString& path);

}  // namespace pelmar
