#pragma once
// A hierarchical symbol (kind 141): a placed symbol that stands for a
// sub-circuit drawn in another design file. Its drawing is not a symbol
// definition's but the objects of that file's hierarchical-symbol sheet (the
// outline and the pins), read on first use and kept moved so that the box's
// largest corner is (0, 0). Everything else (orientation, scale, fields,
// placing by mouse) is the placed symbol's.
//
// A design that contains itself, directly or through other sub-designs, would
// load without end while its drawing is painted: every symbol remembers the
// design files whose drawings it was read from and refuses to load any of
// them, or the design that holds its sheet.
#include "symbols/DrawMethod.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CObjectFactory;

class CDrawHierarchicalSymbol : public CDrawMethod {
public:
    static constexpr int kToolCommandId = DocumentedCommandId(ID_TOOL_HIERARCHICAL_SYMBOL);
    static constexpr int kContextMenuId = pelmar::res::kHierarchicalContextMenu;
    static constexpr int kOpenCommand = DocumentedCommandId(ID_CONTEXT_OPEN);             // "Открыть"
    static constexpr int kUpdateCommand = DocumentedCommandId(ID_CONTEXT_UPDATE_SYMBOL);  // "Обновить элемент"
    static constexpr unsigned kNoSymbolSheetMessage = 173;
    static constexpr unsigned kIncludesItselfMessage = 1904;
    // The box of a symbol whose file could not be loaded (10 mm square).
    static constexpr double kPlaceholderSize = 50.0;

    explicit CDrawHierarchicalSymbol(CTavrinDoc* sheet);
    CDrawHierarchicalSymbol(const CDrawHierarchicalSymbol&) = delete;
    CDrawHierarchicalSymbol& operator=(const CDrawHierarchicalSymbol&) = delete;
    ~CDrawHierarchicalSymbol() override;

    // ---- drawing-object interface ---------------------------------------------
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    int GetKind() const override { return KIND_HIERARCHICAL_SYMBOL; }
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Paint(CContext& dc, int state) override;
    void OnContextCommand(int commandId, CDoublePoint lastPoint) override;
    int GetContextMenuId() const override { return kContextMenuId; }
    std::unique_ptr<CDrawingObject> Copy() const override;
    int GetToolCommandId() const override { return kToolCommandId; }
    // Reads the drawing when no load was tried yet (its box follows).
    void LoadLinkedFiles() override;

    // ---- placed-symbol operations ----------------------------------------------
    // Loads the file first when no load was tried yet. After a load (whatever
    // its outcome) the drawing's objects (shared, not copies) and the scaled
    // extent, b = a + extent (swapped for rotation codes 2, 3), true. When the
    // load tried now fails: b = a + the unscaled placeholder extent, false.
    bool GetDrawing(SymbolDrawingView& out, CDoublePoint& extent) override;
    // True when the drawing is empty (loading it first when needed).
    bool IsUndefined() override;
    // The drawing's extent (no load; (0, 0) before the first).
    CDoublePoint GetUnscaledExtent() const override;

    // ---- the design file -------------------------------------------------------
    // Reads the drawing from the design file's hierarchical-symbol sheet (the
    // last one when there are several). Missing file, a file that is no design
    // of several sheets or has no such sheet, or a design that would contain
    // itself: a message (to the current file report, CFileReport), the
    // placeholder extent, false. XML errors in the file throw CXMLException,
    // with the drawing left as it was.
    bool LoadDesignFile(const wxString& path);
    // Asks for a design file and loads it; false on cancel or a failed load.
    bool ChooseFile();
    const wxString& GetFileName() const { return m_designFile; }
    // Deletes the drawing's objects and forgets that a load was tried.
    void DeleteDrawing();

    bool IsLoaded() const { return m_loaded != 0; }
    SymbolDrawingView GetDrawingObjects() const { return SymbolDrawingView(m_drawing); }
    // Size of the box from its largest corner (both <= 0); unset when new.
    const CDoublePoint& GetDrawingExtent() const { return m_extent; }

    static wxString GetTag() { return wxS("HIERARCHICAL_SYMBOL"); }
    static wxString GetOldTag() { return wxS("HIERACHICAL_SYMBOL"); }

private:
    // LoadDesignFile for the paint, load and command paths: an exception is
    // reported and counts as a failed load.
    bool LoadReportingErrors(const wxString& path);
    // Marks a failed load: the placeholder extent, unless a drawing read
    // before is kept (with its extent).
    void SetPlaceholderExtent();
    // The box of the drawing on the sheet's grid; moves the objects so that its
    // largest corner is (0, 0) and sets the extent.
    void AlignDrawing();
    // Whether loading the file (canonical key) would make a design contain itself.
    bool WouldIncludeItself(const std::string& key) const;
    // The file attribute made absolute: against the folder the reader names
    // (a sub-design's drawing, an imported design), otherwise against the
    // folder of the sheet's design.
    wxString ResolveStoredPath(const CXMLReader& reader, const wxString& file) const;

    wxString m_designFile;
    std::uint8_t m_loaded = 0;
    SymbolDrawing m_drawing;  // owned
    CDoublePoint m_extent;
    // Canonical paths of the design files whose drawings hold this symbol,
    // outermost first; empty for a symbol placed on a design sheet.
    std::vector<std::string> m_includedFrom;
};

// "HIERARCHICAL_SYMBOL" and its older spelling "HIERACHICAL_SYMBOL".
void RegisterHierarchicalSymbolObjects(CObjectFactory& factory);
