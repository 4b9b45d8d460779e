/*
 * Pairs each cursor resource with its compiled-in SVG drawing and its hotspot. Cursor searches
 * both tables by resource and answers only when both hold it. CursorIds lists the resources of the
 * hotspot table, so a drawing without a hotspot entry is never offered.
 */
#include "res/Cursors.h"

#include <algorithm>
#include <array>

namespace pelmar::res {

namespace {

struct SvgEntry {
    int resource;
    const char* svg;
};

constexpr SvgEntry kDrawings[] = {
#include "cursors.inc"
};

struct Hotspot {
    int resource, x, y;
};

// Where each drawing aims: the tip of an arrow, the middle of a sizing arrow
// or a crosshair, the middle of the lens.
constexpr Hotspot kHotspots[] = {
    {kCursorSizeNwse, 16, 16}, {kCursorSizeNesw, 16, 16}, {kCursorSizeNs, 16, 16},
    {kCursorSizeWe, 16, 16},   {kCursorMove, 2, 2},       {kCursorZoom, 13, 13},
    {kCursorNumber, 2, 2},     {kCursorDraw, 16, 16},     {kCursorArea, 2, 2},
};

// Built at compile time from kHotspots, in its order, which runs in ascending resource order.
constexpr std::array<int, std::size(kHotspots)> kIds = [] {
    std::array<int, std::size(kHotspots)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = kHotspots[i].resource;
    return ids;
}();

}  // namespace

std::optional<CursorDrawing> Cursor(int resource)
{
    const auto hot = std::find_if(std::begin(kHotspots), std::end(kHotspots),
                                  [&](const Hotspot& h) { return h.resource == resource; });
    const auto drawing = std::find_if(std::begin(kDrawings), std::end(kDrawings),
                                      [&](const SvgEntry& d) { return d.resource == resource; });
    // A resource missing from either table gives nothing rather than a cursor aimed at 0,0.
    if (hot == std::end(kHotspots) || drawing == std::end(kDrawings))
        return std::nullopt;
    return CursorDrawing{resource, drawing->svg, hot->x, hot->y};
}

std::span<const int> CursorIds() { return kIds; }

}  // namespace pelmar::res
