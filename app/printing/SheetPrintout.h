#pragma once
// Printing of a design's sheets: each sheet at the print scale (100 % prints a
// design unit as 0.2 mm), tiled over as many pages of the printable area as
// that scale needs. Pages run down each column of tiles, then to the next
// column; with every sheet printed, consecutive pages cycle through the
// sheets (page 1 is the first tile of sheet 1, page 2 the first tile of sheet
// 2, ...).
#include "app/printing/AreaPrintout.h"
#include "app/printing/PrintLayout.h"
#include "platform/WinTypes.h"

class CMultiSheetDoc;

// The choices a print job is made with.
struct CPrintOptions {
    double scalePercent = 100.0;
    bool allSheets = true;
    bool blackAndWhite = false;
    // Print each sheet at the largest scale that fits it on one page of the
    // printable area the job finds, within the scales the print dialog takes
    // (the scale above is then only the guess the print dialog showed).
    bool fitToPage = false;
};

// Reads the stored print scale and black-and-white choice; a scale the print
// dialog does not take prints at 100 %.
CPrintOptions StoredPrintOptions(bool allSheets);

class CSheetPrintout : public CAreaPrintout {
public:
    // current is the sheet printed when not every sheet is.
    CSheetPrintout(CMultiSheetDoc& design, int current, const CPrintOptions& options, const wxString& title);

    // A line along the sheet's top or left edge is centred on it: the tiles
    // start so far (design units) above and left of the sheet, so the line
    // prints whole. The frame's right and bottom lines lie inside the sheet
    // by more than that.
    static constexpr double kEdge = 1.0;

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // After OnPreparePrinting: the tiles of each sheet and the pages in all.
    const CPrintLayout& GetLayout() const { return m_layout; }
    int GetPageCount() const { return m_pages; }
    // The sheet and the top-left design point a page shows (tiles of the
    // printable size from kEdge before the sheet's corner).
    struct PagePlace {
        int sheet;
        double x, y;
    };
    PagePlace PlacePage(int page) const;

    // The printable page (millimetres) the job tiles by, and its scale.
    CSize GetPageMillimetres() const { return m_pageMM; }
    double GetScalePercent() const { return m_options.scalePercent; }
    // A fitted job: whether the sheet's fit scale lay within the print
    // dialog's scales, so that it may serve other designs.
    bool IsFitWithinDialogScales() const { return m_fitWithinDialogScales; }

private:
    CMultiSheetDoc& m_design;
    int m_current;
    CPrintOptions m_options;
    CPrintLayout m_layout;
    CSize m_pageMM;
    int m_pages = 0;
    bool m_fitWithinDialogScales = false;
};
