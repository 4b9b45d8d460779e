#pragma once
// The program's cursors as drawings, compiled in: res/cursors/<resource>-<name>.svg,
// each drawn on a 32 x 32 grid, with the point that aims (the hotspot) on that grid.
#include <optional>
#include <span>

namespace pelmar::res {

// Cursor resources.
inline constexpr int kCursorSizeNwse = 30983;  // a box's top-left and bottom-right handles
inline constexpr int kCursorSizeNesw = 30984;  // its top-right and bottom-left handles
inline constexpr int kCursorSizeNs = 30985;    // its top and bottom handles; a strip dragged up or down
inline constexpr int kCursorSizeWe = 30986;    // its left and right handles; a strip dragged sideways
inline constexpr int kCursorMove = 30987;      // an arrow with a four-way cross
inline constexpr int kCursorZoom = 30988;      // a magnifier
inline constexpr int kCursorNumber = 30989;    // an arrow with a number sign: click to number
inline constexpr int kCursorDraw = 30990;      // a crosshair
inline constexpr int kCursorArea = 30991;      // an arrow with a dashed rectangle

// The side of the grid the cursors are drawn on.
inline constexpr int kCursorGrid = 32;

struct CursorDrawing {
    int resource;
    const char* svg;
    int hotX, hotY;  // on the drawing's grid
};

// The drawing of a cursor resource, none for an unknown one.
std::optional<CursorDrawing> Cursor(int resource);
// Every cursor resource there is, in resource order.
std::span<const int> CursorIds();

}  // namespace pelmar::res
