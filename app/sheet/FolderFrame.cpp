#include "app/sheet/FolderFrame.h"

#include <wx/settings.h>

#include <algorithm>

#include "app/sheet/FolderTabCtrl.h"
#include "platform/StringTable.h"

namespace {

// The view over the vertical scroll bar; along the bottom the tabs, the
// sizer bar, the horizontal scroll bar and the size box.
const WinMgrEntry kFolderLayout[] = {
    {WRCF_ROWGROUP | WRCT_TOFIT, 0, 0},
    {WRCF_COLGROUP | WRCT_REST, 0, 0},
    {WRCT_REST, ID_FOLDER_VIEW, 0},
    {WRCT_TOFIT, ID_FOLDER_VSCROLL, 0},
    {WRCF_ENDGROUP, 0, 0},
    {WRCF_COLGROUP | WRCT_TOFIT, 0, 0},
    {WRCT_TOFIT, ID_FOLDER_TABS, 0},
    {WRCT_FIXED, ID_FOLDER_SIZER, 8},
    {WRCT_REST, ID_FOLDER_HSCROLL, 0},
    {WRCT_TOFIT, ID_FOLDER_SIZEBOX, 0},
    {WRCF_ENDGROUP, 0, 0},
    {WRCF_ENDGROUP, 0, 0},
    {0, -1, 0},
};

}  // namespace

wxScrollBar* CFolderView::GetScrollBarCtrl(int orientation) const
{
    return m_folder ? m_folder->GetScrollBar(orientation) : nullptr;
}

CFolderFrame::CFolderFrame(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxCLIP_CHILDREN),
      m_layout(kFolderLayout)
{
    m_hscroll = new wxScrollBar(this, ID_FOLDER_HSCROLL, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_vscroll = new wxScrollBar(this, ID_FOLDER_VSCROLL, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_sizeBox = new wxWindow(this, ID_FOLDER_SIZEBOX);
    m_sizeBox->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_tabs = new CFolderTabCtrl(this, ID_FOLDER_TABS);
    m_tabs->AddItem(pelmar::LoadResourceString(3076));
    m_sizer = new CSizerBar(this, &m_layout, ID_FOLDER_SIZER);
    m_tabWidth = m_tabs->GetDesiredWidth();

    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayoutChildren(); });
    Bind(EVT_FOLDER_TAB_SELECTED, [this](wxCommandEvent& event) {
        if (m_view)
            m_view->OnTabSelected(event.GetInt());
    });
    Bind(EVT_FOLDER_TAB_MENU, [this](wxCommandEvent&) {
        if (m_view)
            m_view->OnTabContextMenu();
    });
    // The scroll bars report to the view, which owns the scroll position.
    for (const wxEventTypeTag<wxScrollEvent>& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                   wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                   wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        Bind(type, [this](wxScrollEvent& event) {
            if (m_view)
                m_view->OnScrollBar(event);
        });
    }
}

wxWindow* CFolderFrame::GetViewWindow() const { return CWinMgr::FindChild(const_cast<CFolderFrame*>(this), ID_FOLDER_VIEW); }

wxScrollBar* CFolderFrame::GetScrollBar(int orientation) const
{
    if (orientation == wxHORIZONTAL)
        return m_hscroll;
    if (orientation == wxVERTICAL)
        return m_vscroll;
    return nullptr;
}

void CFolderFrame::ShowControls(int width)
{
    m_tabWidth = width == -1 ? m_tabs->GetDesiredWidth() : width;
    const bool show = m_tabWidth > 0;
    m_vscroll->Show(show);
    m_hscroll->Show(show);
    m_sizeBox->Show(show);
    m_tabs->Show(show);
    m_sizer->Show(show);
    LayoutChildren();
}

void CFolderFrame::LayoutChildren()
{
    if (!GetViewWindow())
        return;
    const wxSize size = GetClientSize();
    // Before the window has a size there is nothing to lay out.
    if (size.x <= 0 || size.y <= 0)
        return;
    m_layout.CalcLayout(wxRect(0, 0, size.x, size.y), this);
    PlaceChildren();
}

void CFolderFrame::PlaceChildren()
{
    // GTK cannot lay out a scroll bar smaller than its arrows and smallest
    // thumb need, and complains on standard error (as it did at every start,
    // when the window is first laid out at a few pixels). A bar keeps that
    // size; the window's edge cuts off what does not fit.
    for (wxScrollBar* bar : {m_hscroll, m_vscroll}) {
        if (CLayoutRect* entry = m_layout.FindRect(bar->GetId())) {
            const wxSize least = bar->GetBestSize();
            entry->rect.width = std::max(entry->rect.width, least.x);
            entry->rect.height = std::max(entry->rect.height, least.y);
        }
    }
    m_layout.SetWindowPositions(this);
}

bool CFolderFrame::OnGetSizeInfo(int id, WinMgrSizeInfo& info)
{
    switch (id) {
    case ID_FOLDER_VSCROLL:
        info.minimum.x = ScrollBarWidth();
        return true;
    case ID_FOLDER_HSCROLL:
        info.minimum = wxSize(8 * ScrollBarWidth(), ScrollBarHeight());
        return true;
    case ID_FOLDER_TABS:
        info.desired.x = m_tabWidth;
        return true;
    case ID_FOLDER_SIZEBOX:
        info.minimum = wxSize(ScrollBarWidth(), ScrollBarHeight());
        return true;
    default:
        return false;
    }
}

void CFolderFrame::OnSizerMoved(int id, wxPoint movement)
{
    m_layout.MoveRect(m_layout.FindRect(id), movement, this);
    PlaceChildren();
    m_tabWidth += movement.x;
}
