#include "app/widgets/PickColor.h"

#include <wx/colordlg.h>

#include <array>

#include "app/widgets/DialogParent.h"
#include "model/WxDrawDevice.h"

namespace {

constexpr int kCustomColours = 16;

// Black until the user sets them; the dialog's custom colours for the run.
std::array<COLORREF, kCustomColours>& CustomColours()
{
    static std::array<COLORREF, kCustomColours> colours{};
    return colours;
}

COLORREF FromColour(const wxColour& c)
{
    return static_cast<COLORREF>(c.Red()) | (static_cast<COLORREF>(c.Green()) << 8) |
           (static_cast<COLORREF>(c.Blue()) << 16);
}

}  // namespace

bool PickColor(COLORREF& colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(CWxDrawDevice::ToColour(colour));
    for (int i = 0; i < kCustomColours; ++i)
        data.SetCustomColour(i, CWxDrawDevice::ToColour(CustomColours()[i]));
    wxColourDialog dialog(DialogParent(), &data);
    const bool ok = dialog.ShowModal() == wxID_OK;
    // The custom colours the user changed are kept, whichever button ended it.
    const wxColourData& answer = dialog.GetColourData();
    for (int i = 0; i < kCustomColours; ++i)
        if (answer.GetCustomColour(i).IsOk())
            CustomColours()[i] = FromColour(answer.GetCustomColour(i));
    if (ok)
        colour = FromColour(answer.GetColour());
    return ok;
}
