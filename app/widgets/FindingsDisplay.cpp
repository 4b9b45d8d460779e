#include "app/widgets/FindingsDisplay.h"

#include <wx/utils.h>

#include <utility>

#include "model/TavrinRegistry.h"
#include "netlist/RulesCheck.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

CFindingsWindow* CFindingsDisplay::Show(wxWindow* owner, CFindingsWindow::Recheck recheck)
{
    if (!GetWindow()) {
        m_window = new CFindingsWindow(owner, m_list, std::move(recheck));
        m_window->wxDialog::Show();
    }
    m_window->Fill();
    return m_window.get();
}

void CFindingsDisplay::SelectLine(int line)
{
    if (CFindingsWindow* window = GetWindow())
        window->SelectLine(line);
}

int RunRulesCheckInEditor(CFindingsDisplay& findings, CTavrinMultiDoc& design, wxWindow* owner, bool showAlways)
{
    design.SelectEditTool();
    const auto mask = static_cast<unsigned>(RegReadInt(wxS("ERC"), static_cast<int>(CRulesCheck::kDefaultMask)));
    wxBusyCursor wait;
    CRulesCheck check(mask);
    const int found = check.Run(design);
    check.GetReport().Show();
    if (found > 0 || showAlways) {
        CFindingsList& list = findings.GetList();
        list.Open(&design, true);
        list.AddLines(check.TakeLinesToShow(showAlways));
        CTavrinMultiDoc* checked = &design;
        findings.Show(owner, [&findings, checked, owner] { RunRulesCheckInEditor(findings, *checked, owner, true); });
    }
    if (CTavrinDoc* sheet = design.GetSheet(design.GetCurrentIndex()))
        sheet->RedrawAllViews();
    return found;
}
