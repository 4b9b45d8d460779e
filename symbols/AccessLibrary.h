#pragma once
// A symbol library in an older library file: an Access (Jet) database at the
// path with ".mdb". Nothing on this system can write such a file, so the store
// reads it once, read-only, through mdbtools: its elements are listed,
// previewed and placed from like any other library's, and every change is
// refused with a message that offers converting it into a database library.
// An Access file without the library's tables is refused with its own
// message.
#include <map>
#include <vector>

#include "symbols/LibraryStore.h"

class CAccessLibrary : public CLibraryStore {
public:
    CAccessLibrary();
    ~CAccessLibrary() override;

    std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) override;
    // Reads the names, attributes and drawings of path + ".mdb".
    void Open(const wxString& path) override;
    bool IsLegacyFormat() const override { return true; }
    void Close() override {}
    // An Access file is never created here: a message, false.
    bool Create(const wxString& path) override;
    // Renames the Access file to ".mdb.old", creates the target in its place
    // and copies every element; on failure the Access file is put back.
    bool ConvertTo(CLibraryStore& target) override;
    // Refused: the message offers the conversion.
    bool DeleteSymbol(const CLibraryStoreNameSet& element) override;
    bool StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing) override;

    // Whether the file read held a symbol library (its "Name" and "Symbol" tables).
    bool HoldsLibrary() const { return m_holdsLibrary; }

private:
    struct Drawing {
        std::vector<BYTE> bytes;
        int defaultOrientation = 0;
    };
    void ReportRefusal();

    std::map<int, Drawing> m_drawings;                        // by SymbolID
    std::map<int, std::vector<CSymbolField>> m_attributes;   // by NameID
    bool m_holdsLibrary = false;
};
