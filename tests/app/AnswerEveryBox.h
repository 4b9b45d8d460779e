#pragma once
// The editor's real message boxes, answered as a person would while one of
// these lives: the given buttons in turn, then "No" to the rest; their texts
// are kept. Headless, the boxes would go to standard error unanswered.
#include <utility>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "app/widgets/MessageBoxes.h"
#include "platform/ResourceMessage.h"

class AnswerEveryBox : public wxModalDialogHook {
public:
    explicit AnswerEveryBox(std::vector<int> answers = {}) : m_answers(std::move(answers))
    {
        m_previous = pelmar::SetMessageHandler({});
        InstallMessageBoxes();
        Register();
    }
    ~AnswerEveryBox() override
    {
        Unregister();
        pelmar::SetMessageHandler(m_previous);
    }
    std::vector<wxString> texts;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        texts.push_back(box->GetMessage());
        return texts.size() <= m_answers.size() ? m_answers[texts.size() - 1] : wxID_NO;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<int> m_answers;
    pelmar::MessageHandler m_previous;
};
