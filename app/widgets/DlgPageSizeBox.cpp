/*
 * Lets the user pick a page size from named paper sizes or the printer's paper, with orientation
 * and with width and height in millimetres, and stores the result. CPageSizeChoice holds the
 * state. Each control's handler updates it, then ShowChoice copies it back into all the controls,
 * so no control changes another directly. The printer row takes its size from a copy of the shared
 * page set-up, which the printer button can change. OK runs Accept, which checks both fields and
 * on success stores the size and copies the set-up back to the shared one.
 */
#include "app/widgets/DlgPageSizeBox.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <tuple>
#include <utility>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/NumberFields.h"
#include "app/widgets/PrintSetup.h"
#include "model/TavrinRegistry.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the dialog's texts.
enum : unsigned {
    kPageSizeTitle = 3680,
    kPageFrame = 3681,
    kPrinterSizeText = 3682,
    kLandscapeText = 3683,
    kPortraitText = 3684,
    kSizeFrame = 3685,
    kWidthText = 3686,
    kHeightText = 3687,
    kChoosePrinterText = 3688,
    kMillimetresText = 3600,
};

using pelmar::T;

// The sizes' names, top to bottom; the last row takes the printer's paper.
wxString SizeLabel(int row)
{
    static const char* const kPaperNames[] = {"A4", "A3", "A2", "A1"};
    // Rows before the printer row index the four paper names.
    return row < CPageSizeTable::kPrinterRow ? wxString::FromAscii(kPaperNames[row]) : T(kPrinterSizeText);
}

}  // namespace

CDlgPageSizeBox::CDlgPageSizeBox(wxWindow* parent, int width, int height)
    : wxDialog(parent, wxID_ANY, T(kPageSizeTitle)), m_choice(width, height), m_size(width, height),
      m_setup(SharedPageSetup())
{
    // The printer page is read from the set-up copy without a dialog, and the choice is built
    // again afterwards, once the table holds that page.
    ReadPrinterSize(false);
    m_choice = CPageSizeChoice(width, height);

    auto* page = new wxStaticBoxSizer(wxVERTICAL, this, T(kPageFrame));
    wxWindow* box = page->GetStaticBox();
    for (int row = 0; row < CPageSizeTable::kRows; ++row) {
        // Button ids run up from kA4 in row order, and the first button starts the size group.
        m_sizes[static_cast<std::size_t>(row)] = new wxRadioButton(box, kA4 + row, SizeLabel(row), wxDefaultPosition,
                                                                   wxDefaultSize, row == 0 ? wxRB_GROUP : 0);
        page->Add(m_sizes[static_cast<std::size_t>(row)], 0, wxALL, 3);
        m_sizes[static_cast<std::size_t>(row)]->Bind(wxEVT_RADIOBUTTON, [this, row](wxCommandEvent&) {
            m_choice.ChooseRow(row);
            ShowChoice();
        });
    }
    // Hidden, it takes neither the focus nor the arrow keys.
    m_noSize = new wxRadioButton(box, wxID_ANY, wxString());
    // It belongs to the size group, so selecting it when no row matches clears every visible size
    // button.
    m_noSize->Hide();
    page->AddSpacer(FromDIP(6));
    // This starts a new group, so orientation is chosen apart from size.
    m_landscape = new wxRadioButton(box, kLandscape, T(kLandscapeText), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_portrait = new wxRadioButton(box, kPortrait, T(kPortraitText));
    page->Add(m_landscape, 0, wxALL, 3);
    page->Add(m_portrait, 0, wxALL, 3);
    m_landscape->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_choice.ChooseLandscape();
        ShowChoice();
    });
    m_portrait->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_choice.ChoosePortrait();
        ShowChoice();
    });

    auto* sizeFrame = new wxStaticBoxSizer(wxVERTICAL, this, T(kSizeFrame));
    box = sizeFrame->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, wxSize(FromDIP(6), FromDIP(6)));
    // Each label made before its field: a field is known by the label before it.
    for (auto [label, id, field] :
         {std::tuple{kWidthText, kWidth, &m_width}, std::tuple{kHeightText, kHeight, &m_height}}) {
        grid->Add(new wxStaticText(box, wxID_ANY, T(label)), 0, wxALIGN_CENTER_VERTICAL);
        *field = new wxTextCtrl(box, id, wxString(), wxDefaultPosition, wxSize(FromDIP(70), -1));
        grid->Add(*field, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(box, wxID_ANY, T(kMillimetresText)), 0, wxALIGN_CENTER_VERTICAL);
        (*field)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            // Both fields are passed on every change to either one.
            m_choice.SetTexts(m_width->GetValue(), m_height->GetValue());
            ShowChoice();
        });
    }
    sizeFrame->Add(grid, 0, wxALL, 4);

    auto* printer = new wxButton(box, kChoosePrinter, T(kChoosePrinterText));
    sizeFrame->Add(printer, 0, wxALL, 4);
    printer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A cancelled page set-up leaves the choice as it was.
        if (!ReadPrinterSize(true))
            return;
        m_choice.ChooseRow(CPageSizeTable::kPrinterRow);
        ShowChoice();
    });

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(page, 0, wxALL, 8);
    row->Add(sizeFrame, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND);
    top->Add(NewDialogButtonRow(this, dialog_text::kOk, dialog_text::kCancelText), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    ShowChoice();

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            const int answer = Accept();
            if (answer == wxID_NONE)
                return;
            // Outside a modal loop only the return code is recorded, and the dialog stays shown.
            if (IsModal())
                EndModal(answer);
            else
                SetReturnCode(answer);
        },
        wxID_OK);
}

