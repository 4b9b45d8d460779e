/*
 * Edits the seven sheet colours on m_working, a copy of the target, with one swatch button per row
 * of the Buttons() table. Each click runs PickColour for that row's colour id through the
 * replaceable chooser (the desktop colour dialog unless SetColourChooser swapped it), then
 * repaints every swatch. Defaults resets only the copy. OK runs Accept, which copies the colours
 * into the target and writes them out; closing any other way leaves the target untouched.
 */
#include "app/dialogs/DlgColours.h"

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/AcceptButton.h"
#include "model/WxDrawDevice.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the dialog's texts.
enum : unsigned {
    kColoursTitle = 3660,
    kColourFrame = 3661,
    kWireText = 3662,
    kBusText = 3663,
    kJunctionText = 3664,
    kNoConnectText = 3665,
    kPowerText = 3666,
    kPinText = 3667,
    kBackgroundText = 3668,
    kDefaultsText = 3669,
};

using pelmar::T;

// Packs the red, green and blue channels and drops any alpha.
COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

// A button's face: the colour inside a black frame.
wxBitmap Swatch(wxWindow* window, COLORREF colour)
{
    const wxSize size = window->FromDIP(wxSize(48, 16));
    // A 24-bit bitmap with no alpha channel.
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(CWxDrawDevice::ToColour(colour)));
    // The black pen draws the frame and the brush fills the inside with the colour.
    dc.DrawRectangle(0, 0, size.x, size.y);
    // The bitmap is deselected from the device context before it is used as a button face.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

CDlgColours::Chooser& ColourChooser()
{
    // A function-local static: the default chooser is made on first use and lasts for the program
    // run, so a chooser put in by SetColourChooser serves every later dialog.
    static CDlgColours::Chooser chooser = [](wxWindow* owner, wxColourData& data) {
        wxColourDialog dialog(owner, &data);
        // A cancelled dialog leaves data as it came in.
        if (dialog.ShowModal() != wxID_OK)
            return false;
        data = dialog.GetColourData();
        return true;
    };
    return chooser;
}

}  // namespace

CDlgColours::Chooser CDlgColours::SetColourChooser(Chooser chooser)
{
    // The current chooser is moved out to be returned, and then the new one takes its place.
    Chooser previous = std::move(ColourChooser());
    ColourChooser() = std::move(chooser);
    return previous;
}

const std::array<CDlgColours::Button, 7>& CDlgColours::Buttons()
{
    // The row order is the order on the dialog and the index into m_buttons.
    static const std::array<Button, 7> buttons = {{
        {1049, kWireText, CUserColor::COLOR_WIRE},
        {1055, kBusText, CUserColor::COLOR_BUS},
        {1050, kJunctionText, CUserColor::COLOR_JUNCTION},
        {1051, kNoConnectText, CUserColor::COLOR_NOCONNECT},
        {1054, kPowerText, CUserColor::COLOR_POWER},
        {1052, kPinText, CUserColor::COLOR_PIN},
        {1057, kBackgroundText, CUserColor::COLOR_BACKGROUND},
    }};
    return buttons;
}

CDlgColours::CDlgColours(wxWindow* parent, CUserColor& target)
    : wxDialog(parent, wxID_ANY, T(kColoursTitle)), m_target(target), m_working(target)
{
    // The custom-colour slots start black for each dialog.
    m_custom.fill(*wxBLACK);
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, T(kColourFrame));
    wxWindow* box = frame->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(10), FromDIP(4)));
    for (std::size_t i = 0; i < Buttons().size(); ++i) {
        const Button& b = Buttons()[i];
        m_buttons[i] = new wxBitmapButton(box, b.id, Swatch(this, m_working.Get(b.colour)));
        // The colour id is captured by value for each button's handler.
        m_buttons[i]->Bind(wxEVT_BUTTON, [this, colour = b.colour](wxCommandEvent&) { PickColour(colour); });
        grid->Add(m_buttons[i], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(box, wxID_ANY, T(b.label)), 0, wxALIGN_CENTER_VERTICAL);
    }
    frame->Add(grid, 0, wxALL, 6);

    wxBoxSizer* buttons = NewDialogButtonRow(this, dialog_text::kOk, dialog_text::kCancelText);
    auto* defaults = new wxButton(this, kDefaults, T(kDefaultsText));
    // Defaults goes first in the row, with a 16-pixel gap before OK.
    buttons->Insert(0, defaults, 0, wxRIGHT, 16);
    defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Only the working copy is reset; the target changes on OK alone.
        m_working.SetDefaults();
        ShowColours();
    });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(frame, 0, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    // Accept cannot fail, so OK always closes the dialog.
    BindAcceptButton(this, [this] {
        Accept();
        return true;
    });
}

void CDlgColours::PickColour(int colourId)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(CWxDrawDevice::ToColour(m_working.Get(colourId)));
    // All 16 custom slots go out to the chooser and come back after a choice, so they carry over
    // between picks within one dialog.
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, m_custom[static_cast<std::size_t>(i)]);
    // A cancelled choice leaves the starting colour.
    if (ColourChooser()(this, data)) {
        m_working.Set(colourId, ToColorRef(data.GetColour()));
        for (int i = 0; i < 16; ++i)
            m_custom[static_cast<std::size_t>(i)] = data.GetCustomColour(i);
    }
    ShowColours();
}

void CDlgColours::ShowColours()
{
    for (std::size_t i = 0; i < Buttons().size(); ++i)
        m_buttons[i]->SetBitmap(Swatch(this, m_working.Get(Buttons()[i].colour)));
    // Refresh followed by Update repaints the new swatches at once.
    Refresh();
    Update();
}

void CDlgColours::Accept()
{
    m_target = m_working;
    // The target takes every colour before they are stored.
    m_target.WriteRegistry();
}
