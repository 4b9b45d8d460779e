#pragma once
// How objects measure text outside a paint (boxes for picking, repaint areas, pin and
// field layout). The libraries have no display, so by default text is measured with the
// fixed metrics of the recording device (MeasureTextFixed): file round-trips and tests
// see the same numbers on every machine. The editor installs a measurer over real fonts
// at start (CWxTextMeasurer, model/WxTextMeasurer.h), so what objects measure matches
// what a paint draws. Tests install their own through the same setter.
#include "model/DoublePoint.h"

#include <wx/string.h>

#include <cstdint>

struct LOGFONT;

class CTextMeasurer {
public:
    virtual ~CTextMeasurer() = default;

    // The size in design units of the text (backquotes removed) in the font record
    // (design units) and text direction, as CContext::GetTextExtent gives it.
    virtual CDoublePoint Measure(const LOGFONT& font, const wxString& text, int direction) = 0;

    // The installed measurer; the fixed metrics when none is installed.
    static CTextMeasurer& Get();
    // Installs a measurer (null: back to the fixed metrics) and returns the previous
    // one. The caller keeps ownership and uninstalls it before destroying it.
    static CTextMeasurer* Install(CTextMeasurer* measurer);
    // Changes with every Install: sizes measured before may no longer hold.
    static std::uint64_t GetGeneration();
};

// The fixed metrics of the recording device; the default.
class CFixedTextMeasurer : public CTextMeasurer {
public:
    CDoublePoint Measure(const LOGFONT& font, const wxString& text, int direction) override;
};

// Measures with the installed measurer.
inline CDoublePoint MeasureText(const LOGFONT& font, const wxString& text, int direction)
{
    return CTextMeasurer::Get().Measure(font, text, direction);
}
