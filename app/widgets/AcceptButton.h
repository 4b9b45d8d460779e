#pragma once
// The OK button of a dialog that checks its values first: it ends the dialog
// with wxID_OK once `accept` holds; a dialog shown without a modal loop only
// takes the return code.
#include <functional>

class wxDialog;

void BindAcceptButton(wxDialog* dialog, std::function<bool()> accept);
