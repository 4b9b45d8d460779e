#include "objects/TavrinMultiDoc.h"

#include "model/StreamFile.h"
#include "model/XMLException.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/AppServices.h"
#include "platform/Paths.h"
#include "platform/ResourceMessage.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Counts the messages shown while it lives. The sheet readers and writers
// report their own errors and carry on, so a message during one of them is
// the only sign that something went wrong. With forward off the messages are
// kept (for one report of their own) instead of being shown.
class MessageWatch {
public:
    explicit MessageWatch(bool forward) : m_forward(forward)
    {
        m_previous = pelmar::SetMessageHandler(
            [this](const wxString& text, long flags) { return Handle(text, flags); });
    }
    ~MessageWatch() { pelmar::SetMessageHandler(std::move(m_previous)); }
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    int Count() const { return m_count; }
    const wxString& Texts() const { return m_texts; }

private:
    int Handle(const wxString& text, long flags)
    {
        ++m_count;
        if (!m_forward) {
            if (!m_texts.empty())
                m_texts += wxS("\n");
            m_texts += text;
            return IDOK;
        }
        // Shown as if this watch were not there (the messaging copies the
        // handler before calling it, so swapping it here is safe).
        pelmar::MessageHandler self = pelmar::SetMessageHandler(m_previous);
        const int answer = pelmar::ShowMessageText(text, flags);
        pelmar::SetMessageHandler(std::move(self));
        return answer;
    }

    bool m_forward;
    int m_count = 0;
    wxString m_texts;
    pelmar::MessageHandler m_previous;
};

bool SamePath(const wxString& a, const wxString& b)
{
    if (a.empty() || b.empty())
        return false;
    wxFileName fa(pelmar::NormalizeStoredPath(a));
    wxFileName fb(pelmar::NormalizeStoredPath(b));
    fa.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    fb.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return fa.GetFullPath() == fb.GetFullPath();
}

// wxTheApp casts to the GUI application class, which a console run is not.
bool HasGui()
{
    const wxAppConsole* app = wxAppConsole::GetInstance();
    return app && app->IsGUI();
}

wxString SheetLabel(int number) { return wxString::Format(wxS("Лист %d"), number); }

void ShowWriteError(const wxString& reason)
{
    wxString text;
    if (!pelmar::detail::LoadMessageText(1003, &text))
        text = pelmar::MissingResourceText();
    if (!reason.empty())
        text += wxS("\n") + reason;
    pelmar::ShowMessageText(text, MB_ICONEXCLAMATION);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTavrinMultiDoc, wxDocument);

wxBEGIN_EVENT_TABLE(CTavrinMultiDoc, wxDocument)
    EVT_MENU(ID_INSERT_SHEET, CTavrinMultiDoc::OnCommand)
    EVT_MENU(ID_DELETE_SHEET, CTavrinMultiDoc::OnCommand)
    EVT_MENU(ID_RENAME_SHEET, CTavrinMultiDoc::OnCommand)
    EVT_MENU(ID_NEW_HIERARCHICAL_SHEET, CTavrinMultiDoc::OnCommand)
    EVT_MENU(ID_PIN_TOOL, CTavrinMultiDoc::OnCommand)
    EVT_MENU(ID_EXPORT_SELECTION, CTavrinMultiDoc::OnCommand)
    EVT_UPDATE_UI(ID_DELETE_SHEET, CTavrinMultiDoc::OnUpdateCommand)
    EVT_UPDATE_UI(ID_RENAME_SHEET, CTavrinMultiDoc::OnUpdateCommand)
    EVT_UPDATE_UI(ID_NEW_HIERARCHICAL_SHEET, CTavrinMultiDoc::OnUpdateCommand)
    EVT_UPDATE_UI(ID_PIN_TOOL, CTavrinMultiDoc::OnUpdateCommand)
wxEND_EVENT_TABLE()

CTavrinMultiDoc::CTavrinMultiDoc() = default;

CTavrinMultiDoc::~CTavrinMultiDoc()
{
    m_currentIndex = 0;
    DeleteAllSheets();
}

// ---- CMultiSheetDoc -------------------------------------------------------------

