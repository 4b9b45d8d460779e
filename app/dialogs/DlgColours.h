#pragma once
// The colours dialog ("Используемые цвета"): the seven colours a sheet paints
// its wires, buses, junctions, no-connect marks, power symbols, pins and
// background in, each on a button drawn in its colour. It edits a copy; OK
// puts the copy into the sheet's table and stores it as the user's colours.
#include <wx/dialog.h>

#include <array>
#include <functional>

#include "model/UserColor.h"

class wxBitmapButton;
class wxColourData;

class CDlgColours : public wxDialog {
public:
    enum : int { kDefaults = 1056 };
    struct Button {
        int id;
        unsigned label;  // string-table id of the text beside the button
        int colour;  // a CUserColor id
    };
    static const std::array<Button, 7>& Buttons();

    CDlgColours(wxWindow* parent, CUserColor& target);

    // Asks for a colour, starting from the data's colour; true when one was
    // chosen (it is then the data's colour). The desktop's colour dialog,
    // whose answer GTK reads from its own window after the modal run, so
    // tests put a chooser of their own here. Returns the previous chooser.
    using Chooser = std::function<bool(wxWindow* owner, wxColourData& data)>;
    static Chooser SetColourChooser(Chooser chooser);

    // The colour a button shows now.
    COLORREF GetShown(int colourId) const { return m_working.Get(colourId); }
    // What OK does: the target takes the colours and they are stored.
    void Accept();

private:
    void PickColour(int colourId);
    void ShowColours();

    CUserColor& m_target;
    CUserColor m_working;
    // The custom colours of the desktop's colour dialog: this dialog's own,
    // black on every run.
    std::array<wxColour, 16> m_custom;
    std::array<wxBitmapButton*, 7> m_buttons{};
};
