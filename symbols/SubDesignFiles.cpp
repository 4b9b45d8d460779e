/*
 * Lists every design file reached through sub-circuit symbols, depth first. Add seeds the visited
 * list with the design's own file and walks the symbol files on its sheets. Walk appends each name
 * and descends into a file only the first time it is met. NamesIn caches, per path string, the
 * file's stat result and symbol names in m_known, so a repeated walk reloads only files whose
 * existence, time or size differ.
 */
#include "symbols/SubDesignFiles.h"

#include <sys/stat.h>

#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/FilesInUse.h"
#include "symbols/DrawHierarchicalSymbol.h"

namespace {

// The file of every sub-circuit symbol on the sheets, in order.
std::vector<wxString> SymbolFiles(const CMultiSheetDoc& sheets)
{
    std::vector<wxString> names;
    for (int i = 0; i < sheets.GetSheetCount(); ++i) {
        const CTavrinDoc* sheet = sheets.GetSheet(i);
        if (!sheet)
            continue;
        for (CDrawingObject* object : sheet->GetObjects())
            if (const auto* symbol = dynamic_cast<const CDrawHierarchicalSymbol*>(object);
                symbol && !symbol->GetFileName().empty())
                names.push_back(symbol->GetFileName());
    }
    return names;
}

}  // namespace

const std::vector<wxString>& CSubDesignFiles::NamesIn(const wxString& file)
{
    Known now;
    struct stat status {};
    if (stat(file.fn_str(), &status) == 0) {
        now.exists = true;
        // Seconds and nanoseconds folded into one count: 2 s and 5 ns gives 2000000005.
        now.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
        now.size = static_cast<long long>(status.st_size);
    }
    const auto known = m_known.find(file);
    // A hit needs all three stat values to match, so a file that is still missing returns its
    // cached empty list without a load.
    if (known != m_known.end() && known->second.exists == now.exists && known->second.modified == now.modified &&
        known->second.size == now.size)
        return known->second.names;
    if (now.exists) {
        CTavrinMultiDoc design;
        // A file that cannot be opened is cached with no names and is not retried until its stat
        // values change.
        if (design.LoadDesignFile(file) != CTavrinMultiDoc::READ_CANNOT_OPEN)
            now.names = SymbolFiles(design);
    }
    Known& kept = m_known[file];
    kept = std::move(now);
    return kept.names;
}

void CSubDesignFiles::Walk(const std::vector<wxString>& names, std::vector<wxString>& files,
                           std::vector<wxString>& visited)
{
    for (const wxString& file : names) {
        // The name is appended before the visited check, so a file named by two symbols is listed
        // twice but walked once.
        files.push_back(file);
        if (pelmar::IsSameFileAsAny(file, visited))
            continue;
        visited.push_back(file);
        // A copy: reading a deeper file may add to the map.
        const std::vector<wxString> inner = NamesIn(file);
        Walk(inner, files, visited);
    }
}

void CSubDesignFiles::Add(const CMultiSheetDoc& sheets, const wxString& own, std::vector<wxString>& files)
{
    // Seeding with the design's own file stops a design that names itself from walking into
    // itself.
    std::vector<wxString> visited{own};
    Walk(SymbolFiles(sheets), files, visited);
}
