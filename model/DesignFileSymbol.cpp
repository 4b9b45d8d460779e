/*
 * Reads and writes symbol definitions: the record and its attributes as XML, the legacy binary
 * record, and the drawings that CDesignFileSymbol keeps either as one shared list or as one list
 * per part. Drawing objects are read, written, cloned and deleted only through
 * CSymbolDrawingSupport::Get(). When it returns null, the drawings stay empty and are written back
 * as empty elements. Drawings being read are held by PendingDrawings until SetPartDrawings takes
 * them. Variants for a (part, power) pair are built on demand by BuildVariant from the part
 * drawings, shifted by an anchor and cached in m_variants, next to anchors read from REF_POINT
 * elements, which are kept as entries with empty drawings.
 */
#include "model/DesignFileSymbol.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/StreamMemory.h"
#include "model/SymbolDrawingSupport.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

namespace {

// Kinds of the drawing objects a variant treats specially.
constexpr int kPinKind = 28;
constexpr int kOriginKind = 29;

// Root element names of a shared drawing and of a per-part drawing set; both are compared exactly
// when reading.
const wxString kSheetRoot = wxS("Tavro");
const wxString kSheetsRoot = wxS("TavroSheets");

// A drawing element of a definition. A hierarchical-symbol sheet writes its
// drawings under its own root name; they are taken back as drawings too, so
// that such a sheet's definitions survive a save.
bool IsDrawingElement(const wxString& name)
{
    return name == kSheetRoot || name == wxS("HierarchicalSymbol") || name == wxS("HierachicalSymbol");
}

wxString ShowTypeText(int type)
{
    // Six upper-case hexadecimal digits, zero-padded: 5 gives 000005. The value is cast to
    // unsigned first, so a negative type such as -1 gives eight digits, FFFFFFFF.
    return wxString::Format(wxS("%06X"), static_cast<unsigned>(type));
}

// One element with an integer type attribute and the text as its child; ReadTypedText reads the
// same shape back.
void WriteTypedText(CXMLWriter& writer, const wxString& name, int type, const wxString& text)
{
    writer.AddTag(name);
    writer.WriteIntAttribute(wxS("type"), type);
    writer.AddChildText(text);
    writer.CloseTag();
}

// NAME or REF: the `type` attribute (0 when absent) and the text.
void ReadTypedText(CXMLReader& reader, int& type, wxString& text)
{
    // Reset here so the result never carries over the caller's earlier value of type.
    type = 0;
    reader.ReadIntAttribute(wxS("type"), type);
    reader.ReadTextElement(text);
}

// Used by the binary readers below when a fixed-size field cannot be read; noreturn, so callers
// need no value after it.
[[noreturn]] void Truncated()
{
    throw CStreamException(wxS("A symbol definition record ends early"));
}

// Deletes the objects through the drawing support when there is one, then empties the list in
// either case.
void FreeList(CSymbolDrawingSupport* support, SymbolDrawing& objects)
{
    if (support)
        support->DeleteObjects(objects);
    objects.clear();
}

// Frees each inner list, then clears the outer vector, so drawings ends empty.
void FreeLists(CSymbolDrawingSupport* support, std::vector<SymbolDrawing>& drawings)
{
    for (SymbolDrawing& objects : drawings)
        FreeList(support, objects);
    drawings.clear();
}

// Owns drawings being read until they are handed to the definition, so that an
// exception part way leaves no objects behind.
class PendingDrawings {
public:
    explicit PendingDrawings(CSymbolDrawingSupport* support) : m_support(support) {}
    // Frees whatever has not been taken; after Take this is nothing.
    ~PendingDrawings() { FreeLists(m_support, m_drawings); }
    // Not copyable, because two holders would free the same objects.
    PendingDrawings(const PendingDrawings&) = delete;
    PendingDrawings& operator=(const PendingDrawings&) = delete;

