/*
 * Each design window command passes the held design, owner window and findings display to a free
 * function that does the work. NumberSymbols and Find run under a busy cursor, whose scope ends
 * before any result message appears. Find also replaces whatever the findings display showed
 * before.
 */
#include "app/workers/DesignCheckCommands.h"

#include <wx/utils.h>

#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/widgets/DialogParent.h"
#include "app/widgets/FindingsDisplay.h"
#include "netlist/AnnotateSettings.h"
#include "netlist/Annotation.h"
#include "netlist/TextFind.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"

namespace {

constexpr unsigned kTextNotFoundMessage = 1023;

}  // namespace

int CDesignCheckCommands::RunERC(bool showAlways) { return RunRulesCheckInEditor(m_findings, m_design, m_owner, showAlways); }

void CDesignCheckCommands::CheckWithOptions() { CheckDesignWithOptions(m_findings, m_design, m_owner); }

void CDesignCheckCommands::NumberSymbols()
{
    CAnnotationOutcome outcome;
    {
        wxBusyCursor wait;
        // The busy cursor is gone before the outcome is shown.
        outcome = ::NumberSymbols(m_design);
    }
    ShowAnnotationOutcome(outcome);
}

void CDesignCheckCommands::Reannotate(CAnnotateSettings& settings) { ReannotateDesign(m_design, settings); }

void CDesignCheckCommands::NumberElements() { NumberDesignElements(m_design); }

int CDesignCheckCommands::Find(const wxString& text)
{
    // The window of an earlier list goes with it: a find list has no recheck.
    m_findings.Close();
    int hits = 0;
    {
        wxBusyCursor wait;
        hits = FindTextInDesign(m_findings.GetList(), m_design, text);
    }
    // With no hits the findings window stays closed and only the not-found message appears.
    if (hits == 0)
        ShowResourceMessage(kTextNotFoundMessage, MB_ICONINFORMATION);
    else
        m_findings.Show(m_owner, nullptr);
    return hits;
}

bool CDesignCheckCommands::AskAndFind()
{
    CDlgFindBox dialog(DialogParent());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The hit count is dropped: true only means the dialog was confirmed, even when nothing was
    // found.
    Find(dialog.GetText());
    return true;
}
