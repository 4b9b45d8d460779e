/*
 * Failed paths return false before any load; a path already loaded is loaded again for each entry,
 * but only its first report is merged.
 */
#include "netlist/SubDesignLoader.h"

#include "platform/ResourceMessage.h"

bool CSubDesignLoader::Load(CDesignWalkEntry& entry, const wxString& path, CFileReport& report)
{
    if (m_failed.count(path))
        return false;
    CFileReport loadReport;
    if (!entry.LoadSubDesign(path, loadReport)) {
        m_failed.insert(path);
        report.Add(1001, MB_ICONEXCLAMATION, {}, path);
        return false;
    }
    if (m_loaded.insert(path).second)
        report.Append(loadReport);
    return true;
}
