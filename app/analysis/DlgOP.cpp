/*
 * Builds the operating-point dialog from one output-text field and the shared buttons, and moves
 * m_output between mEDITop1, the field and back. TakeValues never refuses, so Accept always
 * succeeds.
 */
#include "app/analysis/DlgOP.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/analysis/AnalysisKeyBindings.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

CDlgOP::CDlgOP(wxWindow* parent) : CAnalysisDialog(parent, pelmar::LoadResourceString(3041))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddOutputEdit(top, 1567, pelmar::LoadResourceString(3042));
    AddButtons(top, false);
    SetSizerAndFit(top);
}

void CDlgOP::Load(const CAnalysisParameters& v) { m_output = v.mEDITop1; }

void CDlgOP::Store(CAnalysisParameters& v) const { v.mEDITop1 = m_output; }

void CDlgOP::ShowValues() { m_outputEdit->ChangeValue(m_output); }

bool CDlgOP::TakeValues()
{
    // The field text is stored in the form OutputTextWithCrLf returns.
    m_output = OutputTextWithCrLf(m_outputEdit->GetValue());
    return true;
}

bool CDlgOP::Accept() { return TakeValues(); }
