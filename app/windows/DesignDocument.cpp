#include "app/windows/DesignDocument.h"

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <utility>
#include <vector>

#include "app/widgets/DialogParent.h"
#include "app/widgets/DlgRenameSheet.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/PopupMenus.h"
#include "app/windows/SymbolDocument.h"
#include "app/windows/TavrinDocManager.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/FileReport.h"
#include "platform/FilesInUse.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/Menus.h"
#include "symbols/TavrinMultiSymbolDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDesignDocument, wxDocument);

namespace {
// "Файл %s изменён другой программой ... Заменить его этой схемой?"
constexpr unsigned kChangedByAnotherProgram = 2695;
}  // namespace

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
    EVT_UPDATE_UI(ID_FILE_SAVE, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_FILE_SAVE_AS, CDesignDocument::OnUpdateCommand)
    EVT_MENU(ID_PARTS_IN_PACKAGE, CDesignDocument::OnCommand)
    EVT_MENU(ID_SHARED_DRAWING, CDesignDocument::OnCommand)
    EVT_MENU(ID_DRAWING_PER_PART, CDesignDocument::OnCommand)
    EVT_UPDATE_UI(ID_PARTS_IN_PACKAGE, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_SHARED_DRAWING, CDesignDocument::OnUpdateCommand)
    EVT_UPDATE_UI(ID_DRAWING_PER_PART, CDesignDocument::OnUpdateCommand)
wxEND_EVENT_TABLE()

CDesignDocument::CDesignDocument() : CDesignDocument(std::make_unique<CTavrinMultiDoc>()) {}

CDesignDocument::CDesignDocument(std::unique_ptr<CMultiSheetDoc> sheets) : m_sheets(std::move(sheets))
{
    if (!m_sheets)
        m_sheets = std::make_unique<CTavrinMultiDoc>();
    m_design = dynamic_cast<CTavrinMultiDoc*>(m_sheets.get());
    m_symbol = dynamic_cast<CTavrinMultiSymbolDoc*>(m_sheets.get());
    m_sheets->AddObserver(this);
}

CDesignDocument::~CDesignDocument()
{
    // The windows close the findings list of their design; one that goes
    // without a window must not leave the list on it either.
    if (CEditorRun* run = m_design ? CTavrinDocManager::RunOf(GetDocumentManager()) : nullptr)
        run->GetFindings().Forget(m_design);
    m_sheets->RemoveObserver(this);
    m_design = nullptr;
    m_symbol = nullptr;
    m_sheets.reset();
}

CTavrinMultiDoc& CDesignDocument::GetDesign() const
{
    wxASSERT_MSG(m_design, "the document is not a design");
    return *m_design;
}

CDesignDocument* OpenSheetsWindow(wxDocTemplate* designTemplate, std::unique_ptr<CMultiSheetDoc> sheets,
                                  const wxString& title)
{
    if (!designTemplate || !sheets || !designTemplate->GetDocumentManager())
        return nullptr;
    // What the template does for a new document, without reading a file or
    // starting a new design.
    auto* made = new CDesignDocument(std::move(sheets));
    made->SetDocumentTemplate(designTemplate);
    made->SetTitle(title);
    designTemplate->GetDocumentManager()->AddDocument(made);
    made->SetCommandProcessor(made->OnCreateCommandProcessor());
    // A view that fails deletes the document with it.
    wxWeakRef<wxDocument> document(made);
    if (!designTemplate->CreateView(made, wxDOC_SILENT)) {
        if (document)
            delete document.get();
        return nullptr;
    }
    made->UpdateAllViews();
    return made;
}

CDesignDocument* OpenSymbolDocument(wxDocTemplate* designTemplate, std::unique_ptr<CTavrinMultiSymbolDoc> symbol)
{
    if (!symbol)
        return nullptr;
    symbol->SetCopyPinsQuestion([] { return ShowResourceMessage(1012, MB_YESNO | MB_ICONQUESTION) == IDYES; });
    const wxString title = symbol->GetTitle();
    // What reading the drawing met is said once, over the window it opened.
    const CFileReport report = symbol->GetFileReport();
    CDesignDocument* opened = OpenSheetsWindow(designTemplate, std::move(symbol), title);
    if (opened)
        report.Show();
    return opened;
}

