// Text on the real device: a text drawn with advances goes out in as few calls as its
// advances allow, and must look as it did when every character was drawn on its own.
#include "model/PaintSupport.h"
#include "model/WxDrawDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using pixel_test::Ink;

// Paints straight onto the device of a white bitmap.
template <class PaintFn>
wxImage PaintOnDevice(int width, int height, PaintFn&& paint)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        CWxDrawDevice device(memory);
        paint(device);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Share of the ink of a that has ink of b within near pixels.
double Covered(const wxImage& a, const wxImage& b, int near = 1)
{
    int ink = 0, covered = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (!Ink(a, x, y))
                continue;
            ++ink;
            bool found = false;
            for (int dy = -near; dy <= near && !found; ++dy)
                for (int dx = -near; dx <= near && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.GetWidth() && v < b.GetHeight() && Ink(b, u, v);
                }
            covered += found;
        }
    return ink ? double(covered) / ink : 1.0;
}

int InkCount(const wxImage& img)
{
    return pixel_test::InkIn(img, 0, 0, img.GetWidth(), img.GetHeight());
}

LOGFONT TurnedFont(int height, int escapement)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfFaceName = wxS("Arial");
    return lf;
}

}  // namespace

TEST(WxDeviceText, RunsLookLikeCharacterByCharacter)
{
    enum Spread { Natural, Wider, Narrower, Uneven };
    const struct {
        const char* text;
        int height;
        int escapement;
        Spread spread;
        // How near (pixels) the run's ink is to the ink drawn one by one.
        int near = 1;
    } cases[] = {
        {"R123", -14, 0, Natural},
        {"LM358 U`1", -14, 0, Natural},
        // The font kerns AV, VA, Ty and Wa, the advances of single characters do not:
        // the run keeps the font's spacing, the difference spread evenly over it
        // instead of tearing the text at each pair, so glyphs sit up to two pixels
        // from where they are drawn one by one.
        {"AVAVA Type Wave", -20, 0, Natural, 2},
        {"\xd0\xa0\xd0\xb5\xd0\xb7\xd0\xb8\xd1\x81\xd1\x82\xd0\xbe\xd1\x80 R1", -14, 0, Natural},
        {"Vout = 12 V", -14, 0, Wider},
        {"Vout = 12 V", -14, 0, Narrower},
        {"HELLO WORLD", -11, 0, Uneven},
        {"UPWARD 42", -14, 900, Natural},
        {"UPWARD 42", -14, 900, Wider},
    };
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        std::vector<int> advances;
        auto draw = [&](CWxDrawDevice& device, bool oneByOne) {
            device.SetFont(TurnedFont(c.height, c.escapement));
            device.SetTextColour(0x000000);
            device.SetBkMode(TRANSPARENT);
            device.SetTextAlign(TA_BOTTOM | TA_LEFT);
            if (advances.empty()) {
                device.GetCharAdvances(text, advances);
                for (size_t i = 0; i < advances.size(); ++i)
                    switch (c.spread) {
                    case Wider: advances[i] += 3; break;
                    case Narrower: advances[i] = std::max(1, advances[i] - 1); break;
                    case Uneven: advances[i] += static_cast<int>(i % 3) - 1; break;
                    default: break;
                    }
            }
            const CPoint at(20, 140);
            if (!oneByOne) {
                device.DrawText(text, at, &advances);
                return;
            }
            int acc = 0;
            for (size_t i = 0; i < text.length(); ++i) {
                const CPoint p = c.escapement ? CPoint(at.x, at.y - acc) : CPoint(at.x + acc, at.y);
                if (text[i] != ' ')
                    device.DrawText(wxString(text[i]), p, nullptr);
                acc += advances[i];
            }
        };
        const wxImage runs = PaintOnDevice(420, 160, [&](CWxDrawDevice& d) { draw(d, false); });
        const wxImage single = PaintOnDevice(420, 160, [&](CWxDrawDevice& d) { draw(d, true); });
        SCOPED_TRACE(c.text);
        const int inkRuns = InkCount(runs), inkSingle = InkCount(single);
        ASSERT_GT(inkSingle, 20);
        EXPECT_NEAR(inkRuns, inkSingle, inkSingle * 0.1);
        EXPECT_GE(Covered(runs, single, c.near), 0.97);
        EXPECT_GE(Covered(single, runs, c.near), 0.97);
    }
}

TEST(WxDeviceText, WhatCannotBeSeenIsSkippedAndWhatCrossesTheEdgeIsDrawn)
{
    const wxImage img = PaintOnDevice(200, 100, [](CWxDrawDevice& device) {
        device.SetFont(TurnedFont(-14, 0));
        device.SetTextColour(0x000000);
        device.SetBkMode(TRANSPARENT);
        device.SetTextAlign(TA_BOTTOM | TA_LEFT);
        // Partly inside on the left edge: its visible part is drawn.
        device.DrawText(wxS("WWWWWW"), CPoint(-30, 50), nullptr);
        // Far outside: skipped before any drawing.
        device.DrawText(wxS("FAR"), CPoint(5000, 5000), nullptr);
        std::vector<int> advances(3, 9);
        device.DrawText(wxS("ABC"), CPoint(100, 90), &advances);
        // A line from far outside across the picture, and one wholly outside.
        DevicePen pen;
        pen.width = 2;
        device.SetPen(pen);
        device.DrawLine(CPoint(-5000, 10), CPoint(5000, 10));
        device.DrawLine(CPoint(-5000, -10), CPoint(5000, -10));
    });
    EXPECT_GT(pixel_test::InkIn(img, 0, 8, 200, 13), 300);
    EXPECT_GT(pixel_test::InkIn(img, 0, 30, 40, 52), 10);
    EXPECT_GT(pixel_test::InkIn(img, 100, 70, 130, 92), 10);
}

// A text too tall for the font library (a font of a damaged file, at the
// largest zoom) draws what it can or nothing, and leaves the device drawing:
// the texts and lines painted after it show as on a device that never met it.
TEST(WxDeviceText, ATextTooTallToDrawLeavesTheRestDrawn)
{
    for (const int height : {-25000, -250000, -5000000, 25000, INT_MIN + 1}) {
        SCOPED_TRACE(height);
        const wxImage img = PaintOnDevice(200, 100, [height](CWxDrawDevice& device) {
            device.SetTextColour(0x000000);
            device.SetBkMode(TRANSPARENT);
            device.SetTextAlign(TA_BOTTOM | TA_LEFT);
            device.SetFont(TurnedFont(height, 0));
            device.DrawText(wxS("OUT"), CPoint(150, 98), nullptr);
            device.SetFont(TurnedFont(-14, 0));
            device.DrawText(wxS("ABC"), CPoint(10, 50), nullptr);
            DevicePen pen;
            pen.width = 2;
            device.SetPen(pen);
            device.DrawLine(CPoint(0, 80), CPoint(120, 80));
        });
        EXPECT_GT(pixel_test::InkIn(img, 8, 30, 60, 52), 10) << "the text after it";
        EXPECT_GT(pixel_test::InkIn(img, 0, 78, 120, 83), 150) << "the line after it";
    }
}
