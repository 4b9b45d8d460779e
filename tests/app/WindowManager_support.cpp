/*
 * Makes sure a window manager that follows the desktop conventions runs on the X display during
 * the tests. The constructor checks the root window's _NET_SUPPORTING_WM_CHECK property and starts
 * a manager process of its own only when none answers. The destructor stops only that process and
 * waits for it to be gone.
 */
#include "WindowManager.h"

#include <wx/process.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "EditorWindows.h"

namespace {

// Whether a window manager that follows the desktop conventions runs on the
// display.
bool ManagerRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Only a property holding exactly one window id counts as a running manager.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return found;
}

}  // namespace

WindowManager::WindowManager()
{
    if (ManagerRuns()) {
        m_managed = true;  // someone else's: left alone
        return;
    }
    m_pid = wxExecute("openbox --sm-disable", wxEXEC_ASYNC);
    // A pid of zero or below means the start failed; m_pid is set to 0 so the destructor has
    // nothing to stop.
    if (m_pid <= 0) {
        m_pid = 0;
        return;
    }
    m_managed = WaitForCondition(ManagerRuns, 5000);
    FlushEvents(200);
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    wxProcess::Kill(static_cast<int>(m_pid), wxSIGTERM);
    WaitForCondition([this] { return !wxProcess::Exists(static_cast<int>(m_pid)); }, 5000);
    FlushEvents(200);
}
