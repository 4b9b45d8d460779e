#pragma once
// The legacy file library: an index file (the path with ".idx") listing the
// elements and their names, and the drawings, kept in one data file (".m"
// and a two-digit number) or inside the index itself. The store is read-only:
// it lists its elements and hands out streams over their drawings, and can be
// converted into a database library.
//
// The files come from elsewhere: every count, length and offset read from
// them is checked against the file's size before it is used, and a damaged
// index is reported naming the library, keeping the elements read before the
// damage.
#include <memory>

#include "symbols/LibraryStore.h"

class CLibraryFile : public CLibraryStore {
public:
    // The data file number that means "the index file itself".
    static constexpr int kIndexHoldsDrawings = 255;
    // Index record tags besides the element records of CLibraryStoreNameSet.
    static constexpr int kDataFileRecord = 4;

    CLibraryFile();
    ~CLibraryFile() override;

    // A stream over the data file at the element's offset; null (after
    // message 1021 when the data file is missing) when there is none.
    std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) override;
    // Reads path + ".idx".
    void Open(const wxString& path) override;
    bool IsLegacyFormat() const override { return true; }
    void Close() override {}
    // Only takes the path: a file library is never written.
    bool Create(const wxString& path) override;
    // Copies every element with its drawing and attributes into the target
    // (created at this path), and only when all are in renames the index to
    // ".idx.old". On failure the index stays and the target's new file goes.
    bool ConvertTo(CLibraryStore& target) override;
    // Message 1114; nothing is deleted.
    bool DeleteSymbol(const CLibraryStoreNameSet& element) override;
    // A file library takes no elements: false, silently.
    bool StoreSymbol(CLibraryStoreNameSet& element, CTavrinMultiSymbolDoc& drawing) override;
    // The data file missing, or ending before the element's drawing starts.
    wxString DrawingFault(const CLibraryStoreNameSet& element) override;

    // The file holding the drawings: the index for 255, else ".m" and the
    // number, at least two digits. Both names, like the index's, are taken
    // as the files are named, whatever the case of their extensions.
    wxString GetDataFileName() const;
    int GetDataFileNumber() const { return m_dataFileNumber; }
    static wxString IndexFileName(const wxString& path);

private:
    void ReadIndex();

    int m_dataFileNumber = kIndexHoldsDrawings;
};
