#pragma once
// The findings of the editor's run: the one findings list (the lines of the
// last rules check or find) and the findings window while it shows them. The
// editor's run keeps one; a window test keeps its own.
// The toolkit's weak reference header uses the type traits without including them.
#include <type_traits>

#include <wx/weakref.h>

#include "app/widgets/FindingsWindow.h"
#include "netlist/FindingsList.h"

class CTavrinMultiDoc;

class CFindingsDisplay {
public:
    CFindingsList& GetList() { return m_list; }
    // The window while it is shown, else null.
    CFindingsWindow* GetWindow() const { return m_window && !m_window->IsClosed() ? m_window.get() : nullptr; }
    // Shows the list's lines in the window, made when there is none over the
    // main window that owner lies in: the window outlives the design window
    // it was opened from. recheck becomes what "Перепроверить" runs, so that
    // it follows the check that filled the list.
    CFindingsWindow* Show(wxWindow* owner, CFindingsWindow::Recheck recheck);
    // Chooses the line in the window, if shown (a marker was selected on a sheet).
    void SelectLine(int line);
    // Closes the list (and its window), removing its markers.
    void Close();
    // A window of the design is closing: when the list shows that design, it
    // closes and its markers go; a list of another design stays.
    void CloseFor(const CTavrinMultiDoc* design);
    // The design is going away: a list that shows it closes without touching it.
    void Forget(const CTavrinMultiDoc* design);

private:
    CFindingsList m_list;
    wxWeakRef<CFindingsWindow> m_window;
};

// The rules check of the design as the editor runs it: the option mask from
// the settings ("ERC"), what building the nets met shown, the findings (or,
// with showAlways, the "no findings" line) listed in the findings window.
// Returns the number of markers placed.
// The rules the last check ran with ("ERC"): every mask is one, its unknown
// bits carried through.
unsigned StoredRulesCheckMask();
int RunRulesCheckInEditor(CFindingsDisplay& findings, CTavrinMultiDoc& design, wxWindow* owner, bool showAlways);
