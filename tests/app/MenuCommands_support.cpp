/*
 * Gathers the command ids of the given menus' items and check items, of both key tables and of
 * every toolbar button into one set, so a command reached several ways appears once.
 */
#include "MenuCommands.h"

#include "res/Menus.h"

std::set<int> CommandsOfMenusKeysAndToolbars(std::span<const int> menus)
{
    using namespace pelmar::res;
    std::set<int> ids;
    for (int menu : menus)
        for (const MenuEntry& entry : Menu(menu))
            if ((entry.line == MenuLine::Item || entry.line == MenuLine::Check) && entry.id != 0)
                ids.insert(entry.id);
    for (const AcceleratorEntry& key : Accelerators())
        ids.insert(key.command);
    for (const AcceleratorEntry& key : WindowAccelerators())
        ids.insert(key.command);
    // Toolbar entries of 0 are gaps between buttons, not commands, so they are skipped here as
    // menu entries with id 0 are above.
    for (const ToolbarTable& bar : Toolbars())
        for (int id : bar.buttons)
            if (id != 0)
                ids.insert(id);
    return ids;
}