void CDlgPageSizeBox::ShowChoice()
{
    // Texts set without their change events: the choice already knows them.
    if (m_width->GetValue() != m_choice.GetWidthText())
        m_width->ChangeValue(m_choice.GetWidthText());
    // Like the width, the height is replaced only when it differs, which leaves the caret alone in
    // the field being typed in.
    if (m_height->GetValue() != m_choice.GetHeightText())
        m_height->ChangeValue(m_choice.GetHeightText());
    (m_choice.IsPortrait() ? m_portrait : m_landscape)->SetValue(true);
    // A row of -1 means no named size matches, and the hidden button is then selected.
    const int row = m_choice.GetCheckedRow();
    (row >= 0 ? m_sizes[static_cast<std::size_t>(row)] : m_noSize)->SetValue(true);
}

int CDlgPageSizeBox::Accept()
{
    NoteNumberField(m_width);
    NoteNumberField(m_height);
    // The fields are passed once more, so the checks see their current text.
    m_choice.SetTexts(m_width->GetValue(), m_height->GetValue());
    // A field with no number is looked for first, then one too large; in either case one field is
    // refused and the dialog stays open.
    CPageSizeChoice::Field refused = m_choice.FieldWithoutNumber();
    if (refused == CPageSizeChoice::Field::None)
        refused = m_choice.OversizedField();
    if (refused != CPageSizeChoice::Field::None) {
        const bool width = refused == CPageSizeChoice::Field::Width;
        RefuseNamedOutsideRange(width ? m_width : m_height, FieldName(T(kSizeFrame), T(width ? kWidthText : kHeightText)),
                                CPageSizeChoice::kMinimumMillimetres, CPageSizeChoice::kMaximumMillimetres);
        // wxID_NONE keeps the dialog open.
        return wxID_NONE;
    }
    const std::optional<wxSize> size = m_choice.Finish();
    // An empty result from Finish closes the dialog as cancelled, with nothing stored.
    if (!size)
        return wxID_CANCEL;
    m_size = *size;
    CTavrinRegistry::SetPageSize(m_size.x, m_size.y);
    // The set-up copy, which the printer button may have changed, replaces the shared one only on
    // OK.
    SharedPageSetup() = m_setup;
    return wxID_OK;
}

bool CDlgPageSizeBox::ReadPrinterSize(bool showDialog)
{
    if (showDialog && !RunPageSetup(m_setup))
        return false;
    // The part of the paper a print job on that set-up draws on: a sheet of
    // this size prints on one page at 100 %.
    const CSize printable = PrintableEstimateMillimetres(m_setup.GetPrintData());
    // The printer row of the size table now holds this page.
    CPageSizeTable::SetPrinterPage(printable.cx, printable.cy);
    return true;
}
