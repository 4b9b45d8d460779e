#pragma once
// CDrawSquare: the rectangle (kind 136) and the ellipse inscribed in its box
// (kind 135) of a sheet, drawn with a line style and optionally filled. One
// class serves both shapes and is also their placement tool: every finished
// box is a clone of the tool.
#include "objects/DrawRectOutline.h"
#include "res/CommandIds.h"

#include <cstdint>

class CObjectFactory;

class CDrawSquare : public CDrawRectOutline {
public:
    // kind: KIND_ELLIPSE or KIND_RECTANGLE (anything else is taken as an ellipse).
    CDrawSquare(CTavrinDoc* sheet, int kind);
    CDrawSquare(const CDrawSquare& other) = default;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return m_kind; }
    void MarkResourcesUsed() override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Paint(CContext& dc, int state) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void ApplyDefaultStyle() override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    int GetToolCommandId() const override
    {
        return DocumentedCommandId(IsRectangle() ? ID_TOOL_RECTANGLE : ID_TOOL_ELLIPSE);
    }

    // Legacy body by record code (135/136, 44/45, 35/36/40/41); the shape
    // follows the code. Throws CStreamException on truncated data.
    void LoadLegacy(CStream& stream, int code);

    bool IsRectangle() const { return m_kind == KIND_RECTANGLE; }
    wxString GetTag() const { return IsRectangle() ? wxS("RECTANGLE") : wxS("ELLIPSE"); }

    // Ellipse geometry: the distance from pt to the outline of the ellipse in
    // the box, and whether pt lies inside (a degenerate box has nothing inside).
    double EllipseDistance(CDoublePoint pt, bool& inside) const;

    std::uint16_t m_style = 0;  // line-style index
    std::uint16_t m_fill = 0;   // fill-style index, 0 = not filled
    int m_panelAttached = 0;
    int m_kind;

private:
    // The finished second corner: hand the copy to the sheet, select it and
    // hand over to the select tool.
    void FinishBox(CDoublePoint snapped, CDoublePoint raw);
};

// "RECTANGLE", "ELLIPSE" and the legacy records 35, 36, 40, 41, 44, 45, 135, 136.
void RegisterSquareObjects(CObjectFactory& factory);
