#pragma once
// A symbol library as the rest of the program sees it: a set of elements
// (CLibraryStoreNameSet) keyed by an id, a path, and a stream for each
// element's drawing. The chooser, the library window and list, the
// symbol-editor documents and the placing of symbols only call this
// interface. Three stores implement it: CLibraryDb (our SQLite database
// libraries, the only one that takes changes), CLibraryFile (legacy index and
// data files, read-only) and CAccessLibrary (older libraries kept in Access
// databases, read-only). The two read-only ones can be
// converted into a database library.
//
// The store owns its elements. Pointers to an element or to one of its names
// stay valid until the element is removed or the store re-reads its elements
// (Reload, every store and delete).
//
// A store shows nothing: what an operation met (a damaged file, a refusal) is
// kept in the store's report, which the operation's caller shows or checks.
// Each of Open, Create, ConvertTo, DeleteSymbol, StoreSymbol, Reload,
// ExportXml and ImportXml starts the report afresh.
#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "model/Stream.h"
#include "platform/FileReport.h"
#include "symbols/LibraryStoreNameSet.h"

class CTavrinMultiSymbolDoc;
class CLibraryStore;

// Whoever shows a store's elements (the elements bar, a library window)
// watches it. Observers are not owned; each is told until it is removed.
class CLibraryStoreObserver {
public:
    virtual ~CLibraryStoreObserver() = default;
    // The store's elements changed: stored, deleted, imported or read again.
    // Element pointers taken before may be stale.
    virtual void OnLibraryStoreChanged(CLibraryStore& store) = 0;
    // The store is being deleted; it forgets its observers after this.
    virtual void OnLibraryStoreGone(CLibraryStore&) {}
};

// One row of a database library's "Name" table, as the database stores read it.
struct CLibraryNameRow {
    long long nameId = -1;
    wxString name;
    long long symbolId = -1;
    long long type = 0;
    wxString reference;
    long long ppp = 1;
    wxString description;
    long long showName = 0;
    long long showRef = 0;

    // The row of a query of the [Name] table whose columns are NameID, Name,
    // SymbolID, Type, Reference, ppp, Description, ShowName and ShowRef in that
    // order (a database's statement or table, with Int and Text by column).
    template <class Columns>
    static CLibraryNameRow FromColumns(Columns& columns)
    {
        CLibraryNameRow row;
        row.nameId = columns.Int(0);
        row.name = columns.Text(1);
        row.symbolId = columns.Int(2);
        row.type = columns.Int(3);
        row.reference = columns.Text(4);
        row.ppp = columns.Int(5);
        row.description = columns.Text(6);
        row.showName = columns.Int(7);
        row.showRef = columns.Int(8);
        return row;
    }
};

class CLibraryStore {
public:
    // Elements in ascending id order.
    using ElementMap = std::map<int, CLibraryStoreNameSet>;

    CLibraryStore();
    virtual ~CLibraryStore();
    CLibraryStore(const CLibraryStore&) = delete;
    CLibraryStore& operator=(const CLibraryStore&) = delete;

