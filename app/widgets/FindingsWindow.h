#pragma once
// The findings window: the modeless window over the run's findings list
// (netlist/FindingsList), which CFindingsDisplay makes and keeps while it is
// shown, captioned "Проверка схемы" over a rules check's lines and "Поиск"
// over a find's. Choosing a line shows and selects its marker;
// selecting a marker on a sheet chooses its line; "Закрыть" closes the list
// and removes every marker; "Перепроверить" (shown for rules-check lists)
// removes the markers and runs the check again.
#include <wx/dialog.h>

#include <functional>

class CFindingsList;
class wxListBox;
class wxButton;

class CFindingsWindow : public wxDialog {
public:
    // Runs the check again (null: the list came from a find).
    using Recheck = std::function<void()>;

    // The window over the list; recheck runs the check again (null: the list
    // came from a find). It destroys itself when it is closed.
    CFindingsWindow(wxWindow* owner, CFindingsList& findings, Recheck recheck);

    // Shows the list's lines, under the caption of what filled them.
    void Fill();
    // Chooses a line without acting on it (a marker was selected on a sheet).
    void SelectLine(int line);

    // What "Перепроверить" runs from now on (the check that filled the list
    // last); whether the button shows stays as the window opened.
    void SetRecheck(Recheck recheck) { m_recheckAction = std::move(recheck); }
    // The list was forgotten (its design went away): the window goes and
    // touches nothing.
    void Discard();

    wxListBox* GetList() const { return m_list; }
    wxButton* GetRecheckButton() const { return m_recheck; }
    // What the window does when its line is chosen, and its two buttons.
    void ChooseLine(int line);
    void CloseList();
    void RecheckList();
    // Closed: it is on its way out and shows nothing any more.
    bool IsClosed() const { return m_closed; }

private:
    CFindingsList& m_findings;
    wxListBox* m_list = nullptr;
    wxButton* m_recheck = nullptr;
    Recheck m_recheckAction;
    bool m_selecting = false;
    bool m_closed = false;
};
