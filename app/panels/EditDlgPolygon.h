#pragma once
// The panel of a rectangle, ellipse or polygon: its line style and fill.
#include "app/panels/EditDlgStyleBase.h"

class wxCheckBox;
class wxChoice;

class CEditDlgPolygon : public CEditDlgStyleBase {
public:
    enum : int { ID_FILL_LIST = 1017, ID_FILLED = 1018, ID_FILL_COLOUR = 1020 };
    CEditDlgPolygon(CEditPanelHost* window, wxSize size);

protected:
    void Fill() override;
    void Apply() override;

private:
    void EnableFill();
    style_properties::CShapeStyle m_shape;
    wxChoice* m_fillList = nullptr;
    wxCheckBox* m_filled = nullptr;
    wxButton* m_fillColour = nullptr;
};
