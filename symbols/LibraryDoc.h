#pragma once
// What a library window shows of one open library, without the window: the
// store's elements in name order (each element under its first name, compared
// by character codes; equal names in id order), the current element, and the
// element operations the window's commands start. The document points at a
// store of the open-library list and never owns it; it watches the store, so
// that every change of the store rebuilds the order and makes the element
// stored last the current one.
//
// Positions ("index") count the name order from 0; an index past the end, or
// one whose element the store no longer holds, finds nothing, and every
// operation on it does nothing. What the store met is in its report.
//
// The operations that store an element (duplicate, properties, copy into
// another library) go through a symbol-editor document of the element and its
// Save, so they take the properties dialog as a question from the caller;
// editing opens a window, which the caller's opener does.
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "symbols/LibraryStore.h"
#include "symbols/TavrinMultiSymbolDoc.h"

class CLibraryDoc : private CLibraryStoreObserver {
public:
    using SaveResult = CTavrinMultiSymbolDoc::SaveResult;
    using ElementQuestion = CTavrinMultiSymbolDoc::ElementQuestion;
    using ReadErrorsQuestion = CTavrinMultiSymbolDoc::ReadErrorsQuestion;
    // Shows the document in a new symbol-editor window, which owns it from then on.
    using SymbolDocumentOpener = std::function<void(std::unique_ptr<CTavrinMultiSymbolDoc>)>;

    CLibraryDoc();
    ~CLibraryDoc() override;
    CLibraryDoc(const CLibraryDoc&) = delete;
    CLibraryDoc& operator=(const CLibraryDoc&) = delete;

    // Shows the store (null: none): the title becomes its path, the order is
    // rebuilt and nothing is current.
    void SetStore(CLibraryStore* store);
    CLibraryStore* GetStore() const { return m_store; }
    bool UsesStore(const CLibraryStore* store) const { return store && store == m_store; }
    const wxString& GetTitle() const { return m_title; }

    // Rebuilds the order; the element with the largest id (the one a
    // database library stored last) becomes current, none in an empty
    // library; then the views are updated.
    void Refresh();

    int GetCount() const { return static_cast<int>(m_order.size()); }
    int GetCurrentElement() const { return m_current; }
    void SetCurrentElement(int index) { m_current = index; }
    // The element at the index, or null.
    CLibraryStoreNameSet* FindElementByIndex(int index) const;
    // The first name shown at the index (empty past the end).
    wxString GetNameAt(int index) const;

    // Removes the element from the store (a read-only store refuses).
    bool DeleteElement(int index);
    // Opens a symbol-editor document on the element at the index, or for
    // index -1 on a new element of the shown store (one name "New symbol"),
    // through open. False when nothing was opened (no store, no element at
    // the index).
    bool EditElement(int index, const SymbolDocumentOpener& open);
    // Stores a copy of the element into the shown store as a new element
    // named "Copy of " and the old first name, after askProperties. Once
    // stored, the store's change makes it the current element. Here and in
    // the next two, a drawing read with errors is stored only when
    // askReadErrors says yes (CTavrinMultiSymbolDoc::Save).
    SaveResult DuplicateElement(int index, const ElementQuestion& askProperties,
                                const ReadErrorsQuestion& askReadErrors = {});
    // The properties dialog on the element; on OK the element is stored again
    // with its drawing (a database library gives it new ids).
    SaveResult ShowElementProperties(int index, const ElementQuestion& askProperties,
                                     const ReadErrorsQuestion& askReadErrors = {});
    // Stores a copy of the element, its drawing read through its own store,
    // into the target as a new element (the names kept), after askProperties
    // (empty: without asking). NotStored: the target's report says why (a
    // legacy file library stores nothing and says nothing).
    SaveResult CopyElementTo(int index, CLibraryStore& target, const ElementQuestion& askProperties = {},
                             const ReadErrorsQuestion& askReadErrors = {});
    // Every element, or only the current one, into an XML library file.
    bool ExportAll(const wxString& path);
    bool ExportCurrentElement(const wxString& path);
    // Stores every element of an XML library file; the number stored, -1 when
    // the file was refused.
    int Import(const wxString& path);

protected:
    // The views show the document again; nothing here.
    virtual void UpdateViews() {}

private:
    void OnLibraryStoreChanged(CLibraryStore& store) override;
    void OnLibraryStoreGone(CLibraryStore& store) override;
    void RebuildOrder();

    int m_current = -1;
    // The element ids in name order (a position is an index into it).
    std::vector<int> m_order;
    CLibraryStore* m_store = nullptr;
    wxString m_title;
};