    // The returned reference is valid only until the next AddList, since emplace_back may
    // reallocate the vector.
    SymbolDrawing& AddList()
    {
        m_drawings.emplace_back();
        return m_drawings.back();
    }
    // Hands every list to the caller and leaves the holder empty, so its destructor then frees
    // nothing.
    std::vector<SymbolDrawing> Take() { return std::exchange(m_drawings, {}); }

private:
    CSymbolDrawingSupport* m_support;
    std::vector<SymbolDrawing> m_drawings;
};

// Reads one drawing element the reader has just returned into a new list of
// pending. Without drawing support the element's content is passed over (the
// next NextTag skips it) and the list stays empty.
void ReadDrawingInto(CSymbolDrawingSupport* support, CTavrinDoc* sheet, CXMLReader& reader,
                     PendingDrawings& pending, bool takeSheetChildren)
{
    // The list is added even without support, so the number of lists always matches the number of
    // drawing elements met.
    SymbolDrawing& list = pending.AddList();
    if (support)
        support->ReadDrawingElement(sheet, reader, list, takeSheetChildren);
}

// The children of a "TavroSheets" element, one list per drawing element.
void ReadDrawingSheets(CSymbolDrawingSupport* support, CTavrinDoc* sheet, CXMLReader& reader,
                       PendingDrawings& pending, bool takeSheetChildren)
{
    // Only drawing-element children become lists; any other child is passed over by NextTag.
    reader.IntoTag();
    wxString child;
    while (reader.NextTag(child))
        if (IsDrawingElement(child))
            ReadDrawingInto(support, sheet, reader, pending, takeSheetChildren);
    reader.OutOfTag();
}

}  // namespace

// Maps a show type to its display label; any value outside the listed cases gives an empty string.
wxString FieldShowTypeText(int type)
{
    switch (type) {
    case SHOW_VALUE_ONLY:
        return wxS("Show Value Only");
    case SHOW_HIDE_VALUE:
        return wxS("Hide Value");
    case SHOW_NEVER:
        return wxS("Never Show");
    case SHOW_VALUE_EXTRA_ONLY:
        return wxS("Show Value (Extra Only)");
    case SHOW_NAME_VALUE_PRESENT:
        return wxS("Show Name=Value when present");
    case SHOW_NAME_VALUE:
        return wxS("Show Name=Value");
    case SHOW_VALUE_PRESENT:
        return wxS("Show Value when present");
    default:
        return wxString();
    }
}

// ---------------------------------------------------------------------------
// Attributes and records

void CSymbolField::ReadXml(CXMLReader& reader)
{
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("NAME")) {
            reader.ReadTextElement(NAME);
        } else if (name == wxS("VALUE")) {
            reader.ReadTextElement(VALUE);
        } else if (name == wxS("DEFAULT")) {
            reader.ReadTextElement(DEFAULT);
        } else if (name == wxS("POS")) {
            wxString text;
            reader.ReadTextElement(text);
            CXMLReader::FromString(text, POS);
        } else if (name == wxS("FT")) {
            // Written as six hexadecimal digits; shorter forms read the same.
            wxString text;
            reader.ReadTextElement(text);
            COLORREF value = 0;
            CXMLReader::FromColorString(text, value);
            // The colour parser turns the hexadecimal text into a number, which is then kept as a
            // plain int.
            FT = static_cast<int>(value);
        }
    }
    reader.OutOfTag();
}

// CSymbolRecord::WriteXml passes nameOnly true, so a record's attributes carry no value or
// position; CDesignFileSymbol::WriteXml passes false.
void CSymbolField::WriteXml(CXMLWriter& writer, bool nameOnly) const
{
    writer.WriteTextElement(wxS("NAME"), NAME);
    writer.WriteTextElement(wxS("DEFAULT"), DEFAULT);
    writer.AddTagWithData(wxS("FT"), ShowTypeText(FT));
    if (!nameOnly) {
        writer.WriteTextElement(wxS("VALUE"), VALUE);
        writer.AddTagWithData(wxS("POS"), CXMLWriter::ToString(POS));
    }
}

