#pragma once
// The desktop's colour dialog in front of the window worked in, starting from the colour,
// with the application's sixteen custom colours (kept for the run). OK stores
// the chosen colour and returns true; Cancel returns false and leaves it.
#include "platform/WinTypes.h"

bool PickColor(COLORREF& colour);

// The table's word on the buttons that open the dialog.
namespace colour_text {
constexpr unsigned kColour = 3718;
}  // namespace colour_text
