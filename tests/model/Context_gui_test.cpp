// Drawing context on a real wx device: paints into a bitmap and checks pixels.
#include "model/Context.h"
#include "model/PaintSupport.h"
#include "model/WxDrawDevice.h"

#include <gtest/gtest.h>
#include <wx/fontenum.h>

namespace {

bool Near(const wxImage& img, int x, int y, COLORREF c, int tol = 60)
{
    return std::abs(img.GetRed(x, y) - int(GetRValue(c))) <= tol && std::abs(img.GetGreen(x, y) - int(GetGValue(c))) <= tol
        && std::abs(img.GetBlue(x, y) - int(GetBValue(c))) <= tol;
}

using pixel_test::Ink;
using pixel_test::InkIn;

} // namespace

TEST(ContextPaint, LinesPolygonsHatchAndText)
{
    LOGFONT lf;
    lf.lfHeight = -14;
    lf.lfFaceName = wxS("Arial");
    const wxImage img = PaintOnWhiteBitmap(320, 240, [&](CContext& ctx) {
        // A thick red line along y = 20.
        ctx.SelectPen(0, 3, RGB(255, 0, 0), PAINT_NORMAL);
        ctx.MoveTo(10, 20);
        ctx.LineTo(300, 20);
        // A solid blue triangle.
        const FillStyleRecord solid{0, RGB(0, 0, 255)};
        ctx.SelectPen(0, 1, RGB(0, 0, 255), PAINT_NORMAL);
        ctx.DrawPolygon({{20, 40}, {100, 40}, {60, 110}}, 0, 0, &solid);
        // A cross-hatched green square, transparent between the hatch lines.
        const FillStyleRecord hatch{5, RGB(0, 160, 0)};
        ctx.SetBkMode(TRANSPARENT);
        ctx.SelectPen(0, 1, RGB(0, 0, 0), PAINT_NORMAL);
        ctx.DrawPolygon({{130, 40}, {210, 40}, {210, 110}, {130, 110}}, 0, 0, &hatch);
        // A dashed line (style 1 at zoom 1: 8 on, 8 off).
        ctx.SelectPen(1, 2, RGB(0, 0, 0), PAINT_NORMAL);
        ctx.MoveTo(10, 130);
        ctx.LineTo(300, 130);
        // Horizontal and upward text.
        ctx.SelectFont(lf, 3);
        ctx.SetTextColor(RGB(0, 0, 0));
        ctx.DrawText(wxS("HELLO `WORLD"), CDoublePoint(20, 200), 3);
        ctx.SelectFont(lf, 0);
        ctx.DrawText(wxS("UPWARD"), CDoublePoint(280, 220), 0);
        ctx.DrawMarker(250, 60);
    });
    SavePicture(img, "context_gui_test");

    EXPECT_TRUE(Near(img, 150, 20, RGB(255, 0, 0)));
    EXPECT_TRUE(Near(img, 150, 28, RGB(255, 255, 255)));
    EXPECT_TRUE(Near(img, 60, 70, RGB(0, 0, 255)));
    EXPECT_TRUE(Near(img, 20, 100, RGB(255, 255, 255)));   // outside the triangle

    // Hatch: some of the square is green, much of it stays white.
    int green = 0, white = 0;
    for (int y = 45; y < 105; ++y)
        for (int x = 135; x < 205; ++x) {
            green += Near(img, x, y, RGB(0, 160, 0), 80);
            white += Near(img, x, y, RGB(255, 255, 255), 30);
        }
    EXPECT_GT(green, 400);
    EXPECT_GT(white, 1500);
    // The brush origin is the square's first point (130, 40): a horizontal hatch line
    // runs through y = 48, one row in between stays clear.
    EXPECT_TRUE(Near(img, 171, 48, RGB(0, 160, 0), 90));
    EXPECT_TRUE(Near(img, 171, 52, RGB(255, 255, 255), 40) || Near(img, 172, 52, RGB(255, 255, 255), 40));

    // Dashes: about half of the line is inked.
    int on = 0;
    for (int x = 20; x < 290; ++x)
        on += Ink(img, x, 130);
    EXPECT_GT(on, 270 * 3 / 10);
    EXPECT_LT(on, 270 * 7 / 10);

    // Horizontal text sits above its anchor and runs right.
    EXPECT_GT(InkIn(img, 20, 186, 140, 200), 100);
    EXPECT_EQ(InkIn(img, 0, 202, 140, 240), 0);
    // The overbar over W is drawn in the selection colour.
    int bar = 0;
    for (int y = 180; y < 200; ++y)
        for (int x = 60; x < 140; ++x)
            bar += Near(img, x, y, kSelectionColour, 40) && !Near(img, x, y, RGB(255, 255, 255), 40);
    EXPECT_GT(bar, 5);
    // Upward text lies left of its anchor and above it.
    EXPECT_GT(InkIn(img, 264, 150, 281, 220), 80);
    EXPECT_EQ(InkIn(img, 283, 150, 320, 240), 0);
    EXPECT_EQ(InkIn(img, 264, 223, 283, 240), 0);
    // The connection marker is a green ring.
    int ring = 0;
    for (int x = 252; x <= 258; ++x)
        ring += Near(img, x, 60, RGB(0, 255, 0), 120);
    EXPECT_GT(ring, 0);
    EXPECT_FALSE(Near(img, 250, 60, RGB(0, 255, 0), 120));   // hollow
}

TEST(ContextPaint, LongDashedLineAtHighZoomIsClippedNotWalked)
{
    const wxImage img = PaintOnWhiteBitmap(
        320, 240,
        [](CContext& ctx) {
            ctx.SelectPen(9, 1, RGB(0, 0, 0), PAINT_NORMAL);
            ctx.MoveTo(-1.0e5, 0.05);
            ctx.LineTo(1.0e5, 0.05);   // 2e8 pixels long; only the visible part is dashed
        },
        1000.0);
    int on = 0;
    for (int x = 0; x < 320; ++x)
        on += Ink(img, x, 50);
    EXPECT_GT(on, 100);
    EXPECT_LT(on, 220);
}

TEST(WxDrawDeviceFonts, MetricCompatibleFacesUsed)
{
    const wxString arial = CWxDrawDevice::MapFaceName(wxS("Arial"));
    const wxString courier = CWxDrawDevice::MapFaceName(wxS("Courier New"));
    if (!wxFontEnumerator::IsValidFacename(wxS("Liberation Sans")))
        GTEST_SKIP() << "Liberation fonts not installed";
    EXPECT_TRUE(arial == wxS("Arial") || arial == wxS("Liberation Sans"));
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename(arial));
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename(courier));
    EXPECT_EQ(CWxDrawDevice::MapFaceName(wxS("Some Unknown Face")), wxS("Some Unknown Face"));
}
