// The transient, AC, operating-point and DC sweep lines, and the output
// texts' lines and variables.
#include "netlist/SpiceAnalysis.h"

#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "platform/TextPieces.h"

#include <cmath>

namespace {

// String-table number of the x-axis label that the DC sweep plot lines add.
constexpr unsigned kSweepLabel = 3502;        // the plot label of a sweep's axis

using analysis_line::E;

class TranLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDIT5tr; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        // The times are written step, stop, then start, each followed by a blank.
        wxString out = wxS(".tran ") + E(v.mTSTEP) + wxS(" ") + E(v.mTSTOP) + wxS(" ") + E(v.mTSTART) + wxS(" ");
        // The maximum step is written only when its radio choice is 1, and "uic" only when the
        // initial-condition choice is 1.
        if (v.mRadioTMAX == 1)
            out << E(v.mTMAX) << wxS(" ");
        if (v.mRadioIC == 1)
            out << wxS("uic");
        out << wxS("\n*#run\n");
        // Each output line becomes one plot, with " shift" added when the shift box is checked.
        for (const wxString& line : SplitOutputLines(v.mEDIT5tr))
            out << wxS("*#plot ") << line << (v.mCHECK_SHIFT ? wxS(" shift") : wxS("")) << wxS("\n");
        return out;
    }
};

class ACLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDIT5; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        using P = CAnalysisParameters;
        // A stored index outside its list (a damaged or later file) is the
        // list's default, as the dialog shows it: the sweep is always written.
        const double start = v.mF1 * FrequencyUnitHertz(ShownChoice(&P::mCombo2, v.mCombo2));
        const double stop = v.mF2 * FrequencyUnitHertz(ShownChoice(&P::mCombo3, v.mCombo3));
        const int scale = ShownChoice(&P::mCombo1, v.mCombo1);
        const int sweep = ShownChoice(&P::mCombo4, v.mCombo4);
        // The sweep index comes through ShownChoice, so it is a valid index into this three-entry
        // list.
        static const char* const kSweeps[] = {"dec", "lin", "oct"};
        wxString out;
        out << wxS(".ac ") << kSweeps[sweep] << wxString::Format(wxS(" %d "), v.mNF) << E(start) << wxS(" ") << E(stop)
            << wxS(" ");
        out << wxS("\n*#run\n");
        for (const wxString& line : SplitOutputLines(v.mEDIT5)) {
            const std::vector<wxString> names = SplitOutputVariables(line);
            wxString phase = wxS("*#plot "), magnitude = wxS("*#plot "), plain;
            for (const wxString& name : names) {
                phase << wxS("ph(") << name << wxS(") ");
                // Scale 2 plots the magnitude in dB; scale 1 asks for log axes below, "ylog" for a
                // linear sweep and "loglog" otherwise.
                magnitude << (scale == 2 ? wxS("db(mag(") + name + wxS(")) ") : wxS("mag(") + name + wxS(") "));
                plain << name << wxS(" ");
            }
            if (scale == 1)
                magnitude << (sweep == 1 ? wxS("ylog ") : wxS("loglog "));
            out << phase << wxS("\n") << magnitude << wxS("\n");
            if (v.mCHECK1ac == 1)
                out << wxS("*#plot ") << plain << wxS("polar\n");
            if (v.mCHECK2ac_Smith == 1)
                out << wxS("*#plot ") << plain << wxS("smith\n");
            // The unwrapped phase is taken from the last variable of the line only.
            if (v.mCHECK3ac_Phase == 1 && !names.empty())
                out << wxS("*#let phase=unwrap(ph(") << names.back() << wxS("))\n*#plot phase\n");
        }
        return out;
    }
};

class OPLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDITop1; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        wxString out = wxS(".op\n*#run\n");
        for (const wxString& line : SplitOutputLines(v.mEDITop1))
            out << wxS("*#print ") << line << wxS("\n");
        return out;
    }
};

class DCLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::msEDIT7; }
    // Without the lists the sweep names no source, so the source fields stay empty.
    wxString Lines(const CAnalysisParameters& v) const override { return DCSweepLines(v, {}); }
    wxString Lines(const CAnalysisParameters& v, const CAnalysisLists& lists) const override
    {
        return DCSweepLines(v, lists.sources);
    }
    bool NeedsSources() const override { return true; }
};

}  // namespace

// Formats through pelmar::FormatExponent rather than wx formatting, so the result does not depend
// on the locale.
wxString analysis_line::E(double value) { return wxString::FromAscii(pelmar::FormatExponent(value).c_str()); }

// Each analysis is a function-local static, built on its first call and shared after that.
const CSpiceAnalysis& TranAnalysis()
{
    static const TranLines analysis;
    return analysis;
}

const CSpiceAnalysis& ACAnalysis()
{
    static const ACLines analysis;
    return analysis;
}

const CSpiceAnalysis& OPAnalysis()
{
    static const OPLines analysis;
    return analysis;
}

const CSpiceAnalysis& DCAnalysis()
{
    static const DCLines analysis;
    return analysis;
}

wxString DCCurveName(const wxString& source, double value)
{
    wxString name = source + wxS(":") + wxString::FromAscii(pelmar::FormatGeneral(value, 2).c_str()) + wxS(" ");
    // Every '-' in the name, including one inside the source name, becomes U+00AD.
    name.Replace(wxS("-"), wxString(wxUniChar(0x00AD)));
    return name;
}

