#pragma once
// The analyses a SPICE deck can end with. Every analysis runs the same
// sequence (CSpiceAnalysisRun): the deck up to "** Commands", the deck check,
// the analysis dialog on the options record of the options sheet, and on OK
// the analysis's own lines. An analysis only says which output text it
// keeps and which lines it writes; its dialog comes from the editor.
#include "model/AnalysisParameters.h"

#include <wx/string.h>

#include <functional>
#include <vector>

// What the dialogs offer besides the stored values: every label alias of the
// design ("a b "), "\r\n" with "i(v1) " for each voltage source, and the
// lower-case names of the deck's independent sources in deck order.
struct CAnalysisLists {
    wxString labels;
    wxString currents;
    std::vector<wxString> sources;
};

// Shows the analysis's dialog on values; true (values changed) on OK.
using AnalysisDialog = std::function<bool(CAnalysisParameters& values, const CAnalysisLists& lists)>;

class CSpiceAnalysis {
public:
    using TextMember = wxString CAnalysisParameters::*;

    virtual ~CSpiceAnalysis() = default;
    // The output text the frame fills with the label list while it is "none".
    virtual TextMember OutputText() const = 0;
    // The analysis command and its post-processing lines.
    virtual wxString Lines(const CAnalysisParameters& values) const = 0;
    // The same for analyses that name the deck's sources.
    virtual wxString Lines(const CAnalysisParameters& values, const CAnalysisLists& lists) const
    {
        (void)lists;
        return Lines(values);
    }
    // Whether the analysis sweeps one of the deck's independent sources.
    virtual bool NeedsSources() const { return false; }
};

const CSpiceAnalysis& TranAnalysis();
const CSpiceAnalysis& ACAnalysis();
const CSpiceAnalysis& OPAnalysis();
const CSpiceAnalysis& DCAnalysis();

// The DC sweep's lines with the sources named by the stored indices (an
// index outside the list takes the first source). A nested sweep whose
// counts pass the limits below writes no curve lines.
wxString DCSweepLines(const CAnalysisParameters& values, const std::vector<wxString>& sources);

// What the DC sweep refuses, beyond the dialog's own checks (the increments
// are nonzero by then): a range that steps away from its end, and counts no
// simulator could plot. Checked in this order.
enum class DCSweepFault {
    Plottable,
    FirstAway,       // the first source's increment leads away from its end value
    FirstTooLong,    // its sweep has more than kMaxDCSweepPoints points
    SecondAway,      // the same for the second source (when it is used)
    SecondTooMany,   // more than kMaxDCSweepCurves values, each a curve
    TooManyPoints,   // both sweeps together more than kMaxDCSweepPoints points
};
constexpr double kMaxDCSweepPoints = 1e7;
constexpr double kMaxDCSweepCurves = 1000;
DCSweepFault CheckDCSweepRanges(const CAnalysisParameters& values);
// The name of a curve of the nested sweep: "<source>:<value with two
// significant digits> " with the soft hyphen for every minus sign.
wxString DCCurveName(const wxString& source, double value);

// A number as the analysis lines write it: "%e", whatever the locale.
namespace analysis_line {
wxString E(double value);
}  // namespace analysis_line

const CSpiceAnalysis& KNIAnalysis();
const CSpiceAnalysis& DFTAnalysis();
const CSpiceAnalysis& FFTAnalysis();
const CSpiceAnalysis& HilAnalysis();

// After the transient run of a spectrum or analytic-signal analysis: the
// interpolating polynomial's degree and the points between two samples (10,
// the simulator's own, is not written).
wxString InterpolationLines(int degree, int steps);
// The window function's lines by its index (0 Bartlet ... 6 none; 2 and 5
// take the order first); empty for an index outside the list.
wxString WindowLines(int window, double order);

// The variables the Fourier analyses' lines end with: every non-empty line of
// the output text as it is, each followed by a blank unless it ends with one.
wxString AnalysisVariables(const wxString& text);

// An output text as the options keep it: every line end (CR LF, a lone LF
// or a lone CR) made CR LF.
wxString OutputTextWithCrLf(const wxString& text);

// The lines of an output text: split at carriage returns and line feeds,
// empty pieces skipped, blanks kept.
std::vector<wxString> SplitOutputLines(const wxString& text);
// The variables of one output line: split at blanks, empty pieces skipped.
std::vector<wxString> SplitOutputVariables(const wxString& line);
