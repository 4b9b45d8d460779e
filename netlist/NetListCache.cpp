/*
 * Keeps a design's net builds and hands one back while the design's state and every sub-design
 * file that build read are unchanged. Of finds the cache in the design's single cache slot or
 * installs a new one there. KeyOf captures the design's path and each sheet's change stamp. Find
 * matches that key and then re-reads the size and time of each recorded file. Keep stores a build
 * with a snapshot of its files and drops the entries it supersedes. Stamp remembers which build
 * last put its net numbers on the wires so that a repeat is skipped.
 */
#include "netlist/NetListCache.h"

#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

CNetListCache& CNetListCache::Of(CTavrinMultiDoc& design)
{
    // dynamic_cast yields null when the slot is empty or holds a cache of another type; a new
    // cache is then made and handed to the design.
    if (auto* cache = dynamic_cast<CNetListCache*>(design.GetCache()))
        return *cache;
    auto cache = std::make_unique<CNetListCache>();
    // The reference is taken before ownership moves into the design; the object itself stays where
    // it is, so the reference is still good after the move.
    CNetListCache& made = *cache;
    design.SetCache(std::move(cache));
    return made;
}

CNetListCache::Key CNetListCache::KeyOf(const CTavrinMultiDoc& design)
{
    Key key;
    key.path = design.GetDesignPath();
    const int count = design.GetSheetCount();
    key.sheets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CTavrinDoc* sheet = design.GetSheet(i);
        // A missing sheet is recorded with stamp 0, so the count and order of sheets still take
        // part in the comparison.
        key.sheets.emplace_back(sheet, sheet ? sheet->GetChangeStamp() : 0);
    }
    return key;
}

CNetListCache::FileState CNetListCache::StateOf(const wxString& path)
{
    FileState state;
    state.path = path;
    // The error_code overloads report failure instead of throwing. A file that cannot be timed or
    // sized gives exists false with zero time and size, which equals an earlier snapshot of the
    // same missing file.
    std::error_code error;
    const std::filesystem::path file(path.fn_str().data());
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return state;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return state;
    state.exists = true;
    // The file clock's raw tick count is kept only for equality tests, never read as a time.
    state.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    state.size = size;
    return state;
}

std::shared_ptr<const CNetList::Built> CNetListCache::Find(const Key& key, bool flatten) const
{
    for (const Entry& entry : m_entries) {
        // Without hierarchical symbols the walk is the top design either way.
        if (!(entry.key == key) || (entry.built->flatten != flatten && entry.built->hierarchical))
            continue;
        // One recorded file whose existence, size or time differs ends the search with null; later
        // entries are not tried.
        for (const FileState& file : entry.files)
            if (!(StateOf(file.path) == file))
                return nullptr;
        return entry.built;
    }
    return nullptr;
}

void CNetListCache::Keep(Key key, std::shared_ptr<const CNetList::Built> built)
{
    const bool flatten = built->flatten;
    // Only entries of the same key built in the other flatten mode survive, and only when both the
    // old and new builds are hierarchical. A flattened build of key K thus keeps K's unflattened
    // hierarchical entry but replaces K's flattened one and every entry of another key.
    std::erase_if(m_entries, [&](const Entry& entry) {
        return !(entry.key == key) || entry.built->flatten == flatten || !entry.built->hierarchical ||
               !built->hierarchical;
    });
    Entry entry{std::move(key), std::move(built), {}};
    // Instances of one sub-design name its file once each: it is looked at once.
    for (const wxString& path : entry.built->files)
        if (std::none_of(entry.files.begin(), entry.files.end(), [&](const FileState& f) { return f.path == path; }))
            entry.files.push_back(StateOf(path));
    // The new build's own run already stamped the wires, so Stamp need not stamp them again for
    // it.
    m_stamped = entry.built.get();
    m_entries.push_back(std::move(entry));
    ++m_builds;
}

void CNetListCache::Stamp(const std::shared_ptr<const CNetList::Built>& built)
{
    // The test is by address only, so a different build object of the same state is stamped again.
    if (m_stamped == built.get())
        return;
    built->StampWires();
    m_stamped = built.get();
}

void CNetListCache::Clear()
{
    // m_builds is left as it is, so GetBuildCount keeps counting across a Clear.
    m_entries.clear();
    m_stamped = nullptr;
}
