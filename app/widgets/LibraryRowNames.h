#pragma once
// The left part of a library row, as the library window and its printout
// draw it: each name of the element over its description, in columns that
// break when the next line would stand below the row's height less 40 units.
#include <wx/font.h>

class CLibraryStoreNameSet;
class wxDC;

// The names' font (cells 16 units high) or the descriptions' (14), both a
// typewriter face, as the DC measures them; unit is its pixels per unit.
wxFont LibraryRowFont(wxDC& dc, bool name, double unit);

// Draws the names and descriptions of the element into the row whose top is
// at top (pixels of the DC, rowHeight high); unit is the pixels per design
// unit (1 on the screen). Returns where the row's picture area begins: 30
// units after the last column, and never before 250.
int PaintLibraryRowNames(wxDC& dc, const CLibraryStoreNameSet& element, int top, int rowHeight, double unit);