// Fixed order: name, value and default as strings, then x, y and the show type as 32-bit integers.
// POS and FT change only after all three integers are read.
void CSymbolField::ReadBinary(CStream& stream)
{
    stream.ReadString(NAME);
    stream.ReadString(VALUE);
    stream.ReadString(DEFAULT);
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t type = 0;
    if (!stream.ReadInt32Pair(x, y) || !stream.ReadInt32(type))
        Truncated();
    POS = CDoublePoint(x, y);
    FT = type;
}

// Reads the element and returns true when its name belongs to the record; otherwise returns false
// without reading, leaving the element to the caller. Each FIELD appends, so repeated FIELD
// elements give repeated attributes.
bool CSymbolRecord::ReadRecordElement(const wxString& name, CXMLReader& reader)
{
    if (name == wxS("NAME")) {
        ReadTypedText(reader, m_nameShowType, m_name);
    } else if (name == wxS("REF")) {
        ReadTypedText(reader, m_refShowType, m_reference);
    } else if (name == wxS("DESCRIPTION")) {
        reader.ReadTextElement(m_description);
    } else if (name == wxS("FIELD")) {
        CSymbolField field;
        field.ReadXml(reader);
        m_attributes.push_back(std::move(field));
    } else {
        return false;
    }
    return true;
}

// Unlike CSymbolField::ReadXml there is no IntoTag or OutOfTag here, so the caller places the
// reader inside the element. Elements that ReadRecordElement refuses are passed over by NextTag.
void CSymbolRecord::ReadXml(CXMLReader& reader)
{
    wxString name;
    while (reader.NextTag(name))
        ReadRecordElement(name, reader);
}

void CSymbolRecord::WriteXml(CXMLWriter& writer) const
{
    // Written in an order that ReadRecordElement accepts.
    WriteTypedText(writer, wxS("NAME"), m_nameShowType, m_name);
    WriteTypedText(writer, wxS("REF"), m_refShowType, m_reference);
    writer.WriteTextElement(wxS("DESCRIPTION"), m_description);
    for (const CSymbolField& field : m_attributes) {
        writer.AddTag(wxS("FIELD"));
        field.WriteXml(writer, true);
        writer.CloseTag();
    }
}

// ---------------------------------------------------------------------------
// Definitions: lifetime, comparison, placeholder

CDesignFileSymbol::~CDesignFileSymbol()
{
    FreeDrawings();
}

// Frees built variants and saved anchors alike (anchor entries hold empty lists), then every part
// drawing.
void CDesignFileSymbol::FreeDrawings()
{
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    for (auto& [key, objects] : m_variants)
        FreeList(support, objects);
    m_variants.clear();
    FreeLists(support, m_partDrawings);
}

void CDesignFileSymbol::SetPartDrawings(std::vector<SymbolDrawing> drawings, bool perPart)
{
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    // Variants already built came from the old drawings; saved anchors (empty
    // entries) stay for the new ones.
    for (auto it = m_variants.begin(); it != m_variants.end();) {
        // An empty list marks an anchor read from REF_POINT, which is kept.
        if (it->second.empty()) {
            ++it;
        } else {
            FreeList(support, it->second);
            it = m_variants.erase(it);
        }
    }
    FreeLists(support, m_partDrawings);
    m_partDrawings = std::move(drawings);
    // perPart tells BuildVariant whether part n uses list n or always list 0.
    m_perPart = perPart;
}