    // ---- what every store implements ---------------------------------------------
    // A new stream over the element's drawing (legacy objects, or XML with
    // root "Tavro"/"TavroSheets"), owned by the caller; null when the store
    // has none for it (an element it does not hold, id -1, an unreadable file).
    // Drawings are read deep inside loads and placements: an unreadable file
    // goes to the current file report (ReportFileText), not the store's.
    virtual std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) = 0;
    // Opens the library at the path (without extension) and reads its elements.
    // Whatever goes wrong is reported and leaves the elements read before it;
    // the path is kept either way. An empty report means the library opened.
    virtual void Open(const wxString& path) = 0;
    // True for the read-only forms that can only be converted.
    virtual bool IsLegacyFormat() const = 0;
    // Lets go of files held open between drawing requests (called whenever the
    // program goes idle).
    virtual void Close() = 0;
    // Makes a new, empty library at the path; false (the report says why) when it
    // cannot, for example because the file exists.
    virtual bool Create(const wxString& path) = 0;
    // Copies every element into the target, a new store, which is created at
    // this store's path; the old files are kept beside it. False (the report
    // says why, the target's findings included) when this store cannot be
    // converted or the copy fails.
    virtual bool ConvertTo(CLibraryStore& target) = 0;
    // Removes the element; false (the report says why) when the store refuses or
    // fails. A store that deletes re-reads its elements.
    virtual bool DeleteSymbol(const CLibraryStoreNameSet& element) = 0;
    // Writes the element with the document's drawing as a new element
    // (replacing the one with the element's id, -1 for none); the element
    // takes its new id and the document's sheets are marked saved. False when
    // the store takes no elements or the write fails (the report says why;
    // the library stays as it was). A store that stores re-reads its
    // elements.
    virtual bool StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing) = 0;
    // Takes back what Create made (a conversion that failed after it): the
    // store lets go of its file and removes it. Nothing for stores that write
    // no file.
    virtual void DropCreatedFiles() {}
    // Why the element's drawing is known to be lost before it is read (its
    // file missing or ending before it), for a conversion that must not store
    // it empty; empty when nothing is known against it.
    virtual wxString DrawingFault(const CLibraryStoreNameSet& element);

    // ---- shared by every store -----------------------------------------------------
    // Without extension; "Library" until the store is opened or created.
    const wxString& GetPath() const { return m_path; }
    // The files at the path that a store of any kind reads (the database or
    // Access file, the legacy index and its drawing files), those that exist.
    std::vector<wxString> GetFiles() const;
    const ElementMap& GetElements() const { return m_elements; }
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    // The element with the id, or null.
    CLibraryStoreNameSet* FindElement(int id);
    // The first element, in id order, holding a name equal to the given one
    // compared without regard to case; null when none does.
    CLibraryStoreNameSet* FindNameSetByName(const wxString& name);
    // Whether the pointer is one of this store's elements (identity).
    bool OwnsNameSet(const CLibraryStoreNameSet* element) const;
    // Names, over all elements, that match the filter (CLibraryStoreName::Matches).
    int CountMatches(const wxString& filter) const;
    // The matching names in id order, each element's names in their order.
    std::vector<CLibraryStoreName*> FindMatches(const wxString& filter);
    // Counts re-reads of the elements: a reference to an element taken at
    // another generation may point at a rebuilt or vanished element.
    unsigned GetGeneration() const { return m_generation; }

    // Empties the elements, opens the stored path again and tells the
    // observers.
    void Reload();
    // Writes the XML library file: every element for id -1, else only the
    // element with the id. False (the report says why) when the file cannot be
    // written; the file is replaced only by a complete export.
    bool ExportXml(const wxString& filePath, int id = -1);
    // Reads an XML library file and stores each of its elements through
    // StoreSymbol. A root other than "Library" reports message 1004; a damaged
    // file ends the import with a report, the elements stored before staying.
    // Observers are told once, at the end. Returns the number of elements
    // stored, -1 when the file was refused.
    int ImportXml(const wxString& filePath);

    // What the last operation met, in order; empty when it went through.
    const CFileReport& GetReport() const { return m_report; }

    void AddObserver(CLibraryStoreObserver* observer);
    void RemoveObserver(CLibraryStoreObserver* observer);
    // While one lives, changes of the store are told once, when the last
    // batch on it ends (an import, a conversion storing many elements).
    class NotificationBatch {
    public:
        explicit NotificationBatch(CLibraryStore& store);
        ~NotificationBatch();
        NotificationBatch(const NotificationBatch&) = delete;
        NotificationBatch& operator=(const NotificationBatch&) = delete;

    private:
        CLibraryStore& m_store;
    };

protected:
    void SetPath(const wxString& path) { m_path = path; }
    // The report an operation adds to; StartReport empties it.
    CFileReport& Report() { return m_report; }
    void StartReport() { m_report.Clear(); }
    // Adds the "Cannot read library %s.\n%s" entry for the path.
    void ReportReadError(const wxString& path, const wxString& why);
    // Tells the observers that the elements changed (at the end of a batch
    // when one is open).
    void NotifyChanged();
    // Stores a copy of the element under id (replacing one held there) with
    // this store as its store and id as its id; returns the stored element.
    CLibraryStoreNameSet& PutElement(int id, const CLibraryStoreNameSet& element);
    bool EraseElement(int id) { return m_elements.erase(id) != 0; }
    void ClearElements();
    // Marks every element reference handed out so far as stale (a store that
    // rebuilt some elements without re-reading all).
    void BumpGeneration() { ++m_generation; }
    // Copies every element with its drawing into the target through its
    // StoreSymbol (the read-only stores' conversions); false when one fails.
    // The first element whose drawing cannot be read whole stops the copy:
    // the report names it and says why, and nothing more is stored.
    bool CopyElementsTo(CLibraryStore& target);
    // Adds a "Name" row read from a database library, in the table's order:
    // the first row of a SymbolID makes the element (its parts per package
    // from that row); a row of Type 0 adds its name (the first replaces the
    // new element's default name); other rows add none. Rows with ids out of
    // range are passed over.
    void AddNameRow(const CLibraryNameRow& row);

private:
    ElementMap m_elements;
    wxString m_path;
    unsigned m_generation = 0;
    CFileReport m_report;
    std::vector<CLibraryStoreObserver*> m_observers;
    int m_batchDepth = 0;
    bool m_changedInBatch = false;
};

// The text of a store's read error: "Cannot read library %s.\n%s".
wxString LibraryReadErrorText(const wxString& path, const wxString& why);

// A read-only database record stream over a drawing's bytes with its stored
// default orientation (what the database stores hand out).
std::unique_ptr<CStream> MakeDrawingRecordStream(std::vector<BYTE> bytes, int defaultOrientation);
