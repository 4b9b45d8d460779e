#pragma once
// Checks and pictures of the property window's panels for the window tests.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "EditorWindows.h"

// Every control of the panel lies whole inside it at the default font.
// Controls that show a text of their own have at least the width it needs.
// The window shows the whole panel.
inline void ExpectControlsInside(wxWindow& panel)
{
    const wxRect inside(wxPoint(0, 0), panel.GetClientSize());
    for (wxWindow* child : panel.GetChildren()) {
        if (!child->IsShown())
            continue;
        EXPECT_TRUE(inside.Contains(child->GetRect()))
            << child->GetLabel().utf8_str() << " id " << child->GetId() << " at " << child->GetRect().x << ","
            << child->GetRect().y << " " << child->GetRect().width << "x" << child->GetRect().height;
        // The language's cast: wx's converts before it checks.
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
            dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child)) {
            EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel().utf8_str() << " is cut";
        }
    }
    if (wxWindow* window = panel.GetParent()) {
        EXPECT_EQ(window->GetClientSize(), panel.GetSize());
    }
}

// A picture of the property window. It starts beside the main window's right
// edge and may reach past the screen's: it is brought whole onto the screen
// for the picture and put back.
inline void ShowWhole(wxWindow& window, const wxString& name)
{
    const wxPoint place = window.GetPosition();
    window.Move(wxPoint(40, 40));
    SettleEvents();
    SaveScreenshot(&window, name);
    window.Move(place);
    SettleEvents();
}

