#pragma once
// The symbol-definition table of a sheet (SYMBOLDEF elements). Each entry owns its
// definition. Definitions merge only when both have a non-empty name and are equal.
#include <memory>

#include "model/DocResource.h"
#include "symbols/DesignFileSymbol.h"

class CDesignOptions;

class ListOfSymbols : public CDocResource {
public:
    ListOfSymbols() = default;
    explicit ListOfSymbols(std::unique_ptr<CDesignFileSymbol> symbol) : m_symbol(std::move(symbol)) {}
    // Takes ownership of the definition.
    explicit ListOfSymbols(CDesignFileSymbol* symbol) : m_symbol(symbol) {}
    ~ListOfSymbols() override = default;

    CDesignFileSymbol* GetSymbol() const { return m_symbol.get(); }

    // A sheet's table: its head is the placeholder definition "No Symbol
    // Defined" that unknown ids resolve to. RegisterSymbolLibrary makes this
    // the options record's symbol-table factory.
    static std::unique_ptr<CDocResource> MakeTable(CTavrinDoc* sheet);
    // Adds the definition to the options' table, which takes it (an equal one
    // already held is reused and the given one deleted). A sheet without a table
    // takes it as the head of a new one (id 0).
    static short AddSymbol(CDesignOptions& options, CDesignFileSymbol* symbol, short fileId);
    // The definition with this id (the placeholder for an unknown one); null
    // when the sheet has no symbol table.
    static CDesignFileSymbol* FindSymbol(const CDesignOptions& options, short id);

    bool IsEqual(const CDocResource& other) const override;
    // The definition with the REF_POINTs of the variants in use.
    void WriteEntry(CTavrinDoc* owner, CXMLWriter& writer) const override;
    void ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId) override;
    void ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader) override;

protected:
    // The placeholder written under id 0 is the head: read back it need not equal
    // the head (its rectangle's style may lie elsewhere in the file's table), and the
    // symbols that showed the placeholder would come back bound to a copy of it.
    bool IsHeadValue(const CDocResource& head) const override;
    void OnUsedCleared() override;
    // An empty place holds no definition: never written, never shared.
    std::unique_ptr<CDocResource> MakeEmpty() const override { return std::make_unique<ListOfSymbols>(); }
    bool HasValueToWrite() const override { return m_symbol != nullptr; }

private:
    std::unique_ptr<CDesignFileSymbol> m_symbol;
};
