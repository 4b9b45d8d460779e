#pragma once
// The click-to-number tool: a left click numbers every placed symbol under
// the cursor (numbered ones get a new number), a right click takes the number
// away again. Each click is one undo level; only the tool's sheet is looked at
// for the next free number. The tool stays until another one is chosen.
#include "objects/DrawingObject.h"

class CDrawRefPainter : public CDrawingObject {
public:
    // Cursor index shown while the tool is current.
    static constexpr int kCursor = 10;

    CDrawRefPainter(CTavrinDoc* sheet, int startNumber);

    int GetKind() const override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    // Answers true: the view then calls OnRButtonAction and keeps the tool.
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void OnRButtonAction(CDoublePoint snapped, CDoublePoint raw) override;
    int GetCursor(CDoublePoint pt) const override;

    int GetStartNumber() const { return m_startNumber; }

private:
    // Numbers (or, with reset, un-numbers) the placed symbols at the raw point.
    void Apply(CDoublePoint snapped, CDoublePoint raw, bool reset);

    int m_startNumber;
};
