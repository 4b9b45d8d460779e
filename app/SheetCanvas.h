#pragma once
// The window that shows one sheet of a design: it paints the sheet's objects and
// title block through the drawing context, fitted to the window.
#include <wx/window.h>

class CTavrinDoc;

class CSheetCanvas : public wxWindow {
public:
    CSheetCanvas(wxWindow* parent, CTavrinDoc* sheet);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    CTavrinDoc* m_sheet;
};