void CTavrinMultiDoc::AutoSave()
{
    if (m_name.empty())
        return;  // never saved: there is no place for a copy
    std::optional<wxBusyCursor> busy;
    if (HasGui())
        busy.emplace();
    ClearUsedFlags();  // the copy is exactly what a save would write
    wxString error;
    if (!WriteDesignFile(m_name + wxS(".backup"), &error))
        ShowResourceMessage(1005, MB_ICONEXCLAMATION);
}

bool CTavrinMultiDoc::UsesLibraryStore(CLibraryStore* store) const
{
    return std::any_of(m_sheets.begin(), m_sheets.end(),
                       [store](const CTavrinDoc* sheet) { return sheet->UsesLibraryStore(store); });
}

int CTavrinMultiDoc::GetSheetCount() const { return static_cast<int>(m_sheets.size()); }

void CTavrinMultiDoc::SetCurrentIndex(int index) { m_currentIndex = index; }

int CTavrinMultiDoc::GetCurrentIndex() const { return m_currentIndex; }

wxString CTavrinMultiDoc::GetSheetTitle(int index)
{
    CTavrinDoc* sheet = GetSheet(index);
    if (!sheet)
        return CMultiSheetDoc::GetSheetTitle(index);
    wxString name = sheet->GetSheetName();
    if (name.empty()) {
        name = SheetLabel(index + 1);
        sheet->SetSheetName(name);
    }
    return name;
}

CTavrinDoc* CTavrinMultiDoc::GetSheet(int index) const
{
    if (m_sheets.empty())
        return nullptr;
    if (index >= 0 && index < GetSheetCount())
        return m_sheets[static_cast<std::size_t>(index)];
    return m_sheets.front();
}

void CTavrinMultiDoc::ShowContextMenu()
{
    if (!HasGui())
        return;
    wxWindow* owner = wxTheApp->GetTopWindow();
    if (!owner)
        return;
    wxMenu menu;
    menu.Append(ID_INSERT_SHEET, wxS("Вставить лист"));
    menu.Append(ID_DELETE_SHEET, wxS("Удалить лист"))->Enable(CanDeleteSheet());
    menu.Append(ID_RENAME_SHEET, wxS("Переименовать лист"))->Enable(CanRenameSheet());
    menu.Append(ID_NEW_HIERARCHICAL_SHEET, wxS("Добавить элемент-подсхему"))->Enable(CanAddHierarchicalSheet());
    owner->PopupMenu(&menu, owner->ScreenToClient(wxGetMousePosition()));
}

wxString CTavrinMultiDoc::GetDesignPath() const { return m_name; }

// ---- framework ------------------------------------------------------------------

bool CTavrinMultiDoc::OnNewDocument()
{
    // The framework's step needs a document manager; documents made by code
    // (sub-designs, tests) have none.
    if (GetDocumentManager()) {
        if (!wxDocument::OnNewDocument())
            return false;
    } else {
        SetDocumentSaved(false);
    }
    ResetToOneSheet();
    m_name.clear();
    m_readResult = READ_OK;
    return true;
}

bool CTavrinMultiDoc::DoOpenDocument(const wxString& file)
{
    return LoadDesignFile(file) != READ_CANNOT_OPEN;
}

bool CTavrinMultiDoc::OnOpenDocument(const wxString& file)
{
    if (!wxDocument::OnOpenDocument(file))
        return false;
    switch (m_readResult) {
    case READ_OK:
        Modify(false);
        break;
    case READ_WITH_ERRORS:
        // Keeps the path (titles, relative paths of sub-circuits) but is not
        // saved yet, so Save asks for a file.
        SetDocumentSaved(false);
        ShowResourceMessage(1901, MB_ICONEXCLAMATION, file);
        break;
    case READ_FAILED:
    case READ_CANNOT_OPEN:
        // A new design: nothing ties it to the file it could not read.
        SetDocumentSaved(false);
        SetFilename(GetDocumentManager() ? GetDocumentManager()->MakeNewDocumentName() : wxString(), true);
        SetTitle(wxString());
        Modify(false);
        break;
    }
    DelayUpdateFrameTitles();
    return true;
}

bool CTavrinMultiDoc::DoSaveDocument(const wxString& file)
{
    if (m_readResult == READ_WITH_ERRORS && SamePath(file, m_name)) {
        if (ShowResourceMessage(1902, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, file) != IDYES)
            return false;
    }
    return SaveDesignFile(file);
}

