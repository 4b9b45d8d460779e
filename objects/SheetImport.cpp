#include "objects/SheetImport.h"

#include <string>

#include "model/DesignOptions.h"
#include "model/StreamFile.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawEditItem.h"
#include "objects/EditorServices.h"
#include "objects/TavrinDoc.h"
#include "platform/FileReport.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

namespace {

// The sheet's options as its file holds them.
std::string OptionsText(const CDesignOptions& options)
{
    CStreamMemory text;
    {
        CXMLWriter writer(&text);
        options.WriteXml(writer);
    }
    return std::string(text.View());
}

}  // namespace

bool CSheetImport::FromStream(CStream& stream, const wxString& pathFolder)
{
    CTavrinDoc::ObjectVector objects;
    const std::string optionsBefore = OptionsText(m_sheet.GetOptions());
    const bool read = m_sheet.ReadObjects(stream, false, objects, pathFolder);
    // The imported file's options are the sheet's now (the grid shown, the
    // colours, the units): what the sheet showed under the old ones is
    // painted again, not only where the objects land.
    if (OptionsText(m_sheet.GetOptions()) != optionsBefore) {
        m_sheet.RedrawAllViews();
        m_sheet.NotifyContentChanged();
    }
    if (!read || objects.empty())
        return false;
    std::vector<CDrawingObject*> added;
    added.reserve(objects.size());
    for (auto& object : objects)
        added.push_back(m_sheet.Add(std::move(object)));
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
    } catch (const std::exception&) {
        ReportFileMessage(1001, MB_ICONEXCLAMATION);
        return false;
    }
    // The file names its objects hold were written against its own folder.
    if (!FromStream(*stream, pelmar::AbsoluteFolderOf(path)))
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
