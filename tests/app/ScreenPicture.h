#pragma once
// What the display shows of a window, for tests that look at what was drawn.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// The window's pixels as the X server shows them, after the window painted.
wxImage ScreenPicture(wxWindow* window);
// The window's client area as the display shows it (its border left out).
wxImage ClientPicture(wxWindow* window);
// How many pixels differ between two pictures of one size (-1: sizes differ).
long DifferingPixels(const wxImage& a, const wxImage& b);
// How many pixels are within tolerance of the colour in each channel.
long PixelsOfColour(const wxImage& image, const wxColour& colour, int tolerance = 24);
// The smallest rectangle holding every pixel of the area (image coordinates)
// within tolerance of the colour; empty when there is none.
wxRect BoxOfColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 60);
