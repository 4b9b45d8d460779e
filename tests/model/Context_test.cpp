// Drawing context over the recording device: pen/brush/font caches, scaling, text layout.
#include "model/Context.h"
#include "model/RecordingDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

namespace {

// Zoom with the origin at (0, 0), so a device coordinate is the model coordinate times the zoom.
CTransform Screen(double zoom)
{
    CTransform t;
    t.SetZoom(zoom);
    t.SetOriginXY(0, 0);
    return t;
}

// A negative height follows the LOGFONT sign convention; the recording device's fixed metrics use
// its magnitude.
LOGFONT Font(int height, int width = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfFaceName = wxS("Arial");
    lf.lfCharSet = 204;
    return lf;
}

} // namespace

TEST(ContextPens, CacheKeysAndPaintStates)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    // The same style, width and colour twice reuse one cached pen.
    ctx.SelectPen(0, 1, 0x123456, PAINT_NORMAL);
    ctx.SelectPen(0, 1, 0x123456, PAINT_NORMAL);
    EXPECT_EQ(ctx.PenCacheSize(), 1u);
    // The selected state adds a pen drawn in kSelectionColour in place of the given colour.
    ctx.SelectPen(0, 1, 0x123456, PAINT_SELECTED);
    EXPECT_EQ(ctx.PenCacheSize(), 2u);
    EXPECT_EQ(dev.CurrentPen().colour, kSelectionColour);
    // The key is (width, colour, style): each differing field makes a new pen.
    ctx.SelectPen(1, 1, 0x123456, PAINT_NORMAL);
    // The call above changed the style and this one the width, so each adds a pen: 4 in all.
    ctx.SelectPen(0, 3, 0x123456, PAINT_NORMAL);
    EXPECT_EQ(ctx.PenCacheSize(), 4u);
    // Two selected colours fold into one selection-coloured pen.
    ctx.SelectPen(0, 1, 0x654321, PAINT_SELECTED);
    EXPECT_EQ(ctx.PenCacheSize(), 4u);
}

TEST(ContextPens, PropertiesStateColour)
{
    struct Case { COLORREF in; COLORREF out; };
    // COLORREF holds red in the low byte; the expected pens are black when red + green + blue
    // reaches 384 and grey below it, and 0x00C0C0 (192 + 192) shows that 384 itself gives black.
    const Case cases[] = {
        {0xFFFFFF, 0x000000},   // white: black
        {0x0000FF, 0xC0C0C0},   // pure red: 255 < 384, grey
        {0x00FFFF, 0x000000},   // yellow: 510
        {0xFF0000, 0xC0C0C0},   // blue: 127
        {0x000000, 0xC0C0C0},
        {0x00C0C0, 0x000000},   // 192 + 192 = 384 exactly
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(1.0));
        ctx.SelectPen(0, 1, c.in, PAINT_PROPERTIES);
        EXPECT_EQ(dev.CurrentPen().colour, c.out) << std::hex << c.in;
    }
}

// Black-and-white pictures and prints: every pen, brush, filled rectangle and text
// colour is black in every paint state; switched off, the colours come back.
TEST(ContextPens, MonochromeDrawsEverythingBlack)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    ctx.SetMonochrome(true);
    for (int mode : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES}) {
        ctx.SelectPen(0, 1, 0x00FF00, mode);
        EXPECT_EQ(dev.CurrentPen().colour, 0x000000u) << mode;
    }
    // Solid and hatched brushes alike take black; a hatch keeps its kind and only loses its
    // colour.
    ctx.SelectBrush(0xFFFF00, 0);
    EXPECT_EQ(dev.CurrentBrush().colour, 0x000000u);
    ctx.SelectBrush(0x0000FF, 3);
    EXPECT_EQ(dev.CurrentBrush().colour, 0x000000u);
    EXPECT_EQ(dev.CurrentBrush().kind, DeviceBrush::Hatched);
    ctx.SetTextColor(0x123456);
    EXPECT_EQ(dev.CurrentTextColour(), 0x000000u);
    // FillRect's own colour argument is forced to black as well.
    ctx.FillRect(0, 0, 10, 10, 0xABCDEF);
    ASSERT_EQ(dev.RecordsOf(DrawRecord::FillRect).size(), 1u);
    EXPECT_EQ(dev.RecordsOf(DrawRecord::FillRect)[0].fillColour, 0x000000u);

    // Turning monochrome off must bring back the requested colours for pens, brushes and text.
    ctx.SetMonochrome(false);
    ctx.SelectPen(0, 1, 0x00FF00, PAINT_NORMAL);
    EXPECT_EQ(dev.CurrentPen().colour, 0x00FF00u);
    ctx.SelectBrush(0xFFFF00, 0);
    EXPECT_EQ(dev.CurrentBrush().colour, 0xFFFF00u);
    ctx.SetTextColor(0x123456);
    EXPECT_EQ(dev.CurrentTextColour(), 0x123456u);
}