bool AskBeforeClosingAll(wxDocManager& manager)
{
    // Only design and symbol documents hold changes; library windows store
    // each change at once and the text viewer changes nothing.
    std::vector<std::pair<wxWeakRef<CDesignDocument>, int>> answers;
    for (wxDocument* document : manager.GetDocumentsVector()) {
        auto* design = dynamic_cast<CDesignDocument*>(document);
        if (!design || !design->IsModified())
            continue;
        const int answer = design->AskSaveModified();
        if (answer == IDCANCEL)
            return false;
        answers.emplace_back(design, answer);
    }
    // The saves first: one that fails or is cancelled (Save As, the element's
    // properties) stops the close while the unsaved changes are all still there.
    for (auto& [design, answer] : answers)
        if (answer == IDYES && design && !design->ApplySaveAnswer(IDYES))
            return false;
    for (auto& [design, answer] : answers)
        if (answer == IDNO && design)
            design->ApplySaveAnswer(IDNO);
    return true;
}

// ---- framework ----------------------------------------------------------------------

bool CDesignDocument::OnNewDocument()
{
    // The framework's step needs a document manager; documents made by code
    // (tests) have none.
    if (GetDocumentManager()) {
        if (!wxDocument::OnNewDocument())
            return false;
    } else {
        SetDocumentSaved(false);
    }
    if (m_design)
        m_design->NewDesign();
    return true;
}

bool CDesignDocument::DoOpenDocument(const wxString& file)
{
    return m_design && m_design->LoadDesignFile(file) != CTavrinMultiDoc::READ_CANNOT_OPEN;
}

bool CDesignDocument::OnOpenDocument(const wxString& file)
{
    if (!m_design)
        return false;
    const bool opened = wxDocument::OnOpenDocument(file);
    m_design->GetFileReport().Show();
    if (!opened)
        return false;
    if (m_design->GetReadResult() == CTavrinMultiDoc::READ_FAILED) {
        // Nothing of the file was read: the open fails, so the framework
        // closes the window it made and no empty design stays behind. A file
        // the readers passed over without a word still gets a message.
        if (m_design->GetFileReport().IsEmpty()) {
            CFileReport nothingRead;
            nothingRead.Add(1001, MB_ICONEXCLAMATION, {}, file);
            nothingRead.Show();
        }
        Modify(false);
        return false;
    }
    switch (m_design->GetReadResult()) {
    case CTavrinMultiDoc::READ_OK:
        Modify(false);
        break;
    case CTavrinMultiDoc::READ_WITH_ERRORS:
        // Keeps the path (titles, relative paths of sub-circuits) but is not
        // saved yet, so Save asks for a file.
        SetDocumentSaved(false);
        ShowResourceMessage(1901, MB_ICONEXCLAMATION, file);
        break;
    case CTavrinMultiDoc::READ_FAILED:
    case CTavrinMultiDoc::READ_CANNOT_OPEN:
        break;
    }
    OnDesignTitleChanged();
    return true;
}

bool CDesignDocument::DoSaveDocument(const wxString& file)
{
    if (!m_design)
        return false;
    if (m_design->WouldOverwritePartlyRead(file) &&
        ShowResourceMessage(1902, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, file) != IDYES)
        return false;
    // Another program's work in the file is not lost without a word.
    if (m_design->WouldOverwriteChangedFile(file) &&
        ShowResourceMessage(kChangedByAnotherProgram, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, file) != IDYES)
        return false;
    const bool saved = m_design->SaveDesignFile(file);
    m_design->GetFileReport().Show();
    return saved;
}

bool CDesignDocument::OnSaveModified() { return ApplySaveAnswer(AskSaveModified()); }

