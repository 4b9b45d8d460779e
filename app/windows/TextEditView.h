#pragma once
// The text viewer's window: a multi-line text control over the whole view in a
// fixed-pitch font, read-only when the document says so; it prints the text.
#include <wx/docview.h>

class wxTextCtrl;

class CTextEditView : public wxView {
public:
    CTextEditView() = default;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;

    wxTextCtrl* GetTextCtrl() const { return m_edit; }

    // Print (57607, the system's print dialog first), print directly (57608)
    // or preview (57609) the document's text; false when nothing was printed
    // or shown. An empty text has nothing to print.
    bool PrintText(int command);

private:
    void OnPrintCommand(wxCommandEvent& event);
    void OnUpdatePrintCommand(wxUpdateUIEvent& event);

    wxTextCtrl* m_edit = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTextEditView);
    wxDECLARE_EVENT_TABLE();
};
