#include "objects/SheetImport.h"

#include <memory>
#include <string>
#include <vector>

#include "model/StreamFile.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawingObject.h"
#include "objects/DrawEditItem.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "platform/FileReport.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

namespace {

// Leaves out the origin markers a block brings where none may join: an origin
// belongs to a symbol drawing that has none yet; anywhere else the marker
// would be one nobody sees or picks. Whether objects are left.
bool KeepJoining(const CTavrinDoc& sheet, CTavrinDoc::ObjectVector& objects)
{
    const bool takesOrigin = sheet.IsSymbolSheet() && !sheet.GetOptions().IsOriginSet();
    std::erase_if(objects, [&](const std::unique_ptr<CDrawingObject>& object) {
        return object->GetKind() == KIND_ORIGIN && !takesOrigin;
    });
    return !objects.empty();
}

}  // namespace

bool CSheetImport::ReadsWhole(CTavrinDoc& sheet, CStream& stream, CFileReport& report, const wxString& pathFolder)
{
    const int start = stream.GetPosition();
    bool read = false;
    {
        const CFileReportScope scope(report);
        CTavrinDoc trial(sheet.GetDesignDocument());
        CTavrinDoc::ObjectVector objects;
        read = trial.ReadObjects(stream, false, objects, pathFolder) && KeepJoining(sheet, objects);
    }
    stream.SetPosition(start);
    return read;
}

bool CSheetImport::FromStream(CStream& stream, const wxString& pathFolder)
{
    CTavrinDoc::ObjectVector objects;
    const std::string optionsBefore = m_sheet.OptionsXml();
    const bool read = m_sheet.ReadObjects(stream, false, objects, pathFolder);
    if (!read || !KeepJoining(m_sheet, objects)) {
        // Whatever the reader took before it failed goes back.
        if (m_sheet.OptionsXml() != optionsBefore)
            m_sheet.TakeOptionsXml(optionsBefore);
        return false;
    }
    std::vector<CDrawingObject*> added;
    added.reserve(objects.size());
    for (auto& object : objects)
        added.push_back(m_sheet.Add(std::move(object)));
    // The imported file's options are the sheet's now (the grid shown, the
    // colours, the units), as part of the step that added the objects: undo
    // puts the sheet's own back. What the sheet showed under the old ones is
    // painted again, not only where the objects land.
    if (m_sheet.OptionsXml() != optionsBefore) {
        m_sheet.MarkOptionsForUndo(optionsBefore);
        m_sheet.RedrawAllViews();
        m_sheet.NotifyContentChanged();
    }
    m_sheet.UnselectAll();
    for (CDrawingObject* object : added)
        m_sheet.Select(object);
    return true;
}

bool CSheetImport::FromChosenFile(bool startTool, const std::function<wxString()>& chooser)
{
    wxString path;
    if (chooser) {
        path = chooser();
    } else {
        CEditorServices::FileRequest request;
        request.title = pelmar::LoadResourceString(2788);
        request.extension = wxS("dsn");
        request.wildcard = pelmar::LoadResourceString(3171);
        request.mustExist = true;
        path = CEditorServices::Get().ChooseFile(request);
    }
    if (path.empty())
        return false;
    // A fresh select tool first: ending the current one may tidy wires away,
    // which must happen before the imported objects are added and kept.
    if (startTool)
        m_sheet.SelectTool(std::make_unique<CDrawEditItem>(&m_sheet));
    std::unique_ptr<CStreamFile> stream;
    try {
        stream = std::make_unique<CStreamFile>(path, CStreamFile::load);
    } catch (const std::exception& error) {
        ReportFileMessage(1001, MB_ICONEXCLAMATION, {}, CTavrinDoc::ErrorText(error));
        return false;
    }
    // A file that fails half-way leaves the sheet as it was: its reader would
    // already have taken the options and resources it met. What the trial
    // met is the user's to read.
    CFileReport trial;
    // The file names its objects hold were written against its own folder.
    const wxString folder = pelmar::AbsoluteFolderOf(path);
    if (!ReadsWhole(m_sheet, *stream, trial, folder)) {
        if (CFileReport* outer = CurrentFileReport())
            outer->Append(trial);
        else
            trial.Show();
        return false;
    }
    // A step of its own: the edit before it stays when the import is taken back.
    m_sheet.SetNewUndoLevel();
    if (!FromStream(*stream, folder))
        return false;
    if (startTool)
        CarrySelection();
    return true;
}

void CSheetImport::CarrySelection()
{
    // Ending the tool before may let go of the selection; the new tool
    // carries what was selected.
    const CTavrinDoc::SelectionSet kept = m_sheet.GetSelection();
    auto* import = m_sheet.SelectTool(std::make_unique<CDrawBlockImport>(&m_sheet));
    const CTavrinDoc::SelectionSet now = m_sheet.GetSelection();
    for (CDrawingObject* object : now)
        if (!kept.count(object))
            m_sheet.Deselect(object);
    for (CDrawingObject* object : kept)
        m_sheet.Select(object);
    import->BeginImport();
}
