#pragma once
// One element of a symbol library: a drawing with one or more names. Each name
// is a full CSymbolRecord (prefix, description, show types, attributes); the
// names of an element share its parts per package, the default orientation of
// new instances and the drawing, which the element's store hands out as a
// stream (CLibraryStore::OpenSymbolStream).
#include <memory>
#include <vector>

#include <wx/string.h>

#include "symbols/DesignFileSymbol.h"
#include "symbols/LibraryStoreName.h"

class CLibraryStore;
class CLibraryStoreNameSet;
class CStream;
class CTavrinDoc;
class CXMLReader;
class CXMLWriter;

// The drawing elements inside a library file's SYMBOL ("Tavro", or
// "TavroSheets" with one "Tavro" per part) belong to the symbol-editor
// document of the element, not to the name set. The name set's XML reader
// hands them to this interface, which that document (or an importer that keeps
// the drawing some other way) implements.
class CLibraryDrawingReader {
public:
    virtual ~CLibraryDrawingReader() = default;
    // The reader has just returned the element (NextTag); the implementation
    // may step into it and must leave the reader at the same level. Whatever it
    // leaves unread of the element is skipped by the caller's next NextTag.
    // "Tavro": one drawing shared by every part.
    virtual void ReadSharedDrawing(CXMLReader& reader) = 0;
    // "TavroSheets": one drawing per part.
    virtual void ReadPartDrawings(CXMLReader& reader) = 0;
};

class CLibraryStoreNameSet {
public:
    // Legacy index record tags that carry a name set.
    enum : int {
        kIndexShort = 5,          // name, prefix, PPP, offset
        kIndexPlain = 8,          // name, description, prefix, PPP, offset
        kIndexExtended = 14,      // as 8, then one string that is dropped
        kIndexWithAttributes = 133,  // as 8 without offset, then count word and attributes
    };

    explicit CLibraryStoreNameSet(CLibraryStore* store = nullptr);
    // Copies and moves take the names, the store, PPP, ORIENTATION and id; the
    // names of the new set name it as their owner.
    CLibraryStoreNameSet(const CLibraryStoreNameSet& other);
    CLibraryStoreNameSet(CLibraryStoreNameSet&& other) noexcept;
    CLibraryStoreNameSet& operator=(const CLibraryStoreNameSet& other);
    CLibraryStoreNameSet& operator=(CLibraryStoreNameSet&& other) noexcept;
    virtual ~CLibraryStoreNameSet();

    // The set of a new element: one name "New symbol" (description "New
    // symbol", prefix "U?"), PPP 1, ORIENTATION 0, id -1.
    void Reset();

    // Name index (below GetCount), with its owner and index set to this set.
    CLibraryStoreName* GetEntry(int index);
    // Appends a copy owned by this set at the old count.
    void AddEntry(const CLibraryStoreName& name);
    // Replaces the list (the properties dialog's OK).
    void SetEntries(std::vector<CLibraryStoreName> names);
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const std::vector<CLibraryStoreName>& GetEntries() const { return m_names; }

    CLibraryStore* GetStore() const { return m_store; }
    void SetStore(CLibraryStore* store) { m_store = store; }
    // Key in the store (database symbol id, data offset of a file library);
    // -1 when not stored.
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

    // The stream holding the element's drawing, from the store; null when the
    // set has no store or the store has no drawing for it.
    std::unique_ptr<CStream> OpenStream() const;
    // The store's path; empty without a store.
    wxString GetStorePath() const;

    // A new definition for the sheet from name index: the name's record, this
    // set's PPP and id, and the drawing read from the store's stream. When
    // ORIENTATION is still 0 it takes the stream's stored default orientation
    // (a database record's; 0 for others). Null when there is no stream or
    // the drawing cannot be read.
    std::unique_ptr<CDesignFileSymbol> MakeDefinition(CTavrinDoc* sheet, int index);

    // Content of a library file's SYMBOL element; the reader is inside it and
    // is left at its end. PPP, ORIENTATION, and one name per DETAILS
    // (appended: the set is not cleared first); drawing elements go to
    // drawings, skipped when it is null.
    void ReadXml(CLibraryDrawingReader* drawings, CXMLReader& reader);
    // PPP, ORIENTATION, one DETAILS per name. The caller writes the drawing
    // and closes SYMBOL.
    void WriteXml(CXMLWriter& writer) const;

    // The body of a legacy index record (after its tag byte) into a reset set
    // and its only name. Tags 5, 8 and 14 end with the drawing offset, which
    // becomes the id; 133 ends after its attributes with id 0 (the index
    // reader sets the position of the inline drawing). Throws
    // CStreamException on a truncated record, a count the bytes left cannot
    // hold, or a tag that carries no name set.
    void ReadIndexRecord(CStream& stream, int tag);

    // Parts per package; default orientation code 0..3 of new instances.
    BYTE PPP = 1;
    int ORIENTATION = 0;

private:
    void AdoptNames();

    std::vector<CLibraryStoreName> m_names;
    CLibraryStore* m_store = nullptr;  // not owned
    int m_id = -1;
};
