/*
 * Builds the wx menus, keys and toolbar pictures from the resource tables. BuildPopups walks a
 * menu table's flat entries, where Popup and EndPopup bracket nested menus, and keeps a stack of
 * open popups. BuildMenuBar and BuildContextMenu both take its top-level popups. ReplaceListItems
 * removes a range of command ids and has a caller refill their place. Key lookups search the main
 * accelerator table and then the window table, and command prompts are split at their first line
 * break into status text and tooltip.
 */
#include "app/widgets/MenuBuilder.h"

#include <wx/menu.h>

#include <vector>

#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

using pelmar::res::MenuEntry;
using pelmar::res::MenuLine;

namespace {

// A menu bar has the keyboard only while one of its menus is open, and the
// menu takes every key then (Escape closes it): the accelerators of the
// windows around the bar must not see them first.
class OwnKeysMenuBar : public wxMenuBar {
public:
    bool IsTopNavigationDomain(NavigationKind kind) const override
    {
        // Claiming the accelerator domain ends the search for accelerators at the bar, so the
        // windows around it do not take keys meant for an open menu.
        return kind == Navigation_Accel || wxMenuBar::IsTopNavigationDomain(kind);
    }
};

// The top-level popups of a menu resource with their titles, in order.
std::vector<std::pair<wxMenu*, wxString>> BuildPopups(int resourceId)
{
    struct OpenPopup {
        wxMenu* menu;
        wxString title;
        int id;
    };
    std::vector<std::pair<wxMenu*, wxString>> done;
    std::vector<OpenPopup> open;  // the popups being filled, innermost last
    // Each Popup pushes a new menu and each EndPopup pops the innermost one, so the stack depth is
    // the current nesting.
    for (const MenuEntry& entry : pelmar::res::Menu(resourceId)) {
        const wxString text = entry.text ? wxString::FromUTF8(entry.text) : wxString();
        switch (entry.line) {
        case MenuLine::Popup: open.push_back({new wxMenu, text, entry.id}); break;
        case MenuLine::EndPopup: {
            // The popup is copied before pop_back, which would destroy the stack's element.
            const OpenPopup popup = open.back();
            open.pop_back();
            // An outermost popup becomes a result; an inner one is appended to its parent as a
            // submenu, with wxID_ANY when its id is 0.
            if (open.empty())
                done.emplace_back(popup.menu, popup.title);
            else
                open.back().menu->Append(popup.id ? popup.id : wxID_ANY, popup.title, popup.menu);
            break;
        }
        case MenuLine::Item:
        case MenuLine::Check: {
            const wxItemKind kind = entry.line == MenuLine::Check ? wxITEM_CHECK : wxITEM_NORMAL;
            open.back().menu->Append(entry.id, text, CommandStatusText(entry.id), kind);
            break;
        }
        case MenuLine::Separator: open.back().menu->AppendSeparator(); break;
        // The placeholder goes after the items added so far, that is, where the table lists the
        // recent files.
        case MenuLine::RecentFiles: InsertRecentFilesPlaceholder(*open.back().menu, open.back().menu->GetMenuItemCount()); break;
        // The open windows' list is filled in by the main window.
        case MenuLine::WindowList: open.back().menu->AppendCheckItem(ID_WINDOW_FIRST, wxS("&1")); break;
        }
    }
    return done;
}

}  // namespace

void InsertRecentFilesPlaceholder(wxMenu& menu, size_t place)
{
    menu.Insert(place, ID_FILE_MRU_FILE1, pelmar::LoadResourceString(3075))->Enable(false);
}

wxMenuBar* BuildMenuBar(int resourceId)
{
    auto* bar = new OwnKeysMenuBar;
    for (auto [menu, title] : BuildPopups(resourceId))
        bar->Append(menu, title);
    return bar;
}

std::unique_ptr<wxMenu> BuildContextMenu(int resourceId)
{
    std::unique_ptr<wxMenu> first;
    // Only the first popup is kept; the others are deleted. A table that yields no popup gives
    // null.
    for (auto [menu, title] : BuildPopups(resourceId)) {
        if (!first)
            first.reset(menu);
        else
            delete menu;
    }
    return first;
}

