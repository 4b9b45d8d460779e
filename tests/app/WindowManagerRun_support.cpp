#include "WindowManagerRun.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "objects/design_support.h"

namespace {

// Set by the run under a window manager for the tests it runs there.
const char* const kUnderWindowManager = "PELMAR_TEST_UNDER_WM";

}  // namespace

bool UnderWindowManager() { return std::getenv(kUnderWindowManager) != nullptr; }

bool WindowManagerRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            found = count == 1;
            XFree(data);
        }
    }
    XCloseDisplay(display);
    return found;
}

void RunUnderWindowManager(const std::string& filter, const std::vector<std::string>& passed)
{
    if (UnderWindowManager())
        GTEST_SKIP() << "already under the window manager";
    if (std::system("command -v openbox >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "openbox or Xvfb is not installed";
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    TempFolder folder;
    const wxString script = folder.File(wxS("run.sh"));
    const std::string output = folder.File(wxS("run.txt")).utf8_string();
    // The second run is not one of this run's shards and keeps its results to itself.
    WriteBytes(script, "unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX GTEST_OUTPUT GTEST_FILTER\n"
                       "openbox --sm-disable >/dev/null 2>&1 &\nwm=$!\n" + std::string(kUnderWindowManager) + "=1 '" +
                           std::string(self, static_cast<size_t>(length)) + "' --gtest_filter='" + filter +
                           "'\nrc=$?\nkill $wm\nexit $rc\n");
    const std::string command = "timeout 120 '" PELMAR_SOURCE_DIR "/tests/own-display.sh' sh '" + script.utf8_string() +
                                "' >'" + output + "' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    const int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string shown = ReadBytes(wxString::FromUTF8(output));
    EXPECT_EQ(rc, 0) << shown;
    for (const std::string& test : passed)
        EXPECT_NE(shown.find("[       OK ] " + test), std::string::npos) << shown;
}
