#include "objects/SheetClipboard.h"

#include <memory>

#include "model/Stream.h"
#include "model/XMLException.h"
#include "model/XMLWriter.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawEditItem.h"
#include "objects/SheetImport.h"
#include "objects/TavrinDoc.h"
#include "platform/FileReport.h"

bool WriteSelectionXml(CTavrinDoc& sheet, CStream& stream, wxString* error)
{
    try {
        CXMLWriter writer(&stream);
        // The clipboard lies in no folder: the file names the objects hold go
        // whole, so that they name the same files wherever they are pasted.
        writer.SetPathFolder(wxString());
        sheet.WriteXmlAll(writer, true, true);
    } catch (const std::exception& failure) {
        if (error)
            *error = CTavrinDoc::ErrorText(failure);
        return false;
    }
    return true;
}

bool PasteSelectionXml(CTavrinDoc& sheet, CStream& stream, wxString* error)
{
    if (CFileReport trial; !CSheetImport::ReadsWhole(sheet, stream, trial)) {
        if (error)
            *error = trial.AllText();
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        return false;
    }
    // Ending the running tool may tidy wires away, or discard what an earlier
    // paste still carries; that belongs to the earlier step, and must happen
    // before the pasted objects join the sheet. Undoing this paste then
    // brings nothing back that was never dropped.
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    sheet.SelectTool(nullptr);
    sheet.SetNewUndoLevel();
    // The reader's complaints are the reason of a failed paste, not boxes of their own.
    CFileReport report;
    bool imported = false;
    {
        const CFileReportScope scope(report);
        imported = sheet.ImportFile(stream);
    }
    if (!imported) {
        if (error)
            *error = report.AllText();
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        return false;
    }
    sheet.ExplodeSelectedSymbols();
    const CTavrinDoc::SelectionSet pasted = sheet.GetSelection();
    auto* carrier = sheet.SelectTool(std::make_unique<CDrawBlockImport>(&sheet));
    for (CDrawingObject* object : pasted)
        sheet.Select(object);
    carrier->BeginImport();
    return true;
}
