#include "app/widgets/SymbolChooserBar.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/ResizeWnd.h"
#include "app/widgets/SymbolPreview.h"
#include "app/widgets/SymbolPreviewWindow.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"

namespace {

// A leaf: the name it shows, checked before use.
class NameItem : public wxTreeItemData {
public:
    explicit NameItem(const CLibraryStoreName& name) : ref(name) {}
    CLibraryNameRef ref;
};

// A library node: its group in the list's last rebuild, and whether its
// lines are in the tree yet.
class GroupItem : public wxTreeItemData {
public:
    explicit GroupItem(size_t index) : group(index) {}
    size_t group;
    bool filled = false;
};

}  // namespace

CSymbolChooserBar::CSymbolChooserBar(wxWindow* parent, wxWindow* commandTarget)
    : wxPanel(parent, wxID_ANY), m_commandTarget(commandTarget)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3074)), 0, wxLEFT | wxRIGHT | wxTOP, 4);
    m_filter = new wxTextCtrl(this, kFilterId);
    sizer->Add(m_filter, 0, wxEXPAND | wxALL, 4);
    m_preview = new CSymbolPreviewWindow(this, kPreviewId, [this](wxDC& dc, const wxSize& size) { PaintPreview(dc, size); });
    sizer->Add(m_preview, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    m_previewSplitter = new CResizeWnd(this, 0);
    sizer->Add(m_previewSplitter, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2);
    m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                            wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxTR_NO_LINES);
    sizer->Add(m_tree, 1, wxEXPAND | wxALL, 4);
    m_widthSplitter = new CResizeWnd(this, 1, commandTarget);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(sizer, 1, wxEXPAND);
    row->Add(m_widthSplitter, 0, wxEXPAND);
    SetSizer(row);
    // A tree height kept from an earlier run: the tree keeps it and the
    // preview takes what the bar has besides.
    if (const int height = RegReadInt(RegistryValue::SymbolTreeHeightPx, 0, 0, std::max(0, wxGetDisplaySize().y));
        height > 0)
        SetTreeHeight(height);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPreviewSplitterMoved(m_previewSplitter->GetVerticalShift()); },
         ID_SPLITTER_MOVED);

    // The preview is a button too: a click on it (a release over it) places
    // the element it shows again.
    m_preview->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        if (wxRect(m_preview->GetClientSize()).Contains(event.GetPosition()))
            OnPreviewClicked();
    });
    m_filter->Bind(wxEVT_TEXT, &CSymbolChooserBar::OnFilterChange, this);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CSymbolChooserBar::OnSelChanged, this);
    m_tree->Bind(wxEVT_TREE_ITEM_EXPANDING, &CSymbolChooserBar::OnExpanding, this);
    m_tree->Bind(wxEVT_TREE_ITEM_COLLAPSING, [this](wxTreeEvent& event) {
        if (!m_applyingRule && !m_rebuilding)
            m_userExpanded = true;
        event.Skip();
    });
    m_tree->Bind(wxEVT_SIZE, &CSymbolChooserBar::OnTreeSized, this);
    AddOpenLibraryListObserver(this);
    WatchOpenStores();
    RebuildTree();
}

CSymbolChooserBar::~CSymbolChooserBar()
{
    RemoveOpenLibraryListObserver(this);
    for (CLibraryStore* store : m_watched)
        store->RemoveObserver(this);
}

void CSymbolChooserBar::WatchOpenStores()
{
    std::vector<CLibraryStore*> open;
    for (int i = 0; i < GetOpenLibraryCount(); ++i)
        open.push_back(GetOpenLibraryAt(i));
    for (CLibraryStore* store : m_watched)
        if (std::find(open.begin(), open.end(), store) == open.end())
            store->RemoveObserver(this);
    for (CLibraryStore* store : open)
        store->AddObserver(this);
    m_watched = std::move(open);
}

void CSymbolChooserBar::OnLibraryStoreChanged(CLibraryStore&) { ResetTree(); }

void CSymbolChooserBar::OnLibraryStoreGone(CLibraryStore& store)
{
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), &store), m_watched.end());
}