// ---- sheets ---------------------------------------------------------------------

void CTavrinMultiDoc::DeleteAllSheets()
{
    std::vector<CTavrinDoc*> sheets;
    sheets.swap(m_sheets);
    for (CTavrinDoc* sheet : sheets)
        delete sheet;
}

void CTavrinMultiDoc::DeleteSheet(int index)
{
    if (index < 0 || index >= GetSheetCount())
        return;
    CTavrinDoc* sheet = m_sheets[static_cast<std::size_t>(index)];
    m_sheets.erase(m_sheets.begin() + index);
    delete sheet;
    if (m_currentIndex >= GetSheetCount())
        m_currentIndex = std::max(0, m_currentIndex - 1);
}

void CTavrinMultiDoc::InsertSheet(int position, CTavrinDoc* sheet)
{
    const int count = GetSheetCount();
    if (!sheet) {
        sheet = new CTavrinDoc(this);
        if (CTavrinDoc* current = GetCurrentSheet())
            sheet->GetDetails() = current->GetDetails();
        sheet->GetDetails().SetSheets(wxString::Format(wxS("%d"), count + 1));
    }
    position = std::clamp(position, -1, count);
    // After sheet p, first for -1; the count appends (the new sheet is then current too).
    const int at = position == count ? count : position + 1;
    m_sheets.insert(m_sheets.begin() + at, sheet);
    m_currentIndex = at;
}

void CTavrinMultiDoc::NotifySheetsChanged() { OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr); }

void CTavrinMultiDoc::ClearUsedFlags()
{
    for (CTavrinDoc* sheet : m_sheets)
        sheet->GetOptions().ClearUsedFlags();
}

void CTavrinMultiDoc::ResetToOneSheet()
{
    DeleteAllSheets();
    m_sheets.push_back(new CTavrinDoc(this));
    m_currentIndex = 0;
}

// ---- files ----------------------------------------------------------------------

bool CTavrinMultiDoc::ReadDesign(CStream& stream)
{
    DeleteAllSheets();
    m_currentIndex = 0;
    m_readErrors = false;

    if (HasLegacyHeader(stream)) {
        MessageWatch watch(true);
        std::unique_ptr<CTavrinDoc> sheet = LoadBinarySheet(this, stream);
        m_readErrors = watch.Count() != 0;
        if (!sheet)
            return false;
        m_sheets.push_back(sheet.release());
        return true;
    }

    CXMLReader reader(&stream);
    try {
        wxString name;
        if (!reader.NextTag(name))
            name.clear();
        if (name == wxS("Tavro")) {
            auto sheet = std::make_unique<CTavrinDoc>(this);
            MessageWatch watch(true);
            const bool read = sheet->LoadXml(reader, true);
            m_readErrors = watch.Count() != 0;
            if (!read)
                return false;
            m_sheets.push_back(sheet.release());
            return true;
        }
        if (name != wxS("TavroSheets")) {
            ShowResourceMessage(1004, MB_ICONEXCLAMATION);
            return false;
        }
        reader.IntoTag();
        while (reader.NextTag(name)) {
            CTavrinDoc* sheet = nullptr;
            if (name == wxS("Tavro"))
                sheet = new CTavrinDoc(this);
            else if (name == wxS("HierarchicalSymbol") || name == wxS("HierachicalSymbol"))
                sheet = new CTavrinHierarchicalDoc(this);
            else
                continue;  // DETAILS and unknown children are passed over
            m_sheets.push_back(sheet);
            MessageWatch watch(true);
            sheet->LoadXml(reader, true);  // kept even without objects
            if (watch.Count() != 0) {
                // The reader stopped somewhere inside the sheet; what follows
                // cannot be read reliably. The sheets so far are kept.
                m_readErrors = true;
                break;
            }
        }
        if (!m_readErrors)
            reader.OutOfTag();
    } catch (const CXMLException& error) {
        pelmar::ShowMessageText(error.GetErrorMessage(), MB_ICONEXCLAMATION);
        m_readErrors = true;
    } catch (const CStreamException& error) {
        pelmar::ShowMessageText(error.GetErrorMessage(), MB_ICONEXCLAMATION);
        m_readErrors = true;
    }
    if (m_sheets.empty() && m_readErrors)
        return false;
    return true;
}

