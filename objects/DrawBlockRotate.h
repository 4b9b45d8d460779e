#pragma once
// The block rotate tool: turns or mirrors the picked block through the rotate
// panel (the block tools' click cycle: objects/DrawBlockTool.h).
#include "objects/DrawBlockTool.h"
#include "res/CommandIds.h"

class CDrawBlockRotate : public CDrawBlockTool {
public:
    static constexpr int kCommandId = DocumentedCommandId(ID_BLOCK_ROTATE);

    explicit CDrawBlockRotate(CTavrinDoc* sheet);
    wxString& GetName(wxString& name) const override;
    void EndEdit() override;
    int GetToolCommandId() const override;
    std::unique_ptr<CDrawingObject> Copy() const override;

    // Quarter turn (modes 2, 3) or mirror (4) of the picked block about the
    // grid-snapped centre of the band; drawing aids turn too. The pick has
    // recorded the block for undo.
    virtual void RotateSelection(int mode);

protected:
    void Pick(CDoublePoint p) override;
    // The block does not follow the pointer.
    void CarryBy(CDoublePoint d, CDoublePoint p) override;
    void Drop(CDoublePoint p) override;
    void Cancel() override;
    int CarryingCursor() const override { return -1; }

private:
    void DetachPanel();
};
