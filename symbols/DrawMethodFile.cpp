// The stored forms of a placed symbol: the SYMBOL element with its FIELD
// children, and the four legacy binary records (50 by symbol-table id with
// its own fields, 27 by id with a property list, 21 and 26 by library name).
#include <climits>
#include <algorithm>
#include <memory>

#include "model/Stream.h"
#include "model/DocResource.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "symbols/DrawMethod.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/SymbolPlacement.h"

namespace {

// Smallest stored size of one field of record 50: type, two empty strings,
// show and a point.
constexpr long long kMinFieldBytes = 4 + 1 + 1 + 4 + 8;
// Smallest stored size of one property of record 27: three empty strings,
// a point and the show type.
constexpr long long kMinPropertyBytes = 1 + 1 + 1 + 8 + 4;
// What the load report says of a placed symbol naming a definition the file lacks.
constexpr unsigned kNoDefinition = 4778;


BYTE ReadMethodByte(CStream& stream) { return ReadRecordValue<BYTE>(stream, 2632); }

std::int32_t ReadInt32OrThrow(CStream& stream) { return ReadRecordValue<std::int32_t>(stream, 2632); }

std::uint16_t ReadUInt16OrThrow(CStream& stream) { return ReadRecordValue<std::uint16_t>(stream, 2632); }

double ReadDoubleOrThrow(CStream& stream) { return ReadRecordValue<double>(stream, 2632); }

// A count read from a record must fit in the bytes left (each item takes at
// least minBytes), so that a damaged count cannot make us reserve or loop for
// data that is not there.
void CheckCount(CStream& stream, long long count, long long minBytes)
{
    if (count < 0)
        throw CStreamException(pelmar::ResourceText(2633));
    const long long remaining = stream.BytesRemaining();
    if (remaining >= 0 && count > remaining / minBytes)
        ThrowRecordEnds(2632);
}

// The number at the start of a value text ("2.5mm" gives 2.5), 0 when none.
double LeadingNumber(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return pelmar::ParseDoublePrefix(std::string_view(utf8.data(), utf8.length()));
}

}  // namespace

// ---- XML ----------------------------------------------------------------------------

void CDrawMethod::SaveFieldXml(CXMLWriter& writer, const CDrawMethodField& field, const wxString& value)
{
    writer.AddTag(kFieldTag);
    writer.WriteIntAttribute(wxS("type"), field.type);
    writer.AddAttribute(wxS("description"), field.description);
    writer.AddAttribute(wxS("value"), value);
    writer.WriteIntAttribute(wxS("show"), field.show);
    writer.AddAttribute(wxS("pos"), field.pos);
    writer.CloseTag();
}

void CDrawMethod::ReadFieldXml(CXMLReader& reader, CDrawMethodField& field)
{
    reader.ReadStringAttribute(wxS("description"), field.description);
    reader.ReadStringAttribute(wxS("value"), field.value);
    reader.ReadIntAttribute(wxS("show"), field.show, 0, UCHAR_MAX);
    reader.GetAttribute(wxS("pos"), field.pos);
}

void CDrawMethod::MarkVariantUsed()
{
    if (GetKind() != KIND_SYMBOL)
        return;
    if (CDesignFileSymbol* symbol = GetSymbol())
        symbol->MarkVariantUsed(m_part, m_showPower != 0);
}

void CDrawMethod::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.WriteIntAttribute(wxS("id"), m_symbolId);
    writer.AddAttribute(wxS("pos"), a);
    writer.WriteIntAttribute(wxS("part"), m_part);
    writer.WriteIntAttribute(wxS("rotate"), m_orientation);
    writer.WriteIntAttribute(wxS("can_scale"), m_canScale);
    writer.WriteIntAttribute(wxS("show_power"), m_showPower);
    writer.AddAttribute(wxS("scale_x"), m_scaleX);
    writer.AddAttribute(wxS("scale_y"), m_scaleY);
    for (const CDrawMethodField& field : m_fields)
        SaveFieldXml(writer, field, field.value);
    writer.CloseTag();
}

