#include "objects/SheetClipboard.h"

#include <memory>

#include "model/Stream.h"
#include "model/XMLException.h"
#include "model/XMLWriter.h"
#include "objects/DrawBlockImport.h"
#include "objects/DrawEditItem.h"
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

namespace {

// Whether the bytes read whole, tried on a sheet of its own: a reader that
// fails half-way has already taken the options and resources it met, and the
// sheet pasted into must not keep them.
bool ReadsWhole(CTavrinDoc& sheet, CStream& stream, wxString* error)
{
    const int start = stream.GetPosition();
    CFileReport report;
    bool read = false;
    {
        const CFileReportScope scope(report);
        CTavrinDoc trial(sheet.GetDesignDocument());
        CTavrinDoc::ObjectVector objects;
        read = trial.ReadObjects(stream, false, objects) && !objects.empty();
    }
    stream.SetPosition(start);
    if (!read && error)
        *error = report.AllText();
    return read;
}

}  // namespace

bool PasteSelectionXml(CTavrinDoc& sheet, CStream& stream, wxString* error)
{
    if (!ReadsWhole(sheet, stream, error)) {
        sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
        return false;
    }
    sheet.SetNewUndoLevel();
    // Ending the running tool may tidy wires away; that must happen before the
    // pasted objects join the sheet.
    sheet.SelectTool(std::make_unique<CDrawEditItem>(&sheet));
    sheet.SelectTool(nullptr);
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
