#pragma once
// A command as a person finds it: the path of its item in the menus (the
// design windows' menu bar first, then the other bars, then the context
// menus), else its button's tip, else its key, else its number; for the
// messages of the command tables.
#include <string>

std::string CommandName(int command);