TEST(ContextPens, WidthScalingOnScreenAndPrinting)
{
    struct Case { double width; double zoom; bool printing; int expected; };
    // On screen width 1 stays one pixel at any zoom and width 0 stays 0; other widths, and every
    // width when printing, are multiplied by the zoom with the fraction dropped: 3 x 0.5 = 1.5
    // gives 1, 5 x 0.9 = 4.5 gives 4, 1 x 0.5 printing gives 0.
    const Case cases[] = {
        {1, 4, false, 1}, {2, 4, false, 8}, {1, 4, true, 4}, {0, 4, false, 0}, {0, 4, true, 0},
        {3, 0.5, false, 1}, {5, 0.9, false, 4}, {1, 0.5, true, 0}, {10, 2.5, true, 25},
    };
    for (const Case& c : cases) {
        CRecordingDevice dev(c.printing);
        CContext ctx(&dev, Screen(c.zoom));
        ctx.SelectPen(0, c.width, 0, PAINT_NORMAL);
        EXPECT_EQ(dev.CurrentPen().width, c.expected) << c.width << " @" << c.zoom << " printing " << c.printing;
    }
}

TEST(ContextPens, DashPatterns)
{
    struct Case { int style; double zoom; std::vector<int> dashes; };
    // Lengths scale with the zoom: style 1 is 8 on and 8 off at zoom 1, 4 and 4 at 0.5, 16 and 16
    // at 2; style 8 is 4 and 4 at zoom 1, so 12 and 12 at zoom 3; style 9 stays 4 and 4 on the
    // device whatever the zoom, and 4 x 0.1 = 0.4 is raised to 1.
    const std::vector<Case> cases = {
        {0, 1, {}},
        {1, 0.5, {4, 4}},
        {1, 2, {16, 16}},
        {2, 1, {4, 4}},
        {3, 2, {16, 8, 8, 8}},
        {4, 1, {8, 4, 4, 4, 4, 4}},
        {8, 3, {12, 12}},
        {9, 0.5, {4, 4}},        // device pixels at every zoom
        {9, 7, {4, 4}},
        {10, 2, {8, 4, 3, 4}},
        {2, 0.1, {1, 1}},        // never shorter than a pixel
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(c.zoom));
        ctx.SelectPen(c.style, 1, 0x00AA00, PAINT_NORMAL);
        EXPECT_EQ(dev.CurrentPen().dashes, c.dashes) << "style " << c.style << " zoom " << c.zoom;
    }
}

TEST(ContextPens, UndefinedStylesDrawSolidInTheirOwnColour)
{
    for (int style : {5, 6, 7, 11, 255, -1}) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(1.0));
        // A dashed pen first, so the check shows the new style replaces its dashes instead of
        // keeping them.
        ctx.SelectPen(1, 3, 0x0000FF, PAINT_NORMAL);   // a dashed red pen first
        ctx.SelectPen(style, 2, 0x00FF00, PAINT_NORMAL);
        ctx.MoveTo(0, 0);
        ctx.LineTo(10, 0);
        // Each record copies the pen it was drawn with, so the last line's record shows the pen in
        // force.
        const DrawRecord& r = dev.Records().back();
        EXPECT_EQ(r.pen.colour, 0x00FF00u) << style;
        EXPECT_TRUE(r.pen.dashes.empty()) << style;
        EXPECT_EQ(r.pen.width, 2) << style;
    }
}

