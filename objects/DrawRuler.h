#pragma once
// CDrawRuler: a sight line, a horizontal or vertical guide across the whole
// sheet labelled with its coordinate measured from the sheet origin. A
// horizontal ruler is defined by a.y alone, a vertical one by a.x alone.
//
// The line's ends and the label follow the window (scroll position and zoom)
// at every paint; they are kept apart from a and b, so that painting never
// changes what the ruler saves or how it compares for undo.
#include "model/DoubleRect.h"
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

class CObjectFactory;

class CDrawRuler : public CDrawingObject {
public:
    CDrawRuler(CTavrinDoc* sheet, bool horizontal);
    CDrawRuler(const CDrawRuler& other) = default;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    CDoubleRect ComputeBounds() override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_RULER; }
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void Offset(double dx, double dy) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    int GetHitCursor(CDoublePoint pt) const override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    bool IsDrawingAid() const override { return true; }
    int GetToolCommandId() const override
    {
        return DocumentedCommandId(m_horizontal ? ID_TOOL_RULER_HORZ : ID_TOOL_RULER_VERT);
    }

    static wxString GetTag() { return wxS("RULER"); }

    // The label text for the current anchor (coordinate from the sheet origin).
    wxString GetLabel() const;

    // The line as last painted (start, end) and the label box; empty until painted.
    CDoublePoint GetLineStart() const { return m_lineStart; }
    CDoublePoint GetLineEnd() const { return m_lineEnd; }
    const CDoubleRect& GetLabelBox() const { return m_labelBox; }

    int m_horizontal;

private:
    // Moves the painted line and label with the anchor (repaint areas stay right).
    void MovePainted(CDoublePoint shift);

    CDoublePoint m_lineStart{0, 0};
    CDoublePoint m_lineEnd{0, 0};
    CDoubleRect m_labelBox;
};

// "RULER" and the legacy record 49.
void RegisterRulerObjects(CObjectFactory& factory);
