#include "app/widgets/DialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/StringTable.h"

wxBoxSizer* NewDialogButtonRow(wxWindow* dialog, unsigned acceptText, unsigned cancelText, AcceptOnEnter enter)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    auto* accept = new wxButton(dialog, wxID_OK, pelmar::LoadResourceString(acceptText));
    if (enter == AcceptOnEnter::Yes)
        accept->SetDefault();
    row->Add(accept, 0, wxRIGHT, 8);
    row->Add(new wxButton(dialog, wxID_CANCEL, pelmar::LoadResourceString(cancelText)));
    return row;
}
