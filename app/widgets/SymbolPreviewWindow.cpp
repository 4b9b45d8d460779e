/*
 * Hosts a preview whose picture comes from the caller's function: each paint hands it a buffered
 * DC and the client size, and each resize repaints it.
 */
#include "app/widgets/SymbolPreviewWindow.h"

#include <wx/dcbuffer.h>

#include <utility>

CSymbolPreviewWindow::CSymbolPreviewWindow(wxWindow* parent, int id, std::function<void(wxDC&, const wxSize&)> paint)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(-1, 120), wxBORDER_SUNKEN), m_paint(std::move(paint))
{
    // The function paints the whole client area, so nothing is erased first; wxAutoBufferedPaintDC
    // relies on this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        m_paint(dc, GetClientSize());
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
}
