#pragma once
// The block duplicate tool: drops a copy of the picked block with every further
// click (the block tools' click cycle: objects/DrawBlockTool.h).
#include "objects/DrawBlockTool.h"
#include "res/CommandIds.h"

class CDrawBlockDup : public CDrawBlockTool {
public:
    static constexpr int kCommandId = DocumentedCommandId(ID_BLOCK_DUPLICATE);

    explicit CDrawBlockDup(CTavrinDoc* sheet);
    void EndEdit() override;
    int GetToolCommandId() const override;
    std::unique_ptr<CDrawingObject> Copy() const override;

protected:
    void Pick(CDoublePoint p) override;
    void Drop(CDoublePoint p) override;
    void Cancel() override;
    bool DropEndsCycle() const override { return false; }
    bool PressOpensLevel() const override { return false; }
    int CarryingCursor() const override { return -1; }

private:
    void DiscardCarried();
};
