#pragma once
// The harmonic distortion dialog: a transient run over a few periods of the
// first harmonic, the number of harmonics, the interpolation and the sample
// size of the Fourier analysis, and the output variables it tabulates. Some
// fields follow others as they are typed (the stop time follows the
// frequency, the step the stop time, the automatic maximum step both).
#include <wx/dialog.h>

#include <memory>

#include "app/analysis/OutputVariables.h"
#include "netlist/SpiceAnalysis.h"

class wxRadioButton;
class wxTextCtrl;

// What the first failing check on OK says and the field it leads to
// (message 0 when all pass).
struct CKNIRefusal {
    unsigned message = 0;
    int field = 0;
};
// The checks on OK. A value that another check is made from is checked
// first: N before M (which must stay within N / 2), and while the maximum
// step is automatic (made from F1 and N) F1 and N before it, whose failure
// then leads to F1.
CKNIRefusal CheckKNIValues(double stop, double step, double tmax, bool automaticTmax, double f1, int harmonics,
                           int degree, int samples);

class CDlgFourKNI : public wxDialog {
public:
    explicit CDlgFourKNI(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const;
    // Reads the fields and checks them; false (after a message) when a value
    // is refused or a check fails. OK calls it.
    bool Accept();

    double m_stop = 0, m_tmax = 0, m_step = 0, m_f1 = 0;
    int m_harmonics = 0, m_degree = 0, m_samples = 0, m_tmaxMode = 0, m_icMode = 0;
    wxString m_output;

private:
    void ShowValues();
    bool TakeValues();
    void OnStopChanged();
    void OnF1Changed();
    void OnSamplesChanged();
    void OnTmaxMode(int mode);
    double AutomaticTmax() const { return 1 / (m_f1 * 5 * m_samples); }

    std::unique_ptr<COutputVariables> m_outputs;
    wxTextCtrl *m_stopEdit, *m_tmaxEdit, *m_stepEdit, *m_f1Edit, *m_harmonicsEdit, *m_degreeEdit, *m_samplesEdit;
    wxRadioButton *m_tmaxAuto, *m_tmaxGiven, *m_icAuto, *m_icZero;
    bool m_filling = false;  // filling the controls runs no rule
};
