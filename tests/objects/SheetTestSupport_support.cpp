/*
 * Implements the test objects and helpers declared alongside. CTestPoint and CTestSymbol write
 * themselves as one element whose attributes they read back in LoadXml, and
 * RegisterSheetTestObjects binds element names in the object factory so that a sheet reader can
 * create these objects; it has to run before any read that should produce them. SheetXml,
 * LoadSheetXml and ReadSheetObjects drive the sheet's own writer and readers over an in-memory
 * stream, and ObjectTexts flattens the object list into strings that tests compare directly.
 */
#include "model/XmlTestSupport.h"
#include "objects/SheetTestSupport.h"

#include "model/StreamMemory.h"
#include "objects/ObjectFactory.h"

#include <memory>

CTestPoint::CTestPoint(CTavrinDoc* sheet, int kind, CDoublePoint pa, CDoublePoint pb, wxString text)
    : CDrawingObject(sheet), m_kind(kind), m_text(std::move(text))
{
    // a and b belong to CDrawingObject, so they are assigned once the base is built instead of in
    // the initializer list.
    a = pa;
    b = pb;
}

void CTestPoint::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(wxS("TESTPOINT"));
    writer.WriteIntAttribute(wxS("kind"), m_kind);
    writer.AddAttribute(wxS("a"), a);
    writer.AddAttribute(wxS("b"), b);
    writer.AddAttribute(wxS("text"), m_text);
    // A negative font (the default -1) writes no attribute, so objects without a font produce the
    // same bytes as before fonts existed.
    if (m_font >= 0)
        writer.WriteIntAttribute(wxS("font"), m_font);
    writer.CloseTag();
}

void CTestPoint::LoadXml(CXMLReader& reader)
{
    reader.ReadIntAttribute(wxS("kind"), m_kind);
    reader.GetAttribute(wxS("a"), a);
    reader.GetAttribute(wxS("b"), b);
    reader.ReadStringAttribute(wxS("text"), m_text);
    // The file's font id is mapped through the sheet's options into an id of this sheet's font
    // table; with no attribute, or no sheet, m_font keeps the value it had.
    int font = -1;
    if (reader.ReadIntAttribute(wxS("font"), font) && GetSheet())
        m_font = GetSheet()->GetOptions().MapFontFileId(static_cast<short>(font));
}

bool CTestPoint::NextConnectionPoint(CConnectionIterator& it)
{
    // A point object (b == a) has one connection point.
    if (it.position >= (a == b ? 1u : 2u))
        return false;
    it.point = it.position == 0 ? a : b;
    ++it.position;
    return true;
}

void CTestPoint::MarkResourcesUsed()
{
    // Only an assigned font on an object that has a sheet is marked, so an unused table entry is
    // left out when the sheet is saved.
    if (m_font >= 0 && GetSheet())
        GetSheet()->GetOptions().MarkFontUsed(m_font);
}

CTestSymbol::CTestSymbol(CTavrinDoc* sheet, wxString reference) : CDrawingObject(sheet), m_reference(std::move(reference))
{
}

void CTestSymbol::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(wxS("TESTSYMBOL"));
    writer.AddAttribute(wxS("a"), a);
    writer.AddAttribute(wxS("ref"), m_reference);
    writer.CloseTag();
}

void CTestSymbol::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("a"), a);
    // The symbol stores only one position, so b is made equal to a, making it a point object.
    b = a;
    reader.ReadStringAttribute(wxS("ref"), m_reference);
}

void RegisterSheetTestObjects()
{
    CObjectFactory& factory = CObjectFactory::Get();
    // The factories build default objects; LoadXml fills in their attributes afterwards.
    factory.RegisterXml(wxS("TESTPOINT"), [](CTavrinDoc* sheet) { return std::make_unique<CTestPoint>(sheet); });
    factory.RegisterXml(wxS("TESTSYMBOL"), [](CTavrinDoc* sheet) { return std::make_unique<CTestSymbol>(sheet); });
    // These element names carry no kind attribute, so the kind is fixed in the factory instead.
    factory.RegisterXml(wxS("ORIGIN"),
                        [](CTavrinDoc* sheet) { return std::make_unique<CTestPoint>(sheet, KIND_ORIGIN); });
    factory.RegisterXml(wxS("JUNCTION"),
                        [](CTavrinDoc* sheet) { return std::make_unique<CTestPoint>(sheet, KIND_JUNCTION); });
}

std::string SheetXml(CTavrinDoc& sheet, bool header)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        sheet.WriteXmlAll(writer, header, false);
    }
    return std::string(stream.View());
}

bool LoadSheetXml(CTavrinDoc& sheet, const std::string& xml)
{
    xml_test::XmlInput input(xml);
    return sheet.LoadXml(input.Reader(), false);
}

CTavrinDoc::ObjectVector ReadSheetObjects(CTavrinDoc& sheet, const std::string& xml)
{
    xml_test::XmlInput input(xml);
    CTavrinDoc::ObjectVector out;
    // The objects read are returned in out; they are not added to the sheet's object list.
    sheet.ReadXml(input.Reader(), true, out, false, true);
    return out;
}

std::vector<std::string> ObjectTexts(const CTavrinDoc& sheet)
{
    std::vector<std::string> texts;
    for (const CDrawingObject* object : sheet.GetObjects()) {
        // Error markers get "E:" before their text, symbols are shown as "S:" plus their
        // reference, and any other object type as "?".
        std::string prefix = object->GetKind() == KIND_ERROR ? "E:" : "";
        if (const auto* point = dynamic_cast<const CTestPoint*>(object))
            texts.push_back(prefix + point->m_text.ToStdString());
        else if (const auto* symbol = dynamic_cast<const CTestSymbol*>(object))
            texts.push_back("S:" + symbol->m_reference.ToStdString());
        else
            texts.push_back("?");
    }
    return texts;
}
