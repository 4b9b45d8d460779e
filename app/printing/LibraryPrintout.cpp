#include "app/printing/LibraryPrintout.h"

#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

#include "app/widgets/LibraryRowNames.h"
#include "app/widgets/SymbolPreview.h"
#include "platform/StringTable.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"

namespace {

constexpr int kRowsPerPage = 10;

}  // namespace

CLibraryPrintout::CLibraryPrintout(CLibraryDoc& library) : CAreaPrintout(library.GetTitle()), m_library(library) {}

int CLibraryPrintout::GetPageCount() const { return m_library.GetCount() / kRowsPerPage + 1; }

void CLibraryPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = GetPageCount();
}

bool CLibraryPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    // The printable area in printer dots; a preview draws it into a smaller
    // bitmap.
    const double preview = GetDrawnScale();
    const wxRect area = BeginPage(*dc);
    const int width = area.width;
    const int height = area.height;
    // Screen pixels of the window's rows become printer dots at the
    // printer's resolution.
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const double unit = (ppiY > 0 ? ppiY / 96.0 : 1.0) * preview;
    const auto u = [unit](double v) { return static_cast<int>(v * unit); };
    const wxFont header(wxFontInfo(wxSize(0, u(16))).Family(wxFONTFAMILY_SWISS).FaceName(wxS("Arial")));
    dc->SetTextForeground(*wxBLACK);
    dc->SetFont(header);
    dc->DrawText(m_library.GetTitle(), u(5), 0);
    const wxString foot = wxString::Format(pelmar::ResourceText(3420), page, GetPageCount());
    dc->DrawText(foot, u(5), height - u(25));

    const int rowHeight = (height - u(100)) / kRowsPerPage;
    const int first = (page - 1) * kRowsPerPage;
    std::vector<wxRect> pictures;
    for (int row = 0; row < kRowsPerPage; ++row) {
        CLibraryStoreNameSet* element = m_library.FindElementByIndex(first + row);
        if (!element)
            break;
        const int y = u(50) + row * rowHeight;
        dc->SetPen(wxPen(wxColour(0xC0, 0xC0, 0xC0)));
        dc->DrawLine(0, y, width, y);
        const int pictureAt = PaintLibraryRowNames(*dc, *element, y, rowHeight, unit);
        pictures.emplace_back(pictureAt, y + 1, width - pictureAt, rowHeight - 1);
    }
    // Each picture is drawn into a bitmap of its size and put on the page:
    // a printer's drawing surface does not take the preview's own drawing
    // more than once a page. The bitmap's white is left out, so that the page
    // and the rows' lines show through as on the screen.
    for (size_t row = 0; row < pictures.size(); ++row) {
        const wxRect& area = pictures[row];
        CLibraryStoreNameSet* element = m_library.FindElementByIndex(first + static_cast<int>(row));
        if (area.width <= 0 || area.height <= 0 || !element || element->GetCount() == 0)
            continue;
        wxBitmap picture(area.width, area.height, 24);
        {
            wxMemoryDC memory(picture);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            PaintSymbolDrawing(memory, wxRect(wxPoint(0, 0), area.GetSize()), element->GetEntry(0), kLibraryRowPreview,
                               width, unit);
        }
        picture.SetMask(new wxMask(picture, *wxWHITE));
        dc->DrawBitmap(picture, area.x, area.y, true);
    }
    return EndPage(page);
}
