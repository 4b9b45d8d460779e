#pragma once
// The panel of a wire, bus or line: its line style, and whether a style
// applies to the whole net and whether wires keep their built-in look.
#include "app/panels/EditDlgStyleBase.h"

class wxCheckBox;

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
