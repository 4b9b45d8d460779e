#pragma once
// The small value types the program's classes share: whole-number points, sizes
// and rectangles, and colours.
// Colours keep the Windows byte order (0x00BBGGRR) because design files and
// settings store them in that form.
#include <cstdint>

#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/Size.h"

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFFu; }

