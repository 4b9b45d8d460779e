#pragma once
// The floating property window "Параметры" beside the main window. It holds
// one panel per kind of object or tool (EditDlg.h), each made the first time it
// is asked for (start-up makes only the empty one), and shows at most one of
// them, sized to it; with no panel attached the window is hidden. The main
// window makes it once and moves it with its own top-right corner, so it
// keeps the place the user gave it.
#include <array>

#include "app/panels/EditDlg.h"
#include "app/panels/EditPanelHost.h"
#include "objects/EditorServices.h"

class CAcceleratorFilter;

class CEditToolbar : public CEditPanelHost {
public:
    // Makes the window (hidden) and its empty panel; owner is the main window,
    // whose filter gives the panels' keys to its accelerators (null: none).
    CEditToolbar(wxFrame* owner, CAcceleratorFilter* filter);

    // The panel that serves an object of this kind in this mode (the object
    // edited after selection, or the tool being drawn); NoTool for none.
    static EditPanel PanelFor(int kind, CEditorServices::Panel mode);

    void ShowPanel(CEditDlg* panel) override;
    void ShowNoTool() override;

    // What the objects ask for through the editor's services.
    void Attach(CTavrinDoc* sheet, CDrawingObject& object, CEditorServices::Panel mode);
    // Detaches the panel the object is attached to; nothing when it is none
    // (its panel serves another object by now).
    void Detach(CDrawingObject& object);

    // The panel, made now if it was not yet.
    CEditDlg* GetPanel(EditPanel which);
    // A sheet asked for a repaint: once the current event is handled, every
    // panel attached to an object or tool of that sheet reads it again, so that
    // the panels show what their objects hold whatever changed them.
    void SheetRepainting(const CTavrinDoc& sheet);
    // A sheet is going away: the panels attached to its objects are detached.
    void SheetClosing(const CTavrinDoc& sheet);

    // The panel if it was made, else null (a panel not made serves nothing).
    CEditDlg* FindPanel(EditPanel which) const { return m_panels[static_cast<int>(which)]; }
    CEditDlg* GetShownPanel() const { return m_shown; }

    // Moves the window as far as the owner's top-right corner moved from one
    // rectangle to the other (the owner moved or changed size), so that it
    // keeps its place beside the owner: the first one, kTopOffset below the
    // owner's top and kInitialWidth inside its right edge, or wherever the
    // user put it since.
    void FollowOwner(const wxRect& from, const wxRect& to);
    void TakeKeyboard() override;
    void SetAcceleratorsFirst(bool first) override;
    void SetEditInProgress(CEditDlg* panel, wxWindow* field) override;
    static constexpr int kTopOffset = 80;
    static constexpr int kInitialWidth = 240;

private:
    // Whether the window may take the keyboard: not from being shown by the
    // program, only once the pointer reaches it.
    void AcceptFocus(bool accept);
    void RaiseWithoutActivating();
    // The pointer reaching the window lets it take the keyboard; a press of a
    // button in it takes the keyboard.
    void ListenToPointer(wxWindow* window);
    void OnPointerEnters(wxMouseEvent& event);
    void OnPointerPressed(wxMouseEvent& event);

    wxFrame* m_owner;
    CAcceleratorFilter* m_filter;
    bool m_acceptsFocus = true;
    std::array<CEditDlg*, static_cast<int>(EditPanel::Count)> m_panels{};
    CEditDlg* m_shown = nullptr;
    bool m_refillPending = false;
};
