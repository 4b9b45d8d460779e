#pragma once
// The junction dot: marks an electrical connection where wires cross or where a
// wire meets the middle of another. Placed by hand with the junction tool (which
// snaps to wires), added by the wire tool and by the junction upkeep; the
// connectivity reads it by its kind and position.
#include "objects/PointMarker.h"
#include "res/CommandIds.h"

class CObjectFactory;

class CDrawJunction : public CPointMarker {
public:
    explicit CDrawJunction(CTavrinDoc* sheet);
    CDrawJunction(const CDrawJunction& other) = default;

    double Distance(CDoublePoint pt) const override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_JUNCTION; }
    void Paint(CContext& dc, int state) override;
    std::unique_ptr<CDrawingObject> Copy() const override { return CopyOnSheet<CDrawJunction>(); }
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_JUNCTION); }

    static wxString GetTag() { return wxS("JUNCTION"); }

protected:
    wxString GetElementName() const override { return GetTag(); }
};

// "JUNCTION" and legacy record 17.
void RegisterJunctionObjects(CObjectFactory& factory);
