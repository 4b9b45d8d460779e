#pragma once
// The framework document of every multi-sheet document (designs and symbols
// being edited): the operations through which views, frames, commands and the
// netlist reach sheets without knowing which kind of document holds them.
//
// It is also the owner the sheets report to (CSheetOwner): their update hints
// go to the views through wxDocument::UpdateAllViews with a CSheetUpdateHint,
// and the modified flag is the framework document's own. Only wxCore is
// needed, no window: documents and their tests run without any view.
#include "objects/SheetOwner.h"
#include "platform/FileReport.h"

#include <wx/docview.h>

class CDrawingObject;
class CLibraryStore;
class CTavrinDoc;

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
    // Makes the sheet current (through the document's SetCurrentIndex), selects
    // its tab and repaints at once.
    virtual void ShowSheet(int index) = 0;
    // As ShowSheet, and scrolls so that the object's point a is in the middle
    // of the client area before repainting.
    virtual void ShowSheetAt(int index, CDrawingObject* object) = 0;
};

class CMultiSheetDoc : public wxDocument, public CSheetOwner {
public:
    CMultiSheetDoc();
    ~CMultiSheetDoc() override;

    // The framework's flag, or any sheet's own answer (sheets asked in order).
    bool IsModified() const override;

    // Writes the autosave copy; false when it could not be written (the
    // report says why).
    virtual bool AutoSave();
    // What the last load, save or autosave met, in order; shown by whoever
    // started it.
    const CFileReport& GetFileReport() const { return m_report; }
    virtual bool UsesLibraryStore(CLibraryStore* store) const;
    virtual int GetSheetCount() const;
    virtual void ShowSheet(int index);
    virtual void ShowSheetAt(int index, CDrawingObject* object);
    virtual void SetCurrentIndex(int index);
    virtual int GetCurrentIndex() const;
    virtual wxString GetSheetTitle(int index);
    virtual CTavrinDoc* GetSheet(int index) const;
    virtual CTavrinDoc* GetCurrentSheet() const;
    virtual void ShowContextMenu();
    // Base: the framework document's file name.
    wxString GetDesignPath() const override;

    // Asks the frames of every view to refresh their titles (the modified mark).
    void DelayUpdateFrameTitles();

    // ---- CSheetOwner ------------------------------------------------------------
    void OnSheetUpdate(int hint, const doc_invalidrect* object) override;
    bool GetDocModifiedFlag() const override;
    void SetDocModifiedFlag(bool modified) override;
    void UpdateFrameTitles() override;

    // Keeps the document when its last view goes (documents made by code, such
    // as the sub-designs the netlist reads, and tests, have no views at all).
    void SetKeepWithoutViews(bool keep) { m_keepWithoutViews = keep; }
    void OnChangedViewList() override;

protected:
    CFileReport m_report;

private:
    bool m_keepWithoutViews = false;
};
