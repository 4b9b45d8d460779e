#include "WindowManagerRun.h"

#include <gtest/gtest.h>

#include <wx/time.h>
#include <wx/utils.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "objects/design_support.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

bool WaitForWindowManager()
{
    if (!WindowManagerRuns())
        return true;
    // What the program asked has reached the server; its answers wait in
    // the program's queue, unhandled.
    if (Display* own = wxGetX11Display())
        XSync(own, False);
    // Then a question of this test's own that the window manager answers:
    // the frame a window would get. It answers in order, so once this answer
    // is there, every earlier question has been dealt with.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XSelectInput(display, probe, PropertyChangeMask);
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = probe;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(display);
    // The program's events stay unhandled meanwhile: only this connection is
    // read. As long as a loaded machine may take.
    const wxLongLong end = wxGetLocalTimeMillis() + 10000;
    bool answered = false;
    while (!answered && wxGetLocalTimeMillis() < end) {
        XEvent event;
        while (!answered && XCheckTypedWindowEvent(display, probe, PropertyNotify, &event))
            answered = event.xproperty.atom == extents;
        if (!answered)
            wxMilliSleep(5);
    }
    XDestroyWindow(display, probe);
    XCloseDisplay(display);
    return answered;
}

void RunUnderWindowManager(const std::string& filter, const std::vector<std::string>& passed, const std::string& screen)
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
    const std::string size = screen.empty() ? std::string() : "PELMAR_DISPLAY_SIZE='" + screen + "' ";
    const std::string command = size + "timeout 300 '" PELMAR_SOURCE_DIR "/tests/own-display.sh' sh '" +
                                script.utf8_string() + "' >'" + output + "' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    const int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string shown = ReadBytes(wxString::FromUTF8(output));
    EXPECT_EQ(rc, 0) << shown;
    for (const std::string& test : passed)
        EXPECT_NE(shown.find("[       OK ] " + test), std::string::npos) << shown;
}
