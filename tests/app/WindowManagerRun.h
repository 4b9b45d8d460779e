#pragma once
// Window tests that also run under a window manager: the test executable runs
// the named tests again in a display of its own with openbox, which decides
// itself which window gets the keyboard and answers a new window's questions
// (its frame's size) as it pleases.
#include <string>
#include <vector>

// Whether this process is that second run.
bool UnderWindowManager();
// Whether a window manager runs on the display (it names its check window on
// the root).
bool WindowManagerRuns();
// Waits until the window manager has handled everything this program asked
// of the display so far (its answers are then on their way to the program,
// which has handled none of them yet); at once with no window manager.
// False when it does not answer.
bool WaitForWindowManager();
// Runs the tests the filter names in a display of their own under openbox and
// expects each of the ok lines' tests to pass there; skips the calling test
// when it is that run already or openbox is not installed. The screen is
// 1280x1024 unless a size ("1600x1200") is given.
void RunUnderWindowManager(const std::string& filter, const std::vector<std::string>& passed,
                           const std::string& screen = {});
