#include "model/TextMeasurer.h"

#include "model/RecordingDevice.h"

namespace {

CTextMeasurer*& Installed()
{
    static CTextMeasurer* measurer = nullptr;
    return measurer;
}

std::uint64_t g_generation = 0;

}  // namespace

CTextMeasurer& CTextMeasurer::Get()
{
    static CFixedTextMeasurer fixed;
    CTextMeasurer* measurer = Installed();
    return measurer ? *measurer : fixed;
}

CTextMeasurer* CTextMeasurer::Install(CTextMeasurer* measurer)
{
    CTextMeasurer* previous = Installed();
    Installed() = measurer;
    ++g_generation;
    return previous;
}

std::uint64_t CTextMeasurer::GetGeneration() { return g_generation; }

CDoublePoint CFixedTextMeasurer::Measure(const LOGFONT& font, const wxString& text, int direction)
{
    return MeasureTextFixed(font, text, direction);
}
