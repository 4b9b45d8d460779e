#pragma once
#include <wx/window.h>

#include <functional>

class wxDC;

// A window that paints itself through the given function (double-buffered),
// again whenever its size changes. Its sunken border is the preview's frame.
class CSymbolPreviewWindow : public wxWindow {
public:
    CSymbolPreviewWindow(wxWindow* parent, int id, std::function<void(wxDC&, const wxSize&)> paint);

private:
    std::function<void(wxDC&, const wxSize&)> m_paint;
};
