#pragma once
// The design template: it makes design documents (CDesignDocument) shown in
// sheet views (CTavrinView), and carries what the layers above the views add
// to every sheet view it makes: commands bound on the view (the SPICE
// commands), and who hears of each paint of a sheet (the start-up timing).
#include <wx/docview.h>

#include <functional>
#include <vector>

class CTavrinView;

class CSheetViewTemplate : public wxDocTemplate {
public:
    // A command of the sheet view: what it does, and whether it is enabled now.
    struct Command {
        int id;
        std::function<void(CTavrinView& view)> run;
        std::function<bool(CTavrinView& view)> enabled;
    };

    // documentClass and viewClass: CDesignDocument and CTavrinView.
    CSheetViewTemplate(wxDocManager* manager, const wxString& description, wxClassInfo* documentClass,
                       wxClassInfo* viewClass);

    // Views made from now on answer the command as their own.
    void AddCommand(Command command) { m_commands.push_back(std::move(command)); }
    const std::vector<Command>& GetCommands() const { return m_commands; }
    // Told each time a view paints some of its sheet on the screen; views made
    // from now on tell it.
    void SetPaintListener(std::function<void()> listener) { m_paintListener = std::move(listener); }
    const std::function<void()>& GetPaintListener() const { return m_paintListener; }

private:
    std::vector<Command> m_commands;
    std::function<void()> m_paintListener;
};
