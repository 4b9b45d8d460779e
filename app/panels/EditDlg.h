#pragma once
// The property panels of the floating property window (CEditToolbar, which
// they see as a CEditPanelHost). A
// panel is made once with the window and lives as long; an object or tool
// attaches itself to its panel while it is edited or drawn (through
// CEditorServices, from its ShowProperties) and detaches it when its editing
// ends (EndEdit). The panel keeps observer pointers to the object and its
// sheet only while attached.
//
// CEditDlg is the base every panel derives from; it holds the attach and
// detach protocol, the panel's size and the rules every panel keeps: the
// controls are filled (Fill) under the loading guard, whose change handlers
// return at once while it is set; the controls are filled again (Refill)
// after every repaint of the object's sheet, so they show what the object
// holds whatever changed it; panels with a name field end the attach by
// selecting it and setting the accelerators-first flag, which their change
// handlers clear; Enter never closes a panel; a panel grows to what its
// controls need at the desktop's font. What a panel writes into its object
// goes through the object's library (objects/NameProperties,
// objects/StyleProperties, symbols/MethodProperties, symbols/PinProperties),
// which repaints, marks the design modified and opens no undo level. The
// panels themselves are in EditDlgTextEdit.h, EditDlgLine.h and
// EditDlgMethodEdit.h; the property window makes each.
#include <wx/panel.h>
#include <wx/string.h>

#include <functional>

#include "objects/PanelUndoStep.h"

class CDrawingObject;
class CEditPanelHost;
class CTavrinDoc;
class wxCheckBox;
class wxItemContainerImmutable;
class wxRadioButton;
class wxTextCtrl;

// The twelve panels, in the order the window makes them.
enum class EditPanel : int {
    NoTool,            // the empty panel ("Нет опций"); shown, it hides the window
    TextEdit,          // free text and bus names
    LabelEdit,         // net labels
    PowerEdit,         // power symbols
    PinEdit,           // pins
    DrawLineEdit,      // a wire, bus or line while it is drawn
    DrawPolyEdit,      // a polygon or arc while it is drawn
    MethodEdit,        // placed symbols
    RotateBox,         // the block-rotation tool carrying a selection
    Line,              // an existing wire, bus or line
    Polygon,           // an existing rectangle, ellipse or polygon
    HierarchicalEdit,  // sub-circuit symbols
    Count,
};

// The table's texts of the direction buttons (up, down, left, right) and of
// the reference switch, which the method, pin and power panels share.
namespace direction_text {
constexpr unsigned kReference = 3701;
constexpr unsigned kUp = 3702;
constexpr unsigned kDown = 3703;
constexpr unsigned kLeft = 3704;
constexpr unsigned kRight = 3705;
// The plain ones of the text and label panels.
constexpr unsigned kPlainRight = 3719;
constexpr unsigned kPlainUp = 3720;
constexpr unsigned kPlainDown = 3721;
constexpr unsigned kPlainLeft = 3722;
}  // namespace direction_text

class CEditDlg : public wxPanel {
public:
    // size: the panel's size in dialog units.
    CEditDlg(CEditPanelHost* window, EditPanel which, wxSize size);

    EditPanel GetWhich() const { return m_which; }
    // Stores the sheet and the object and shows this panel in the window. The
    // caption is taken now, while the object is known to be alive.
    void Attach(CTavrinDoc* sheet, CDrawingObject* object);
    // Forgets the object and shows the empty panel, which hides the window.
    void Detach();
    CDrawingObject* GetObject() const { return m_object; }
    CTavrinDoc* GetSheet() const { return m_sheet; }
    // The window's caption while this panel is shown.
    wxString GetCaption() const;

