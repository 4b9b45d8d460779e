#pragma once
// The no-connect marker: a small cross on a pin or other connection point that
// is to stay unconnected. The connectivity and the rules check read it by kind
// and position. a is the centre, b always equals a.
#include "objects/DrawingObject.h"

class CObjectFactory;

class CDrawNoConnect : public CDrawingObject {
public:
    explicit CDrawNoConnect(CTavrinDoc* sheet);
    CDrawNoConnect(const CDrawNoConnect& other);

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_NOCONNECT; }
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    int GetToolCommandId() const override { return 32785; }

    static wxString GetTag() { return wxS("NOCONNECT"); }

    // Tool only: the cursor point was snapped onto a connection point of an
    // object (the snap marker shows). Always 0 in crosses on the sheet.
    int m_onConnection = 0;
};

// "NOCONNECT" and legacy record 16.
void RegisterNoConnectObjects(CObjectFactory& factory);
