// The sheet view's commands on its whole design: the rules check, the
// numbering and re-annotation, the text search (CDesignCheckCommands) and the
// PCB netlist and parts list (ExportCommands). Each leaves its result on the
// sheets for the view to show; a symbol being edited has none of them.
#include <memory>

#include "app/windows/EditorRun.h"
#include "app/windows/ExportCommands.h"
#include "app/windows/TavrinView.h"
#include "app/workers/DesignCheckCommands.h"
#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

int CTavrinView::RunERC(bool showAlways)
{
    CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr;
    return design ? CDesignCheckCommands(*design, GetFrame(), m_run->GetFindings()).RunERC(showAlways) : 0;
}

int CTavrinView::NumberSymbols()
{
    if (CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr) {
        CDesignCheckCommands(*design, GetFrame(), m_run->GetFindings()).NumberSymbols();
        InvalidateAll();
    }
    return 1;
}

void CTavrinView::OnCheckDesign(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr)
        CDesignCheckCommands(*design, GetFrame(), m_run->GetFindings()).CheckWithOptions();
}

void CTavrinView::OnReannotate(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr) {
        CDesignCheckCommands(*design, GetFrame(), m_run->GetFindings()).Reannotate(m_run->GetCommandMemory().annotate);
        InvalidateAll();
    }
}

void CTavrinView::OnNumberElements(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr) {
        CDesignCheckCommands(*design, GetFrame(), m_run->GetFindings()).NumberElements();
        InvalidateAll();
    }
}

void CTavrinView::OnFind(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr;
    if (!sheet || !design)
        return;
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    if (CDesignCheckCommands(*design, GetFrame(), m_run->GetFindings()).AskAndFind())
        InvalidateAll();
}

void CTavrinView::OnExportPcbNetlist(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = m_run ? GetDesign() : nullptr)
        ExportPcbNetlist(*design, GetFrame(), m_run->GetFindings());
}

void CTavrinView::OnPartsList(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = GetDesign())
        ExportPartsList(*design);
}

void CTavrinView::OnUpdateDesignCommand(wxUpdateUIEvent& event) { event.Enable(GetDesign() != nullptr); }
