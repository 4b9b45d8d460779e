#include "symbols/LibraryStore.h"

#include <utility>

#include "model/StreamDb.h"
#include "model/StreamMemory.h"

// ---- the shared part ----------------------------------------------------------

CLibraryStore::CLibraryStore() : m_path(wxS("Library")) {}

CLibraryStore::~CLibraryStore() = default;

CLibraryStoreNameSet* CLibraryStore::FindElement(int id)
{
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : &it->second;
}

CLibraryStoreNameSet* CLibraryStore::FindNameSetByName(const wxString& name)
{
    for (auto& [id, element] : m_elements)
        for (const CLibraryStoreName& entry : element.GetEntries())
            if (entry.m_name.IsSameAs(name, false))
                return &element;
    return nullptr;
}

bool CLibraryStore::OwnsNameSet(const CLibraryStoreNameSet* element) const
{
    for (const auto& [id, held] : m_elements)
        if (&held == element)
            return true;
    return false;
}

int CLibraryStore::CountMatches(const wxString& filter) const
{
    int count = 0;
    for (const auto& [id, element] : m_elements)
        for (const CLibraryStoreName& entry : element.GetEntries())
            if (entry.Matches(filter))
                ++count;
    return count;
}

std::vector<CLibraryStoreName*> CLibraryStore::FindMatches(const wxString& filter)
{
    std::vector<CLibraryStoreName*> out;
    for (auto& [id, element] : m_elements)
        for (int i = 0; i < element.GetCount(); ++i) {
            CLibraryStoreName* entry = element.GetEntry(i);
            if (entry->Matches(filter))
                out.push_back(entry);
        }
    return out;
}

CLibraryStoreNameSet& CLibraryStore::PutElement(int id, const CLibraryStoreNameSet& element)
{
    CLibraryStoreNameSet& held = m_elements.insert_or_assign(id, element).first->second;
    held.SetStore(this);
    held.SetId(id);
    return held;
}

// ---- elements in memory ----------------------------------------------------------

namespace {

// The record behind a database stream, here a copy of the bytes held.
class MemoryRecord : public CStreamDbRecord {
public:
    MemoryRecord(std::vector<BYTE> bytes, int defaultOrientation)
        : m_bytes(std::move(bytes)), m_defaultOrientation(defaultOrientation)
    {
    }
    void Load(CByteArray& data, int& defRotate) override
    {
        data = m_bytes;
        defRotate = m_defaultOrientation;
    }
    // The streams handed out are read-only and never store.
    long Store(const CByteArray&, int) override { return -1; }

private:
    std::vector<BYTE> m_bytes;
    int m_defaultOrientation;
};

}  // namespace

CMemoryLibraryStore::CMemoryLibraryStore() = default;

CMemoryLibraryStore::~CMemoryLibraryStore() = default;

std::unique_ptr<CStream> CMemoryLibraryStore::OpenSymbolStream(const CLibraryStoreNameSet& element)
{
    if (element.GetId() == -1)
        return nullptr;
    auto it = m_drawings.find(element.GetId());
    if (it == m_drawings.end())
        return nullptr;
    const Drawing& drawing = it->second;
    if (drawing.form == StreamForm::DatabaseRecord)
        return std::make_unique<CStreamDb>(std::make_unique<MemoryRecord>(drawing.bytes, drawing.defaultOrientation),
                                           true, 0);
    auto stream = std::make_unique<CStreamMemory>();
    if (!drawing.bytes.empty())
        stream->Write(drawing.bytes.data(), static_cast<UINT>(drawing.bytes.size()));
    stream->SetPosition(0);
    return stream;
}

void CMemoryLibraryStore::Open(const wxString& path) { SetPath(path); }

int CMemoryLibraryStore::NextId() const
{
    return GetElements().empty() ? 1 : GetElements().rbegin()->first + 1;
}

CLibraryStoreNameSet& CMemoryLibraryStore::Insert(const CLibraryStoreNameSet& element)
{
    const int id = element.GetId() == -1 ? NextId() : element.GetId();
    m_drawings.erase(id);
    return PutElement(id, element);
}

CLibraryStoreNameSet& CMemoryLibraryStore::AddElement(const CLibraryStoreNameSet& element, std::vector<BYTE> drawing,
                                                      StreamForm form, int defaultOrientation)
{
    CLibraryStoreNameSet& held = Insert(element);
    m_drawings[held.GetId()] = Drawing{std::move(drawing), form, defaultOrientation};
    return held;
}

CLibraryStoreNameSet& CMemoryLibraryStore::AddElementWithoutDrawing(const CLibraryStoreNameSet& element)
{
    return Insert(element);
}

bool CMemoryLibraryStore::RemoveElement(int id)
{
    m_drawings.erase(id);
    return EraseElement(id);
}

const std::vector<BYTE>* CMemoryLibraryStore::GetDrawing(int id) const
{
    auto it = m_drawings.find(id);
    return it == m_drawings.end() ? nullptr : &it->second.bytes;
}
