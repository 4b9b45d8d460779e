#pragma once
// The zoom tool (kind 1): each left click zooms the view in one step, each
// right click out one step. The view carries out the zoom commands it posts.
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

class CDrawCentre : public CDrawingObject {
public:
    static constexpr int kCommandId = DocumentedCommandId(ID_TOOL_ZOOM);
    static constexpr int kZoomInCommand = DocumentedCommandId(ID_ZOOM_IN);
    static constexpr int kZoomOutCommand = DocumentedCommandId(ID_ZOOM_OUT);
    // The zoom cursor of the view's table.
    static constexpr int kZoomCursor = 9;

    explicit CDrawCentre(CTavrinDoc* sheet);

    int GetKind() const override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    // Keeps the tool.
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    int GetCursor(CDoublePoint pt) const override;
    int GetToolCommandId() const override;
    std::unique_ptr<CDrawingObject> Copy() const override;
};
