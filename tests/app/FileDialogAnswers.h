#pragma once
// The toolkit's file dialogs in window tests, answered on the screen as a
// person answers them.
#include <wx/modalhook.h>
#include <wx/string.h>

#include <vector>

// Answers the file dialogs in turn on the screen, as a person does: a path
// is chosen in the dialog, an empty answer (or none left) cancels it. What
// each dialog offered is kept.
class FileDialogAnswers : public wxModalDialogHook {
public:
    explicit FileDialogAnswers(std::vector<wxString> answers = {}) : m_answers(std::move(answers)) { Register(); }
    ~FileDialogAnswers() override { Unregister(); }

    struct Offered {
        wxString wildcard;
        wxString name;  // the proposed file name
    };
    std::vector<Offered> offered;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxString> m_answers;
    wxDialog* m_onScreen = nullptr;
};
