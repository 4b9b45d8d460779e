#pragma once
// Window tests under a window manager, as a person's desktop has one: the
// manager frames and places the windows, and a window opened where the
// program asked can end up elsewhere. The tests' display has none, so such
// tests run again in a display of their own with openbox managing it.
#include <string>

// Whether this run is the one under the window manager.
bool UnderWindowManager();

// Whether a window manager runs on the display (it names its check window on
// the root).
bool WindowManagerRuns();

// Runs this test program again for the tests the filter names, in a display
// of its own with openbox managing it (UnderWindowManager is true there).
struct WindowManagerRun {
    bool available = false;  // openbox and xvfb-run are installed
    int status = -1;          // the run's exit status
    std::string output;       // what it printed
};
WindowManagerRun RunUnderWindowManager(const std::string& filter);
