#pragma once
// The commands the program's tables offer, for tests that try each of them.
#include <set>
#include <span>

// The commands of the menus given (their items and check items), of every
// key (the main window's and every window's) and of every toolbar button.
std::set<int> CommandsOfMenusKeysAndToolbars(std::span<const int> menus);
