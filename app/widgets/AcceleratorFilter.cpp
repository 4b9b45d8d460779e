/*
 * Implements the filter that sends keys typed in the main window's floating panels to its
 * accelerators. FilterEvent sees every event of the program and narrows it to key presses and left
 * clicks inside owned panels. KeyGoesToAccelerators then decides whether the key is offered to the
 * accelerators first. TranslateAccelerator looks the key up and runs its command through the
 * frame's update handler and then its menu handler.
 */
#include "app/widgets/AcceleratorFilter.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include "app/widgets/MenuBuilder.h"

namespace {

int ModifierFlags(const wxKeyEvent& key)
{
    // Held modifiers combine as accelerator flags: Ctrl+Shift gives wxACCEL_CTRL | wxACCEL_SHIFT,
    // and Alt adds wxACCEL_ALT.
    return (key.ControlDown() ? wxACCEL_CTRL : 0) | (key.ShiftDown() ? wxACCEL_SHIFT : 0)
        | (key.AltDown() ? wxACCEL_ALT : 0);
}

}  // namespace

bool KeyGoesToAccelerators(int keyCode, bool ctrl, bool shift, bool alt, bool acceleratorsFirst)
{
    // Keys with Alt alone are system keys (Alt+Backspace): always the accelerators'.
    if (acceleratorsFirst || (alt && !ctrl))
        return true;
    // With Ctrl, only the listed edit keys stay with the control; Ctrl+S, Ctrl+A and every other
    // Ctrl key are offered first.
    if (ctrl) {
        switch (keyCode) {
        case WXK_INSERT: case 'C': case 'V': case 'X': case 'Y': case 'Z': return false;
        default: return true;
        }
    }
    if (shift)
        return keyCode != WXK_INSERT && keyCode != WXK_DELETE;
    // Plain letters and Delete stay with the control; digits, function keys and the rest are
    // offered first, and they reach the control anyway when no accelerator matches.
    return keyCode != WXK_DELETE && !(keyCode >= 'A' && keyCode <= 'Z');
}

// wx keeps the filter pointer until RemoveFilter is called, so the destructor must remove it.
CAcceleratorFilter::CAcceleratorFilter(wxFrame& mainFrame) : m_frame(mainFrame) { wxEvtHandler::AddFilter(this); }

CAcceleratorFilter::~CAcceleratorFilter() { wxEvtHandler::RemoveFilter(this); }

bool CAcceleratorFilter::InOwnedPanel(wxWindow* window) const
{
    wxWindow* top = wxGetTopLevelParent(window);
    // The check top != window leaves out events whose object is the top-level window itself.
    return top && top != &m_frame && top != window && top->GetParent() == &m_frame && !dynamic_cast<wxDialog*>(top);
}

bool CAcceleratorFilter::TranslateAccelerator(const wxKeyEvent& key)
{
    const int command = AcceleratorCommand(key.GetKeyCode(), ModifierFlags(key));
    if (command == 0)
        return false;
    // As a disabled menu item, a disabled command takes the key and does nothing.
    wxUpdateUIEvent update(command);
    update.SetEventObject(&m_frame);
    m_frame.ProcessWindowEvent(update);
    if (update.GetSetEnabled() && !update.GetEnabled())
        return true;
    wxCommandEvent run(wxEVT_MENU, command);
    run.SetEventObject(&m_frame);
    m_frame.ProcessWindowEvent(run);
    return true;
}

int CAcceleratorFilter::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_KEY_DOWN && type != wxEVT_LEFT_DOWN)
        return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || !m_frame.IsEnabled() || !InOwnedPanel(window))
        return Event_Skip;
    if (type == wxEVT_LEFT_DOWN) {
        m_acceleratorsFirst = false;
        return Event_Skip;
    }
    const auto& key = static_cast<const wxKeyEvent&>(event);
    if (KeyGoesToAccelerators(key.GetKeyCode(), key.ControlDown(), key.ShiftDown(), key.AltDown(), m_acceleratorsFirst)
        && TranslateAccelerator(key))
        return Event_Processed;
    if (!key.ControlDown())
        m_acceleratorsFirst = false;
    return Event_Skip;
}
