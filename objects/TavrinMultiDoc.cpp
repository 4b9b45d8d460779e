#include "objects/TavrinMultiDoc.h"

#include "model/StreamFile.h"
#include "model/XMLException.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/EditorServices.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "platform/AppServices.h"
#include "platform/FileReport.h"
#include "platform/FilesInUse.h"
#include "platform/Paths.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The load report's line for a file that ends before its design begins.
constexpr unsigned kCutBeforeTheDesign = 4780;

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

wxString SheetLabel(int number) { return pelmar::ResourceText(2793, {wxString::Format(wxS("%d"), number)}); }

void ShowWriteError(const wxString& reason)
{
    CFileReport report;
    report.Add(1003, MB_ICONEXCLAMATION, {}, reason);
    report.Show();
}

// Gives every object the chance to read the files it draws from (sub-designs).
void LoadLinkedFiles(const std::vector<std::unique_ptr<CTavrinDoc>>& sheets)
{
    for (const auto& sheet : sheets) {
        for (CDrawingObject* object : sheet->GetObjects())
            object->LoadLinkedFiles();
    }
}

}  // namespace

CTavrinMultiDoc::CTavrinMultiDoc() { ResetToOneSheet(); }

CTavrinMultiDoc::~CTavrinMultiDoc()
{
    m_currentIndex = 0;
    DeleteAllSheets();
}

// ---- CMultiSheetDoc -------------------------------------------------------------

bool CTavrinMultiDoc::AutoSave()
{
    m_report.Clear();
    if (m_name.empty())
        return true;  // never saved: there is no place for a copy
    if (!IsModified())
        return true;  // the file itself holds this state
    const CFileReportScope scope(m_report);
    // A backup never replaces a file the program holds (a design opened
    // under the backup's name).
    const wxString backup = m_name + wxS(".backup");
    if (pelmar::WouldReplaceFileInUse(backup, pelmar::OutputKind::Other, {m_name})) {
        m_report.AddText(pelmar::FileInUseText(backup), MB_ICONEXCLAMATION);
        return false;
    }
    ClearUsedFlags();  // the copy is exactly what a save would write
    wxString error;
    if (WriteDesignFile(backup, &error))
        return true;
    // Which file, and why.
    m_report.Add(1005, MB_ICONEXCLAMATION, {}, error);
    return false;
}

