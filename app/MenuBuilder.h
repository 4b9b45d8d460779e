#pragma once
// The editor's menu bars, keys and toolbar pictures, made from the tables of
// res/Menus.h.
#include <wx/accel.h>
#include <wx/bmpbndl.h>
#include <wx/string.h>

#include <memory>

class wxMenu;
class wxMenuBar;

// A menu bar of a menu resource (128, 129, 130, 145). The recent-file list stands
// where the table says, as its placeholder item (see CRecentFiles).
wxMenuBar* BuildMenuBar(int resourceId);
// The popup of a context menu resource (135, 136 ...), null for an unknown id.
std::unique_ptr<wxMenu> BuildContextMenu(int resourceId);

// Accelerator table 128.
wxAcceleratorTable BuildAcceleratorTable();
// The wx modifier flags (wxACCEL_CTRL ...) of a table entry's modifiers.
int WxAccelFlags(unsigned modifiers);
// The wx key code of a Windows virtual key of the tables; 0 for one we do not use.
int WxKeyFromVirtualKey(int virtualKey);
// The command accelerator table 128 gives a key (wx key code and wxACCEL_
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
