// The program's own cursors: every drawing renders at the sizes cursors come
// in, shows on light and dark ground, aims where its hotspot says, and points
// the way its resource means; the cursors are made once and a missing
// drawing falls back to the stock cursor.
#include <gtest/gtest.h>

#include <wx/cursor.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "app/widgets/ResourceCursors.h"
#include "res/Cursors.h"

namespace {

using namespace pelmar::res;

// What the point a cursor aims with is, relative to its drawing.
enum class Aim {
    // Each aim is checked against the hotspot in the switch below: Tip wants drawn pixels within
    // one pixel of it and none more than two pixels left of or above it, Centre wants the
    // drawing's bounds centred on it, and Lens wants a partly see-through light pixel ringed by
    // drawing.
    Tip,     // the top-left extreme of the drawing (an arrow's tip), drawn
    Centre,  // the middle of the drawing's bounds, drawn
    Lens,    // see-through, with the drawing all around it
};

struct GridPoint {
    int x, y;  // on the 32 x 32 design grid
};

// One row per cursor resource; the first test fails unless the rows' resources are exactly the ids
// CursorIds lists.
struct CursorCase {
    int resource;
    Aim aim;
    std::vector<GridPoint> drawn;  // must be covered
    std::vector<GridPoint> empty;  // must show what is under the cursor
};

const std::vector<CursorCase>& Cases()
{
    // A function-local static, so the table is built once on the first call and every test reads
    // the same rows.
    static const std::vector<CursorCase> cases = {
        {kCursorSizeNwse, Aim::Centre, {{8, 8}, {24, 24}, {16, 16}}, {{26, 6}, {6, 26}}},
        {kCursorSizeNesw, Aim::Centre, {{24, 8}, {8, 24}, {16, 16}}, {{6, 6}, {26, 26}}},
        {kCursorSizeNs, Aim::Centre, {{16, 5}, {16, 27}}, {{5, 16}, {27, 16}}},
        {kCursorSizeWe, Aim::Centre, {{5, 16}, {27, 16}}, {{16, 5}, {16, 27}}},
        {kCursorMove, Aim::Tip, {{4, 8}, {23, 23}, {23, 18}, {18, 23}, {28, 23}}, {{28, 4}, {4, 28}}},
        {kCursorZoom, Aim::Lens, {{13, 5}, {5, 13}, {26, 26}}, {{28, 4}, {4, 28}}},
        {kCursorNumber, Aim::Tip, {{4, 8}, {21, 20}, {25, 25}}, {{28, 4}, {4, 28}}},
        {kCursorDraw, Aim::Centre, {{16, 4}, {4, 16}, {28, 16}, {16, 28}, {16, 16}}, {{6, 6}, {26, 26}}},
        {kCursorArea, Aim::Tip, {{4, 8}, {17, 18}, {29, 28}}, {{28, 4}, {23, 23}}},
    };
    return cases;
}

// Alpha of at least half of full counts as covered; the faint rim of smoothed edges below that
// counts as see-through.
constexpr unsigned char kOpaque = 128;

struct Pixels {
    const wxImage& image;
    int size;

    bool Opaque(int x, int y) const
    {
        // Coordinates off the image count as see-through, so probes around a hotspot near an edge
        // never read outside the picture.
        return x >= 0 && y >= 0 && x < size && y < size && image.GetAlpha(x, y) >= kOpaque;
    }
    // Multiplies before dividing so truncation happens once: on a 32 grid, 5 at 24 pixels gives
    // 120 / 32 = 3.
    int Scaled(int grid) const { return grid * size / kCursorGrid; }
    bool OpaqueAt(GridPoint p) const { return Opaque(Scaled(p.x), Scaled(p.y)); }
};

TEST(ResourceCursorsTest, EveryDrawingRendersWithItsHotspotAtEverySize)
{
    // A set, so the display's own size is tested once when it equals 24, 32 or 48.
    std::set<int> sizes = {24, 32, 48, pelmar::CursorPixelSize()};
    std::set<int> covered;
    for (const CursorCase& c : Cases()) {
        covered.insert(c.resource);
        const std::optional<CursorDrawing> drawing = Cursor(c.resource);
        ASSERT_TRUE(drawing) << c.resource;
        for (int size : sizes) {
            SCOPED_TRACE(testing::Message() << "cursor " << c.resource << " at " << size << " pixels");
            const wxImage image = pelmar::ResourceCursorImage(c.resource, size);
            ASSERT_TRUE(image.IsOk());
            ASSERT_TRUE(image.HasAlpha());
            EXPECT_EQ(image.GetSize(), wxSize(size, size));
            ASSERT_TRUE(image.HasOption(wxIMAGE_OPTION_CUR_HOTSPOT_X));
            ASSERT_TRUE(image.HasOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y));
            const int hx = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X);
            const int hy = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y);
            // The hotspot must scale with the same truncating arithmetic as Scaled.
            EXPECT_EQ(hx, drawing->hotX * size / kCursorGrid);
            EXPECT_EQ(hy, drawing->hotY * size / kCursorGrid);

