#pragma once
// The printer a job printed without the print dialog goes to, and whether
// anything can print at all. The toolkit finds a printer itself only by
// waiting until every print server has listed its printers, and a server that
// is configured but not running never finishes: with no print server at all
// the job waited for good. The printers are asked for here, with a bounded
// wait, and the one found is named to the job.
#include <wx/string.h>

#include <optional>
#include <vector>

class CJobPrinter {
public:
    // A printer as the toolkit lists it. A virtual one prints into a file,
    // which only the print dialog names.
    struct Listed {
        wxString name;
        bool isDefault = false;
        bool isVirtual = false;
    };

    // Of the listed printers, the one the last job used when it is still
    // there, else the system's default, else the first; never a virtual one.
    // Empty when none is left.
    static wxString Choose(const std::vector<Listed>& listed, const wxString& lastUsed);

    // Asks the toolkit for its printers and chooses among them as above;
    // nothing when there is no printer. The wait ends once every print server
    // has answered or the choice can no longer change, and after
    // waitMilliseconds at the latest (the printers listed by then are chosen
    // from). Where the toolkit is not GTK, the last job's printer is kept.
    static std::optional<wxString> Find(const wxString& lastUsed, int waitMilliseconds);

    // Whether the toolkit lists any printer, a virtual one too: the one that
    // prints into a file prints on the page set-up's paper as any printer
    // does. False only where nothing can print at all. The wait ends with the
    // first printer listed, once every print server has answered, and after
    // waitMilliseconds at the latest. Where the toolkit is not GTK, true.
    static bool AnyListed(int waitMilliseconds);
};