void CDrawMethod::LoadXml(CXMLReader& reader)
{
    int value = 0;
    short fileId = m_symbolId;
    if (ReadResourceReference(reader, L"id", fileId)) {
        m_symbolId = fileId;
        // A definition the file does not hold draws the placeholder: said once
        // for each placed symbol, with the line it stands on.
        const CTavrinDoc* sheet = GetSheet();
        const CDocResource* table = sheet ? sheet->GetOptions().GetSymbolTable() : nullptr;
        if (table && fileId != 0 && !table->KnowsFileId(fileId))
            reader.ReportUnusable(L"id", wxString::Format(wxS("%d"), fileId), pelmar::LoadResourceString(kNoDefinition));
    }
    reader.GetAttribute(wxS("pos"), a);
    value = m_part;
    if (reader.ReadIntAttribute(wxS("part"), value, 0, UCHAR_MAX))
        m_part = static_cast<std::uint8_t>(value);
    value = m_orientation;
    if (reader.ReadIntAttribute(wxS("rotate"), value, 0, 7))
        m_orientation = static_cast<std::uint8_t>(value & 7);
    reader.ReadIntAttribute(wxS("can_scale"), m_canScale, 0, 1);
    reader.ReadIntAttribute(wxS("show_power"), m_showPower, 0, 1);
    reader.ReadDoubleAttribute(wxS("scale_x"), m_scaleX, kMinScale, kMaxScale);
    reader.ReadDoubleAttribute(wxS("scale_y"), m_scaleY, kMinScale, kMaxScale);

    // The FIELD children replace the constructor's fields; an attribute a
    // FIELD leaves out keeps the value of the field it replaces (the
    // constructor's for the first three, a new field's for later ones).
    size_t count = 0;
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name != kFieldTag)
            continue;
        if (count >= m_fields.size())
            m_fields.emplace_back();
        CDrawMethodField& field = m_fields[count++];
        if (!reader.ReadIntAttribute(wxS("type"), field.type, 0, UCHAR_MAX))
            field.type = 0;
        ReadFieldXml(reader, field);
    }
    reader.OutOfTag();
    if (count > 0)
        m_fields.resize(count);

    FinishLoad(m_symbolId);
}

// ---- legacy records -------------------------------------------------------------------

void CDrawMethod::LoadBinary(CStream& stream)
{
    ReadInt32OrThrow(stream);  // not used
    const short fileId = static_cast<short>(ReadUInt16OrThrow(stream));
    a = ReadBinaryPoint(stream);
    m_part = ReadMethodByte(stream);
    m_orientation = static_cast<std::uint8_t>(ReadMethodByte(stream) & 7);
    m_canScale = ReadInt32OrThrow(stream);
    m_scaleX = ReadDoubleOrThrow(stream);
    m_scaleY = ReadDoubleOrThrow(stream);
    const std::int32_t count = ReadInt32OrThrow(stream);
    CheckCount(stream, count, kMinFieldBytes);
    std::vector<CDrawMethodField> fields;
    // A stream of unknown length leaves the count unchecked: a damaged one
    // must not reserve much.
    fields.reserve(static_cast<std::size_t>(std::min<std::int32_t>(count, 256)));
    for (std::int32_t i = 0; i < count; ++i) {
        CDrawMethodField field;
        field.type = ReadInt32OrThrow(stream);
        stream.ReadString(field.description);
        stream.ReadString(field.value);
        field.show = ReadInt32OrThrow(stream);
        field.pos = ReadBinaryPoint(stream);
        fields.push_back(std::move(field));
    }
    m_fields = std::move(fields);
    FinishLoad(fileId);
}

void CDrawMethod::FinishLoad(short fileId)
{
    const CTavrinDoc* sheet = GetSheet();
    m_symbolId = sheet ? sheet->GetOptions().MapSymbolFileId(fileId) : fileId;
    FinishBoundLoad();
}

void CDrawMethod::FinishBoundLoad()
{
    placing = 0;
    SymbolDrawingView objects;
    CDoublePoint extent;
    GetDrawing(objects, extent);
}

// What the three older records share: the values and positions of Name, Other
// and Ref, the show flags, the orientation, a and the part.
struct CDrawMethod::LegacyRecord {
    wxString name, other, ref;
    CDoublePoint namePos, otherPos, refPos;
    BYTE show = 0;
    BYTE orientation = 0;
    CDoublePoint a;
    BYTE part = 0;
};

