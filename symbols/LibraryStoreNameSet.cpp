/*
 * Holds one library element's names with its parts per package and orientation, and keeps each
 * name's owner and index pointing at the set that holds it: copies, moves, assignments, SetEntries
 * and AddEntry re-adopt the names, and GetEntry refreshes them as it hands one out. The element
 * reaches its drawing only through its store (OpenStream). MakeDefinition combines that stream
 * with a chosen name into a sheet's symbol definition. The set also reads and writes the element
 * in the XML library format and reads legacy binary index records, where an unknown tag or an
 * impossible attribute count throws a CStreamException with a resource message.
 */
#include "symbols/LibraryStoreNameSet.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/StringTable.h"
#include "symbols/LibraryStore.h"
#include "symbols/SymbolDrawing.h"

namespace {

const wxString kNewSymbol = wxS("New symbol");
const wxString kNewReference = wxS("U?");

// An attribute of a legacy index record takes at least three empty strings
// (one length byte each), its position (two int32) and its show type (int32).
constexpr long long kMinAttributeBytes = 3 + 3 * 4;

BYTE ReadNameSetByte(CStream& stream) { return ReadRecordValue<BYTE>(stream, 2640); }

std::uint32_t ReadUInt32OrThrow(CStream& stream) { return ReadRecordValue<std::uint32_t>(stream, 2640); }

}  // namespace

CLibraryStoreNameSet::CLibraryStoreNameSet(CLibraryStore* store) : m_store(store) {}

CLibraryStoreNameSet::CLibraryStoreNameSet(const CLibraryStoreNameSet& other)
    : PPP(other.PPP), ORIENTATION(other.ORIENTATION), m_names(other.m_names), m_store(other.m_store),
      m_id(other.m_id)
{
    // The copied names still point at the source; adopting re-points them, so names of an element
    // held in a map load through the held copy.
    AdoptNames();
}

CLibraryStoreNameSet::CLibraryStoreNameSet(CLibraryStoreNameSet&& other) noexcept
    : PPP(other.PPP), ORIENTATION(other.ORIENTATION), m_names(std::move(other.m_names)), m_store(other.m_store),
      m_id(other.m_id)
{
    // The moved names are re-pointed at this set, as in the copy.
    AdoptNames();
}

CLibraryStoreNameSet& CLibraryStoreNameSet::operator=(const CLibraryStoreNameSet& other)
{
    if (this != &other) {
        PPP = other.PPP;
        ORIENTATION = other.ORIENTATION;
        m_names = other.m_names;
        m_store = other.m_store;
        m_id = other.m_id;
        AdoptNames();
    }
    return *this;
}

CLibraryStoreNameSet& CLibraryStoreNameSet::operator=(CLibraryStoreNameSet&& other) noexcept
{
    if (this != &other) {
        PPP = other.PPP;
        ORIENTATION = other.ORIENTATION;
        m_names = std::move(other.m_names);
        m_store = other.m_store;
        m_id = other.m_id;
        AdoptNames();
    }
    return *this;
}

CLibraryStoreNameSet::~CLibraryStoreNameSet() = default;

void CLibraryStoreNameSet::AdoptNames()
{
    // Each name's index is its position in the vector.
    for (size_t i = 0; i < m_names.size(); ++i) {
        m_names[i].m_owner = this;
        m_names[i].m_index = static_cast<int>(i);
    }
}

void CLibraryStoreNameSet::Reset()
{
    CLibraryStoreName name;
    name.m_name = kNewSymbol;
    name.m_description = kNewSymbol;
    name.m_reference = kNewReference;
    // Cleared before AddEntry so the default name lands at index 0 and is the only one.
    m_names.clear();
    AddEntry(name);
    PPP = 1;
    ORIENTATION = 0;
    m_id = -1;
}

CLibraryStoreName* CLibraryStoreNameSet::GetEntry(int index)
{
    // at() throws std::out_of_range on a bad index instead of reading past the end.
    CLibraryStoreName& name = m_names.at(static_cast<size_t>(index));
    name.m_owner = this;
    name.m_index = index;
    return &name;
}

void CLibraryStoreNameSet::AddEntry(const CLibraryStoreName& name)
{
    m_names.push_back(name);
    m_names.back().m_owner = this;
    m_names.back().m_index = static_cast<int>(m_names.size()) - 1;
}

void CLibraryStoreNameSet::SetEntries(std::vector<CLibraryStoreName> names)
{
    m_names = std::move(names);
    AdoptNames();
}

std::unique_ptr<CStream> CLibraryStoreNameSet::OpenStream() const
{
    // Without a store there is no stream, so MakeDefinition yields null.
    return m_store ? m_store->OpenSymbolStream(*this) : nullptr;
}

wxString CLibraryStoreNameSet::GetStorePath() const { return m_store ? m_store->GetPath() : wxString(); }

