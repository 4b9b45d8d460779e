#pragma once
// A printout that draws on the printable area of the paper as a printer on
// the system the program comes from offers it: its pages are the size of the
// printable area, the drawing of each page starts at that area's top-left
// corner, and nothing is drawn outside it. A preview shows the page so on its
// paper.
#include <wx/print.h>

#include <functional>

#include "app/widgets/PrinterArea.h"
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

private:
    AreaSource m_areaSource;
    CPrinterArea m_area;
};
