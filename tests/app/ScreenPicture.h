#pragma once
// What the display shows of a window, for tests that look at what was drawn.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class CTavrinView;
class wxWindow;

// The window's pixels as the X server shows them, after the window painted.
wxImage ScreenPicture(wxWindow* window);
// The window's pixels as the X server shows them now: what is waiting to be
// painted is painted, nothing else is asked, so whatever a paint left on the
// screen stays in the picture.
wxImage ShownPicture(wxWindow* window);
// How many pixels differ between two pictures of one size (-1: sizes differ),
// by more than tolerance in some channel.
long DifferingPixels(const wxImage& a, const wxImage& b, int tolerance = 0);
// How many pixels are within tolerance of the colour in each channel.
long PixelsOfColour(const wxImage& image, const wxColour& colour, int tolerance = 24);
// Pixels where the sheet view's window, as it shows now, differs from a
// fresh paint of the sheet it is to show (the document's current sheet): what
// a stale picture (another sheet, leftovers of a change or of a tool, dots
// missing) makes, in the window's back buffer or on the screen. 0 when the
// window is right; the shading of slanted edges, which cairo rounds a few
// levels apart when it draws them in parts, is no difference.
long StaleSheetPixels(CTavrinView& view);
// The window's client area as the display shows it (its border left out).
wxImage ClientPicture(wxWindow* window);
// The smallest rectangle holding every pixel of the area (image coordinates)
// within tolerance of the colour; empty when there is none.
wxRect BoxOfColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 60);
