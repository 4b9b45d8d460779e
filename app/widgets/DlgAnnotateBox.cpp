/*
 * Runs the re-annotate dialog and the commands around it. The dialog loads CAnnotateSettings into
 * radio groups and fields, reads them back in ReadControls, and checks the start number in Accept
 * before it closes. For numbering it first plans the run on the design, so a start that leaves no
 * free numbers is refused together with the range that would work. ReannotateDesign shows the
 * dialog over DialogParent, then either numbers the design (OK) or hands the start number to a
 * click-to-number tool; scope and all-sheets reach the registry only on OK.
 */
#include "app/widgets/DlgAnnotateBox.h"

#include <climits>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/DialogParent.h"
#include "app/widgets/NumberFields.h"
#include "model/TavrinRegistry.h"
#include "netlist/DrawRefPainter.h"
#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "symbols/DrawMethod.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// The index of the checked button of a group, or keep when none is.
template <std::size_t N>
int Checked(wxRadioButton* const (&group)[N], int keep)
{
    // Each group is made with wxRB_GROUP on its first button, so at most one is checked; when none
    // is, the previous setting stands.
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->GetValue())
            return static_cast<int>(i);
    return keep;
}

template <std::size_t N>
void Check(wxRadioButton* const (&group)[N], int index)
{
    // An index outside the group checks nothing, so the group keeps whichever button was already
    // on.
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        group[index]->SetValue(true);
}

