#include "symbols/DesignFileSymbol.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {


// A drawing element of a definition. A hierarchical-symbol sheet writes its
// drawings under its own root name; they are taken back as drawings too, so
// that such a sheet's definitions survive a save.
bool IsDrawingElement(const wxString& name)
{
    return name == kSheetXmlRoot || name == wxS("HierarchicalSymbol") || name == wxS("HierachicalSymbol");
}

[[noreturn]] void Truncated()
{
    throw CStreamException(pelmar::ResourceText(2630));
}

// Drawings being read until they are handed to the definition; an exception part
// way drops them with the list.
class PendingDrawings {
public:
    SymbolDrawing& AddList()
    {
        m_drawings.emplace_back();
        return m_drawings.back();
    }
    std::vector<SymbolDrawing> Take() { return std::exchange(m_drawings, {}); }

private:
    std::vector<SymbolDrawing> m_drawings;
};

// Reads one drawing element the reader has just returned into a new list of
// pending. Without a sheet the element's content is passed over (the next
// NextTag skips it) and the list stays empty.
void ReadDrawingInto(CTavrinDoc* sheet, CXMLReader& reader, PendingDrawings& pending, bool takeSheetChildren)
{
    ReadSymbolDrawingElement(sheet, reader, pending.AddList(), takeSheetChildren);
}

// The children of a "TavroSheets" element, one list per drawing element.
void ReadDrawingSheets(CTavrinDoc* sheet, CXMLReader& reader, PendingDrawings& pending, bool takeSheetChildren)
{
    reader.IntoTag();
    wxString child;
    while (reader.NextTag(child))
        if (IsDrawingElement(child))
            ReadDrawingInto(sheet, reader, pending, takeSheetChildren);
    reader.OutOfTag();
}

}  // namespace

// ---------------------------------------------------------------------------
// Definitions: lifetime, comparison, placeholder

CDesignFileSymbol::~CDesignFileSymbol()
{
    FreeDrawings();
}

void CDesignFileSymbol::FreeDrawings()
{
    m_variants.clear();
    m_partDrawings.clear();
}

void CDesignFileSymbol::SetPartDrawings(std::vector<SymbolDrawing> drawings, bool perPart)
{
    // Variants already built came from the old drawings; saved anchors (empty
    // entries) stay for the new ones.
    for (auto it = m_variants.begin(); it != m_variants.end();) {
        if (it->second.empty()) {
            ++it;
        } else {
            it = m_variants.erase(it);
        }
    }
    m_partDrawings = std::move(drawings);
    m_perPart = perPart;
}

bool CDesignFileSymbol::IsEqual(const CDesignFileSymbol& other) const
{
    if (m_name != other.m_name)
        return false;
    CStreamMemory a;
    CStreamMemory b;
    {
        CXMLWriter wa(&a);
        wa.AddTag(wxS("SYMBOLDEF"));
        WriteXml(wa, false);
        wa.CloseTag();
        CXMLWriter wb(&b);
        wb.AddTag(wxS("SYMBOLDEF"));
        other.WriteXml(wb, false);
        wb.CloseTag();
    }
    return a.Equals(b);
}

void CDesignFileSymbol::MakeDefault(CTavrinDoc* sheet)
{
    m_name = wxS("No Symbol Defined");
    m_reference = sheet ? sheet->GetDefaultReference() : wxString(wxS("H?"));
    m_ppp = 1;
    std::vector<SymbolDrawing> drawings(1);
    MakePlaceholderDrawing(sheet, drawings[0]);
    SetPartDrawings(std::move(drawings), false);
    m_sheet = sheet;
}

void CDesignFileSymbol::MarkResourcesUsed() const
{
    for (const SymbolDrawing& drawing : m_partDrawings)
        for (const auto& object : drawing)
            object->MarkResourcesUsed();
}

// ---------------------------------------------------------------------------
// The SYMBOLDEF element

void CDesignFileSymbol::MarkVariantUsed(int part, bool power)
{
    m_usedVariants.emplace(m_perPart ? part : 0, power);
}

void CDesignFileSymbol::AddRefPoint(const SymbolVariantKey& key)
{
    // The first anchor read for a (part, power) pair stays.
    m_variants.emplace(key, SymbolDrawing());
    m_readVariants.emplace(key.part, key.power);
}

