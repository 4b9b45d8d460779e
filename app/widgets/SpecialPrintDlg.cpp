/*
 * A print-options dialog: black and white, a scale in percent with a fit-to-page switch, current
 * or all sheets, and a copy count. The black-and-white box writes its stored setting as soon as it
 * is clicked. The scale is stored only when OK passes Confirm. The copy count and sheet choice are
 * kept in members for the caller. The fit box puts the fit scale given at construction into the
 * field and disables it. Confirm reads whatever the field then says, so a fitted scale passes the
 * same range check as a typed one.
 */
#include "app/widgets/SpecialPrintDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/NumberFields.h"
#include "app/widgets/PrintLayout.h"
#include "model/TavrinRegistry.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace {

// The scale a text gives: its leading number, 0 when that is none or not finite.
double PrintScaleFromText(const wxString& text)
{
    const double scale = pelmar::ParseDoublePrefix(std::string(text.utf8_str()));
    // A non-finite parse becomes 0, so later checks compare an ordinary number.
    return std::isfinite(scale) ? scale : 0;
}

}  // namespace

wxString CSpecialPrintDlg::FormatScale(double scale) { return wxString(pelmar::FormatGeneral(scale, 3)); }

// ShownScale is the value the field gives back after a round trip through its text, which is the
// value Confirm would read.
double CSpecialPrintDlg::ShownScale(double scale) { return PrintScaleFromText(FormatScale(scale)); }

CSpecialPrintDlg::CSpecialPrintDlg(wxWindow* parent, double fitScale)
    : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(3160)), m_fitScale(fitScale)
{
    // m_blackAndWhite mirrors the checkbox from here on.
    m_blackAndWhite = CTavrinRegistry::GetPrintBandW();
    // A stored scale outside the field's (edited by hand, or left by an
    // older version) prints at 100 %, and the field says so.
    m_scale = CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, pelmar::LoadResourceString(3161));
    wxWindow* frame = box->GetStaticBox();
    m_blackAndWhiteCheck = new wxCheckBox(frame, 1005, pelmar::LoadResourceString(3162));
    m_blackAndWhiteCheck->SetValue(m_blackAndWhite);
    box->Add(m_blackAndWhiteCheck, 0, wxALL, 4);
    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    scaleRow->Add(new wxStaticText(frame, wxID_ANY, pelmar::LoadResourceString(3048)), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_scaleEdit = new wxTextCtrl(frame, 1007, FormatScale(m_scale), wxDefaultPosition, wxSize(80, -1));
    scaleRow->Add(m_scaleEdit);
    scaleRow->Add(new wxStaticText(frame, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    m_fitCheck = new wxCheckBox(frame, 1023, pelmar::LoadResourceString(3163));
    scaleRow->Add(m_fitCheck, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(scaleRow, 0, wxALL, 4);
    m_currentButton = new wxRadioButton(frame, 1067, pelmar::LoadResourceString(3164), wxDefaultPosition, wxDefaultSize,
                                        wxRB_GROUP);
    m_allButton = new wxRadioButton(frame, 1068, pelmar::LoadResourceString(3165));
    // The current sheet is the default each time the dialog opens; this choice is not read from
    // storage.
    m_currentButton->SetValue(true);
    box->Add(m_currentButton, 0, wxALL, 4);
    box->Add(m_allButton, 0, wxALL, 4);
    auto* copiesRow = new wxBoxSizer(wxHORIZONTAL);
    copiesRow->Add(new wxStaticText(frame, wxID_ANY, pelmar::LoadResourceString(3166)), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The toolkit sizes the box for its largest number beside its two buttons.
    m_copiesEdit = new wxSpinCtrl(frame, 1154, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 999, 1);
    copiesRow->Add(m_copiesEdit);
    box->Add(copiesRow, 0, wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 0, wxEXPAND | wxALL, 8);
    top->Add(NewDialogButtonRow(this, dialog_text::kOk, dialog_text::kCancel), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_blackAndWhiteCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { BlackAndWhiteClicked(); });
    m_fitCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FitClicked(); });
    // OK is handled here in place of the default, so a refused scale keeps the dialog open. Cancel
    // is left to the dialog's own handling.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Confirm())
            EndModal(wxID_OK);
    }, wxID_OK);
}

void CSpecialPrintDlg::BlackAndWhiteClicked()
{
    m_blackAndWhite = m_blackAndWhiteCheck->GetValue();
    // The setting is written at once, so it stays stored even when the dialog is cancelled.
    CTavrinRegistry::SetPrintBandW(m_blackAndWhite);
}

void CSpecialPrintDlg::FitClicked()
{
    const bool fit = m_fitCheck->GetValue();
    // Unchecking restores m_scale, which is the stored or last confirmed scale, not what was typed
    // before fitting. ChangeValue sends no text event.
    m_scaleEdit->ChangeValue(FormatScale(fit ? CPrintLayout::DialogScale(m_fitScale) : m_scale));
    m_scaleEdit->Enable(!fit);
}

bool CSpecialPrintDlg::Confirm()
{
    NoteNumberField(m_scaleEdit);
    const double scale = PrintScaleFromText(m_scaleEdit->GetValue());
    // A refused value leaves m_scale, the copy count, the sheet choice and the stored scale
    // unchanged.
    if (!CPrintLayout::IsDialogScale(scale)) {
        RefuseNumberOutsideRange(m_scaleEdit, CPrintLayout::kMinScale, CPrintLayout::kMaxScale);
        return false;
    }
    m_scale = scale;
    // The spin control's range keeps the copy count between 1 and 999.
    m_copies = m_copiesEdit->GetValue();
    // A sheet that fits a page only outside the field's scales (smaller
    // than a few millimetres, or without a page) leaves nothing behind for
    // other designs.
    if (!m_fitCheck->GetValue() || CPrintLayout::IsDialogScale(m_fitScale))
        CTavrinRegistry::SetPrintScaleFactor(m_scale);
    // m_allSheets is set only on success, so a refused OK leaves it as it was.
    m_allSheets = m_allButton->GetValue();
    return true;
}
