#pragma once
// The editor's answers to what objects and sheets ask of it (see
// objects/EditorServices.h): the keyboard and the platform's dialogs over the
// main window. The property panels, the findings list, the connectivity, the
// replace dialog and opening further documents come with the editor's frames;
// until then the library's defaults stand.
#include "objects/EditorServices.h"

class CAppEditorServices : public CEditorServices {
public:
    bool IsCtrlDown() const override;
    wxString ChooseFile(const FileRequest& request) override;
    wxString AskText(const wxString& prompt, const wxString& caption, const wxString& initial) override;
    bool ChooseFont(wxWindow* owner, wxDC* dc, LOGFONT& font) override;
};
