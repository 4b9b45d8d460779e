#pragma once
// The fields of a dialog as a person finds them: its single-line text fields
// and number boxes (its pages' too, in the order they were made), the label
// read beside each, and the page of a property sheet each lies on.
#include <wx/string.h>

#include <vector>

class wxBookCtrlBase;
class wxTextCtrl;
class wxWindow;

// The single-line text fields inside the window.
void CollectFields(wxWindow& window, std::vector<wxTextCtrl*>& fields);
// The single-line text fields and number boxes (spin controls) inside the window.
std::vector<wxWindow*> EntryFields(wxWindow& window);
// What a person reads beside a field: the label, radio button or check box
// just before it, without its colon.
wxString LabelBeside(wxWindow& field);
// The page of a property sheet a field lies on; -1 outside a sheet.
int PageOf(wxBookCtrlBase* book, wxWindow* field);
