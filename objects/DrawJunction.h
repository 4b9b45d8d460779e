#pragma once
// The junction dot: marks an electrical connection where wires cross or where a
// wire meets the middle of another. Placed by hand with the junction tool, added
// by the wire tool and by the junction upkeep; the connectivity reads it by its
// kind and position. a is the centre, b always equals a.
#include "objects/DrawingObject.h"

class CObjectFactory;

class CDrawJunction : public CDrawingObject {
public:
    explicit CDrawJunction(CTavrinDoc* sheet);
    CDrawJunction(const CDrawJunction& other);

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_JUNCTION; }
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    int GetToolCommandId() const override { return 32773; }

    static wxString GetTag() { return wxS("JUNCTION"); }

    // Tool only: the cursor point was snapped onto a wire (the snap marker
    // shows). Always 0 in dots on the sheet.
    int m_onWire = 0;
};

// "JUNCTION" and legacy record 17.
void RegisterJunctionObjects(CObjectFactory& factory);
