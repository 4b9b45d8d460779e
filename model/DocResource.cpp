/*
 * Keeps one resource table as a singly linked list behind its head entry. The head also caches a
 * vector, Chain, in which position i is the entry with index i. Add merges a new entry into an
 * equal entry not yet matched to a file id, or appends it with the next index. AddRead, used while
 * a file is read, also tries to give an entry the index its file id names, so that references keep
 * working. The file ids recorded on entries let MapFileId turn a file's ids into table indexes
 * until ResetMapping or RestoreFileIds changes them. The free functions read ids, references,
 * colours and raw bytes for the entries' own readers.
 */
#include "model/DocResource.h"

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

#include <optional>

namespace {
// What the load report says of an object whose reference is unusable.
constexpr unsigned kReferenceKept = 4777;
}  // namespace

// Each entry's next pointer is cleared before it is deleted, so its own destructor finds an empty
// list.
CDocResource::~CDocResource()
{
    // Unlink and delete iteratively: a recursive chain of thousands of entries would
    // otherwise nest one destructor call per entry.
    CDocResource* entry = m_next;
    m_next = nullptr;
    while (entry) {
        CDocResource* next = entry->m_next;
        entry->m_next = nullptr;
        delete entry;
        entry = next;
    }
}

// The cache starts with the head alone. After that only Append extends it, so it must be called on
// the head.
const std::vector<CDocResource*>& CDocResource::Chain() const
{
    if (m_chain.empty())
        m_chain.push_back(const_cast<CDocResource*>(this));
    return m_chain;
}

short CDocResource::Add(std::unique_ptr<CDocResource> entry, short fileId)
{
    return Add(entry.release(), fileId);
}

short CDocResource::Add(CDocResource* entry, short fileId)
{
    if (!entry)
        return kNoId;
    // An equal entry counts only while no file id has claimed it. The new entry's value then goes
    // to that entry and its index is returned.
    if (CDocResource* equal = FindUnmatchedEqual(*entry))
        return Merge(*equal, entry, fileId);
    return Append(entry, fileId);
}

CDocResource* CDocResource::FindUnmatchedEqual(const CDocResource& entry) const
{
    const auto& chain = Chain();
    int seen = 0;
    // The scan stops after m_unmatched unmatched entries, which relies on that counter matching
    // the entries whose file id is -1.
    for (auto it = chain.begin(); seen < m_unmatched && it != chain.end(); ++it) {
        CDocResource* e = *it;
        if (e->m_fileId != -1)
            continue;
        ++seen;
        if (e->IsEqual(entry))
            return e;
    }
    return nullptr;
}

short CDocResource::Merge(CDocResource& into, CDocResource* entry, short fileId)
{
    into.m_fileId = fileId;
    // The counter drops only when an id is given. Merging with -1 leaves the entry unmatched.
    if (fileId != -1)
        --m_unmatched;
    // HandOverValue is given the head before the duplicate is deleted.
    entry->HandOverValue(*this);
    delete entry;
    return into.m_index;
}

short CDocResource::Append(CDocResource* entry, short fileId)
{
    const auto& chain = Chain();
    const short last = chain.back()->m_index;
    if (last >= kMaxId) {
        // Every id is taken; handing out a wrapped (negative or reused) id would make
        // objects show another entry's value.
        entry->HandOverValue(*this);
        delete entry;
        return kNoId;
    }
    entry->HandOverValue(*this);
    entry->m_index = static_cast<short>(last + 1);
    entry->m_fileId = fileId;
    entry->m_next = nullptr;
    chain.back()->m_next = entry;
    m_chain.push_back(entry);
    if (fileId == -1)
        ++m_unmatched;
    return entry->m_index;
}

