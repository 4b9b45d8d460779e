/*
 * Holds library elements, and a byte copy of each element's drawing, in memory for tests. The base
 * store keeps the element records; this class keeps a map from id to drawing bytes, the stream
 * form and the default orientation. OpenSymbolStream serves each drawing either as a plain memory
 * stream or as a database record stream that carries the orientation. Insert, AddElement and
 * RemoveElement keep the two maps in step, and StoreSymbol and DeleteSymbol also call
 * NotifyChanged.
 */
#include "MemoryLibraryStore.h"

#include <utility>

#include "model/StreamDb.h"
#include "model/StreamMemory.h"
#include "symbols/TavrinMultiSymbolDoc.h"

// ---- elements in memory ----------------------------------------------------------


CMemoryLibraryStore::CMemoryLibraryStore() = default;

CMemoryLibraryStore::~CMemoryLibraryStore() = default;

std::unique_ptr<CStream> CMemoryLibraryStore::OpenSymbolStream(const CLibraryStoreNameSet& element)
{
    // An element that was never stored (id -1) has no drawing.
    if (element.GetId() == -1)
        return nullptr;
    auto it = m_drawings.find(element.GetId());
    // This also covers elements added through AddElementWithoutDrawing.
    if (it == m_drawings.end())
        return nullptr;
    const Drawing& drawing = it->second;
    if (drawing.form == StreamForm::DatabaseRecord)
        return MakeDrawingRecordStream(drawing.bytes, drawing.defaultOrientation);
    auto stream = std::make_unique<CStreamMemory>();
    // An empty drawing gives an empty stream, not null.
    if (!drawing.bytes.empty())
        stream->Write(drawing.bytes.data(), static_cast<UINT>(drawing.bytes.size()));
    // Rewinds so the reader starts at the first byte just written.
    stream->SetPosition(0);
    return stream;
}

void CMemoryLibraryStore::Open(const wxString& path) { SetPath(path); }

bool CMemoryLibraryStore::Create(const wxString& path)
{
    SetPath(path);
    return true;
}

bool CMemoryLibraryStore::DeleteSymbol(const CLibraryStoreNameSet& element)
{
    if (!RemoveElement(element.GetId()))
        return false;
    NotifyChanged();
    return true;
}

bool CMemoryLibraryStore::StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing)
{
    // As a database does: the old element goes and the new one takes a new id.
    RemoveElement(element.GetId());
    // The id is cleared on a copy so Insert picks NextId. For example, storing element 1 while 1
    // and 2 are held removes 1 and stores the copy as 3, and the caller's element then carries 3.
    CLibraryStoreNameSet copy = element;
    copy.SetId(-1);
    const int id = AddElement(copy, drawing.ToBytes(), StreamForm::DatabaseRecord, element.ORIENTATION).GetId();
    element.SetId(id);
    NotifyChanged();
    return true;
}

int CMemoryLibraryStore::NextId() const
{
    // The element map is ordered by id, so rbegin gives the largest. Ids 2 and 5 give 6, and an
    // empty store gives 1.
    return GetElements().empty() ? 1 : GetElements().rbegin()->first + 1;
}

CLibraryStoreNameSet& CMemoryLibraryStore::Insert(const CLibraryStoreNameSet& element)
{
    const int id = element.GetId() == -1 ? NextId() : element.GetId();
    // Drops any drawing left at the id, so an element replaced without a drawing does not keep the
    // old one.
    m_drawings.erase(id);
    return PutElement(id, element);
}

CLibraryStoreNameSet& CMemoryLibraryStore::AddElement(const CLibraryStoreNameSet& element, std::vector<BYTE> drawing,
                                                      StreamForm form, int defaultOrientation)
{
    CLibraryStoreNameSet& held = Insert(element);
    // The drawing is keyed by the id Insert chose, which differs from the element's own id when
    // that id was -1.
    m_drawings[held.GetId()] = Drawing{std::move(drawing), form, defaultOrientation};
    return held;
}

CLibraryStoreNameSet& CMemoryLibraryStore::AddElementWithoutDrawing(const CLibraryStoreNameSet& element)
{
    return Insert(element);
}

bool CMemoryLibraryStore::RemoveElement(int id)
{
    // The drawing is erased even when no element has the id, and the result reports only the
    // element.
    m_drawings.erase(id);
    return EraseElement(id);
}

const std::vector<BYTE>* CMemoryLibraryStore::GetDrawing(int id) const
{
    auto it = m_drawings.find(id);
    // The pointer stays valid until that id is removed or re-added.
    return it == m_drawings.end() ? nullptr : &it->second.bytes;
}
