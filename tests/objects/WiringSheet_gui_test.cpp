// A sheet of a few hundred wiring objects (wires, buses with entries, junction
// dots, power symbols, labels, no-connect crosses) painted through a real wx
// device: colours are checked where the objects lie and the picture is saved
// for a person to look at.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "model/PaintSupport.h"
#include "objects/DrawBusSlash.h"
#include "objects/DrawJunction.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawPower.h"
#include "objects/SheetTestSupport.h"

namespace {

int CountColour(const wxImage& img, int x0, int y0, int x1, int y1, COLORREF colour)
{
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += std::abs(img.GetRed(x, y) - r) < 60 && std::abs(img.GetGreen(x, y) - g) < 60 &&
                 std::abs(img.GetBlue(x, y) - b) < 60;
    return n;
}

TEST(WiringSheetPaint, HundredsOfWiringObjectsOnAWxDevice)
{
    CFakeDesign design;
    CTavrinDoc sheet(&design);
    std::vector<std::unique_ptr<CDrawingObject>> objects;
    auto line = [&](int kind, CDoublePoint a, CDoublePoint b) {
        auto w = std::make_unique<CDrawLine>(&sheet, kind);
        w->a = a;
        w->b = b;
        objects.push_back(std::move(w));
    };

    // A ladder of 12 rungs between two rails, each rung joined by dots and
    // ending in a ground symbol: 12 × (3 wires + 2 dots + 1 power) plus rails.
    line(KIND_WIRE, {40, 40}, {40, 520});
    line(KIND_WIRE, {400, 40}, {400, 520});
    for (int i = 0; i < 12; ++i) {
        const double y = 60 + i * 40;
        line(KIND_WIRE, {40, y}, {220, y});
        line(KIND_WIRE, {220, y}, {400, y});
        line(KIND_WIRE, {220, y}, {220, y + 20});
        for (double x : {40.0, 400.0}) {
            auto dot = std::make_unique<CDrawJunction>(&sheet);
            dot->a = dot->b = CDoublePoint(x, y);
            objects.push_back(std::move(dot));
        }
        auto ground = std::make_unique<CDrawPower>(&sheet);
        ground->a = ground->b = CDoublePoint(220, y + 20);
        ground->SetShape(i % 5);
        ground->SetDirection(1);
        objects.push_back(std::move(ground));
    }
    // A bus with 40 entries, each wire ending in a no-connect cross or a label.
    line(KIND_BUS, {480, 40}, {480, 520});
    for (int i = 0; i < 40; ++i) {
        const double y = 50 + i * 12;
        // The entry's anchor is its right-hand end; its slanted end meets the bus.
        auto entry = std::make_unique<CDrawBusSlash>(&sheet, 0);
        entry->a = CDoublePoint(500, y);
        entry->UpdateEnd();
        ASSERT_DOUBLE_EQ(entry->b.x, 480);
        const CDoublePoint end = entry->a;
        objects.push_back(std::move(entry));
        line(KIND_WIRE, end, {end.x + 60, end.y});
        if (i % 2) {
            auto cross = std::make_unique<CDrawNoConnect>(&sheet);
            cross->a = cross->b = CDoublePoint(end.x + 60, end.y);
            objects.push_back(std::move(cross));
        } else {
            auto label = std::make_unique<CDrawLabel>(&sheet);
            label->a = CDoublePoint(end.x + 60, end.y);
            label->SetText(wxString::Format("D%d", i));
            label->SetDirection(3);
            label->SetPinPoint(label->a);
            objects.push_back(std::move(label));
        }
    }
    // A field of short graphic lines fills the sheet up to a few hundred objects.
    for (int i = 0; i < 100; ++i)
        line(KIND_LINE, {700 + (i % 10) * 8.0, 60 + (i / 10) * 40.0}, {704 + (i % 10) * 8.0, 90 + (i / 10) * 40.0});
    ASSERT_GT(objects.size(), 250u);

    const wxImage img = PaintOnWhiteBitmap(820, 560, [&](CContext& dc) {
        for (auto& o : objects)
            o->Paint(dc, PAINT_NORMAL);
    });
    SavePicture(img, "wiring_sheet");

    const CUserColor& colours = sheet.GetOptions().GetColorTable();
    // The rails and rungs carry the wire colour, the bus its own, the dots theirs.
    EXPECT_GT(CountColour(img, 36, 100, 45, 500, colours.Get(CUserColor::COLOR_WIRE)), 300);
    EXPECT_GT(CountColour(img, 475, 100, 486, 500, colours.Get(CUserColor::COLOR_BUS)), 1000);
    EXPECT_GT(CountColour(img, 212, 52, 228, 68, colours.Get(CUserColor::COLOR_WIRE)), 15);
    EXPECT_GT(CountColour(img, 34, 54, 47, 67, colours.Get(CUserColor::COLOR_JUNCTION)), 20);
    // Labels draw their names in the label colour to the right of the wires.
    EXPECT_GT(CountColour(img, 540, 40, 640, 540, colours.Get(CUserColor::COLOR_LABEL)), 100);
    // Nothing is painted in the empty band between the ladder and the bus.
    EXPECT_EQ(CountColour(img, 420, 40, 470, 520, RGB(0, 0, 0)), 0);
}

}  // namespace