// A signed decimal number, 0 when the text is none.
int ReadSigned(wxString text)
{
    long value = 0;
    // Both ends are trimmed, and only values that fit an int are taken: " 42 " gives 42, while "x"
    // or "99999999999" gives 0.
    if (!text.Trim().Trim(false).ToCLong(&value) || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// String-table ids that name the start-number field and the texts the refusals use.
constexpr unsigned kNumbersBox = 3115;
constexpr unsigned kStartLabel = 3117;
constexpr unsigned kWholeNumberFrom = 4198;
constexpr unsigned kStartTooHigh = 4251;

wxString DecimalText(long long n) { return wxString::Format(wxS("%lld"), n); }

}  // namespace

void ShowAnnotationOutcome(const CAnnotationOutcome& outcome)
{
    // Both reports can appear one after the other, because the missing-symbol warning does not
    // stop the shortage one.
    if (outcome.missing)
        ShowResourceMessage(kMissingSymbolMessage, MB_ICONWARNING);
    if (!outcome.Done())
        ShowResourceMessage(kNoFreeNumberMessage, MB_ICONWARNING, outcome.exhausted,
                            DecimalText(CDrawMethod::kMaxReferenceNumber));
}

CDlgAnnotateBox::CDlgAnnotateBox(wxWindow* parent, const CAnnotateSettings& settings, CTavrinMultiDoc* design)
    : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(3063)), m_settings(settings), m_design(design)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const auto group = [&](const wxString& title) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        top->Add(box, 0, wxEXPAND | wxALL, 5);
        return box;
    };
    // Only the first button of each group carries wxRB_GROUP, which starts a new exclusive set;
    // the rest of the group is made right after it, in order.
    const auto radio = [](wxStaticBoxSizer* box, int id, const wxString& text, bool first) {
        auto* button = new wxRadioButton(box->GetStaticBox(), id, text, wxDefaultPosition, wxDefaultSize,
                                         first ? wxRB_GROUP : 0);
        return button;
    };

    wxStaticBoxSizer* run = group(pelmar::LoadResourceString(3108));
    m_action[0] = radio(run, ID_NUMBER, pelmar::LoadResourceString(3109), true);
    m_action[1] = radio(run, ID_REMOVE, pelmar::LoadResourceString(3110), false);
    run->Add(m_action[0], 0, wxALL, 2);
    run->Add(m_action[1], 0, wxALL, 2);

    wxStaticBoxSizer* which = group(pelmar::LoadResourceString(3111));
    m_scope[0] = radio(which, ID_SCOPE_ALL, pelmar::LoadResourceString(3112), true);
    m_scope[1] = radio(which, ID_SCOPE_UNNUMBERED, pelmar::LoadResourceString(3113), false);
    m_scope[2] = radio(which, ID_SCOPE_PREFIX, pelmar::LoadResourceString(3114), false);
    // The prefix field sits beside the third scope button and is capped at kMaxDesignator
    // characters; ReadControls cuts its text to the same length.
    m_designator = new wxTextCtrl(which->GetStaticBox(), ID_DESIGNATOR);
    m_designator->SetMaxLength(kMaxDesignator);
    m_allSheets = new wxCheckBox(which->GetStaticBox(), ID_ALL_SHEETS, pelmar::LoadResourceString(3064));
    which->Add(m_scope[0], 0, wxALL, 2);
    which->Add(m_scope[1], 0, wxALL, 2);
    auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    prefixRow->Add(m_scope[2], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    prefixRow->Add(m_designator, 1);
    which->Add(prefixRow, 0, wxEXPAND | wxALL, 2);
    which->Add(m_allSheets, 0, wxALL, 2);

    wxStaticBoxSizer* numbers = group(pelmar::LoadResourceString(3115));
    m_numbering[0] = radio(numbers, ID_DEFAULT_NUMBERING, pelmar::LoadResourceString(3116), true);
    m_numbering[1] = radio(numbers, ID_FROM_START, pelmar::LoadResourceString(3117), false);
    m_startNumber = new wxTextCtrl(numbers->GetStaticBox(), ID_START_NUMBER);
    numbers->Add(m_numbering[0], 0, wxALL, 2);
    auto* startRow = new wxBoxSizer(wxHORIZONTAL);
    startRow->Add(m_numbering[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    startRow->Add(m_startNumber, 1);
    numbers->Add(startRow, 0, wxEXPAND | wxALL, 2);

    wxStaticBoxSizer* mouse = group(pelmar::LoadResourceString(3118));
    mouse->Add(new wxButton(mouse->GetStaticBox(), ID_MOUSE_NUMBERING, pelmar::LoadResourceString(3065)), 0,
               wxEXPAND | wxALL, 2);

    top->Add(NewDialogButtonRow(this, dialog_text::kOk, dialog_text::kCancel), 0, wxEXPAND | wxALL, 5);
    // SetSizerAndFit sizes the dialog to its contents once every group has been added.
    SetSizerAndFit(top);

    // OK is bound to OnOK, so Accept can refuse and keep the dialog open instead of it closing at
    // once.
    Bind(wxEVT_BUTTON, &CDlgAnnotateBox::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDlgAnnotateBox::OnMouseNumbering, this, ID_MOUSE_NUMBERING);
    // Typing a start number switches the numbering to from-start (see OnStartNumberChange).
    m_startNumber->Bind(wxEVT_TEXT, &CDlgAnnotateBox::OnStartNumberChange, this);
}

bool CDlgAnnotateBox::TransferDataToWindow()
{
    // Scope and all-sheets come from the registry on every load and override the kept settings;
    // the other fields come from the settings passed in.
    m_settings.scope = RegReadIntOrDefault(wxS("Annotate.type"), CAnnotateSettings::SCOPE_UNNUMBERED,
                                           CAnnotateSettings::SCOPE_ALL, CAnnotateSettings::SCOPE_PREFIX);
    m_settings.allSheets = RegReadBool(wxS("Annotate.allsheets"), true);
    m_loading = true;  // setting the start number is no change by the user
    m_designator->ChangeValue(m_settings.designator);
    m_startNumber->ChangeValue(wxString::Format(wxS("%d"), m_settings.startNumber));
    m_loading = false;
    Check(m_action, m_settings.action);
    Check(m_scope, m_settings.scope);
    Check(m_numbering, m_settings.numbering);
    m_allSheets->SetValue(m_settings.allSheets);
    return true;
}

void CDlgAnnotateBox::ReadControls()
{
    m_settings.action = Checked(m_action, m_settings.action);
    m_settings.scope = Checked(m_scope, m_settings.scope);
    m_settings.numbering = Checked(m_numbering, m_settings.numbering);
    m_settings.allSheets = m_allSheets->GetValue();
    // The designator is cut to kMaxDesignator characters, and a start number that is not a number
    // reads as 0 (ReadSigned).
    m_settings.designator = m_designator->GetValue().Left(kMaxDesignator);
    m_settings.startNumber = ReadSigned(m_startNumber->GetValue());
}

bool CDlgAnnotateBox::RefuseStartNumber(unsigned message, const std::vector<wxString>& args)
{
    std::vector<wxString> all{FieldName(pelmar::LoadResourceString(kNumbersBox), pelmar::LoadResourceString(kStartLabel))};
    all.insert(all.end(), args.begin(), args.end());
    pelmar::ShowMessageText(pelmar::ResourceText(message, all), MB_ICONINFORMATION);
    m_startNumber->SetFocus();
    m_startNumber->SelectAll();
    return false;
}

bool CDlgAnnotateBox::Accept(bool forTool)
{
    ReadControls();
    const long long largest = CDrawMethod::kMaxReferenceNumber;
    const bool fromStart = m_settings.numbering == CAnnotateSettings::NUMBERING_FROM_START;
    bool startTyped = true;  // the field holds a number the field allows
    if (forTool || fromStart) {
        NoteNumberField(m_startNumber);
        const wxString typed = m_startNumber->GetValue();
        const wxScopedCharBuffer text = typed.utf8_str();
        const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
        // This check is stricter than ReadSigned: -1, or any value above the largest reference
        // number, makes startTyped false.
        startTyped = number && *number >= 0 && *number <= largest;
    }
    // When the tool was asked for, when there is no design, or when numbers are being removed,
    // only the range 0..largest is checked and no plan is made.
    if (forTool || !m_design || m_settings.action != CAnnotateSettings::ACTION_NUMBER) {
        // The click-to-number tool and the removal of numbers start anywhere
        // up to the largest.
        if (!startTyped)
            return RefuseStartNumber(kWholeNumberFrom, {DecimalText(0), DecimalText(largest)});
        return true;
    }
    // The numbering worked out on the design before anything changes. A
    // refused start names the range that holds for this design, whichever
    // way it was out of it.
    CAnnotateSettings planned = m_settings;
    // An unusable start is replaced by 0 only for the plan, so the plan still tells whether the
    // design itself has room.
    if (!startTyped)
        planned.startNumber = 0;
    CAnnotationOutcome outcome;
    int highest = -1;
    {
        wxBusyCursor wait;
        outcome = PlanAnnotation(*m_design, planned);
        // LargestStartNumber is worked out only for from-start numbering whose start is unusable
        // or runs short, since only the refusal message needs it.
        if (fromStart && (!startTyped || !outcome.Done()))
            highest = LargestStartNumber(*m_design, m_settings);
    }
    if (startTyped && outcome.Done())
        return true;
    // For example, with highest 500, the text "abc" is refused with the range 0..500, while 600
    // that ran short is refused naming the largest and 0..500. With default numbering highest
    // stays -1, so a shortage goes straight to the no-free-number message.
    if (highest >= 0 && !startTyped)
        return RefuseStartNumber(kWholeNumberFrom, {DecimalText(0), DecimalText(highest)});
    if (highest >= 0)
        return RefuseStartNumber(kStartTooHigh, {DecimalText(largest), DecimalText(0), DecimalText(highest)});
    // No start helps: the prefix's numbers are used up to the largest.
    pelmar::ShowMessageText(pelmar::ResourceText(kNoFreeNumberMessage, {outcome.exhausted, DecimalText(largest)}),
                            MB_ICONINFORMATION);
    return false;
}

void CDlgAnnotateBox::OnOK(wxCommandEvent&)
{
    // The dialog stays open while Accept refuses.
    if (Accept(false))
        EndModal(wxID_OK);
}

void CDlgAnnotateBox::OnMouseNumbering(wxCommandEvent&)
{
    // The tool path closes with its own id, which ReannotateDesign tells apart from OK.
    if (Accept(true))
        EndModal(ID_MOUSE_NUMBERING);
}

void CDlgAnnotateBox::OnStartNumberChange(wxCommandEvent&)
{
    // Only typing by the user switches to from-start numbering, because loading in
    // TransferDataToWindow sets m_loading.
    if (!m_loading)
        m_numbering[1]->SetValue(true);
}

int ReannotateDesign(CTavrinMultiDoc& design, CAnnotateSettings& kept)
{
    CTavrinDoc* sheet = design.GetSheet(design.GetCurrentIndex());
    // Without a current sheet there is nothing to select a tool on, so the command ends as if
    // cancelled.
    if (!sheet)
        return wxID_CANCEL;
    CDlgAnnotateBox dialog(DialogParent(), kept, &design);
    dialog.TransferDataToWindow();  // also when a modal hook answers before it is shown
    // The edit tool is selected before the dialog runs, and only the click-to-number path replaces
    // it afterwards.
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    const int result = dialog.ShowModal();
    // The controls are read once the dialog has ended (also when a modal
    // hook answered it without showing it); only OK stores scope and sheets.
    if (result == wxID_OK || result == CDlgAnnotateBox::ID_MOUSE_NUMBERING)
        dialog.ReadControls();
    if (result == wxID_OK) {
        RegWriteInt(wxS("Annotate.type"), dialog.GetSettings().scope);
        RegWriteBool(wxS("Annotate.allsheets"), dialog.GetSettings().allSheets);
    }
    if (result == CDlgAnnotateBox::ID_MOUSE_NUMBERING) {
        // The settings are kept for the next run on both OK and the tool path, but not on cancel.
        kept = dialog.GetSettings();
        // The tool starts from the start number just read, which Accept has already checked to lie
        // in 0..largest.
        sheet->SelectTool(std::make_unique<CDrawRefPainter>(sheet, dialog.GetSettings().startNumber));
    } else if (result == wxID_OK) {
        kept = dialog.GetSettings();
        CAnnotationOutcome outcome;
        {
            wxBusyCursor wait;
            outcome = Annotate(design, dialog.GetSettings());
        }
        ShowAnnotationOutcome(outcome);
        // The views are redrawn after the report, whatever the outcome.
        sheet->RedrawAllViews();
    }
    return result;
}

void NumberDesignElements(CTavrinMultiDoc& design)
{
    CAnnotationOutcome outcome;
    {
        wxBusyCursor wait;
        outcome = NumberElements(design);
    }
    ShowAnnotationOutcome(outcome);
    // The redraw is skipped when the design has no current sheet.
    if (CTavrinDoc* sheet = design.GetSheet(design.GetCurrentIndex()))
        sheet->RedrawAllViews();
}
