/*
 * Builds a tree of layout rectangles from a flat table that ends at an entry with code 0, where
 * group entries open nesting and WRCF_ENDGROUP entries close it. CalcLayout gives the first entry
 * the whole rectangle; CalcGroup then shares each group's extent along its direction: minimums
 * first, then desired sizes in table order, then the remainder to a WRCT_REST member, before
 * recursing into subgroups. OnGetSizeInfo derives each entry's minimum, desired and maximum size,
 * asking the parent or the child window through CWinMgrSizeSource. MoveRect applies a bar's
 * movement to its neighbours; SetWindowPositions and GetWindowPositions copy rectangles to and
 * from the child windows with matching ids.
 */
#include "app/sheet/WinMgr.h"

#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxExtent = 32767;

// The extent along a group's direction and across it.
int& Along(wxSize& s, bool rows) { return rows ? s.y : s.x; }
int& Across(wxSize& s, bool rows) { return rows ? s.x : s.y; }
int Along(const wxRect& r, bool rows) { return rows ? r.height : r.width; }

}  // namespace

CWinMgr::CWinMgr(const WinMgrEntry* map)
{
    int count = 0;
    while (map[count].code != 0)
        ++count;
    // Sized once before pointers to its entries are taken; the vector is not resized afterwards,
    // so the links stay valid.
    m_entries.resize(static_cast<size_t>(count));
    std::vector<CLayoutRect*> groups;
    std::vector<CLayoutRect*> lastMember;
    for (int i = 0; i < count; ++i) {
        CLayoutRect& e = m_entries[static_cast<size_t>(i)];
        e.code = map[i].code;
        e.id = map[i].id;
        e.parameter = map[i].parameter;
        // An end-group entry closes the innermost open group and is linked to nothing; one with no
        // group open is ignored.
        if ((e.code & WRCF_GROUP_MASK) == WRCF_ENDGROUP) {
            if (!groups.empty()) {
                groups.pop_back();
                lastMember.pop_back();
            }
            continue;
        }
        if (!groups.empty()) {
            e.group = groups.back();
            // A null last member means this entry is the group's first member.
            if (CLayoutRect* prev = lastMember.back()) {
                prev->next = &e;
                e.previous = prev;
            } else {
                groups.back()->firstMember = &e;
            }
            lastMember.back() = &e;
        }
        // A group is pushed after being linked into its own parent group, so the entries that
        // follow become its members.
        if (e.IsGroup()) {
            groups.push_back(&e);
            lastMember.push_back(nullptr);
        }
    }
}

wxWindow* CWinMgr::FindChild(wxWindow* parent, int id)
{
    if (!parent)
        return nullptr;
    for (wxWindow* child : parent->GetChildren())
        if (child->GetId() == id)
            return child;
    return nullptr;
}

