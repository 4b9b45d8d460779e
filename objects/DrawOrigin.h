#pragma once
// CDrawOrigin: the drawing aid that marks the coordinate origin of a symbol
// drawing. The origin itself is a point of the sheet's options record; the
// marker is how it is placed, painted, saved, moved and undone. a is the
// position (unset = no position), b always equals a. The same class is the
// placement tool (command 33001).
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

class CObjectFactory;

class CDrawOrigin : public CDrawingObject {
public:
    explicit CDrawOrigin(CTavrinDoc* sheet);
    CDrawOrigin(const CDrawOrigin& other) = default;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    CDoubleRect ComputeBounds() override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_ORIGIN; }
    void OnUndoRecord(int undoKind) override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void Offset(double dx, double dy) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    int GetHitCursor(CDoublePoint pt) const override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    bool IsDrawingAid() const override { return true; }
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_ORIGIN); }

    static wxString GetTag() { return wxS("ORIGIN"); }

private:
    // The raw point pulled onto a nearby pin end or connection point.
    CDoublePoint SnapPoint(CDoublePoint raw) const;
};

// "ORIGIN" and the legacy record 29.
void RegisterOriginObjects(CObjectFactory& factory);
