#pragma once
// What the two style panels share (CEditDlgLine, CEditDlgPolygon): the width
// field with its spin buttons, the style list and the line colour. The style
// panels edit the default style of the object's kind, which the object then
// takes (objects/StyleProperties): new objects of the kind start with it.
#include "app/panels/EditDlg.h"
#include "objects/StyleProperties.h"

class wxButton;
class wxSizer;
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