short CDocResource::AddRead(std::unique_ptr<CDocResource> entry, short fileId)
{
    if (!entry)
        return kNoId;
    // A head already matched to another file id is left to Add.
    if (fileId == 0 && (m_fileId == -1 || m_fileId == 0) && entry->IsHeadValue(*this)) {
        if (m_fileId == -1) {
            m_fileId = 0;
            --m_unmatched;
        }
        return 0;
    }
    // Ids of 0 or below, and every record of the legacy binary format, go through the plain
    // merge-or-append path.
    if (fileId <= 0 || m_readingLegacy)
        return Add(std::move(entry), fileId);
    const auto& chain = Chain();
    const auto size = static_cast<short>(chain.size());
    // The entry in the file's place holds the value: it is the entry.
    if (fileId < size && chain[fileId]->m_fileId == -1 && chain[fileId]->IsEqual(*entry))
        return Merge(*chain[fileId], entry.release(), fileId);
    if (!m_keepFileIds)
        if (CDocResource* equal = FindUnmatchedEqual(*entry))
            return Merge(*equal, entry.release(), fileId);
    // A file the program wrote leaves gaps only where entries went unused; an
    // id far beyond the table (a hand-made file) is not worth filling the
    // table with empty places up to it, which would leave no id for later
    // changes: such an entry takes the next place instead.
    if (fileId >= size && fileId - size <= kMaxKeptGap) {
        // The places between stay empty: nothing the file names lands there.
        while (static_cast<short>(Chain().size()) < fileId)
            if (Append(MakeEmpty().release(), kEmptyPlace) == kNoId)
                break;
        return Append(entry.release(), fileId);
    }
    // Any remaining case, such as a taken place or a gap too large, is matched by value or
    // appended, and MapFileId supplies the index.
    return Add(std::move(entry), fileId);
}

CDocResource* CDocResource::Find(short id)
{
    return const_cast<CDocResource*>(static_cast<const CDocResource*>(this)->Find(id));
}

const CDocResource* CDocResource::Find(short id) const
{
    const auto& chain = Chain();
    // An id out of range, or one whose place does not hold that index, answers the head.
    if (id >= 0 && static_cast<size_t>(id) < chain.size() && chain[id]->m_index == id)
        return chain[id];
    return this;
}

short CDocResource::MapFileId(short fileId) const
{
    short result = 0;
    if (fileId < 0)
        return result;
    // The whole list is scanned, so when several entries hold the file id the last one wins. An
    // unknown id gives 0.
    for (const CDocResource* e = this; e; e = e->m_next)
        if (e->m_fileId == fileId)
            result = e->m_index;
    return result;
}

void CDocResource::MarkUsed(short id)
{
    const auto& chain = Chain();
    if (id >= 0 && static_cast<size_t>(id) < chain.size() && chain[id]->m_index == id)
        chain[id]->m_used = true;
}

void CDocResource::MarkKept(short id)
{
    const auto& chain = Chain();
    if (id >= 0 && static_cast<size_t>(id) < chain.size() && chain[id]->m_index == id)
        chain[id]->m_kept = true;
}

bool CDocResource::KnowsFileId(short fileId) const
{
    if (fileId < 0)
        return false;
    for (const CDocResource* e = this; e; e = e->m_next)
        if (e->m_fileId == fileId)
            return true;
    return false;
}

void CDocResource::ClearUsed()
{
    for (CDocResource* e = this; e; e = e->m_next) {
        e->m_used = false;
        e->OnUsedCleared();
    }
}

void CDocResource::ResetMapping(bool keepFileIds)
{
    m_unmatched = 0;
    for (CDocResource* e = this; e; e = e->m_next) {
        // Empty places keep their tag. Every other entry becomes unmatched and is counted.
        if (e->m_fileId == kEmptyPlace)
            continue;
        e->m_fileId = -1;
        ++m_unmatched;
    }
    m_keepFileIds = keepFileIds;
}

void CDocResource::SaveXmlList(CTavrinDoc* owner, const wxString& element, CXMLWriter& writer) const
{
    for (const CDocResource* e = this; e; e = e->m_next) {
        // Only entries marked used or kept that also have a value are written. Each one's id
        // attribute is its table index.
        if ((!e->m_used && !e->m_kept) || !e->HasValueToWrite())
            continue;
        writer.AddTag(element);
        writer.WriteIntAttribute(wxS("id"), e->m_index);
        e->WriteEntry(owner, writer);
        writer.CloseTag();
    }
}

