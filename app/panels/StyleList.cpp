/*
 * An owner-drawn, read-only combo box of line styles. Each row is painted as a horizontal line in
 * the entry's pen style. The letter strings only give the combo its items; they are never drawn.
 */
#include "app/panels/StyleList.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "objects/StyleProperties.h"

namespace sp = style_properties;

namespace {

// How each entry's pen looks in the list.
wxPenStyle ListPenStyle(int penStyle)
{
    // Any number outside 1 to 4, including 0, draws solid.
    switch (penStyle) {
    case 1: return wxPENSTYLE_LONG_DASH;
    case 2: return wxPENSTYLE_DOT;
    case 3: return wxPENSTYLE_DOT_DASH;
    case 4: return wxPENSTYLE_SHORT_DASH;
    default: return wxPENSTYLE_SOLID;
    }
}

}  // namespace

CStyleList::CStyleList(wxWindow* parent, int id)
{
    const wxString letters[] = {wxS("a"), wxS("b"), wxS("c"), wxS("d"), wxS("e")};
    // The width is 50 dialog units in pixels; a height of -1 keeps the toolkit's default.
    Create(parent, id, wxString(), wxDefaultPosition, wxSize(parent->ConvertDialogToPixels(wxSize(50, 1)).x, -1),
           sp::kStyleEntries, letters, wxCB_READONLY);
    SetSelection(wxNOT_FOUND);
}

void CStyleList::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    // Item -1 is the closed control with nothing selected. It gets no fill, only the dotted frame,
    // drawn black there and white over a highlighted row.
    if (item >= 0) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
        dc.DrawRectangle(rect);
    }
    if (selected) {
        dc.SetPen(wxPen(item >= 0 ? *wxWHITE : *wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    }
}

void CStyleList::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item < 0)
        return;
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    dc.SetPen(wxPen(selected ? *wxWHITE : *wxBLACK, 1, ListPenStyle(sp::PenStyleOfEntry(item))));
    const int y = rect.y + rect.height / 2;
    // The line is inset 3 px on the left and 6 px on the right, at the row's vertical centre.
    dc.DrawLine(rect.x + 3, y, rect.x + rect.width - 6, y);
}

// Every row is 18 DIPs tall, scaled to the screen's resolution.
wxCoord CStyleList::OnMeasureItem(size_t) const { return FromDIP(18); }
