#pragma once
// A hash table with open addressing for the outputs' one-pass look-ups over
// tens of thousands of parts and pins: the entries themselves fill one array
// (a default entry is an empty slot), found by their hash and a test of the
// caller's, so nothing is allocated per entry. Entry gives Empty() and Hash().
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace netlist {

template <typename Entry>
class ProbeTable {
public:
    explicit ProbeTable(std::size_t expected)
    {
        std::size_t size = 64;
        while (size < 2 * expected)
            size *= 2;
        m_slots.resize(size);
    }

    // The entry of hash that same() accepts, else a new one from make().
    template <typename Same, typename Make>
    Entry& FindOrAdd(std::uint64_t hash, Same same, Make make)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Entry& slot = m_slots[i];
            if (slot.Empty()) {
                slot = make();
                ++m_count;
                return slot;
            }
            if (same(slot))
                return slot;
        }
    }

    // Adds the entry unless one that same() accepts is there; true when added.
    template <typename Same>
    bool Insert(const Entry& entry, Same same)
    {
        bool added = false;
        FindOrAdd(entry.Hash(), same, [&]() {
            added = true;
            return entry;
        });
        return added;
    }

private:
    void Grow()
    {
        std::vector<Entry> old(m_slots.size() * 2);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Entry& entry : old) {
            if (entry.Empty())
                continue;
            std::size_t i = entry.Hash() & mask;
            while (!m_slots[i].Empty())
                i = (i + 1) & mask;
            m_slots[i] = entry;
        }
    }

    std::vector<Entry> m_slots;
    std::size_t m_count = 0;
};

// FNV-1a over the characters of a text.
inline std::uint64_t HashText(const wxString& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    const wxStringCharType* c = text.wx_str();
    for (std::size_t i = 0, n = text.length(); i < n; ++i)
        hash = (hash ^ static_cast<std::uint32_t>(c[i])) * 1099511628211ull;
    return hash;
}

}  // namespace netlist
