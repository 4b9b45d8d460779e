/*
 * Lets the user pick a library symbol through a filter, with a preview, and choose whether to
 * replace one or all and whether to keep the old fields. FillList lists every match from each open
 * library, and each line carries a pointer to its CLibraryStoreName. m_chosen holds the picked
 * entry, and the preview paints it. Accept saves the two choices and closes a modal dialog.
 */
#include "app/widgets/DlgReplaceBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/SymbolPreview.h"
#include "app/widgets/SymbolPreviewWindow.h"
#include "platform/StringTable.h"
#include "model/TavrinRegistry.h"
#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"

CDlgReplaceBox::CDlgReplaceBox(wxWindow* parent, const wxString& filter)
    : wxDialog(parent, wxID_ANY, pelmar::ResourceText(3413), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* find = new wxBoxSizer(wxHORIZONTAL);
    find->Add(new wxStaticText(this, wxID_ANY, pelmar::ResourceText(3414)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_filter = new wxTextCtrl(this, kFilterId, filter);
    find->Add(m_filter, 1);
    top->Add(find, 0, wxEXPAND | wxALL, 8);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // The list is sorted, so lines are found by their client data, never by position.
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(300, 220), 0, nullptr, wxLB_SINGLE | wxLB_SORT);
    middle->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
    m_preview = new CSymbolPreviewWindow(this, kPreviewId,
                                         [this](wxDC& dc, const wxSize& size) { PaintSymbolPreview(dc, size, m_chosen, kReplaceDialogPreview); });
    m_preview->SetMinSize(wxSize(220, 220));
    middle->Add(m_preview, 1, wxEXPAND);
    top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_one = new wxRadioButton(this, kOneId, pelmar::ResourceText(3415), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_all = new wxRadioButton(this, kAllId, pelmar::ResourceText(3416));
    m_keepFields = new wxCheckBox(this, kKeepFieldsId, pelmar::ResourceText(3417));
    top->Add(m_one, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(m_all, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(m_keepFields, 0, wxALL, 8);
    // Enter in the filter only filters; the list's double click accepts.
    top->Add(NewDialogButtonRow(this, 3418, 3419, AcceptOnEnter::No), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    (RegReadIntOrDefault(RegistryValue::ReplaceDefault, 0, 0, 1) == 1 ? m_all : m_one)->SetValue(true);
    m_keepFields->SetValue(RegReadBool(RegistryValue::KeepOldFields, false));

    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FillList(); });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Accept(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);

    // The filter's first text was set before its handler was bound, so the list is filled here
    // once.
    FillList();
    if (m_list->GetCount() > 0) {
        m_list->SetSelection(0);
        // The first line in sorted order becomes the chosen symbol.
        m_chosen = static_cast<CLibraryStoreName*>(m_list->GetClientData(0));
    }
    m_preview->Refresh();
}

wxWindow* CDlgReplaceBox::GetPreview() const { return m_preview; }

// Returns 1 for all and 0 for one, the same numbers the constructor reads back.
int CDlgReplaceBox::GetReplaceScope() const { return m_all->GetValue() ? 1 : 0; }

bool CDlgReplaceBox::GetKeepOldFields() const { return m_keepFields->GetValue(); }

void CDlgReplaceBox::FillList()
{
    // Clearing drops the selection; it is restored below if m_chosen is still listed.
    m_list->Clear();
    const wxString filter = m_filter->GetValue();
    int chosenLine = wxNOT_FOUND;
    for (int i = 0; i < GetOpenLibraryCount(); ++i)
        for (CLibraryStoreName* name : GetOpenLibraryAt(i)->FindMatches(filter))
            m_list->Append(name->m_name + wxS(" - ") + name->m_description, name);
    // When the same entry is on several lines, the last one is selected.
    for (unsigned line = 0; line < m_list->GetCount(); ++line)
        if (m_list->GetClientData(line) == m_chosen)
            chosenLine = static_cast<int>(line);
    if (chosenLine != wxNOT_FOUND) {
        m_list->SetSelection(chosenLine);
    } else {
        // A chosen entry that the filter hides is forgotten, and the preview is repainted.
        m_chosen = nullptr;
        m_preview->Refresh();
    }
}

void CDlgReplaceBox::OnSelect()
{
    const int line = m_list->GetSelection();
    if (line == wxNOT_FOUND)
        return;
    m_chosen = static_cast<CLibraryStoreName*>(m_list->GetClientData(static_cast<unsigned>(line)));
    m_preview->Refresh();
    // Update paints at once instead of waiting for the next paint event.
    m_preview->Update();
}

void CDlgReplaceBox::Accept()
{
    RegWriteInt(RegistryValue::ReplaceDefault, GetReplaceScope());
    RegWriteInt(RegistryValue::KeepOldFields, GetKeepOldFields() ? 1 : 0);
    // Outside a modal loop the choices are saved and the dialog stays open.
    if (IsModal())
        EndModal(wxID_OK);
}