TEST(ContextBrushes, HatchCodes)
{
    struct Case { int code; DeviceBrush::Kind kind; int hatch; };
    // Codes 1 to 6 are the six hatches; 7 and any code outside 0 to 6 tested here give no brush.
    const Case cases[] = {
        {0, DeviceBrush::Solid, 0},       {1, DeviceBrush::Hatched, HS_HORIZONTAL},
        {2, DeviceBrush::Hatched, HS_VERTICAL}, {3, DeviceBrush::Hatched, HS_FDIAGONAL},
        {4, DeviceBrush::Hatched, HS_BDIAGONAL}, {5, DeviceBrush::Hatched, HS_CROSS},
        {6, DeviceBrush::Hatched, HS_DIAGCROSS}, {7, DeviceBrush::Null, 0},
        {-1, DeviceBrush::Null, 0},
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(1.0));
        ctx.SelectBrush(0x336699, c.code);
        EXPECT_EQ(dev.CurrentBrush().kind, c.kind) << c.code;
        if (c.kind == DeviceBrush::Hatched) {
            EXPECT_EQ(dev.CurrentBrush().hatch, c.hatch) << c.code;
        }
        if (c.kind != DeviceBrush::Null) {
            // A null brush has no colour to check.
            EXPECT_EQ(dev.CurrentBrush().colour, 0x336699u);
        }
    }
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    // Colour 1, hatch code 2 twice gives one cached brush; code 3 adds a second.
    ctx.SelectBrush(1, 2);
    ctx.SelectBrush(1, 2);
    ctx.SelectBrush(1, 3);
    EXPECT_EQ(ctx.BrushCacheSize(), 2u);
}

TEST(ContextFonts, HeightsWidthsAndEscapement)
{
    struct Case { int height; int width; double zoom; int direction; int devH; int devW; int refH; int refW; int esc; };
    // Device height is height x zoom with the fraction dropped but never below one pixel, sign
    // kept: -10 x 0.05 = -0.5 gives -1, -7 x 0.9 = -6.3 gives -6; the reference font is five times
    // the design size (-10 gives -50, width 3 gives 15); directions 0 and 1 run upward with
    // escapement 900.
    const Case cases[] = {
        {-10, 0, 0.05, 3, -1, 0, -50, 0, 0},   // at least one pixel
        {-10, 0, 2, 2, -20, 0, -50, 0, 0},
        {12, 0, 0.5, 3, 6, 0, 60, 0, 0},
        {12, 0, 0.01, 3, 1, 0, 60, 0, 0},
        {-7, 3, 2, 0, -14, 6, -35, 15, 900},
        {-7, 0, 0.9, 1, -6, 0, -35, 0, 900},
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(c.zoom));
        const LOGFONT lf = Font(c.height, c.width);
        ctx.SelectFont(lf, c.direction);
        // false selects the zoomed device font, true the reference font used for measuring.
        ctx.SelectCurrentFont(false);
        EXPECT_EQ(dev.CurrentFont().lfHeight, c.devH) << c.height << " @" << c.zoom;
        EXPECT_EQ(dev.CurrentFont().lfWidth, c.devW);
        EXPECT_EQ(dev.CurrentFont().lfEscapement, c.esc);
        EXPECT_EQ(dev.CurrentFont().lfQuality, ANTIALIASED_QUALITY);
        EXPECT_EQ(dev.CurrentFont().lfFaceName, wxS("Arial"));
        ctx.SelectCurrentFont(true);
        EXPECT_EQ(dev.CurrentFont().lfHeight, c.refH);
        EXPECT_EQ(dev.CurrentFont().lfWidth, c.refW);
        EXPECT_EQ(dev.CurrentFont().lfEscapement, c.esc);
    }
}

