#pragma once
// Reading the number fields of the dialogs: the text must be a
// number as a whole (the point as the decimal separator); otherwise the
// field is refused with the toolkit-style message and gets the focus.
class wxTextCtrl;

bool TakeNumberField(wxTextCtrl* field, double& value);
bool TakeIntegerField(wxTextCtrl* field, int& value);
// A whole number from 0 to the largest unsigned int.
bool TakeUnsignedField(wxTextCtrl* field, unsigned& value);
// Refuses a field whose whole number lies outside lo to hi with the
// toolkit-style message that names them ("Введите целое число от 1 до 1000.").
void RefuseOutsideRange(wxTextCtrl* field, long long lo, long long hi);

// A field's number as the dialogs' change rules read it: the leading number
// of its text, 0 when it begins with none.
double LeadingNumber(wxTextCtrl* field);
