#pragma once
// A symbol library as the rest of the program sees it: a set of elements
// (CLibraryStoreNameSet) keyed by an id, a path, and a stream for each
// element's drawing. The chooser, the library window and list, the
// symbol-editor documents and the placing of symbols only call this
// interface. The stores over legacy index files and over library databases
// implement it; CMemoryLibraryStore below implements it over elements held in
// memory (libraries built by the program itself, and tests).
//
// The store owns its elements. Pointers to an element or to one of its names
// stay valid until the element is removed or the store re-reads its elements.
#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "model/Stream.h"
#include "symbols/LibraryStoreNameSet.h"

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
    virtual std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) = 0;
    // Opens the library at the path (without extension) and reads its elements.
    virtual void Open(const wxString& path) = 0;
    // True for the read-only legacy form that can only be converted.
    virtual bool IsLegacyFormat() const = 0;
    // Lets go of files held open between drawing requests (called whenever the
    // program goes idle).
    virtual void Close() = 0;

    // ---- shared by every store -----------------------------------------------------
    // Without extension; "Library" until the store is opened or created.
    const wxString& GetPath() const { return m_path; }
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

protected:
    void SetPath(const wxString& path) { m_path = path; }
    // Stores a copy of the element under id (replacing one held there) with
    // this store as its store and id as its id; returns the stored element.
    CLibraryStoreNameSet& PutElement(int id, const CLibraryStoreNameSet& element);
    bool EraseElement(int id) { return m_elements.erase(id) != 0; }
    void ClearElements() { m_elements.clear(); }

private:
    ElementMap m_elements;
    wxString m_path;
};

// A store whose elements and drawings live in memory. Each element's drawing
// is kept as the bytes a file or database would hold. An element is served
// either as a plain stream (as a file library does: no stored orientation) or
// as a database record stream that carries the element's stored default
// orientation (and reads legacy strings in the record form).
class CMemoryLibraryStore : public CLibraryStore {
public:
    // How an element's drawing is handed out.
    enum class StreamForm { Plain, DatabaseRecord };

    CMemoryLibraryStore();
    ~CMemoryLibraryStore() override;

    std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) override;
    // Takes the path; the elements held stay.
    void Open(const wxString& path) override;
    bool IsLegacyFormat() const override { return false; }
    void Close() override {}

    // Adds a copy of the element with a drawing. An element whose id is -1
    // gets the next free id (one past the largest, 1 for the first); another
    // id replaces the element held there. Returns the stored element.
    CLibraryStoreNameSet& AddElement(const CLibraryStoreNameSet& element, std::vector<BYTE> drawing,
                                     StreamForm form = StreamForm::Plain, int defaultOrientation = 0);
    // Adds a copy of the element without a drawing: OpenSymbolStream gives
    // null for it.
    CLibraryStoreNameSet& AddElementWithoutDrawing(const CLibraryStoreNameSet& element);
    // Removes the element and its drawing; false when there is none with the id.
    bool RemoveElement(int id);
    // The drawing bytes held for the element, or null.
    const std::vector<BYTE>* GetDrawing(int id) const;

private:
    struct Drawing {
        std::vector<BYTE> bytes;
        StreamForm form = StreamForm::Plain;
        int defaultOrientation = 0;
    };
    int NextId() const;
    CLibraryStoreNameSet& Insert(const CLibraryStoreNameSet& element);

    std::map<int, Drawing> m_drawings;
};