void ReplaceListItems(wxMenu* menu, int first, int last, const std::function<void(wxMenu& menu, size_t place)>& fill)
{
    int place = -1;
    // After Destroy the next item moves into position i, so i is advanced only for items that
    // stay.
    for (size_t i = 0; i < menu->GetMenuItemCount();) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        // Submenus are searched first, so a list nested deeper is replaced as well.
        if (item->IsSubMenu())
            ReplaceListItems(item->GetSubMenu(), first, last, fill);
        if (item->GetId() >= first && item->GetId() <= last) {
            // Place is where the first removed item stood. For example, items A, 5001, 5002, B
            // with the range 5001 to 5002 give place 1, and fill inserts before B.
            if (place < 0)
                place = static_cast<int>(i);
            menu->Destroy(item);
        } else {
            ++i;
        }
    }
    // A menu without any item in the range is never passed to fill.
    if (place >= 0)
        fill(*menu, static_cast<size_t>(place));
}

int WxKeyFromVirtualKey(int virtualKey)
{
    namespace vk = pelmar::res::vk;
    // Letters and digits have the same codes in both schemes.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    // F1 to F12 are consecutive in both schemes, so the offset carries over.
    if (virtualKey >= vk::F1 && virtualKey < vk::F1 + 12)
        return WXK_F1 + (virtualKey - vk::F1);
    switch (virtualKey) {
    case vk::Back: return WXK_BACK;
    case vk::Escape: return WXK_ESCAPE;
    case vk::PageUp: return WXK_PAGEUP;
    case vk::PageDown: return WXK_PAGEDOWN;
    case vk::Insert: return WXK_INSERT;
    case vk::Delete: return WXK_DELETE;
    default: return 0;
    }
}

int WxAccelFlags(unsigned modifiers)
{
    int flags = wxACCEL_NORMAL;
    if (modifiers & pelmar::res::ACCEL_CTRL)
        flags |= wxACCEL_CTRL;
    if (modifiers & pelmar::res::ACCEL_SHIFT)
        flags |= wxACCEL_SHIFT;
    if (modifiers & pelmar::res::ACCEL_ALT)
        flags |= wxACCEL_ALT;
    return flags;
}

wxAcceleratorTable BuildAcceleratorTable()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const auto table : {pelmar::res::Accelerators(), pelmar::res::WindowAccelerators()})
        for (const auto& accel : table)
            entries.emplace_back(WxAccelFlags(accel.modifiers), WxKeyFromVirtualKey(accel.virtualKey), accel.command);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

int AcceleratorCommand(int keyCode, int flags)
{
    // Searched in the same order as BuildAcceleratorTable, so the first entry that matches the key
    // and flags gives the command.
    for (const auto table : {pelmar::res::Accelerators(), pelmar::res::WindowAccelerators()})
        for (const auto& accel : table)
            if (WxKeyFromVirtualKey(accel.virtualKey) == keyCode && WxAccelFlags(accel.modifiers) == flags)
                return accel.command;
    return 0;
}

wxBitmapBundle ToolbarBitmap(int command, int size)
{
    const char* svg = pelmar::res::ToolbarIconSvg(command);
    return svg ? wxBitmapBundle::FromSVG(svg, wxSize(size, size)) : wxBitmapBundle();
}

namespace {

const wxString* Prompt(int command)
{
    // The string table keeps the documented numbers.
    const int documented = DocumentedCommandId(command);
    // A command without a documented number has no prompt.
    return documented > 0 ? pelmar::StringTable::Program().Find(static_cast<unsigned>(documented)) : nullptr;
}

}  // namespace

wxString CommandStatusText(int command)
{
    const wxString* prompt = Prompt(command);
    // When there is no line break, the whole prompt is the status text.
    return prompt ? prompt->BeforeFirst('\n') : wxString();
}

wxString CommandToolTip(int command)
{
    const wxString* prompt = Prompt(command);
    if (!prompt)
        return wxString();
    // For example, "Open\nOpen a file" gives the tooltip "Open a file", while "Open" alone, or a
    // blank tail, falls back to "Open".
    const wxString tip = prompt->AfterFirst('\n').Strip(wxString::both);
    return tip.empty() ? prompt->BeforeFirst('\n') : tip;
}

wxString CommandMenuText(int command, int resourceId)
{
    for (const MenuEntry& entry : pelmar::res::Menu(resourceId)) {
        // The shortcut follows a tab; GetLabelText strips the mnemonics from what remains.
        if ((entry.line == MenuLine::Item || entry.line == MenuLine::Check) && entry.id == command)
            return wxMenuItem::GetLabelText(wxString::FromUTF8(entry.text).BeforeFirst('\t'));
    }
    return wxString();
}

bool IsCheckCommand(int command)
{
    // Every menu resource is searched, so an item with a tick in any menu counts.
    for (int menu : pelmar::res::MenuIds()) {
        for (const MenuEntry& entry : pelmar::res::Menu(menu)) {
            if (entry.line == MenuLine::Check && entry.id == command)
                return true;
        }
    }
    return false;
}
