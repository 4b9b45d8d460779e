#pragma once
// The findings window: the modeless window over the program's findings list
// (netlist/FindingsList). Choosing a line shows and selects its marker;
// selecting a marker on a sheet chooses its line; "Закрыть" closes the list
// and removes every marker; "Перепроверить" (shown for rules-check lists)
// removes the markers and runs the check again.
#include <wx/dialog.h>

#include <functional>

class CTavrinMultiDoc;
class wxListBox;
class wxButton;

class CFindingsWindow : public wxDialog {
public:
    // Runs the check again (null: the list came from a find).
    using Recheck = std::function<void()>;

    // Shows the list's lines in the program's window, made when there is none.
    static CFindingsWindow* Show(wxWindow* owner, Recheck recheck);
    // The window while it exists.
    static CFindingsWindow* Get();
    // Chooses a line without acting on it (a marker was selected on a sheet).
    static void SelectLine(int line);

    wxListBox* GetList() const { return m_list; }
    wxButton* GetRecheckButton() const { return m_recheck; }
    // What the window does when its line is chosen, and its two buttons.
    void ChooseLine(int line);
    void CloseList();
    void RecheckList();

private:
    CFindingsWindow(wxWindow* owner, Recheck recheck);
    ~CFindingsWindow() override;
    void Fill();

    wxListBox* m_list = nullptr;
    wxButton* m_recheck = nullptr;
    Recheck m_recheckAction;
    bool m_selecting = false;
};

// The rules check of the design as the editor runs it: the option mask from
// the settings ("ERC"), what building the nets met shown, the findings (or,
// with showAlways, the "no findings" line) listed in the findings window.
// Returns the number of markers placed.
int RunRulesCheckInEditor(CTavrinMultiDoc& design, wxWindow* owner, bool showAlways);