void CDocResource::LoadBinaryList(CTavrinDoc* owner, CStream& stream)
{
    // The file's ids start from scratch before the records are read.
    ResetMapping();
    std::int16_t count = 0;
    if (!stream.ReadInt16(count))
        throw CStreamException(pelmar::ResourceText(2611));
    // The records merge and append as they always did, also when one throws.
    struct Legacy {
        bool& reading;
        explicit Legacy(bool& flag) : reading(flag) { reading = true; }
        ~Legacy() { reading = false; }
    } legacy(m_readingLegacy);
    // A negative count reads no records.
    for (int i = 0; i < count; ++i) {
        std::int16_t fileId = 0;
        if (!stream.ReadInt16(fileId))
            throw CStreamException(pelmar::ResourceText(2611));
        ReadEntryBinary(owner, stream, fileId);
    }
}

std::vector<short> CDocResource::GetFileIds() const
{
    std::vector<short> ids;
    for (const CDocResource* e = this; e; e = e->m_next)
        ids.push_back(e->m_fileId);
    return ids;
}

void CDocResource::RestoreFileIds(const std::vector<short>& ids, bool keepFileIds)
{
    size_t i = 0;
    m_unmatched = 0;
    m_keepFileIds = keepFileIds;
    for (CDocResource* e = this; e; e = e->m_next, ++i) {
        // Ids are restored by position. Entries beyond the saved list become unmatched.
        e->m_fileId = i < ids.size() ? ids[i] : -1;
        if (e->m_fileId == -1)
            ++m_unmatched;
    }
}

int CDocResource::GetCount() const
{
    return static_cast<int>(Chain().size());
}

void ReadResourceBytes(CStream& stream, void* buffer, unsigned count)
{
    if (stream.Read(buffer, count) != count)
        throw CStreamException(pelmar::ResourceText(2611));
}

std::uint32_t ResourceUInt32At(const unsigned char* p)
{
    // The four bytes are read little-endian.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}

namespace {

// The id an attribute's text names, when an entry can carry it.
std::optional<short> UsableId(const wxString& text)
{
    const std::optional<long long> id = pelmar::ParseInteger(text.utf8_string());
    // Text that does not parse, or a number outside 0 to kMaxId, is not an id.
    if (!id || *id < 0 || *id > CDocResource::kMaxId)
        return std::nullopt;
    return static_cast<short>(*id);
}

}  // namespace

short ReadResourceFileId(CXMLReader& reader, bool* unusable, unsigned done)
{
    if (unusable)
        *unusable = false;
    reader.NoteNumber(L"id", 0, CDocResource::kMaxId, true);
    wxString text;
    // When the attribute is missing, the result is -1 and the unusable flag stays false.
    if (!reader.GetAttribute(wxS("id"), text))
        return -1;
    if (const std::optional<short> id = UsableId(text))
        return *id;
    // When the text is present but unusable, the flag is set, the text is reported with the string
    // `done`, and -1 is returned.
    if (unusable)
        *unusable = true;
    reader.ReportUnusable(L"id", text, pelmar::LoadResourceString(done));
    return -1;
}

bool ReadResourceReference(CXMLReader& reader, const wchar_t* name, short& fileId)
{
    reader.NoteNumber(name, 0, CDocResource::kMaxId, true);
    wxString text;
    if (!reader.GetAttribute(CXMLName(std::wstring_view(name)), text))
        return false;
    // On false, fileId keeps whatever value the caller gave it.
    if (const std::optional<short> id = UsableId(text)) {
        fileId = *id;
        return true;
    }
    reader.ReportUnusable(name, text, pelmar::LoadResourceString(kReferenceKept));
    return false;
}

COLORREF ReadResourceColour(CXMLReader& reader)
{
    wxString text;
    reader.ReadTextElement(text);
    // The colour starts at 0 and is returned whatever FromColorString reports.
    COLORREF colour = 0;
    CXMLReader::FromColorString(text, colour);
    return colour;
}
