#pragma once
// The bus entry: the short 45-degree stroke that joins a wire to a bus. Its two
// ends are its connection points. The anchor a is stored; the other end b
// follows from a and the slant and is kept up to date at every change of a or
// the slant, so the connectivity of a sheet that was never painted is right.
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

class CObjectFactory;

class CDrawBusSlash : public CDrawingObject {
public:
    // Direction 0: b = a + (-20, +20); direction 1: b = a + (-20, -20).
    explicit CDrawBusSlash(CTavrinDoc* sheet, int direction = 0);
    CDrawBusSlash(const CDrawBusSlash& other);

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    void BeginConnectionPoints(CConnectionIterator& it) override;
    bool NextConnectionPoint(CConnectionIterator& it) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_BUSENTRY; }
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void Offset(double dx, double dy) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    // A quarter turn or mirror always flips the slant; the anchor becomes the
    // right-hand end of the turned stroke. In place (a tool under the cursor)
    // only the slant flips.
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    int GetToolCommandId() const override
    {
        return DocumentedCommandId(m_direction ? ID_TOOL_BUS_ENTRY_1 : ID_TOOL_BUS_ENTRY_0);
    }

    static wxString GetTag() { return wxS("BUSSLASH"); }

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);
    // b from a and the direction.
    void UpdateEnd();
    // The far end for an anchor and direction.
    static CDoublePoint EndFor(const CDoublePoint& anchor, int direction);

private:
    std::uint8_t m_direction = 0;
};

// "BUSSLASH" and legacy record 24.
void RegisterBusEntryObjects(CObjectFactory& factory);