wxString DCSweepLines(const CAnalysisParameters& v, const std::vector<wxString>& sources)
{
    // With no sources every name is empty; an index outside the list falls back to the first
    // source.
    const auto source = [&](int index) {
        if (sources.empty())
            return wxString();
        return index >= 0 && static_cast<std::size_t>(index) < sources.size() ? sources[static_cast<std::size_t>(index)]
                                                                               : sources.front();
    };
    const wxString first = source(v.miCombo1);
    const bool nested = v.mCHECK1 == 1;
    wxString out = wxS(".dc ") + first + wxS(" ") + E(v.mV1init) + wxS(" ") + E(v.mV1fin) + wxS(" ") +
                   E(v.mV1delta) + wxS(" ");
    if (nested)
        out << source(v.miCombo2) << wxS(" ") << E(v.mV2init) << wxS(" ") << E(v.mV2fin) << wxS(" ")
            << E(v.mV2delta) << wxS(" ");
    out << wxS("\n*#run\n");
    const wxString xlabel = wxS(" xlabel '") + pelmar::LoadResourceString(kSweepLabel) + wxS(" ") + first + wxS("'");
    if (!nested) {
        for (const wxString& line : SplitOutputLines(v.msEDIT7))
            out << wxS("*#plot ") << line << xlabel << wxS("\n");
        return out;
    }
    // Each output vector holds the first sweep once for every value of the
    // second source: one curve per value. Counts beyond what a simulator
    // could plot (only a stored sweep the dialog never passed has them) cut
    // nothing.
    const wxString second = source(v.miCombo2);
    // The second count is truncated and the first is rounded, matching CheckDCSweepRanges; V1 0..5
    // step 0.5 gives steps1 = 10, and V2 0..2 step 1 gives 3 curves.
    const double steps2 = std::trunc((v.mV2fin - v.mV2init) / v.mV2delta);
    const double steps1 = std::floor((v.mV1fin - v.mV1init) / v.mV1delta + 0.5);
    const bool plottable = std::abs(steps1) < kMaxDCSweepPoints && std::abs(steps2) < kMaxDCSweepCurves &&
                           (std::abs(steps1) + 1) * (std::abs(steps2) + 1) <= kMaxDCSweepPoints;
    // When the counts are not plottable, k2 is 0, so no let lines are written and each plot line
    // holds only its labels.
    const long long k2 = plottable ? static_cast<long long>(steps2) + 1 : 0;
    const long long k1 = plottable ? static_cast<long long>(steps1) : 0;
    // The whole output text becomes one line, so every variable gets its curves whatever line it
    // was on.
    wxString text = v.msEDIT7;
    text.Replace(wxS("\r"), wxString());
    text.Replace(wxS("\n"), wxS(" "));
    for (const wxString& name : SplitOutputVariables(text)) {
        wxString plot = wxS("*#plot ");
        for (long long m = 0; m < k2; ++m) {
            const wxString curve = DCCurveName(second, static_cast<double>(m) * v.mV2delta + v.mV2init);
            // Curve m takes elements m*(k1+1) to m*(k1+1)+k1; with k1 = 10 that gives [0,10],
            // [11,21] and [22,32].
            out << wxS("*#let ") << curve << wxS("= ") << name
                << wxString::Format(wxS("[%lld,%lld]\n"), m * (k1 + 1), m * (k1 + 1) + k1);
            plot << curve;
        }
        out << plot << wxS(" ylabel '") << name << wxS("'") << xlabel << wxS("\n");
    }
    return out;
}

DCSweepFault CheckDCSweepRanges(const CAnalysisParameters& v)
{
    // In doubles: a range may hold more steps than any integer.
    const double steps1 = (v.mV1fin - v.mV1init) / v.mV1delta;
    if (steps1 < 0)
        return DCSweepFault::FirstAway;
    const double points1 = std::floor(steps1 + 0.5) + 1;
    // Written as a negated <=, so a NaN count is refused as too long.
    if (!(points1 <= kMaxDCSweepPoints))
        return DCSweepFault::FirstTooLong;
    if (v.mCHECK1 != 1)
        return DCSweepFault::Plottable;
    const double steps2 = (v.mV2fin - v.mV2init) / v.mV2delta;
    if (steps2 < 0)
        return DCSweepFault::SecondAway;
    // The second range truncates its steps, so 0..2.9 with step 1 gives 3 values.
    const double values2 = std::trunc(steps2) + 1;
    if (!(values2 <= kMaxDCSweepCurves))
        return DCSweepFault::SecondTooMany;
    if (!(points1 * values2 <= kMaxDCSweepPoints))
        return DCSweepFault::TooManyPoints;
    return DCSweepFault::Plottable;
}

// "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\nc".
wxString OutputTextWithCrLf(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 8);
    const std::size_t length = text.length();
    for (std::size_t i = 0; i < length; ++i) {
        const wxUniChar c = text[i];
        if (c != '\r' && c != '\n') {
            out << c;
            continue;
        }
        // A CR directly followed by LF counts as one line end, so it is not doubled.
        if (c == '\r' && i + 1 < length && text[i + 1] == '\n')
            ++i;
        out << wxS("\r\n");
    }
    return out;
}

std::vector<wxString> SplitOutputLines(const wxString& text) { return pelmar::SplitIntoPieces(text, wxS("\r\n")); }

std::vector<wxString> SplitOutputVariables(const wxString& line) { return pelmar::SplitIntoPieces(line, wxS(" ")); }
