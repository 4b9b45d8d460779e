#include "symbols/ListOfSymbols.h"

#include "model/DesignOptions.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/StringTable.h"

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
    wxString idText;
    reader.GetAttribute(wxS("id"), idText);
    bool unusable = false;
    const short id = ReadResourceFileId(reader, &unusable, kEntryKeptUnderNewId);
    reader.IntoTag();
    symbol->ReadXml(owner, reader);
    reader.OutOfTag();
    auto entry = std::make_unique<ListOfSymbols>(std::move(symbol));
    // Id 0 is the placeholder's: another definition under it is reported as an
    // unusable id too. Such a definition (its pins, fields and template) is kept,
    // written under the id it gets here, though no placed symbol can name it.
    if (!unusable && id == 0 && !entry->IsHeadValue(*this)) {
        unusable = true;
        reader.ReportUnusable(L"id", idText, pelmar::LoadResourceString(kEntryKeptUnderNewId));
    }
    if (unusable) {
        MarkKept(Add(std::move(entry), -1));
        return;
    }
    AddRead(std::move(entry), id);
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
    if (!table)
        return nullptr;
    // An empty place (nothing names one) answers the placeholder, as an unknown id does.
    CDesignFileSymbol* symbol = static_cast<const ListOfSymbols*>(table->Find(id))->GetSymbol();
    return symbol ? symbol : static_cast<const ListOfSymbols*>(table)->GetSymbol();
}
