#include "app/dialogs/DlgLibraryBox.h"

#include <memory>
#include <utility>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/DialogParent.h"
#include "objects/EditorServices.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "symbols/AccessLibrary.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryFile.h"
#include "symbols/LibraryFileKind.h"
#include "symbols/OpenLibraries.h"

namespace {

// The chosen file without its extension, and the extension (after the last ".").
void SplitExtension(const wxString& file, wxString& path, wxString& extension)
{
    const int dot = file.Find('.', true);
    const int slash = std::max(file.Find('/', true), file.Find('\\', true));
    if (dot == wxNOT_FOUND || dot < slash) {
        path = file;
        extension.clear();
        return;
    }
    path = file.Left(static_cast<size_t>(dot));
    extension = file.Mid(static_cast<size_t>(dot) + 1);
}

// Asks the user for a library file; false when none was chosen. The file comes
// back split as the stores take it: without its extension, and the extension.
bool ChooseLibraryFile(const CEditorServices::FileRequest& request, wxString& path, wxString& extension)
{
    const wxString file = CEditorServices::Get().ChooseFile(request);
    if (file.empty())
        return false;
    SplitExtension(file, path, extension);
    return true;
}

// The store for a file the user chose: an index file is a legacy library
// (".idx" in any case: libraries made on other systems are often "LIB.IDX"),
// an Access file an Access library, anything else a database library.
std::unique_ptr<CLibraryStore> StoreForFile(const wxString& path, const wxString& extension)
{
    if (extension.IsSameAs(wxS("idx"), false))
        return std::make_unique<CLibraryFile>();
    if (DetectLibraryFile(CLibraryDb::FileName(path)) == LibraryFileKind::Access)
        return std::make_unique<CAccessLibrary>();
    return std::make_unique<CLibraryDb>();
}

}  // namespace

CDlgLibraryBox::CDlgLibraryBox(wxWindow* parent, OpenWindow openWindow)
    : wxDialog(parent, wxID_ANY, pelmar::ResourceText(3400), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_openWindow(std::move(openWindow))
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, pelmar::ResourceText(3401)), 0, wxBOTTOM, 4);
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(440, 220), 0, nullptr,
                           wxLB_SINGLE | wxLB_SORT | wxLB_HSCROLL);
    left->Add(m_list, 1, wxEXPAND);
    top->Add(left, 1, wxEXPAND | wxALL, 8);

    // The buttons keep to the right edge; the list takes what the dialog grows by.
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        unsigned text;  // string-table id
    } kButtons[] = {{kAddId, 3402},     {kRemoveId, 3403}, {kEditId, 3404},
                    {kConvertId, 3405}, {kCreateId, 3406}, {wxID_OK, dialog_text::kOk}};
    for (const auto& b : kButtons)
        buttons->Add(new wxButton(this, b.id, pelmar::ResourceText(b.text)), 0, wxEXPAND | wxBOTTOM, 4);
    top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreateLibrary(); }, kCreateId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConvert(); }, kConvertId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kEditId);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnEdit(); });
    Bind(wxEVT_BUTTON, &CDlgLibraryBox::OnOK, this, wxID_OK);
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(false); });
    UpdateButtons(true);
}

CLibraryStore* CDlgLibraryBox::GetSelectedStore() const
{
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND)
        return nullptr;
    return FindOpenLibraryByPath(m_list->GetString(static_cast<unsigned>(selected)));
}

void CDlgLibraryBox::UpdateButtons(bool refill)
{
    if (refill) {
        m_list->Clear();
        for (int i = 0; i < GetOpenLibraryCount(); ++i)
            m_list->Append(GetOpenLibraryAt(i)->GetPath());
        m_list->SetSelection(wxNOT_FOUND);
    }
    const bool selected = !refill && m_list->GetSelection() != wxNOT_FOUND;
    FindWindow(kRemoveId)->Enable(selected);
    FindWindow(kConvertId)->Enable(selected);
    FindWindow(kEditId)->Enable(selected);
}

void CDlgLibraryBox::OnEdit()
{
    CLibraryStore* store = GetSelectedStore();
    if (!store)
        return;
    // An older library is shown only once it is converted.
    if (store->IsLegacyFormat()) {
        if (ShowResourceMessage(1116, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        CFileReport report;
        store = ConvertLibraryToDb(store, report);
        report.Show();
        if (!store)
            return;
    }
    if (!m_openWindow || !m_openWindow(store))
        return;
    SaveOpenLibraryList();
    if (IsModal())
        EndModal(wxID_OK);
}

void CDlgLibraryBox::OnAdd()
{
    CEditorServices::FileRequest request;
    request.extension = wxS("mdb");
    request.wildcard = pelmar::LoadResourceString(3173);
    request.mustExist = true;
    wxString path;
    wxString extension;
    if (!ChooseLibraryFile(request, path, extension))
        return;
    std::unique_ptr<CLibraryStore> store = StoreForFile(path, extension);
    store->Open(path);
    // A file that cannot be read joins no list: an empty library in the list
    // would be saved with it and hide the damage.
    if (!store->GetReport().IsEmpty()) {
        store->GetReport().Show();
        return;
    }
    if (IsLibraryOpen(*store))
        return;
    AddOpenLibrary(std::move(store));
    UpdateButtons(true);
}

void CDlgLibraryBox::OnCreateLibrary()
{
    CEditorServices::FileRequest request;
    request.extension = wxS("mdb");
    // A name the user can keep, in place of a pattern to type over.
    request.name = pelmar::LoadResourceString(3182) + wxS(".mdb");
    request.wildcard = pelmar::LoadResourceString(3174);
    request.save = true;
    // A library is made only in a new file: Create refuses one that exists, and says so.
    request.askToReplace = false;
    wxString path;
    wxString extension;
    if (!ChooseLibraryFile(request, path, extension))
        return;
    auto store = std::make_unique<CLibraryDb>();
    if (!store->Create(path)) {
        store->GetReport().Show();
        return;
    }
    AddOpenLibrary(std::move(store));
    UpdateButtons(true);
}

void CDlgLibraryBox::OnRemove()
{
    CLibraryStore* store = GetSelectedStore();
    if (!store)
        return;
    if (IsLibraryStoreInUse(*store)) {
        ShowResourceMessage(32800, MB_OK);
        return;
    }
    RemoveOpenLibrary(store);
    UpdateButtons(true);
}

void CDlgLibraryBox::OnConvert()
{
    CLibraryStore* store = GetSelectedStore();
    if (!store)
        return;
    CFileReport report;
    ConvertLibraryToDb(store, report);
    report.Show();
}

void CDlgLibraryBox::OnOK(wxCommandEvent&)
{
    SaveOpenLibraryList();
    EndModal(wxID_OK);
}

void RunLibraryListDialog(CDlgLibraryBox::OpenWindow openWindow)
{
    CDlgLibraryBox dialog(DialogParent(), std::move(openWindow));
    dialog.ShowModal();
}