int CDesignDocument::AskSaveModified()
{
    if (!IsModified())
        return IDNO;
    wxString text;
    if (!pelmar::detail::LoadMessageText(61699, &text))
        text = pelmar::MissingResourceText();
    text.Replace(wxS("%1"), m_symbol ? m_symbol->GetElementName() : GetUserReadableName());
    const int answer = pelmar::ShowMessageText(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

bool CDesignDocument::ApplySaveAnswer(int answer)
{
    switch (answer) {
    case IDYES: return Save();
    case IDNO: Modify(false); return true;
    default: return false;
    }
}

bool CDesignDocument::Save()
{
    if (m_symbol) {
        const bool stored = SaveSymbolDocument(*m_symbol);
        // The dialog may have renamed the element.
        SetTitle(m_symbol->GetTitle());
        OnDesignTitleChanged();
        return stored;
    }
    if (!m_design)
        return false;
    // Written every time, changed or not: what is no change (the grid shown
    // or hidden) is kept with the design too. The framework's own Save skips
    // a document that is not marked modified.
    if (GetFilename().empty() || !GetDocumentSaved())
        return SaveAs();
    return OnSaveDocument(GetFilename());
}

bool CDesignDocument::SaveAs()
{
    if (m_symbol)
        return Save();
    if (!m_design)
        return false;
    const wxFileName current(GetFilename());
    CEditorServices::FileRequest request;
    request.title = pelmar::LoadResourceString(3145);
    request.folder = current.GetPath();
    request.name = current.GetFullName();
    request.extension = wxS("dsn");
    request.wildcard = pelmar::LoadResourceString(3072);
    request.save = true;
    // Asked below, once the extension is known; saving over its own file asks nothing.
    request.askToReplace = false;
    wxString path = ChooseFileInDialog(DialogParent(), request);
    if (path.empty())
        return false;
    if (!wxFileName(path).HasExt())
        path += wxS(".dsn");
    // Another open design, a library or a shown file is not replaced by this one.
    if (path != GetFilename() && !pelmar::MayWriteOutput(path, pelmar::OutputKind::Other))
        return false;
    if (path != GetFilename() && wxFileName::FileExists(path) &&
        ShowResourceMessage(1903, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, path) != IDYES)
        return false;
    return SaveTo(path);
}

bool CDesignDocument::SaveTo(const wxString& path)
{
    if (!OnSaveDocument(path))
        return false;
    SetTitle(wxString());
    SetFilename(path, true);
    if (GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(path);
    OnDesignTitleChanged();
    return true;
}

bool CDesignDocument::IsModified() const { return m_sheets->IsModified(); }

void CDesignDocument::Modify(bool modified)
{
    // The framework clears the flag after a save, a load and a "No" to the
    // question before closing. The design also counts its sheets' histories
    // as changes, so a sheet still changed since its last saved mark gets a
    // new one: otherwise the framework would find the design changed again
    // and ask once more on each step of the same close.
    m_sheets->Modify(modified);
    if (modified)
        return;
    for (int i = 0; i < m_sheets->GetSheetCount(); ++i) {
        if (CTavrinDoc* sheet = m_sheets->GetSheet(i); sheet && sheet->IsModified())
            sheet->SetModifiedFlag(false);
    }
}

void CDesignDocument::OnChangedViewList()
{
    if (m_keepWithoutViews)
        return;
    wxDocument::OnChangedViewList();
}

void CDesignDocument::AutoSave()
{
    // A symbol editor's element has no copy to write, and its report is what
    // its opening met: shown when it opened, not at every tick.
    if (!m_design)
        return;
    wxBusyCursor busy;
    m_design->AutoSave();
    m_design->GetFileReport().Show();
}

// ---- commands -------------------------------------------------------------------------

void CDesignDocument::OnDeleteSheet()
{
    if (!m_design || !m_design->CanDeleteSheet())
        return;
    m_design->SelectEditTool();
    if (ShowResourceMessage(1115, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_design->DeleteCurrentSheet();
}

void CDesignDocument::ShowSheetMenu(wxWindow* owner)
{
    if (!owner)
        return;
    if (m_symbol) {
        std::unique_ptr<wxMenu> parts = BuildContextMenu(pelmar::res::kSymbolTabsContextMenu);
        if (CPopupMenus* menus = CPopupMenus::Installed(); parts && menus)
            menus->ShowMenu(*owner, *parts, pelmar::res::kSymbolTabsContextMenu,
                            owner->ScreenToClient(wxGetMousePosition()));
        return;
    }
    if (!m_design)
        return;
    wxMenu menu;
    menu.Append(ID_INSERT_SHEET, pelmar::LoadResourceString(3146));
    menu.Append(ID_DELETE_SHEET, pelmar::LoadResourceString(3147))->Enable(m_design->CanDeleteSheet());
    menu.Append(ID_RENAME_SHEET, pelmar::LoadResourceString(3148))->Enable(m_design->CanRenameSheet());
    menu.Append(ID_NEW_HIERARCHICAL_SHEET, pelmar::LoadResourceString(3149))
        ->Enable(m_design->CanAddHierarchicalSheet());
    owner->PopupMenu(&menu, owner->ScreenToClient(wxGetMousePosition()));
}

void CDesignDocument::OnCommand(wxCommandEvent& event)
{
    if (m_symbol && RunSymbolCommand(*m_symbol, event.GetId()))
        return;
    if (!m_design) {
        event.Skip();
        return;
    }
    switch (event.GetId()) {
    case ID_INSERT_SHEET: m_design->OnInsertSheet(); break;
    case ID_DELETE_SHEET: OnDeleteSheet(); break;
    case ID_RENAME_SHEET:
        m_design->OnRenameSheet([](const wxString& current) { return AskSheetName(current); });
        break;
    case ID_NEW_HIERARCHICAL_SHEET: m_design->OnNewHierarchicalSheet(); break;
    case ID_PIN_TOOL: m_design->OnPinTool(); break;
    case ID_EXPORT_SELECTION:
        // (Its key comes here with nothing selected too.)
        if (const CTavrinDoc* sheet = m_design->GetCurrentSheet(); sheet && sheet->HasSelection())
            m_design->ExportSelection(true);
        break;
    default: event.Skip(); break;
    }
}

void CDesignDocument::OnUpdateCommand(wxUpdateUIEvent& event)
{
    // The sheet list, the file and the pin tool of a sub-circuit sheet are a
    // design's; a library element has its file commands, its pin tool and its
    // parts; other documents leave them off.
    if (event.GetId() == ID_PIN_TOOL) {
        // Pressed exactly while the pin tool is the sheet's tool: a toolbar
        // button pressed by a click stays so until it is told otherwise.
        const CTavrinDoc* sheet = m_sheets->GetCurrentSheet();
        const CDrawingObject* tool = sheet ? sheet->GetTool() : nullptr;
        event.Check(tool && tool->GetKind() == KIND_PIN);
    }
    bool enabled = false;
    bool checked = false;
    if (m_symbol && SymbolCommandState(*m_symbol, event.GetId(), &enabled, &checked)) {
        event.Enable(enabled);
        if (event.GetId() == ID_SHARED_DRAWING || event.GetId() == ID_DRAWING_PER_PART)
            event.Check(checked);
        return;
    }
    if (m_symbol && (event.GetId() == ID_FILE_SAVE || event.GetId() == ID_FILE_SAVE_AS)) {
        event.Enable(true);
        return;
    }
    if (!m_design) {
        event.Enable(false);
        return;
    }
    switch (event.GetId()) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS: event.Skip(); break;
    case ID_PARTS_IN_PACKAGE:
    case ID_SHARED_DRAWING:
    case ID_DRAWING_PER_PART: event.Enable(false); break;
    case ID_INSERT_SHEET: event.Enable(true); break;
    case ID_EXPORT_SELECTION: {
        const CTavrinDoc* sheet = m_design->GetCurrentSheet();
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
    if (GetViewsVector().empty())
        return;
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
