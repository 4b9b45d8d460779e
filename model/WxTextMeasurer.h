#pragma once
// Measures text with the real fonts, on a memory device context of its own, exactly as
// a paint's CContext::GetTextExtent does (the reference font does not depend on the
// zoom, so one measurement serves every view). Results are kept per font, direction and
// text for the life of the measurer: objects measure the same few labels over and over.
// Needs the GUI toolkit to be running; the editor installs one at start.
#include "model/LogFont.h"
#include "model/TextMeasurer.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <map>
#include <memory>
#include <unordered_map>

class CWxDrawDevice;

class CWxTextMeasurer : public CTextMeasurer {
public:
    CWxTextMeasurer();
    ~CWxTextMeasurer() override;

    CDoublePoint Measure(const LOGFONT& font, const wxString& text, int direction) override;

    // Texts measured and kept (for checks of the cache).
    size_t CachedTexts() const;

private:
    // Past this many texts of one font the font's entries are dropped and measured
    // again as asked: a long editing session must not grow without bound.
    static constexpr size_t kMaxTextsPerFont = 100000;

    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    std::unique_ptr<CWxDrawDevice> m_device;
    // Key: the font record with its escapement replaced by the direction code.
    std::map<LOGFONT, std::unordered_map<wxString, CDoublePoint>, LogFontKeyLess> m_cache;
};
