#pragma once
// The style panels' list of line styles: five entries drawn as lines of their
// pen styles (objects/StyleProperties gives the order of the entries).
#include <wx/odcombo.h>

class CStyleList : public wxOwnerDrawnComboBox {
public:
    // No entry is selected until a line's style picks one.
    CStyleList(wxWindow* parent, int id);

protected:
    // An entry is selected, and has the focus, when it is the current one of
    // the open list or the one the list shows while it has the keys. The entry
    // -1 (no style shown) gets only the focus rectangle.
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t) const override;
};
