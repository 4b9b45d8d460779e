#pragma once
// The drawing mode while a polygon is drawn.
#include "app/panels/EditDlgDrawLineEdit.h"

// The polygon tool's panel adds the two arcs; the view's arc and polygon
// commands choose between them before the tool starts (CDrawingToolSettings).
class CEditDlgDrawPolyEdit : public CEditDlgDrawLineEdit {
public:
    CEditDlgDrawPolyEdit(CEditPanelHost* window, wxSize size)
        : CEditDlgDrawLineEdit(window, EditPanel::DrawPolyEdit, size)
    {
    }
};
