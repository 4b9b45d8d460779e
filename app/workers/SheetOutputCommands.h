#pragma once
// The picture export and the printing of a design window's sheets: the
// dialog first, then the picture file, the print job or its preview window.
#include <wx/string.h>

class CMultiSheetDoc;
class wxWindow;

class CSheetOutputCommands {
public:
    // The preview window belongs to owner (the design's window).
    CSheetOutputCommands(CMultiSheetDoc& sheets, wxWindow* owner) : m_sheets(sheets), m_owner(owner) {}

    // The current sheet, or its selection, as a picture file chosen in the
    // export dialog; the default file name is made from the document's path.
    void ExportPicture(const wxString& documentPath);
    // Prints the sheets under the title: the print dialog first (command
    // ID_FILE_PRINT), the default printer (ID_FILE_PRINT_DIRECT), or the
    // preview window (ID_FILE_PRINT_PREVIEW). A job paints sheetWindow (which
    // shows the sheets) anew when it is over. False when nothing was printed.
    bool Print(int command, const wxString& title, wxWindow* sheetWindow);

private:
    CMultiSheetDoc& m_sheets;
    wxWindow* m_owner;
};
