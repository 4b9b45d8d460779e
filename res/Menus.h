#pragma once
// The editor's menus, accelerator table and toolbars as data, compiled in. The
// editor builds its menu bars, keys and bars from these tables (app/widgets/MenuBuilder);
// texts are UTF-8, a menu text's shortcut follows a tab.
#include <cstddef>
#include <span>

namespace pelmar::res {

// Menu resources.
inline constexpr int kMainMenu = 128;    // the main window while no document window is open
inline constexpr int kDesignMenu = 129;  // design and symbol windows
inline constexpr int kLibraryMenu = 130; // library windows
inline constexpr int kTextMenu = 145;    // the text viewer
// Context menus: each holds one popup whose items are shown at the mouse.
inline constexpr int kDrawingContextMenu = 135;  // a shape being drawn point by point
inline constexpr int kEditContextMenu = 136;     // the selection, or nothing selected
inline constexpr int kPolygonContextMenu = 137;  // one selected polygon
inline constexpr int kLineContextMenu = 141;     // one selected wire, bus or line
inline constexpr int kSymbolContextMenu = 144;   // one selected placed symbol
inline constexpr int kHierarchicalContextMenu = 149;  // one selected sub-circuit symbol
inline constexpr int kLibraryContextMenu = 140;  // a row of a library window
inline constexpr int kSymbolTabsContextMenu = 143;  // the part tabs of a symbol-editor window

enum class MenuLine {
    Popup,        // opens a submenu titled text; closed by the matching EndPopup
    EndPopup,
    Item,         // a command
    Check,        // a command whose item shows a tick
    Separator,
    RecentFiles,  // where the recent-file list stands
    WindowList,   // where the list of open windows stands
};

struct MenuEntry {
    MenuLine line;
    int id;            // the command; 0 for separators and most popups (a popup
                       // that a window fills itself has an id to be found by)
    const char* text;  // UTF-8; "\t" then the shortcut shown
};

// The entries of a menu resource in order; empty for an unknown id.
std::span<const MenuEntry> Menu(int resourceId);
// The menu bars there are (context menus are not among them).
std::span<const int> MenuIds();
// The context menus there are.
std::span<const int> ContextMenuIds();

// Accelerator table 128: virtual keys of the Windows key codes ('A' ... 'Z',
// VK_F1 = 112 ..., VK_INSERT = 45 ...) with their modifiers.
enum : unsigned { ACCEL_CTRL = 1, ACCEL_SHIFT = 2, ACCEL_ALT = 4 };
namespace vk {
inline constexpr int Back = 8, Escape = 27, PageUp = 33, PageDown = 34, Insert = 45, Delete = 46, F1 = 112;
}
struct AcceleratorEntry {
    unsigned modifiers;
    int virtualKey;
    int command;
};
std::span<const AcceleratorEntry> Accelerators();
// The keys every document window answers besides table 128 (closing it).
std::span<const AcceleratorEntry> WindowAccelerators();

// A toolbar resource: its id, its buttons (0 stands for a separator) and
// whether it is shown at the first start.
struct ToolbarTable {
    int id;
    std::span<const int> buttons;
    bool visibleAtFirstStart;
};
std::span<const ToolbarTable> Toolbars();

// The SVG drawing of a toolbar button (res/icons/<command>-<name>.svg), null
// when there is none.
const char* ToolbarIconSvg(int command);

}  // namespace pelmar::res
