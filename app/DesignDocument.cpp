/*
 * Links a CTavrinMultiDoc design to the wxWidgets document/view framework. Loading, saving, the
 * modified flag and the close question are routed through the design, and its file report is shown
 * after every read or write. Sheet menu commands reach the design through an event table, with
 * enable states taken from the design's Can queries. The document observes the design for the
 * whole of its life and passes repaint hints, title changes and sheet choices on to its views.
 */
#include "app/DesignDocument.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "app/DlgRenameSheet.h"
#include "app/MainFrame.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDesignDocument, wxDocument);

// Routes the sheet commands, and their enable states, to this document whichever view or frame
// received them.
wxBEGIN_EVENT_TABLE(CDesignDocument, wxDocument)
    EVT_MENU(ID_INSERT_SHEET, CDesignDocument::OnCommand)
    EVT_MENU(ID_DELETE_SHEET, CDesignDocument::OnCommand)
    EVT_MENU(ID_RENAME_SHEET, CDesignDocument::OnCommand)
    EVT_MENU(ID_NEW_HIERARCHICAL_SHEET, CDesignDocument::OnCommand)
    EVT_MENU(ID_PIN_TOOL, CDesignDocument::OnCommand)
    EVT_MENU(ID_EXPORT_SELECTION, CDesignDocument::OnCommand)
    EVT_UPDATE_UI(ID_INSERT_SHEET, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_EXPORT_SELECTION, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_DELETE_SHEET, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_RENAME_SHEET, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_NEW_HIERARCHICAL_SHEET, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_PIN_TOOL, CDesignDocument::OnUpdateCommand)
wxEND_EVENT_TABLE()

CDesignDocument::CDesignDocument() : m_design(std::make_unique<CTavrinMultiDoc>())
{
    // Observes the design from construction onward; the destructor removes the observer before the
    // design is freed.
    m_design->AddObserver(this);
}

CDesignDocument::~CDesignDocument()
{
    // Must come before reset, so the design cannot notify a document that is being destroyed.
    m_design->RemoveObserver(this);
    m_design.reset();
}

// ---- framework ----------------------------------------------------------------------

bool CDesignDocument::OnNewDocument()
{
    // The framework's step needs a document manager; documents made by code
    // (tests) have none.
    if (GetDocumentManager()) {
        // The framework's step may refuse, for example when the current document is not closed;
        // the design is then not reset.
        if (!wxDocument::OnNewDocument())
            return false;
    } else {
        SetDocumentSaved(false);
    }
    // Runs in both branches, so a document made by code still starts with a fresh design.
    m_design->NewDesign();
    return true;
}

bool CDesignDocument::DoOpenDocument(const wxString& file)
{
    // Only READ_CANNOT_OPEN fails at this step; partial and failed reads go on to OnOpenDocument,
    // which decides what to do with them.
    return m_design->LoadDesignFile(file) != CTavrinMultiDoc::READ_CANNOT_OPEN;
}

bool CDesignDocument::OnOpenDocument(const wxString& file)
{
    const bool opened = wxDocument::OnOpenDocument(file);
    // The report is shown even when the open failed, so read errors are never lost.
    m_design->GetFileReport().Show();
    if (!opened)
        return false;
    if (m_design->GetReadResult() == CTavrinMultiDoc::READ_FAILED) {
        // Nothing of the file was read: the open fails, so the framework
        // closes the window it made and no empty design stays behind. A file
        // the readers passed over without a word still gets a message.
        if (m_design->GetFileReport().IsEmpty())
            ShowResourceMessage(1001, MB_ICONEXCLAMATION);
        // Cleared so that closing the failed window does not ask whether to save.
        Modify(false);
        return false;
    }
    switch (m_design->GetReadResult()) {
    case CTavrinMultiDoc::READ_OK:
        // A clean read leaves nothing to save.
        Modify(false);
        break;
    case CTavrinMultiDoc::READ_WITH_ERRORS:
        // Keeps the path (titles, relative paths of sub-circuits) but is not
        // saved yet, so Save asks for a file.
        SetDocumentSaved(false);
        // The file name is put into the message about the partial read.
        ShowResourceMessage(1901, MB_ICONEXCLAMATION, file);
        break;
    case CTavrinMultiDoc::READ_FAILED:
    case CTavrinMultiDoc::READ_CANNOT_OPEN:
        break;
    }
    // The views refresh their titles with the loaded name and modified mark.
    OnDesignTitleChanged();
    return true;
}

