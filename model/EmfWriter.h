#pragma once
// A drawing device that writes an enhanced metafile: whatever paints on it (a sheet, a
// selection) becomes metafile records in the device's pixels, for picture export and
// the clipboard. The reference device is a 96-dpi screen of the picture's size, so the
// picture's frame is its size in pixels. Text is measured by a device given at
// construction (the screen's metrics) or, without one, by the fixed rule of the
// recording device.
#include <map>
#include <tuple>
#include <vector>

#include <wx/string.h>

#include "model/DrawDevice.h"
#include "model/EmfFormat.h"

class CEmfWriter : public CDrawDevice {
public:
    // The largest side of a picture in pixels: the header keeps the size in
    // micrometres of the 96-dpi reference device in 32 bits (264.6 a pixel).
    static constexpr int kMaxSide = 8'000'000;

    // description: the text the header carries as the picture's description
    // (an empty text gives none). Each side is kept within 1 to kMaxSide.
    explicit CEmfWriter(CSize size, CDrawDevice* measure = nullptr, const wxString& description = wxString());

    // The finished metafile (the end record and the header's totals are written then).
    std::vector<BYTE> Finish();

    bool IsPrinting() const override { return false; }
    int SaveState() override;
    void RestoreState(int saved) override;
    void SetPen(const DevicePen& pen) override { m_state.pen = pen; }
    void SetBrush(const DeviceBrush& brush) override { m_state.brush = brush; }
    void SetFont(const LOGFONT& font) override;
    void SetTextColour(COLORREF colour) override { m_state.textColour = colour; }
    void SetBkColour(COLORREF colour) override { m_state.bkColour = colour; }
    void SetBkMode(int mode) override { m_state.bkMode = mode; }
    int SetTextAlign(int align) override;
    int GetTextAlign() const override { return m_state.align; }
    int SetROP2(int rop) override;
    void SetBrushOrigin(CPoint origin) override;
    void DrawLine(CPoint from, CPoint to) override;
    void DrawPolyline(const CPoint* points, int count) override;
    void DrawPolygon(const CPoint* points, int count) override;
    void DrawRectangle(const CRect& box) override;
    void DrawEllipse(const CRect& box) override;
    void DrawArc(const CRect& box, CPoint start, CPoint end) override;
    void FillRect(const CRect& box, COLORREF colour) override;
    void DrawImage(const wxImage& image, const CRect& box) override;
    void DrawText(const wxString& text, CPoint at, const std::vector<int>* advances) override;
    CSize GetTextExtent(const wxString& text) override;
    void GetCharAdvances(const wxString& text, std::vector<int>& advances) override;
    void SetClipRect(const CRect& box) override;
    void ResetClip() override;

private:
    struct State {
        DevicePen pen;
        DeviceBrush brush;
        LOGFONT font;
        COLORREF textColour = 0;
        COLORREF bkColour = 0xFFFFFF;
        int bkMode = OPAQUE;
        int align = TA_LEFT | TA_TOP;
        int rop = R2_COPYPEN;
    };
    // What the metafile's device context has selected (cleared by a restore).
    struct Selected {
        int pen = -1, brush = -1, font = -1;
        COLORREF textColour = 0xFFFFFFFF, bkColour = 0xFFFFFFFF;
        int bkMode = -1, align = -1;
    };

    // Record assembly.
    void Begin(std::uint32_t type);
    void Put32(std::uint32_t v);
    void PutI32(std::int32_t v) { Put32(static_cast<std::uint32_t>(v)); }
    void Put16(std::uint16_t v);
    void PutBytes(const BYTE* bytes, std::size_t count);
    void PutRect(const CRect& r);
    // The header's description, while the header is the open record.
    void PutDescription(const wxString& description);
    void End();
    void Simple(std::uint32_t type, std::int32_t value);

    void Bound(const CPoint* points, int count);
    void Bound(const CRect& box);
    // The handle of the object made for key, made now (a record of that type:
    // the handle, then what create() puts) when there is none yet.
    template <class Map, class Key, class Create>
    int HandleFor(Map& made, const Key& key, std::uint32_t recordType, Create&& create);
    // Selects the object of the handle (a negative one: stock object -handle - 1)
    // unless selected already holds it.
    void SelectHandle(int handle, int& selected);
    void UsePen();
    void UseBrush();
    void UseFont();
    void UseTextState();
    void Points(std::uint32_t type32, std::uint32_t type16, const CPoint* points, int count);

    CSize m_size;
    CDrawDevice* m_measure;
    std::vector<BYTE> m_bytes;
    std::size_t m_recordStart = 0;
    std::uint32_t m_records = 0;
    CRect m_bounds;
    bool m_hasBounds = false;
    State m_state;
    std::vector<State> m_saved;
    Selected m_selected;
    std::vector<Selected> m_savedSelected;
    // Objects are made once and kept: a saved state may still hold them.
    std::map<std::tuple<int, COLORREF, bool, std::vector<int>>, int> m_pens;
    std::map<std::tuple<int, COLORREF, int>, int> m_brushes;
    std::map<LOGFONT, int, LogFontKeyLess> m_fonts;
    int m_nextHandle = 1;
};
