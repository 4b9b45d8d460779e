#pragma once
// The block move tool: moves the picked block alone (the block tools' click
// cycle: objects/DrawBlockTool.h).
#include "objects/DrawBlockTool.h"
#include "res/CommandIds.h"

class CDrawBlockMove : public CDrawBlockTool {
public:
    static constexpr int kCommandId = DocumentedCommandId(ID_BLOCK_MOVE);

    explicit CDrawBlockMove(CTavrinDoc* sheet);
    void EndEdit() override;
    int GetToolCommandId() const override;
    std::unique_ptr<CDrawingObject> Copy() const override;

protected:
    void Pick(CDoublePoint p) override;
    void Drop(CDoublePoint p) override;
    void Cancel() override;
};
