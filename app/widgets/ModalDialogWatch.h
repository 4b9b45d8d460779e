#pragma once
// Whether a modal dialog or message box is on screen. Timers keep firing
// inside a dialog's own event loop; what a tick would change (a design's
// report a box is walking, the sheet a dialog edits, the tabs under it) waits
// while one is open.

// Starts watching (once per process; the main window starts it with itself,
// so that its hook answers after every hook registered later).
void WatchModalDialogs();
// True from a modal dialog's start until it ends or is destroyed.
bool IsModalDialogOpen();
