// Lines on the real device: solid lines stroked straight on cairo must land on the
// same pixels, with the same shades, as the DC's own line drawing with the round caps
// and joins the device asks of it.
#include "model/WxDrawDevice.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <climits>
#include <vector>

namespace {

struct LineCase {
    const char* name;
    std::vector<CPoint> points;
    bool closed;
    int width;
    COLORREF colour;
};

// Paints on white with two coloured blocks already there (lines blend with what is under
// their edges), clipped to clip when it is not empty.
template <class PaintFn>
wxImage PaintOnWhite(PaintFn&& paint, const wxRect& clip = wxRect())
{
    wxBitmap bitmap(120, 100, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    memory.SetPen(*wxTRANSPARENT_PEN);
    memory.SetBrush(wxBrush(wxColour(250, 200, 30)));
    memory.DrawRectangle(0, 0, 40, 100);
    memory.SetBrush(wxBrush(wxColour(20, 60, 90)));
    memory.DrawRectangle(60, 40, 60, 30);
    if (!clip.IsEmpty())
        memory.SetClippingRegion(clip);
    paint(memory);
    memory.DestroyClippingRegion();
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

int DifferentPixels(const wxImage& a, const wxImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differ += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y)
                || a.GetBlue(x, y) != b.GetBlue(x, y);
    return differ;
}

// The shape on the device, or on the DC with its own pen, clipped to clip.
wxImage OnDevice(const LineCase& c, const wxRect& clip = wxRect())
{
    return PaintOnWhite(
        [&](wxMemoryDC& memory) {
            CWxDrawDevice d(memory);
            if (!clip.IsEmpty())
                d.SetClipRect(CRect(clip.x, clip.y, clip.GetRight() + 1, clip.GetBottom() + 1));
            DevicePen pen;
            pen.width = c.width;
            pen.colour = c.colour;
            d.SetPen(pen);
            d.SetBrush(DeviceBrush{});
            if (c.closed)
                d.DrawPolygon(c.points.data(), static_cast<int>(c.points.size()));
            else if (c.points.size() == 2)
                d.DrawLine(c.points[0], c.points[1]);
            else
                d.DrawPolyline(c.points.data(), static_cast<int>(c.points.size()));
        },
        clip);
}

wxImage OnDC(const LineCase& c, const wxRect& clip = wxRect())
{
    return PaintOnWhite(
        [&](wxMemoryDC& memory) {
            wxPen pen(CWxDrawDevice::ToColour(c.colour), c.width, wxPENSTYLE_SOLID);
            pen.SetCap(wxCAP_ROUND);
            pen.SetJoin(wxJOIN_ROUND);
            memory.SetPen(pen);
            memory.SetBrush(*wxTRANSPARENT_BRUSH);
            std::vector<wxPoint> pts;
            for (const CPoint& p : c.points)
                pts.emplace_back(p.x, p.y);
            if (c.closed)
                memory.DrawPolygon(static_cast<int>(pts.size()), pts.data());
            else
                memory.DrawLines(static_cast<int>(pts.size()), pts.data());
        },
        clip);
}

TEST(WxDrawDeviceLines, SolidLinesMatchTheDCsOwnDrawing)
{
    const std::vector<LineCase> cases = {
        {"horizontal", {{10, 20}, {90, 20}}, false, 1, RGB(0, 0, 0)},
        {"vertical", {{30, 5}, {30, 80}}, false, 1, RGB(128, 0, 0)},
        {"diagonal", {{5, 5}, {100, 70}}, false, 1, RGB(0, 0, 255)},
        {"dot", {{50, 50}, {50, 50}}, false, 1, RGB(0, 0, 0)},
        {"corner", {{10, 10}, {60, 10}, {60, 70}}, false, 1, RGB(0, 128, 0)},
        {"rectangle", {{20, 20}, {80, 20}, {80, 60}, {20, 60}}, true, 1, RGB(0, 0, 0)},
        {"already closed", {{20, 20}, {80, 20}, {50, 60}, {20, 20}}, true, 1, RGB(0, 0, 0)},
        {"even width", {{10, 30}, {90, 30}, {90, 80}}, false, 2, RGB(255, 0, 0)},
        {"odd wide", {{10, 30}, {70, 90}, {100, 40}}, false, 5, RGB(0, 0, 128)},
        {"wide rectangle", {{15, 15}, {95, 15}, {95, 75}, {15, 75}}, true, 4, RGB(40, 80, 120)},
        {"leftward", {{90, 50}, {10, 50}}, false, 1, RGB(200, 30, 60)},
        {"upward", {{65, 95}, {65, 2}}, false, 1, RGB(10, 200, 60)},
        {"one pixel long", {{50, 45}, {51, 45}}, false, 1, RGB(0, 0, 0)},
        {"level at the edge", {{-5, 0}, {130, 0}}, false, 1, RGB(90, 0, 90)},
        {"upright at the edge", {{119, -3}, {119, 99}}, false, 1, RGB(90, 0, 90)},
        {"small rectangle", {{38, 38}, {40, 38}, {40, 41}, {38, 41}}, true, 1, RGB(0, 100, 200)},
        {"thin rectangle", {{10, 88}, {100, 88}, {100, 89}, {10, 89}}, true, 1, RGB(0, 0, 0)},
        {"one pixel square", {{30, 50}, {31, 50}, {31, 51}, {30, 51}}, true, 1, RGB(0, 0, 0)},
        {"one pixel high", {{45, 12}, {47, 12}, {47, 13}, {45, 13}}, true, 1, RGB(120, 0, 0)},
        {"one pixel wide", {{70, 5}, {71, 5}, {71, 12}, {70, 12}}, true, 1, RGB(0, 0, 120)},
        {"flat rectangle", {{10, 95}, {60, 95}, {60, 95}, {10, 95}}, true, 1, RGB(0, 0, 0)},
        {"rectangle the other way", {{20, 20}, {20, 60}, {80, 60}, {80, 20}}, true, 1, RGB(0, 0, 0)},
        {"rectangle off the picture", {{-10, -10}, {50, -10}, {50, 30}, {-10, 30}}, true, 1, RGB(255, 0, 0)},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const wxImage device = OnDevice(c);
        EXPECT_NE(DifferentPixels(device, PaintOnWhite([](wxMemoryDC&) {})), 0);
        EXPECT_EQ(DifferentPixels(device, OnDC(c)), 0);
    }
}

// Clipped, a line keeps only what the clip shows, as the DC clips its own.
TEST(WxDrawDeviceLines, ClippedLinesMatchTheDCsOwnClipping)
{
    const wxRect clip(30, 25, 50, 40);
    const std::vector<LineCase> cases = {
        {"level across", {{0, 40}, {119, 40}}, false, 1, RGB(0, 0, 0)},
        {"upright across", {{50, 0}, {50, 99}}, false, 1, RGB(0, 0, 200)},
        {"level outside", {{0, 10}, {119, 10}}, false, 1, RGB(0, 0, 0)},
        {"rectangle across the edge", {{10, 30}, {60, 30}, {60, 80}, {10, 80}}, true, 1, RGB(200, 0, 0)},
        {"end inside", {{60, 45}, {110, 45}}, false, 1, RGB(0, 0, 0)},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferentPixels(OnDevice(c, clip), OnDC(c, clip)), 0);
    }
}

// A pen wider than the int sums of the visible area would hold (a line style
// of 2,000,000,000 from a file) still draws: the line covers what it passes.
TEST(WxDrawDeviceLines, APenWiderThanAnyDevicePaintsWhatItCovers)
{
    for (const int width : {5000, 2000000000, INT_MAX}) {
        SCOPED_TRACE(width);
        const LineCase c{"wide", {{0, 50}, {119, 50}}, false, width, RGB(0, 128, 0)};
        const wxImage painted = OnDevice(c);
        EXPECT_EQ(painted.GetRed(90, 10), 0);
        EXPECT_EQ(painted.GetGreen(90, 10), 128);
        EXPECT_EQ(painted.GetBlue(90, 90), 0);
    }
}

}   // namespace