void CSymbolChooserBar::OnOpenLibraryListChanged()
{
    WatchOpenStores();
    ResetTree();
}

void CSymbolChooserBar::SetTreeHeight(int height)
{
    wxSizer* column = m_tree->GetContainingSizer();
    m_tree->SetMinSize(wxSize(-1, height));
    column->GetItem(m_tree)->SetProportion(0);
    column->GetItem(m_preview)->SetProportion(1);
    m_preview->SetMinSize(wxSize(-1, kMinPart));
    Layout();
}

void CSymbolChooserBar::OnPreviewSplitterMoved(int shift)
{
    // Down grows the preview and shrinks the tree; each keeps some height.
    const int total = m_preview->GetSize().y + m_tree->GetSize().y;
    const int tree = std::clamp(m_tree->GetSize().y - shift, kMinPart, std::max(kMinPart, total - kMinPart));
    SetTreeHeight(tree);
    RegWriteInt(RegistryValue::SymbolTreeHeightPx, m_tree->GetSize().y);
}

int CSymbolChooserBar::TakeWidthChange()
{
    const int width = m_widthSplitter->GetNewLeft() + m_widthSplitter->GetSize().x;
    if (!m_widthSplitter->HasNewLeft())
        return 0;
    m_widthSplitter->ForgetNewLeft();
    return std::max(width, kMinWidth);
}

void CSymbolChooserBar::ResetTree()
{
    m_list.ForgetChosen();
    RebuildTree();
    m_preview->Refresh();
}

void CSymbolChooserBar::OnFilterChange(wxCommandEvent&)
{
    m_list.SetFilter(m_filter->GetValue());
    RebuildTree();
}

void CSymbolChooserBar::RebuildTree()
{
    m_rebuilding = true;
    // The new nodes follow the rule again, also as the tree's size changes.
    m_userExpanded = false;
    m_tree->Freeze();
    m_tree->DeleteAllItems();
    m_list.Rebuild();
    // The bar has nothing to offer until a library is open.
    Enable(GetOpenLibraryCount() > 0 || m_list.GetRecentCount() > 0);

    const wxTreeItemId root = m_tree->AddRoot(wxS("root"));
    if (!m_list.GetRecentMatches().empty()) {
        const wxTreeItemId recent = m_tree->AppendItem(
            root, wxString::Format(wxS("(recent) (%d)"), static_cast<int>(m_list.GetRecentMatches().size())));
        for (CLibraryStoreName* name : m_list.GetRecentMatches())
            m_tree->AppendItem(recent, CSymbolChooserList::LineText(*name), -1, -1, new NameItem(*name));
    }
    const auto& groups = m_list.GetGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
        const wxTreeItemId node = m_tree->AppendItem(root, groups[i].label, -1, -1, new GroupItem(i));
        m_tree->SetItemHasChildren(node, true);
    }
    ExpandWhenAllFits();
    const wxTreeItemId chosen = FindChosenItem();
    m_tree->Thaw();
    m_rebuilding = false;
    if (chosen.IsOk()) {
        // As a user's selection: the chosen name is sent again.
        m_tree->SelectItem(chosen);
        m_tree->EnsureVisible(chosen);
    } else {
        m_list.ForgetChosen();
        m_preview->Refresh();
    }
}

void CSymbolChooserBar::ExpandWhenAllFits()
{
    // Everything opened when it all fits; otherwise the libraries stay closed
    // and fill when opened.
    const int itemHeight = std::max(1, m_tree->GetCharHeight() + 4);
    const size_t fits = static_cast<size_t>(std::max(0, m_tree->GetClientSize().GetHeight() / itemHeight));
    const size_t total = m_list.GetShownCount() + m_list.GetGroups().size() +
                         (m_list.GetRecentMatches().empty() ? 0 : 1);
    const bool expand = total < fits;
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return;
    const bool wasApplying = m_applyingRule;
    m_applyingRule = true;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId node = m_tree->GetFirstChild(root, cookie); node.IsOk();
         node = m_tree->GetNextChild(root, cookie)) {
        if (expand) {
            FillGroup(node);
            m_tree->Expand(node);
        } else if (m_tree->IsExpanded(node)) {
            m_tree->Collapse(node);
        }
    }
    m_applyingRule = wasApplying;
}

