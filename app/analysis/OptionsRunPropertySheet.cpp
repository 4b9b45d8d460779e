/*
 * Drives the simulator-options sheet from one table of 22 options, each naming its page, control
 * id, label, int or double parameter member, range and refusal message. The constructor builds
 * each page's fields from the table. SetValues copies the parameters into m_values and ShowPage
 * writes them to the fields. TakePage reads the fields back, and Accept range-checks each page in
 * turn. GetValues merges only the option members of m_values into the caller's parameters.
 */
#include "app/analysis/OptionsRunPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/widgets/AcceptButton.h"
#include "app/widgets/NumberFields.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

using P = CAnalysisParameters;
constexpr double kInf = INFINITY;

// String-table ids of the page titles.
constexpr unsigned kPageTitles[] = {3119, 3120, 3121, 3122};

}  // namespace

// Exactly one of the two member pointers is set in each entry. Control ids need only be unique
// within a page: 1599 is GMIN on page 1 and PIVREL on page 3, and Field searches a single page's
// panel.
const std::array<CSimulatorOption, 22>& SimulatorOptions()
{
    static const std::array<CSimulatorOption, 22> options = {{
        {0, 1562, "ITL4", &P::t_ITL4, nullptr, 2, 4999, false, false, 3123},
        {0, 1589, "MAXORD", &P::t_MAXORD, nullptr, 2, 6, false, false, 3124},
        {0, 1590, "TRTOL", nullptr, &P::t_TRTOL, 0.1, 10, false, false, 3125},
        {0, 1591, "DAMPING", nullptr, &P::t_DAMPING, 0, 1, false, true, 3126},
        {0, 1592, "METHOD", &P::t_METHOD, nullptr, 1, 2, false, false, 3127},
        {1, 1595, "ITL1", &P::t_ITL1, nullptr, 2, 1000, false, false, 3128},
        {1, 1596, "ITL2", &P::t_ITL2, nullptr, 2, 1000, false, false, 3129},
        {1, 1597, "GSHUNT", nullptr, &P::t_GSHUNT, 1e-24, 0.1, true, true, 3130},
        {1, 1598, "RSERIES", nullptr, &P::t_RSERIES, 0.0001, 10000, true, true, 3131},
        {1, 1599, "GMIN", nullptr, &P::t_GMIN, 1e-24, 0.1, true, true, 3132},
        {1, 1593, "GMINSTEPS", &P::t_GMINSTEPS, nullptr, 2, 100, false, false, 3133},
        {1, 1594, "SRCSTEPS", &P::t_SRCSTEPS, nullptr, 2, 100, false, false, 3134},
        {2, 1605, "TNOM", nullptr, &P::t_TNOM, -273, 273, false, false, 3135},
        {2, 1606, "TEMP", nullptr, &P::t_TEMP, -273, 273, false, false, 3136},
        {2, 1607, "NOOPALTER", &P::t_NOOPALTER, nullptr, 0, 1, false, false, 3137},
        {2, 1608, "NOOPAC", &P::t_NOOPAC, nullptr, 0, 1, false, false, 3138},
        {3, 1601, "RELTOL", nullptr, &P::t_RELTOL, 0.0001, 0.1, false, false, 3139},
        {3, 1602, "ABSTOL", nullptr, &P::t_ABSTOL, 1e-15, 1e-6, false, false, 3140},
        {3, 1603, "VNTOL", nullptr, &P::t_VNTOL, 1e-9, 1e-3, false, false, 3141},
        {3, 1604, "CHGTOL", nullptr, &P::t_CHGTOL, 1e-21, 1e-6, false, false, 3142},
        {3, 1599, "PIVREL", nullptr, &P::t_PIVREL, 0.0001, 0.01, false, false, 3143},
        {3, 1600, "PIVTOL", nullptr, &P::t_PIVTOL, 1e-21, 1e-6, false, false, 3144},
    }};
    return options;
}

// Each bound is inclusive or excluded by its flag. DAMPING (0 to 1, high excluded) accepts 0 but
// refuses 1; GSHUNT (both bounds excluded) refuses 0.1. Int values arrive converted to double.
bool CSimulatorOption::Accepts(double value) const
{
    const bool aboveLow = lowExcluded ? value > low : value >= low;
    const bool belowHigh = highExcluded ? value < high : value <= high;
    return aboveLow && belowHigh;
}

// Stops at the first option of the page, in table order, that is out of range.
wxString CheckSimulatorOptionsPage(int page, const CAnalysisParameters& values)
{
    for (const CSimulatorOption& option : SimulatorOptions()) {
        if (option.page != page)
            continue;
        const double value = option.intValue ? values.*option.intValue : values.*option.doubleValue;
        if (!option.Accepts(value))
            return pelmar::LoadResourceString(option.message);
    }
    return wxString();
}

