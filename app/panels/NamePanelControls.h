#pragma once
// What the panels of named objects share (text, net label, power symbol,
// pin): the name field, rows of radio buttons, and the font and colour
// buttons of the text and label panels.
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/string.h>

#include <initializer_list>

#include "app/panels/EditDlg.h"
#include "app/widgets/PickColor.h"
#include "objects/NameProperties.h"

class CDrawingObject;
class CTavrinDoc;
class wxRadioButton;
class wxTextCtrl;
class wxWindow;

namespace name_panel {

// The name field: Enter is the panel's, at most 253 characters.
wxTextCtrl* NameField(wxWindow* panel, int id);
// Radio buttons of one group, in a row; texts are string table ids.
void AddRadioRow(wxWindow* panel, wxSizer* row, wxRadioButton** buttons, int firstId,
                 std::initializer_list<unsigned> texts, int gap);
// The index of the checked button, 0 when none is.
int CheckedIndex(wxRadioButton* const* buttons, int count);
// "Шрифт": the font of the sheet's slot for the object's kind, which the
// object then takes (also when the dialog was cancelled).
void ChooseKindFont(CTavrinDoc* sheet, CDrawingObject& object);
// Labels of the font and colour buttons.
wxString FontButtonText();
wxString ColourButtonText();

// The font and colour buttons (1022, 1014) of the text and label panels, for
// the object object(panel) gives.
template <typename Object>
void AddFontAndColour(CEditDlg* panel, wxSizer* row, int gap, Object* (*object)(CEditDlg*))
{
    auto* font = new wxButton(panel, 1022, FontButtonText());
    auto* colour = new wxButton(panel, 1014, ColourButtonText());
    row->Add(font, 0, wxRIGHT, gap);
    row->Add(colour, 0);
    font->Bind(wxEVT_BUTTON, [panel, object](wxCommandEvent&) {
        panel->SetAcceleratorsFirst(false);
        if (Object* o = object(panel))
            panel->ChangeAsOneStep([panel, o] { ChooseKindFont(panel->GetSheet(), *o); });
    });
    colour->Bind(wxEVT_BUTTON, [panel, object](wxCommandEvent&) {
        panel->SetAcceleratorsFirst(false);
        if (Object* o = object(panel)) {
            COLORREF c = o->GetColour();
            if (PickColor(c))
                panel->ChangeAsOneStep([o, c] { name_properties::SetColour(*o, c); });
        }
    });
}

}  // namespace name_panel
