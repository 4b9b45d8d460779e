// A text keeps the spacing its font gives it at every zoom: placed by advances
// from the reference font, it is never torn into groups with a gap between them
// wider than the font's own gaps.
#include "model/Context.h"
#include "model/PaintSupport.h"
#include "model/WxDrawDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pixel_test::Ink;

// The widest run of inkless columns between the first and last inked column.
int WidestGap(const wxImage& img)
{
    int widest = 0, gap = 0;
    bool started = false;
    for (int x = 0; x < img.GetWidth(); ++x) {
        bool inked = false;
        for (int y = 0; y < img.GetHeight() && !inked; ++y)
            inked = Ink(img, x, y);
        if (inked) {
            if (started)
                widest = std::max(widest, gap);
            started = true;
            gap = 0;
        } else {
            ++gap;
        }
    }
    return widest;
}

LOGFONT TextFont()
{
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfFaceName = wxS("Arial");
    return lf;
}

}  // namespace

TEST(TextSpacing, ATextIsNotTornApartAtAnyZoom)
{
    int looked = 0;
    for (const char* text : {"Rf/Rg", "Ku=1+Rf/Rg", "R1/R2+Rf/Rg"}) {
        for (int percent = 50; percent <= 125; percent += 5) {
            const double zoom = percent / 100.0;
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(percent) + " %");
            // Through the context: advances from the reference font, spread to the zoom.
            const wxImage placed = PaintOnWhiteBitmap(200, 50, [&](CContext& ctx) {
                ctx.SelectFont(TextFont(), 3);
                ctx.SetTextColor(RGB(0, 0, 0));
                ctx.DrawText(wxString::FromUTF8(text), CDoublePoint(10 / zoom, 35 / zoom), 3);
            }, zoom);
            // The same font at the same size as it lays the text out itself.
            const wxImage natural = PaintOnWhiteBitmap(200, 50, [&](CContext& ctx) {
                ctx.SelectFont(TextFont(), 3);
                ctx.SetTextColor(RGB(0, 0, 0));
                ctx.SetBkMode(TRANSPARENT);
                ctx.SetTextAlign(TA_BOTTOM | TA_LEFT);
                ctx.TextOut(10 / zoom, 35 / zoom, wxString::FromUTF8(text));
            }, zoom);
            ASSERT_GT(pixel_test::InkIn(placed, 0, 0, placed.GetWidth(), placed.GetHeight()), 20);
            // Spread evenly, a gap may grow by a pixel, never by more.
            EXPECT_LE(WidestGap(placed), WidestGap(natural) + 1);
            if (percent == 100 || percent == 75 || percent == 50) {
                SavePicture(placed, ("text-spacing-" + std::to_string(looked) + "-" + std::to_string(percent)).c_str());
            }
        }
        ++looked;
    }
}
