// STAND-IN for the symbol definition; see DesignFileSymbol.h.
#include "model/DesignFileSymbol.h"

#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

namespace {

const wxString kSheetRoot = wxS("Tavro");
const wxString kSheetsRoot = wxS("TavroSheets");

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

}  // namespace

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
            wxString text;
            reader.ReadTextElement(text);
            COLORREF value = 0;
            CXMLReader::FromColorString(text, value);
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
    if (!nameOnly) {
        writer.WriteTextElement(wxS("VALUE"), VALUE);
        writer.AddTagWithData(wxS("POS"), CXMLWriter::ToString(POS));
    }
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
    m_reference = wxS("H?");
    m_ppp = 1;
    m_perPart = false;
    m_hasDrawing = true;
    m_partDrawings = 1;
    m_sheet = sheet;
}

void CDesignFileSymbol::AddRefPoint(const RefPoint& point)
{
    auto it = m_refPoints.begin();
    for (; it != m_refPoints.end(); ++it) {
        if (it->part == point.part && it->power == point.power)
            return;  // the first one read stays
        if (it->part > point.part || (it->part == point.part && it->power > point.power))
            break;
    }
    m_refPoints.insert(it, point);
}

void CDesignFileSymbol::ReadXml(CTavrinDoc* sheet, CXMLReader& reader)
{
    m_sheet = sheet;
    wxString name;
    while (reader.NextTag(name)) {
        if (name == wxS("NAME") || name == wxS("REF")) {
            int type = 0;
            reader.ReadIntAttribute(wxS("type"), type);
            wxString text;
            reader.ReadTextElement(text);
            if (name == wxS("NAME")) {
                m_nameShowType = type;
                m_name = text;
            } else {
                m_refShowType = type;
                m_reference = text;
            }
        } else if (name == wxS("DESCRIPTION")) {
            reader.ReadTextElement(m_description);
        } else if (name == wxS("PPP")) {
            int ppp = 1;
            reader.ReadIntElement(ppp);
            m_ppp = static_cast<BYTE>(ppp);
        } else if (name == wxS("FIELD")) {
            CSymbolField field;
            field.ReadXml(reader);
            m_attributes.push_back(field);
        } else if (name == wxS("REF_POINT")) {
            RefPoint point;
            int power = 0;
            reader.ReadIntAttribute(wxS("power"), power);
            point.power = power != 0;
            reader.ReadIntAttribute(wxS("part"), point.part);
            reader.GetAttribute(wxS("pos"), point.anchor);
            AddRefPoint(point);
        } else if (name == kSheetRoot) {
            // The drawing's objects are left to the full definition.
            m_hasDrawing = true;
            m_perPart = false;
            m_partDrawings = 1;
        } else if (name == kSheetsRoot) {
            m_hasDrawing = true;
            m_perPart = true;
            m_partDrawings = 0;
            reader.IntoTag();
            wxString child;
            while (reader.NextTag(child))
                if (child == kSheetRoot)
                    ++m_partDrawings;
            reader.OutOfTag();
        }
    }
}

void CDesignFileSymbol::WriteXml(CXMLWriter& writer, bool refPoints) const
{
    WriteTypedText(writer, wxS("NAME"), m_nameShowType, m_name);
    WriteTypedText(writer, wxS("REF"), m_refShowType, m_reference);
    writer.WriteTextElement(wxS("DESCRIPTION"), m_description);
    writer.WriteIntElement(wxS("PPP"), m_ppp);
    for (const CSymbolField& field : m_attributes) {
        writer.AddTag(wxS("FIELD"));
        field.WriteXml(writer, false);
        writer.CloseTag();
    }
    if (refPoints) {
        for (const RefPoint& point : m_refPoints) {
            if (point.part != 0 && !m_perPart)
                continue;
            writer.AddTag(wxS("REF_POINT"));
            writer.WriteIntAttribute(wxS("power"), point.power ? 1 : 0);
            writer.WriteIntAttribute(wxS("part"), point.part);
            writer.AddAttribute(wxS("pos"), point.anchor);
            writer.CloseTag();
        }
    }
    if (!m_hasDrawing)
        return;
    if (m_perPart) {
        writer.AddTag(kSheetsRoot);
        for (int i = 0; i < m_partDrawings; ++i) {
            writer.AddTag(kSheetRoot);
            writer.CloseTag();
        }
        writer.CloseTag();
    } else {
        writer.AddTag(kSheetRoot);
        writer.CloseTag();
    }
}

void CDesignFileSymbol::ReadBinary(CTavrinDoc* sheet, CStream&)
{
    m_sheet = sheet;
    throw CStreamException(wxS("Symbol definitions of older binary designs cannot be read yet"));
}
