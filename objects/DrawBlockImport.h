#pragma once
// The block tool (kind 2) that carries the objects a paste, an import, a
// picture insertion or a symbol drawing placed on a symbol sheet has just
// added (the sheet's selection) under the pointer until a left click drops
// them; a right click, or replacing the tool before the drop, discards them:
// their step is taken back whole and leaves no trace in the history.
#include <cstdint>

#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

class CDrawBlockImport : public CDrawingObject {
public:
    // Tool command of the import tool.
    static constexpr int kCommandId = DocumentedCommandId(ID_IMPORT);

    explicit CDrawBlockImport(CTavrinDoc* sheet);

    int GetKind() const override;
    void EndEdit() override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    // Discards the carried objects; 0, so the select tool takes over.
    int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw) override;
    int GetCursor(CDoublePoint pt) const override;
    int GetToolCommandId() const override;
    // A copy carries nothing yet.
    std::unique_ptr<CDrawingObject> Copy() const override;

    // Takes the objects selected on the sheet and starts carrying them: the
    // block hangs on the pointer by the snapped bottom-right corner of its
    // box (coordinates below zero do not count). Symbols on symbol sheets
    // become their drawing; the block is recorded for undo.
    virtual void BeginImport();
    bool IsImportStarted() const { return placing == 0; }

private:
    // The sheet's undo serial once the carried step was recorded: while it
    // holds, that step is the current one and nothing followed it.
    std::uint64_t m_carriedSerial = 0;
};
