#pragma once
// Controls of a dialog a test fills in: found by id, and radio buttons, check
// boxes and buttons clicked the way the toolkit would (value set, event sent).
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/window.h>

template <class T>
T* Control(wxWindow& dialog, int id)
{
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

inline void Click(wxWindow& dialog, int id, bool checked = true)
{
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event;
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
        event.SetEventType(wxEVT_RADIOBUTTON);
    } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
        box->SetValue(checked);
        event.SetEventType(wxEVT_CHECKBOX);
    } else if (dynamic_cast<wxButton*>(control)) {
        event.SetEventType(wxEVT_BUTTON);
    }
    event.SetId(id);
    event.SetInt(checked ? 1 : 0);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}
