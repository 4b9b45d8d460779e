/*
 * Keeps a library window's map from positions to element ids, m_order, in step with the watched
 * store. SetStore moves the observer registration, and every store change comes back through
 * OnLibraryStoreChanged into Refresh. When the store goes away, only the pointer is dropped. Each
 * element operation turns a position into the store's element through m_order. It then either
 * deletes through the store, or builds a CTavrinMultiSymbolDoc whose Save does the storing. Copies
 * lose their ids first, so the store takes them as new elements.
 */
#include "symbols/LibraryDoc.h"

#include <algorithm>
#include <utility>

#include "platform/StringTable.h"

CLibraryDoc::CLibraryDoc() = default;

CLibraryDoc::~CLibraryDoc()
{
    // Unregisters so that the store does not call back into a destroyed document.
    if (m_store)
        m_store->RemoveObserver(this);
}

void CLibraryDoc::SetStore(CLibraryStore* store)
{
    // Registering only on a real change keeps the document from being added twice when Refresh
    // calls SetStore with the same store.
    if (store != m_store) {
        if (m_store)
            m_store->RemoveObserver(this);
        m_store = store;
        if (m_store)
            m_store->AddObserver(this);
    }
    // The title and order are recomputed even for the same store, which is what Refresh relies on.
    m_title = m_store ? m_store->GetPath() : wxString();
    RebuildOrder();
    // The positions now may name other elements, so the old current one is dropped.
    m_current = -1;
}

void CLibraryDoc::RebuildOrder()
{
    m_order.clear();
    if (!m_store)
        return;
    // Sorted by the names where the store holds them (no copies: a library
    // window is rebuilt at every change of a library of thousands), stably
    // from id order so that equal names keep it.
    std::vector<std::pair<const wxString*, int>> named;
    named.reserve(m_store->GetElements().size());
    // An element with no names has nothing to sort by and gets no position. With ids 1, 3, 7 named
    // B, B, A, m_order becomes {7, 1, 3}.
    for (const auto& [id, element] : m_store->GetElements())
        if (!element.GetEntries().empty())
            named.emplace_back(&element.GetEntries().front().m_name, id);
    // By character codes, as the names are stored.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first->compare(*b.first) < 0; });
    m_order.reserve(named.size());
    for (const auto& entry : named)
        m_order.push_back(entry.second);
}

void CLibraryDoc::Refresh()
{
    SetStore(m_store);
    // The position of the largest id: with m_order {7, 1, 3} the current element becomes position
    // 0.
    if (!m_order.empty())
        m_current = static_cast<int>(std::max_element(m_order.begin(), m_order.end()) - m_order.begin());
    UpdateViews();
}

CLibraryStoreNameSet* CLibraryDoc::FindElementByIndex(int index) const
{
    if (!m_store || index < 0 || index >= GetCount())
        return nullptr;
    return m_store->FindElement(m_order[index]);
}

wxString CLibraryDoc::GetNameAt(int index) const
{
    const CLibraryStoreNameSet* element = FindElementByIndex(index);
    return element && !element->GetEntries().empty() ? element->GetEntries().front().m_name : wxString();
}

bool CLibraryDoc::DeleteElement(int index)
{
    CLibraryStoreNameSet* element = FindElementByIndex(index);
    // A position that finds nothing never reaches the store.
    return element && m_store->DeleteSymbol(*element);
}

namespace {

// The element becomes a new one when stored: no ids of the library it came from.
void ForgetIds(CLibraryStoreNameSet& element)
{
    element.SetId(-1);
    // Each name also carries its own id, so every one is cleared.
    for (int i = 0; i < element.GetCount(); ++i)
        element.GetEntry(i)->m_nameId = -1;
}

}  // namespace

bool CLibraryDoc::EditElement(int index, const SymbolDocumentOpener& open)
{
    if (!m_store || !open)
        return false;
    if (index == -1) {
        // The new element lives only in the opened document; nothing enters the store here.
        CLibraryStoreNameSet fresh(m_store);
        fresh.Reset();
        open(std::make_unique<CTavrinMultiSymbolDoc>(m_store, fresh));
        return true;
    }
    CLibraryStoreNameSet* element = FindElementByIndex(index);
    if (!element)
        return false;
    open(std::make_unique<CTavrinMultiSymbolDoc>(m_store, *element));
    return true;
}

CLibraryDoc::SaveResult CLibraryDoc::DuplicateElement(int index, const ElementQuestion& askProperties,
                                                      const ReadErrorsQuestion& askReadErrors)
{
    CLibraryStoreNameSet* element = FindElementByIndex(index);
    if (!element)
        return SaveResult::NotStored;
    CTavrinMultiSymbolDoc symbol(m_store, *element);
    // The rename and id clearing act on the document's element, the one its Save stores.
    CLibraryStoreNameSet& copy = symbol.GetElement();
    ForgetIds(copy);
    // An element without names is stored with none, unrenamed.
    if (CLibraryStoreName* first = copy.GetCount() > 0 ? copy.GetEntry(0) : nullptr)
        first->m_name = pelmar::ResourceText(3801, {first->m_name});
    return symbol.Save(askProperties, askReadErrors);
}

CLibraryDoc::SaveResult CLibraryDoc::ShowElementProperties(int index, const ElementQuestion& askProperties,
                                                           const ReadErrorsQuestion& askReadErrors)
{
    CLibraryStoreNameSet* element = FindElementByIndex(index);
    if (!element)
        return SaveResult::NotStored;
    CTavrinMultiSymbolDoc symbol(m_store, *element);
    return symbol.Save(askProperties, askReadErrors);
}

CLibraryDoc::SaveResult CLibraryDoc::CopyElementTo(int index, CLibraryStore& target,
                                                   const ElementQuestion& askProperties,
                                                   const ReadErrorsQuestion& askReadErrors)
{
    CLibraryStoreNameSet* element = FindElementByIndex(index);
    if (!element)
        return SaveResult::NotStored;
    // Read through the element's own store, stored into the target.
    CTavrinMultiSymbolDoc symbol(&target, *element);
    CLibraryStoreNameSet& copy = symbol.GetElement();
    ForgetIds(copy);
    // Switched only after the document was built on the element, so from here Save writes into the
    // target.
    copy.SetStore(&target);
    return symbol.Save(askProperties, askReadErrors);
}

// Id -1 asks the store for every element.
bool CLibraryDoc::ExportAll(const wxString& path) { return m_store && m_store->ExportXml(path, -1); }

bool CLibraryDoc::ExportCurrentElement(const wxString& path)
{
    CLibraryStoreNameSet* element = FindElementByIndex(m_current);
    // With no current element (-1) nothing is found and false comes back.
    return element && m_store->ExportXml(path, element->GetId());
}

int CLibraryDoc::Import(const wxString& path) { return m_store ? m_store->ImportXml(path) : -1; }

void CLibraryDoc::OnLibraryStoreChanged(CLibraryStore&) { Refresh(); }

void CLibraryDoc::OnLibraryStoreGone(CLibraryStore&)
{
    // The store is gone, so there is no RemoveObserver; the null pointer also makes the destructor
    // skip it.
    m_store = nullptr;
    m_order.clear();
    m_current = -1;
    UpdateViews();
}
