#pragma once
// The symbol-definition table of a sheet (SYMBOLDEF elements). Each entry owns its
// definition. Definitions merge only when both have a non-empty name and are equal.
#include <memory>

#include "model/DesignFileSymbol.h"
#include "model/DocResource.h"

class ListOfSymbols : public CDocResource {
public:
    ListOfSymbols() = default;
    explicit ListOfSymbols(std::unique_ptr<CDesignFileSymbol> symbol) : m_symbol(std::move(symbol)) {}
    // Takes ownership of the definition.
    explicit ListOfSymbols(CDesignFileSymbol* symbol) : m_symbol(symbol) {}
    ~ListOfSymbols() override = default;

    CDesignFileSymbol* GetSymbol() const { return m_symbol.get(); }

    bool IsEqual(const CDocResource& other) const override;
    // The definition with its REF_POINTs.
    void WriteEntry(CTavrinDoc* owner, CXMLWriter& writer) const override;
    void ReadEntryBinary(CTavrinDoc* owner, CStream& stream, short fileId) override;
    void ReadEntryXml(CTavrinDoc* owner, CXMLReader& reader) override;

private:
    std::unique_ptr<CDesignFileSymbol> m_symbol;
};
