// Measuring with the real fonts: the same numbers as a paint's own measurement, kept
// per font, direction and text.
#include "model/PaintSupport.h"
#include "model/RecordingDevice.h"
#include "model/WxTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

LOGFONT Font(int height, const char* face, int weight = FW_NORMAL)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfFaceName = wxString::FromUTF8(face);
    return lf;
}

// What CContext::GetTextExtent answers during a paint at the zoom.
CDoublePoint PaintExtent(const LOGFONT& font, const wxString& text, int direction, double zoom)
{
    // The paint runs on an 8 by 8 white bitmap only to get a CContext at the given zoom. The
    // lambda writes the extent back through the captured size.
    CDoublePoint size;
    PaintOnWhiteBitmap(8, 8, [&](CContext& dc) {
        dc.SelectFont(font, direction);
        size = dc.GetTextExtent(text);
    }, zoom);
    return size;
}

}  // namespace

TEST(WxTextMeasurer, MatchesThePaintAtEveryZoom)
{
    // One measurer serves every case, so its cache carries over from case to case, as it would
    // across paints.
    CWxTextMeasurer measurer;
    const struct {
        LOGFONT font;
        const char* text;
        int direction;
    } cases[] = {
        {Font(-10, "Arial"), "R12", 3},
        {Font(-10, "Arial"), "R`12", 0},
        {Font(12, "Times New Roman", FW_BOLD), "Vout", 3},
        {Font(-7, "Courier New"), "WWWiii", 2},
        {Font(-10, "Arial"), "\xd0\xa0\xd0\xb5\xd0\xb7\xd0\xb8\xd1\x81\xd1\x82\xd0\xbe\xd1\x80", 3},
    };
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        // This is measured once, before the zoom loop. The paint must then give these same numbers
        // at 0.5, 1 and 3, so the paint's extent cannot change with zoom.
        const CDoublePoint got = measurer.Measure(c.font, text, c.direction);
        for (double zoom : {0.5, 1.0, 3.0}) {
            const CDoublePoint painted = PaintExtent(c.font, text, c.direction, zoom);
            EXPECT_DOUBLE_EQ(got.x, painted.x) << c.text << " at " << zoom;
            EXPECT_DOUBLE_EQ(got.y, painted.y) << c.text << " at " << zoom;
        }
        // Both sides answering zero would match trivially. Requiring a positive size rules that
        // out.
        EXPECT_GT(got.x, 0) << c.text;
        EXPECT_GT(got.y, 0) << c.text;
    }
}

TEST(WxTextMeasurer, ProportionalFontsDifferFromTheFixedMetrics)
{
    CWxTextMeasurer measurer;
    const LOGFONT arial = Font(-10, "Arial");
    // Arial is proportional: six W's come out more than twice as wide as six i's.
    const double wide = measurer.Measure(arial, wxS("WWWWWW"), 3).x;
    const double narrow = measurer.Measure(arial, wxS("iiiiii"), 3).x;
    EXPECT_GT(wide, 2 * narrow);
    // The fixed metrics give both the same width.
    EXPECT_EQ(MeasureTextFixed(arial, wxS("WWWWWW"), 3).x, MeasureTextFixed(arial, wxS("iiiiii"), 3).x);
    // A larger font measures larger.
    EXPECT_GT(measurer.Measure(Font(-20, "Arial"), wxS("WWWWWW"), 3).x, 1.5 * wide);
}

TEST(WxTextMeasurer, KeepsEachFontDirectionAndTextOnce)
{
    CWxTextMeasurer measurer;
    const LOGFONT arial = Font(-10, "Arial");
    // CachedTexts counts one entry per distinct font, direction and text. The first measurement
    // adds one entry.
    const CDoublePoint first = measurer.Measure(arial, wxS("R1"), 3);
    EXPECT_EQ(measurer.CachedTexts(), 1u);
    // Asking again for the same font, direction and text adds nothing and returns the same size.
    const CDoublePoint again = measurer.Measure(arial, wxS("R1"), 3);
    EXPECT_EQ(measurer.CachedTexts(), 1u);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.y, again.y);
    measurer.Measure(arial, wxS("R1"), 0);        // another direction
    measurer.Measure(arial, wxS("R2"), 3);        // another text
    measurer.Measure(Font(-11, "Arial"), wxS("R1"), 3);   // another font
    // The one entry from before plus three new ones makes 4. The face name and height are part of
    // the font's key.
    EXPECT_EQ(measurer.CachedTexts(), 4u);
}
