/*
 * Binds the dialog's wxID_OK button so that `accept` runs first and a failed check leaves the
 * dialog open.
 */
#include "app/widgets/AcceptButton.h"

#include <utility>

#include <wx/dialog.h>

void BindAcceptButton(wxDialog* dialog, std::function<bool()> accept)
{
    dialog->Bind(
        wxEVT_BUTTON,
        [dialog, accept = std::move(accept)](wxCommandEvent&) {
            if (!accept())
                return;
            if (dialog->IsModal())
                dialog->EndModal(wxID_OK);
            else
                dialog->SetReturnCode(wxID_OK);
        },
        wxID_OK);
}
