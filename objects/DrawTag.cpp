/*
 * Reads, writes and copies tags. A binary load takes one point and a string, and an XML load takes
 * the pos attribute and the child text; both collapse the box to that single point. Registration
 * lets the factory build a tag for the TAG element and for legacy record 48.
 */
#include "objects/DrawTag.h"

#include "model/Stream.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"

CDrawTag::CDrawTag(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

CDrawTag::CDrawTag(const CDrawTag& other) : CDrawingObject(other), m_text(other.m_text) {}

void CDrawTag::LoadBinary(CStream& stream)
{
    b = ReadBinaryPoint(stream);
    // With a and b equal, the base Invalidate repaints nothing for a tag.
    a = b;
    // The string reader bounds its length by the bytes that remain.
    stream.ReadString(m_text);
}

void CDrawTag::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag());
    writer.AddAttribute(wxS("pos"), a);
    writer.AddChildText(m_text);
    writer.CloseTag();
}

void CDrawTag::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    reader.GetChildData(m_text);
    b = a;
}

bool CDrawTag::IntersectsRect(double, double, double, double) const { return false; }

std::unique_ptr<CDrawingObject> CDrawTag::Copy() const { return std::make_unique<CDrawTag>(*this); }

void RegisterTagObjects(CObjectFactory& factory)
{
    auto make = [](CTavrinDoc* sheet) { return std::make_unique<CDrawTag>(sheet); };
    factory.RegisterXml(CDrawTag::GetTag(), make);
    factory.RegisterLegacy(48, make);
}
