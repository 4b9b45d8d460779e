#pragma once
// Printing of the text viewer's text: lines one under the other in a
// fixed-pitch font whose character cell is one 10-point line, 1.5 cells apart,
// from a top and left margin of the size of "_____", down to two lines above
// the bottom of the printable area. Lines end at CR LF or LF; a text ending in
// a line end ends with an empty line; long lines are not wrapped (they run
// off the paper); an empty text has no pages.
#include <vector>

#include "app/printing/AreaPrintout.h"

class CTextPrintout : public CAreaPrintout {
public:
    CTextPrintout(const wxString& text, const wxString& title);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // After OnPreparePrinting.
    int GetPageCount() const { return static_cast<int>(m_pageStarts.size()); }
    int GetLinesPerPage() const { return m_linesPerPage; }
    const std::vector<wxString>& GetLines() const { return m_lines; }

    // The text's lines as printed.
    static std::vector<wxString> SplitLines(const wxString& text);

private:
    // Scales a preview's DC to the page, puts the printing font on the DC and
    // measures its cell.
    void UseFont(wxDC& dc);

    std::vector<wxString> m_lines;
    std::vector<size_t> m_pageStarts;
    int m_linesPerPage = 1;
    wxSize m_cell;  // "_____": the margins and the line's height
};
