#pragma once
// The panels of placed symbols (CEditDlgMethodEdit) and sub-circuit symbols
// (CEditDlgHierarchicalEdit): the reference and its switches, the orientation,
// and the list of parameters whose names, values and shown flags are edited
// in place; the symbol panel also chooses the part and shows the hidden power
// pins, the sub-circuit panel chooses the sub-circuit's design file. They do
// not take the keyboard focus when attached. What they write goes through
// symbols/MethodProperties.
#include "app/panels/EditDlg.h"
#include "symbols/MethodProperties.h"

#include <wx/longlong.h>

class CDrawMethod;
class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxTextCtrl;

class CEditDlgMethodEdit : public CEditDlg {
public:
    // The control ids.
    enum : int {
        ID_ROTATE_UP = 203,  // 203 to 206: up, down, left, right
        ID_MIRROR = 202,
        ID_SHOW_REFERENCE = 215,
        ID_REFERENCE = 216,
        ID_PART = 232,
        ID_CAN_SCALE = 1008,
        ID_PARAMETERS = 1009,
        ID_ADD = 1010,
        ID_REMOVE = 1011,
        ID_FILE = 1012,
        ID_SHOW_POWER = 1555,
        ID_CELL_EDITOR = 101,
    };
    static constexpr int kNameColumnWidth = 90;
    static constexpr int kShownColumnWidth = 50;
    static constexpr int kValueColumnWidth = 140;

    CEditDlgMethodEdit(CEditPanelHost* window, wxSize size) : CEditDlgMethodEdit(window, EditPanel::MethodEdit, size) {}

    CDrawMethod* GetSymbol() const;
    // Rebuilds the parameter list from the symbol.
    void FillParameterList();
    // Shows what the symbol's parameters hold: changed cells only while the
    // rows stand for the same fields, else the list rebuilt.
    void ShowParameterList();
    // Turns the attached symbol upside down (the view's vertical flip).
    void FlipVertical();

    // What a click on the parameter list does, and the list taking the
    // keyboard focus, with the mouse at a point of the screen: the row and
    // cell under it are selected, edited or toggled.
    void ClickList(const wxPoint& screen);
    bool IsEditingCell() const { return m_cellEditor != nullptr; }
    wxTextCtrl* GetCellEditor() const { return m_cellEditor; }
    // Ends a cell edit, storing its text; nothing when none is going on.
    void FinishCellEdit();
    void FinishEdits() override;
    // Esc in a cell: the cell keeps what it held.
    bool CancelEdit() override;
    wxListCtrl* GetParameterList() const { return m_list; }

protected:
    CEditDlgMethodEdit(CEditPanelHost* window, EditPanel which, wxSize size);
    void Fill() override;
    void OnEnter() override;
    bool IsSubCircuit() const { return GetWhich() == EditPanel::HierarchicalEdit; }
    // The sub-circuit's design file ("Схема...").
    virtual void ChooseFile() {}

private:
    void BuildControls();
    void OnOrientation();
    void OnReference();
    void OnPartLetter();
    void OnShowPower();
    void OnAdd();
    void OnRemove();
    void StartCellEdit(long row, int column);
    // The field of a row (its item data).
    int FieldOfRow(long row) const;
    void SetRowShown(long row, bool shown);

    wxCheckBox* m_showReference = nullptr;
    wxTextCtrl* m_reference = nullptr;
    wxTextCtrl* m_part = nullptr;
    wxRadioButton* m_rotation[4] = {};
    wxCheckBox* m_mirror = nullptr;
    wxCheckBox* m_canScale = nullptr;
    wxCheckBox* m_showPower = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_remove = nullptr;
    wxTextCtrl* m_cellEditor = nullptr;
    long m_editedRow = -1;
    wxLongLong m_lastPress = 0;  // when a press on the list's rows last came (ms)
    ParameterColumn m_editedColumn = ParameterColumn::None;
};
