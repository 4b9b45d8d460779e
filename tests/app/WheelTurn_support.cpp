#include "WheelTurn.h"

#include <dlfcn.h>

#include "EditorWindows.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

// The toolkit's own simulator knows only the three buttons, and the test
// extension's development files need not be installed: its library is loaded
// with the toolkit's, so its function is looked up there.
using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);

}  // namespace

bool TurnWheel(WheelTurn turn)
{
    static Display* display = XOpenDisplay(nullptr);
    static const auto fake = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    if (!display || !fake)
        return false;
    const auto button = static_cast<unsigned int>(turn);
    const bool sent = fake(display, button, True, CurrentTime) && fake(display, button, False, CurrentTime);
    // The toolkit's simulator does the same: the server has taken the
    // notch before the events it makes are settled.
    XSync(display, False);
    SettleEvents();
    return sent;
}
