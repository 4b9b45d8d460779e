#pragma once
// The database library: our own library form, an SQLite file at the path with
// ".mdb" holding the tables "Name", "Attribute", "Symbol" and "Property". It
// is the only store that takes new, changed and deleted elements; legacy and
// Access libraries are converted into it. Names and attributes live in tables,
// each element's drawing is the XML of its symbol-editor document in
// Symbol.Data.
//
// Every store and delete is one transaction: an error, or the program dying
// half-way, leaves the file as it was before. Texts longer than their column
// allows are refused before anything is written. Ids come from AUTOINCREMENT,
// so a deleted element's id is never handed out again.
#include <functional>
#include <memory>

#include "symbols/LibraryStore.h"

struct sqlite3;

class CLibraryDb : public CLibraryStore {
public:
    // Longest texts the columns keep, in characters.
    static constexpr int kNameLength = 128;
    static constexpr int kReferenceLength = 255;
    static constexpr int kDescriptionLength = 255;
    static constexpr int kAttributeNameLength = 64;

    CLibraryDb();
    ~CLibraryDb() override;

    std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) override;
    // Opens path + ".mdb" (when not open yet) and reads the names. A file that
    // is not one of our database libraries is refused with a report.
    void Open(const wxString& path) override;
    bool IsLegacyFormat() const override { return false; }
    void Close() override {}
    // Creates path + ".mdb" with its tables; refuses an existing file.
    bool Create(const wxString& path) override;
    // Message 32795: a database library is already in the current form.
    bool ConvertTo(CLibraryStore& target) override;
    bool DeleteSymbol(const CLibraryStoreNameSet& element) override;
    bool StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing) override;
    void DropCreatedFiles() override;

    bool IsOpen() const { return m_db != nullptr; }
    // The database file of a library path: path + ".mdb", or the file there
    // whose extension differs only in case ("LIB.MDB").
    static wxString FileName(const wxString& path);

    // Called after each statement of a store or delete with its running
    // number (tests stop the program there to show that a half-done write
    // leaves the file as it was).
    static void SetStatementObserver(std::function<void(int)> observer);

private:
    bool OpenDatabase(const wxString& file, bool create);
    void CloseDatabase();
    // Throws, naming the file and why, when the library's file may not be written.
    static void RefuseUnwritable(const wxString& file);
    bool ReadNames();
    void LoadAttributes(CLibraryStoreNameSet& element);
    // The first text too long for its column, as a message; empty when all fit.
    static wxString CheckLengths(const CLibraryStoreNameSet& element);
    void ReportOpenError(const wxString& why);

    sqlite3* m_db = nullptr;
};
