#pragma once
// The editor's framework document of one multi-sheet document: a design (a
// plain CTavrinMultiDoc, what the design template makes) or a library element
// being drawn in the symbol editor. It owns that document, passes its hints on
// to its views, opens and saves a design through it and shows what those loads
// and saves report, asks the questions the design leaves to the editor, and
// handles the sheet commands and the sheet tabs' pop-up menu. The views reach
// the sheets through CMultiSheetDoc alone; what only a design can do (its
// file, its sheet list, its checks and outputs) is offered only for a design.
#include <wx/docview.h>

#include <memory>

#include "objects/DesignObserver.h"
#include "res/CommandIds.h"

class CDrawingObject;
class CMultiSheetDoc;
class CTavrinMultiDoc;
class CTavrinMultiSymbolDoc;
class doc_invalidrect;

// The hint object every sheet update carries to the views: the hint code
// (HINT_REPAINT_ALL ... HINT_CONTENT_CHANGED) and, for hints 101 and 102, the
// rectangle. The rectangle is only valid during the UpdateAllViews call.
class CSheetUpdateHint : public wxObject {
public:
    CSheetUpdateHint(int hint, const doc_invalidrect* rect) : m_hint(hint), m_rect(rect) {}

    int GetHint() const { return m_hint; }
    const doc_invalidrect* GetRect() const { return m_rect; }

private:
    int m_hint;
    const doc_invalidrect* m_rect;
};

// What a view that shows sheets offers the document (the sheet view derives
// from wxView and from this).
class CSheetViewSink {
public:
    virtual ~CSheetViewSink() = default;
    virtual void ShowSheet(int index) = 0;
    virtual void ShowSheetAt(int index, CDrawingObject* object) = 0;
};

class CDesignDocument : public wxDocument, public CDesignObserver {
public:
    // A new design (the design template's document).
    CDesignDocument();
    // Shows another multi-sheet document (a symbol being edited).
    explicit CDesignDocument(std::unique_ptr<CMultiSheetDoc> sheets);
    ~CDesignDocument() override;

    // The sheets, whatever document holds them.
    CMultiSheetDoc& GetSheets() const { return *m_sheets; }
    // The design, null when the document is not one.
    CTavrinMultiDoc* FindDesign() const { return m_design; }
    bool IsDesign() const { return m_design != nullptr; }
    // The library element being edited, null when the document is not one.
    CTavrinMultiSymbolDoc* FindSymbol() const { return m_symbol; }
    // Only for a document that is a design (IsDesign).
    CTavrinMultiDoc& GetDesign() const;

    // ---- framework --------------------------------------------------------------
    bool OnNewDocument() override;
    // Reads the file and shows the load's report. A file that cannot be
    // opened fails the open (message 1001), and so does a file that is not a
    // design (message 1004) or yields nothing (message 1001): the framework
    // then removes the document and its window. A design read with errors
    // keeps its path but is not counted as saved (message 1901 after the
    // report).
    bool OnOpenDocument(const wxString& file) override;
    bool DoOpenDocument(const wxString& file) override;
    // Saving over the file a design was only partly read from asks message
    // 1902 first (No keeps the file). The save's report is shown.
    bool DoSaveDocument(const wxString& file) override;
    // Asks message 61699 ("save the changes?", with the design's name or the
    // element's first name) through the editor's message boxes: Yes saves,
    // No drops the changes, Cancel keeps the document open.
    bool OnSaveModified() override;
    // The two halves of it, for a close of many documents that asks about
    // each before it acts on any: the answer (IDYES, IDNO or IDCANCEL; IDNO
    // without a question when nothing changed), then what it says; false
    // when the document must stay open (Cancel, or a save that did not
    // happen).
    int AskSaveModified();
    bool ApplySaveAnswer(int answer);
    // A design saves to its file every time, changed or not (asking for a file
    // first when it has none); a library element is stored into its library
    // through its properties dialog, Save As alike.
    bool Save() override;
    // Asks for a design file to write (message 1903 before replacing another
    // file) and saves there.
    bool SaveAs() override;
    // Saves to the path and makes it the document's file (what Save As does
    // once the path is chosen).
    bool SaveTo(const wxString& path);
    bool IsModified() const override;
    // Clearing also puts a saved mark in every sheet still changed, so the
    // design as a whole answers unchanged afterwards.
    void Modify(bool modified) override;
    // Keeps the document when its last view goes (the main window shows the
    // design without framework views; tests have none).
    void SetKeepWithoutViews(bool keep) { m_keepWithoutViews = keep; }
    void OnChangedViewList() override;

    // Writes the design's autosave copy and shows its report.
    void AutoSave();

    // ---- commands ---------------------------------------------------------------
    // Asks message 1115 first; only with more than one sheet of a design.
    void OnDeleteSheet();
    // The sheet tabs' pop-up menu at the mouse, over owner: a design's sheet
    // commands, or a library element's parts (menu 143).
    void ShowSheetMenu(wxWindow* owner);

    // ---- CDesignObserver --------------------------------------------------------
    void OnDesignUpdate(int hint, const doc_invalidrect* rect) override;
    void OnDesignTitleChanged() override;
    void ShowSheet(int index) override;
    void ShowSheetAt(int index, CDrawingObject* object) override;

private:
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);

    std::unique_ptr<CMultiSheetDoc> m_sheets;
    // m_sheets as a design or as a library element, or null.
    CTavrinMultiDoc* m_design = nullptr;
    CTavrinMultiSymbolDoc* m_symbol = nullptr;
    bool m_keepWithoutViews = false;

    wxDECLARE_DYNAMIC_CLASS(CDesignDocument);
    wxDECLARE_EVENT_TABLE();
};

// Shows a multi-sheet document that is not read from a design file (a symbol
// being edited) in a new window of the design template: the design's child
// frame, sheet view and tabs, under the title. Returns its document, or null
// when no window could be made (the sheets are dropped then).
CDesignDocument* OpenSheetsWindow(wxDocTemplate* designTemplate, std::unique_ptr<CMultiSheetDoc> sheets,
                                  const wxString& title);
// Shows the document of a library element (CLibraryDoc::EditElement makes
// it) in a new window of the design template titled "Symbol - " and the
// element's first name, which owns it; null when no window could be made.
CDesignDocument* OpenSymbolDocument(wxDocTemplate* designTemplate, std::unique_ptr<CTavrinMultiSymbolDoc> symbol);

// Before the program ends: every changed document is asked about first, then
// saved or left as answered, and only then may any window close. Cancel, or a
// save that does not happen, leaves every window open (false); nothing is
// saved before every question has its answer.
bool AskBeforeClosingAll(wxDocManager& manager);
