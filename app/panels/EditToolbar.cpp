#include "app/panels/EditToolbar.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include "app/panels/AcceleratorFilter.h"
#include "app/panels/EditDlgDrawLineEdit.h"
#include "app/panels/EditDlgDrawPolyEdit.h"
#include "app/panels/EditDlgHierarchicalEdit.h"
#include "app/panels/EditDlgLabelEdit.h"
#include "app/panels/EditDlgLine.h"
#include "app/panels/EditDlgMethodEdit.h"
#include "app/panels/EditDlgNoTool.h"
#include "app/panels/EditDlgPinEdit.h"
#include "app/panels/EditDlgPolygon.h"
#include "app/panels/EditDlgPowerEdit.h"
#include "app/panels/EditDlgRotateBox.h"
#include "app/panels/EditDlgTextEdit.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

namespace {

// The panels' sizes in dialog units, in the order of EditPanel.
struct DialogSize {
    int width, height;
};
constexpr DialogSize kPanelSizes[] = {
    {94, 18},   // no tool (made by its own class)
    {154, 48},  // text
    {169, 73},  // label
    {180, 53},  // power
    {216, 79},  // pin
    {137, 18},  // line drawing mode
    {152, 29},  // polygon drawing mode
    {203, 167}, // symbol
    {164, 21},  // block rotation
    {152, 65},  // line style
    {152, 66},  // shape style
    {203, 115}, // sub-circuit symbol
};
static_assert(std::size(kPanelSizes) == static_cast<std::size_t>(EditPanel::Count));

// The class that serves each panel.
CEditDlg* MakePanel(CEditPanelHost* window, EditPanel which, wxSize size)
{
    switch (which) {
    case EditPanel::TextEdit: return new CEditDlgTextEdit(window, size);
    case EditPanel::LabelEdit: return new CEditDlgLabelEdit(window, size);
    case EditPanel::PowerEdit: return new CEditDlgPowerEdit(window, size);
    case EditPanel::PinEdit: return new CEditDlgPinEdit(window, size);
    case EditPanel::DrawLineEdit: return new CEditDlgDrawLineEdit(window, which, size);
    case EditPanel::DrawPolyEdit: return new CEditDlgDrawPolyEdit(window, size);
    case EditPanel::RotateBox: return new CEditDlgRotateBox(window, size);
    case EditPanel::Line: return new CEditDlgLine(window, size);
    case EditPanel::Polygon: return new CEditDlgPolygon(window, size);
    case EditPanel::MethodEdit: return new CEditDlgMethodEdit(window, size);
    case EditPanel::HierarchicalEdit: return new CEditDlgHierarchicalEdit(window, size);
    default: return new CEditDlg(window, which, size);
    }
}

bool HasFocusWithin(wxWindow* window)
{
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (w == window)
            return true;
    return false;
}

#ifdef __WXGTK__
// The few toolkit calls wx has no word for, found in the running program (the
// toolkit's headers are not installed with wx). Missing ones do nothing.
struct GtkWindowCalls {
    void (*setAcceptFocus)(void* window, int accept) = nullptr;
    void* (*widgetWindow)(void* widget) = nullptr;
    void (*raise)(void* gdkWindow) = nullptr;

    static const GtkWindowCalls& Get()
    {
        static const GtkWindowCalls calls = [] {
            GtkWindowCalls c;
            auto find = [](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, name));
            };
            find(c.setAcceptFocus, "gtk_window_set_accept_focus");
            find(c.widgetWindow, "gtk_widget_get_window");
            find(c.raise, "gdk_window_raise");
            return c;
        }();
        return calls;
    }
};
#endif

}  // namespace

