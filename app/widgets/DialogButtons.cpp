#include "app/widgets/DialogButtons.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/StringTable.h"

wxBoxSizer* NewDialogButtonRow(wxWindow* dialog, unsigned acceptText, unsigned cancelText, AcceptOnEnter enter)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    auto* accept = new wxButton(dialog, wxID_OK, pelmar::LoadResourceString(acceptText));
    if (enter == AcceptOnEnter::Yes) {
        accept->SetDefault();
        // Enter typed into a plain one-line field presses the accepting
        // button, so the typed text is taken: the toolkit's own default
        // button does not always answer a field's Enter.
        dialog->Bind(wxEVT_CHAR_HOOK, [dialog, accept](wxKeyEvent& event) {
            auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            const bool plainField = field && wxGetTopLevelParent(field) == dialog && field->IsSingleLine() &&
                                    !field->HasFlag(wxTE_PROCESS_ENTER) && !dynamic_cast<wxComboBox*>(field->GetParent());
            if (event.GetKeyCode() != WXK_RETURN || event.GetModifiers() != wxMOD_NONE || !plainField ||
                !accept->IsEnabled()) {
                event.Skip();
                return;
            }
            wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
            press.SetEventObject(accept);
            accept->GetEventHandler()->ProcessEvent(press);
        });
    }
    row->Add(accept, 0, wxRIGHT, 8);
    row->Add(new wxButton(dialog, wxID_CANCEL, pelmar::LoadResourceString(cancelText)));
    return row;
}