TEST(ContextFonts, CacheAndRecordLeftUntouched)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    LOGFONT lf = Font(-10);
    const LOGFONT before = lf;
    ctx.SelectFont(lf, 3);
    // Both measuring and drawing are done before the check, so neither may touch the record passed
    // in.
    ctx.GetTextExtent(wxS("Measure me"));
    ctx.DrawText(wxS("Measure me"), CDoublePoint(0, 0), 3);
    // Measuring must not write an average width back into the stored font record.
    EXPECT_EQ(lf, before);
    // Directions 3 and 2 are both horizontal, so they share one key and one cached font.
    ctx.SelectFont(lf, 2);   // same device font (horizontal both)
    EXPECT_EQ(ctx.FontCacheSize(), 1u);
    ctx.SelectFont(lf, 0);   // vertical: escapement differs
    EXPECT_EQ(ctx.FontCacheSize(), 2u);
    // The key leaves out fields that do not change the device font, so changing this one does not
    // add a font.
    lf.lfOutPrecision = 3;   // not part of the key
    ctx.SelectFont(lf, 0);
    EXPECT_EQ(ctx.FontCacheSize(), 2u);
}

TEST(ContextText, OverbarParsing)
{
    struct Case { const char* text; const char* visible; std::vector<bool> bars; };
    // A backquote overbars the next visible character; a run of backquotes acts as one, and a
    // trailing backquote is dropped with nothing to mark.
    const std::vector<Case> cases = {
        {"`RESET", "RESET", {true, false, false, false, false}},
        {"A``B", "AB", {false, true}},
        {"AB`", "AB", {false, false}},
        {"A`B`C", "ABC", {false, true, true}},
        {"``AB", "AB", {true, false}},
        {"", "", {}},
        {"`", "", {}},
    };
    for (const Case& c : cases) {
        const CContext::ParsedText p = CContext::ParseOverbars(wxString::FromUTF8(c.text));
        EXPECT_EQ(p.visible, wxString::FromUTF8(c.visible)) << c.text;
        EXPECT_EQ(p.overbar, c.bars) << c.text;
    }
}

TEST(ContextText, ExtentIgnoresBackquotes)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(0.7));
    ctx.SelectFont(Font(-10), 3);
    const CDoublePoint a = ctx.GetTextExtent(wxS("A"));
    const CDoublePoint qa = ctx.GetTextExtent(wxS("`A"));
    EXPECT_DOUBLE_EQ(a.x, qa.x);
    EXPECT_DOUBLE_EQ(a.y, qa.y);
    // Reference font 50 px: one glyph 30 px = 6 units wide, 10 units high, at any zoom.
    EXPECT_DOUBLE_EQ(a.x, 6.0);
    EXPECT_DOUBLE_EQ(a.y, 10.0);
}

TEST(ContextText, AnchorPerDirection)
{
    struct Case { int direction; CPoint anchor; int escapement; };
    // At zoom 1 a glyph is 0.6 x 10 = 6 px, so "ABC" is 18 px long: ending at the anchor puts the
    // start at x = 100 - 18 = 82, or for upward text at y = 50 + 18 = 68.
    const Case cases[] = {
        {3, {100, 50}, 0},     // starts at the anchor
        {2, {82, 50}, 0},      // ends at the anchor
        {0, {100, 50}, 900},   // upward, starts at the anchor
        {1, {100, 68}, 900},   // upward, ends at the anchor
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(1.0));
        ctx.SelectFont(Font(-10), c.direction);
        ctx.SetTextColor(0x112233);
        ctx.DrawText(wxS("ABC"), CDoublePoint(100, 50), c.direction);
        const auto texts = dev.RecordsOf(DrawRecord::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].points[0], c.anchor) << c.direction;
        EXPECT_EQ(texts[0].font.lfEscapement, c.escapement);
        EXPECT_EQ(texts[0].text, wxS("ABC"));
        EXPECT_EQ(texts[0].advances, (std::vector<int>{6, 6, 6}));
        EXPECT_EQ(texts[0].textAlign & TA_VERT_MASK, TA_BOTTOM);
        EXPECT_EQ(texts[0].textColour, 0x112233u);
        // Text is recorded with a transparent background even though the test never sets one.
        EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
    }
}

