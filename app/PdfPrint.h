#pragma once
// A print job whose printer is a PDF file: the printout's pages drawn on a
// cairo PDF surface of the paper's size at a printer resolution of our
// choosing. The editor's own print path goes through the system's printers;
// this one serves where there is no printer (checks of the printed pages).
#include <wx/string.h>

#include "platform/WinTypes.h"

class wxPrintout;

// The strips along the paper's edges a printer cannot print on (millimetres).
struct CPrinterMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Prints every page of the printout into path on paper of paperMM at dpi;
// false, with the reason in *error, when the file cannot be made. Without
// margins the whole paper is printable. With margins the job acts as the
// toolkit's printers do: the printout is told the whole paper as its page,
// its drawing starts at the corner of the printable area and whatever falls
// on the margins is lost.
bool PrintToPdf(wxPrintout& printout, const wxString& path, CSize paperMM, int dpi, wxString* error = nullptr,
                const CPrinterMargins& margins = {});
