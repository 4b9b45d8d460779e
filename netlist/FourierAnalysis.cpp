// The Fourier analyses' lines: a transient run followed by the simulator's
// own post-processing commands.
#include "netlist/SpiceAnalysis.h"

#include "platform/NumberText.h"

namespace {

wxString E(double value) { return wxString::FromAscii(pelmar::FormatExponent(value).c_str()); }

wxString D(int value) { return wxString::Format(wxS("%d"), value); }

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
        out << wxS("*#set nfreqs=") << D(v.mMkni) << wxS("\n");
        out << wxS("*#set polydegree=") << D(v.mPkni) << wxS("\n");
        out << wxS("*#set fourgridsize=") << D(v.mNkni) << wxS("\n");
        out << wxS("*#fourier ") << E(v.mF1kni) << wxS(" ") << AnalysisVariables(v.mEDIT5kni) << wxS("\n");
        return out;
    }
};

}  // namespace

const CSpiceAnalysis& KNIAnalysis()
{
    static const KNILines analysis;
    return analysis;
}

wxString AnalysisVariables(const wxString& text)
{
    wxString out;
    for (const wxString& line : SplitOutputLines(text)) {
        out << line;
        if (!line.EndsWith(wxS(" ")))
            out << wxS(" ");
    }
    return out;
}
