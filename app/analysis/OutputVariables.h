#pragma once
// The output-variable text the analysis dialogs share: a multi-line edit in
// a framed box, one plot per line (where the dialog asks for them, rows
// marked "1-й", "2-й", "3-й", "..."), with the buttons that put the design's
// labels into it and add the currents of the voltage sources. A part of a
// dialog, not a dialog of its own: the dialog owns it and says what it reads
// before and after the buttons act.
#include <wx/string.h>

#include <functional>

#include "netlist/SpiceAnalysis.h"

class wxSizer;
class wxTextCtrl;
class wxWindow;

class COutputVariables {
public:
    // The button ids of the dialog resources.
    static constexpr int kUpdateLabels = 1575;
    static constexpr int kAddCurrents = 1580;

    // Whether the rows are marked beside the edit.
    enum class Marks { Bare, Rows };

    // Adds the box to sizer with the edit under editId; parent is the dialog.
    // The box's title is "Графики для выходных переменных" unless given.
    COutputVariables(wxWindow* parent, wxSizer* sizer, int editId, Marks marks, const wxString& title = wxString());

    void SetLists(const CAnalysisLists& lists) { m_lists = lists; }
    const CAnalysisLists& GetLists() const { return m_lists; }
    // The text shown in the edit (set without a change event).
    void SetText(const wxString& text);
    // The edit's text with its lines ended by CR LF, as the options keep it,
    // whatever line ends the toolkit's edit hands back.
    wxString GetText() const;
    wxTextCtrl* GetEdit() const { return m_edit; }

    // After "Обновить метки" has put the labels in: the dialog reads its
    // fields. Before "Добавить токи" adds the currents: the dialog reads its
    // fields; false stops the button (a field was refused).
    void SetAfterUpdateLabels(std::function<void()> run) { m_afterUpdate = std::move(run); }
    void SetBeforeAddCurrents(std::function<bool()> run) { m_beforeAdd = std::move(run); }

private:
    wxTextCtrl* m_edit = nullptr;
    CAnalysisLists m_lists;
    std::function<void()> m_afterUpdate;
    std::function<bool()> m_beforeAdd;
};
