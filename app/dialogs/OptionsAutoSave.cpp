/*
 * Builds the autosave page: a titled frame with a checkbox, a minutes spin control and two texts.
 * The controls show the stored autosave state when the page is made and on every
 * TransferDataToWindow. The spin control is enabled only while the checkbox is ticked.
 * TransferDataFromWindow hands both values to ApplyAutoSaveSettings, which the header says also
 * restarts the timer.
 */
#include "app/dialogs/OptionsAutoSave.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/dialogs/OptionsPage.h"
#include "app/widgets/NumberFields.h"
#include "model/DesignOptions.h"
#include "model/GridSettings.h"
#include "model/GridUnits.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "objects/TavrinDoc.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the texts.
namespace text {
enum : unsigned {
    kAutoSave = 3639,
    kPeriod = 3640,
    kMinutes = 3641,
    kBackupNote = 3642,
};
}  // namespace text

using pelmar::T;

}  // namespace

COptionsAutoSave::COptionsAutoSave(wxWindow* book) : wxPanel(book)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* frame = NewOptionsFrame(this, text::kAutoSave);
    // The controls are children of the frame's static box, as wxStaticBoxSizer expects of its
    // contents.
    wxWindow* box = frame->GetStaticBox();
    m_on = new wxCheckBox(box, kOn, T(text::kPeriod));
    // The period runs from 1 to 60 minutes and starts at 10.
    m_minutes = new wxSpinCtrl(box, kMinutes, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 60, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_on, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(m_minutes, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxStaticText(box, wxID_ANY, T(text::kMinutes)), 0, wxALIGN_CENTER_VERTICAL);
    frame->Add(row, 0, wxALL, 4);
    frame->Add(new wxStaticText(box, wxID_ANY, T(text::kBackupNote)),
               0, wxALL, 4);
    top->Add(frame, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);
    // Ticking or clearing the box enables or disables the period at once.
    m_on->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableMinutes(); });
    // The page shows the stored state as soon as it exists.
    TransferDataToWindow();
}

bool COptionsAutoSave::TransferDataToWindow()
{
    m_on->SetValue(IsAutoSaveOn());
    // A period of 0 (off) shows the control's lowest value.
    m_minutes->SetValue(GetAutoSaveMinutes());
    // The enabled state follows the checkbox value just set.
    EnableMinutes();
    return true;
}

void COptionsAutoSave::EnableMinutes() { m_minutes->Enable(m_on->GetValue()); }

bool COptionsAutoSave::TransferDataFromWindow()
{
    // The minutes are passed even when autosave is off; the spin control keeps them within 1 to
    // 60.
    ApplyAutoSaveSettings(m_minutes->GetValue(), m_on->GetValue());
    return true;
}