void CTavrinMultiDoc::WriteDesign(CXMLWriter& writer)
{
    writer.AddComment(wxString::Format(wxS("Pelmar %s"), GetVersionText()));
    writer.AddTag(wxS("TavroSheets"));
    for (CTavrinDoc* sheet : m_sheets)
        sheet->WriteXmlAll(writer, true, false);
    writer.CloseTag();
}

CTavrinMultiDoc::ReadResult CTavrinMultiDoc::LoadDesignFile(const wxString& path)
{
    std::unique_ptr<CStreamFile> file;
    try {
        file = std::make_unique<CStreamFile>(path, CStreamFile::load);
    } catch (const std::exception&) {
        ShowResourceMessage(1001, MB_ICONEXCLAMATION);
        m_readResult = READ_CANNOT_OPEN;
        return m_readResult;
    }
    bool read = false;
    // Paths stored in the design are relative to its file: the sheets need
    // the path while they are read.
    m_name = pelmar::NormalizeStoredPath(path);
    try {
        read = ReadDesign(*file);
    } catch (const std::exception& error) {
        pelmar::ShowMessageText(wxString::FromUTF8(error.what()), MB_ICONEXCLAMATION);
        read = false;
    }
    if (!read) {
        ResetToOneSheet();
        m_name.clear();
        m_readResult = READ_FAILED;
        return m_readResult;
    }
    if (m_sheets.empty())
        m_sheets.push_back(new CTavrinDoc(this));  // a design always has a sheet
    m_readResult = m_readErrors ? READ_WITH_ERRORS : READ_OK;
    return m_readResult;
}

bool CTavrinMultiDoc::WriteDesignFile(const wxString& path, wxString* error)
{
    wxString reason;
    try {
        CStreamFile file(path, CStreamFile::store);
        MessageWatch watch(false);  // the sheets report their write errors and go on
        {
            CXMLWriter writer(&file);
            WriteDesign(writer);
        }
        if (watch.Count() != 0) {
            reason = watch.Texts();  // the temporary file is discarded
        } else {
            file.Close();  // flushes, then replaces the target
            return true;
        }
    } catch (const CStreamException& failure) {
        reason = failure.GetErrorMessage();
    } catch (const CXMLException& failure) {
        reason = failure.GetErrorMessage();
    } catch (const std::exception& failure) {
        reason = wxString::FromUTF8(failure.what());
    }
    if (error)
        *error = reason;
    return false;
}

bool CTavrinMultiDoc::SaveDesignFile(const wxString& path)
{
    ClearUsedFlags();
    wxString error;
    // Paths kept in the design (sub-designs of hierarchical symbols) are
    // written relative to where the file goes, also on its first save.
    const wxString previous = m_name;
    m_name = pelmar::NormalizeStoredPath(path);
    if (!WriteDesignFile(path, &error)) {
        m_name = previous;
        ShowWriteError(error);
        return false;
    }
    m_readResult = READ_OK;
    for (CTavrinDoc* sheet : m_sheets)
        sheet->MarkSaved();
    Modify(false);
    return true;
}

bool CTavrinMultiDoc::ExportSelection(bool selectionOnly, PathChooser chooser)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return false;
    // Suggest the design's folder, never the design's own file.
    wxString suggestion;
    if (!m_name.empty())
        suggestion = wxFileName(m_name).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX);
    if (!chooser) {
        chooser = [](const wxString& folder) {
            if (!HasGui())
                return wxString();
            return wxFileSelector(wxS("Экспорт выделенного в файл"), folder, wxString(), wxS("dsn"),
                                  wxS("Design files (*.dsn)|*.dsn|All files (*.*)|*.*"), wxFD_SAVE);
        };
    }
    // The dialog must not cost the selection.
    const CTavrinDoc::SelectionSet selection = sheet->GetSelection();
    const wxString path = chooser(suggestion);
    for (CDrawingObject* object : selection) {
        if (sheet->Contains(object))
            sheet->Select(object);
    }
    if (path.empty())
        return false;
    if (wxFileName::Exists(path) &&
        ShowResourceMessage(1903, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, path) != IDYES)
        return false;

    std::optional<wxBusyCursor> busy;
    if (HasGui())
        busy.emplace();
    wxString reason;
    try {
        CStreamFile file(path, CStreamFile::store);
        MessageWatch watch(false);
        {
            CXMLWriter writer(&file);
            sheet->WriteXmlAll(writer, true, selectionOnly);
        }
        if (watch.Count() == 0) {
            file.Close();
            return true;
        }
        reason = watch.Texts();
    } catch (const CStreamException& failure) {
        reason = failure.GetErrorMessage();
    } catch (const CXMLException& failure) {
        reason = failure.GetErrorMessage();
    }
    ShowWriteError(reason);
    return false;
}

