#pragma once
// Reading the number fields of the dialogs: the text must be a
// number as a whole (the point as the decimal separator); otherwise the
// field is refused with the toolkit-style message and gets the focus.
#include <wx/string.h>

#include "model/AnalysisParameters.h"

#include <utility>
#include <vector>

class wxTextCtrl;
class wxWindow;

// A greyed field is never read: it shows what the dialog computed, and its
// value stays as it is. A number beyond kLargestFieldNumber is refused too. A refusal names the field as the screen shows it (its
// frame or page, and its label) and gives it the focus.
// The largest magnitude a number field takes: what a design file keeps of a
// number (an analysis value beyond it would not read back as it was).
inline constexpr double kLargestFieldNumber = CAnalysisParameterInfo::kMaxValue;
bool TakeNumberField(wxTextCtrl* field, double& value);
// The same, the refusal naming the field (as FieldName gives it).
bool TakeNumberField(wxTextCtrl* field, double& value, const wxString& name);
// A field's finite number without refusing it: false when there is none.
bool ReadNumberField(wxTextCtrl* field, double& value);
// A field a dialog reads as a number by a rule of its own (a leading number,
// a size the dialog keeps in step): noted as the readers here note theirs
// (CNumberFieldWatch).
void NoteNumberField(const wxWindow* field);
// A field's name for a message: its box and its label.
wxString FieldName(const wxString& box, const wxString& label);
// A field's name as the screen shows it: its frame's title (else its page's
// tab) and the label before it; empty when it has no label.
wxString ScreenFieldName(const wxWindow* field);
// The first field in use (single-line, not greyed) inside a window whose
// text is no number; null when there is none.
wxTextCtrl* FirstUnreadableField(wxWindow* window);
// The texts of such fields inside a window, to be shown again after the
// window is filled from its values: what was typed stays until OK refuses it.
std::vector<std::pair<wxTextCtrl*, wxString>> UnreadableTexts(wxWindow* window);
void RestoreTexts(const std::vector<std::pair<wxTextCtrl*, wxString>>& texts);
// Refuses a field with a message of the dialog's own: its page to the front,
// the message, then the focus in the field.
void RefuseField(wxTextCtrl* field, const wxString& message, long icon);
bool TakeIntegerField(wxTextCtrl* field, int& value);
// A whole number from 0 to the largest unsigned int.
bool TakeUnsignedField(wxTextCtrl* field, unsigned& value);
// Refuses a field whose whole number lies outside lo to hi with the
// toolkit-style message that names them ("Введите целое число от 1 до 1000.").
void RefuseOutsideRange(wxTextCtrl* field, long long lo, long long hi);
// Refuses a field whose text is no whole number ("Введите целое число.",
// named as the screen names the field).
void RefuseNotInteger(wxTextCtrl* field);
// The same for a number that need not be whole ("Введите число от 1 до 999.").
void RefuseNumberOutsideRange(wxTextCtrl* field, double lo, double hi);
// The same as an information message that names the field (as FieldName
// gives it): "Размер, поле «Ширина»: введите целое число от 2 до 10000.".
void RefuseNamedOutsideRange(wxTextCtrl* field, const wxString& name, long long lo, long long hi);

// A whole number from lo to hi; anything else (no number, a number outside)
// is refused as RefuseOutsideRange does, the field's page brought to the
// front first.
bool TakeIntegerInRange(wxTextCtrl* field, int lo, int hi, int& value);
// One letter from first to last, capital or not, as its place from 1 (first
// gives 1); anything else, an empty field too, is refused by name ("%s:
// введите букву от A до Z."), the field's page brought to the front first.
bool TakeLetterInRange(wxTextCtrl* field, char first, char last, int& index);

// A field's number as the dialogs' change rules read it: the leading number
// of its text, 0 when it begins with none.
double LeadingNumber(wxTextCtrl* field);