CLayoutRect* CWinMgr::FindRect(int id)
{
    for (CLayoutRect& e : m_entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

void CWinMgr::CalcLayout(const wxRect& rect, wxWindow* parent)
{
    if (m_entries.empty())
        return;
    // The first entry is the root; an empty table lays out nothing.
    m_entries.front().rect = rect;
    CalcGroup(&m_entries.front(), parent);
}

void CWinMgr::OnGetSizeInfo(WinMgrSizeInfo& info, CLayoutRect* entry, wxWindow* parent)
{
    info.minimum = wxSize(0, 0);
    info.maximum = wxSize(kMaxExtent, kMaxExtent);
    info.desired = entry->rect.GetSize();
    info.available = wxSize(0, 0);
    if (entry->IsGroup()) {
        const bool rows = entry->IsRowGroup();
        info.desired = wxSize(0, 0);
        // The members add up along the group and take the largest across it.
        Along(info.maximum, rows) = 0;
        for (CLayoutRect* m = entry->firstMember; m; m = m->next) {
            WinMgrSizeInfo mi;
            OnGetSizeInfo(mi, m, parent);
            Across(info.minimum, rows) = std::max(Across(info.minimum, rows), Across(mi.minimum, rows));
            Across(info.desired, rows) = std::max(Across(info.desired, rows), Across(mi.desired, rows));
            Across(info.maximum, rows) = std::min(Across(info.maximum, rows), Across(mi.maximum, rows));
            Along(info.minimum, rows) += Along(mi.minimum, rows);
            Along(info.desired, rows) += Along(mi.desired, rows);
            Along(info.maximum, rows) = std::min(kMaxExtent, Along(info.maximum, rows) + Along(mi.maximum, rows));
        }
        const int mx = entry->MarginX();
        const int my = entry->MarginY();
        // Positive margins count towards the minimum; negative ones add only to the desired size,
        // by their absolute value.
        if (mx > 0)
            info.minimum.x += 2 * mx;
        if (my > 0)
            info.minimum.y += 2 * my;
        info.desired.x += 2 * std::abs(mx);
        info.desired.y += 2 * std::abs(my);
        return;
    }

    CLayoutRect* group = entry->group;
    const bool rows = group ? group->IsRowGroup() : true;
    switch (entry->Kind()) {
    case WRCT_FIXED: {
        const int n = entry->parameter;
        // A positive n fixes minimum, desired and maximum at n; a negative one lets the member
        // shrink: -40 gives minimum 0, desired 40, maximum 40.
        Along(info.desired, rows) = Along(info.maximum, rows) = std::abs(n);
        Along(info.minimum, rows) = n >= 0 ? n : 0;
        break;
    }
    case WRCT_PCT:
        if (group) {
            // Integer percent of the group's current extent: 25 of 300 gives 75.
            Along(info.desired, rows) = Along(group->rect, rows) * entry->parameter / 100;
            Across(info.desired, rows) = rows ? group->rect.width : group->rect.height;
        }
        break;
    case WRCT_TOFIT:
        // Width in the low 16 bits and height in the next 16; zero keeps the current rectangle's
        // size.
        if (entry->parameter != 0)
            info.desired = wxSize(entry->parameter & 0xFFFF, (entry->parameter >> 16) & 0xFFFF);
        break;
    default:
        break;
    }
    if (entry->id != 0 && parent) {
        if (wxWindow* child = FindChild(parent, entry->id)) {
            // A hidden child of a shown parent desires nothing; while the parent is hidden,
            // children are asked anyway. The parent is asked first, the child only when the parent
            // is no CWinMgrSizeSource or returns false.
            if (child->IsShown() || !parent->IsShown()) {
                if (group)
                    info.available = group->rect.GetSize();
                auto* source = dynamic_cast<CWinMgrSizeSource*>(parent);
                if (!source || !source->OnGetSizeInfo(entry->id, info))
                    if (auto* own = dynamic_cast<CWinMgrSizeSource*>(child))
                        own->OnGetSizeInfo(entry->id, info);
            } else {
                info.desired = wxSize(0, 0);
            }
        }
    }
    // Desired is clamped into minimum..maximum; when the minimum exceeds the maximum, the minimum
    // wins.
    info.desired.x = std::max(std::min(info.desired.x, info.maximum.x), info.minimum.x);
    info.desired.y = std::max(std::min(info.desired.y, info.maximum.y), info.minimum.y);
}

void CWinMgr::AdjustSize(CLayoutRect* member, bool rows, int& remaining, int target)
{
    int& extent = rows ? member->rect.height : member->rect.width;
    // Only grows, never shrinks, and by no more than remains: extent 20, target 50, remaining 10
    // gives 30 and leaves 0.
    const int grow = std::min(std::max(target - extent, 0), remaining);
    extent += grow;
    remaining -= grow;
}

void CWinMgr::PositionRects(CLayoutRect* group, const wxRect& inner)
{
    const bool rows = group->IsRowGroup();
    // Members are laid end to end from the inner rectangle's start, each filling it across.
    int at = rows ? inner.y : inner.x;
    for (CLayoutRect* m = group->firstMember; m; m = m->next) {
        if (rows) {
            m->rect = wxRect(inner.x, at, inner.width, m->rect.height);
            at += m->rect.height;
        } else {
            m->rect = wxRect(at, inner.y, m->rect.width, inner.height);
            at += m->rect.width;
        }
    }
}

void CWinMgr::CalcGroup(CLayoutRect* group, wxWindow* parent)
{
    const bool rows = group->IsRowGroup();
    wxRect inner = group->rect;
    // Margins are capped at half the extent so the inner rectangle never becomes negative.
    const int mx = std::min(std::abs(group->MarginX()), inner.width / 2);
    const int my = std::min(std::abs(group->MarginY()), inner.height / 2);
    inner.Deflate(mx, my);
    int remaining = Along(inner, rows);

    std::vector<WinMgrSizeInfo> infos;
    for (CLayoutRect* m = group->firstMember; m; m = m->next) {
        WinMgrSizeInfo mi;
        OnGetSizeInfo(mi, m, parent);
        infos.push_back(mi);
        // Minimums are granted in table order while space lasts: 100 pixels for minimums 60 and 60
        // gives 60 and 40.
        const int size = std::min(Along(mi.minimum, rows), remaining);
        m->rect = rows ? wxRect(0, 0, 0, size) : wxRect(0, 0, size, 0);
        remaining -= size;
    }
    CLayoutRect* rest = nullptr;
    size_t i = 0;
    for (CLayoutRect* m = group->firstMember; m; m = m->next, ++i) {
        // With several WRCT_REST members only the last one takes the remainder; the others keep
        // their minimums.
        if (m->Kind() == WRCT_REST)
            rest = m;
        else
            AdjustSize(m, rows, remaining, Along(infos[i].desired, rows));
    }
    if (rest)
        AdjustSize(rest, rows, remaining, Along(rest->rect, rows) + remaining);
    PositionRects(group, inner);
    // Subgroups are laid out after their own rectangles are set.
    for (CLayoutRect* m = group->firstMember; m; m = m->next)
        if (m->IsGroup())
            CalcGroup(m, parent);
}

void CWinMgr::MoveRect(CLayoutRect* sizer, wxPoint movement, wxWindow* parent)
{
    if (!sizer || !sizer->group)
        return;
    const bool rows = sizer->group->IsRowGroup();
    CLayoutRect* prev = sizer->previous;
    CLayoutRect* next = sizer->next;
    // The movement is applied as given, without checking sizes: the previous member grows, the
    // next one moves and shrinks by the same amount, and the bar moves with them.
    if (rows) {
        const int dy = movement.y;
        if (prev)
            prev->rect.height += dy;
        if (next) {
            next->rect.y += dy;
            next->rect.height -= dy;
        }
        sizer->rect.y += dy;
    } else {
        const int dx = movement.x;
        if (prev)
            prev->rect.width += dx;
        if (next) {
            next->rect.x += dx;
            next->rect.width -= dx;
        }
        sizer->rect.x += dx;
    }
    // Groups lay out their members again inside the new rectangles; plain windows take theirs at
    // SetWindowPositions.
    if (prev && prev->IsGroup())
        CalcGroup(prev, parent);
    if (next && next->IsGroup())
        CalcGroup(next, parent);
}

void CWinMgr::SetWindowPositions(wxWindow* parent)
{
    if (!parent || m_entries.empty())
        return;
    for (CLayoutRect& e : m_entries) {
        if (e.id != 0) {
            if (wxWindow* child = FindChild(parent, e.id)) {
                child->SetSize(e.rect);
                child->Refresh(false);
            }
        } else {
            // Entries without a window (groups and gaps) have their area of the parent repainted
            // instead.
            parent->RefreshRect(e.rect, false);
        }
    }
}

void CWinMgr::GetWindowPositions(wxWindow* parent)
{
    // Entries whose child window is not found keep their rectangles.
    for (CLayoutRect& e : m_entries)
        if (e.id != 0)
            if (wxWindow* child = FindChild(parent, e.id))
                e.rect = child->GetRect();
}
