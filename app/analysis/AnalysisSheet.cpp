/*
 * Builds and runs the two-page sheet declared with it. The constructor creates a main page that
 * the derived class fills. AddPages then adds that page, builds the advanced page over pointers
 * into the analysis's own values, and binds the page and button handlers. Show functions write the
 * values into fields with ChangeValue, which sends no text event, and Take functions read the
 * fields back. Accept reads and checks both pages in turn before OK closes the sheet.
 */
#include "app/analysis/AnalysisSheet.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/analysis/AnalysisFields.h"
#include "app/widgets/AcceptButton.h"
#include "app/widgets/NumberFields.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

using pelmar::T;

enum : unsigned {
    kAdvancedTab = 3221,
    kGiven = 3233,
    kAutomatic = 3234,
    kZeroOrGiven = 3235,
    kInformationBox = 3254,
    kInterpolationBox = 3255,
    kInterval = 3257,
    kSamplingPeriod = 3258,
    kDelay = 3259,
    kDegree = 3260,
    kPoints = 3261,
    kRun = 3215,
    kCancel = 3216,
};

}  // namespace

CAnalysisSheet::CAnalysisSheet(wxWindow* parent, const wxString& title, const wxString& widest) : m_widest(widest)
{
    // Two-step creation. The main page is parented to the book control here but is added as a page
    // only in AddPages, after the derived constructor has filled it.
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    m_main = new wxPanel(GetBookCtrl());
}

void CAnalysisSheet::AddOutputVariables(wxSizer* sizer, COutputVariables::Marks marks, const wxString& title)
{
    m_outputs = std::make_unique<COutputVariables>(m_main, sizer, 1564, marks, title);
    // Every change of the text reads the page, so that an unreadable number
    // is reported at once.
    m_outputs->GetEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { TakeMain(); });
    // Adding currents goes ahead only when the main page reads.
    m_outputs->SetBeforeAddCurrents([this]() { return TakeMain(); });
}

void CAnalysisSheet::AddPages(const wxString& tab, InformationField information, const AdvancedValues& values)
{
    // Only the pointers are copied, so every later read and write goes to the analysis's own
    // variables.
    m_values = values;
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(m_main, tab, true);

    m_advanced = new wxPanel(book);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* info = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(kInformationBox));
    wxWindow* frame = info->GetStaticBox();
    auto* grid = NewUnitGrid();
    m_informationEdit = AddUnitField(frame, grid, 1564, T(information.label), T(information.unit), m_widest);
    m_tEdit = AddUnitField(frame, grid, 1578, T(kInterval), T(analysis_text::kSeconds), m_widest);
    m_tdEdit = AddUnitField(frame, grid, 1581, T(kSamplingPeriod), T(analysis_text::kSeconds), m_widest);
    info->Add(grid, 0, wxEXPAND | wxALL, 4);
    left->Add(info, 0, wxEXPAND | wxALL, 6);
    auto* icBox = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(analysis_text::kIcBox));
    frame = icBox->GetStaticBox();
    grid = NewUnitGrid();
    m_tzEdit = AddUnitField(frame, grid, 1558, T(kDelay), T(analysis_text::kSeconds), m_widest);
    icBox->Add(grid, 0, wxEXPAND | wxALL, 4);
    // wxRB_GROUP starts a new group within this box, so the two initial-condition buttons exclude
    // only each other.
    m_icAuto = new wxRadioButton(frame, 1562, T(kAutomatic), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_icZero = new wxRadioButton(frame, 1563, T(kZeroOrGiven));
    icBox->Add(m_icAuto, 0, wxALL, 2);
    icBox->Add(m_icZero, 0, wxALL, 2);
    left->Add(icBox, 0, wxEXPAND | wxALL, 6);
    auto* tmaxBox = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(analysis_text::kTmaxBox));
    frame = tmaxBox->GetStaticBox();
    // The given button made by NewGivenRow joins the group this one starts, since both share the
    // same parent.
    m_tmaxAuto = new wxRadioButton(frame, 1032, T(kAutomatic), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* given = NewGivenRow(frame, 1033, T(kGiven), 1559, T(analysis_text::kSeconds), m_tmaxGiven, m_tmaxEdit, m_widest);
    tmaxBox->Add(m_tmaxAuto, 0, wxALL, 2);
    tmaxBox->Add(given, 0, wxEXPAND | wxALL, 2);
    right->Add(tmaxBox, 0, wxEXPAND | wxALL, 6);
    auto* interpolation = new wxStaticBoxSizer(wxVERTICAL, m_advanced, T(kInterpolationBox));
    frame = interpolation->GetStaticBox();
    grid = NewUnitGrid();
    m_pEdit = AddUnitField(frame, grid, 1560, T(kDegree), "", m_widest);
    m_mEdit = AddUnitField(frame, grid, 1561, T(kPoints), "", m_widest);
    interpolation->Add(grid, 0, wxEXPAND | wxALL, 4);
    right->Add(interpolation, 0, wxEXPAND | wxALL, 6);
    top->Add(left, 1, wxEXPAND);
    top->Add(right, 1, wxEXPAND);
    m_advanced->SetSizer(top);
    book->AddPage(m_advanced, T(kAdvancedTab));

    CreateButtons(wxOK | wxCANCEL);
    // CreateButtons makes standard OK and Cancel buttons; they keep their ids and only take the
    // table's labels.
    FindWindow(wxID_OK)->SetLabel(T(kRun));
    FindWindow(wxID_CANCEL)->SetLabel(T(kCancel));
    LayoutDialog();

    // ChangeValue in ShowAdvanced sends no text event, so only typing lands here. The delay takes
    // the value LeadingNumber gives for the text before OnDelayChanged runs.
    m_tzEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        *m_values.tz = LeadingNumber(m_tzEdit);
        OnDelayChanged();
    });
    m_tmaxAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxMode(0); });
    m_tmaxGiven->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTmaxMode(1); });
    m_icAuto->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { *m_values.icMode = 0; });
    m_icZero->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { *m_values.icMode = 1; });
    // Leaving a page reads its fields when all of them read as numbers; a
    // page can always be left, an unreadable field keeping its text until OK
    // refuses it (a veto of the change would not hold in every toolkit).
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        const int old = event.GetOldSelection();
        if (old != wxNOT_FOUND && !FirstUnreadableField(GetBookCtrl()->GetPage(static_cast<size_t>(old))))
            old == kAdvancedPage ? TakeAdvanced() : TakeMain();
        event.Skip();
    });
    // A page shown again is filled from the fields, but for the text of a
    // field that does not read; the advanced page's opening steps run the
    // first time it is shown.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        const int shown = event.GetSelection();
        if (shown != wxNOT_FOUND) {
            // The texts of fields that do not read are saved first, because the Show call
            // overwrites every field; they are put back after it.
            const auto kept = UnreadableTexts(GetBookCtrl()->GetPage(static_cast<size_t>(shown)));
            if (shown != kAdvancedPage)
                ShowMain();
            else if (m_advancedOpened)
                ShowAdvanced();
            else
                OpenAdvanced();
            RestoreTexts(kept);
        }
        event.Skip();
    });
    BindAcceptButton(this, [this]() { return Accept(); });
}

