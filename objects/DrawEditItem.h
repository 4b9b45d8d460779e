#pragma once
// The select-and-edit tool (kind 128), every sheet's default tool.
//
// Stand-in: the sheet installs it and switches on its kind; the editor gives it
// its behaviour (picking, rubber band, moving, handles, property panels) and
// keeps this interface.
#include "objects/DrawingObject.h"

class CDrawEditItem : public CDrawingObject {
public:
    // Tool command of the select-and-edit tool.
    static constexpr int kCommandId = 32783;

    explicit CDrawEditItem(CTavrinDoc* sheet);

    int GetKind() const override;
    int GetToolCommandId() const override;
    std::unique_ptr<CDrawingObject> Copy() const override;
};
