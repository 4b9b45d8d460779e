#pragma once
// The preview of a library symbol, shared by the windows that show one (the
// elements bar; later the replace dialog and the library window): the
// symbol's first part in its stored orientation, scaled to fill three
// quarters of the area, on white.
#include <functional>

#include <wx/window.h>

class CLibraryStoreName;
class wxDC;

// Paints the preview of the name (white only when null or unreadable) into
// the area of the DC, or an area of the size at the DC's origin.
void PaintSymbolPreview(wxDC& dc, const wxRect& area, CLibraryStoreName* name);
void PaintSymbolPreview(wxDC& dc, const wxSize& size, CLibraryStoreName* name);

// A window that paints itself through the given function (double-buffered),
// again whenever its size changes.
class CSymbolPreviewWindow : public wxWindow {
public:
    CSymbolPreviewWindow(wxWindow* parent, int id, std::function<void(wxDC&, const wxSize&)> paint);

private:
    std::function<void(wxDC&, const wxSize&)> m_paint;
};
