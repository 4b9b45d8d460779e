#pragma once
// The two-page sheet the spectrum analyses share: the main page (frequency
// range and resolution, sample size, window function, what to show, output
// variables) and the shared "Дополнительно" page. Fields of one page follow
// those of the other as they are typed; the discrete and the fast transform
// differ in the sample size (typed, or chosen as a power of two), in the
// automatic maximum step and in the keys they keep their values in.
#include "app/analysis/AnalysisKeyBindings.h"
#include "app/analysis/AnalysisSheet.h"
#include "app/analysis/SpectrumFocus.h"
#include "netlist/SpiceAnalysis.h"

class wxCheckBox;
class wxChoice;

// Every field of both pages.
struct CSpectrumFields {
    double d = 0, a = 0, fmin = 0, f = 0, fmax = 0;
    int n = 0, nIndex = 0;
    wxString output;
    int bars = 0, phase = 0, window = 0, axis = 0;
    double tstop = 0, t = 0, td = 0, tz = 0;
    int p = 0, m = 0, tmaxMode = 0;
    double tmax = 0;
    int icMode = 0;
};

// The checks on OK of the main page and of the advanced page: the message of
// the first that fails, empty when all pass.
wxString CheckSpectrumMain(const CSpectrumFields& fields, bool fast);
wxString CheckSpectrumAdvanced(const CSpectrumFields& fields);

class CSpectrumSheet : public CAnalysisSheet {
public:
    void SetValues(const CAnalysisParameters& values, const CAnalysisLists& lists);
    void GetValues(CAnalysisParameters& values) const;
    const CSpectrumFields& Fields() const { return m_fields; }

protected:
    // The fast transform chooses its sample size from a list. focus is the
    // family's memory of the last frequency edit gone into.
    CSpectrumSheet(wxWindow* parent, const wxString& title, const wxString& tab, bool fast,
                   const CSpectrumKeys& keys, SpectrumFocus& focus);

private:
    void ShowMain() override;
    bool TakeMain() override;
    Refusal CheckMain() const override;
    Refusal CheckAdvanced() const override;
    double AutomaticTmax() const override { return (m_fast ? m_fields.t : m_fields.tstop) / 250; }
    void OnDelayChanged() override;
    void OnRangeChanged();
    void OnResolutionChanged();
    void OnSizeTyped();
    void OnSizeChosen();
    void SetTmaxAutomatically();

    CSpectrumFields m_fields;
    bool m_fast;
    const CSpectrumKeys& m_spectrumKeys;
    CAnalysisKeyBindings<CSpectrumFields> m_keys;
    SpectrumFocus& m_focus;
    wxTextCtrl *m_dEdit, *m_aEdit, *m_fminEdit, *m_fEdit, *m_fmaxEdit, *m_nEdit = nullptr;
    wxChoice *m_nList = nullptr, *m_windowList, *m_axisList;
    wxCheckBox *m_barsBox, *m_phaseBox;
};
