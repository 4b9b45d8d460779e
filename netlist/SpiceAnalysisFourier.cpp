// The Fourier analyses' lines: a transient run followed by the simulator's
// own post-processing commands.
#include "netlist/SpiceAnalysis.h"

#include "platform/NumberText.h"

namespace {

using analysis_line::E;

// Writes an integer for the set lines, such as "*#set nfreqs=5".
wxString D(int value) { return wxString::Format(wxS("%d"), value); }

// "%15.12e": twelve digits after the point (never shorter than 15 characters).
wxString E12(double value)
{
    wxString text = wxString::FromAscii(pelmar::FormatExponent(value, 12).c_str());
    // Pads on the left with blanks until the text is at least 15 characters long.
    while (text.length() < 15)
        text.Prepend(wxS(" "));
    return text;
}

// The spectrum analyses: a transient run sampled over one interval, the
// spectrum with a window function, its magnitude and phase plots.
class SpectrumLines : public CSpiceAnalysis {
public:
    // Keeps a reference to keys, so the keys given must outlive the analysis; the same class
    // serves both DFT and FFT through the member pointers in keys.
    SpectrumLines(const CSpectrumKeys& keys, bool fast) : m_keys(keys), m_fast(fast) {}
    TextMember OutputText() const override { return m_keys.output; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        const CSpectrumKeys& k = m_keys;
        // A stored index outside its list (a damaged or later file) is the
        // list's default, as the sheet shows it: the window line is always written.
        const int window = ShownChoice(k.window, v.*k.window);
        const int axis = ShownChoice(k.axis, v.*k.axis);
        // Delay and stop are always written with twelve digits; the start uses the plain format.
        wxString out = wxS(".tran ") + E12(v.*k.td) + wxS(" ") + E12(v.*k.tstop) + wxS(" ") + E(v.*k.tz) + wxS(" ");
        if (v.*k.tmaxMode == 1)
            out << (m_fast ? E(v.*k.tmax) : E12(v.*k.tmax)) << wxS(" ");
        if (v.*k.icMode == 1)
            out << wxS("uic");
        // Interpolation lines come first and the window lines after them; an out-of-range window
        // writes none, though ShownChoice keeps the index in range.
        out << wxS("\n") << InterpolationLines(v.*k.p, v.*k.m) << WindowLines(window, v.*k.a);
        // FFT writes "*#fft2 fmin fmax"; the other form writes "*#spec" with a third, twelve-digit
        // frequency.
        if (m_fast)
            out << wxS("*#fft2 ") << E(v.*k.fmin) << wxS(" ") << E(v.*k.fmax) << wxS(" ");
        else
            out << wxS("*#spec ") << E(v.*k.fmin) << wxS(" ") << E(v.*k.fmax) << wxS(" ") << E12(v.*k.f) << wxS(" ");
        // Every variable of the output text ends the spectrum command, all on one line.
        out << AnalysisVariables(v.*k.output) << wxS("\n");
        for (const wxString& line : SplitOutputLines(v.*k.output)) {
            wxString magnitude = wxS("*#plot "), phase = wxS("*#plot ");
            for (const wxString& name : SplitOutputVariables(line)) {
                // Axis 0 plots the magnitude in dB and axis 2 adds "ylog"; any other axis value
                // plots the plain magnitude on a linear axis.
                magnitude << (axis == 0 ? wxS("db(mag(") + name + wxS(")) ") : wxS("mag(") + name + wxS(") "));
                phase << wxS("ph(") << name << wxS(") ");
            }
            if (axis == 2)
                magnitude << wxS("ylog ");
            // Bar display adds "combplot" to both the magnitude and the phase plots.
            if (v.*k.bars == 1) {
                magnitude << wxS("combplot ");
                phase << wxS("combplot ");
            }
            // The phase plot is written only when its box is checked, and it comes before the
            // magnitude plot.
            if (v.*k.phase == 1)
                out << phase << wxS("\n");
            out << magnitude << wxS("\n");
        }
        return out;
    }
private:
    const CSpectrumKeys& m_keys;
    bool m_fast;
};

// The analytic signal against a carrier inside the radio pulse's window.
class HilLines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDIT5_hil; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        wxString out = wxS(".tran ") + E12(v.mTd_hil) + wxS(" ") + E12(v.mTfull_hil) + wxS(" ") + E12(v.mTz_hil) +
                       wxS(" ");
        if (v.mRadio_TMAX_hil == 1)
            out << E12(v.mTMAX_hil) << wxS(" ");
        if (v.mRadio_IC_hil == 1)
            out << wxS("uic");
        // Interpolation lines without any window, then the hil command with carrier frequency,
        // carrier phase, window start and window end.
        out << wxS("\n") << InterpolationLines(v.mP_hil, v.mnP_hil);
        out << wxS("*#hil ") << E(v.mFC_hil) << wxS(" ") << E(v.mPC_hil) << wxS(" ") << E(v.mtz1_hil) << wxS(" ")
            << E(v.mtz2_hil) << wxS(" ") << AnalysisVariables(v.mEDIT5_hil) << wxS("\n");
        for (const wxString& line : SplitOutputLines(v.mEDIT5_hil)) {
            const std::vector<wxString> names = SplitOutputVariables(line);
            // A line of blanks only yields no names and would give an empty plot, so it is
            // skipped.
            if (names.empty())
                continue;
            wxString amplitude = wxS("*#plot "), phase = wxS("*#plot ");
            for (const wxString& name : names) {
                // Each variable is plotted through the vectors named with "_A" and "_P" appended.
                amplitude << name << wxS("_A ");
                phase << name << wxS("_P ");
            }
            if (v.mCHECK3_hil == 1)
                out << phase << wxS("\n");
            out << amplitude << wxS("\n");
        }
        return out;
    }
};

