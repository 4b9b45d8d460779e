#pragma once
// "Библиотечный элемент": the names of one library element before it is
// stored. For each name its reference prefix, name and their show types, its
// description, its attributes (show type, default value) and its SPICE texts
// and priorities, kept as the attributes "$$SPICE", "$$SPICE_PROLOG",
// "$$SPICE_EPILOG", "$$SPICE_PROLOG_PRIORITY" and "$$SPICE_EPILOG_PRIORITY";
// for the element its default orientation. The library file and the parts per
// package are shown, not edited.
//
// The dialog works on its own copy of the names and writes them, with the
// orientation, into the element only when closed with "Сохранить".
//
// The parameter list is edited in place: a click on a cell (or the list taking
// the keyboard focus with the pointer over a cell) opens a text field
// (attribute names and every value) or a drop-down of the show types over it;
// the names "Reference" and "Name" themselves cannot be edited. An open field
// is committed when it loses the focus, when a show type is picked, by a click
// elsewhere in the list, by a page change, and by "Сохранить", which then only
// commits it and leaves the dialog open (Enter in a cell does the same).
#include <wx/dialog.h>

#include <vector>

#include "symbols/LibraryStoreNameSet.h"

class wxButton;
class wxChoice;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxNotebook;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

class CDlgUpdateBox : public wxDialog {
public:
    static constexpr int kPagesId = 1069;
    static constexpr int kNamesId = 1059;
    static constexpr int kAddNameId = 1012;
    static constexpr int kDeleteNameId = 1013;
    static constexpr int kParametersId = 1004;
    static constexpr int kAddRowId = 1010;
    static constexpr int kDeleteRowId = 1011;
    static constexpr int kDescriptionId = 1230;
    static constexpr int kDescriptionLabelId = 1073;
    static constexpr int kSpiceLabelId = 1075;
    static constexpr int kPrologLabelId = 1074;
    static constexpr int kEpilogLabelId = 1077;
    static constexpr int kSpiceId = 1071;
    static constexpr int kPrologId = 1072;
    static constexpr int kEpilogId = 1079;
    static constexpr int kPrologPriorityId = 1080;
    static constexpr int kEpilogPriorityId = 1081;
    static constexpr int kPrologSpinId = 1082;
    static constexpr int kEpilogSpinId = 1083;
    static constexpr int kOrientationId = 1038;
    static constexpr int kLibraryPathId = 340;
    static constexpr int kPartsId = 345;
    static constexpr int kCellTextId = 101;
    static constexpr int kCellChoiceId = 102;

    // Parameter list rows and columns.
    static constexpr int kReferenceRow = 0;
    static constexpr int kNameRow = 1;
    static constexpr int kFirstAttributeRow = 2;
    static constexpr int kNameColumn = 0;
    static constexpr int kShowColumn = 1;
    static constexpr int kValueColumn = 2;

    explicit CDlgUpdateBox(wxWindow* parent);

    // The element edited (owned by the caller, alive while the dialog runs)
    // and the library file shown; call before ShowModal.
    void SetElement(CLibraryStoreNameSet* element, const wxString& libraryPath);

    wxListCtrl* GetParameterList() const { return m_parameters; }
    // The open cell editor (the text field or the show-type drop-down), or null.
    wxWindow* GetOpenEditor() const;
    // Where the cell of the parameter list lies, in screen coordinates.
    wxRect GetCellScreenRect(int row, int column) const;

private:
    wxWindow* MakeAttributesPage(wxWindow* book);
    wxWindow* MakeSpicePage(wxWindow* book);
    void MakeCellEditors();

    void ShowCurrentName();
    // The controls into the current name (and the dialog's orientation).
    void Collect();
    void SelectName(int index);

    // In-place editing of the parameter list.
    void OnListMouseDown(wxMouseEvent& event);
    // A click at the screen point: the row there becomes current and the
    // cell under the point opens its editor.
    void ClickListAt(const wxPoint& screen);
    void OpenEditor(int row, int column);
    void CommitEditor();
    void SetCurrentRow(int row);

    void AddRow();
    void DeleteRow();
    void AddName();
    void DeleteName();
    bool Accept();

    CLibraryStoreNameSet* m_element = nullptr;
    std::vector<CLibraryStoreName> m_names;  // the dialog's working copy
    int m_current = 0;
    int m_orientation = 0;

    int m_editRow = -1;
    int m_editColumn = 0;
    wxWindow* m_openEditor = nullptr;  // m_cellText, m_cellChoice or null
    int m_currentRow = -1;

    wxNotebook* m_pages = nullptr;
    wxListBox* m_nameList = nullptr;
    wxButton* m_deleteName = nullptr;
    wxListCtrl* m_parameters = nullptr;
    wxButton* m_deleteRow = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_spice = nullptr;
    wxTextCtrl* m_prolog = nullptr;
    wxTextCtrl* m_epilog = nullptr;
    wxTextCtrl* m_prologPriority = nullptr;
    wxTextCtrl* m_epilogPriority = nullptr;
    wxSpinButton* m_prologSpin = nullptr;
    wxSpinButton* m_epilogSpin = nullptr;
    wxChoice* m_orientationChoice = nullptr;
    wxStaticText* m_libraryPath = nullptr;
    wxStaticText* m_parts = nullptr;
    wxTextCtrl* m_cellText = nullptr;
    wxChoice* m_cellChoice = nullptr;
};
