#pragma once
// The select-and-edit tool (kind 128), every sheet's default tool. With it the
// user picks objects by click, toggles them with Ctrl and selects areas with a
// rubber band; moves the selection with the left button, stretching the wires
// attached to it; drags a handle of the single selected object; opens context
// menus; deletes, rotates and mirrors the selection. The single selection's
// property panel is shown through the editor's services.
//
// Every change goes through the sheet's undo history and the junction upkeep.
// The drag records of a move or of a dragged handle live from its first step
// to the release of the button, which tidies the wires it stretched; the sheet tells the tool
// when an object it records is destroyed (ReleaseObject) and it drops them.
#include "objects/DragUtils.h"
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

class CDrawEditItem : public CDrawingObject {
public:
    // Tool command of the select-and-edit tool.
    static constexpr int kCommandId = DocumentedCommandId(ID_TOOL_EDIT);
    // Context command that deletes the selection (also the Delete key).
    static constexpr int kDeleteCommand = DocumentedCommandId(ID_DELETE);
    // Cursor indices of the view's table.
    static constexpr int kAreaCursor = 12;

    explicit CDrawEditItem(CTavrinDoc* sheet);
    CDrawEditItem(const CDrawEditItem& other);

    int GetKind() const override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    void OnContextCommand(int commandId, CDoublePoint lastPoint) override;
    int GetCursor(CDoublePoint pt) const override;
    void ApplyDefaultStyle() override;
    int GetToolCommandId() const override;
    void ReleaseObject(const CDrawingObject* object) override;
    // A copy is a fresh tool for the same sheet.
    std::unique_ptr<CDrawingObject> Copy() const override;

    // Leaves the single selection's editing (its panel) and keeps the selection.
    virtual void CancelEdit();
    // Ends the drag (tidying the moved wires), leaves the single selection's
    // editing and drops the selection.
    virtual void EndEditAndUnselect();
    // Quarter turn (modes 2, 3) or mirror (4) of the selection about the
    // grid-snapped centre of its box. As the current tool it records the
    // change for undo; acting for a block tool that carries the selection it
    // leaves the records to that tool. While its button moves the selection,
    // the turn joins the move's step and the stretched wires follow; while it
    // drags a handle, nothing turns.
    virtual void RotateSelection(int mode);

    // The object a click at the raw point picks: the nearest within 10 pixels,
    // else one the point lies on (a placed symbol's box counts); null for none.
    CDrawingObject* HitTest(CDoublePoint p) const;

    bool IsMoving() const { return m_mode == 1; }
    bool IsBanding() const { return m_band != 0; }
    bool IsDetached() const { return placing != 0; }
    int GetGrabbedHandle() const { return m_handle; }
    const CDragUtils& GetDrag() const { return m_drag; }

private:
    // Steps of a press that choose what is selected; false when Alt leaves the
    // selection as it is.
    bool SelectAt(CDoublePoint snapped, CDoublePoint raw, bool ctrl, bool alt, bool& openedLevel);
    // Shows the single selection's panel when it has one (detached otherwise).
    void AttachSingleSelection(bool openLevel);
    void EraseBand();
    void RestartDrag(const CDoublePoint& corner1, const CDoublePoint& corner2);
    // Ends the drag of a dropped move or handle (the single selection's),
    // tidying the wires it moved; the selection and panel follow what goes.
    void FinishDrop(bool handle);
    double PixelsToUnits(double pixels) const;

    int m_mode = 0;
    int m_band = 0;
    int m_handle = -1;
    CDoublePoint m_last{-1.0, -1.0};
    CDragUtils m_drag;
    // The sheet's undo level when the current press began; a drag cut short
    // undoes only what was recorded since.
    unsigned m_levelAtPress = 0;
};
