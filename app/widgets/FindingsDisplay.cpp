/*
 * Keeps the run's one findings list and a weak reference to the window showing it. Show makes the
 * window on first use, or hands an open one the new re-check, and then refills it from the list.
 * Close, CloseFor and Forget go through the window while it is shown, so the window goes together
 * with the list. RunRulesCheckInEditor fills the list from a rules check and passes a re-check
 * that runs the same function again with showAlways set.
 */
#include "app/widgets/FindingsDisplay.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include <climits>
#include <utility>

#include "model/TavrinRegistry.h"
#include "netlist/RulesCheck.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

CFindingsWindow* CFindingsDisplay::Show(wxWindow* owner, CFindingsWindow::Recheck recheck)
{
    // A list opened by a find keeps no re-check, whatever fills it later.
    if (!m_list.IsRecheckable())
        recheck = nullptr;
    // GetWindow is also null for a window that is closed but not yet destroyed, so a fresh window
    // is made then.
    if (!GetWindow()) {
        m_window = new CFindingsWindow(owner ? wxGetTopLevelParent(owner) : nullptr, m_list, std::move(recheck));
        m_window->wxDialog::Show();
    } else {
        m_window->SetRecheck(std::move(recheck));
    }
    m_window->Fill();
    return m_window.get();
}

void CFindingsDisplay::Close()
{
    // CloseList closes the list and destroys the window; with no window shown, only the list is
    // closed.
    if (CFindingsWindow* window = GetWindow())
        window->CloseList();
    else
        m_list.Close();
}

void CFindingsDisplay::CloseFor(const CTavrinMultiDoc* design)
{
    if (design && m_list.GetDesign() == design)
        Close();
}

void CFindingsDisplay::Forget(const CTavrinMultiDoc* design)
{
    // A null design, or a list of another design, is left as it is.
    if (!design || m_list.GetDesign() != design)
        return;
    // The list forgets the design first; Discard then destroys the window without closing the list
    // again.
    m_list.Forget(design);
    if (CFindingsWindow* window = GetWindow())
        window->Discard();
}

void CFindingsDisplay::SelectLine(int line)
{
    if (CFindingsWindow* window = GetWindow())
        window->SelectLine(line);
}

unsigned StoredRulesCheckMask()
{
    // The setting is read as an int and cast, so a negative stored value keeps its bits (for
    // example, -1 becomes a mask with every bit set).
    return static_cast<unsigned>(
        RegReadIntOrDefault(wxS("ERC"), static_cast<int>(CRulesCheck::kDefaultMask), INT_MIN, INT_MAX));
}

int RunRulesCheckInEditor(CFindingsDisplay& findings, CTavrinMultiDoc& design, wxWindow* owner, bool showAlways)
{
    design.SelectEditTool();
    const unsigned mask = StoredRulesCheckMask();
    wxBusyCursor wait;
    CRulesCheck check(mask);
    const int found = check.Run(design);
    check.GetReport().Show();
    if (found > 0 || showAlways) {
        CFindingsList& list = findings.GetList();
        list.Open(&design, true);
        list.AddLines(check.TakeLinesToShow(showAlways));
        // The re-check keeps the design's address and a reference to findings, and it passes
        // showAlways as true, so a clean re-check still lists its line.
        CTavrinMultiDoc* checked = &design;
        findings.Show(owner, [&findings, checked, owner] { RunRulesCheckInEditor(findings, *checked, owner, true); });
    }
    // The current sheet is redrawn so that markers placed or removed by the check appear.
    if (CTavrinDoc* sheet = design.GetSheet(design.GetCurrentIndex()))
        sheet->RedrawAllViews();
    return found;
}
