#include "app/widgets/LibraryRowNames.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/font.h>

#include "symbols/LibraryStoreNameSet.h"

namespace {

// The row's typewriter font whose cell (ascent and descent) is the height in
// pixels as this DC measures it. The toolkit sizes a font by whole points,
// which gives 16 and 14 pixels one size; the fraction set here keeps them
// apart.
wxFont RowFont(wxDC& dc, int height)
{
    wxFont font(wxFontInfo(wxSize(0, height)).Family(wxFONTFAMILY_MODERN).FaceName(wxS("Courier New")));
    dc.SetFont(font);
    const int cell = dc.GetCharHeight();
    if (cell > 0 && cell != height)
        font.SetFractionalPointSize(font.GetFractionalPointSize() * height / cell);
    return font;
}

}  // namespace

wxFont LibraryRowFont(wxDC& dc, bool name, double unit)
{
    return RowFont(dc, std::max(1, static_cast<int>((name ? 16 : 14) * unit)));
}

int PaintLibraryRowNames(wxDC& dc, const CLibraryStoreNameSet& element, int top, int rowHeight, double unit)
{
    const auto px = [unit](double units) { return static_cast<int>(units * unit); };
    const wxFont nameFont = LibraryRowFont(dc, true, unit);
    const wxFont descriptionFont = LibraryRowFont(dc, false, unit);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Texts stand on their line (the line is their bottom edge), the
    // description 16 units under the name; columns are measured with the
    // description's font, names included.
    const double height = rowHeight / unit;
    int x = px(5);
    double line = 20;
    int column = 0;
    for (const CLibraryStoreName& name : element.GetEntries()) {
        dc.SetFont(nameFont);
        dc.DrawText(name.m_name, x, top + px(line) - dc.GetCharHeight());
        dc.SetFont(descriptionFont);
        dc.DrawText(name.m_description, x, top + px(line + 16) - dc.GetCharHeight());
        column = std::max({column, dc.GetTextExtent(name.m_name).x, dc.GetTextExtent(name.m_description).x});
        line += 35;
        if (line > height - 40) {
            x += column + px(30);
            column = 0;
            line = 20;
        }
    }
    return std::max(x + column + px(30), px(250));
}
