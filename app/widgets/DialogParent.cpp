/*
 * Picks the window a dialog opens over by trying four kinds of top-level window in a fixed order.
 * Each candidate first passes one filter that drops hidden, disabled or closing windows.
 */
#include "app/widgets/DialogParent.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace {

// A top-level window a dialog can stand over: on the screen, taking input,
// not on its way out.
wxTopLevelWindow* TakingInput(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    if (!top || !top->IsShown() || !top->IsEnabled() || top->IsBeingDeleted())
        return nullptr;
    // A window closed with Destroy may stay listed until idle time, so it is skipped here.
    if (wxTheApp && wxTheApp->IsScheduledForDestruction(top))
        return nullptr;
    return top;
}

}  // namespace

wxWindow* DialogParent()
{
    // The list is walked from its back, so the modal dialog made last wins over an older one
    // running beneath it.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<wxDialog*>(TakingInput(*it)); dialog && dialog->IsModal())
            return dialog;
    for (wxWindow* window : wxTopLevelWindows)
        if (wxTopLevelWindow* top = TakingInput(window); top && top->IsActive())
            return top;
    if (wxTheApp && TakingInput(wxTheApp->GetTopWindow()))
        return wxTheApp->GetTopWindow();
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (wxTopLevelWindow* top = TakingInput(*it))
            return top;
    return nullptr;
}
