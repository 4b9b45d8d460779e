#pragma once
// What the toolkit (GTK) needs told about a top-level window that wx has no
// word for. Elsewhere nothing is done.
class wxTopLevelWindow;

// Call right before first showing a window that has a menu bar. On GTK, wx
// makes a new window's toolkit window ready at a one-pixel size and shows it
// only once the window manager has told its frame's size; when that answer
// comes before the window's own size has reached the display, the toolkit lays
// the contents out in that one pixel, the menu bar does not fit and the
// toolkit complains on standard error. Made ready at its own size, the window
// is laid out at that size whenever it is shown.
void MakeReadyAtItsSize(wxTopLevelWindow& window);
