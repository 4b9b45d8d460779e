#pragma once
// Modal dialogs in window tests are answered inside their modal call, as a
// person would answer them, without ever being shown.
#include <gtest/gtest.h>

#include <functional>

#include <wx/dialog.h>
#include <wx/modalhook.h>

// Answers the next modal dialog of type D as a person would: act sets its
// controls and names the button pressed; the dialog is never shown.
template <class D>
class DialogAnswer : public wxModalDialogHook {
public:
    explicit DialogAnswer(std::function<int(D&)> act) : m_act(std::move(act)) { Register(); }
    ~DialogAnswer() override
    {
        Unregister();
        EXPECT_TRUE(m_answered) << "no dialog to answer";
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* wanted = dynamic_cast<D*>(dialog);
        if (!wanted || m_answered)
            return wxID_NONE;
        m_answered = true;
        return m_act(*wanted);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(D&)> m_act;
    bool m_answered = false;
};