bool CDesignFileSymbol::IsEqual(const CDesignFileSymbol& other) const
{
    // Different names are unequal without writing anything.
    if (m_name != other.m_name)
        return false;
    // Both definitions are written to memory in the same way, without REF_POINTs, and the bytes
    // are compared. Attributes and drawings therefore count, while anchors do not.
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
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    m_name = wxS("No Symbol Defined");
    // Without drawing support the reference falls back to a fixed prefix, and the single drawing
    // below stays empty.
    m_reference = support ? support->DefaultReference(sheet) : wxString(wxS("H?"));
    m_ppp = 1;
    // One list, passed as a shared drawing (perPart false).
    std::vector<SymbolDrawing> drawings(1);
    if (support)
        support->MakePlaceholderDrawing(sheet, drawings[0]);
    SetPartDrawings(std::move(drawings), false);
    m_sheet = sheet;
}

// ---------------------------------------------------------------------------
// The SYMBOLDEF element

void CDesignFileSymbol::AddRefPoint(const SymbolVariantKey& key)
{
    // The first anchor read for a (part, power) pair stays.
    m_variants.emplace(key, SymbolDrawing());
}

// Record elements are tried first, then PPP, REF_POINT and the drawing roots; other names are
// passed over by NextTag. Each drawing element goes through SetPartDrawings, so a later one
// replaces an earlier one.
void CDesignFileSymbol::ReadXml(CTavrinDoc* sheet, CXMLReader& reader)
{
    m_sheet = sheet;
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    wxString name;
    while (reader.NextTag(name)) {
        if (ReadRecordElement(name, reader)) {
            continue;
        } else if (name == wxS("PPP")) {
            int ppp = 1;
            reader.ReadIntElement(ppp);
            // Narrowed to BYTE: a stored 300 becomes 44.
            m_ppp = static_cast<BYTE>(ppp);
        } else if (name == wxS("REF_POINT")) {
            SymbolVariantKey key;
            int power = 0;
            reader.ReadIntAttribute(wxS("power"), power);
            // Any nonzero power attribute counts as true.
            key.power = power != 0;
            reader.ReadIntAttribute(wxS("part"), key.part);
            reader.GetAttribute(wxS("pos"), key.anchor);
            AddRefPoint(key);
        } else if (IsDrawingElement(name)) {
            // If the read throws, the holder frees the objects read so far before SetPartDrawings
            // could take them.
            PendingDrawings pending(support);
            ReadDrawingInto(support, sheet, reader, pending, false);
            SetPartDrawings(pending.Take(), false);
        } else if (name == kSheetsRoot) {
            PendingDrawings pending(support);
            ReadDrawingSheets(support, sheet, reader, pending, false);
            SetPartDrawings(pending.Take(), true);
        }
    }
}

void CDesignFileSymbol::WriteXml(CXMLWriter& writer, bool refPoints) const
{
    WriteTypedText(writer, wxS("NAME"), m_nameShowType, m_name);
    WriteTypedText(writer, wxS("REF"), m_refShowType, m_reference);
    writer.WriteTextElement(wxS("DESCRIPTION"), m_description);
    // Attributes follow PPP and are written in full, with value and position.
    writer.WriteIntElement(wxS("PPP"), m_ppp);
    for (const CSymbolField& field : m_attributes) {
        writer.AddTag(wxS("FIELD"));
        field.WriteXml(writer, false);
        writer.CloseTag();
    }
    if (refPoints) {
        // Anchors come from every m_variants entry, built variants and saved anchors alike.
        for (const auto& [key, objects] : m_variants) {
            // A shared drawing is aligned alike for every part: part 0 speaks for all.
            if (key.part != 0 && !m_perPart)
                continue;
            writer.AddTag(wxS("REF_POINT"));
            writer.WriteIntAttribute(wxS("power"), key.power ? 1 : 0);
            writer.WriteIntAttribute(wxS("part"), key.part);
            writer.AddAttribute(wxS("pos"), key.anchor);
            writer.CloseTag();
        }
    }

    // Without drawing support each list is written as an empty shared root element, so the count
    // and layout of drawing elements survive.
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    auto writeDrawing = [&](const SymbolDrawing& objects) {
        if (support) {
            support->WriteDrawingElement(m_sheet, writer, objects);
        } else {
            writer.AddTag(kSheetRoot);
            writer.CloseTag();
        }
    };
    // A per-part drawing always writes the sheets root, even with no lists. A shared drawing
    // writes only its first list, or nothing when there is none.
    if (m_perPart) {
        writer.AddTag(kSheetsRoot);
        for (const SymbolDrawing& objects : m_partDrawings)
            writeDrawing(objects);
        writer.CloseTag();
    } else if (!m_partDrawings.empty()) {
        writeDrawing(m_partDrawings.front());
    }
}

