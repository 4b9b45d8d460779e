#pragma once
// The arithmetic of the editing options: a sheet's grid step and the capture
// range of automatic connection shown and typed in millimetres or in
// thousandths of an inch. A grid step is in tenths of a design unit (50 = 1 mm,
// as CGridSettings keeps it); a capture range is in design units (5 = 1 mm).
#include <wx/string.h>

namespace grid_units {

enum Units : int { kMillimetres = 0, kInches = 1 };

// The step of a new sheet and the fine step ("Шаг сетки по умолчанию" and
// "Мелкий шаг сетки").
inline constexpr double kDefaultStep = 100.0;
inline constexpr double kFineStep = 50.0;

// The step in the units shown: millimetres or thousandths of an inch.
double StepInUnits(double step, int units);
// The same as the step field shows it ("%lg": 2, 78.7402, 39.3701).
wxString FormatStep(double step, int units);
// "мм" or the thousandth-of-an-inch sign ".001\"".
wxString StepUnitText(int units);
// A step typed in the units shown; text that is no number, a step of 0 or
// below and one that is not finite give the fine step.
double StepFromText(const wxString& text, int units);
// Any step that is not a finite number above 0 becomes the fine step.
double CheckedStep(double step);
// The typed steps the options page takes, in the units shown: 0.01 to 100 mm,
// or 0.4 to 3937 thousandths of an inch (both inside the steps a sheet takes,
// CGridSettings::kMinSpacing to kMaxSpacing). A text that gives the fine step
// (no number, 0 or below) is taken too.
double MinTypedStep(int units);
double MaxTypedStep(int units);
bool IsTypedStepAccepted(const wxString& text, int units);

// The capture range in the units shown, with integer arithmetic (whole
// millimetres, thousandths of an inch): 15 gives 3 and 118. Results beyond
// the int range stop at its ends.
int RangeToUnits(int designUnits, int units);
// Back to design units: 118 thousandths give 14, 3 millimetres 15.
int RangeFromUnits(int range, int units);

// The widest capture range, 100 mm: snapping looks at everything that near
// the pointer on every move, and no drawing asks for more.
inline constexpr int kMaxRange = 500;
// The ranges the options page takes, in the units shown: 0 to 100 mm, or 0
// to 3937 thousandths of an inch (both at most kMaxRange design units).
int MaxRangeInUnits(int units);
bool IsRangeAccepted(long long range, int units);
// " мм" (with its leading space) or ".001\"".
wxString RangeUnitText(int units);

}  // namespace grid_units
