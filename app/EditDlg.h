#pragma once
// The property panels of the floating property window (CEditToolbar). A
// panel is made once with the window and lives as long; an object or tool
// attaches itself to its panel while it is edited or drawn (through
// CEditorServices, from its ShowProperties) and detaches it when its editing
// ends (EndEdit). The panel keeps observer pointers to the object and its
// sheet only while attached.
//
// CEditDlg is the base every panel derives from; it holds the attach and
// detach protocol and the panel's size. The panels that edit an object's
// properties come later: until then each is an empty panel of its size, and
// the window's caption names the attached object.
#include <wx/panel.h>
#include <wx/string.h>

class CDrawingObject;
class CEditToolbar;
class CTavrinDoc;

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

class CEditDlg : public wxPanel {
public:
    // size: the panel's size in dialog units.
    CEditDlg(CEditToolbar* window, EditPanel which, wxSize size);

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

private:
    CEditToolbar* m_window;
    EditPanel m_which;
    CDrawingObject* m_object = nullptr;  // not owned
    CTavrinDoc* m_sheet = nullptr;       // not owned
    wxString m_objectName;
};

// The empty panel: shown when nothing is attached, with the window hidden.
class CEditDlgNoTool : public CEditDlg {
public:
    explicit CEditDlgNoTool(CEditToolbar* window);
};
