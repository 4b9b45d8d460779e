/*
 * Builds the framed output-variable box into a dialog's sizer: an optional column of row marks
 * beside a multi-line edit, with two buttons below. The update button replaces the edit's whole
 * text with the labels of m_lists and then runs the after-update callback. The currents button
 * first asks the before-add callback and, unless that answers false, appends the currents of
 * m_lists to what the edit holds. The buttons insert whatever lists SetLists last gave, and
 * GetText passes the edit's text through OutputTextWithCrLf.
 */
#include "app/analysis/OutputVariables.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/StringTable.h"

namespace {
constexpr unsigned kBoxText = 3212;      // "Графики для выходных переменных"
constexpr unsigned kUpdateText = 3213;   // "Обновить метки"
constexpr unsigned kCurrentsText = 3214; // "Добавить токи"
constexpr unsigned kFirstMark = 3503;
constexpr unsigned kSecondMark = 3504;
constexpr unsigned kThirdMark = 3505;
}  // namespace

COutputVariables::COutputVariables(wxWindow* parent, wxSizer* sizer, int editId, Marks marks, const wxString& title)
{
    auto* box =
        new wxStaticBoxSizer(wxVERTICAL, parent, title.empty() ? pelmar::LoadResourceString(kBoxText) : title);
    // Every control is created on the static box so that it sits inside the frame.
    wxWindow* frame = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (marks == Marks::Rows) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        // Four marks, the last a literal ellipsis; proportion 1 spreads them evenly down the
        // column beside the edit.
        for (const wxString& mark : {pelmar::LoadResourceString(kFirstMark), pelmar::LoadResourceString(kSecondMark),
                                      pelmar::LoadResourceString(kThirdMark), wxString(wxS("..."))})
            column->Add(new wxStaticText(frame, wxID_ANY, mark), 1, wxALIGN_RIGHT);
        // Proportion 0 keeps the marks at their natural width, so the edit takes the rest of the
        // row.
        row->Add(column, 0, wxEXPAND | wxRIGHT, 4);
    }
    m_edit = new wxTextCtrl(frame, editId, wxString(), wxDefaultPosition, wxSize(360, 90), wxTE_MULTILINE);
    row->Add(m_edit, 1, wxEXPAND);
    box->Add(row, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* update = new wxButton(frame, kUpdateLabels, pelmar::LoadResourceString(kUpdateText));
    auto* currents = new wxButton(frame, kAddCurrents, pelmar::LoadResourceString(kCurrentsText));
    buttons->Add(update, 0, wxRIGHT, 4);
    buttons->Add(currents, 0);
    box->Add(buttons, 0, wxALL, 4);
    sizer->Add(box, 1, wxEXPAND | wxALL, 6);

    // Both handlers capture this, so the object must outlive its buttons. SetValue, unlike
    // SetText's ChangeValue, does send a text event.
    update->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_edit->SetValue(m_lists.labels);
        if (m_afterUpdate)
            m_afterUpdate();
    });
    currents->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // With no callback set, the currents are always added.
        if (m_beforeAdd && !m_beforeAdd())
            return;
        // Appended directly, with no separator inserted here.
        m_edit->SetValue(m_edit->GetValue() + m_lists.currents);
    });
}

void COutputVariables::SetText(const wxString& text) { m_edit->ChangeValue(text); }

wxString COutputVariables::GetText() const { return OutputTextWithCrLf(m_edit->GetValue()); }
