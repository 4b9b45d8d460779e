#pragma once
// The text viewer's window: a multi-line text control over the whole view in a
// fixed-pitch font, read-only when the document says so.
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

private:
    wxTextCtrl* m_edit = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTextEditView);
};
