#include "app/printing/TextPrintout.h"

#include <algorithm>
#include <cmath>

CTextPrintout::CTextPrintout(const wxString& text, const wxString& title)
    : CAreaPrintout(title), m_lines(SplitLines(text))
{
}

std::vector<wxString> CTextPrintout::SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    if (text.empty())
        return lines;
    wxString line;
    for (auto it = text.begin(); it != text.end(); ++it) {
        if (*it == '\n') {
            if (!line.empty() && line.Last() == '\r')
                line.RemoveLast();
            lines.push_back(line);
            line.clear();
        } else {
            line += *it;
        }
    }
    lines.push_back(line);  // after a final line end: an empty last line
    return lines;
}

void CTextPrintout::UseFont(wxDC& dc)
{
    // A preview draws the page into a bitmap of its zoom, smaller than the
    // printer's page: the same drawing is scaled onto it.
    const double scale = GetDrawnScale();
    if (scale != 1.0)
        dc.SetUserScale(scale, scale);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // One line is 10 points high: the font's cell (ascent and descent) is
    // made that height as this DC measures it. Made again for every DC: a
    // preview's scaled DC does not size a font as the printer's does.
    const int line = std::max(1, ppiY * 10 / 72);
    wxFont font(wxFontInfo(wxSize(0, line)).Family(wxFONTFAMILY_TELETYPE));
    dc.SetFont(font);
    const wxSize cell = dc.GetTextExtent(wxS("Ag"));
    if (cell.y > 0 && cell.y != line) {
        const double size = static_cast<double>(line) * line / cell.y;
        font.SetPixelSize(wxSize(0, std::max(1, static_cast<int>(std::lround(size)))));
        dc.SetFont(font);
    }
    m_cell = dc.GetTextExtent(wxS("_____"));
    if (m_cell.y <= 0)
        m_cell.y = line;
}

void CTextPrintout::OnPreparePrinting()
{
    m_pageStarts.clear();
    CAreaPrintout::OnPreparePrinting();
    wxDC* dc = GetDC();
    if (!dc)
        return;
    UseFont(*dc);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const int line = std::max(1, ppiY * 10 / 72);
    const int pageHeight = static_cast<int>(GetArea().height * ppiY / 25.4);
    // Lines go on while the next one starts above two lines from the bottom.
    const int advance = std::max(1, m_cell.y * 3 / 2);
    m_linesPerPage = 0;
    for (int y = m_cell.y; y < pageHeight - 2 * line; y += advance)
        ++m_linesPerPage;
    m_linesPerPage = std::max(1, m_linesPerPage);
    for (size_t start = 0; start < m_lines.size(); start += m_linesPerPage)
        m_pageStarts.push_back(start);
}

void CTextPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = GetPageCount();
}

bool CTextPrintout::HasPage(int page) { return page >= 1 && page <= GetPageCount(); }

bool CTextPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    UseFont(*dc);
    BeginPage(*dc);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    const int advance = std::max(1, m_cell.y * 3 / 2);
    const size_t start = m_pageStarts[page - 1];
    const size_t end = std::min(m_lines.size(), start + m_linesPerPage);
    int y = m_cell.y;
    for (size_t i = start; i < end; ++i, y += advance)
        dc->DrawText(m_lines[i], m_cell.x, y);
    return EndPage(page);
}
