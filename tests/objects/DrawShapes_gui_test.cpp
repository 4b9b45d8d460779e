// Rectangles, ellipses, polygons with arcs, hatched and solid fills, rulers and
// the origin painted through a real wx device into a bitmap: a few pixels are
// checked and the picture is saved for a look.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "model/PaintSupport.h"
#include "objects/DrawOrigin.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawRuler.h"
#include "objects/DrawSquare.h"
#include "objects/ShapeTestSupport.h"
#include "objects/SheetTestSupport.h"

namespace {

bool NearColour(const wxImage& img, int x, int y, COLORREF colour)
{
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return std::abs(img.GetRed(x, y) - r) < 40 && std::abs(img.GetGreen(x, y) - g) < 40 &&
           std::abs(img.GetBlue(x, y) - b) < 40;
}

int CountNear(const wxImage& img, int x0, int y0, int x1, int y1, COLORREF colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += NearColour(img, x, y, colour);
    return n;
}

TEST(ShapesPaint, ShapesOnAWxDevice)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    CFakeDesign design;
    CTavrinDoc sheet(&design);
    sheet.GetDetails().SetSheetSize(800, 600);
    CDesignOptions& options = sheet.GetOptions();
    const short blue = options.AddLineStyle(LineStyleRecord{0, 2, 0xFF0000}, -1);
    const short red = options.AddLineStyle(LineStyleRecord{0, 1, 0x0000FF}, -1);
    const short dashed = options.AddLineStyle(LineStyleRecord{2, 1, 0x008000}, -1);
    const short solidYellow = options.AddFillStyle(FillStyleRecord{0, 0x00FFFF}, -1);
    const short hatchGreen = options.AddFillStyle(FillStyleRecord{5, 0x00A000}, -1);
    const short hatchMagenta = options.AddFillStyle(FillStyleRecord{4, 0xFF00FF}, -1);

    std::vector<std::unique_ptr<CDrawingObject>> objects;
    auto square = [&](int kind, CDoublePoint a, CDoublePoint b, short style, short fill) {
        auto s = std::make_unique<CDrawSquare>(&sheet, kind);
        s->a = a;
        s->b = b;
        s->m_style = static_cast<std::uint16_t>(style);
        s->m_fill = static_cast<std::uint16_t>(fill);
        objects.push_back(std::move(s));
    };
    square(KIND_RECTANGLE, {40, 40}, {200, 140}, blue, solidYellow);
    square(KIND_RECTANGLE, {240, 40}, {400, 140}, red, hatchGreen);
    square(KIND_ELLIPSE, {440, 40}, {600, 140}, blue, hatchMagenta);
    square(KIND_ELLIPSE, {640, 40}, {760, 160}, dashed, 0);

    auto polygon = [&](CDoublePoint a, std::vector<PolygonVertex> v, short style, short fill) {
        auto p = std::make_unique<CDrawPolygon>(&sheet);
        p->a = a;
        p->m_style = static_cast<std::uint16_t>(style);
        p->m_fill = static_cast<std::uint16_t>(fill);
        p->SetVertices(std::move(v));
        objects.push_back(std::move(p));
    };
    polygon({40, 220}, {V(0, 0), V(160, 0), V(160, 120, 2), V(0, 120), V(0, 0)}, red, hatchGreen);
    polygon({260, 220}, {V(0, 0), V(120, 60, 1), V(0, 120, 2)}, blue, 0);          // open arcs
    polygon({440, 220}, {V(0, 120), V(80, 0), V(160, 120)}, blue, solidYellow);     // filled triangle

    auto ruler = std::make_unique<CDrawRuler>(&sheet, true);
    ruler->a = ruler->b = CDoublePoint(0, 420);
    objects.push_back(std::move(ruler));
    auto vertical = std::make_unique<CDrawRuler>(&sheet, false);
    vertical->a = vertical->b = CDoublePoint(700, 0);
    objects.push_back(std::move(vertical));
    auto origin = std::make_unique<CDrawOrigin>(&sheet);
    origin->a = origin->b = CDoublePoint(620, 480);
    objects.push_back(std::move(origin));

    const wxImage img = PaintOnWhiteBitmap(800, 560, [&](CContext& dc) {
        for (auto& o : objects)
            o->Paint(dc, o->GetKind() == KIND_ORIGIN ? PAINT_SELECTED : PAINT_NORMAL);
        objects[1]->DrawHandles(dc);  // the tracker on the hatched rectangle
    });

    // Solid yellow inside the first rectangle, its blue outline on the edge.
    EXPECT_TRUE(NearColour(img, 120, 90, 0x00FFFF));
    EXPECT_GT(CountNear(img, 38, 80, 43, 100, 0xFF0000), 10);
    // Hatched rectangle: green hatch lines with white between them.
    const int green = CountNear(img, 260, 60, 380, 120, 0x00A000);
    EXPECT_GT(green, 200);
    EXPECT_LT(green, 120 * 60 - 1000);
    // Hatched ellipse: magenta inside, white in the corner of its box.
    EXPECT_GT(CountNear(img, 500, 70, 540, 110, 0xFF00FF), 50);
    EXPECT_TRUE(NearColour(img, 443, 43, 0xFFFFFF));
    // The unfilled dashed ellipse leaves its middle white.
    EXPECT_TRUE(NearColour(img, 680, 100, 0xFFFFFF));
    // Filled triangle: yellow near its base, white beside its apex.
    EXPECT_TRUE(NearColour(img, 520, 320, 0x00FFFF));
    EXPECT_TRUE(NearColour(img, 450, 230, 0xFFFFFF));
    // The open arc polygon is not filled.
    EXPECT_TRUE(NearColour(img, 290, 280, 0xFFFFFF));
    EXPECT_GT(CountNear(img, 255, 215, 385, 345, 0xFF0000), 100);
    // The hatched polygon has green inside.
    EXPECT_GT(CountNear(img, 60, 240, 180, 320, 0x00A000), 100);
    // The rulers draw light grey lines across the window.
    EXPECT_GT(CountNear(img, 0, 419, 800, 422, 0xC8C8C8), 200);
    EXPECT_GT(CountNear(img, 699, 100, 702, 400, 0xC8C8C8), 100);

    EXPECT_TRUE(SavePicture(img, "shapes_paint"));
}

}  // namespace