void CAnalysisSheet::ShowPages(const CAnalysisLists& lists)
{
    m_outputs->SetLists(lists);
    ShowMain();
    ShowAdvanced();
}

void CAnalysisSheet::ShowInformation()
{
    const AdvancedValues& v = m_values;
    m_informationEdit->ChangeValue(FieldNumber(*v.information, 15));
    m_tEdit->ChangeValue(FieldNumber(*v.t, 15));
    m_tdEdit->ChangeValue(FieldNumber(*v.td, 15));
}

void CAnalysisSheet::ShowAdvanced()
{
    const AdvancedValues& v = m_values;
    ShowInformation();
    m_tzEdit->ChangeValue(FieldNumber(*v.tz, 15));
    m_pEdit->ChangeValue(wxString::Format(wxS("%d"), *v.p));
    m_mEdit->ChangeValue(wxString::Format(wxS("%d"), *v.m));
    m_tmaxEdit->ChangeValue(FieldNumber(*v.tmax, 15));
    // Any mode other than 1 is shown as automatic.
    m_tmaxAuto->SetValue(*v.tmaxMode != 1);
    m_tmaxGiven->SetValue(*v.tmaxMode == 1);
    m_icAuto->SetValue(*v.icMode != 1);
    m_icZero->SetValue(*v.icMode == 1);
    // These fields are disabled on every show, so the computed fields never take typing.
    for (wxTextCtrl* information : {m_informationEdit, m_tEdit, m_tdEdit})
        information->Disable();
    m_tmaxEdit->Enable(*v.tmaxMode == 1);
}

bool CAnalysisSheet::TakeAdvanced()
{
    // The information fields are computed, never typed: only the others are read.
    const AdvancedValues& v = m_values;
    // Reading stops at the first refusal, and later values stay as they were. The modes are stored
    // only when all four numbers read.
    if (!TakeNumberField(m_tzEdit, *v.tz) || !TakeIntegerField(m_pEdit, *v.p) || !TakeIntegerField(m_mEdit, *v.m) ||
        !TakeNumberField(m_tmaxEdit, *v.tmax))
        return false;
    *v.tmaxMode = m_tmaxGiven->GetValue() ? 1 : 0;
    *v.icMode = m_icZero->GetValue() ? 1 : 0;
    return true;
}

void CAnalysisSheet::OpenAdvanced()
{
    m_advancedOpened = true;
    ShowAdvanced();
    // On first opening, an automatic maximum step is computed and shown with 12 significant
    // digits. TakeAdvanced then reads the whole page back into the values.
    if (*m_values.tmaxMode != 1) {
        *m_values.tmax = AutomaticTmax();
        m_tmaxEdit->ChangeValue(FieldNumber(*m_values.tmax, 12));
    }
    TakeAdvanced();
}

void CAnalysisSheet::OnTmaxMode(int mode)
{
    *m_values.tmaxMode = mode;
    m_tmaxEdit->Enable(mode == 1);
    if (mode == 0) {
        *m_values.tmax = AutomaticTmax();
        // SetValue, unlike ChangeValue, sends a text event for the new value.
        m_tmaxEdit->SetValue(FieldNumber(*m_values.tmax, 12));
    }
}

bool CAnalysisSheet::Accept()
{
    // A page's fields read and shown again, then its checks.
    const auto passes = [](const Refusal& failed) {
        // An empty text passes. A refusal that names a field is shown on that field; otherwise it
        // is shown as a plain message with its icon.
        if (failed.text.empty())
            return true;
        if (failed.field)
            RefuseField(failed.field, failed.text, failed.icon);
        else
            pelmar::ShowMessageText(failed.text, failed.icon);
        return false;
    };
    // An unreadable field is refused on its own page.
    if (FirstUnreadableField(m_main))
        GetBookCtrl()->ChangeSelection(0);
    if (!TakeMain())
        return false;
    // The page is shown again so its fields hold the values as read before they are checked.
    ShowMain();
    if (!passes(CheckMain()))
        return false;
    // Unlike ChangeSelection, SetSelection sends the page events when the page changes. So the
    // advanced page is filled, or opened the first time, before it is read.
    GetBookCtrl()->SetSelection(kAdvancedPage);
    if (!TakeAdvanced())
        return false;
    ShowAdvanced();
    return passes(CheckAdvanced());
}
