#pragma once
// The elements bar of the main window: a filter field, a preview of the chosen
// symbol and a tree of the names placed lately and of every open library's
// names that match the filter. Choosing a name in the tree previews it, adds
// it to the recent names and sends command 32786 ("Выбрать элемент") to the
// main window, whose active sheet view makes it the sheet's placing tool; a
// click on the preview sends command 1029, which places the previewed element
// the same way. What the tree shows comes from CSymbolChooserList; a
// library with many names gets its lines only when its node is opened, so
// typing in the filter stays quick in libraries of thousands of names.
//
// The bar watches the open-library list and every store in it: a library
// added, removed or converted, or an element stored or deleted, resets it.
#include <vector>

#include <wx/panel.h>
#include <wx/treectrl.h>

#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolChooserList.h"

class CResizeWnd;
class wxTextCtrl;

class CSymbolChooserBar : public wxPanel, private CLibraryStoreObserver, private COpenLibraryListObserver {
public:
    // Control ids of the bar's resource.
    static constexpr int kFilterId = 1030;
    static constexpr int kPreviewId = 1029;
    static constexpr int kTreeId = 1567;

    // commandTarget receives command 32786 when a name is chosen, 1029 when
    // the preview of a chosen name is clicked, and the width strip's command
    // 32841.
    CSymbolChooserBar(wxWindow* parent, wxWindow* commandTarget);
    ~CSymbolChooserBar() override;

    // Forgets the chosen name and rebuilds the tree (a library changed).
    void ResetTree();
    // Rebuilds the tree for the current filter, selecting the chosen name
    // again when it is still shown.
    void RebuildTree();
    // The chosen name, or null.
    CLibraryStoreName* GetChosenName() const { return m_list.GetChosen(); }

    wxTextCtrl* GetFilterCtrl() const { return m_filter; }
    wxTreeCtrl* GetTree() const { return m_tree; }
    wxWindow* GetPreview() const { return m_preview; }
    const CSymbolChooserList& GetList() const { return m_list; }
    CResizeWnd* GetPreviewSplitter() const { return m_previewSplitter; }
    CResizeWnd* GetWidthSplitter() const { return m_widthSplitter; }
    // The width the width strip was dragged to, once (0: none pending).
    int TakeWidthChange();

private:
    void OnLibraryStoreChanged(CLibraryStore& store) override;
    void OnLibraryStoreGone(CLibraryStore& store) override;
    void OnOpenLibraryListChanged() override;
    // Watches every store of the open-library list (and only those).
    void WatchOpenStores();

    static constexpr int kMinPart = 40;
    static constexpr int kMinWidth = 80;
    // The preview strip dragged by shift pixels (down is positive): the tree
    // gives or takes the difference and its height is kept for the next run.
    void OnPreviewSplitterMoved(int shift);
    void SetTreeHeight(int height);
    void OnFilterChange(wxCommandEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnPreviewClicked();
    void OnExpanding(wxTreeEvent& event);
    // Every library node opened when all the tree's lines fit its height,
    // else every one closed.
    void ExpandWhenAllFits();
    void OnTreeSized(wxSizeEvent& event);
    void PaintPreview(wxDC& dc, const wxSize& size);
    // Adds the group's names under its node (once).
    void FillGroup(wxTreeItemId node);
    // The leaf showing the chosen name, filling its group when needed.
    wxTreeItemId FindChosenItem();

    wxWindow* m_commandTarget;
    wxTextCtrl* m_filter = nullptr;
    wxWindow* m_preview = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    CSymbolChooserList m_list;
    bool m_rebuilding = false;
    bool m_applyingRule = false;
    // The user opened or closed a library since the tree was rebuilt: a
    // new size of the tree leaves the nodes as he put them.
    bool m_userExpanded = false;
    std::vector<CLibraryStore*> m_watched;
    CResizeWnd* m_previewSplitter = nullptr;
    CResizeWnd* m_widthSplitter = nullptr;
};
