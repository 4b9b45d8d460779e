#pragma once
#include "netlist/DesignWalkEntry.h"
#include "platform/FileReport.h"

#include <wx/string.h>

#include <set>

// Loads the sub-designs of one walk: a file's own load report is passed on
// the first time only; a file that cannot be opened is reported once (1001,
// naming it) and never tried again.
class CSubDesignLoader {
public:
    bool Load(CDesignWalkEntry& entry, const wxString& path, CFileReport& report);

private:
    std::set<wxString> m_loaded;
    std::set<wxString> m_failed;
};