CEditToolbar::CEditToolbar(wxFrame* owner, CAcceleratorFilter* filter)
    : CEditPanelHost(owner, wxID_ANY, pelmar::LoadResourceString(110), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      m_owner(owner),
      m_filter(filter)
{
    // The window has no close box; closing it otherwise only hides it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            ShowNoTool();
        } else {
            event.Skip();
        }
    });
    const wxRect frame = owner->GetScreenRect();
    SetSize(frame.GetRight() + 1 - kInitialWidth, frame.y + kTopOffset, kInitialWidth,
            std::max(frame.height - kTopOffset, 1));
    // The other panels wait until first asked for: making them all costs the
    // start-up a noticeable part of its time.
    m_panels[static_cast<int>(EditPanel::NoTool)] = new CEditDlgNoTool(this);
    ListenToPointer(this);
    // A window manager may still hand it the keyboard as it maps or raises it:
    // the keys go back to the main window, which gives them to the sheet view.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive() && !m_acceptsFocus)
            CallAfter([this] {
                if (!m_acceptsFocus && HasFocusWithin(this))
                    m_owner->Raise();
            });
    });
    ShowPanel(GetPanel(EditPanel::NoTool));
}

void CEditToolbar::SetAcceleratorsFirst(bool first)
{
    if (m_filter)
        m_filter->SetAcceleratorsFirst(first);
}

void CEditToolbar::SetEditInProgress(CEditDlg* panel, wxWindow* field)
{
    if (m_filter)
        m_filter->SetEditInProgress(panel, field);
}

CEditDlg* CEditToolbar::GetPanel(EditPanel which)
{
    const int i = static_cast<int>(which);
    if (i < 0 || i >= static_cast<int>(EditPanel::Count))
        return nullptr;
    if (!m_panels[i])
        m_panels[i] = MakePanel(this, which, wxSize(kPanelSizes[i].width, kPanelSizes[i].height));
    return m_panels[i];
}

EditPanel CEditToolbar::PanelFor(int kind, CEditorServices::Panel mode)
{
    const bool drawing = mode == CEditorServices::Panel::DrawingMode;
    switch (kind) {
    case KIND_TEXT:
    case KIND_BUSNAME: return EditPanel::TextEdit;
    case KIND_LABEL: return EditPanel::LabelEdit;
    case KIND_POWER: return EditPanel::PowerEdit;
    case KIND_PIN: return EditPanel::PinEdit;
    case KIND_WIRE:
    case KIND_BUS:
    case KIND_LINE: return drawing ? EditPanel::DrawLineEdit : EditPanel::Line;
    case KIND_POLYGON: return drawing ? EditPanel::DrawPolyEdit : EditPanel::Polygon;
    case KIND_ELLIPSE:
    case KIND_RECTANGLE: return drawing ? EditPanel::NoTool : EditPanel::Polygon;
    case KIND_SYMBOL: return EditPanel::MethodEdit;
    case KIND_BLOCK_TOOL: return EditPanel::RotateBox;
    case KIND_HIERARCHICAL_SYMBOL: return EditPanel::HierarchicalEdit;
    default: return EditPanel::NoTool;
    }
}

void CEditToolbar::ShowPanel(CEditDlg* panel)
{
    if (!panel)
        return;
    CEditDlg* empty = GetPanel(EditPanel::NoTool);
    if (m_shown && m_shown != panel && panel != empty)
        m_shown->Hide();
    SetClientSize(panel->GetSize());
    SetTitle(panel->GetCaption());
    if (panel == empty) {
        Hide();
    } else {
        if (!IsShown()) {
            AcceptFocus(false);
            ShowWithoutActivating();
        }
        RaiseWithoutActivating();
        empty->Hide();
    }
    ListenToPointer(panel);
    panel->Move(0, 0);
    panel->Show();
    panel->Raise();
    m_shown = panel;
}

void CEditToolbar::ShowNoTool()
{
    const bool hadFocus = HasFocusWithin(this);
    ShowPanel(GetPanel(EditPanel::NoTool));
    // The keys go back to the main window, which hands them to the active view.
    if (hadFocus)
        m_owner->SetFocus();
}

