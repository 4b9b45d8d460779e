#pragma once
// The block tool (kind 2) that carries the sheet's selected objects under the
// mouse until a left click drops them (pictures being inserted, imported
// designs, pasted blocks, symbol drawings placed on symbol sheets).
//
// Stand-in: the editor gives it its behaviour and keeps this interface.
#include "objects/DrawingObject.h"

class CDrawBlockImport : public CDrawingObject {
public:
    explicit CDrawBlockImport(CTavrinDoc* sheet);

    int GetKind() const override;
    // A copy carries nothing yet.
    std::unique_ptr<CDrawingObject> Copy() const override;

    // Takes the objects selected on the sheet and starts carrying them.
    virtual void StartImport();
    bool IsImportStarted() const { return m_started; }

private:
    bool m_started = false;
};
