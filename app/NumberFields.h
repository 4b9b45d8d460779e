#pragma once
// Reading the number fields of the analysis dialogs: the text must be a
// number as a whole (the point as the decimal separator); otherwise the
// field is refused with the toolkit-style message and gets the focus.
class wxTextCtrl;

bool TakeNumberField(wxTextCtrl* field, double& value);
bool TakeIntegerField(wxTextCtrl* field, int& value);