bool CDesignDocument::DoSaveDocument(const wxString& file)
{
    // MB_DEFBUTTON2 makes No the default answer; any answer but Yes cancels the save before
    // anything is written.
    if (m_design->WouldOverwritePartlyRead(file) &&
        ShowResourceMessage(1902, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, file) != IDYES)
        return false;
    const bool saved = m_design->SaveDesignFile(file);
    // The report is shown whether or not the save succeeded.
    m_design->GetFileReport().Show();
    return saved;
}

bool CDesignDocument::OnSaveModified()
{
    if (!IsModified())
        return true;
    wxString text;
    // When the message text cannot be loaded, the fallback text is used and the question is still
    // asked.
    if (!pelmar::detail::LoadMessageText(61699, &text))
        text = pelmar::MissingResourceText();
    // %1 in the message text becomes the document's name.
    text.Replace(wxS("%1"), GetUserReadableName());
    switch (pelmar::ShowMessageText(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    // Yes goes on with the close only if the save succeeds; Cancel and any other answer stop the
    // close.
    case IDYES: return Save();
    case IDNO: Modify(false); return true;
    default: return false;
    }
}

bool CDesignDocument::SaveAs()
{
    // The dialog opens in the current file's folder with its name already filled in.
    const wxFileName current(GetFilename());
    wxString path = wxFileSelector(pelmar::LoadResourceString(3145), current.GetPath(), current.GetFullName(),
                                   wxS("dsn"), pelmar::LoadResourceString(3072),
                                   wxFD_SAVE, GetDocumentWindow());
    if (path.empty())
        return false;
    // A name typed without an extension gets .dsn, so "board" is saved as "board.dsn".
    if (!wxFileName(path).HasExt())
        path += wxS(".dsn");
    // Overwriting asks only for another existing file; saving again to the current path does not
    // ask.
    if (path != GetFilename() && wxFileName::FileExists(path) &&
        ShowResourceMessage(1903, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, path) != IDYES)
        return false;
    return SaveTo(path);
}

bool CDesignDocument::SaveTo(const wxString& path)
{
    if (!OnSaveDocument(path))
        return false;
    // Clearing the title makes the document's readable name come from the new filename.
    SetTitle(wxString());
    // true notifies the views, so their titles follow the new path.
    SetFilename(path, true);
    // Documents made without a manager have no history to update.
    if (GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(path);
    OnDesignTitleChanged();
    return true;
}

bool CDesignDocument::IsModified() const { return m_design->IsModified(); }

void CDesignDocument::Modify(bool modified)
{
    // The framework clears the flag after a save, a load and a "No" to the
    // question before closing. The design also counts its sheets' histories
    // as changes, so a sheet still changed since its last saved mark gets a
    // new one: otherwise the framework would find the design changed again
    // and ask once more on each step of the same close.
    m_design->Modify(modified);
    // Setting the flag needs no work on the sheets; only clearing it walks them.
    if (modified)
        return;
    for (int i = 0; i < m_design->GetSheetCount(); ++i) {
        if (CTavrinDoc* sheet = m_design->GetSheet(i); sheet && sheet->IsModified())
            sheet->SetModifiedFlag(false);
    }
}

void CDesignDocument::OnChangedViewList()
{
    // While the flag is set, the framework's default step, which can close a document when its
    // last view goes away, is skipped.
    if (m_keepWithoutViews)
        return;
    wxDocument::OnChangedViewList();
}

void CDesignDocument::AutoSave()
{
    // The busy cursor stays for the duration of the save and the report.
    wxBusyCursor busy;
    m_design->AutoSave();
    m_design->GetFileReport().Show();
}

// ---- commands -------------------------------------------------------------------------

void CDesignDocument::OnDeleteSheet()
{
    if (!m_design->CanDeleteSheet())
        return;
    // The edit tool is selected before the question, whatever the answer turns out to be.
    m_design->SelectEditTool();
    if (ShowResourceMessage(1115, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_design->DeleteCurrentSheet();
}

void CDesignDocument::ShowSheetMenu(wxWindow* owner)
{
    if (!owner)
        return;
    wxMenu menu;
    menu.Append(ID_INSERT_SHEET, pelmar::LoadResourceString(3146));
    // This popup gets no update-UI pass, so each item's enable state is set here from the design's
    // own checks.
    menu.Append(ID_DELETE_SHEET, pelmar::LoadResourceString(3147))->Enable(m_design->CanDeleteSheet());
    menu.Append(ID_RENAME_SHEET, pelmar::LoadResourceString(3148))->Enable(m_design->CanRenameSheet());
    menu.Append(ID_NEW_HIERARCHICAL_SHEET, pelmar::LoadResourceString(3149))
        ->Enable(m_design->CanAddHierarchicalSheet());
    // The popup appears at the mouse, converted to the owner's client coordinates.
    owner->PopupMenu(&menu, owner->ScreenToClient(wxGetMousePosition()));
}

void CDesignDocument::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_INSERT_SHEET: m_design->OnInsertSheet(); break;
    case ID_DELETE_SHEET: OnDeleteSheet(); break;
    case ID_RENAME_SHEET:
        m_design->OnRenameSheet([](const wxString& current) { return AskSheetName(GetMainFrame(), current); });
        break;
    case ID_NEW_HIERARCHICAL_SHEET: m_design->OnNewHierarchicalSheet(); break;
    case ID_PIN_TOOL: m_design->OnPinTool(); break;
    case ID_EXPORT_SELECTION: m_design->ExportSelection(true); break;
    // Other ids are skipped so that further handlers can process them.
    default: event.Skip(); break;
    }
}

void CDesignDocument::OnUpdateCommand(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case ID_INSERT_SHEET: event.Enable(true); break;
    case ID_EXPORT_SELECTION: {
        const CTavrinDoc* sheet = m_design->GetCurrentSheet();
        // Export is enabled only when a current sheet exists and has a selection.
        event.Enable(sheet && sheet->HasSelection());
        break;
    }
    case ID_DELETE_SHEET: event.Enable(m_design->CanDeleteSheet()); break;
    case ID_RENAME_SHEET: event.Enable(m_design->CanRenameSheet()); break;
    case ID_NEW_HIERARCHICAL_SHEET: event.Enable(m_design->CanAddHierarchicalSheet()); break;
    case ID_PIN_TOOL: event.Enable(m_design->CanUsePinTool()); break;
    default: event.Skip(); break;
    }
}

// ---- the design's notices ---------------------------------------------------------------

void CDesignDocument::OnDesignUpdate(int hint, const doc_invalidrect* rect)
{
    // A design with no views has nothing to repaint.
    if (GetViewsVector().empty())
        return;
    // The design's hint and rectangle are wrapped in one update object that every view receives.
    CSheetUpdateHint update(hint, rect);
    UpdateAllViews(nullptr, &update);
}

void CDesignDocument::OnDesignTitleChanged()
{
    // The views put the modified mark into their frame titles when told the
    // name may have changed.
    for (wxView* view : GetViewsVector())
        view->OnChangeFilename();
}

void CDesignDocument::ShowSheet(int index)
{
    for (wxView* view : GetViewsVector()) {
        // Only views that implement CSheetViewSink can switch sheets; any other view is passed
        // over.
        if (auto* sink = dynamic_cast<CSheetViewSink*>(view))
            sink->ShowSheet(index);
    }
}

void CDesignDocument::ShowSheetAt(int index, CDrawingObject* object)
{
    for (wxView* view : GetViewsVector()) {
        if (auto* sink = dynamic_cast<CSheetViewSink*>(view))
            sink->ShowSheetAt(index, object);
    }
}
