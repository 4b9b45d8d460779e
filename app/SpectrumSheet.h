#pragma once
// The two-page sheet the spectrum analyses share: the main page (frequency
// range and resolution, sample size, window function, what to show, output
// variables) and the "Дополнительно" page (interval, sampling period, delay,
// interpolation, maximum step, initial conditions). Fields of one page follow
// those of the other as they are typed; the discrete and the fast transform
// differ in the sample size (typed, or chosen as a power of two) and in the
// automatic maximum step. Each analysis's own sheet maps the fields to its
// options keys.
#include <wx/propdlg.h>

#include <memory>

#include "app/OutputVariables.h"
#include "netlist/SpiceAnalysis.h"

class wxCheckBox;
class wxChoice;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;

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

// Which of the two frequency edits the user last went into: a typed change
// of that one drives the others. Lasts for the program run, one per family.
enum class SpectrumFocus { None, Range, Resolution };

// The checks on OK of the main page and of the advanced page: the message of
// the first that fails, empty when all pass.
wxString CheckSpectrumMain(const CSpectrumFields& fields, bool fast);
wxString CheckSpectrumAdvanced(const CSpectrumFields& fields);

class CSpectrumSheet : public wxPropertySheetDialog {
public:
    // The advanced page's tab index.
    static constexpr int kAdvancedPage = 1;

    // Reads both pages and checks them as OK does; false (after a message,
    // the failing page shown) when a value is refused or a check fails.
    bool Accept();
    const CSpectrumFields& Fields() const { return m_fields; }
    wxPanel* MainPage() const { return m_main; }
    wxPanel* AdvancedPage() const { return m_advanced; }

protected:
    CSpectrumSheet(wxWindow* parent, const wxString& title, const wxString& tab, bool fast, SpectrumFocus& focus);
    void Show(const CSpectrumFields& fields, const CAnalysisLists& lists);
    CSpectrumFields m_fields;

private:
    void ShowMain();
    void ShowAdvanced();
    bool TakeMain();
    bool TakeAdvanced();
    // The advanced page's opening: the automatic maximum step, then the
    // page reads its fields.
    void OpenAdvanced();
    void OnRangeChanged();
    void OnResolutionChanged();
    void OnSizeTyped();
    void OnSizeChosen();
    void OnDelayChanged();
    void OnTmaxMode(int mode);
    double AutomaticTmax() const { return (m_fast ? m_fields.t : m_fields.tstop) / 250; }
    void SetTmaxAutomatically();

    bool m_fast;
    SpectrumFocus& m_focus;
    bool m_advancedOpened = false;
    wxPanel *m_main, *m_advanced;
    std::unique_ptr<COutputVariables> m_outputs;
    wxTextCtrl *m_dEdit, *m_aEdit, *m_fminEdit, *m_fEdit, *m_fmaxEdit, *m_nEdit = nullptr;
    wxChoice *m_nList = nullptr, *m_windowList, *m_axisList;
    wxCheckBox *m_barsBox, *m_phaseBox;
    wxTextCtrl *m_tstopEdit, *m_tEdit, *m_tdEdit, *m_tzEdit, *m_pEdit, *m_mEdit, *m_tmaxEdit;
    wxRadioButton *m_tmaxAuto, *m_tmaxGiven, *m_icAuto, *m_icZero;
};