    // Shows again what the attached object holds, touching only the controls
    // that show something else; nothing while detached.
    void Refill();
    // Puts the object's name or text into the name field again, selects it
    // and gives it the focus; false when the panel has no name field.
    virtual bool FocusName() { return false; }
    // The loading guard: set while the controls are filled from the object.
    bool IsLoading() const { return m_loading != 0; }
    // Where the keys typed into the panel go first (its window passes it on).
    void SetAcceleratorsFirst(bool first);
    // Ends an edit in progress (a cell being typed into), storing its text in
    // the field it was typed for: before the panel leaves its object and
    // before a key command runs. Nothing when none is going on.
    virtual void FinishEdits() {}
    // Drops an edit in progress (Esc); false when none was going on.
    virtual bool CancelEdit() { return false; }
    // A change by a button, a list's switch, a chosen shape or a command
    // (Переворот по вертикали): one undo step of its own with the options it
    // changes (a kind's font), recorded before it runs, and none when it
    // changed nothing (a dialog cancelled). Nothing while loading or detached.
    void ChangeAsOneStep(const std::function<void()>& change);

protected:
    // Fills the controls from the attached object (the loading guard is set):
    // on attach, and again on every Refill.
    virtual void Fill() {}
    // True while Fill runs for a Refill rather than an attach.
    bool IsRefilling() const { return m_refilling; }
    // Shows a value in a control; a control that shows it already is left as it
    // is (its caret and selection too).
    static void ShowText(wxTextCtrl* field, const wxString& stored);
    static void ShowChecked(wxCheckBox* box, bool checked);
    static void ShowChecked(wxRadioButton* button);
    static void ShowSelection(wxItemContainerImmutable& list, int selection);
    // A number field whose typed text the object stores in a form of its own (a
    // pin's length 3 is stored as 5). While the user types in it, a text that
    // stands for the stored value (applying it again would change nothing) stays
    // as typed; once the keys leave the field, or on Enter, it shows the stored form.
    void ShowTypedText(wxTextCtrl* field, const wxString& stored, bool standsForStored);
    // Such a field shows the stored form when the keys leave it.
    void FollowTyping(wxTextCtrl* field);
    // Enter in the panel; panels that take it finish an edit here.
    virtual void OnEnter() {}
    // A control's change handler starts with this: the keys go to the panel's
    // controls again; false while loading or detached (nothing to change).
    // The change is an undo step of its own, or joins the last one while the
    // same field is typed into (CPanelUndoStep).
    bool BeginChange();
    // The same for a change that is always a step of its own (a finished cell).
    bool BeginOwnChange();
    // A change a menu command makes through the panel: a step of its own,
    // the keys left where they are.
    bool BeginCommandChange();
    // The dialog-unit size in pixels of this panel's window.
    wxSize Dlu(int x, int y) const;
    // After the controls are made: the panel grows to what they need (at a
    // larger font than the sizes were made for), never shrinks.
    void FitContents();
    // The keys go into the field, all of its text selected.
    void FocusField(wxTextCtrl* field);
    // An in-place edit in the field is going on (null: it ended): a press
    // elsewhere ends it (FinishEdits) before acting.
    void SetEditInProgress(wxWindow* field);

    // Sets the loading guard for its life; nests.
    class Loading {
    public:
        explicit Loading(CEditDlg& panel) : m_panel(panel) { ++m_panel.m_loading; }
        ~Loading() { --m_panel.m_loading; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        CEditDlg& m_panel;
    };

private:
    // Name-field panels end the attach with FocusName and the accelerators-first flag.
    void FinishAttach();
    // Refill, the typed number fields showing their stored forms.
    void ShowStoredForms();
    bool StartChange(bool ownStep);
    // FinishEdits before the panel leaves its object.
    void FinishEditsWhileAttached();

    CEditPanelHost* m_window;
    EditPanel m_which;
    CDrawingObject* m_object = nullptr;  // not owned
    CTavrinDoc* m_sheet = nullptr;       // not owned
    wxString m_objectName;
    int m_loading = 0;
    bool m_refilling = false;
    bool m_showStoredForms = false;
    CPanelUndoStep m_step;
};
