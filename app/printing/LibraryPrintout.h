#pragma once
// A library printed ten elements to a page: the library's path at the top of
// each page, "Page %d of %d" at the foot, and each element's row as on the
// screen (names and descriptions, then the preview), in the document's name
// order. Pages are the number of elements / 10 + 1, so a multiple of ten
// ends with an empty page.
#include "app/printing/AreaPrintout.h"

class CLibraryDoc;

class CLibraryPrintout : public CAreaPrintout {
public:
    explicit CLibraryPrintout(CLibraryDoc& library);

    int GetPageCount() const;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override { return page >= 1 && page <= GetPageCount(); }
    bool OnPrintPage(int page) override;

private:
    CLibraryDoc& m_library;
};
