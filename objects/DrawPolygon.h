#pragma once
// CDrawPolygon: open polylines, closed polygons (filled or not) and curved
// strokes. A chain of vertices whose segments are straight or arced (concave
// or convex); the same class is the drawing tool of the polygon and arc
// commands, drawing point by point.
//
// a is the top-left and b the bottom-right corner of the drawn outline's box
// (whole design units after normalisation); vertices and outline are relative
// to a, so moving a moves the whole shape.
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

#include <cstdint>
#include <vector>

class CObjectFactory;

// One vertex: position relative to a, the outline count up to and including
// it (set by the outline rebuild), and how the segment from the previous
// vertex is drawn (0 straight, 1 concave arc, 2 convex arc).
struct PolygonVertex {
    double x = 0;
    double y = 0;
    int end = 0;
    int arc = 0;
};

class CDrawPolygon : public CDrawingObject {
public:
    // Context commands.
    enum : int {
        CMD_ARC_CONCAVE = DocumentedCommandId(ID_CONTEXT_ARC_CONCAVE),
        CMD_ARC_CONVEX = DocumentedCommandId(ID_CONTEXT_ARC_CONVEX),
        CMD_LINE = DocumentedCommandId(ID_CONTEXT_LINE),
        CMD_FINISH = DocumentedCommandId(ID_CONTEXT_FINISH_DRAWING),
        CMD_ADD_NODE = DocumentedCommandId(ID_CONTEXT_ADD_NODE),
        CMD_REMOVE_NODE = DocumentedCommandId(ID_CONTEXT_DELETE_NODE),
    };
    // The context menu of the tool while drawing (finish, line, arcs).
    static constexpr int kDrawingMenu = 135;
    // Handle codes of vertices start here (1000 + index).
    static constexpr int kVertexHandle = 1000;

    // recordCode: 43 from the tools; a legacy record code from the reader.
    CDrawPolygon(CTavrinDoc* sheet, int recordCode = 43);
    CDrawPolygon(const CDrawPolygon& other) = default;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_POLYGON; }
    void MarkResourcesUsed() override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void DrawHandles(CContext& dc) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDblClk(CDoublePoint snapped, CDoublePoint raw) override;
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void OnContextCommand(int commandId, CDoublePoint lastPoint) override;
    void FinishDrawing(CDoublePoint pt) override;
    int GetContextMenuId() const override { return pelmar::res::kPolygonContextMenu; }
    int HitHandle(CDoublePoint pt) const override;
    void DragHandle(int handle, CDoublePoint offset) override;
    int GetHitCursor(CDoublePoint pt) const override;
    void ApplyDefaultStyle() override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    bool IsEmpty() const override { return m_vertices.size() < 2; }
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_POLYGON); }

    static wxString GetTag() { return wxS("POLYGON"); }

    // Outline rebuild, box normalisation (see the class comment).
    void RebuildOutline();
    void Normalize();
    // The inside test of the closed outline (absolute point).
    bool IsInside(double x, double y) const;
    // Nearest segment (index of the vertex ending it, 0 for the closing edge)
    // and nearest vertex of an absolute point.
    int NearestSegment(CDoublePoint pt) const;
    int NearestVertex(CDoublePoint pt) const;
    // Appends the samples of an arc from A to B (relative points).
    static void AppendArc(std::vector<CDoublePoint>& out, CDoublePoint A, CDoublePoint B, int mode);

    const std::vector<PolygonVertex>& GetVertices() const { return m_vertices; }
    const std::vector<CDoublePoint>& GetOutline() const { return m_outline; }
    // Replaces the vertices (relative to a) and normalises.
    void SetVertices(std::vector<PolygonVertex> vertices);

    int m_code;
    int m_panelMode = 0;
    // Where the tool's rubber band bends at right angles: 0 nowhere, 1 the
    // horizontal leg first, 2 the vertical leg first.
    int m_elbow = 0;
    std::uint16_t m_style = 0;
    std::uint16_t m_fill = 0;

private:
    void LoadLegacy(CStream& stream);
    // Makes the loaded style the default of the kind.
    void AdoptLoadedStyle();
    CDoublePoint LastPoint() const;
    void ApplyAngleMode();

    std::vector<PolygonVertex> m_vertices;
    std::vector<CDoublePoint> m_outline;
};

// "POLYGON" and the legacy records 32, 33, 37, 38, 42, 43, 46, 51.
void RegisterPolygonObjects(CObjectFactory& factory);
