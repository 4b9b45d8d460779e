#pragma once
// A library store for tests whose elements and drawings live in memory. Each
// element's drawing is kept as the bytes a file or database would hold. An
// element is served either as a plain stream (as a file library does: no
// stored orientation) or as a database record stream that carries the
// element's stored default orientation (and reads legacy strings in the
// record form). It takes stored elements like a database library.
#include <map>
#include <memory>
#include <vector>

#include "symbols/LibraryStore.h"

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
    bool Create(const wxString& path) override;
    bool ConvertTo(CLibraryStore& target) override { return false; }
    bool DeleteSymbol(const CLibraryStoreNameSet& element) override;
    bool StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing) override;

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
