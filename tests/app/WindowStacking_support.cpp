/*
 * Reads back from the X server, over a connection of its own opened once, how the program's
 * windows stand on the display. XWindowOf finds a wx window's X window through GTK and GDK calls
 * looked up at run time, and the other queries build on it: the transient-for hint, and the place
 * in the stacking order.
 */
#include "WindowStacking.h"

#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>
#include <vector>

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A connection of its own: what it reads is the server's, whoever asks.
Display* StackingDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// The toolkit's calls, found at run time: the tests are not built against GTK.
void* ToolkitCall(const char* name) { return dlsym(RTLD_DEFAULT, name); }

// The top-level X windows from the bottom of the stack to its top.
std::vector<Window> StackedBottomToTop()
{
    std::vector<Window> order;
    Display* display = StackingDisplay();
    if (!display)
        return order;
    // Flushes this connection and waits for the server before reading.
    XSync(display, False);
    // With True the atom is None when no client ever created it, and then the root's children are
    // read instead.
    const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (stacking != None &&
        XGetWindowProperty(display, DefaultRootWindow(display), stacking, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        // Xlib returns 32-bit-format properties as an array of longs, whatever size the server's
        // values have.
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        order.assign(windows, windows + count);
        XFree(data);
        return order;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int number = 0;
    // XQueryTree lists the children bottom first, the same order as the manager's stacking list.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &number) && children) {
        order.assign(children, children + number);
        XFree(children);
    }
    return order;
}

}  // namespace

unsigned long XWindowOf(wxWindow& window)
{
    using WidgetWindow = void* (*)(void*);
    using WindowId = unsigned long (*)(void*);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(ToolkitCall("gtk_widget_get_window"));
    static const auto windowId = reinterpret_cast<WindowId>(ToolkitCall("gdk_x11_window_get_xid"));
    // Without the toolkit's calls, a handle or a GDK window, the result is 0.
    void* shown = widgetWindow && window.GetHandle() ? widgetWindow(window.GetHandle()) : nullptr;
    return shown && windowId ? windowId(shown) : 0;
}

unsigned long TransientOwnerOf(wxWindow& window)
{
    Display* display = StackingDisplay();
    const unsigned long own = XWindowOf(window);
    Window owner = 0;
    if (!display || !own)
        return 0;
    XSync(display, False);
    return XGetTransientForHint(display, own, &owner) ? owner : 0;
}

bool StandsInFrontOf(wxWindow& front, wxWindow& behind)
{
    const std::vector<Window> order = StackedBottomToTop();
    const auto above = std::find(order.begin(), order.end(), XWindowOf(front));
    const auto below = std::find(order.begin(), order.end(), XWindowOf(behind));
    // A later place in the list means higher in the stack; a window not found in the list gives
    // false.
    return above != order.end() && below != order.end() && above > below;
}

bool MappedOnDisplay(wxWindow& window)
{
    using Mapped = int (*)(void*);
    static const auto mapped = reinterpret_cast<Mapped>(ToolkitCall("gtk_widget_get_mapped"));
    return mapped && window.GetHandle() && mapped(window.GetHandle()) != 0;
}
