// The parts a deck is written from, taken from the built nets: one record
// per designator with the pins of all the symbols that carry it, in the
// order of the designators. A large design has tens of thousands of parts
// and several pins each, so nothing is copied and nothing is allocated per
// part or pin: texts are read in place, symbols and designators are looked
// up in two flat tables, the pins go into two arrays and the designators are
// put in order once, mostly by a number made of their first characters.
#include "netlist/SpiceDeckWriter.h"
#include "netlist/NetListPart.h"
#include "netlist/ProbeTable.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

namespace {

using netlist::ProbeTable;

constexpr std::uint32_t kNone = UINT32_MAX;

std::uint64_t OwnerHash(const CDrawMethod* owner, int instance)
{
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(owner) ^ (static_cast<std::uint64_t>(instance) << 48);
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// A symbol object in one instance of the walk. Its pins all carry the same
// designator (the owner's in its instance), so the designator is read once
// per symbol, not once per pin: for a placed symbol from the placed symbols'
// list, where it is the same text and lies in the order of the list.
struct OwnerEntry {
    const CDrawMethod* owner = nullptr;
    int instance = 0;
    std::uint32_t place = kNone;  // index in the placed symbols
    std::uint32_t group = kNone;  // of its designator
    signed char placedSymbol = -1;  // whether the owner is a placed symbol; -1: not asked yet

    bool Empty() const { return !owner; }
    std::uint64_t Hash() const { return OwnerHash(owner, instance); }
};

// The first eight characters of a designator as a number that orders as the
// texts do (character by character, a text before a longer one it begins):
// the sort compares texts only where the numbers are equal. A character out
// of 0..0xFFFF cannot take part; then every pair is compared as text.
struct SortKey {
    std::uint64_t high = 0, low = 0;
    std::uint32_t part = 0;
};

bool MakeSortKey(TextView designator, SortKey& key)
{
    key.high = key.low = 0;
    for (std::size_t i = 0; i < 8 && i < designator.size(); ++i) {
        const auto c = static_cast<std::int64_t>(designator[i]);
        if (c < 0 || c > 0xFFFF)
            return false;
        std::uint64_t& word = i < 4 ? key.high : key.low;
        word |= static_cast<std::uint64_t>(c) << (48 - 16 * (i % 4));
    }
    return true;
}

// The symbols of one designator; they make one part once a pin is met.
struct DesignatorGroup {
    const wxString* designator = nullptr;
    std::uint32_t part = kNone;
    SortKey key;
    bool keyOrders = true;  // see MakeSortKey
};

// A designator's group by the designator's hash.
struct DesignatorEntry {
    std::uint32_t group = kNone;
    std::uint32_t hash = 0;

    bool Empty() const { return group == kNone; }
    std::uint64_t Hash() const { return hash; }
};

// Pins as the nets give them, each with the index of its part: moved into
// one array part by part (the parts in the order of rank, the pins of a part
// in the order met), the parts' lists point there.
template <typename Pin>
struct MetPin {
    std::uint32_t part;
    Pin pin;
};

template <typename Pin>
void GatherPins(const std::vector<MetPin<Pin>>& met, const std::vector<std::uint32_t>& rank, std::vector<Pin>& pool,
                std::vector<CNetListPart>& parts, std::span<const Pin> CNetListPart::*list)
{
    std::vector<std::size_t> starts(parts.size() + 1, 0);
    for (const MetPin<Pin>& pin : met)
        ++starts[rank[pin.part] + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    pool.resize(met.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const MetPin<Pin>& pin : met)
        pool[next[rank[pin.part]]++] = pin.pin;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].*list = std::span<const Pin>(pool.data() + starts[rank[i]], starts[rank[i] + 1] - starts[rank[i]]);
}

}  // namespace

void CSpiceDeckWriter::CollectSpiceParts(CSpiceParts& out) const
{
    const CNetList::NetMap& nets = m_nets.GetNets();
    const CNetList::Walk& walk = m_nets.GetWalk();
    const auto& placed = m_nets.GetPlacedSymbols();

    std::vector<DesignatorGroup> groups;
    groups.reserve(placed.size());
    ProbeTable<DesignatorEntry> byDesignator(placed.size());
    const std::hash<TextView> textHash;
    auto groupOf = [&](const wxString& designator) {
        const TextView text = ViewOf(designator);
        const auto hash = static_cast<std::uint32_t>(textHash(text));
        return byDesignator
            .FindOrAdd(
                hash,
                [&](const DesignatorEntry& e) { return e.hash == hash && ViewOf(*groups[e.group].designator) == text; },
                [&]() {
                    groups.emplace_back();
                    DesignatorGroup& group = groups.back();
                    group.designator = &designator;
                    group.keyOrders = MakeSortKey(text, group.key);
                    return DesignatorEntry{static_cast<std::uint32_t>(groups.size() - 1), hash};
                })
            .group;
    };

    // Every placed symbol knows its place (the deck finds what it read of a
    // part's symbol there), its kind and its designator's group: asked here,
    // where the symbols come in the order they were placed, rather than pin
    // by pin.
    ProbeTable<OwnerEntry> owners(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const CDrawMethod* symbol = placed[i].symbol;
        const int instance = walk[static_cast<std::size_t>(placed[i].entry)]->GetInstance();
        const auto same = [&](const OwnerEntry& e) { return e.owner == symbol && e.instance == instance; };
        owners.FindOrAdd(OwnerHash(symbol, instance), same, [&]() {
            const signed char kind = symbol->GetKind() == KIND_SYMBOL ? 1 : 0;
            const std::uint32_t group = placed[i].designator.empty() ? kNone : groupOf(placed[i].designator);
            return OwnerEntry{symbol, instance, static_cast<std::uint32_t>(i), group, kind};
        });
    }

    std::vector<CNetListPart> parts;
    std::vector<std::uint32_t> places;
    std::vector<SortKey> keys;
    bool keysOrder = true;
    std::vector<MetPin<CNetListPart::PinNet>> metNets;
    std::vector<MetPin<CNetListPart::PinName>> metNames;
    parts.reserve(placed.size());
    places.reserve(placed.size());
    keys.reserve(placed.size());
    metNets.reserve(3 * placed.size());
    metNames.reserve(3 * placed.size());
    for (const auto& [net, nodes] : nets) {
        for (const CNetNode& node : nodes) {
            if (node.designator.empty() || !node.owner)
                continue;
            const CDrawMethod* owner = node.owner;
            const int instance = node.instance;
            const auto same = [&](const OwnerEntry& e) { return e.owner == owner && e.instance == instance; };
            OwnerEntry& entry =
                owners.FindOrAdd(OwnerHash(owner, instance), same, [&]() { return OwnerEntry{owner, instance}; });
            if (entry.placedSymbol < 0)
                entry.placedSymbol = owner->GetKind() == KIND_SYMBOL ? 1 : 0;
            if (!entry.placedSymbol)
                continue;
            if (entry.group == kNone)
                entry.group = groupOf(node.designator);
            DesignatorGroup& group = groups[entry.group];
            if (group.part == kNone) {
                group.part = static_cast<std::uint32_t>(parts.size());
                parts.emplace_back(0, 0, nullptr);
                parts.back().designator = group.designator;
                places.push_back(kNone);
                keys.push_back(group.key);
                keys.back().part = group.part;
                keysOrder = keysOrder && group.keyOrders;
            }
            const std::uint32_t index = group.part;
            CNetListPart& part = parts[index];
            if (node.object && node.object->GetKind() == KIND_PIN)
                if (const auto* pin = dynamic_cast<const CDrawPin*>(node.object))
                    metNames.push_back({index, {&pin->GetPinName(), &node.pinNumber}});
            metNets.push_back({index, {&node.pinNumber, node.net}});
            // The record takes the symbol and instance of its last pin.
            part.symbol = node.owner;
            part.instance = instance;
            places[index] = entry.place;
        }
    }
    // The deck expands the parts in the order of their symbols' places: their
    // pins lie in that order.
    std::vector<std::uint32_t> partAt(placed.size(), kNone);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (places[i] != kNone)
            partAt[places[i]] = static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> rank(parts.size(), kNone);
    std::uint32_t next = 0;
    for (const std::uint32_t part : partAt)
        if (part != kNone)
            rank[part] = next++;
    for (std::uint32_t& r : rank)
        if (r == kNone)
            r = next++;
    GatherPins(metNets, rank, out.pinNets, parts, &CNetListPart::pinNets);
    GatherPins(metNames, rank, out.pinNames, parts, &CNetListPart::pinNumbers);

    const auto textLess = [&parts](const SortKey& a, const SortKey& b) {
        return ViewOf(*parts[a.part].designator) < ViewOf(*parts[b.part].designator);
    };
    if (keysOrder) {
        std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
            if (a.high != b.high)
                return a.high < b.high;
            if (a.low != b.low)
                return a.low < b.low;
            return textLess(a, b);
        });
    } else {
        std::sort(keys.begin(), keys.end(), textLess);
    }
    out.parts.clear();
    out.places.clear();
    out.parts.reserve(parts.size());
    out.places.reserve(parts.size());
    for (const SortKey& key : keys) {
        out.parts.push_back(parts[key.part]);
        out.places.push_back(places[key.part] == kNone ? SIZE_MAX : places[key.part]);
    }
}