void CSymbolChooserBar::OnTreeSized(wxSizeEvent& event)
{
    event.Skip();
    // The tree is built before it has its size (at start-up, the bar made
    // before the main window is laid out): the rule runs again as it gets
    // one, until the user opens or closes a library himself.
    if (m_userExpanded || m_tree->GetClientSize().GetHeight() <= 0)
        return;
    ExpandWhenAllFits();
}

void CSymbolChooserBar::FillGroup(wxTreeItemId node)
{
    auto* data = dynamic_cast<GroupItem*>(m_tree->GetItemData(node));
    if (!data || data->filled)
        return;
    data->filled = true;
    const auto& groups = m_list.GetGroups();
    if (data->group >= groups.size())
        return;
    for (CLibraryStoreName* name : groups[data->group].names)
        m_tree->AppendItem(node, CSymbolChooserList::LineText(*name), -1, -1, new NameItem(*name));
}

wxTreeItemId CSymbolChooserBar::FindChosenItem()
{
    CLibraryStoreName* chosen = m_list.GetChosen();
    if (!chosen)
        return {};
    const CLibraryNameRef wanted(*chosen);
    const wxTreeItemId root = m_tree->GetRootItem();
    wxTreeItemIdValue nodes;
    for (wxTreeItemId node = m_tree->GetFirstChild(root, nodes); node.IsOk();
         node = m_tree->GetNextChild(root, nodes)) {
        // Only a library whose group holds the name is filled for it.
        if (auto* group = dynamic_cast<GroupItem*>(m_tree->GetItemData(node)); group && !group->filled) {
            const auto& names = m_list.GetGroups()[group->group].names;
            if (std::find(names.begin(), names.end(), chosen) == names.end())
                continue;
            FillGroup(node);
        }
        wxTreeItemIdValue leaves;
        for (wxTreeItemId leaf = m_tree->GetFirstChild(node, leaves); leaf.IsOk();
             leaf = m_tree->GetNextChild(node, leaves))
            if (auto* item = dynamic_cast<NameItem*>(m_tree->GetItemData(leaf)); item && item->ref == wanted)
                return leaf;
    }
    return {};
}

void CSymbolChooserBar::OnExpanding(wxTreeEvent& event)
{
    FillGroup(event.GetItem());
    if (!m_applyingRule && !m_rebuilding)
        m_userExpanded = true;
    event.Skip();
}

void CSymbolChooserBar::OnSelChanged(wxTreeEvent& event)
{
    if (m_rebuilding)
        return;
    const wxTreeItemId item = event.GetItem();
    auto* data = item.IsOk() ? dynamic_cast<NameItem*>(m_tree->GetItemData(item)) : nullptr;
    if (!data)
        return;
    CLibraryStoreName* name = data->ref.Resolve();
    if (!name)
        return;
    m_list.Choose(name);
    m_preview->Refresh();
    m_preview->Update();
    // The name is about to be placed: it joins the recent names.
    m_list.AddRecent();
    if (m_commandTarget) {
        wxCommandEvent command(wxEVT_MENU, ID_TOOL_SYMBOL);
        command.SetEventObject(this);
        wxPostEvent(m_commandTarget, command);
    }
}

void CSymbolChooserBar::OnPreviewClicked()
{
    // With nothing chosen the preview is empty and places nothing.
    if (!m_list.GetChosen() || !m_commandTarget)
        return;
    wxCommandEvent command(wxEVT_MENU, ID_TOOL_SYMBOL_PREVIEW);
    command.SetEventObject(this);
    wxPostEvent(m_commandTarget, command);
}

void CSymbolChooserBar::PaintPreview(wxDC& dc, const wxSize& size)
{
    PaintSymbolPreview(dc, size, m_list.GetChosen(), kChooserBarPreview);
}