// ---------------------------------------------------------------------------
// Legacy record and library drawings

void CDesignFileSymbol::ReadBinary(CTavrinDoc* sheet, CStream& stream)
{
    m_sheet = sheet;
    // Order: name, description, reference, the parts-per-package byte, the count word as text, the
    // attributes, then the drawing.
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
    // Example: a word of 0x002A0003 gives 3 attributes, reference show type 0x2A & 7 = 2 and name
    // show type 0x2A >> 3 = 5.
    const unsigned count = word & 0xFFFF;
    m_refShowType = static_cast<int>((word >> 16) & 7);
    m_nameShowType = static_cast<int>(word >> 19);

    // Three strings of at least one byte and three int32 each: a count the
    // remaining bytes cannot hold is refused before anything is allocated.
    constexpr long long kSmallestAttribute = 3 + 3 * 4;
    // A negative remaining count means the stream cannot tell, and the size check is passed over.
    // Otherwise 100 attributes need at least 1500 bytes, so with 1000 left the record is refused.
    const long long remaining = stream.BytesRemaining();
    if (remaining >= 0 && static_cast<long long>(count) * kSmallestAttribute > remaining)
        Truncated();
    // Read into a local vector and assigned only after all succeed, so a Truncated throw leaves
    // m_attributes as it was.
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
        throw CStreamException(wxString::Format(wxS("The drawing of symbol %s cannot be read"), m_name));
}

// Tries the legacy object reader first; if there is no support or it refuses, reads an XML drawing
// root from the same stream. Any std::exception becomes false. On failure the part drawings are
// cleared. On success the pending lists become the part drawings and the sheet is recorded.
bool CDesignFileSymbol::ReadDrawing(CTavrinDoc* sheet, CStream& stream)
{
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    PendingDrawings pending(support);
    bool perPart = false;
    bool ok = false;
    try {
        SymbolDrawing legacy;
        if (support && support->ReadLegacyDrawing(sheet, stream, legacy)) {
            pending.AddList() = std::move(legacy);
            ok = true;
        } else {
            CXMLReader reader(&stream);
            wxString root;
            // Only the first tag decides: a sheets root gives per-part drawings, the shared root
            // gives one list, and any other root fails.
            if (reader.NextTag(root)) {
                if (root == kSheetsRoot) {
                    ReadDrawingSheets(support, sheet, reader, pending, true);
                    perPart = true;
                    ok = true;
                } else if (root == kSheetRoot) {
                    ReadDrawingInto(support, sheet, reader, pending, true);
                    ok = true;
                }
            }
        }
    } catch (const std::exception&) {
        // Exceptions not derived from std::exception propagate; pending still frees its objects as
        // it unwinds.
        ok = false;
    }
    if (!ok) {
        // Clearing also drops every built variant, keeping only saved anchors.
        SetPartDrawings({}, false);
        return false;
    }
    SetPartDrawings(pending.Take(), perPart);
    m_sheet = sheet;
    return true;
}

// ---------------------------------------------------------------------------
// Variants

const std::pair<const SymbolVariantKey, SymbolDrawing>* CDesignFileSymbol::FindBuilt(int part, bool power) const
{
    // The key carries only part and power. An entry counts as built only when its list is
    // non-empty, so a saved anchor alone gives null.
    SymbolVariantKey key;
    key.part = part;
    key.power = power;
    auto it = m_variants.find(key);
    if (it == m_variants.end() || it->second.empty())
        return nullptr;
    return &*it;
}