std::unique_ptr<CDesignFileSymbol> CLibraryStoreNameSet::MakeDefinition(CTavrinDoc* sheet, int index)
{
    // A bad index returns null before any stream is opened.
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The stream is opened before the name is copied: a store may fill the
    // names' attributes only when the drawing is first asked for, and the
    // first definition made from the element must have them too.
    std::unique_ptr<CStream> stream = OpenStream();
    if (!stream)
        return nullptr;
    auto definition = std::make_unique<CDesignFileSymbol>();
    const CLibraryStoreName& name = *GetEntry(index);
    definition->m_description = name.m_description;
    definition->m_name = name.m_name;
    definition->m_reference = name.m_reference;
    definition->m_nameShowType = name.m_nameShowType;
    definition->m_refShowType = name.m_refShowType;
    definition->m_attributes = name.m_attributes;
    definition->SetPartsPerPackage(PPP);
    definition->SetLibraryId(m_id);
    // A placed symbol of a legacy file fetches its drawing in the middle of
    // that file's load; the drawing readers keep the file's ids.
    if (!definition->ReadDrawing(sheet, *stream))
        return nullptr;
    // Orientation is taken from the stream only while it is still 0; a non-zero value already set
    // is kept.
    if (ORIENTATION == 0)
        ORIENTATION = stream->GetDefRotate();
    return definition;
}

void CLibraryStoreNameSet::ReadXml(CLibraryDrawingReader* drawings, CXMLReader& reader)
{
    wxString tag;
    while (reader.NextTag(tag)) {
        if (tag == wxS("PPP")) {
            int ppp = PPP;
            // The range 1..UCHAR_MAX keeps the value within the BYTE field.
            reader.ReadIntElement(ppp, 1, UCHAR_MAX);
            PPP = static_cast<BYTE>(ppp);
        } else if (tag == wxS("ORIENTATION")) {
            reader.ReadIntElement(ORIENTATION, 0, 7);
        } else if (tag == wxS("DETAILS")) {
            CLibraryStoreName name;
            reader.IntoTag();
            name.ReadXml(reader);
            reader.OutOfTag();
            // Each DETAILS element appends one name, in file order.
            AddEntry(name);
        } else if (tag == wxS("Tavro")) {
            // Without a drawing reader, drawing tags are not read into anything.
            if (drawings)
                drawings->ReadSharedDrawing(reader);
        } else if (tag == wxS("TavroSheets")) {
            if (drawings)
                drawings->ReadPartDrawings(reader);
        }
    }
}

void CLibraryStoreNameSet::WriteXml(CXMLWriter& writer) const
{
    // Written in the tag names ReadXml dispatches on.
    writer.WriteIntElement(wxS("PPP"), PPP);
    writer.WriteIntElement(wxS("ORIENTATION"), ORIENTATION);
    for (const CLibraryStoreName& name : m_names) {
        writer.AddTag(wxS("DETAILS"));
        name.WriteXml(writer);
        writer.CloseTag();
    }
}

void CLibraryStoreNameSet::ReadIndexRecord(CStream& stream, int tag)
{
    // Four record kinds are accepted; any other tag gives message 2641 with the tag's number.
    if (tag != kIndexShort && tag != kIndexPlain && tag != kIndexExtended && tag != kIndexWithAttributes)
        throw CStreamException(pelmar::ResourceText(2641, {wxString::Format(wxS("%d"), tag)}));
    // Reset first, so fields a record kind lacks keep the defaults.
    Reset();
    CLibraryStoreName& name = m_names.front();
    stream.ReadString(name.m_name);
    if (tag == kIndexShort)
        name.m_description.clear();
    else
        stream.ReadString(name.m_description);
    stream.ReadString(name.m_reference);
    PPP = ReadNameSetByte(stream);
    if (tag != kIndexWithAttributes) {
        // Read as unsigned, then taken as int32: 0xFFFFFFFF gives id -1.
        m_id = static_cast<std::int32_t>(ReadUInt32OrThrow(stream));
        if (tag == kIndexExtended) {
            wxString dropped;
            // The extended record's trailing string is read and dropped so the stream stands at
            // the next record.
            stream.ReadString(dropped);
        }
        return;
    }
    const std::uint32_t word = ReadUInt32OrThrow(stream);
    // Word layout: bits 0-15 are the attribute count, 16-18 the reference show type and 19-31 the
    // name show type. Example: 0x00290003 gives count 3, reference 0x29 & 7 = 1, name 0x29 >> 3 =
    // 5.
    const unsigned count = word & 0xFFFF;
    const long long remaining = stream.BytesRemaining();
    // A negative BytesRemaining means the size is unknown and the check is skipped. Otherwise the
    // count times 15 must fit in what is left: 1000 attributes need 15000 bytes.
    if (remaining >= 0 && static_cast<long long>(count) * kMinAttributeBytes > remaining)
        throw CStreamException(pelmar::ResourceText(2642, {wxString::Format(wxS("%u"), count), name.m_name}));
    name.m_refShowType = static_cast<int>((word >> 16) & 7);
    name.m_nameShowType = static_cast<int>(word >> 19);
    for (unsigned i = 0; i < count; ++i) {
        CSymbolField field;
        field.ReadBinary(stream);
        name.m_attributes.push_back(std::move(field));
    }
    // Records with attributes carry no id, so the id is 0.
    m_id = 0;
}
