/*
 * Edits the simulator's analysis parameters in a four-page dialog driven by one table. Each table
 * entry gives a page, a field id, a label, an int or double member of CAnalysisParameters, its
 * bounds and a refusal message. The constructor builds each page's fields from the table.
 * SetValues fills them from a copy in m_values, OK parses and range-checks page by page into that
 * copy, and Merge writes the tabled members back into the caller's parameters.
 */
#include "app/OptionsRunPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

using P = CAnalysisParameters;
constexpr double kInf = INFINITY;

// The labels and messages are UTF-8 Cyrillic, which a plain char conversion would read in the
// current locale.
wxString U(const char* text) { return wxString::FromUTF8(text); }

// Indexed by page number, so this order matches the table's page values 0 to 3.
const char* const kPageTitles[] = {"Режим Tran", "Режим DC и OP", "Устройства", "Общие"};

}  // namespace

const std::array<CSimulatorOption, 22>& SimulatorOptions()
{
    // Each entry sets exactly one of intValue and doubleValue, leaving the other null; the code
    // chooses by testing intValue. Within a page, the table's order is the order of the fields and
    // of the range checks.
    static const std::array<CSimulatorOption, 22> options = {{
        {0, 1562, "ITL4", &P::t_ITL4, nullptr, 2, 4999, false, false, "Задайте параметр ITL4 больше 1 и меньше 5000"},
        {0, 1589, "MAXORD", &P::t_MAXORD, nullptr, 2, 6, false, false,
         "Задайте параметр MAXORD больше или равным 2 и меньше или равном 6"},
        {0, 1590, "TRTOL", nullptr, &P::t_TRTOL, 0.1, 10, false, false,
         "Задайте параметр TRTOL больше или равным 0,1 и меньше 10"},
        {0, 1591, "DAMPING", nullptr, &P::t_DAMPING, 0, 1, false, true,
         "Задайте параметр Damping больше или равным нулю и меньше 1"},
        {0, 1592, "METHOD", &P::t_METHOD, nullptr, 1, 2, false, false,
         "Задайте параметр METHOD равным 1 (Trap) или равном 2 (Gear)"},
        {1, 1595, "ITL1", &P::t_ITL1, nullptr, 2, 1000, false, false, "Задайте параметр ITL1 больше 1 и меньше 1000"},
        {1, 1596, "ITL2", &P::t_ITL2, nullptr, 2, 1000, false, false, "Задайте параметр ITL2 больше 1 и меньше 1000"},
        {1, 1597, "GSHUNT", nullptr, &P::t_GSHUNT, 1e-24, 0.1, true, true,
         "Задайте параметр GSHUNT больше 1.0e-24 и меньше 0.1"},
        {1, 1598, "RSERIES", nullptr, &P::t_RSERIES, 0.0001, 10000, true, true,
         "Задайте параметр RSERIES больше 0.0001 и меньше 10000"},
        {1, 1599, "GMIN", nullptr, &P::t_GMIN, 1e-24, 0.1, true, true,
         "Задайте параметр GMIN больше 1.0e-24 и меньше 0.1"},
        {1, 1593, "GMINSTEPS", &P::t_GMINSTEPS, nullptr, 2, 100, false, false,
         "Задайте параметр GMINSTEPS больше 1 и меньше или равным 100"},
        {1, 1594, "SRCSTEPS", &P::t_SRCSTEPS, nullptr, 2, 100, false, false,
         "Задайте параметр SRCSTEPS больше 1 и меньше или равным 100"},
        {2, 1605, "TNOM", nullptr, &P::t_TNOM, -273, 273, false, false, "Задайте TNOM от -273 до +273 градусов"},
        {2, 1606, "TEMP", nullptr, &P::t_TEMP, -273, 273, false, false, "Задайте TEMP от -273 до +273 градусов"},
        {2, 1607, "NOOPALTER", &P::t_NOOPALTER, nullptr, 0, 1, false, false,
         "Задайте NOOPALTER равным 1, если нужен только один проход в режиме OP; иначе - ноль"},
        {2, 1608, "NOOPAC", &P::t_NOOPAC, nullptr, 0, 1, false, false,
         "Задайте NOOPAC равным 1, если расчет OP в режиме АС не нужен; иначе - ноль"},
        {3, 1601, "RELTOL", nullptr, &P::t_RELTOL, 0.0001, 0.1, false, false,
         "Задайте RELTOL от 0.0001 до 0.1 (по умолчанию 0.001, при расходимости 0.01)"},
        {3, 1602, "ABSTOL", nullptr, &P::t_ABSTOL, 1e-15, 1e-6, false, false,
         "Задайте ABSTOL от 1e-15 до 1e-6 (по умолчанию 1e-12)"},
        {3, 1603, "VNTOL", nullptr, &P::t_VNTOL, 1e-9, 1e-3, false, false,
         "Задайте VNTOL от 1e-9 до 1e-3 (по умолчанию 1e-6)"},
        {3, 1604, "CHGTOL", nullptr, &P::t_CHGTOL, 1e-21, 1e-6, false, false,
         "Задайте CHGTOL от 1e-21 до 1e-6 (по умолчанию 1e-14)"},
        {3, 1599, "PIVREL", nullptr, &P::t_PIVREL, 0.0001, 0.01, false, false,
         "Задайте PIVREL от 0.0001 до 0.01 (по умолчанию 0.001)"},
        {3, 1600, "PIVTOL", nullptr, &P::t_PIVTOL, 1e-21, 1e-6, false, false,
         "Задайте PIVTOL от 1e-21 до 1e-6 (по умолчанию 1e-13)"},
    }};
    return options;
}

