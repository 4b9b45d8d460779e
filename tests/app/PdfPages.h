#pragma once
// What a printed PDF file holds, for the printing tests.
#include <wx/string.h>

// Pages of a PDF file as pdfinfo counts them; -1 when it cannot.
int PdfPages(const wxString& path);
