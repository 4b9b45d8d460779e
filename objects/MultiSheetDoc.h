#pragma once
// What every multi-sheet document (designs and symbols being edited) offers:
// the operations through which views, frames, commands and the netlist reach
// sheets without knowing which kind of document holds them.
//
// It is also the owner the sheets report to (CSheetOwner): their update hints
// go to the registered observers (CDesignObserver), and it keeps the modified
// flag itself. It is a plain class: the editor wraps it in its own framework
// document, and documents and their tests run without any window.
#include "objects/DesignObserver.h"
#include "objects/SheetOwner.h"
#include "platform/FileReport.h"

#include <memory>
#include <vector>

class CDrawingObject;
class CLibraryStore;
class CTavrinDoc;

// What a higher library works out from a document and keeps with it (the
// connectivity): the document owns it and drops it with itself, nothing more.
class CDocumentCache {
public:
    virtual ~CDocumentCache() = default;
};

class CMultiSheetDoc : public CSheetOwner {
public:
    CMultiSheetDoc();
    ~CMultiSheetDoc() override;
    CMultiSheetDoc(const CMultiSheetDoc&) = delete;
    CMultiSheetDoc& operator=(const CMultiSheetDoc&) = delete;

    // A change beside the sheets' histories, or any sheet's own answer
    // (sheets asked in order).
    virtual bool IsModified() const;
    // True marks a change beside the sheets' histories (MarkChangedBeside);
    // false (a save, a load) clears it. Observers hear of a change.
    void Modify(bool modified);

    // Writes the autosave copy; false when it could not be written (the
    // report says why).
    virtual bool AutoSave();
    // What the last load, save or autosave met, in order; shown by whoever
    // started it.
    const CFileReport& GetFileReport() const { return m_report; }

    // Whether a sheet edits an element of the store (a symbol editor's sheet):
    // such a store may not be removed or converted. Design sheets never do.
    virtual bool UsesLibraryStore(const CLibraryStore* store) const;
    int GetSheetCount() const override;
    // Passed to the observers.
    virtual void ShowSheet(int index);
    virtual void ShowSheetAt(int index, CDrawingObject* object);
    virtual void SetCurrentIndex(int index);
    virtual int GetCurrentIndex() const;
    virtual wxString GetSheetTitle(int index);
    CTavrinDoc* GetSheet(int index) const override;
    CTavrinDoc* GetCurrentSheet() const override;
    // Base: empty (never saved).
    wxString GetDesignPath() const override;

    // The cache kept with the document (null until one is set).
    CDocumentCache* GetCache() const { return m_cache.get(); }
    void SetCache(std::unique_ptr<CDocumentCache> cache) { m_cache = std::move(cache); }

    // Observers are not owned; each is told until it is removed.
    void AddObserver(CDesignObserver* observer);
    void RemoveObserver(CDesignObserver* observer);

    // ---- CSheetOwner ------------------------------------------------------------
    void OnSheetUpdate(int hint, const doc_invalidrect* object) override;
    void MarkChangedBeside() override;
    void UpdateFrameTitles() override;

protected:
    CFileReport m_report;

private:
    bool m_changedBeside = false;  // changes no undo takes back
    std::vector<CDesignObserver*> m_observers;
    std::unique_ptr<CDocumentCache> m_cache;
};
