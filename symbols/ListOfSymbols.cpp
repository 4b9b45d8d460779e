#include "symbols/ListOfSymbols.h"

#include "model/DesignOptions.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

bool ListOfSymbols::IsEqual(const CDocResource& other) const
{
    const auto* o = dynamic_cast<const ListOfSymbols*>(&other);
    if (!o || !m_symbol || !o->m_symbol)
        return false;
    // Unnamed definitions are never merged: nothing tells them apart for the user.
    if (m_symbol->GetName().empty() || o->m_symbol->GetName().empty())
        return false;
    return m_symbol->IsEqual(*o->m_symbol);
}

bool ListOfSymbols::IsHeadValue(const CDocResource& head) const
{
    const auto* h = dynamic_cast<const ListOfSymbols*>(&head);
    return h && h->m_symbol && m_symbol && m_symbol->GetName() == h->m_symbol->GetName();
}

void ListOfSymbols::OnUsedCleared()
{
    if (m_symbol)
        m_symbol->ClearVariantsUsed();
}

void ListOfSymbols::WriteEntry(CTavrinDoc*, CXMLWriter& writer) const
{
    if (m_symbol)
        m_symbol->WriteXml(writer, true);
}

void ListOfSymbols::ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader)
{
    auto symbol = std::make_unique<CDesignFileSymbol>();
    const short id = ReadResourceFileId(reader);
    reader.IntoTag();
    symbol->ReadXml(owner, reader);
    reader.OutOfTag();
    AddRead(std::make_unique<ListOfSymbols>(std::move(symbol)), id);
}

void ListOfSymbols::ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId)
{
    auto symbol = std::make_unique<CDesignFileSymbol>();
    symbol->ReadBinary(owner, stream);
    AddRead(std::make_unique<ListOfSymbols>(std::move(symbol)), fileId);
}

std::unique_ptr<CDocResource> ListOfSymbols::MakeTable(CTavrinDoc* sheet)
{
    auto placeholder = std::make_unique<CDesignFileSymbol>();
    placeholder->MakeDefault(sheet);
    return std::make_unique<ListOfSymbols>(std::move(placeholder));
}

short ListOfSymbols::AddSymbol(CDesignOptions& options, CDesignFileSymbol* symbol, short fileId)
{
    CDocResource* table = options.GetSymbolTable();
    if (!table) {
        options.SetSymbolTable(std::make_unique<ListOfSymbols>(symbol));
        return 0;
    }
    return table->Add(new ListOfSymbols(symbol), fileId);
}

CDesignFileSymbol* ListOfSymbols::FindSymbol(const CDesignOptions& options, short id)
{
    const CDocResource* table = options.GetSymbolTable();
    return table ? static_cast<const ListOfSymbols*>(table->Find(id))->GetSymbol() : nullptr;
}
