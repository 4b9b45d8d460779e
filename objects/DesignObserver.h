#pragma once
// What the editor registers with a design to follow it: the sheets' update
// hints, changes of the design's title (its name and modified mark), and
// requests to bring a sheet to the front. A design without observers (the
// sub-designs the netlist reads, tests) works the same.
class CDrawingObject;
class doc_invalidrect;

class CDesignObserver {
public:
    virtual ~CDesignObserver() = default;
    // A hint of one of the design's sheets (HINT_REPAINT_ALL ...
    // HINT_CONTENT_CHANGED); rect is set for hints 101 and 102 only and lives
    // for the duration of the call.
    virtual void OnDesignUpdate(int hint, const doc_invalidrect* rect) = 0;
    // The design's name or modified state may have changed.
    virtual void OnDesignTitleChanged() {}
    // Makes the sheet current (through the design's SetCurrentIndex), selects
    // its tab and repaints at once.
    virtual void ShowSheet(int index) {}
    // As ShowSheet, and scrolls so that the object's point a is in the middle
    // of the client area before repainting.
    virtual void ShowSheetAt(int index, CDrawingObject* object) {}
};
