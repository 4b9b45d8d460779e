#pragma once
// A printout that draws on the printable area of the paper as a printer on
// the system the program comes from offers it: its pages are the size of the
// printable area, the drawing of each page starts at that area's top-left
// corner, and nothing is drawn outside it. A preview shows the page so on its
// paper.
#include <wx/print.h>

#include <functional>
#include <memory>

#include "app/printing/PrinterArea.h"
#include "platform/WinTypes.h"

class CAreaPrintout : public wxPrintout {
public:
    // Where the printable area comes from when the printout's page is not
    // it; asked when the printout is prepared (an unknown answer keeps the
    // whole page from the printer's pixels, from the drawing's origin).
    using AreaSource = std::function<CPrinterArea()>;
    void SetAreaSource(AreaSource source) { m_areaSource = std::move(source); }

    // Asks for the printable area (a printout that prepares more calls this
    // first).
    void OnPreparePrinting() override;
    // The printable area the printout was prepared for (millimetres).
    const CPrinterArea& GetArea() const { return m_area; }

    // What stops the running job (the toolkit prints every page it counted,
    // whatever a page answers); asked once, by the first page that fails.
    using JobStop = std::function<void()>;
    void SetJobStop(JobStop stop) { m_jobStop = std::move(stop); }
    // The first page of the last job or preview whose drawing failed; 0 when
    // none did.
    int GetFailedPage() const { return m_failedPage; }

protected:
    explicit CAreaPrintout(const wxString& title) : wxPrintout(title) {}

    // The printable size in whole millimetres, cut down (at least 1).
    CSize GetAreaMillimetres() const;
    // How much smaller than the printer's page the drawing context is: a
    // preview draws the page into a bitmap of its zoom.
    double GetDrawnScale() const;
    // Moves the context's origin to the printable area's corner, clips it to
    // the area and answers the area in the context's units (a drawing device
    // that sets clips of its own starts from it).
    wxRect BeginPage(wxDC& dc) const;
    // A DC over the same page that draws it as a preview's does, when the
    // printout's DC is a printer's; none when the printout's DC is drawn on
    // itself. The printer's own DC draws a copy with cairo's SOURCE operator,
    // which a PDF page takes only as pictures of its parts, and believes
    // cairo still has the colour it last gave it while cairo has put an
    // earlier one back (after each of the DC's polygons and ellipses, and
    // after each page): lines and text then go out in that earlier colour,
    // often a clear one, and whole pages came out empty.
    std::unique_ptr<wxDC> MakePageDC() const;
    // Ends the drawing of the page: false when the printout's drawing
    // context failed on it (whatever was drawn after that is lost), and the
    // job is then stopped: no page comes out empty without a word.
    bool EndPage(int page);

private:
    AreaSource m_areaSource;
    CPrinterArea m_area;
    JobStop m_jobStop;
    int m_failedPage = 0;
};
