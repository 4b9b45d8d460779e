#pragma once
// A print job whose printer is a PDF file: the printout's pages drawn on a
// cairo PDF surface of the paper's size at a printer resolution of our
// choosing. The editor's own print path goes through the system's printers;
// this one serves where there is no printer (checks of the printed pages).
#include <wx/string.h>

#include "platform/WinTypes.h"

class wxPrintout;

// Prints every page of the printout into path on paper of paperMM
// (millimetres, the whole page printable) at dpi; false, with the reason in
// *error, when the file cannot be made.
bool PrintToPdf(wxPrintout& printout, const wxString& path, CSize paperMM, int dpi, wxString* error = nullptr);
