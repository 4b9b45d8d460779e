#include "app/widgets/BarRows.h"

// The dock art's header needs the manager's declarations before it.
#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

bool IsTopBar(const wxAuiPaneInfo& pane)
{
    return pane.IsToolbar() && pane.IsShown() && pane.IsDocked() && pane.dock_direction == wxAUI_DOCK_TOP;
}

// The room a bar takes in its row: its own width (the manager cuts the
// rectangle of a bar at the window's edge, its best size is whole) and its border.
int BarWidth(wxAuiManager& aui, const wxAuiPaneInfo& pane)
{
    const int border = pane.HasBorder() ? aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
    return std::max({pane.rect.width, pane.best_size.x, 0}) + 2 * border;
}

}  // namespace

bool CBarRows::Fit(wxAuiManager& aui, int width)
{
    // Each dock layer holds rows of its own.
    std::map<int, std::vector<wxAuiPaneInfo*>> layers;
    wxAuiPaneInfoArray& panes = aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (IsTopBar(panes[i]))
            layers[panes[i].dock_layer].push_back(&panes[i]);

    std::set<wxString> wrapped;
    bool changed = false;
    for (auto& [layer, bars] : layers) {
        std::stable_sort(bars.begin(), bars.end(), [](const wxAuiPaneInfo* a, const wxAuiPaneInfo* b) {
            return std::tie(a->dock_row, a->dock_pos) < std::tie(b->dock_row, b->dock_pos);
        });
        std::vector<std::pair<int, int>> places;  // row, position of each bar
        int row = -1;
        int x = 0;
        for (size_t i = 0; i < bars.size(); ++i) {
            const wxAuiPaneInfo& bar = *bars[i];
            const int w = BarWidth(aui, bar);
            const bool userBreak = i == 0 || (bar.dock_row != bars[i - 1]->dock_row && !m_wrapped.count(bar.name));
            if (userBreak) {
                ++row;
                x = 0;
            } else if (x > 0 && x + w > width) {
                ++row;
                x = 0;
                wrapped.insert(bar.name);
            }
            places.emplace_back(row, x);
            x += w;
        }
        bool rowsChanged = false;
        for (size_t i = 0; i < bars.size(); ++i)
            rowsChanged = rowsChanged || bars[i]->dock_row != places[i].first;
        if (!rowsChanged)
            continue;
        // The bars are laid side by side from the left of their new rows.
        for (size_t i = 0; i < bars.size(); ++i) {
            bars[i]->dock_row = places[i].first;
            bars[i]->dock_pos = places[i].second;
        }
        changed = true;
    }
    m_wrapped = std::move(wrapped);
    return changed;
}

void CBarRows::PlaceAtRowEnd(wxAuiManager& aui, const wxString& paneName)
{
    wxAuiPaneInfo& shown = aui.GetPane(paneName);
    if (!shown.IsOk() || !shown.IsToolbar() || shown.dock_direction != wxAUI_DOCK_TOP)
        return;
    int end = 0;
    wxAuiPaneInfoArray& panes = aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes[i];
        if (&pane != &shown && IsTopBar(pane) && pane.dock_layer == shown.dock_layer && pane.dock_row == shown.dock_row)
            end = std::max(end, pane.dock_pos + BarWidth(aui, pane));
    }
    shown.dock_pos = end;
}