TEST(ContextText, AlignmentRestoredAfterDrawing)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    ctx.SetTextAlign(TA_CENTER | TA_BASELINE);
    ctx.SelectFont(Font(-10), 3);
    ctx.DrawText(wxS("X"), CDoublePoint(0, 0), 3);
    // DrawText sets its own alignment while drawing and must put back the caller's afterwards.
    EXPECT_EQ(dev.GetTextAlign(), TA_CENTER | TA_BASELINE);
}

TEST(ContextText, AdvancesFitReferenceWidth)
{
    // At zoom 0.3 a 10-unit font is 3 px high: glyphs 2 px wide on the device but 1.8
    // px at the reference size. Forty of them must not run 8 px too long.
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(0.3));
    ctx.SelectFont(Font(-10), 3);
    ctx.DrawText(wxString(40, 'A'), CDoublePoint(0, 0), 3);
    const auto texts = dev.RecordsOf(DrawRecord::Text);
    ASSERT_EQ(texts.size(), 1u);
    const auto& adv = texts[0].advances;
    ASSERT_EQ(adv.size(), 40u);
    const int sum = std::accumulate(adv.begin(), adv.end(), 0);
    // 40 x 1.8 = 72 px; 40 device-width glyphs of 2 px would give 80, outside the tolerance of 5.
    EXPECT_LE(std::abs(sum - 72), 5);
    for (int a : adv)
        EXPECT_TRUE(a == 1 || a == 2) << a;
}

TEST(ContextText, LongTextDrawsAndMeasuresWhole)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    ctx.SelectFont(Font(-10), 3);
    wxString text;
    for (int i = 0; i < 1000; ++i)
        text += (i % 50 == 0) ? wxS("`x") : wxS("y");
    const CDoublePoint ext = ctx.GetTextExtent(text);
    // Backquotes add nothing to the extent: 1000 glyphs of 6 units.
    EXPECT_DOUBLE_EQ(ext.x, 1000 * 6.0);
    ctx.DrawText(text, CDoublePoint(0, 0), 3);
    const auto texts = dev.RecordsOf(DrawRecord::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.length(), 1000u);
    EXPECT_EQ(texts[0].advances.size(), 1000u);
    EXPECT_EQ(dev.RecordsOf(DrawRecord::Line).size(), 20u);   // one overbar per 50
}

// The fixed metrics are 0.6 x height per character: a huge font times a long text
// runs past the int range, and must come out saturated, never wrapped.
TEST(ContextText, HugeFontsSaturateTheFixedMetrics)
{
    const wxString longText(wxS('W'), 40000);
    struct Case {
        int height, width;
        const wxString* text;
        int cx, cy;   // the device's extent
    };
    const wxString two = wxS("ab");
    // 40000 W at 0.6 x 100000 = 60000 px each runs far past INT_MAX and saturates; the height is
    // the magnitude, so INT_MIN saturates to INT_MAX too; a nonzero width is used per glyph, so a
    // width of INT_MIN saturates as well; -10 with "ab" gives 2 x 6 = 12.
    const Case cases[] = {
        {-100000, 0, &longText, INT_MAX, 100000},
        {100000, 0, &longText, INT_MAX, 100000},
        {INT_MIN, 0, &two, INT_MAX, INT_MAX},
        {INT_MAX, 0, &two, INT_MAX, INT_MAX},
        {-10, INT_MIN, &two, INT_MAX, 10},
        {-10, 0, &two, 12, 10},
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        dev.SetFont(Font(c.height, c.width));
        const CSize extent = dev.GetTextExtent(*c.text);
        EXPECT_EQ(extent.cx, c.cx) << c.height << " x " << c.text->length();
        EXPECT_EQ(extent.cy, c.cy) << c.height;
        std::vector<int> advances;
        // Even in saturated fonts each glyph must advance by at least one pixel.
        dev.GetCharAdvances(two, advances);
        for (int a : advances)
            EXPECT_GT(a, 0) << c.height;
    }
    // Through the context (the reference font is five times the design height).
    for (int height : {-100000, 100000, INT_MIN, INT_MAX}) {
        const CDoublePoint ext = MeasureTextFixed(Font(height), longText, 0);
        // The saturated reference extent is divided by the reference scale, so a long text in a
        // huge font measures INT_MAX / kReferenceScale units.
        EXPECT_DOUBLE_EQ(ext.x, INT_MAX / CContext::kReferenceScale) << height;
        EXPECT_GT(ext.y, 0) << height;
    }
}

