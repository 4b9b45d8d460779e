#include "model/ListOfStyles.h"

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

namespace {

std::uint32_t UInt32At(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}

short ReadFileId(CXMLReader& reader)
{
    int id = -1;
    reader.ReadIntAttribute(wxS("id"), id);
    return static_cast<short>(id);
}

COLORREF ReadColorElement(CXMLReader& reader)
{
    wxString text;
    reader.ReadTextElement(text);
    COLORREF colour = 0;
    CXMLReader::FromColorString(text, colour);
    return colour;
}

}  // namespace

// Line styles

bool ListOfStyles::IsEqual(const CDocResource& other) const
{
    const auto* o = dynamic_cast<const ListOfStyles*>(&other);
    return o && o->m_style == m_style;
}

void ListOfStyles::WriteEntry(CTavrinDoc*, CXMLWriter& writer) const
{
    WriteValueXml(writer);
}

void ListOfStyles::WriteValueXml(CXMLWriter& writer) const
{
    writer.WriteIntElement(wxS("STYLE"), m_style.style);
    writer.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(m_style.colour));
    writer.WriteIntElement(wxS("THICKNESS"), m_style.thickness);
}

void ListOfStyles::ReadValueXml(CXMLReader& reader, short& fileId)
{
    m_style = LineStyleRecord{};
    fileId = ReadFileId(reader);
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("STYLE"))
            reader.ReadIntElement(m_style.style);
        else if (name == wxS("COLOR"))
            m_style.colour = ReadColorElement(reader);
        else if (name == wxS("THICKNESS"))
            reader.ReadIntElement(m_style.thickness);
    }
    reader.OutOfTag();
}

void ListOfStyles::ReadValueBinary(CStream& stream)
{
    unsigned char record[12];
    ReadResourceBytes(stream, record, sizeof record);
    m_style.style = static_cast<std::int32_t>(UInt32At(record));
    m_style.thickness = static_cast<std::int32_t>(UInt32At(record + 4));
    m_style.colour = UInt32At(record + 8);
}

void ListOfStyles::ReadEntryXml(CTavrinDoc*, CXMLReader& reader)
{
    auto entry = std::make_unique<ListOfStyles>();
    short fileId = -1;
    entry->ReadValueXml(reader, fileId);
    Add(std::move(entry), fileId);
}

void ListOfStyles::ReadEntryBinary(CTavrinDoc*, CStream& stream, short fileId)
{
    auto entry = std::make_unique<ListOfStyles>();
    entry->ReadValueBinary(stream);
    Add(std::move(entry), fileId);
}

// Fill styles

bool ListOfFillStyles::IsEqual(const CDocResource& other) const
{
    const auto* o = dynamic_cast<const ListOfFillStyles*>(&other);
    return o && o->m_fill == m_fill;
}

void ListOfFillStyles::WriteEntry(CTavrinDoc*, CXMLWriter& writer) const
{
    WriteValueXml(writer);
}

void ListOfFillStyles::WriteValueXml(CXMLWriter& writer) const
{
    writer.WriteIntElement(wxS("INDEX"), m_fill.pattern);
    writer.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(m_fill.colour));
}

void ListOfFillStyles::ReadValueXml(CXMLReader& reader, short& fileId)
{
    m_fill = FillStyleRecord{};
    fileId = ReadFileId(reader);
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("INDEX"))
            reader.ReadIntElement(m_fill.pattern);
        else if (name == wxS("COLOR"))
            m_fill.colour = ReadColorElement(reader);
    }
    reader.OutOfTag();
}

void ListOfFillStyles::ReadValueBinary(CStream& stream)
{
    unsigned char record[8];
    ReadResourceBytes(stream, record, sizeof record);
    m_fill.pattern = static_cast<std::int32_t>(UInt32At(record));
    m_fill.colour = UInt32At(record + 4);
}

void ListOfFillStyles::ReadEntryXml(CTavrinDoc*, CXMLReader& reader)
{
    auto entry = std::make_unique<ListOfFillStyles>();
    short fileId = -1;
    entry->ReadValueXml(reader, fileId);
    Add(std::move(entry), fileId);
}

void ListOfFillStyles::ReadEntryBinary(CTavrinDoc*, CStream& stream, short fileId)
{
    auto entry = std::make_unique<ListOfFillStyles>();
    entry->ReadValueBinary(stream);
    Add(std::move(entry), fileId);
}
