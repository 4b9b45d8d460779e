#pragma once
// A cell of a square grid over a sheet, and its hash, shared by the point and
// segment indexes of the connectivity.
#include <cstddef>
#include <cstdint>

struct CGridCell {
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend bool operator==(const CGridCell&, const CGridCell&) = default;
    friend auto operator<=>(const CGridCell&, const CGridCell&) = default;
};

// The largest cell coordinate, in cells: far beyond any sheet, it keeps the
// cast of a clamped coordinate to a cell index defined.
constexpr double kGridCellLimit = 1e15;

inline std::size_t HashGridCell(const CGridCell& c)
{
    std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(c.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h ^ (h >> 29));
}
