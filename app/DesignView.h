#pragma once
// The window of a design: an MDI child of the main window with one tab per
// sheet, each tab painting its sheet. It follows the design's hints (new tabs
// when sheets come and go, a repaint otherwise) and shows the sheet the design
// asks for; the sheet tabs' pop-up menu goes to the design's document.
#include <wx/docview.h>

#include "app/DesignDocument.h"

class wxNotebook;

class CDesignView : public wxView, public CSheetViewSink {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnClose(bool deleteWindow) override;

    void ShowSheet(int index) override;
    void ShowSheetAt(int index, CDrawingObject* object) override;

    // The tab strip (tests).
    wxNotebook* GetTabs() const { return m_tabs; }

private:
    CDesignDocument* Document() const;
    void FillTabs();

    wxNotebook* m_tabs = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CDesignView);
};
