#pragma once
// The simulator options sheet: four pages of the 22 ".option" values with
// their "По умолчанию" buttons. OK checks the pages in order and stays open
// on the first page with a value out of its range.
#include <wx/propdlg.h>

#include <array>

#include "model/AnalysisParameters.h"

class wxTextCtrl;

// One option of the sheet: its page, control id, label, member and accepted range.
struct CSimulatorOption {
    int page;
    int id;
    const char* label;
    int CAnalysisParameters::*intValue;
    double CAnalysisParameters::*doubleValue;
    double low, high;
    bool lowExcluded, highExcluded;
    unsigned message;   // string-table id of what is said when the value is refused

    bool Accepts(double value) const;
};

// The 22 options in page and field order.
const std::array<CSimulatorOption, 22>& SimulatorOptions();
// The message of the first option out of its range on the page, empty when none.
wxString CheckSimulatorOptionsPage(int page, const CAnalysisParameters& values);

class COptionsRunPropertySheet : public wxPropertySheetDialog {
public:
    static constexpr int kPageCount = 4;
    static constexpr int kDefaultsButton = 1575;

    explicit COptionsRunPropertySheet(wxWindow* parent);

    void SetValues(const CAnalysisParameters& values);
    void GetValues(CAnalysisParameters& values) const { values = Merge(values); }
    // Checks the pages in order as OK does; false (the page shown, after its
    // message) at the first refused or out-of-range value.
    bool Accept();
    // The field of an option's control id on a page.
    wxTextCtrl* Field(int page, int id) const;

private:
    CAnalysisParameters Merge(CAnalysisParameters values) const;
    void ShowPage(int page);
    bool TakePage(int page);
    void RestoreDefaults(int page);

    CAnalysisParameters m_values;
    std::array<wxWindow*, kPageCount> m_pages{};
};
