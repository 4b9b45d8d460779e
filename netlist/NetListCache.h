#pragma once
// The connectivity kept with a design between commands: the nets built for
// its current state, with and without the sub-designs (one build serves both
// when the design holds no hierarchical symbol). The rules check, the
// netlists, the parts list and the deck of one state so share one build.
//
// A design's state is its path and its sheets, each with its change stamp
// (CTavrinDoc::GetChangeStamp); every edit through a sheet gives it a new
// stamp. Sub-design files are read afresh by a build, so a build that read
// some holds only while each file keeps its size and modification time.
#include "netlist/NetList.h"
#include "objects/MultiSheetDoc.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CTavrinDoc;
class CTavrinMultiDoc;

class CNetListCache : public CDocumentCache {
public:
    struct Key {
        wxString path;
        std::vector<std::pair<const CTavrinDoc*, std::uint64_t>> sheets;
        bool operator==(const Key&) const = default;
    };

    // The design's cache, made the first time it is asked for.
    static CNetListCache& Of(CTavrinMultiDoc& design);
    // The design's state now.
    static Key KeyOf(const CTavrinMultiDoc& design);

    // The nets kept for the state, built with or without the sub-designs;
    // null when there are none (or a sub-design file changed since).
    std::shared_ptr<const CNetList::Built> Find(const Key& key, bool flatten) const;
    // Keeps a new build of the state (what its build stamped on the wires);
    // builds of other states are dropped.
    void Keep(Key key, std::shared_ptr<const CNetList::Built> built);
    // Makes the wires hold the net numbers of built, unless they already do.
    void Stamp(const std::shared_ptr<const CNetList::Built>& built);
    // Drops what is kept.
    void Clear();

    // How many builds were kept (tests and benchmarks count them).
    int GetBuildCount() const { return m_builds; }

private:
    struct FileState {
        wxString path;
        bool exists = false;
        std::int64_t modified = 0;
        std::uintmax_t size = 0;
        bool operator==(const FileState&) const = default;
    };
    static FileState StateOf(const wxString& path);

    struct Entry {
        Key key;
        std::shared_ptr<const CNetList::Built> built;
        std::vector<FileState> files;
    };
    std::vector<Entry> m_entries;
    const CNetList::Built* m_stamped = nullptr;  // kept, or null
    int m_builds = 0;
};
