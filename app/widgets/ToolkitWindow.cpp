#include "app/widgets/ToolkitWindow.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

void MakeReadyAtItsSize(wxTopLevelWindow& window)
{
#ifdef __WXGTK__
    // The toolkit's headers are not installed with wx: its calls are found in
    // the running program.
    struct Allocation {
        int x, y, width, height;
    };
    using GetAllocation = void (*)(void*, Allocation*);
    using SetAllocation = void (*)(void*, const Allocation*);
    static const auto get = reinterpret_cast<GetAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
    static const auto set = reinterpret_cast<SetAllocation>(dlsym(RTLD_DEFAULT, "gtk_widget_set_allocation"));
    void* widget = window.GetHandle();
    if (!get || !set || !widget || window.IsShown())
        return;
    Allocation allocation{};
    get(widget, &allocation);
    const wxSize size = window.GetSize();
    // Only the toolkit's "no size yet" is replaced.
    if (allocation.width == 1 && allocation.height == 1 && size.x > 2 && size.y > 2) {
        allocation = {0, 0, size.x, size.y};
        set(widget, &allocation);
    }
#else
    (void)window;
#endif
}
