#pragma once
// The window every dialog of the program opens over: the top-level window the
// user works in. A dialog made over another one (the main window while the
// print preview or the property window is in front) may open behind the window
// in front, where it holds the input out of sight and the program looks dead.
class wxWindow;

// The modal dialog shown last, while one runs (the input is its own); else the
// active top-level window when it takes input; else the main window when it
// does; else the window made last that does (one that holds the program, such
// as the print preview, with the main window disabled). Null with none.
wxWindow* DialogParent();