TEST(ContextText, OverbarPlacement)
{
    struct Case { int direction; CPoint from; CPoint to; };
    // "A`BC" at (100, 50), zoom 1, glyphs 6 px: B spans 6..12 along the text;
    // the bar sits 9 px (10 units x 0.92) above the baseline edge.
    const Case cases[] = {
        {3, {106, 41}, {112, 41}},
        {2, {88, 41}, {94, 41}},
        {0, {91, 44}, {91, 38}},
        {1, {91, 62}, {91, 56}},
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(1.0));
        ctx.SelectFont(Font(-10), c.direction);
        ctx.DrawText(wxS("A`BC"), CDoublePoint(100, 50), c.direction);
        const auto lines = dev.RecordsOf(DrawRecord::Line);
        ASSERT_EQ(lines.size(), 1u) << c.direction;
        EXPECT_EQ(lines[0].points[0], c.from) << c.direction;
        EXPECT_EQ(lines[0].points[1], c.to) << c.direction;
        EXPECT_EQ(lines[0].pen.colour, kSelectionColour);
    }
}

TEST(ContextText, EmptyTextDrawsNothing)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    ctx.SelectFont(Font(-10), 3);
    ctx.DrawText(wxEmptyString, CDoublePoint(1, 1), 3);
    // A lone backquote leaves no visible text, so like the empty string it produces no record.
    ctx.DrawText(wxS("`"), CDoublePoint(1, 1), 3);
    EXPECT_TRUE(dev.Records().empty());
}

TEST(ContextShapes, PolygonWithTwoPointsIsALine)
{
    const FillStyleRecord fill{3, 0x0000FF};
    struct Case { std::vector<CDoublePoint> pts; const FillStyleRecord* fill; DrawRecord::Kind kind; };
    // Two points make a polyline even with a fill; without a fill a closed shape is also drawn as
    // a polyline.
    const std::vector<Case> cases = {
        {{{0, 0}, {10, 0}}, &fill, DrawRecord::Polyline},
        {{{0, 0}, {10, 0}, {10, 10}}, &fill, DrawRecord::Polygon},
        {{{0, 0}, {10, 0}, {10, 10}}, nullptr, DrawRecord::Polyline},
    };
    for (const Case& c : cases) {
        CRecordingDevice dev;
        CContext ctx(&dev, Screen(2.0));
        ctx.SelectPen(0, 1, 0, PAINT_NORMAL);
        ctx.DrawPolygon(c.pts, 5, 1, c.fill);
        ASSERT_EQ(dev.Records().size(), 1u);
        const DrawRecord& r = dev.Records()[0];
        EXPECT_EQ(r.kind, c.kind);
        ASSERT_EQ(r.points.size(), c.pts.size());
        // Offset (5, 1) is added first and then scaled: (0 + 5) x 2 = 10, (0 + 1) x 2 = 2.
        EXPECT_EQ(r.points[0], CPoint(10, 2));   // offset applied, then zoom 2
        if (c.kind == DrawRecord::Polygon) {
            EXPECT_EQ(r.brush.kind, DeviceBrush::Hatched);
            EXPECT_EQ(r.brush.hatch, HS_FDIAGONAL);
            // The brush origin is the shape's first device point, so hatch lines stay put when the
            // shape moves.
            EXPECT_EQ(r.brushOrigin, CPoint(10, 2));   // hatching attached to the shape
        }
    }
}

