#pragma once
// Free text (kind 137) and bus names (kind 139): a piece of text in one of the
// sheet's fonts, horizontal or vertical. Point a is where the text starts; b
// is the opposite corner of the text's box, worked out from the text extent
// (never stored). A bus name also draws a short slanted tick at its far end.
// A backquote puts an overbar on the next character.
#include "objects/DrawRectOutline.h"

#include <cstdint>
#include <functional>
#include <string>

class CObjectFactory;
class wxDC;
class wxWindow;

class CDrawText : public CDrawRectOutline {
public:
    // Directions: below 2 vertical (written upward), 2 and 3 horizontal.
    enum : int { DIR_UP = 0, DIR_DOWN = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };

    // kind is KIND_TEXT or KIND_BUSNAME.
    CDrawText(CTavrinDoc* sheet, int kind);
    CDrawText(const CDrawText& other);
    ~CDrawText() override;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return m_kind; }
    void MarkResourcesUsed() override;
    wxString& FindText(wxString& text, const wxString& pattern) const override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    void DragHandle(int handle, CDoublePoint offset) override;
    void ApplyDefaultStyle() override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    // Quarter turns toggle between horizontal and vertical; the mirror keeps
    // the direction. About a centre the box turns and the text is re-anchored
    // at its new start corner; in place only the direction changes.
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    bool IsEmpty() const override { return m_text.empty(); }
    int GetToolCommandId() const override { return m_kind == KIND_BUSNAME ? 32775 : 32778; }
    // b is derived from the text and the device it was last measured on, so
    // only a (tolerantly) and the saved form decide equality.
    bool IsEqual(const CDrawingObject& other) const override;

    // Legacy records 15, 34, 39, 137 and 139 (the code decides the layout).
    void LoadBinaryCode(CStream& stream, int code);

    // Box from the text extent: measured on dc when given (a paint), otherwise
    // with the fixed metrics of a recording device.
    void RecalcBox(CContext* dc = nullptr);
    void RecordDesignSize(CContext* dc = nullptr);
    // The tool's text after a placement: the number in it counted on by the
    // sheet's name step (also used by net labels).
    static wxString NextName(const wxString& text, int step);
    // A text or label tool clicked without a text: the panel's field takes
    // the focus, or, without one, the user is asked. False when there is
    // still no text (nothing is placed then).
    static bool EnsureToolText(CDrawingObject& tool, wxString& text, const wxString& prompt);
    // Size of text in a font of the sheet (design units) with the fixed metrics.
    static CDoublePoint MeasureText(const CTavrinDoc* sheet, const wxString& text, short font, int direction);

    // What the text panel sets.
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text);
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);
    short GetFont() const { return m_font; }
    void SetFont(short font);
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    // The panel's font button: the user picks the kind's font (through the
    // options record's slot font), which this text then takes. The chooser
    // defaults to the editor's font dialog.
    bool ChooseFont(wxDC* dc, wxWindow* owner, const std::function<bool(wxWindow*, wxDC*, LOGFONT&)>& chooser = {});
    bool IsVertical() const { return m_direction < 2; }
    double GetAverageCharWidth() const { return m_avgCharWidth; }
    double GetDesignLength() const { return m_designLength; }
    double GetCurrentLength() const { return m_currentLength; }

    static wxString GetTag(int kind) { return kind == KIND_BUSNAME ? wxS("BUSNAME") : wxS("TEXT"); }

private:
    // The tick's end points of a bus name.
    void TickEnds(CDoublePoint& from, CDoublePoint& to) const;

    short m_font = 0;
    COLORREF m_colour = 0;
    wxString m_text;
    std::uint8_t m_direction = DIR_RIGHT;
    int m_kind;
    double m_avgCharWidth = 0.0;
    double m_designLength = 0.0;
    double m_currentLength = 0.0;
};

// "TEXT", "BUSNAME" and legacy records 15, 34, 39, 137, 139.
void RegisterTextObjects(CObjectFactory& factory);

// Shared by texts and net labels.
namespace pelmar {
// Moves the sides of the rectangle (left, top, right, bottom) as a handle drag
// with that code does (no normalising).
void MoveRectSides(int handle, double dx, double dy, double& left, double& top, double& right, double& bottom);
// The XML form of an object, for comparisons.
std::string ObjectXml(const CDrawingObject& object);

// What free texts and net labels share in design files: the element opened
// with its position, direction, font and colour (the text itself is the
// element's content), and the reading of those four.
// Directions outside 0..3 never come from the editor; files that hold one get
// 3 (right) so that every box and drawing rule has a defined answer.
std::uint8_t CheckedTextDirection(int direction);
void WriteTextElementStart(CXMLWriter& writer, const wxString& tag, const CDoublePoint& pos, int direction,
                           short font, COLORREF colour);
// A missing position reads as (0, 0): the object still needs a place and a
// box. The font id is mapped through the sheet's font table.
void ReadTextElementAttributes(CXMLReader& reader, const CTavrinDoc* sheet, CDoublePoint& pos,
                               std::uint8_t& direction, short& font, COLORREF& colour);
}  // namespace pelmar
