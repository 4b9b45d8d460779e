/*
 * Reads and writes a symbol's names and attributes as XML, and reads fields from a legacy binary
 * stream. CSymbolRecord::ReadXml hands each child tag to ReadRecordElement, which fills the name,
 * reference or description or appends a CSymbolField read by its own ReadXml. Writing emits NAME
 * and REF with their type attributes, DESCRIPTION, then one FIELD element per attribute without
 * its value and position.
 */
#include "symbols/SymbolRecord.h"

#include <climits>
#include <cstdint>
#include <utility>

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/StringTable.h"

namespace {

// Six uppercase hex digits, so 5 gives 000005; values above 0xFFFFFF print more digits.
wxString ShowTypeText(int type)
{
    return wxString::Format(wxS("%06X"), static_cast<unsigned>(type));
}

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
    type = 0;
    // The reader is given the range 0 to UCHAR_MAX; type stays 0 when the attribute is absent.
    reader.ReadIntAttribute(wxS("type"), type, 0, UCHAR_MAX);
    reader.ReadTextElement(text);
}

}  // namespace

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

void CSymbolField::ReadXml(CXMLReader& reader)
{
    // IntoTag and OutOfTag bracket the children so the reader ends past this element; child names
    // not matched below are passed over by the loop.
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
            reader.ReadPointElement(POS);
        } else if (name == wxS("FT")) {
            // Written as six hexadecimal digits; shorter forms read the same.
            COLORREF value = static_cast<COLORREF>(FT);
            // FT goes through COLORREF so the reader's colour parser reads the hex text WriteXml
            // produces.
            reader.ReadColorElement(value);
            FT = static_cast<int>(value);
        }
    }
    reader.OutOfTag();
}

void CSymbolField::WriteXml(CXMLWriter& writer, bool nameOnly) const
{
    writer.WriteTextElement(wxS("NAME"), NAME);
    writer.WriteTextElement(wxS("DEFAULT"), DEFAULT);
    writer.AddTagWithData(wxS("FT"), ShowTypeText(FT));
    // CSymbolRecord::WriteXml always passes true, so library names omit VALUE and POS.
    if (!nameOnly) {
        writer.WriteTextElement(wxS("VALUE"), VALUE);
        writer.AddTagWithData(wxS("POS"), CXMLWriter::ToString(POS));
    }
}

void CSymbolField::ReadBinary(CStream& stream)
{
    stream.ReadString(NAME);
    stream.ReadString(VALUE);
    stream.ReadString(DEFAULT);
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t type = 0;
    // POS and FT are assigned only after all three integers are read; a short stream throws
    // instead.
    if (!stream.ReadInt32Pair(x, y) || !stream.ReadInt32(type))
        throw CStreamException(pelmar::ResourceText(2630));
    POS = CDoublePoint(x, y);
    FT = type;
}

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
        // Each FIELD appends, so repeated fields are kept in file order.
        m_attributes.push_back(std::move(field));
    } else {
        return false;
    }
    return true;
}

void CSymbolRecord::ReadXml(CXMLReader& reader)
{
    wxString name;
    // The result is ignored, so unknown children are passed over.
    while (reader.NextTag(name))
        ReadRecordElement(name, reader);
}

void CSymbolRecord::WriteNames(CXMLWriter& writer) const
{
    WriteTypedText(writer, wxS("NAME"), m_nameShowType, m_name);
    WriteTypedText(writer, wxS("REF"), m_refShowType, m_reference);
    writer.WriteTextElement(wxS("DESCRIPTION"), m_description);
}

void CSymbolRecord::WriteXml(CXMLWriter& writer) const
{
    WriteNames(writer);
    // Each field gets its own FIELD wrapper, matching the FIELD branch of ReadRecordElement.
    for (const CSymbolField& field : m_attributes) {
        writer.AddTag(wxS("FIELD"));
        field.WriteXml(writer, true);
        writer.CloseTag();
    }
}