// In both cases out holds the same object pointers as the cached variant, which owns and later
// frees them. The result is true even when BuildVariant leaves out empty.
bool CDesignFileSymbol::GetPartDrawing(int part, bool power, SymbolDrawing& out)
{
    if (const auto* built = FindBuilt(part, power)) {
        out = built->second;
        return true;
    }
    SymbolVariantKey key;
    key.part = part;
    key.power = power;
    BuildVariant(m_sheet, out, key);
    return true;
}

const std::pair<const SymbolVariantKey, SymbolDrawing>* CDesignFileSymbol::MeasuredVariant(int part, bool power)
{
    // A shared drawing measures alike for every part.
    const int keyPart = m_perPart ? part : 0;
    // keyPart is 0 for a shared drawing.
    if (const auto* built = FindBuilt(keyPart, power))
        return built;
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    if (!support || m_partDrawings.empty() || m_partDrawings.front().empty())
        return nullptr;
    // Built with the sheet that owns the drawing; the objects live on in the cache.
    SymbolDrawing objects;
    SymbolVariantKey key;
    key.part = keyPart;
    key.power = power;
    BuildVariant(support->GetObjectSheet(m_partDrawings.front().front()), objects, key);
    // Looked up again because BuildVariant stores its result in m_variants; this is null when
    // nothing was built.
    return FindBuilt(keyPart, power);
}

CDoublePoint CDesignFileSymbol::GetExtent(int part, bool power)
{
    const auto* variant = MeasuredVariant(part, power);
    // A zero extent when no variant can be built.
    return variant ? variant->first.extent : CDoublePoint(0, 0);
}

CDoublePoint CDesignFileSymbol::GetOriginPoint(int part, bool power)
{
    const auto* variant = MeasuredVariant(part, power);
    // An unset point when no variant can be built or the drawing held no origin object.
    return variant ? variant->first.origin : CDoublePoint();
}

