// The sheet view's check and annotation commands: each works on the view's
// whole design and leaves the result on the sheets for the view to show.
#include "app/TavrinView.h"

#include <wx/utils.h>

#include "app/DlgAnnotateBox.h"
#include "app/DlgERCBox.h"
#include "app/FindingsWindow.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"

int CTavrinView::RunERC(bool showAlways)
{
    CDesignDocument* document = GetDesignDocument();
    // Without a design document this returns 0; otherwise it returns the count from the rules
    // check.
    return document ? RunRulesCheckInEditor(document->GetDesign(), GetFrame(), showAlways) : 0;
}

int CTavrinView::NumberSymbols()
{
    if (CDesignDocument* document = GetDesignDocument()) {
        bool missing = false;
        {
            // The busy cursor ends with this block, so it is gone before the warning box shows.
            wxBusyCursor wait;
            missing = ::NumberSymbols(document->GetDesign());
        }
        if (missing)
            ShowResourceMessage(kMissingSymbolMessage, MB_ICONWARNING);
        // The whole window is marked for painting, because numbering can change text on any shown
        // symbol.
        InvalidateAll();
    }
    // This returns 1 whether or not there was a design to number.
    return 1;
}

void CTavrinView::OnCheckDesign(wxCommandEvent&)
{
    if (CDesignDocument* document = GetDesignDocument())
        CheckDesignWithOptions(document->GetDesign(), GetFrame());
}

void CTavrinView::OnReannotate(wxCommandEvent&)
{
    if (CDesignDocument* document = GetDesignDocument()) {
        ReannotateDesign(document->GetDesign(), GetFrame());
        InvalidateAll();
    }
}

void CTavrinView::OnNumberElements(wxCommandEvent&)
{
    if (CDesignDocument* document = GetDesignDocument()) {
        NumberDesignElements(document->GetDesign());
        InvalidateAll();
    }
}

// Enabled only while the view's document gives a design document.
void CTavrinView::OnUpdateDesignCommand(wxUpdateUIEvent& event) { event.Enable(GetDesignDocument() != nullptr); }
