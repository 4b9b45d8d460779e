/*
 * A modeless dialog that shows the lines of a findings list it does not own, with a close button
 * and a re-check button. Choosing a line in the list box passes its index to the list's
 * ShowFinding. SelectLine moves the selection from outside under the m_selecting guard, so that no
 * finding is shown again through the list box's handler. CloseList and Discard both mark the
 * window closed before Destroy, so callers that ask IsClosed treat it as gone while its
 * destruction is still pending.
 */
#include "app/widgets/FindingsWindow.h"

#include "model/TavrinRegistry.h"
#include "netlist/FindingsList.h"
#include "netlist/RulesCheck.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/utils.h>

CFindingsWindow::CFindingsWindow(wxWindow* owner, CFindingsList& findings, Recheck recheck)
    : wxDialog(owner, wxID_ANY, pelmar::LoadResourceString(3051), wxDefaultPosition, wxSize(620, 220),
               wxCAPTION | wxRESIZE_BORDER),
      m_findings(findings),
      m_recheckAction(std::move(recheck))
{
    m_list = new wxListBox(this, wxID_ANY);
    auto* close = new wxButton(this, wxID_OK, pelmar::LoadResourceString(3069));
    m_recheck = new wxButton(this, wxID_ANY, pelmar::LoadResourceString(3070));
    close->SetDefault();
    // Whether the list can be checked again is decided when the window opens.
    m_recheck->Show(static_cast<bool>(m_recheckAction));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(close, 0, wxALL, 4);
    buttons->Add(m_recheck, 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);

    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        // The guard is set while SelectLine moves the selection, so a selection made from a sheet
        // does not show its finding again.
        if (!m_selecting)
            ChooseLine(event.GetSelection());
    });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseList(); });
    m_recheck->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RecheckList(); });
    // Closing from the title bar goes through CloseList, so the list is closed and the window
    // destroyed, not hidden.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseList(); });
    // Escape closes the list like the close button; every other key passes on through Skip.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            CloseList();
        else
            event.Skip();
    });
}

void CFindingsWindow::Fill()
{
    // Captioned by what filled the list: a rules check, or a find.
    const wxString caption = pelmar::LoadResourceString(m_findings.HoldsCheckLines() ? 3051 : 3066);
    if (GetTitle() != caption)
        SetTitle(caption);
    // Every line is rebuilt, so any earlier selection is lost.
    m_list->Clear();
    for (const wxString& line : m_findings.GetLines()) {
        wxString shown = line;
        shown.Trim();  // the lines of some findings end with a new line
        m_list->Append(shown);
    }
}

void CFindingsWindow::SelectLine(int line)
{
    // An index below zero or past the last row is ignored.
    if (line < 0 || static_cast<unsigned>(line) >= m_list->GetCount())
        return;
    m_selecting = true;
    m_list->SetSelection(line);
    m_selecting = false;
}

void CFindingsWindow::ChooseLine(int line)
{
    // A negative index, such as the list box's "no selection", does nothing.
    if (line >= 0)
        m_findings.ShowFinding(line);
}

void CFindingsWindow::CloseList()
{
    m_findings.Close();
    // Destroy on a top-level window is deferred, so the flag marks the window closed until it is
    // really gone.
    m_closed = true;
    Destroy();
}

void CFindingsWindow::Discard()
{
    m_closed = true;
    Destroy();
}

void CFindingsWindow::RecheckList()
{
    // The markers are removed before the action runs the check, which places the markers again.
    m_findings.RemoveMarkers();
    if (m_recheckAction)
        m_recheckAction();
}
