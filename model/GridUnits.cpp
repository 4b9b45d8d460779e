/*
 * Converts the grid step and the capture range between internal units and millimetres or
 * thousandths of an inch, checks typed values against the options page's bounds and supplies the
 * unit labels. Steps use floating point; ranges use 64-bit integers, truncate, and are clamped to
 * int.
 */
#include "model/GridUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/NumberText.h"
#include "platform/SaturatingMath.h"
#include "platform/StringTable.h"

namespace grid_units {

namespace {
const wxString kInchSign = wxS(".001\"");
// String-table ids of the millimetre sign: alone, and with the leading space it
// takes after a number (as the cursor position shows it too).
constexpr unsigned kMillimetreSign = 3600;
constexpr unsigned kMillimetreSuffix = 2772;
}

double StepInUnits(double step, int units)
{
    // 50 tenths make 1 mm and 1270 tenths make an inch: a step of 100 gives 2 mm or about 78.74
    // thousandths.
    return units == kMillimetres ? step / 10.0 / 5.0 : 1000.0 * step / 1270.0;
}

wxString FormatStep(double step, int units)
{
    return wxString::FromAscii(pelmar::FormatGeneral(StepInUnits(step, units)).c_str());
}

wxString StepUnitText(int units)
{
    return units == kMillimetres ? pelmar::LoadResourceString(kMillimetreSign) : kInchSign;
}

double CheckedStep(double step) { return std::isfinite(step) && step > 0 ? step : kFineStep; }

double MinTypedStep(int units) { return units == kMillimetres ? 0.01 : 0.4; }

double MaxTypedStep(int units) { return units == kMillimetres ? 100 : 3937; }

bool IsTypedStepAccepted(const wxString& text, int units)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const double typed = pelmar::ParseDoublePrefix(std::string_view(utf8.data(), utf8.length()));
    // A value that is no positive finite number is accepted, since StepFromText turns it into the
    // fine step.
    if (!std::isfinite(typed) || typed <= 0)
        return true;
    return typed >= MinTypedStep(units) && typed <= MaxTypedStep(units);
}

double StepFromText(const wxString& text, int units)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const double typed = pelmar::ParseDoublePrefix(std::string_view(utf8.data(), utf8.length()));
    return CheckedStep(units == kMillimetres ? typed * 50.0 : typed * 1.27);
}

int RangeToUnits(int designUnits, int units)
{
    const std::int64_t range = designUnits;
    // Design units are 5 per mm and 127 per inch: 15 gives 3 mm or 150000 / 1270 = 118 after
    // truncation; 64 bits keep range · 10000 from overflowing.
    return pelmar::ClampToInt(units == kMillimetres ? range / 5 : range * 10000 / 1270);
}

int RangeFromUnits(int range, int units)
{
    const std::int64_t shown = range;
    // Truncation makes the round trip lossy: 118 · 1270 / 10000 = 14, not 15.
    return pelmar::ClampToInt(units == kMillimetres ? shown * 5 : shown * 1270 / 10000);
}

int MaxRangeInUnits(int units) { return RangeToUnits(kMaxRange, units); }

bool IsRangeAccepted(long long range, int units) { return range >= 0 && range <= MaxRangeInUnits(units); }

wxString RangeUnitText(int units)
{
    return units == kMillimetres ? pelmar::LoadResourceString(kMillimetreSuffix) : kInchSign;
}

}  // namespace grid_units
