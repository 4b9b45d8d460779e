#pragma once
// A person's turn of the mouse wheel, or a tilt of it sideways, at where the
// pointer stands: the X server's own button events, as the toolkit receives
// them from a real mouse or a touchpad's swipe.

// The wheel's X buttons: up, down, and the tilt to the left and to the right.
enum class WheelTurn { kUp = 4, kDown = 5, kLeft = 6, kRight = 7 };

// One notch (a press and release of the button), its events settled; false
// when the display cannot fake input.
bool TurnWheel(WheelTurn turn);
