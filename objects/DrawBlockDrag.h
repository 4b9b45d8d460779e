#pragma once
// The block drag tool: moves the picked block and stretches the wires attached
// to it (the block tools' click cycle: objects/DrawBlockTool.h).
#include "objects/DragUtils.h"
#include "objects/DrawBlockTool.h"
#include "res/CommandIds.h"

class CDrawBlockDrag : public CDrawBlockTool {
public:
    static constexpr int kCommandId = DocumentedCommandId(ID_BLOCK_DRAG);

    explicit CDrawBlockDrag(CTavrinDoc* sheet);
    CDrawBlockDrag(const CDrawBlockDrag& other);
    void EndEdit() override;
    int GetToolCommandId() const override;
    void ReleaseObject(const CDrawingObject* object) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    // Turns (modes 2, 3) or mirrors (4) the carried block where it hangs, the
    // wires stretched to it following its pins; false when nothing is carried.
    bool TurnCarried(int mode);

protected:
    void Pick(CDoublePoint p) override;
    void CarryBy(CDoublePoint d, CDoublePoint p) override;
    void Drop(CDoublePoint p) override;
    void Cancel() override;

private:
    // Ends a carry or band without dropping: the sheet as before the carry.
    void PutBack();

    CDragUtils m_drag;
};