// Harmonic distortion: the harmonics' amplitudes and the distortion factor of
// each output variable over a few periods of the first harmonic.
class KNILines : public CSpiceAnalysis {
public:
    TextMember OutputText() const override { return &CAnalysisParameters::mEDIT5kni; }
    wxString Lines(const CAnalysisParameters& v) const override
    {
        // The start is always 0 and the maximum step always written.
        wxString out = wxS(".tran ") + E(v.mTSTEPkni) + wxS(" ") + E(v.mTSTOPkni) + wxS(" ") + E(0) + wxS(" ") +
                       E(v.mTMAXkni) + wxS(" ");
        if (v.mRadioICkni == 1)
            out << wxS("uic");
        out << wxS("\n*#run\n");
        // Harmonic count, polynomial degree and grid size go out as set lines before the fourier
        // command with the first harmonic's frequency.
        out << wxS("*#set nfreqs=") << D(v.mMkni) << wxS("\n");
        out << wxS("*#set polydegree=") << D(v.mPkni) << wxS("\n");
        out << wxS("*#set fourgridsize=") << D(v.mNkni) << wxS("\n");
        out << wxS("*#fourier ") << E(v.mF1kni) << wxS(" ") << AnalysisVariables(v.mEDIT5kni) << wxS("\n");
        return out;
    }
};

}  // namespace

const CSpiceAnalysis& DFTAnalysis()
{
    // DFTAnalysis and FFTAnalysis share SpectrumLines; they differ only in their keys and the fast
    // flag.
    static const SpectrumLines analysis(DFTKeys(), false);
    return analysis;
}

const CSpiceAnalysis& FFTAnalysis()
{
    static const SpectrumLines analysis(FFTKeys(), true);
    return analysis;
}

const CSpiceAnalysis& HilAnalysis()
{
    static const HilLines analysis;
    return analysis;
}

wxString InterpolationLines(int degree, int steps)
{
    // Degree 3 with 10 steps gives "*#run", "*#set polydegree=3" and "*#linearize", with no
    // polysteps line.
    wxString out = wxS("*#run\n*#set polydegree=") + D(degree) + wxS("\n");
    if (steps != 10)
        out << wxS("*#set polysteps=") << D(steps) << wxS("\n");
    out << wxS("*#linearize\n");
    return out;
}

wxString WindowLines(int window, double order)
{
    static const char* const kWindows[] = {"bartlet", "blackman", "gaussian", "hamming", "hanning", "kaiser", "none"};
    if (window < 0 || window > 6)
        return wxString();
    wxString out;
    // Only gaussian (2) and kaiser (5) take an order; index 5 with order 2 writes
    // "specwindoworder" and then "specwindow=kaiser".
    if (window == 2 || window == 5)
        out << wxS("*#set specwindoworder=") << E(order) << wxS("\n");
    out << wxS("*#set specwindow=") << kWindows[window] << wxS("\n");
    return out;
}

const CSpiceAnalysis& KNIAnalysis()
{
    static const KNILines analysis;
    return analysis;
}

wxString AnalysisVariables(const wxString& text)
{
    wxString out;
    // "v(1)\r\nv(2) " gives "v(1) v(2) ", and a line already ending in a blank gets none added.
    for (const wxString& line : SplitOutputLines(text)) {
        out << line;
        if (!line.EndsWith(wxS(" ")))
            out << wxS(" ");
    }
    return out;
}