// Clones the part's objects onto sheet, drops origin-kind objects and, in a shared drawing, pins
// of other parts. It tracks the largest corner, picks an anchor, shifts every copy by minus the
// anchor and caches the result under key with its anchor, extent and origin.
void CDesignFileSymbol::BuildVariant(CTavrinDoc* sheet, SymbolDrawing& out, SymbolVariantKey key)
{
    out.clear();
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    // A shared drawing reads list 0 for every part.
    const std::size_t index = m_perPart ? static_cast<std::size_t>(key.part) : 0;
    // No support or a part out of range gives an empty out and caches nothing.
    if (!support || key.part < 0 || index >= m_partDrawings.size())
        return;

    SymbolDrawing built;
    CDoublePoint alignment;  // unset until a visible pin is met
    CDoublePoint origin;     // unset
    CDoublePoint corner(0, 0);
    bool haveCorner = false;
    try {
        for (CDrawingObject* source : m_partDrawings[index]) {
            CDrawingObject* copy = support->CloneForSheet(source, sheet);
            if (!copy)
                continue;
            const int kind = support->GetKind(copy);
            if (kind == kPinKind) {
                if (support->IsPowerPin(copy) && key.power)
                    support->ShowPowerPinAsOrdinary(copy);
                // Taken from the first non-power pin before the part filter below, so pins of
                // other parts can set it too.
                if (!alignment.IsValid() && !support->IsPowerPin(copy))
                    alignment = support->GetA(copy);
                if (!m_perPart && support->GetPinPart(copy) != key.part) {
                    SymbolDrawing doomed{copy};
                    support->DeleteObjects(doomed);
                    continue;
                }
            } else if (kind == kOriginKind) {
                // The last origin object met wins; it is never kept in the drawing.
                origin = support->GetA(copy);
                SymbolDrawing doomed{copy};
                support->DeleteObjects(doomed);
                continue;
            }
            built.push_back(copy);
            const CDoublePoint a = support->GetA(copy);
            const CDoublePoint b = support->GetB(copy);
            // The first kept object's A point seeds the corner, so (0, 0) is not forced into the
            // maximum.
            if (!haveCorner) {
                corner = a;
                haveCorner = true;
            }
            corner.x = std::max({corner.x, a.x, b.x});
            corner.y = std::max({corner.y, a.y, b.y});
        }
    } catch (...) {
        // Copies made so far are deleted before the rethrow; the cache is untouched.
        support->DeleteObjects(built);
        throw;
    }

    CDoublePoint anchor;
    // Any cached entry for the key, a saved anchor or an older variant, gives its anchor and is
    // then freed and replaced.
    auto saved = m_variants.find(key);
    if (saved != m_variants.end()) {
        // An anchor saved with the design keeps placed instances where they were.
        anchor = saved->first.anchor;
        FreeList(support, saved->second);
        m_variants.erase(saved);
    }
    // With no saved anchor: snap the corner, move by the alignment pin's offset from its own
    // snapped point so pins keep their grid offset, then step up one grid unit on any axis where
    // the anchor fell below the corner. If Snap gives (20, 20) for a corner of (23, 17) with step
    // 10, x becomes 30 and y stays 20.
    if (!anchor.IsValid()) {
        anchor = support->Snap(sheet, corner);
        if (alignment.IsValid())
            anchor += alignment - support->Snap(sheet, alignment);
        const double step = support->GridStep(sheet);
        if (anchor.x < corner.x)
            anchor.x += step;
        if (anchor.y < corner.y)
            anchor.y += step;
    }

    // Each object moves by minus the anchor, so the anchor becomes the local zero point; the
    // origin follows the same shift.
    for (CDrawingObject* object : built)
        support->Offset(object, -anchor.x, -anchor.y);
    if (origin.IsValid())
        origin.Subtract(anchor);

    key.anchor = anchor;
    key.extent = ComputeExtent(sheet, built);
    key.origin = origin;
    // The cache keeps the same pointers that out receives.
    m_variants.emplace(key, built);
    out = std::move(built);
}

// Takes the bounding box of the A and B points of every object except hidden power pins, moves its
// top outward onto the grid and its bottom outward onto the grid, and returns bottom minus top.
// With step 10, if Snap turns hi (27, 12) into (30, 10), top becomes (30, 20); if it turns lo (3,
// -4) into (0, 0), bottom becomes (0, -10); the extent is (-30, -30).
CDoublePoint CDesignFileSymbol::ComputeExtent(CTavrinDoc* sheet, const SymbolDrawing& objects)
{
    CSymbolDrawingSupport* support = CSymbolDrawingSupport::Get();
    if (!support)
        return CDoublePoint(0, 0);
    bool any = false;
    CDoublePoint lo(0, 0);
    CDoublePoint hi(0, 0);
    for (CDrawingObject* object : objects) {
        if (support->GetKind(object) == kPinKind && support->IsHiddenPowerPin(object))
            continue;
        for (const CDoublePoint& p : {support->GetA(object), support->GetB(object)}) {
            if (!any) {
                lo = hi = p;
                any = true;
            }
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
    }
    // No countable objects gives a zero extent.
    if (!any)
        return CDoublePoint(0, 0);
    const double step = support->GridStep(sheet);
    CDoublePoint top = support->Snap(sheet, hi);
    if (top.x < hi.x)
        top.x += step;
    if (top.y < hi.y)
        top.y += step;
    CDoublePoint bottom = support->Snap(sheet, lo);
    if (bottom.x > lo.x)
        bottom.x -= step;
    if (bottom.y > lo.y)
        bottom.y -= step;
    return bottom - top;
}
