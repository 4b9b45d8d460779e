#pragma once
// The preview of a library symbol, shared by the windows that show one (the
// elements bar, the replace dialog, the library window and its printout): the
// symbol's first part in its stored orientation, centred in an area and
// scaled so that it fills three quarters of it, within the limits of the
// window that shows it.
#include <functional>

#include <wx/window.h>

class CLibraryStoreName;
class wxDC;

// How far a preview may scale its symbol, in percent of the unit (one pixel
// per design unit on the screen); least 0 sets no lower limit.
struct SymbolPreviewScale {
    double most = 100;
    double least = 0;
};
// The elements bar: never above 90 %.
inline constexpr SymbolPreviewScale kChooserBarPreview{90, 0};
// The replace dialog: never enlarged beyond 100 %.
inline constexpr SymbolPreviewScale kReplaceDialogPreview{100, 0};
// A library row: between 2 % and 100 %.
inline constexpr SymbolPreviewScale kLibraryRowPreview{100, 2};

// Paints the drawing of the name's element centred in the area of the DC,
// over what is there already: no background and no frame (a row keeps its
// highlight under it). The scale fits three quarters of fitWidth (0: the
// area's width) and of the area's height; unit is the pixels per design unit
// at 100 %. A null or unreadable name paints nothing.
void PaintSymbolDrawing(wxDC& dc, const wxRect& area, CLibraryStoreName* name, const SymbolPreviewScale& limits,
                        int fitWidth = 0, double unit = 1);
// A preview window's picture of the given size: white, with the drawing.
void PaintSymbolPreview(wxDC& dc, const wxSize& size, CLibraryStoreName* name, const SymbolPreviewScale& limits);
