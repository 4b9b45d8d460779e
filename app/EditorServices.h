#pragma once
// The editor's answers to what objects and sheets ask of it (see
// objects/EditorServices.h): the keyboard and the platform's dialogs over the
// main window, the design-wide net numbers from the netlist library and the
// findings window's line. The property panels, the replace dialog and opening
// further documents come with the editor's frames; until then the library's
// defaults stand.
#include "objects/EditorServices.h"

class CAppEditorServices : public CEditorServices {
public:
    bool IsCtrlDown() const override;
    wxString ChooseFile(const FileRequest& request) override;
    wxString AskText(const wxString& prompt, const wxString& caption, const wxString& initial) override;
    bool ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font) override;
    // Builds the connectivity of the sheet's design (which stamps the wires)
    // and shows what the build met; false for a sheet outside a design.
    bool StampNetNumbers(CTavrinDoc& sheet) override;
    // A selected error marker chooses its line in the findings window.
    void SelectFindingLine(int finding) override;
};