bool CTavrinMultiDoc::UsesLibraryStore(const CLibraryStore* store) const
{
    return std::any_of(m_sheets.begin(), m_sheets.end(),
                       [store](const auto& sheet) { return sheet->UsesLibraryStore(store); });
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

std::vector<CTavrinDoc*> CTavrinMultiDoc::GetSheets() const
{
    std::vector<CTavrinDoc*> sheets;
    sheets.reserve(m_sheets.size());
    for (const auto& sheet : m_sheets)
        sheets.push_back(sheet.get());
    return sheets;
}

CTavrinDoc* CTavrinMultiDoc::GetSheet(int index) const
{
    if (m_sheets.empty())
        return nullptr;
    if (index >= 0 && index < GetSheetCount())
        return m_sheets[static_cast<std::size_t>(index)].get();
    return m_sheets.front().get();
}

wxString CTavrinMultiDoc::GetDesignPath() const { return m_name; }

void CTavrinMultiDoc::NewDesign()
{
    ResetToOneSheet();
    m_name.clear();
    m_fileStamp.reset();
    m_readResult = READ_OK;
    Modify(false);
}

bool CTavrinMultiDoc::IsSavedToFile() const { return !m_name.empty() && m_readResult != READ_WITH_ERRORS; }

bool CTavrinMultiDoc::WouldOverwritePartlyRead(const wxString& path) const
{
    return m_readResult == READ_WITH_ERRORS && SamePath(path, m_name);
}

bool CTavrinMultiDoc::WouldOverwriteChangedFile(const wxString& path) const
{
    if (!m_fileStamp || !SamePath(path, m_name))
        return false;
    // A file removed since is no one's work to lose.
    const std::optional<pelmar::FileStamp> now = pelmar::FileStamp::Of(path);
    return now && *now != *m_fileStamp;
}

// ---- sheets ---------------------------------------------------------------------

void CTavrinMultiDoc::DeleteAllSheets()
{
    // Out of the list before they go: a sheet being destroyed may still ask
    // its design about its sheets.
    std::vector<std::unique_ptr<CTavrinDoc>> sheets;
    sheets.swap(m_sheets);
    sheets.clear();
}

void CTavrinMultiDoc::DeleteSheet(int index)
{
    if (index < 0 || index >= GetSheetCount())
        return;
    std::unique_ptr<CTavrinDoc> sheet = std::move(m_sheets[static_cast<std::size_t>(index)]);
    m_sheets.erase(m_sheets.begin() + index);
    sheet.reset();
    if (m_currentIndex >= GetSheetCount())
        m_currentIndex = std::max(0, m_currentIndex - 1);
}

CTavrinDoc* CTavrinMultiDoc::InsertSheet(int position, std::unique_ptr<CTavrinDoc> sheet)
{
    const int count = GetSheetCount();
    if (!sheet) {
        sheet = std::make_unique<CTavrinDoc>(this);
        if (CTavrinDoc* current = GetCurrentSheet())
            sheet->GetDetails() = current->GetDetails();
        sheet->GetDetails().SetSheets(wxString::Format(wxS("%d"), count + 1));
    }
    position = std::clamp(position, -1, count);
    // After sheet p, first for -1; the count appends (the new sheet is then current too).
    const int at = position == count ? count : position + 1;
    CTavrinDoc* inserted = sheet.get();
    m_sheets.insert(m_sheets.begin() + at, std::move(sheet));
    m_currentIndex = at;
    return inserted;
}

void CTavrinMultiDoc::NotifySheetsChanged() { OnSheetUpdate(HINT_SHEETS_CHANGED, nullptr); }

void CTavrinMultiDoc::ClearUsedFlags()
{
    for (const auto& sheet : m_sheets)
        sheet->GetOptions().ClearUsedFlags();
}

void CTavrinMultiDoc::ResetToOneSheet()
{
    DeleteAllSheets();
    m_sheets.push_back(std::make_unique<CTavrinDoc>(this));
    m_currentIndex = 0;
}

// ---- files ----------------------------------------------------------------------

bool CTavrinMultiDoc::ReadDesign(CStream& stream)
{
    DeleteAllSheets();
    m_currentIndex = 0;
    m_readErrors = false;

    if (HasLegacyHeader(stream)) {
        bool failed = false;
        std::unique_ptr<CTavrinDoc> sheet = LoadBinarySheet(this, stream, &failed);
        m_readErrors = failed;
        if (!sheet)
            return false;
        m_sheets.push_back(std::move(sheet));
        return true;
    }

    CXMLReader reader(&stream);
    // An error inside a sheet ends its read (the sheet keeps what it read
    // whole before it); what follows it cannot be read reliably, so the
    // sheets so far are kept and reading stops.
    auto readSheet = [&](CTavrinDoc& sheet) {
        try {
            return sheet.LoadXml(reader, true, false);
        } catch (const std::exception& error) {
            ReportFileText(CTavrinDoc::ErrorText(error), MB_ICONEXCLAMATION);
            m_readErrors = true;
            return false;
        }
    };
    try {
        wxString name;
        if (!reader.NextTag(name)) {
            // No element at all: a file cut before its design began (or
            // empty) is damaged, not of another version.
            ReportFileMessage(kCutBeforeTheDesign, MB_ICONEXCLAMATION);
            return false;
        }
        if (name == wxS("Tavro")) {
            // A file of one sheet that holds no object is no design; one
            // damaged after some objects keeps them.
            auto sheet = std::make_unique<CTavrinDoc>(this);
            if (!readSheet(*sheet) && sheet->GetObjectCount() == 0)
                return false;
            m_sheets.push_back(std::move(sheet));
            return true;
        }
        if (name != wxS("TavroSheets")) {
            ReportFileMessage(1004, MB_ICONEXCLAMATION);
            return false;
        }
        reader.IntoTag();
        while (reader.NextTag(name)) {
            std::unique_ptr<CTavrinDoc> sheet;
            if (name == wxS("Tavro"))
                sheet = std::make_unique<CTavrinDoc>(this);
            else if (name == wxS("HierarchicalSymbol") || name == wxS("HierachicalSymbol"))
                sheet = std::make_unique<CTavrinHierarchicalDoc>(this);
            else
                continue;  // DETAILS and unknown children are passed over
            m_sheets.push_back(std::move(sheet));
            readSheet(*m_sheets.back());  // kept even without objects
            if (m_readErrors)
                break;
        }
        if (!m_readErrors)
            reader.OutOfTag();
    } catch (const CXMLException& error) {
        ReportFileText(error.GetErrorMessage(), MB_ICONEXCLAMATION);
        m_readErrors = true;
    } catch (const CStreamException& error) {
        ReportFileText(error.GetErrorMessage(), MB_ICONEXCLAMATION);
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
    for (const auto& sheet : m_sheets)
        sheet->WriteXmlAll(writer, true, false);
    writer.CloseTag();
}

CTavrinMultiDoc::ReadResult CTavrinMultiDoc::LoadDesignFile(const wxString& path)
{
    m_report.Clear();
    const CFileReportScope scope(m_report);
    // Noted before the read: a change made while it reads is a change too.
    const std::optional<pelmar::FileStamp> stamp = pelmar::FileStamp::Of(path);
    std::unique_ptr<CStreamFile> file;
    try {
        file = std::make_unique<CStreamFile>(path, CStreamFile::load);
    } catch (const std::exception& error) {
        // Which file, and why (the system's words): the user may have named
        // it on the command line, with no dialog to show where it was looked for.
        ReportFileMessage(1001, MB_ICONEXCLAMATION, {}, CTavrinDoc::ErrorText(error));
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
        ReportFileText(CTavrinDoc::ErrorText(error), MB_ICONEXCLAMATION);
        read = false;
    }
    if (!read) {
        ResetToOneSheet();
        m_name.clear();
        m_fileStamp.reset();
        m_readResult = READ_FAILED;
        Modify(false);
        return m_readResult;
    }
    if (m_sheets.empty())
        m_sheets.push_back(std::make_unique<CTavrinDoc>(this));  // a design always has a sheet
    LoadLinkedFiles(m_sheets);
    m_fileStamp = stamp;
    m_readResult = m_readErrors ? READ_WITH_ERRORS : READ_OK;
    Modify(false);
    return m_readResult;
}

bool CTavrinMultiDoc::WriteDesignFile(const wxString& path, wxString* error)
{
    wxString reason;
    try {
        CStreamFile file(path, CStreamFile::store);
        {
            CXMLWriter writer(&file);
            WriteDesign(writer);
        }
        file.Close();  // flushes, then replaces the target
        return true;
    } catch (const CStreamException& failure) {
        reason = failure.GetErrorMessage();
    } catch (const CXMLException& failure) {
        reason = failure.GetErrorMessage();
    } catch (const std::exception& failure) {
        reason = wxString::FromUTF8(failure.what());
    }
    // The temporary file is discarded: the target stays as it was.
    if (error)
        *error = reason;
    return false;
}

bool CTavrinMultiDoc::SaveDesignFile(const wxString& path)
{
    m_report.Clear();
    const CFileReportScope scope(m_report);
    ClearUsedFlags();
    wxString error;
    // Paths kept in the design (sub-designs of hierarchical symbols) are
    // written relative to where the file goes, also on its first save.
    const wxString previous = m_name;
    m_name = pelmar::NormalizeStoredPath(path);
    if (!WriteDesignFile(path, &error)) {
        m_name = previous;
        m_report.Add(1003, MB_ICONEXCLAMATION, {}, error);
        return false;
    }
    m_readResult = READ_OK;
    m_fileStamp = pelmar::FileStamp::Of(path);
    for (const auto& sheet : m_sheets)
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
            CEditorServices::FileRequest request;
            request.title = pelmar::LoadResourceString(2794);
            request.folder = folder;
            request.extension = wxS("dsn");
            request.wildcard = pelmar::LoadResourceString(3170);
            request.save = true;
            // Asked below, after the selection is back.
            request.askToReplace = false;
            return CEditorServices::Get().ChooseFile(request);
        };
    }
    // The dialog must not cost the selection.
    const CTavrinDoc::SelectionSet selection = sheet->GetSelection();
    const wxString path = chooser(suggestion);
    for (CDrawingObject* object : selection) {
        if (sheet->Contains(object))
            sheet->Select(object);
    }
    if (path.empty() || !pelmar::MayWriteOutput(path, pelmar::OutputKind::Other, {m_name}))
        return false;
    if (wxFileName::Exists(path) &&
        ShowResourceMessage(1903, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, path) != IDYES)
        return false;

    std::optional<wxBusyCursor> busy;
    if (HasGui())
        busy.emplace();
    wxString reason;
    if (sheet->ExportSelectionTo(path, selectionOnly, &reason))
        return true;
    ShowWriteError(reason);
    return false;
}

// ---- commands -------------------------------------------------------------------

void CTavrinMultiDoc::SelectEditTool()
{
    if (CTavrinDoc* sheet = GetCurrentSheet())
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

void CTavrinMultiDoc::OnInsertSheet()
{
    SelectEditTool();
    InsertSheet(m_currentIndex, nullptr);
    GetCurrentSheet()->SetSheetName(SheetLabel(GetSheetCount()));
    Modify(true);  // a new sheet is a change the user must not lose on closing
    NotifySheetsChanged();
}

void CTavrinMultiDoc::DeleteCurrentSheet()
{
    if (!CanDeleteSheet())
        return;
    SelectEditTool();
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
            return CEditorServices::Get().AskText(pelmar::LoadResourceString(2795), pelmar::LoadResourceString(2796), current);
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
    SelectEditTool();
    auto sheet = std::make_unique<CTavrinHierarchicalDoc>(this);
    if (CTavrinDoc* current = GetCurrentSheet())
        sheet->GetDetails() = current->GetDetails();
    InsertSheet(-1, std::move(sheet));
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
