#pragma once
// The part of the paper a print job can draw on, and where it lies in the
// job's drawing context. The toolkit reports the whole paper as the
// printout's page; where the drawing context's origin lies on it depends on
// the job (the paper's corner for a preview, a point the toolkit chooses for a
// printer), so a printout asks for the printable area here and draws from its
// corner.
#include <wx/cmndata.h>

#include <cmath>

#include "platform/WinTypes.h"

// Millimetres: the printable area's size, and its top-left corner from the
// drawing context's origin.
struct CPrinterArea {
    double left = 0, top = 0;
    double width = 0, height = 0;

    bool IsKnown() const { return width >= 1 && height >= 1 && width < 1e5 && height < 1e5; }
    // The size in whole millimetres, cut down: what fits on it.
    CSize WholeMillimetres() const
    {
        return CSize(static_cast<int>(std::floor(width + 1e-6)), static_cast<int>(std::floor(height + 1e-6)));
    }
};

// The printable area of the printer job running with this print data (the
// paper less the margins of the page set-up the print dialog handed to the
// job, in the page's orientation); unknown when no job has begun or the
// toolkit does not say.
CPrinterArea PrinterJobArea(const wxPrintData& data);

// The printable area a job will have on the print data's paper and
// orientation with the toolkit's default margins for that paper, measured
// from the paper's top-left corner (where a preview's drawing starts);
// unknown when the toolkit does not say.
CPrinterArea PaperArea(const wxPrintData& data);