// ---- commands -------------------------------------------------------------------

void CTavrinMultiDoc::InstallEditTool()
{
    if (CTavrinDoc* sheet = GetCurrentSheet())
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

void CTavrinMultiDoc::OnInsertSheet()
{
    InstallEditTool();
    InsertSheet(m_currentIndex, nullptr);
    GetCurrentSheet()->SetSheetName(SheetLabel(GetSheetCount()));
    Modify(true);  // a new sheet is a change the user must not lose on closing
    NotifySheetsChanged();
}

void CTavrinMultiDoc::OnDeleteSheet()
{
    if (!CanDeleteSheet())
        return;
    InstallEditTool();
    if (ShowResourceMessage(1115, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteSheet(m_currentIndex);
    Modify(true);
    NotifySheetsChanged();
}

void CTavrinMultiDoc::OnRenameSheet(NameAsker asker)
{
    if (!CanRenameSheet())
        return;
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!asker) {
        asker = [](const wxString& current) {
            if (!HasGui())
                return wxString();
            return wxGetTextFromUser(wxS("Имя листа"), wxS("Переименовать лист"), current);
        };
    }
    const wxString name = asker(sheet->GetSheetName());
    if (name.empty() || name == sheet->GetSheetName())
        return;
    sheet->SetSheetName(name);
    Modify(true);
    NotifySheetsChanged();
}

void CTavrinMultiDoc::OnNewHierarchicalSheet()
{
    if (!CanAddHierarchicalSheet())
        return;
    InstallEditTool();
    auto* sheet = new CTavrinHierarchicalDoc(this);
    if (CTavrinDoc* current = GetCurrentSheet())
        sheet->GetDetails() = current->GetDetails();
    InsertSheet(-1, sheet);
    Modify(true);
    NotifySheetsChanged();
}

void CTavrinMultiDoc::OnPinTool()
{
    if (!CanUsePinTool())
        return;
    CTavrinDoc* sheet = GetCurrentSheet();
    if (std::unique_ptr<CDrawingObject> tool = CObjectFactory::Get().CreateByName(wxS("PIN"), sheet))
        sheet->SelectTool(std::move(tool));
}

bool CTavrinMultiDoc::CanRenameSheet() const
{
    const CTavrinDoc* sheet = GetCurrentSheet();
    return sheet && !sheet->IsHierarchicalSymbol();
}

bool CTavrinMultiDoc::CanAddHierarchicalSheet() const
{
    return m_sheets.empty() || !m_sheets.front()->IsHierarchicalSymbol();
}

bool CTavrinMultiDoc::CanUsePinTool() const
{
    const CTavrinDoc* sheet = GetCurrentSheet();
    return sheet && sheet->IsHierarchicalSymbol();
}

void CTavrinMultiDoc::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_INSERT_SHEET: OnInsertSheet(); break;
    case ID_DELETE_SHEET: OnDeleteSheet(); break;
    case ID_RENAME_SHEET: OnRenameSheet(); break;
    case ID_NEW_HIERARCHICAL_SHEET: OnNewHierarchicalSheet(); break;
    case ID_PIN_TOOL: OnPinTool(); break;
    case ID_EXPORT_SELECTION: ExportSelection(true); break;
    default: event.Skip(); break;
    }
}

void CTavrinMultiDoc::OnUpdateCommand(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case ID_DELETE_SHEET: event.Enable(CanDeleteSheet()); break;
    case ID_RENAME_SHEET: event.Enable(CanRenameSheet()); break;
    case ID_NEW_HIERARCHICAL_SHEET: event.Enable(CanAddHierarchicalSheet()); break;
    case ID_PIN_TOOL: event.Enable(CanUsePinTool()); break;
    default: event.Skip(); break;
    }
}
