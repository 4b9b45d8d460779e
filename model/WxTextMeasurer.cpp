/*
 * Measures text extents through a CContext over a CWxDrawDevice bound to a one-pixel memory
 * bitmap, and keeps each result per font with direction and per text; a font's kept texts are
 * emptied once there are kMaxTextsPerFont of them.
 */
#include "model/WxTextMeasurer.h"

#include "model/Context.h"
#include "model/Transform.h"
#include "model/WxDrawDevice.h"

CWxTextMeasurer::CWxTextMeasurer() : m_bitmap(1, 1), m_dc(m_bitmap)
{
    m_device = std::make_unique<CWxDrawDevice>(m_dc, false);
}

CWxTextMeasurer::~CWxTextMeasurer()
{
    m_device.reset();   // restores the DC before it goes
    m_dc.SelectObject(wxNullBitmap);
}

CDoublePoint CWxTextMeasurer::Measure(const LOGFONT& font, const wxString& text, int direction)
{
    LOGFONT key = font;
    key.lfEscapement = direction;
    auto& texts = m_cache[key];
    if (auto it = texts.find(text); it != texts.end())
        return it->second;
    // All of the font's kept texts are dropped at once, not the oldest one, and the new text is
    // then measured and added to the emptied map.
    if (texts.size() >= kMaxTextsPerFont)
        texts.clear();
    CContext dc(m_device.get(), CTransform());
    dc.SelectFont(font, direction);
    const CDoublePoint size = dc.GetTextExtent(text);
    texts.emplace(text, size);
    return size;
}

size_t CWxTextMeasurer::CachedTexts() const
{
    size_t n = 0;
    for (const auto& [font, texts] : m_cache)
        n += texts.size();
    return n;
}
