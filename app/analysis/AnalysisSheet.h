#pragma once
// The two-page sheet of the Fourier analyses that have a "Дополнительно"
// page (the spectra and the analytic signal): the analysis's own main page,
// and the advanced page they share (three fields for information, the delay
// with the initial conditions, the maximum step, the interpolation), bound
// to wherever the analysis keeps those values. Leaving a page reads its
// fields when they all read; the advanced page's opening runs the first time
// it is shown; OK reads and checks the main page, then shows, reads and
// checks the advanced page. The greyed fields (information, an automatic
// maximum step) are never read back; a refusal leads to its field, and a page
// can always be left (a field that does not read keeps its text until OK
// refuses it).
#include <wx/propdlg.h>

#include <memory>

#include "app/analysis/OutputVariables.h"

class wxPanel;
class wxRadioButton;
class wxTextCtrl;

class CAnalysisSheet : public wxPropertySheetDialog {
public:
    // The advanced page's tab index.
    static constexpr int kAdvancedPage = 1;

    // Reads both pages and checks them as OK does; false (after a message,
    // the failing page shown) when a value is refused or a check fails.
    bool Accept();
    wxPanel* MainPage() const { return m_main; }
    wxPanel* AdvancedPage() const { return m_advanced; }

protected:
    // Where the analysis keeps the advanced page's values.
    struct AdvancedValues {
        double* information;  // the first field for information
        double *t, *td, *tz;
        int *p, *m, *tmaxMode;
        double* tmax;
        int* icMode;
    };
    // The first field for information: its label and unit in the string table.
    struct InformationField {
        unsigned label, unit;
    };
    // What a failed check says, with its message box icon and the field that
    // mends it (its page shown, the focus in it); an empty text passes.
    struct Refusal {
        wxString text;
        long icon = 0;
        wxTextCtrl* field = nullptr;
    };

    // Creates the sheet and its empty main page; every number field is made
    // wide enough for widest.
    CAnalysisSheet(wxWindow* parent, const wxString& title, const wxString& widest);
    // Once the main page holds its controls: adds it under tab, then the
    // advanced page on the values, the buttons, and the rules both pages share.
    void AddPages(const wxString& tab, InformationField information, const AdvancedValues& values);
    // The main page's output variables, added to sizer; a change of their
    // text, and the currents' button, read the main page.
    void AddOutputVariables(wxSizer* sizer, COutputVariables::Marks marks, const wxString& title);
    // Both pages filled from the values, the output edit offering lists.
    void ShowPages(const CAnalysisLists& lists);
    void ShowAdvanced();
    const wxString& Widest() const { return m_widest; }
    wxTextCtrl* InformationEdit() const { return m_informationEdit; }
    wxTextCtrl* TmaxEdit() const { return m_tmaxEdit; }
    wxTextCtrl* DelayEdit() const { return m_tzEdit; }
    wxTextCtrl* DegreeEdit() const { return m_pEdit; }
    wxTextCtrl* PointsEdit() const { return m_mEdit; }
    // The information fields shown again from the values (a rule changed them).
    void ShowInformation();

    virtual void ShowMain() = 0;
    // Reads the main page's fields; false after a refusal.
    virtual bool TakeMain() = 0;
    virtual Refusal CheckMain() const = 0;
    virtual Refusal CheckAdvanced() const = 0;
    // The maximum step while it is computed automatically.
    virtual double AutomaticTmax() const = 0;
    // What follows a delay typed on the advanced page (the delay is taken).
    virtual void OnDelayChanged() = 0;

    wxPanel* m_main;
    std::unique_ptr<COutputVariables> m_outputs;

private:
    bool TakeAdvanced();
    void OpenAdvanced();
    void OnTmaxMode(int mode);

    wxString m_widest;
    wxPanel* m_advanced = nullptr;
    AdvancedValues m_values{};
    bool m_advancedOpened = false;
    wxTextCtrl *m_informationEdit, *m_tEdit, *m_tdEdit, *m_tzEdit, *m_pEdit, *m_mEdit, *m_tmaxEdit;
    wxRadioButton *m_tmaxAuto, *m_tmaxGiven, *m_icAuto, *m_icZero;
};