void CEditToolbar::ListenToPointer(wxWindow* window)
{
    // Every control hears the pointer: it can land straight on a field without
    // crossing its panel first. Controls a panel adds later are caught when it
    // shows; a control already heard is not bound twice.
    window->Unbind(wxEVT_ENTER_WINDOW, &CEditToolbar::OnPointerEnters, this);
    window->Unbind(wxEVT_LEFT_DOWN, &CEditToolbar::OnPointerPressed, this);
    window->Unbind(wxEVT_RIGHT_DOWN, &CEditToolbar::OnPointerPressed, this);
    window->Bind(wxEVT_ENTER_WINDOW, &CEditToolbar::OnPointerEnters, this);
    window->Bind(wxEVT_LEFT_DOWN, &CEditToolbar::OnPointerPressed, this);
    window->Bind(wxEVT_RIGHT_DOWN, &CEditToolbar::OnPointerPressed, this);
    for (wxWindow* child : window->GetChildren())
        ListenToPointer(child);
}

void CEditToolbar::OnPointerEnters(wxMouseEvent& event)
{
    // The window takes the keyboard only once the user reaches for it with the
    // pointer; the click that shows it leaves the keys with the sheet.
    AcceptFocus(true);
    event.Skip();
}

void CEditToolbar::OnPointerPressed(wxMouseEvent& event)
{
    // A window manager activates the window for the click; with none nothing
    // else does, and the keys would stay with the main window while the caret
    // blinks here.
    // After the press is handled: the control takes the focus inside the window
    // first, and the window's activation then hands the keys to it.
    if (!IsActive())
        CallAfter([this] {
            if (IsShown() && !IsActive())
                TakeKeyboard();
        });
    event.Skip();
}

void CEditToolbar::AcceptFocus(bool accept)
{
    if (m_acceptsFocus == accept)
        return;
    m_acceptsFocus = accept;
#ifdef __WXGTK__
    if (const auto& gtk = GtkWindowCalls::Get(); gtk.setAcceptFocus && GetHandle())
        gtk.setAcceptFocus(GetHandle(), accept ? 1 : 0);
#endif
}

void CEditToolbar::TakeKeyboard()
{
    AcceptFocus(true);
    Raise();
}

void CEditToolbar::RaiseWithoutActivating()
{
    // Above the main window, whichever was mapped last. wx's raise of a
    // top-level window also activates it, which would take the keyboard from
    // the sheet; the plain raise of its toolkit window only restacks it.
#ifdef __WXGTK__
    const auto& gtk = GtkWindowCalls::Get();
    void* window = gtk.widgetWindow && GetHandle() ? gtk.widgetWindow(GetHandle()) : nullptr;
    if (window && gtk.raise)
        gtk.raise(window);
#endif
}

void CEditToolbar::Attach(CTavrinDoc* sheet, CDrawingObject& object, CEditorServices::Panel mode)
{
    const EditPanel which = PanelFor(object.GetKind(), mode);
    if (which == EditPanel::NoTool)
        return;
    GetPanel(which)->Attach(sheet, &object);
}

void CEditToolbar::Detach(CDrawingObject& object)
{
    for (CEditDlg* panel : m_panels)
        if (panel && panel->GetObject() == &object)
            panel->Detach();
}

void CEditToolbar::SheetRepainting(const CTavrinDoc& sheet)
{
    if (m_refillPending)
        return;
    const bool shown = std::any_of(m_panels.begin(), m_panels.end(), [&](const CEditDlg* panel) {
        return panel && panel->GetObject() && panel->GetSheet() == &sheet;
    });
    if (!shown)
        return;
    // Not now: the change that repaints may be half made, and a burst of
    // repaints needs one reading.
    m_refillPending = true;
    CallAfter([this] {
        m_refillPending = false;
        for (CEditDlg* panel : m_panels)
            if (panel)
                panel->Refill();
    });
}

void CEditToolbar::SheetClosing(const CTavrinDoc& sheet)
{
    for (CEditDlg* panel : m_panels)
        if (panel && panel->GetObject() && panel->GetSheet() == &sheet)
            panel->Detach();
}

void CEditToolbar::FollowOwner(const wxRect& from, const wxRect& to)
{
    const wxPoint movement(to.GetRight() - from.GetRight(), to.y - from.y);
    if (movement != wxPoint(0, 0))
        Move(GetPosition() + movement);
}