COptionsRunPropertySheet::COptionsRunPropertySheet(wxWindow* parent)
{
    Create(parent, wxID_ANY, pelmar::LoadResourceString(3077));
    wxBookCtrlBase* book = GetBookCtrl();
    // One panel per page, with a label and a field for each table entry on that page.
    for (int page = 0; page < kPageCount; ++page) {
        auto* panel = new wxPanel(book);
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
        grid->AddGrowableCol(1);
        for (const CSimulatorOption& option : SimulatorOptions()) {
            if (option.page != page)
                continue;
            grid->Add(new wxStaticText(panel, wxID_ANY, wxString::FromAscii(option.label)), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxTextCtrl(panel, option.id, wxString(), wxDefaultPosition, wxSize(120, -1)), 1, wxEXPAND);
        }
        top->Add(grid, 0, wxEXPAND | wxALL, 8);
        auto* defaults = new wxButton(panel, kDefaultsButton, pelmar::LoadResourceString(3078));
        // Every page's defaults button shares the id kDefaultsButton. The captured page index
        // makes each button reset only its own page.
        defaults->Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { RestoreDefaults(page); });
        top->Add(defaults, 0, wxALL, 8);
        panel->SetSizer(top);
        book->AddPage(panel, pelmar::LoadResourceString(kPageTitles[page]), page == 0);
        m_pages[static_cast<std::size_t>(page)] = panel;
    }
    // Wide enough for every tab: the pages alone would leave some of them
    // behind the strip's scroll arrows.
    int tabs = 0;
    // Each tab counts as its title width plus 32 DIP, with 16 DIP more for the whole strip.
    for (unsigned title : kPageTitles)
        tabs += book->GetTextExtent(pelmar::LoadResourceString(title)).x + book->FromDIP(32);
    book->SetMinSize(wxSize(tabs + book->FromDIP(16), -1));
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    BindAcceptButton(this, [this] { return Accept(); });
}

wxTextCtrl* COptionsRunPropertySheet::Field(int page, int id) const
{
    // Searches only that page's panel, so the same id on another page is not found. The result is
    // null if no text control has the id.
    return dynamic_cast<wxTextCtrl*>(m_pages[static_cast<std::size_t>(page)]->FindWindow(id));
}

void COptionsRunPropertySheet::SetValues(const CAnalysisParameters& values)
{
    // Keeps a full copy, but only the option members are later shown, read or merged.
    m_values = values;
    for (int page = 0; page < kPageCount; ++page)
        ShowPage(page);
}

// Copies only the 22 option members from m_values, leaving every other member as passed in.
CAnalysisParameters COptionsRunPropertySheet::Merge(CAnalysisParameters values) const
{
    for (const CSimulatorOption& option : SimulatorOptions()) {
        if (option.intValue)
            values.*option.intValue = m_values.*option.intValue;
        else
            values.*option.doubleValue = m_values.*option.doubleValue;
    }
    return values;
}

void COptionsRunPropertySheet::ShowPage(int page)
{
    for (const CSimulatorOption& option : SimulatorOptions()) {
        if (option.page != page)
            continue;
        // Ints are shown with %d; doubles are shown in general format with 15 digits.
        const wxString text = option.intValue
                                  ? wxString::Format(wxS("%d"), m_values.*option.intValue)
                                  : wxString::FromAscii(pelmar::FormatGeneral(m_values.*option.doubleValue, 15).c_str());
        Field(page, option.id)->ChangeValue(text);
    }
}

bool COptionsRunPropertySheet::TakePage(int page)
{
    for (const CSimulatorOption& option : SimulatorOptions()) {
        if (option.page != page)
            continue;
        wxTextCtrl* field = Field(page, option.id);
        // Fields before a refused one have already been written into m_values.
        const bool taken = option.intValue ? TakeIntegerField(field, m_values.*option.intValue)
                                           : TakeNumberField(field, m_values.*option.doubleValue);
        if (!taken)
            return false;
    }
    return true;
}

void COptionsRunPropertySheet::RestoreDefaults(int page)
{
    // Defaults come from a fresh parameter set. Only this page's options are replaced and shown,
    // so untaken text on this page is lost and other pages keep theirs.
    CAnalysisParameters defaults;
    defaults.SetParameterDefaults();
    for (const CSimulatorOption& option : SimulatorOptions()) {
        if (option.page != page)
            continue;
        if (option.intValue)
            m_values.*option.intValue = defaults.*option.intValue;
        else
            m_values.*option.doubleValue = defaults.*option.doubleValue;
    }
    ShowPage(page);
}

bool COptionsRunPropertySheet::Accept()
{
    for (int page = 0; page < kPageCount; ++page) {
        // Selects the page before reading it so a refused field is visible. Pages already taken
        // keep their new values in m_values even if a later page fails.
        GetBookCtrl()->SetSelection(static_cast<std::size_t>(page));
        if (!TakePage(page))
            return false;
        // Rewrites the fields in standard format before the range check.
        ShowPage(page);
        // The first value outside its range is refused at its field.
        for (const CSimulatorOption& option : SimulatorOptions()) {
            if (option.page != page)
                continue;
            const double value = option.intValue ? m_values.*option.intValue : m_values.*option.doubleValue;
            if (!option.Accepts(value)) {
                RefuseField(Field(page, option.id), pelmar::LoadResourceString(option.message), MB_ICONINFORMATION);
                return false;
            }
        }
    }
    return true;
}
