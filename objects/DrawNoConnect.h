#pragma once
// The no-connect marker: a small cross on a pin or other connection point that
// is to stay unconnected (its tool snaps to connection points). The connectivity
// and the rules check read it by kind and position.
#include "objects/PointMarker.h"
#include "res/CommandIds.h"

class CObjectFactory;

class CDrawNoConnect : public CPointMarker {
public:
    explicit CDrawNoConnect(CTavrinDoc* sheet);
    CDrawNoConnect(const CDrawNoConnect& other) = default;

    double Distance(CDoublePoint pt) const override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_NOCONNECT; }
    void Paint(CContext& dc, int state) override;
    std::unique_ptr<CDrawingObject> Copy() const override { return CopyOnSheet<CDrawNoConnect>(); }
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_NO_CONNECT); }

    static wxString GetTag() { return wxS("NOCONNECT"); }

protected:
    wxString GetElementName() const override { return GetTag(); }
};

// "NOCONNECT" and legacy record 16.
void RegisterNoConnectObjects(CObjectFactory& factory);
