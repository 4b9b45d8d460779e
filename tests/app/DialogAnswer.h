#pragma once
// Modal dialogs in window tests are answered as a person would answer them:
// inside their modal call without ever being shown, or worked on the screen.
#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include "EditorWindows.h"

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

// Works the next modal dialog of type D on the screen, as a person does: the
// dialog's own modal loop runs, and act clicks and types into it once it is
// shown. A dialog act leaves open ends with wxID_ABORT, so a failing test
// never hangs.
template <class D>
class DialogOnScreen : public wxModalDialogHook {
public:
    explicit DialogOnScreen(std::function<void(D&)> act) : m_act(std::move(act)) { Register(); }
    ~DialogOnScreen() override
    {
        Unregister();
        EXPECT_TRUE(m_acted) << "no dialog to work";
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* wanted = dynamic_cast<D*>(dialog);
        if (!wanted || m_entered)
            return wxID_NONE;
        m_entered = true;
        wxTheApp->CallAfter([this, wanted] {
            WaitForCondition([wanted] { return wanted->IsShownOnScreen(); }, 3000);
            SettleEvents();
            m_act(*wanted);
            m_acted = true;
            if (wanted->IsModal())
                wanted->EndModal(wxID_ABORT);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(D&)> m_act;
    bool m_entered = false;
    bool m_acted = false;
};

// Presses the button of the dialog of type D that the command opens, then
// closes that dialog.
template <class D>
void PressInDialog(int command, int button, const std::function<void(int)>& run)
{
    bool pressed = false;
    wxTheApp->CallAfter([&] {
        D* dialog = LastTopLevel<D>();
        if (!dialog)
            return;
        wxCommandEvent press(wxEVT_BUTTON, button);
        press.SetEventObject(dialog->FindWindow(button));
        pressed = dialog->FindWindow(button) && dialog->FindWindow(button)->GetEventHandler()->ProcessEvent(press);
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    });
    run(command);
    EXPECT_TRUE(pressed) << "the dialog of command " << command << " showed its button " << button;
}

// Runs the command that opens the dialog of type D, calls one of its members
// there as a press of its button would, then closes the dialog.
template <class D>
void CallInDialog(int command, void (D::*press)(), const std::function<void(int)>& run)
{
    wxTheApp->CallAfter([press] {
        if (D* dialog = LastTopLevel<D>()) {
            (dialog->*press)();
            dialog->EndModal(wxID_CANCEL);
        }
    });
    run(command);
}
