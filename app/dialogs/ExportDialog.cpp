/*
 * A base export dialog with a format list, a file-name field with a browse button, and one check
 * box per Check. Prepare, run by ShowModal, pushes m_format, m_path and the caller's bools into
 * the controls, and TakeControls pulls them back. The format change, browse and OK handlers each
 * start with TakeControls, so the members always hold what is on screen. Accept settles the
 * extension, refuses held files and replacements the user declines, and only then calls the
 * derived StoreChoices.
 */
#include "app/dialogs/ExportDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/ReplaceFileQuestion.h"
#include "model/TavrinRegistry.h"
#include "netlist/ExportFileName.h"
#include "netlist/PartsList.h"
#include "netlist/PcbNetlist.h"
#include "platform/FilesInUse.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

CExportDialog::CExportDialog(wxWindow* parent, const wxString& heading, const wxArrayString& formats, int format,
                             std::function<wxString(int)> extensionOf,
                             std::function<wxString(const wxString&, const wxString&)> changeExtension,
                             const wxString& filter, std::vector<Check> checks)
    : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(3050)),
      m_extensionOf(std::move(extensionOf)),
      m_changeExtension(std::move(changeExtension)),
      m_filter(filter),
      m_format(format)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, heading), 0, wxALL, 8);
    // There are three columns: label, control, and a third cell that holds a spacer on the format
    // row and the browse button on the file row.
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    // Only the middle column grows, so the list and field take any extra width.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3045)), 0, wxALIGN_CENTER_VERTICAL);
    m_formatList = new wxChoice(this, ID_FORMAT, wxDefaultPosition, wxDefaultSize, formats);
    grid->Add(m_formatList, 1, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3046)), 0, wxALIGN_CENTER_VERTICAL);
    m_fileName = new wxTextCtrl(this, ID_FILE_NAME, wxString(), wxDefaultPosition, wxSize(320, -1));
    grid->Add(m_fileName, 1, wxEXPAND);
    grid->Add(new wxButton(this, ID_BROWSE, pelmar::LoadResourceString(3047)));
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    for (const Check& check : checks) {
        auto* box = new wxCheckBox(this, check.id, check.label);
        top->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 8);
        // Only the pointer is kept, and TakeControls writes through it, so the caller's bool must
        // outlive the dialog.
        m_checks.emplace_back(box, check.value);
    }
    top->Add(NewDialogButtonRow(this, 3050, 3018), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_formatList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormatChange(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, ID_BROWSE);
    // The event is not skipped, so OK ends the dialog only through Accept's own EndModal.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
}

// Builds the wxArrayString the constructor takes as the format list.
wxArrayString CExportDialog::Items(std::initializer_list<wxString> texts)
{
    wxArrayString items;
    for (const wxString& text : texts)
        items.Add(text);
    return items;
}

// Ends with OnFormatChange, so a path set through SetPath is shown with the selected format's
// extension.
void CExportDialog::Prepare()
{
    // A stored index the list cannot show leaves it without selection.
    m_formatList->SetSelection(m_format >= 0 && m_format < static_cast<int>(m_formatList->GetCount()) ? m_format
                                                                                                   : wxNOT_FOUND);
    for (auto& [box, value] : m_checks)
        box->SetValue(*value);
    // ChangeValue sets the text without sending a text-change event.
    m_fileName->ChangeValue(m_path);
    OnFormatChange();
}

// The controls are filled here rather than in the constructor, so values set after construction
// are shown.
int CExportDialog::ShowModal()
{
    Prepare();
    return wxDialog::ShowModal();
}

void CExportDialog::TakeControls()
{
    m_path = m_fileName->GetValue();
    for (auto& [box, value] : m_checks)
        *value = box->GetValue();
    m_format = m_formatList->GetSelection();  // -1 without a selection
}

void CExportDialog::OnFormatChange()
{
    TakeControls();
    // With no selection m_format is -1, and that -1 is what m_extensionOf receives here.
    m_path = m_changeExtension(m_path, GetExtension());
    m_fileName->ChangeValue(m_path);
}

void CExportDialog::OnBrowse()
{
    TakeControls();
    const wxString ext = GetExtension();
    CEditorServices::FileRequest request;
    request.title = pelmar::ResourceText(3145);
    request.name = m_path;
    // Only the part after the first dot is kept, so ".net" becomes "net"; an extension without a
    // dot becomes empty.
    request.extension = ext.AfterFirst('.');
    // Both "%s" in the filter get the same extension.
    request.wildcard = pelmar::SubstituteArgs(m_filter, {ext, ext});
    request.save = true;
    // "Экспорт" asks, for a name chosen here or typed.
    request.askToReplace = false;
    const wxString path = ChooseFileInDialog(this, request);
    // An empty result means the chooser was cancelled, and the field keeps what TakeControls read.
    if (path.empty())
        return;
    m_path = path;
    m_fileName->ChangeValue(m_path);
}

bool CExportDialog::Accept()
{
    TakeControls();
    // A name typed without an extension takes the format's, as the file
    // dialogs give it.
    m_path = pelmar::WithDefaultExtension(m_path, GetExtension());
    m_fileName->ChangeValue(m_path);
    // Never over a design or another file the program holds; the dialog
    // stays, for another name. The text viewer reads its files again.
    if (!pelmar::MayWriteOutput(m_path, pelmar::OutputKind::Text)) {
        // Focus goes back to the name so the user can type another one.
        m_fileName->SetFocus();
        return false;
    }
    // A file already there is replaced only when the user agrees; otherwise
    // the dialog stays, for another name.
    if (!MayReplaceFile(m_path)) {
        m_fileName->SetFocus();
        return false;
    }
    // Settings are written only once the export will go ahead.
    StoreChoices();
    // When Accept is called on a dialog that is not modal, the choices are stored without ending
    // it.
    if (IsModal())
        EndModal(wxID_OK);
    return true;
}
