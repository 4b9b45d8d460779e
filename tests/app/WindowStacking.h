#pragma once
// How the program's top-level windows stand on the X display, read back from
// the X server: which window each is kept in front of (the owner a dialog is
// transient for) and the order the windows are stacked in, as a person sees
// them, with or without a window manager.
class wxWindow;

// The X window of a top-level window (wx's or a toolkit dialog's, such as a
// message box); 0 while it has none.
unsigned long XWindowOf(wxWindow& window);
// The X window the window is transient for (every window manager keeps it in
// front of that one); 0 with none.
unsigned long TransientOwnerOf(wxWindow& window);
// Whether front is stacked above behind: in the window manager's stacking
// list (_NET_CLIENT_LIST_STACKING) when one runs, else among the root's
// children. False when either is not on the display.
bool StandsInFrontOf(wxWindow& front, wxWindow& behind);
// Whether the toolkit shows the window on the display now.
bool MappedOnDisplay(wxWindow& window);
