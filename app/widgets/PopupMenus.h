#pragma once
// What shows the context menus of the editor's windows (the editor's services
// are it): a menu goes up at a point of a window, whose handlers get the
// chosen command; nobody at the screen, only a test's answer sees it. A
// window finds it among the installed services; without the editor there is
// none, and no menu is shown.
#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

class CPopupMenus {
public:
    // The one the installed editor services are, or null.
    static CPopupMenus* Installed();

    // Shows the menu (resource menuId) at the point of the window (the mouse
    // by default).
    virtual void ShowMenu(wxWindow& window, wxMenu& menu, int menuId, const wxPoint& at = wxDefaultPosition) = 0;

protected:
    ~CPopupMenus() = default;
};
