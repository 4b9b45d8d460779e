#pragma once
// Power and ground symbols: tie the wire they sit on to a named net (a supply
// such as VCC, or ground "0"). One connection point a, a short stem, one of five
// shapes at the stem's end and the net name beside it; b always equals a.
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

#include <functional>

class CObjectFactory;

class CDrawPower : public CDrawingObject {
public:
    // Shapes (XML "which").
    enum : int { SHAPE_BAR = 0, SHAPE_CIRCLE = 1, SHAPE_WAVE = 2, SHAPE_ARROW = 3, SHAPE_EARTH = 4 };
    // Directions: the side toward which the symbol extends from its point.
    enum : int { DIR_UP = 0, DIR_DOWN = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };

    explicit CDrawPower(CTavrinDoc* sheet);
    CDrawPower(const CDrawPower& other);
    ~CDrawPower() override;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    void BeginConnectionPoints(CConnectionIterator& it) override;
    bool NextConnectionPoint(CConnectionIterator& it) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_POWER; }
    void MarkResourcesUsed() override;
    wxString& FindText(wxString& text, const wxString& pattern) const override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    // About the centre the point moves and the direction turns; in place (a
    // tool under the cursor) only the direction turns.
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_POWER); }

    static wxString GetTag() { return wxS("POWER"); }

    // Lays the net name out (font 1 of the sheet) and stores the text corners.
    void ComputeTextBox();
    // The net the netlist joins this symbol to: the text, or a name after the
    // shape when the text is empty.
    wxString GetNetName() const;

    // Geometry of the symbol for its point, direction and shape: stem end S,
    // far point F, left and right ends L and R of the shape's base.
    struct Geometry {
        CDoublePoint S, F, L, R;
    };
    Geometry GetGeometry() const;
    // Bottom-left of the name for a text size (w, h).
    CDoublePoint TextPoint(double w, double h) const;

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = static_cast<std::uint8_t>(direction); }
    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = static_cast<std::uint8_t>(shape); }
    CDoublePoint GetTextCorner1() const { return m_corner1; }
    CDoublePoint GetTextCorner2() const { return m_corner2; }
    bool IsOnConnection() const { return m_onConnection != 0; }
    bool NeedsJunction() const { return m_needsJunction != 0; }

private:
    // Measures the name in font 1 without a paint (design units).
    CDoublePoint MeasureName() const;
    void PlaceAt(CDoublePoint raw, CDoublePoint snapped);

    CDoublePoint m_corner1;  // bottom-left of the name, unset until laid out
    CDoublePoint m_corner2;  // top-right
    int m_onConnection = 0;
    int m_needsJunction = 0;
    wxString m_text = wxS("0");
    std::uint8_t m_direction = DIR_DOWN;
    std::uint8_t m_shape = SHAPE_BAR;
};

// "POWER" and legacy record 22.
void RegisterPowerObjects(CObjectFactory& factory);
