/*
 * Turns a command number into the words a person would use to find it. It tries, in order, the
 * design menu bar, the other menu bars, the context menus, the toolbar button's tip, the
 * accelerator key, and finally the documented number. PathIn walks a menu's flat entry list,
 * keeping the titles of the popups it is inside so that a match yields a full path. Shown and
 * KeyName turn the raw item text and key entries into readable words.
 */
#include "CommandNames.h"

#include <vector>

#include "app/widgets/MenuBuilder.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

namespace {

// An item's text as the menu shows it: no mnemonic mark, no key after the tab.
std::string Shown(const char* text)
{
    std::string shown;
    // Stops at the tab, so "&Copy\tCtrl+C" becomes "Copy"; every '&' is dropped.
    for (const char* c = text; *c && *c != '\t'; ++c)
        if (*c != '&')
            shown += *c;
    return shown;
}

// The item's path in the menu ("Правка > Порядок > На передний план"); empty
// when the menu has no such item.
std::string PathIn(int menu, int command)
{
    // Titles of the popups enclosing the current entry; an EndPopup with an empty stack is
    // ignored.
    std::vector<std::string> popups;
    for (const pelmar::res::MenuEntry& entry : pelmar::res::Menu(menu)) {
        switch (entry.line) {
        case pelmar::res::MenuLine::Popup: popups.push_back(Shown(entry.text)); break;
        case pelmar::res::MenuLine::EndPopup:
            if (!popups.empty())
                popups.pop_back();
            break;
        case pelmar::res::MenuLine::Item:
        case pelmar::res::MenuLine::Check:
            // Only Item and Check lines match, and the first one in entry order wins.
            if (entry.id == command) {
                std::string path;
                for (const std::string& popup : popups)
                    path += popup + " > ";
                return path + Shown(entry.text);
            }
            break;
        default: break;
        }
    }
    return {};
}

// The key of the command: "Ctrl+Shift+N", "F2".
std::string KeyName(const pelmar::res::AcceleratorEntry& key)
{
    using namespace pelmar::res;
    std::string name;
    if (key.modifiers & ACCEL_CTRL)
        name += "Ctrl+";
    if (key.modifiers & ACCEL_SHIFT)
        name += "Shift+";
    if (key.modifiers & ACCEL_ALT)
        name += "Alt+";
    // Treats the F-keys as consecutive codes from F1, so F1 + 11 gives "F12".
    if (key.virtualKey >= vk::F1 && key.virtualKey < vk::F1 + 24)
        return name + "F" + std::to_string(key.virtualKey - vk::F1 + 1);
    switch (key.virtualKey) {
    case vk::Back: return name + "Backspace";
    case vk::Escape: return name + "Esc";
    case vk::PageUp: return name + "PgUp";
    case vk::PageDown: return name + "PgDn";
    case vk::Insert: return name + "Ins";
    case vk::Delete: return name + "Del";
    // Any other key prints as the character of its code, so Ctrl, Shift and 'N' give
    // "Ctrl+Shift+N".
    default: return name + static_cast<char>(key.virtualKey);
    }
}

}  // namespace

std::string CommandName(int command)
{
    using namespace pelmar::res;
    // The design menu goes first, so its path wins when another bar holds the same command.
    std::vector<int> menus = {kDesignMenu};
    for (int menu : MenuIds())
        if (menu != kDesignMenu)
            menus.push_back(menu);
    for (int menu : menus)
        if (std::string path = PathIn(menu, command); !path.empty())
            return path;
    // A context menu is one popup, whose title nobody sees.
    for (int menu : ContextMenuIds())
        if (std::string path = PathIn(menu, command); !path.empty())
            return "the context menu's " + path.substr(path.find(" > ") + 3);
    if (const wxString tip = CommandToolTip(command); !tip.empty())
        return "the button " + tip.utf8_string();
    for (const AcceleratorEntry& key : Accelerators())
        if (key.command == command)
            return "the key " + KeyName(key);
    // Used when no menu, button or key offers the command.
    return "command " + std::to_string(DocumentedCommandId(command));
}
