#pragma once
// What free texts (CDrawText) and net labels (CDrawLabel) share: a text in one
// of the sheet's fonts, in a colour, written in one of four directions (below 2
// vertical, written upward); the box follows from the text's extent. The panel
// edits the text, the direction and the font; dragging a side or corner of the
// box stretches the text by deriving a wider or narrower font from the one it
// had when its size was recorded. A backquote puts an overbar on the next
// character.
#include "objects/DrawRectOutline.h"

#include <cstdint>
#include <string>

struct LOGFONT;

class CSheetText : public CDrawRectOutline {
public:
    enum : int { DIR_UP = 0, DIR_DOWN = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };

    ~CSheetText() override;

    bool HasProperties() const override { return true; }
    // The font, whose slot is the object's kind.
    void MarkResourcesUsed() override;
    wxString& FindText(wxString& text, const wxString& pattern) const override;
    void EndEdit() override;
    // The end of a drag of a side or corner: the box is measured from the
    // font again, so one that chose no other font leaves the text as it was.
    void DropHandle() override;
    // The kind's font of the sheet's options.
    void ApplyDefaultStyle() override;

    // Box from the text extent: measured on dc when given (a paint), otherwise
    // with the fixed metrics of a recording device.
    virtual void RecalcBox(CContext* dc = nullptr) = 0;
    // The box's length along the text and the font's average character width,
    // which a later stretch of the box is measured against.
    void RecordDesignSize(CContext* dc = nullptr);

    // What the panels set.
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text);
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);
    short GetFont() const { return m_font; }
    void SetFont(short font);
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    bool IsVertical() const { return m_direction < 2; }
    double GetAverageCharWidth() const { return m_avgCharWidth; }
    double GetDesignLength() const { return m_designLength; }
    double GetCurrentLength() const { return m_currentLength; }

    // The tool's text after a placement: the number in it counted on by the
    // sheet's name step.
    static wxString NextName(const wxString& text, int step);
    // A text or label tool clicked without a text: the panel's field takes
    // the focus, or, without one, the user is asked. False when there is
    // still no text (nothing is placed then).
    static bool EnsureToolText(CDrawingObject& tool, wxString& text, const wxString& prompt);
    // Size of text in a font of the sheet (design units) with the fixed metrics.
    static CDoublePoint MeasureText(const CTavrinDoc* sheet, const wxString& text, short font, int direction);
    // Directions outside 0..3 never come from the editor; files that hold one get
    // 3 (right) so that every box and drawing rule has a defined answer.
    static std::uint8_t CheckedDirection(int direction);

protected:
    explicit CSheetText(CTavrinDoc* sheet) : CDrawRectOutline(sheet) {}
    CSheetText(const CSheetText& other) = default;

    // The sheet's font for an id (a fixed font without a sheet).
    static LOGFONT SheetFont(const CTavrinDoc* sheet, short font);
    // The text's size measured on dc when given (a paint), otherwise with the
    // fixed metrics.
    CDoublePoint MeasureOn(CContext* dc) const;
    // The far corner of the box of a text of that size written from start in the
    // direction. Directions 1 and 2 are drawn ending at the start (loaded files
    // only); their box covers the text where it is drawn.
    static CDoublePoint FarCorner(const CDoublePoint& start, const CDoublePoint& size, int direction);
    // The element opened with its position, direction, font and colour (the
    // text itself is the element's content).
    void WriteElementStart(CXMLWriter& writer, const wxString& tag, const CDoublePoint& pos) const;
    // Those four read back; a missing position reads as (0, 0), the font id is
    // mapped through the sheet's font table.
    void ReadElementAttributes(CXMLReader& reader, CDoublePoint& pos);
    // The parts of the legacy records: the position followed by the direction
    // byte and the text (the position is answered), a font id mapped through the
    // sheet's font table, a colour. A record cut short throws CStreamException
    // with the text of messageId, which each kind of record names.
    CDoublePoint ReadLegacyStart(CStream& stream, unsigned messageId);
    void ReadLegacyFont(CStream& stream, unsigned messageId);
    void ReadLegacyColour(CStream& stream, unsigned messageId);
    // The sides of the text's box (left, top, right, bottom, in the text's
    // direction, by the recorded length) after a drag of a side or corner handle.
    void DraggedSides(int handle, CDoublePoint offset, double& left, double& top, double& right,
                      double& bottom) const;
    // The font stretched by a drag that grew the box across the text by grow.
    void StretchFont(double grow);

    short m_font = 0;
    COLORREF m_colour = 0;
    wxString m_text;
    std::uint8_t m_direction = DIR_RIGHT;
    double m_avgCharWidth = 0.0;
    double m_designLength = 0.0;
    double m_currentLength = 0.0;
};

namespace pelmar {
// The XML form of an object, for comparisons.
std::string ObjectXml(const CDrawingObject& object);
}  // namespace pelmar