// From the Name value to the part; records 26 and 27 hold one more string
// after the Ref value.
CDrawMethod::LegacyRecord CDrawMethod::ReadLegacyRecord(CStream& stream, bool extraString)
{
    LegacyRecord old;
    stream.ReadString(old.name);
    stream.ReadString(old.other);
    stream.ReadString(old.ref);
    if (extraString) {
        wxString ignored;
        stream.ReadString(ignored);
    }
    old.namePos = CDrawingObject::ReadBinaryPoint(stream);
    old.otherPos = CDrawingObject::ReadBinaryPoint(stream);
    old.refPos = CDrawingObject::ReadBinaryPoint(stream);
    old.show = ReadMethodByte(stream);
    old.orientation = ReadMethodByte(stream);
    old.a = CDrawingObject::ReadBinaryPoint(stream);
    old.part = ReadMethodByte(stream);
    return old;
}

void CDrawMethod::ApplyLegacyRecord(const LegacyRecord& old)
{
    m_orientation = static_cast<std::uint8_t>(old.orientation & 7);
    a = old.a;
    m_part = old.part;
    // Exactly the constructor's three fields.
    m_fields.resize(3);
    m_fields[0] = {SHOW_VALUE_ONLY, wxS("Ref"), old.ref, (old.show & 4) ? 1 : 0, old.refPos};
    m_fields[1] = {SHOW_VALUE_ONLY, wxS("Name"), old.name, (old.show & 1) ? 1 : 0, old.namePos};
    m_fields[2] = {SHOW_HIDE_VALUE, wxS("Other"), old.other, (old.show & 2) ? 1 : 0, old.otherPos};
}

void CDrawMethod::LoadBinaryByName(CStream& stream, bool extraString)
{
    wxString libraryName;
    stream.ReadString(libraryName);
    const LegacyRecord old = ReadLegacyRecord(stream, extraString);
    ApplyLegacyRecord(old);
    m_symbolId = ResolveLibraryName(libraryName);
    FinishBoundLoad();
}

void CDrawMethod::LoadBinaryV1(CStream& stream) { LoadBinaryByName(stream, true); }

void CDrawMethod::LoadBinaryV3(CStream& stream) { LoadBinaryByName(stream, false); }

void CDrawMethod::LoadBinaryV2(CStream& stream)
{
    const short fileId = static_cast<short>(ReadUInt16OrThrow(stream));
    const LegacyRecord old = ReadLegacyRecord(stream, true);
    const std::uint16_t count = ReadUInt16OrThrow(stream);
    CheckCount(stream, count, kMinPropertyBytes);
    // Only the two scale properties are kept; names are compared exactly.
    for (std::uint16_t i = 0; i < count; ++i) {
        CSymbolField property;
        property.ReadBinary(stream);
        if (property.NAME == wxS("SCALING_X"))
            m_scaleX = LeadingNumber(property.VALUE);
        else if (property.NAME == wxS("SCALING_Y"))
            m_scaleY = LeadingNumber(property.VALUE);
    }
    ApplyLegacyRecord(old);
    FinishLoad(fileId);
}

short CDrawMethod::ResolveLibraryName(const wxString& libraryName)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return 0;
    CDesignFileSymbol* symbol = FindLibrarySymbol(sheet, libraryName).release();
    if (!symbol)
        return 0;  // not in any open library, or its drawing could not be read
    const short id = ListOfSymbols::AddSymbol(sheet->GetOptions(), symbol, -1);
    return id < 0 ? 0 : id;
}

// ---- registration ---------------------------------------------------------------------

void RegisterMethodObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawMethod>(sheet); };
    factory.RegisterXml(CDrawMethod::GetTag(), make);
    factory.RegisterLegacy(CDrawMethod::kLegacyCode, make);
    auto loader = [](void (CDrawMethod::*read)(CStream&)) {
        return [read](CTavrinDoc* sheet, CStream& stream, int) {
            auto symbol = std::make_unique<CDrawMethod>(sheet);
            ((*symbol).*read)(stream);
            return std::unique_ptr<CDrawingObject>(std::move(symbol));
        };
    };
    factory.RegisterLegacyLoader(CDrawMethod::kLegacyCodeV3, loader(&CDrawMethod::LoadBinaryV3));
    factory.RegisterLegacyLoader(CDrawMethod::kLegacyCodeV1, loader(&CDrawMethod::LoadBinaryV1));
    factory.RegisterLegacyLoader(CDrawMethod::kLegacyCodeV2, loader(&CDrawMethod::LoadBinaryV2));
}
