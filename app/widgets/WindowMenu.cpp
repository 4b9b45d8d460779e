/*
 * Lists the main window's MDI children as numbered check items with commands from ID_WINDOW_FIRST,
 * in every child's menu bar. Windows gives the children in order and Items pairs each with its
 * text. A command's offset from ID_WINDOW_FIRST indexes that same list, so menu and lookup agree
 * while the menus are rebuilt when windows change. Refresh rebuilds only when the list differs
 * from what the menus last showed.
 */
#include "app/widgets/WindowMenu.h"

#include <wx/docmdi.h>
#include <wx/menu.h>

#include "app/widgets/MenuBuilder.h"
#include "platform/AppServices.h"
#include "res/CommandIds.h"

namespace {

bool IsWindowCommand(int id) { return id >= ID_WINDOW_FIRST && id <= ID_WINDOW_LAST; }

// "&1 filter.dsn *": the first nine with their digit as the mnemonic.
wxString WindowItemText(size_t index, const wxString& title)
{
    wxString shown = ShortenWithEllipsis(title, 60);
    // A title's own ampersand would otherwise be taken as a mnemonic and vanish from the item.
    shown.Replace("&", "&&");
    // Only indices 0 to 8 get a mnemonic: index 0 gives "&1 title", index 9 gives "10 title".
    return index < 9 ? wxString::Format("&%zu %s", index + 1, shown) : wxString::Format("%zu %s", index + 1, shown);
}

}  // namespace

CWindowMenu::CWindowMenu(wxMDIParentFrame& frame) : m_frame(frame) {}

std::vector<wxMDIChildFrame*> CWindowMenu::Windows() const
{
    std::vector<wxMDIChildFrame*> windows;
    wxWindow* client = m_frame.GetClientWindow();
    if (!client)
        return windows;
    // The tabs are made in the order the windows open, and never move.
    for (wxWindow* child : client->GetChildren())
        if (auto* frame = dynamic_cast<wxMDIChildFrame*>(child); frame && !frame->IsBeingDeleted())
            windows.push_back(frame);
    return windows;
}

wxMDIChildFrame* CWindowMenu::WindowOf(int command) const
{
    if (!IsWindowCommand(command))
        return nullptr;
    const std::vector<wxMDIChildFrame*> windows = Windows();
    const size_t index = static_cast<size_t>(command - ID_WINDOW_FIRST);
    return index < windows.size() ? windows[index] : nullptr;
}

std::vector<std::pair<wxMDIChildFrame*, wxString>> CWindowMenu::Items() const
{
    std::vector<std::pair<wxMDIChildFrame*, wxString>> items;
    for (wxMDIChildFrame* window : Windows()) {
        // Stops at ID_WINDOW_LAST - ID_WINDOW_FIRST + 1 items, one for each command id; any
        // further windows get no item.
        if (items.size() > static_cast<size_t>(ID_WINDOW_LAST - ID_WINDOW_FIRST))
            break;
        items.emplace_back(window, WindowItemText(items.size(), window->GetTitle()));
    }
    return items;
}

void CWindowMenu::Refresh()
{
    std::vector<std::pair<wxMDIChildFrame*, wxString>> items = Items();
    // Comparing the window pointers and texts keeps an unchanged list from rebuilding every menu
    // each time it is asked.
    if (items == m_shown)
        return;
    m_shown = std::move(items);
    for (const auto& [window, text] : m_shown)
        if (wxMenuBar* bar = window->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                FillMenu(bar->GetMenu(i), m_shown);
}

void CWindowMenu::FillMenuBar(wxMenuBar* bar) const
{
    if (!bar)
        return;
    const std::vector<std::pair<wxMDIChildFrame*, wxString>> items = Items();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        FillMenu(bar->GetMenu(i), items);
}

void CWindowMenu::FillMenu(wxMenu* menu, const std::vector<std::pair<wxMDIChildFrame*, wxString>>& items) const
{
    ReplaceListItems(menu, ID_WINDOW_FIRST, ID_WINDOW_LAST, [&items](wxMenu& list, size_t place) {
        for (size_t i = 0; i < items.size(); ++i)
            list.InsertCheckItem(place + i, ID_WINDOW_FIRST + static_cast<int>(i), items[i].second);
    });
}

void CWindowMenu::BringForward(wxView* view)
{
    if (!view)
        return;
    // Activating the view alone would leave another window on top, whose
    // sheet the user would take for the one the commands change.
    if (auto* child = dynamic_cast<wxMDIChildFrame*>(view->GetFrame()))
        child->Activate();
    else if (wxWindow* frame = view->GetFrame())
        frame->Raise();
    view->Activate(true);
}

void CWindowMenu::OnCommand(wxCommandEvent& event)
{
    // Document windows go through BringForward so that their view becomes active too; other child
    // windows are only activated.
    auto* window = dynamic_cast<wxDocMDIChildFrame*>(WindowOf(event.GetId()));
    if (window && window->GetView())
        BringForward(window->GetView());
    else if (wxMDIChildFrame* plain = WindowOf(event.GetId()))
        plain->Activate();
}

void CWindowMenu::OnUpdate(wxUpdateUIEvent& event)
{
    wxMDIChildFrame* window = WindowOf(event.GetId());
    event.Enable(window != nullptr);
    // Ticked only for the child that the main window reports as active.
    event.Check(window && window == m_frame.GetActiveChild());
}