            const Pixels px{image, size};
            // Bounds start inverted so the first opaque pixel sets them.
            int minX = size, minY = size, maxX = -1, maxY = -1, dark = 0, light = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    if (!px.Opaque(x, y))
                        continue;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                    // Grey is the mean of the three channels; at 32 pixels at least 16 covered
                    // pixels must be dark and 16 light.
                    const int grey = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
                    dark += grey < 64;
                    light += grey > 192;
                }
            // Black against white: it shows on any ground.
            EXPECT_GE(dark, size / 2);
            EXPECT_GE(light, size / 2);
            // Looks for a covered pixel in the square of side 2 * reach + 1 around the hotspot.
            auto opaqueWithin = [&](int reach) {
                for (int y = hy - reach; y <= hy + reach; ++y)
                    for (int x = hx - reach; x <= hx + reach; ++x)
                        if (px.Opaque(x, y))
                            return true;
                return false;
            };
            switch (c.aim) {
            case Aim::Tip:
                EXPECT_TRUE(opaqueWithin(1));
                EXPECT_GE(minX, hx - 2);
                EXPECT_GE(minY, hy - 2);
                break;
            case Aim::Centre:
                EXPECT_TRUE(px.Opaque(hx, hy));
                // minX + maxX + 1 is twice the middle of the drawn span and 2 * hx + 1 twice the
                // hotspot pixel's middle, so the two may differ by 1.5 pixels: bounds 2..29 with
                // hx 16 give |32 - 33| = 1.
                EXPECT_LE(std::abs(minX + maxX + 1 - 2 * hx - 1), 3);
                EXPECT_LE(std::abs(minY + maxY + 1 - 2 * hy - 1), 3);
                break;
            case Aim::Lens: {
                // Light glass: the part seen through keeps its own colour.
                EXPECT_LT(image.GetAlpha(hx, hy), 200);
                EXPECT_GT(image.GetAlpha(hx, hy), 0);
                EXPECT_GT(image.GetRed(hx, hy), 192);
                // Ten grid units in pixels; walking out from the hotspot along each of the four
                // axis directions must hit drawing within that distance.
                const int reach = px.Scaled(10);
                auto ringToward = [&](int dx, int dy) {
                    for (int step = 1; step <= reach; ++step)
                        if (px.Opaque(hx + dx * step, hy + dy * step))
                            return true;
                    return false;
                };
                EXPECT_TRUE(ringToward(1, 0) && ringToward(-1, 0) && ringToward(0, 1) && ringToward(0, -1));
                break;
            }
            }
            for (const GridPoint& p : c.drawn)
                EXPECT_TRUE(px.OpaqueAt(p)) << "drawn at " << p.x << "," << p.y;
            for (const GridPoint& p : c.empty)
                EXPECT_FALSE(px.OpaqueAt(p)) << "empty at " << p.x << "," << p.y;
        }
    }
    // A cursor id with no table row, or a row whose id CursorIds lacks, makes the sets differ.
    const std::span<const int> ids = CursorIds();
    EXPECT_EQ(covered, std::set<int>(ids.begin(), ids.end()));
}

TEST(ResourceCursorsTest, EachCursorIsMadeOnceAtTheDisplaysSize)
{
    const int size = pelmar::CursorPixelSize();
    EXPECT_GE(size, 16);
    EXPECT_LE(size, 256);
    std::vector<wxCursor> made;
    for (const int resource : CursorIds()) {
        SCOPED_TRACE(resource);
        // A second call must give the same cursor, so each is made once and then handed out again;
        // it must also differ from every cursor made for an earlier id.
        const wxCursor& cursor = pelmar::ResourceCursor(resource, wxCURSOR_ARROW);
        ASSERT_TRUE(cursor.IsOk());
        EXPECT_TRUE(cursor.IsSameAs(pelmar::ResourceCursor(resource, wxCURSOR_ARROW)));
        for (const wxCursor& other : made)
            EXPECT_FALSE(cursor.IsSameAs(other));
        made.push_back(cursor);
    }
}

TEST(ResourceCursorsTest, AResourceWithoutADrawingFallsBackToTheStockCursor)
{
    // Ids with no drawing: no drawing, no image, yet ResourceCursor still returns a usable cursor,
    // the stock one passed in.
    for (const int resource : {0, 30982, 30992, -1}) {
        SCOPED_TRACE(resource);
        EXPECT_FALSE(Cursor(resource));
        EXPECT_FALSE(pelmar::ResourceCursorImage(resource, 32).IsOk());
        EXPECT_TRUE(pelmar::ResourceCursor(resource, wxCURSOR_CROSS).IsOk());
    }
    // Even a real drawing yields no image at size zero.
    EXPECT_FALSE(pelmar::ResourceCursorImage(kCursorMove, 0).IsOk());
}

}  // namespace
