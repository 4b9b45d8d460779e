#pragma once
// The editor's menu bars, keys and toolbar pictures, made from the tables of
// res/Menus.h.
#include <wx/accel.h>
#include <wx/bmpbndl.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxMenu;
class wxMenuBar;

// A menu bar of a menu resource (128, 129, 130, 145). The recent-file list and
// the open windows' list stand where the table says, as placeholder items until
// their keepers fill them (CRecentFiles, CWindowMenu).
wxMenuBar* BuildMenuBar(int resourceId);
// The recent-file list's place while the list is empty: a disabled item.
void InsertRecentFilesPlaceholder(wxMenu& menu, size_t place);
// The popup of a context menu resource (135, 136 ...), null for an unknown id.
std::unique_ptr<wxMenu> BuildContextMenu(int resourceId);
// A list a window keeps up to date (the recent files, the open windows): in
// the menu and its submenus the items of the commands first ... last go, and
// fill puts the list in at the place of the first of them. A menu without
// such an item is left alone.
void ReplaceListItems(wxMenu* menu, int first, int last, const std::function<void(wxMenu& menu, size_t place)>& fill);

// Accelerator table 128 with the document windows' keys.
wxAcceleratorTable BuildAcceleratorTable();
// The wx modifier flags (wxACCEL_CTRL ...) of a table entry's modifiers.
int WxAccelFlags(unsigned modifiers);
// The wx key code of a Windows virtual key of the tables; 0 for one we do not use.
int WxKeyFromVirtualKey(int virtualKey);
// The command the keys of BuildAcceleratorTable give a key (wx key code and wxACCEL_
// modifier flags); 0 when no entry takes it.
int AcceleratorCommand(int keyCode, int flags);

// The picture of a toolbar button at the given size; an empty bundle when the
// command has none.
wxBitmapBundle ToolbarBitmap(int command, int size = 16);

// The command's prompt from the string table: the status-bar text (before the
// line break) and the tooltip (after it, else the status text); empty when the
// table has none.
wxString CommandStatusText(int command);
wxString CommandToolTip(int command);
// The text of the command's item in a menu resource without its mnemonic and
// shortcut; empty when the menu has no such item.
wxString CommandMenuText(int command, int resourceId);
// A command that shows a tick (a tool, a switch, a bar).
bool IsCheckCommand(int command);
