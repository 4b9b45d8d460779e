/*
 * Builds the controls that the panels of named objects share, and runs their font choice.
 * AddRadioRow fills a caller's button array that CheckedIndex later reads back by position.
 * ChooseKindFont goes through the sheet's options and the editor services' font dialog, then makes
 * the object take its kind's style.
 */
#include "app/panels/NamePanelControls.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/widgets/DialogParent.h"
#include "objects/DrawingObject.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace name_panel {

wxTextCtrl* NameField(wxWindow* panel, int id)
{
    auto* field = new wxTextCtrl(panel, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    field->SetMaxLength(253);
    return field;
}

void AddRadioRow(wxWindow* panel, wxSizer* row, wxRadioButton** buttons, int firstId,
                 std::initializer_list<unsigned> texts, int gap)
{
    // i both fills buttons[i] and offsets the id, so three texts from id 1200 give ids 1200, 1201
    // and 1202. Only the first button carries wxRB_GROUP, which starts a new group. The array must
    // hold as many buttons as there are texts.
    int i = 0;
    for (unsigned text : texts) {
        buttons[i] = new wxRadioButton(panel, firstId + i, pelmar::LoadResourceString(text), wxDefaultPosition, wxDefaultSize,
                                       i == 0 ? wxRB_GROUP : 0);
        row->Add(buttons[i], 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
        ++i;
    }
}

int CheckedIndex(wxRadioButton* const* buttons, int count)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->GetValue())
            return i;
    // With no button checked, the first option reads as chosen.
    return 0;
}

void ChooseKindFont(CTavrinDoc* sheet, CDrawingObject& object)
{
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    // Without a sheet or a top window no dialog appears, but the object still takes its kind's
    // style below.
    if (sheet && main) {
        wxClientDC dc(main);
        sheet->GetOptions().ChooseSlotFont(object.GetKind(), &dc, DialogParent(), [](wxWindow* owner, wxDC* context, LOGFONT& font) {
            return CEditorServices::Get().ChooseFont(owner, context, font);
        });
    }
    name_properties::TakeKindStyle(object);
}

wxString FontButtonText() { return pelmar::LoadResourceString(3717); }

wxString ColourButtonText() { return pelmar::LoadResourceString(3718); }

}  // namespace name_panel
