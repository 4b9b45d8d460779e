#pragma once
// What a printed PDF file holds, for the printing tests.
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// Pages of a PDF file as pdfinfo counts them; -1 when it cannot.
int PdfPages(const wxString& path);
// Page n of the PDF as pdftoppm draws it at dpi (prefix names the picture
// file it writes); an invalid image when it cannot.
wxImage PdfPageImage(const wxString& path, int page, const wxString& prefix, int dpi);
// The lines pdftotext finds on page n of the PDF, empty ones left out, with
// one space between words (textFile names the file it writes).
std::vector<wxString> PdfPageLines(const wxString& path, int page, const wxString& textFile);
// Dots of the picture darker than mid grey outside the rectangle grown by so
// many dots: what a page put beside where it may print.
int DarkDotsOutside(const wxImage& image, const wxRect& inside, int tolerance);