void CDesignFileSymbol::ReadXml(CTavrinDoc* sheet, CXMLReader& reader)
{
    m_sheet = sheet;
    wxString name;
    while (reader.NextTag(name)) {
        if (ReadRecordElement(name, reader)) {
            continue;
        } else if (name == wxS("PPP")) {
            int ppp = m_ppp;
            reader.ReadIntElement(ppp, 1, UCHAR_MAX);
            m_ppp = static_cast<BYTE>(ppp);
        } else if (name == wxS("REF_POINT")) {
            SymbolVariantKey key;
            int power = 0;
            reader.ReadIntAttribute(wxS("power"), power, 0, 1);
            key.power = power != 0;
            reader.ReadIntAttribute(wxS("part"), key.part, 0, UCHAR_MAX);
            reader.GetAttribute(wxS("pos"), key.anchor);
            AddRefPoint(key);
        } else if (IsDrawingElement(name)) {
            PendingDrawings pending;
            ReadDrawingInto(sheet, reader, pending, false);
            SetPartDrawings(pending.Take(), false);
        } else if (name == kSheetsXmlRoot) {
            PendingDrawings pending;
            ReadDrawingSheets(sheet, reader, pending, false);
            SetPartDrawings(pending.Take(), true);
        }
    }
}

void CDesignFileSymbol::WriteXml(CXMLWriter& writer, bool refPoints) const
{
    WriteNames(writer);
    writer.WriteIntElement(wxS("PPP"), m_ppp);
    for (const CSymbolField& field : m_attributes) {
        writer.AddTag(wxS("FIELD"));
        field.WriteXml(writer, false);
        writer.CloseTag();
    }
    if (refPoints) {
        for (const auto& [key, objects] : m_variants) {
            // A shared drawing is aligned alike for every part: part 0 speaks for all.
            if (key.part != 0 && !m_perPart)
                continue;
            if (!m_usedVariants.count({key.part, key.power}) && !m_readVariants.count({key.part, key.power}))
                continue;
            writer.AddTag(wxS("REF_POINT"));
            writer.WriteIntAttribute(wxS("power"), key.power ? 1 : 0);
            writer.WriteIntAttribute(wxS("part"), key.part);
            writer.AddAttribute(wxS("pos"), key.anchor);
            writer.CloseTag();
        }
    }

    if (m_perPart) {
        writer.AddTag(kSheetsXmlRoot);
        for (const SymbolDrawing& objects : m_partDrawings)
            WriteSymbolDrawingElement(m_sheet, writer, objects);
        writer.CloseTag();
    } else if (!m_partDrawings.empty()) {
        WriteSymbolDrawingElement(m_sheet, writer, m_partDrawings.front());
    }
}

// ---------------------------------------------------------------------------
// Legacy record and library drawings

void CDesignFileSymbol::ReadBinary(CTavrinDoc* sheet, CStream& stream)
{
    m_sheet = sheet;
    stream.ReadString(m_name);
    stream.ReadString(m_description);
    stream.ReadString(m_reference);
    if (!stream.ReadByte(m_ppp))
        Truncated();

    // The count word: attributes in the low 16 bits, the reference show type in
    // bits 16 to 18, the name show type above.
    wxString countText;
    stream.ReadString(countText);
    long number = 0;
    CXMLReader::FromString(countText, number);
    const auto word = static_cast<std::uint32_t>(number);
    const unsigned count = word & 0xFFFF;
    m_refShowType = static_cast<int>((word >> 16) & 7);
    m_nameShowType = static_cast<int>(word >> 19);

    // Three strings of at least one byte and three int32 each: a count the
    // remaining bytes cannot hold is refused before anything is allocated.
    constexpr long long kSmallestAttribute = 3 + 3 * 4;
    const long long remaining = stream.BytesRemaining();
    if (remaining >= 0 && static_cast<long long>(count) * kSmallestAttribute > remaining)
        Truncated();
    std::vector<CSymbolField> attributes;
    attributes.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        CSymbolField field;
        field.ReadBinary(stream);
        attributes.push_back(std::move(field));
    }
    m_attributes = std::move(attributes);

    // The drawing's length is not stored: when it cannot be read, the records
    // after it cannot be found either.
    if (!ReadDrawing(sheet, stream))
        throw CStreamException(pelmar::ResourceText(2631, {m_name}));
}

bool CDesignFileSymbol::ReadDrawing(CTavrinDoc* sheet, CStream& stream)
{
    PendingDrawings pending;
    bool perPart = false;
    bool ok = false;
    try {
        SymbolDrawing legacy;
        if (ReadLegacySymbolDrawing(sheet, stream, legacy)) {
            pending.AddList() = std::move(legacy);
            ok = true;
        } else {
            CXMLReader reader(&stream);
            wxString root;
            if (reader.NextTag(root)) {
                if (root == kSheetsXmlRoot) {
                    ReadDrawingSheets(sheet, reader, pending, true);
                    perPart = true;
                    ok = true;
                } else if (root == kSheetXmlRoot) {
                    ReadDrawingInto(sheet, reader, pending, true);
                    ok = true;
                }
            }
        }
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        SetPartDrawings({}, false);
        return false;
    }
    SetPartDrawings(pending.Take(), perPart);
    m_sheet = sheet;
    return true;
}
