// The findings window: a rules check lists its findings, choosing a line
// selects its marker on its sheet, selecting a marker chooses its line,
// re-checking a corrected design lists the new findings, closing removes
// every marker.
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>

#include "app/AppEditorServices.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "app/windows/EditorRun.h"
#include "netlist/FindingsList.h"
#include "objects/DrawError.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawPower.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

namespace {

CDrawPower* AddPower(CTavrinDoc& sheet, CDoublePoint at, const wxString& name)
{
    auto power = std::make_unique<CDrawPower>(&sheet);
    power->SetText(name);
    power->a = power->b = at;
    power->placing = 0;
    return sheet.Add(std::move(power));
}

int MarkerCount(CTavrinMultiDoc& design)
{
    int count = 0;
    for (CTavrinDoc* sheet : design.GetSheets())
        for (CDrawingObject* o : sheet->GetObjects())
            count += o->GetKind() == KIND_ERROR;
    return count;
}

TEST(FindingsWindow, LinesLeadToMarkersAndMarkersToLines)
{
    CTavrinMultiDoc design;
    CTavrinDoc* first = design.GetSheet(0);
    CTavrinDoc* second = design.InsertSheet(0, nullptr);
    AddPower(*first, CDoublePoint(10, 10), wxS("VCC"));   // alone on its net
    AddPower(*second, CDoublePoint(50, 50), wxS("GND"));  // alone on its net

    CEditorRun run;
    CFindingsDisplay& findings = run.GetFindings();
    ASSERT_EQ(RunRulesCheckInEditor(findings, design, nullptr, true), 2);
    CFindingsWindow* window = findings.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetList()->GetCount(), 2u);
    EXPECT_TRUE(window->GetRecheckButton()->IsShown());

    // Choosing line 1 as a click in the list does: its marker is selected on
    // its sheet, which becomes the current one.
    design.SetCurrentIndex(0);
    window->GetList()->SetSelection(1);
    wxCommandEvent chosen(wxEVT_LISTBOX, window->GetList()->GetId());
    chosen.SetEventObject(window->GetList());
    chosen.SetInt(1);
    window->GetList()->GetEventHandler()->ProcessEvent(chosen);
    CTavrinDoc* current = design.GetSheet(design.GetCurrentIndex());
    ASSERT_TRUE(current->IsSingleSelection());
    auto* marker = dynamic_cast<CDrawError*>(current->GetSingleSelection());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetFinding(), 1);

    // A marker selected on a sheet chooses its line.
    CAppEditorServices services;
    services.SetRun(&run);
    services.SelectFindingLine(0);
    EXPECT_EQ(window->GetList()->GetSelection(), 0);

    // Corrected: the re-check lists what is left.
    auto nc = std::make_unique<CDrawNoConnect>(first);
    nc->a = nc->b = CDoublePoint(10, 10);
    first->Add(std::move(nc));
    window->RecheckList();
    ASSERT_EQ(findings.GetWindow(), window);
    EXPECT_EQ(window->GetList()->GetCount(), 1u);
    EXPECT_EQ(MarkerCount(design), 1);

    window->CloseList();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(findings.GetWindow(), nullptr);
    EXPECT_EQ(MarkerCount(design), 0);
    EXPECT_FALSE(findings.GetList().IsOpen());
}

TEST(FindingsWindow, NothingFoundShowsTheNoFindingsLine)
{
    CTavrinMultiDoc design;
    CFindingsDisplay findings;
    EXPECT_EQ(RunRulesCheckInEditor(findings, design, nullptr, true), 0);
    ASSERT_NE(findings.GetWindow(), nullptr);
    ASSERT_EQ(findings.GetWindow()->GetList()->GetCount(), 1u);
    EXPECT_EQ(findings.GetWindow()->GetList()->GetString(0), wxS("Ошибок в схеме не найдено"));
    findings.GetWindow()->CloseList();
    wxTheApp->ProcessPendingEvents();
    // A quiet run with nothing found opens nothing.
    EXPECT_EQ(RunRulesCheckInEditor(findings, design, nullptr, false), 0);
    EXPECT_EQ(findings.GetWindow(), nullptr);
}

}  // namespace
