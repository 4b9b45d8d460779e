#pragma once
// The pieces the analysis dialogs build their number fields from: a row of
// label, number field and unit in a three-column grid, the number as the
// fields show it, and the run button that closes only when the values hold.
#include <wx/string.h>

#include "app/widgets/AcceptButton.h"

class wxDialog;
class wxBoxSizer;
class wxFlexGridSizer;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// The table's units, field refusals and boxes the analysis dialogs share.
namespace analysis_text {
constexpr unsigned kStopRange = 3506;
constexpr unsigned kStepRange = 3507;
constexpr unsigned kStepBelowStop = 3508;
constexpr unsigned kMaxStepRange = 3509;
constexpr unsigned kMaxStepBelowStop = 3510;
constexpr unsigned kSeconds = 3511;
constexpr unsigned kHertz = 3512;
constexpr unsigned kDegrees = 3513;
// The boxes of the integration step and the initial conditions.
constexpr unsigned kTmaxBox = 3223;
constexpr unsigned kIcBox = 3224;
}  // namespace analysis_text

// The widest number a field shows (15 significant digits), which sets its width.
extern const wxChar* const kWidestFieldNumber;

// A number as the fields show it, with `digits` significant digits.
wxString FieldNumber(double value, int digits);

// Widens a field to hold `widest`.
void SetFieldWidth(wxTextCtrl* field, const wxString& widest = kWidestFieldNumber);

// Lets only digits into the field: other characters typed are dropped, and a
// pasted text that holds any is not pasted. Keys that move or delete pass.
void AcceptDigitsOnly(wxTextCtrl* field);

// The row of "Расчет" (the default button) and "Отмена" at the foot of an
// analysis dialog, added to sizer.
void AddRunButtons(wxWindow* dialog, wxSizer* sizer);

// A grid of label, field and unit rows; the field column takes the extra width.
wxFlexGridSizer* NewUnitGrid();

// Adds a label, a number field of the given id and its unit (may be empty) as
// one row of a grid from NewUnitGrid.
wxTextCtrl* AddUnitField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label,
                         const wxString& unit, const wxString& widest = kWidestFieldNumber);

// The "given" line of a choice box: its radio button, then its field, then
// the unit, the field taking the extra width.
wxBoxSizer* NewGivenRow(wxWindow* frame, int choiceId, const wxString& label, int fieldId, const wxString& unit,
                        wxRadioButton*& choice, wxTextCtrl*& field, const wxString& widest = kWidestFieldNumber);
