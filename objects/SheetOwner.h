#pragma once
// What a sheet needs of the document that owns it. The sheet model never talks
// to windows: it sends update hints to its owner, which forwards them to its
// views, and tells it of changes its undo history does not hold. The design
// document implements this interface; sheets that only carry a drawing have
// no owner.
#include "model/DoubleRect.h"

#include <wx/string.h>

class CTavrinDoc;

// View update hints.
enum : int {
    HINT_REPAINT_ALL = 100,        // repaint everything
    HINT_INVALIDATE_ERASE = 101,   // repaint the doc_invalidrect, erasing the background
    HINT_INVALIDATE = 102,         // repaint the doc_invalidrect without erasing
    HINT_SELECTION_CHANGED = 103,  // the selection changed
    HINT_SHEETS_CHANGED = 104,     // sheets added, removed or renamed (sent by the design)
    HINT_CONTENT_CHANGED = 105,    // the content changed (rulers repaint)
    HINT_TOOL_CHANGED = 106,       // a placement tool became current
};

// The rectangle carried by hints 101 and 102: design units, and a margin in
// design units by which the view grows it before converting it to pixels.
class doc_invalidrect {
public:
    doc_invalidrect() = default;
    doc_invalidrect(const CDoubleRect& rect, int margin) : m_rect(rect), m_margin(margin) {}

    CDoubleRect m_rect;
    int m_margin = 0;
    // Only the sheet's tool changed in the rectangle: the objects under it
    // look as they did (a rubber band following the mouse).
    bool m_toolOnly = false;
};

class CSheetOwner {
public:
    virtual ~CSheetOwner() = default;

    // Passes a hint to every view of the document (no sender). object is set
    // for hints 101 and 102 only and lives for the duration of the call.
    virtual void OnSheetUpdate(int hint, const doc_invalidrect* object) = 0;
    // A change made beside the sheets' histories (a sheet inserted, the title
    // block edited): no undo takes it back, so only a save or a load clears
    // it. What the histories hold each sheet tells itself (IsModified).
    virtual void MarkChangedBeside() = 0;
    // Refreshes the titles of the document's frames (the modified mark).
    virtual void UpdateFrameTitles() = 0;
    // The design file's path ("/" separators), empty for a design never saved.
    virtual wxString GetDesignPath() const = 0;
    // The design's sheets, for operations that span them (reference numbering).
    // The multi-sheet document answers with its own; an owner without a sheet
    // list answers 0 and null.
    virtual int GetSheetCount() const { return 0; }
    virtual CTavrinDoc* GetSheet(int index) const { return nullptr; }
    virtual CTavrinDoc* GetCurrentSheet() const { return nullptr; }
    // The part of the symbol a symbol-editor document shows: its sheets hide
    // the pins of the other parts, and new pins join this part. Any other
    // design shows part 0.
    virtual int GetCurrentPart() const { return 0; }
};
