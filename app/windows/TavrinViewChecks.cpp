// The sheet view's check and annotation commands: each works on the view's
// whole design and leaves the result on the sheets for the view to show.
#include "app/widgets/CommandMemory.h"
#include "app/windows/TavrinView.h"

#include <wx/utils.h>

#include "app/widgets/DlgAnnotateBox.h"
#include "app/widgets/DlgERCBox.h"
#include "app/widgets/FindingsWindow.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"

int CTavrinView::RunERC(bool showAlways)
{
    CTavrinMultiDoc* design = GetDesign();
    return design ? RunRulesCheckInEditor(*design, GetFrame(), showAlways) : 0;
}

int CTavrinView::NumberSymbols()
{
    if (CTavrinMultiDoc* design = GetDesign()) {
        bool missing = false;
        {
            wxBusyCursor wait;
            missing = ::NumberSymbols(*design);
        }
        if (missing)
            ShowResourceMessage(kMissingSymbolMessage, MB_ICONWARNING);
        InvalidateAll();
    }
    return 1;
}

void CTavrinView::OnCheckDesign(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = GetDesign())
        CheckDesignWithOptions(*design, GetFrame());
}

void CTavrinView::OnReannotate(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = GetDesign()) {
        // The settings the editor keeps for its run; without it, this run's own.
        CAnnotateSettings own;
        CCommandMemory* memory = CCommandMemory::Installed();
        ReannotateDesign(*design, GetFrame(), memory ? memory->annotate : own);
        InvalidateAll();
    }
}

void CTavrinView::OnNumberElements(wxCommandEvent&)
{
    if (CTavrinMultiDoc* design = GetDesign()) {
        NumberDesignElements(*design);
        InvalidateAll();
    }
}

void CTavrinView::OnUpdateDesignCommand(wxUpdateUIEvent& event) { event.Enable(GetDesign() != nullptr); }