bool CSimulatorOption::Accepts(double value) const
{
    // A bound counts as inclusive unless it is excluded. MAXORD, 2 to 6 with neither bound
    // excluded, takes 6 and refuses 7; GSHUNT, with both bounds excluded, refuses 0.1 itself.
    const bool aboveLow = lowExcluded ? value > low : value >= low;
    const bool belowHigh = highExcluded ? value < high : value <= high;
    return aboveLow && belowHigh;
}

wxString CheckSimulatorOptionsPage(int page, const CAnalysisParameters& values)
{
    for (const CSimulatorOption& option : SimulatorOptions()) {
        if (option.page != page)
            continue;
        const double value = option.intValue ? values.*option.intValue : values.*option.doubleValue;
        // The first out-of-range option in table order gives the message; an empty result means
        // the page passes.
        if (!option.Accepts(value))
            return U(option.message);
    }
    return wxString();
}

COptionsRunPropertySheet::COptionsRunPropertySheet(wxWindow* parent)
{
    Create(parent, wxID_ANY, U("Опции анализа"));
    wxBookCtrlBase* book = GetBookCtrl();
    for (int page = 0; page < kPageCount; ++page) {
        auto* panel = new wxPanel(book);
        auto* top = new wxBoxSizer(wxVERTICAL);
        // Two columns, label then field. The field's window id is the option's id, which is how
        // Field finds it later.
        auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
        grid->AddGrowableCol(1);
        for (const CSimulatorOption& option : SimulatorOptions()) {
            if (option.page != page)
                continue;
            grid->Add(new wxStaticText(panel, wxID_ANY, wxString::FromAscii(option.label)), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxTextCtrl(panel, option.id, wxString(), wxDefaultPosition, wxSize(120, -1)), 1, wxEXPAND);
        }
        top->Add(grid, 0, wxEXPAND | wxALL, 8);
        auto* defaults = new wxButton(panel, kDefaultsButton, U("По умолчанию"));
        // The page is captured by value, so each button restores only its own page.
        defaults->Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { RestoreDefaults(page); });
        top->Add(defaults, 0, wxALL, 8);
        panel->SetSizer(top);
        book->AddPage(panel, U(kPageTitles[page]), page == 0);
        m_pages[static_cast<std::size_t>(page)] = panel;
    }
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // This handler does not skip the event, so it replaces the default OK handling. The
            // dialog closes only when every page is accepted, through EndModal when shown modally
            // and otherwise by setting the return code.
            if (Accept()) {
                if (IsModal())
                    EndModal(wxID_OK);
                else
                    SetReturnCode(wxID_OK);
            }
        },
        wxID_OK);
}

wxTextCtrl* COptionsRunPropertySheet::Field(int page, int id) const
{
    // The search stays inside the page's panel, so a field id only has to be unique within its
    // page. The result is null when that window is not a text control.
    return dynamic_cast<wxTextCtrl*>(m_pages[static_cast<std::size_t>(page)]->FindWindow(id));
}

void COptionsRunPropertySheet::SetValues(const CAnalysisParameters& values)
{
    // The fields show this copy, so later edits and Merge work on it and not on the caller's
    // object.
    m_values = values;
    for (int page = 0; page < kPageCount; ++page)
        ShowPage(page);
}

CAnalysisParameters COptionsRunPropertySheet::Merge(CAnalysisParameters values) const
{
    // Only the 22 tabled members are copied; every other member keeps what the caller passed.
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
        // Ints are written in decimal, and doubles through FormatGeneral with 15 as its precision.
        // ChangeValue sets the text without sending a text-change event.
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
        const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
        const std::string_view view(text.data(), text.length());
        bool taken = false;
        if (option.intValue) {
            const auto number = pelmar::ParseInteger(view);
            // A number beyond the range of int is refused like unreadable text rather than
            // narrowed.
            if (number && *number >= INT_MIN && *number <= INT_MAX) {
                m_values.*option.intValue = static_cast<int>(*number);
                taken = true;
            }
        } else if (const auto number = pelmar::ParseDouble(view); number && std::isfinite(*number)) {
            m_values.*option.doubleValue = *number;
            taken = true;
        }
        // The first unreadable field stops the page; the fields before it on this page are already
        // stored in m_values.
        if (!taken) {
            pelmar::ShowMessageText(pelmar::ResourceText(option.intValue ? 2738 : 2737),
                                    MB_ICONEXCLAMATION);
            field->SetFocus();
            return false;
        }
    }
    return true;
}

void COptionsRunPropertySheet::RestoreDefaults(int page)
{
    // Defaults come from a fresh parameter object, and the other pages keep their values.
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
        // Each page is brought into view before it is taken, so a message refers to the fields the
        // user sees.
        GetBookCtrl()->SetSelection(static_cast<std::size_t>(page));
        if (!TakePage(page))
            return false;
        ShowPage(page);
        // Ranges are checked only once a page has parsed, and the parsed values are shown again
        // first. A failing page stops the walk: later pages are neither parsed nor checked, while
        // the values of earlier pages stay stored.
        const wxString problem = CheckSimulatorOptionsPage(page, m_values);
        if (!problem.empty()) {
            pelmar::ShowMessageText(problem, MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}
