/*
 * Turns a stored font description into a wxFont, runs the toolkit's font dialog from it and, on
 * OK, writes the choice back into the same description. Heights convert between stored negative
 * pixel heights and points through the dc's vertical pixels per inch.
 */
#include "app/dialogs/FontDialog.h"

#include "model/LogFont.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>

#include <cmath>

namespace {

// Stored font heights are pixels of a 96 dpi screen (10 points = -13).
int ScreenDpi(wxDC* dc)
{
    if (dc && dc->IsOk()) {
        const int dpi = dc->GetPPI().y;
        if (dpi > 0)
            return dpi;
    }
    // A null or unready dc, or one reporting no positive density, falls back to 96.
    return 96;
}

}  // namespace

bool RunFontDialog(wxWindow* owner, wxDC* dc, LOGFONT& font)
{
    const int dpi = ScreenDpi(dc);
    int points = 10;
    // A zero height keeps 10 points; otherwise the magnitude converts, e.g. -13 at 96 dpi gives
    // 13*72/96 = 9.75, rounded to 10.
    if (font.lfHeight != 0)
        points = static_cast<int>(std::lround(std::abs(static_cast<double>(font.lfHeight)) * 72.0 / dpi));
    // A tiny height such as -1 at 96 dpi rounds to 0 points; the floor keeps the size positive.
    if (points < 1)
        points = 1;

    wxFontInfo info(points);
    info.FaceName(font.lfFaceName).Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0)
        .Strikethrough(font.lfStrikeOut != 0);
    wxFont initial(info);
    // Weight 0 leaves the wxFont's default weight.
    if (font.lfWeight > 0)
        initial.SetNumericWeight(font.lfWeight);

    wxFontData data;
    data.SetInitialFont(initial);
    data.EnableEffects(true);
    data.SetShowHelp(false);
    data.SetRange(5, 128);  // a hint only: the size is not limited

    wxFontDialog dialog(owner, data);
    // Cancel leaves the description untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The chosen size becomes a negative pixel height below: 10 points at 96 dpi gives
    // -lround(10*96/72) = -13.
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return false;

    // Members the dialog does not show (escapement, charset, precision, ...) stay.
    font.lfHeight = -static_cast<int>(std::lround(chosen.GetFractionalPointSize() * dpi / 72.0));
    font.lfWidth = 0;
    font.lfWeight = chosen.GetNumericWeight();
    // Any style other than normal counts as italic.
    font.lfItalic = chosen.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    font.lfUnderline = chosen.GetUnderlined() ? 1 : 0;
    font.lfStrikeOut = chosen.GetStrikethrough() ? 1 : 0;
    font.lfFaceName = chosen.GetFaceName();
    return true;
}