TEST(ContextShapes, MarkerTrackerDotsAndBezier)
{
    CRecordingDevice dev;
    CContext ctx(&dev, Screen(1.0));
    ctx.DrawMarker(50, 40);
    ASSERT_EQ(dev.Records().size(), 1u);
    const DrawRecord& m = dev.Records()[0];
    EXPECT_EQ(m.kind, DrawRecord::Ellipse);
    // The marker spans 6 px each side of its centre: (50 + 6, 40 + 6) and (50 - 6, 40 - 6), drawn
    // in green with no fill.
    EXPECT_EQ(m.points[0], CPoint(56, 46));   // r = 10, q = 6
    EXPECT_EQ(m.points[1], CPoint(44, 34));
    EXPECT_EQ(m.pen.colour, 0x00FF00u);
    EXPECT_EQ(m.brush.kind, DeviceBrush::Null);

    dev.Clear();
    ctx.DrawEllipseRect(10, 10, 20, 20);
    // The second corner comes out one pixel past the given (20, 20).
    EXPECT_EQ(dev.Records()[0].points[1], CPoint(21, 21));

    dev.Clear();
    ctx.DrawTracker(CDoubleRect(30, 30, 10, 10));
    const auto frame = dev.RecordsOf(DrawRecord::Polyline);
    ASSERT_EQ(frame.size(), 1u);
    // The dashed frame around corners 10 and 30 is drawn one pixel outside them, with eight filled
    // squares as handles.
    EXPECT_EQ(frame[0].points[0], CPoint(9, 9));
    EXPECT_EQ(frame[0].points[2], CPoint(31, 31));
    EXPECT_FALSE(frame[0].pen.dashes.empty());
    EXPECT_EQ(dev.RecordsOf(DrawRecord::FillRect).size(), 8u);

    dev.Clear();
    const CDoublePoint bez[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    ctx.DrawBezier(bez, 4);
    const auto curve = dev.RecordsOf(DrawRecord::Polyline);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].points.front(), CPoint(0, 0));
    EXPECT_EQ(curve[0].points.back(), CPoint(100, 0));
    int maxY = 0;
    for (const CPoint& p : curve[0].points)
        maxY = std::max(maxY, p.y);
    // At t = 0.5 the cubic's y is (0 + 3 x 100 + 3 x 100 + 0) / 8 = 75.
    EXPECT_EQ(maxY, 75);   // the curve's apex at t = 0.5
}

TEST(ContextState, SymbolFrameAndRestore)
{
    CRecordingDevice dev;
    {
        CContext ctx(&dev, Screen(1.0));
        // Creating the context saves the device state once; destroying it restores it.
        EXPECT_EQ(dev.StateDepth(), 1);
        // Returns the origin in force so it can be put back after the symbol is drawn.
        const CDoublePoint old = ctx.SetPageOrientation(100, 50, 20, 10, 1);
        ctx.Rectangle(0, 0, 20, 10);
        ctx.SetOriginNoOrientation(old);
        ctx.SelectPen(1, 5, 0xFF, PAINT_NORMAL);
        ctx.SetTextAlign(TA_RIGHT);
        const auto rects = dev.RecordsOf(DrawRecord::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        CRect r(rects[0].points[0].x, rects[0].points[0].y, rects[0].points[1].x, rects[0].points[1].y);
        // Normalized because an orientation can swap the recorded corners; the rectangle must land
        // at offset (100, 50).
        r.NormalizeRect();
        EXPECT_EQ(r, CRect(100, 50, 120, 60));
    }
    // The context hands the device back as it found it.
    EXPECT_EQ(dev.StateDepth(), 0);
    EXPECT_TRUE(dev.CurrentPen().dashes.empty());
    EXPECT_EQ(dev.GetTextAlign(), TA_LEFT | TA_TOP);
}
