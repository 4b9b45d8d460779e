#pragma once
// The bars' layout the profile keeps (the toolkit's "perspective" text) with
// every size and place bounded before the main window takes it: a pane's
// sizes no larger than the screen, the docks side by side no wider together
// than half the window (the rows of bars no higher together than half of
// it), a floating bar's corner on the screen, rows, layers and positions
// small. A hand-edited or damaged profile then cannot fill the window with one
// pane or put a bar out of reach; what the user arranged on this screen passes.
#include <wx/gdicmn.h>
#include <wx/string.h>

wxString BoundedPerspective(const wxString& perspective, const wxRect& screen, const wxSize& window);
