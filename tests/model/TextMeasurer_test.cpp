// Which measurer objects use outside a paint: the fixed metrics until one is installed.
#include "model/RecordingDevice.h"
#include "model/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

// Answers a size that tells which call reached it.
class CountingMeasurer : public CTextMeasurer {
public:
    // Encodes the call in its answer: x is 100 per character plus the direction and y is the font
    // height, so 'abc' with direction 3 gives (303, -12).
    CDoublePoint Measure(const LOGFONT& font, const wxString& text, int direction) override
    {
        ++calls;
        return CDoublePoint(static_cast<double>(text.length()) * 100 + direction, font.lfHeight);
    }
    // Counts calls so a test can tell whether this measurer or the fixed metrics answered.
    int calls = 0;
};

LOGFONT ArialFont(int height)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfFaceName = wxS("Arial");
    return lf;
}

}  // namespace

TEST(TextMeasurer, DefaultIsTheFixedMetrics)
{
    // Install returns the measurer it replaces, so nullptr here shows none is left over from
    // another test.
    ASSERT_EQ(CTextMeasurer::Install(nullptr), nullptr);
    const struct {
        int height;
        const char* text;
        int direction;
    } cases[] = {{-10, "R12", 3}, {-10, "R`12", 0}, {14, "", 3}, {-7, "WWWiii", 2}};
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        // Each case goes through both the public entry point and the fixed metrics; with nothing
        // installed they must agree exactly, including for an empty text and a positive height.
        const CDoublePoint got = MeasureText(ArialFont(c.height), text, c.direction);
        const CDoublePoint fixed = MeasureTextFixed(ArialFont(c.height), text, c.direction);
        EXPECT_EQ(got.x, fixed.x) << c.text;
        EXPECT_EQ(got.y, fixed.y) << c.text;
    }
    // 0.6 x 10 design units per visible character; the backquote takes no room.
    EXPECT_DOUBLE_EQ(MeasureText(ArialFont(-10), wxS("R`12"), 3).x, 18.0);
}

TEST(TextMeasurer, InstalledMeasurerAnswersUntilRemoved)
{
    CountingMeasurer counting;
    EXPECT_EQ(CTextMeasurer::Install(&counting), nullptr);
    const CDoublePoint size = MeasureText(ArialFont(-12), wxS("abc"), 3);
    EXPECT_EQ(counting.calls, 1);
    EXPECT_DOUBLE_EQ(size.x, 303.0);
    EXPECT_DOUBLE_EQ(size.y, -12.0);
    EXPECT_EQ(&CTextMeasurer::Get(), &counting);

    // Removing the measurer returns it; afterwards the fixed metrics answer, and the count stays
    // at 1.
    EXPECT_EQ(CTextMeasurer::Install(nullptr), &counting);
    EXPECT_DOUBLE_EQ(MeasureText(ArialFont(-12), wxS("abc"), 3).x, MeasureTextFixed(ArialFont(-12), wxS("abc"), 3).x);
    EXPECT_EQ(counting.calls, 1);
}
