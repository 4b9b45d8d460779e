/*
 * Reads and writes one line-style entry: a style, a colour and a thickness. In XML these are
 * STYLE, COLOR and THICKNESS children; in binary they are a 12-byte record of three 32-bit values
 * in the order style, thickness, colour. Both readers keep the thickness between 0 and
 * kMaxThickness.
 */
#include "model/ListOfStyles.h"

#include <algorithm>

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

void ListOfStyles::WriteValueXml(CXMLWriter& writer) const
{
    writer.WriteIntElement(wxS("STYLE"), m_style.style);
    writer.WriteTextElement(wxS("COLOR"), CXMLWriter::ToColorString(m_style.colour));
    writer.WriteIntElement(wxS("THICKNESS"), m_style.thickness);
}

void ListOfStyles::ReadValueXml(CXMLReader& reader, short& fileId)
{
    // The reset lets children missing from the element keep LineStyleRecord's defaults.
    m_style = LineStyleRecord{};
    fileId = ReadResourceFileId(reader);
    reader.IntoTag();
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("STYLE"))
            reader.ReadIntElement(m_style.style);
        else if (name == wxS("COLOR"))
            reader.ReadColorElement(m_style.colour);
        else if (name == wxS("THICKNESS"))
            reader.ReadIntElement(m_style.thickness, 0, LineStyleRecord::kMaxThickness);
    }
    reader.OutOfTag();
}

void ListOfStyles::ReadValueBinary(CStream& stream)
{
    unsigned char record[12];
    ReadResourceBytes(stream, record, sizeof record);
    m_style.style = static_cast<std::int32_t>(ResourceUInt32At(record));
    // A stored thickness that reads as negative becomes 0, and one above kMaxThickness becomes
    // kMaxThickness.
    m_style.thickness = std::clamp(static_cast<std::int32_t>(ResourceUInt32At(record + 4)), 0,
                                   LineStyleRecord::kMaxThickness);
    m_style.colour = ResourceUInt32At(record + 8);
}
