#pragma once
// The panels of graphics: the line style of a wire, bus or line
// (CEditDlgLine), the line style and fill of a rectangle, ellipse or polygon
// (CEditDlgPolygon), the drawing mode while a line or polygon is drawn
// (CEditDlgDrawLineEdit, CEditDlgDrawPolyEdit) and the turns of the block
// rotation tool (CEditDlgRotateBox). The style panels edit the default style
// of the object's kind, which the object then takes (objects/StyleProperties):
// new objects of the kind start with it.
#include "app/widgets/EditDlg.h"
#include "objects/StyleProperties.h"

#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;
class CStyleList;

// The width field with its spin buttons and the style list, shared by both style panels.
class CEditDlgStyleBase : public CEditDlg {
public:
    enum : int { ID_WIDTH = 1000, ID_SPIN = 1001, ID_STYLE_LIST = 1269, ID_LINE_COLOUR = 1013 };
    wxTextCtrl* GetWidthField() const { return m_width; }

protected:
    CEditDlgStyleBase(CEditPanelHost* window, EditPanel which, wxSize size);
    // Adds the style list, the width with its spin and the colour button.
    wxSizer* MakeLineControls(unsigned caption);
    void ShowLine(const LineStyleRecord& line);
    void EnableLine(bool enable);
    // Writes the panel's styles into the sheet and the object.
    virtual void Apply() = 0;

    LineStyleRecord m_line;
    CStyleList* m_styleList = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxButton* m_lineColour = nullptr;

private:
    void OnWidth();
};

class CEditDlgLine : public CEditDlgStyleBase {
public:
    enum : int { ID_WHOLE_NET = 1551, ID_BUILT_IN = 1552 };
    CEditDlgLine(CEditPanelHost* window, wxSize size);

protected:
    void Fill() override;
    void Apply() override;

private:
    wxCheckBox* m_wholeNet = nullptr;
    wxCheckBox* m_builtIn = nullptr;
};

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

// The drawing-mode panels: a click only moves the check; the object being
// drawn picks the mode up on its next mouse move.
class CEditDlgDrawLineEdit : public CEditDlg {
public:
    enum : int { ID_FREE = 209, ID_90 = 210, ID_45 = 211, ID_ARC_CONCAVE = 212, ID_ARC_CONVEX = 213 };
    CEditDlgDrawLineEdit(CEditPanelHost* window, EditPanel which, wxSize size);

protected:
    void Fill() override;

private:
    bool IsPolygonPanel() const { return GetWhich() == EditPanel::DrawPolyEdit; }
    std::vector<wxRadioButton*> m_modes;
};

// The polygon tool's panel adds the two arcs; the view's arc and polygon
// commands choose between them before the tool starts (CDrawingToolSettings).
class CEditDlgDrawPolyEdit : public CEditDlgDrawLineEdit {
public:
    CEditDlgDrawPolyEdit(CEditPanelHost* window, wxSize size)
        : CEditDlgDrawLineEdit(window, EditPanel::DrawPolyEdit, size)
    {
    }
};

class CEditDlgRotateBox : public CEditDlg {
public:
    enum : int { ID_TURN_LEFT = 292, ID_TURN_RIGHT = 293, ID_MIRROR = 284 };
    CEditDlgRotateBox(CEditPanelHost* window, wxSize size);
};
