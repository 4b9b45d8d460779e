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

namespace {

CFindingsWindow* g_window = nullptr;

}  // namespace

CFindingsWindow::CFindingsWindow(wxWindow* owner, Recheck recheck)
    : wxDialog(owner, wxID_ANY, pelmar::LoadResourceString(3051), wxDefaultPosition, wxSize(620, 220),
               wxCAPTION | wxRESIZE_BORDER),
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
        if (!m_selecting)
            ChooseLine(event.GetSelection());
    });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseList(); });
    m_recheck->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RecheckList(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseList(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            CloseList();
        else
            event.Skip();
    });
}

CFindingsWindow::~CFindingsWindow()
{
    if (g_window == this)
        g_window = nullptr;
}

CFindingsWindow* CFindingsWindow::Get() { return g_window; }

CFindingsWindow* CFindingsWindow::Show(wxWindow* owner, Recheck recheck)
{
    if (!g_window) {
        g_window = new CFindingsWindow(owner, std::move(recheck));
        g_window->wxDialog::Show();
    }
    g_window->Fill();
    return g_window;
}

void CFindingsWindow::Fill()
{
    m_list->Clear();
    for (const wxString& line : CFindingsList::Get().GetLines()) {
        wxString shown = line;
        shown.Trim();  // the lines of some findings end with a new line
        m_list->Append(shown);
    }
}

void CFindingsWindow::SelectLine(int line)
{
    if (!g_window || line < 0 || static_cast<unsigned>(line) >= g_window->m_list->GetCount())
        return;
    g_window->m_selecting = true;
    g_window->m_list->SetSelection(line);
    g_window->m_selecting = false;
}

void CFindingsWindow::ChooseLine(int line)
{
    if (line >= 0)
        CFindingsList::Get().ShowFinding(line);
}

void CFindingsWindow::CloseList()
{
    CFindingsList::Get().Close();
    g_window = nullptr;
    Destroy();
}

void CFindingsWindow::RecheckList()
{
    CFindingsList::Get().RemoveMarkers();
    if (m_recheckAction)
        m_recheckAction();
}

int RunRulesCheckInEditor(CTavrinMultiDoc& design, wxWindow* owner, bool showAlways)
{
    design.SelectEditTool();
    const auto mask = static_cast<unsigned>(RegReadInt(wxS("ERC"), static_cast<int>(CRulesCheck::kDefaultMask)));
    wxBusyCursor wait;
    CRulesCheck check(mask);
    const int found = check.Run(design);
    check.GetReport().Show();
    if (found > 0 || showAlways) {
        CFindingsList& list = CFindingsList::Get();
        list.Open(&design, true);
        list.AddLines(check.TakeLinesToShow(showAlways));
        CTavrinMultiDoc* checked = &design;
        CFindingsWindow::Show(owner, [checked, owner] { RunRulesCheckInEditor(*checked, owner, true); });
    }
    if (CTavrinDoc* sheet = design.GetSheet(design.GetCurrentIndex()))
        sheet->RedrawAllViews();
    return found;
}
