/*
 * Routes the static Get, Install and GetGeneration calls to one installed-service holder over
 * CTextMeasurer with CFixedTextMeasurer as its default, and implements the default with the
 * recording device's fixed metrics.
 */
#include "model/TextMeasurer.h"

#include "model/RecordingDevice.h"
#include "platform/InstalledService.h"

namespace {
using Installed = CInstalledService<CTextMeasurer, CFixedTextMeasurer>;
}

CTextMeasurer& CTextMeasurer::Get() { return Installed::Get(); }

CTextMeasurer* CTextMeasurer::Install(CTextMeasurer* measurer) { return Installed::Install(measurer); }

std::uint64_t CTextMeasurer::GetGeneration() { return Installed::GetGeneration(); }

CDoublePoint CFixedTextMeasurer::Measure(const LOGFONT& font, const wxString& text, int direction)
{
    return MeasureTextFixed(font, text, direction);
}
