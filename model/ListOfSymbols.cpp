/*
 * Stores one symbol definition per table entry and leaves its conversion to the definition's own
 * ReadXml, ReadBinary and WriteXml. Each read builds a new definition and passes it to Add under
 * the file's id.
 */
#include "model/ListOfSymbols.h"

#include "model/XMLReader.h"
#include "model/XMLWriter.h"

bool ListOfSymbols::IsEqual(const CDocResource& other) const
{
    const auto* o = dynamic_cast<const ListOfSymbols*>(&other);
    // An entry without a definition never equals another entry.
    if (!o || !m_symbol || !o->m_symbol)
        return false;
    // Unnamed definitions are never merged: nothing tells them apart for the user.
    if (m_symbol->GetName().empty() || o->m_symbol->GetName().empty())
        return false;
    return m_symbol->IsEqual(*o->m_symbol);
}

void ListOfSymbols::WriteEntry(CTavrinDoc*, CXMLWriter& writer) const
{
    if (m_symbol)
        m_symbol->WriteXml(writer, true);
}

void ListOfSymbols::ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader)
{
    auto symbol = std::make_unique<CDesignFileSymbol>();
    // An element without an id attribute is added under -1.
    int id = -1;
    reader.ReadIntAttribute(wxS("id"), id);
    reader.IntoTag();
    symbol->ReadXml(owner, reader);
    reader.OutOfTag();
    Add(std::make_unique<ListOfSymbols>(std::move(symbol)), static_cast<short>(id));
}

void ListOfSymbols::ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId)
{
    auto symbol = std::make_unique<CDesignFileSymbol>();
    symbol->ReadBinary(owner, stream);
    Add(std::make_unique<ListOfSymbols>(std::move(symbol)), fileId);
}
