#pragma once
// One straight segment from a to b: a wire (kind 19), a bus (kind 20) or a
// graphic line (kind 43). Wires carry the electrical connections of a sheet,
// buses group them, graphic lines are drawing only.
//
// The same class is the wire and the bus tool: it draws a chain of segments
// click by click (or one segment by press-drag-release), snaps wire ends to
// connection points and wires, adds junction dots where a wire starts on the
// middle of another, and bends segments at right angles or at 45 degrees as
// the drawing-mode panel asks. A segment on the sheet can have its two ends
// dragged by handles (the wires attached follow), be straightened through its
// context menu, and be restyled alone or together with every wire of its net.
#include "objects/DragUtils.h"
#include "objects/DrawingObject.h"
#include "objects/DrawingToolSettings.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

#include <functional>
#include <memory>

class CObjectFactory;

class CDrawLine : public CDrawingObject {
public:
    // Drawing modes of the drawing-mode panel (its radio button ids), which
    // the tools read from the editor's tool settings.
    enum : int {
        DRAW_MODE_FREE = CDrawingToolSettings::MODE_FREE,
        DRAW_MODE_90 = CDrawingToolSettings::MODE_90,
        DRAW_MODE_45 = CDrawingToolSettings::MODE_45,
    };
    // Elbow orientation of the rubber band: none, horizontal leg first (corner
    // at (b.x, a.y)), vertical leg first (corner at (a.x, b.y)).
    enum : int {
        ELBOW_NONE = 0,
        ELBOW_HORIZONTAL_FIRST = 1,
        ELBOW_VERTICAL_FIRST = 2,
    };
    // Context commands.
    static constexpr int kCmdVertical = DocumentedCommandId(ID_CONTEXT_VERTICAL);
    static constexpr int kCmdHorizontal = DocumentedCommandId(ID_CONTEXT_HORIZONTAL);
    static constexpr int kContextMenu = pelmar::res::kLineContextMenu;
    static constexpr int kHandleCursor = 8;

    CDrawLine(CTavrinDoc* sheet, int kind);
    // Copies the segment (look, style, tool state and net number); the copy
    // has no drag state.
    CDrawLine(const CDrawLine& other);
    ~CDrawLine() override;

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
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void DrawHandles(CContext& dc) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    // The rubber band moves its own points and snap markers only.
    bool MoveChangesOnlyItself() const override { return true; }
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDblClk(CDoublePoint snapped, CDoublePoint raw) override;
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    bool HasRectHandles() const override { return false; }
    void OnContextCommand(int commandId, CDoublePoint lastPoint) override;
    // "Finish drawing": ends a running chain where it is.
    void FinishDrawing(CDoublePoint pt) override;
    int GetContextMenuId() const override { return kContextMenu; }
    int HitHandle(CDoublePoint pt) const override;
    void DragHandle(int handle, CDoublePoint offset) override;
    // Tidies the wires the end drag stretched (this one too, which may go).
    void DropHandle() override;
    void ReleaseObject(const CDrawingObject* object) override;
    int GetHitCursor(CDoublePoint pt) const override;
    void ApplyDefaultStyle() override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    int GetToolCommandId() const override;

    // DragHandle with the Ctrl state given (the override reads the keyboard).
    void DragHandleWith(int handle, CDoublePoint offset, bool ctrl);

    // Copies the base part, the look, the style and the net number (the copy
    // is a finished segment: the tool flags are cleared).
    void CopyFrom(const CDrawLine& other);

    // Element name for a kind: "WIRE", "BUS", "LINE".
    static wxString GetTag(int kind);

    bool HasBuiltInLook() const { return m_builtIn != 0; }
    void SetBuiltInLook(bool builtIn) { m_builtIn = builtIn ? 1 : 0; }
    unsigned short GetStyle() const { return m_style; }
    void SetStyle(unsigned short style) { m_style = style; }
    int GetNetNumber() const { return m_netNumber; }
    void SetNetNumber(int net) { m_netNumber = net; }
    bool IsEndOnConnection() const { return m_endOnConnection != 0; }
    bool HasJunctionAtEnd() const { return m_junctionAtEnd != 0; }
    bool IsClickMode() const { return m_clickMode != 0; }
    int GetPanelMode() const { return m_panelMode; }
    // Where the rubber band of the tool bends (ELBOW_...): the tool's own
    // choice while it draws at right angles; a segment on the sheet has none.
    int GetElbow() const { return m_elbow; }

    // The pen the segment draws with, before the paint state recolours it.
    LineStyleRecord GetPen() const;

private:
    // The raw point snapped for the tool (wires to connections, others to the grid).
    CDoublePoint SnapToolPoint(CDoublePoint snapped, CDoublePoint raw);
    void ApplyAngleMode();
    // Commits a copy of the segment as it stands and tidies around it.
    void Commit();
    // The drag of end a (handle 1) or b (handle 2), made on first need.
    CDragUtils& EndDrag(int handle);

    int m_kind;
    int m_builtIn = 0;
    unsigned short m_style = 0;
    int m_clickMode = 0;
    int m_endOnConnection = 0;
    int m_junctionAtEnd = 0;
    // The chain starts on the middle of a wire: its dot comes with the first
    // segment, in that segment's undo step.
    int m_junctionAtStart = 0;
    int m_panelMode = 0;
    int m_netNumber = 0;
    int m_elbow = ELBOW_NONE;
    // Only a wire being drawn or having its ends dragged has drag state: the
    // wires lying on a sheet carry none.
    struct EndDrags;
    std::unique_ptr<EndDrags> m_drags;
};

// "WIRE", "BUS", "LINE" and legacy records 19 and 20.
void RegisterLineObjects(CObjectFactory& factory);
