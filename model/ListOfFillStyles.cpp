/*
 * Reads and writes one fill-style entry. It holds a pattern index and a colour, written as INDEX
 * and COLOR children in XML, or read from an 8-byte binary record holding the pattern and then the
 * colour as two 32-bit values.
 */
#include "model/ListOfFillStyles.h"

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

void ListOfFillStyles::WriteValueXml(CXMLWriter& writer) const
{
    writer.WriteIntElement(wxS("INDEX"), m_fill.pattern);
    writer.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(m_fill.colour));
}

void ListOfFillStyles::ReadValueXml(CXMLReader& reader, short& fileId)
{
    // The reset lets a child that is absent from the element keep the record's default.
    m_fill = FillStyleRecord{};
    fileId = ReadResourceFileId(reader);
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("INDEX"))
            reader.ReadIntElement(m_fill.pattern);
        else if (name == wxS("COLOR"))
            reader.ReadColorElement(m_fill.colour);
    }
    reader.OutOfTag();
}

void ListOfFillStyles::ReadValueBinary(CStream& stream)
{
    unsigned char record[8];
    ReadResourceBytes(stream, record, sizeof record);
    m_fill.pattern = static_cast<std::int32_t>(ResourceUInt32At(record));
    m_fill.colour = ResourceUInt32At(record + 4);
}
