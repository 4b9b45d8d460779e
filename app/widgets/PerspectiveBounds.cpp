#include "app/widgets/PerspectiveBounds.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <climits>

#include "platform/NumberText.h"

namespace {

// The toolkit's docks: top, right, bottom, left, centre.
constexpr int kDockRight = 2;
constexpr int kDockLeft = 4;
// Rows, layers and positions a layout of seven bars never comes near.
constexpr long long kMaxPlace = 100;
// A pane's share of its dock (the toolkit gives 100000 by default).
constexpr long long kMaxProportion = 10000000;

long long NumberOf(const wxString& text)
{
    return pelmar::ParseIntegerPrefix(text.utf8_string(), INT_MIN, INT_MAX);
}

wxString Text(long long value) { return wxString::Format(wxS("%lld"), value); }

// A size: -1 (none given) stays, anything else lies within 0 to most.
long long BoundSize(long long value, int most) { return value < 0 ? -1 : std::min<long long>(value, most); }

wxString BoundedPane(const wxString& pane, const wxRect& screen)
{
    wxArrayString parts = wxSplit(pane, ';', '\0');
    for (wxString& part : parts) {
        const int equals = part.Find('=');
        if (equals == wxNOT_FOUND)
            continue;
        const wxString key = part.Left(static_cast<size_t>(equals));
        const long long value = NumberOf(part.Mid(static_cast<size_t>(equals) + 1));
        long long bounded = value;
        if (key == wxS("bestw") || key == wxS("minw") || key == wxS("maxw") || key == wxS("floatw"))
            bounded = BoundSize(value, screen.width);
        else if (key == wxS("besth") || key == wxS("minh") || key == wxS("maxh") || key == wxS("floath"))
            bounded = BoundSize(value, screen.height);
        else if (key == wxS("floatx"))
            bounded = value == -1 ? -1 : std::clamp<long long>(value, screen.x, screen.GetRight() - 20);
        else if (key == wxS("floaty"))
            bounded = value == -1 ? -1 : std::clamp<long long>(value, screen.y, screen.GetBottom() - 20);
        else if (key == wxS("row") || key == wxS("layer") || key == wxS("pos"))
            bounded = std::clamp<long long>(value, 0, kMaxPlace);
        else if (key == wxS("prop"))
            bounded = std::clamp<long long>(value, 0, kMaxProportion);
        else
            continue;
        if (bounded != value)
            part = key + wxS("=") + Text(bounded);
    }
    return wxJoin(parts, ';', '\0');
}

// "dock_size(direction,layer,row)=size": the direction, or 0 for another entry.
long long DockDirection(const wxString& entry)
{
    if (!entry.StartsWith(wxS("dock_size(")))
        return 0;
    return NumberOf(entry.Mid(10));
}

bool SideBySide(long long direction) { return direction == kDockLeft || direction == kDockRight; }

// The dock's size within most.
wxString BoundedDock(const wxString& dock, int most)
{
    const int equals = dock.Find('=');
    if (equals == wxNOT_FOUND)
        return dock;
    const long long size = NumberOf(dock.Mid(static_cast<size_t>(equals) + 1));
    const long long bounded = std::clamp<long long>(size, 0, std::max(0, most));
    if (bounded == size)
        return dock;
    return dock.Left(static_cast<size_t>(equals) + 1) + Text(bounded);
}

}  // namespace

wxString BoundedPerspective(const wxString& perspective, const wxRect& screen, const wxSize& window)
{
    wxArrayString entries = wxSplit(perspective, '|', '\0');
    // The docks side by side (left and right) share half the window's width,
    // those above one another (the rows of bars, top and bottom) half its height.
    int across = 0, along = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        if (const long long direction = DockDirection(entries[i]))
            ++(SideBySide(direction) ? across : along);
    }
    for (size_t i = 1; i < entries.size(); ++i) {
        if (const long long direction = DockDirection(entries[i])) {
            const bool side = SideBySide(direction);
            const int half = std::max(0, side ? window.x : window.y) / 2;
            entries[i] = BoundedDock(entries[i], half / std::max(1, side ? across : along));
        } else if (entries[i].StartsWith(wxS("name="))) {
            entries[i] = BoundedPane(entries[i], screen);
        }
    }
    return wxJoin(entries, '|', '\0');
}
