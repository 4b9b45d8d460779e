#pragma once
// A pin (kind 28): the electrical end of a symbol. A short line runs from the
// connection point a toward the symbol body in one of four directions; its
// inner end may carry a dot or a clock wedge, and the pin shows a name and a
// number. A pin of shape "Power" is a hidden power pin: not painted on design
// sheets, no connection point of a placed symbol, joined by its name.
//
// The same class is the pin tool of symbol and hierarchical-symbol sheets:
// each click drops a copy and advances the name and number.
#include "objects/DrawingObject.h"
#include "res/CommandIds.h"

#include <cstdint>
#include <functional>

class CObjectFactory;

class CDrawPin : public CDrawingObject {
public:
    enum : int {
        SHAPE_NORMAL = 0,
        SHAPE_DOT = 1,
        SHAPE_CLOCK = 2,
        SHAPE_DOT_CLOCK = 3,
        SHAPE_POWER = 4,
        SHAPE_HIDDEN = 5,
        SHAPE_CROSS = 6,
    };
    enum : int {
        ELEC_INPUT = 0,
        ELEC_OUTPUT = 1,
        ELEC_TRISTATE = 2,
        ELEC_OPEN_COLLECTOR = 3,
        ELEC_PASSIVE = 4,
        ELEC_INPUT_OUTPUT = 5,
        ELEC_NOT_CONNECTED = 6,
    };
    // Direction from the connection point toward the inner end.
    enum : int { DIR_UP = 0, DIR_DOWN = 1, DIR_LEFT = 2, DIR_RIGHT = 3 };
    enum : int { SHOW_NAME = 1, SHOW_NUMBER = 2 };

    // The longest pin, in design units (what the pin's panel keeps).
    static constexpr int kMaxLength = 32767;
    static constexpr int kLegacyCode = 28;
    static constexpr int kLegacyOldCode = 23;
    static constexpr int kToolCommandId = kPinToolReportedId;
    static constexpr short kFont = 1;
    static constexpr COLORREF kConnectionMarkColour = 0xD0D0D0;
    static constexpr COLORREF kPropertiesColour = 0x8080C0;

    // The outputs of ComputeGeometry.
    struct Geometry {
        CDoublePoint p1, p2, p3, p4;  // p4 is the inner end
        CDoublePoint name;            // bottom-left anchor of the name
        CDoublePoint number;          // bottom-left anchor of the number
        int textDirection = 0;        // 0 vertical text, 3 horizontal
        int d = 3;
        int g = 2;
    };

    explicit CDrawPin(CTavrinDoc* sheet);
    CDrawPin(const CDrawPin& other) = default;
    ~CDrawPin() override;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    // Connection point a unless the pin is hidden (a hidden power pin of a
    // design sheet, or a pin of another part on a symbol-editor sheet).
    void BeginConnectionPoints(CConnectionIterator& it) override;
    bool NextConnectionPoint(CConnectionIterator& it) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_PIN; }
    void MarkResourcesUsed() override;
    wxString& FindText(wxString& text, const wxString& pattern) const override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    int GetToolCommandId() const override { return kToolCommandId; }

    // Body of legacy record 23 (shape bit 7: short pin; no length).
    void LoadBinaryLegacy(CStream& stream);

    // Geometry with the name and number measured in the sheet's font 1 and
    // orientation code k (see the painting).
    Geometry ComputeGeometry(int k) const;
    // Geometry with given text sizes (name w x h, number wn x hn).
    Geometry ComputeGeometry(int k, CDoublePoint nameSize, CDoublePoint numberSize) const;
    void UpdateBox();
    bool IsPowerPin() const { return m_shape == SHAPE_POWER; }
    bool IsPowerPinShown() const { return m_powerShown != 0; }
    void ShowAsOrdinary();
    bool IsHidden() const;
    bool IsOnHierarchicalSheet() const;
    // The connection point as a placed symbol maps it onto its sheet (the
    // instance's symbol-to-sheet mapping).
    CDoublePoint GetSheetPosition(const std::function<CDoublePoint(const CDoublePoint&)>& symbolToSheet) const;
    // Advances the number in text by step (kept within 1 to 999), or, without
    // a digit, the last letter (kept a letter).
    static void IncrementText(wxString& text, int step);
    static wxString GetTag() { return wxS("PIN"); }

    const wxString& GetPinName() const { return m_name; }
    void SetPinName(const wxString& name) { m_name = name; }
    const wxString& GetNumber() const { return m_number; }
    void SetNumber(const wxString& number) { m_number = number; }
    int GetShow() const { return m_show; }
    void SetShow(int show) { m_show = static_cast<std::uint8_t>(show); }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = static_cast<std::uint8_t>(direction); }
    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = static_cast<std::uint8_t>(shape); }
    int GetElectricalType() const { return m_elec; }
    void SetElectricalType(int type) { m_elec = static_cast<std::uint8_t>(type); }
    int GetPart() const { return m_part; }
    void SetPart(int part) { m_part = static_cast<std::uint8_t>(part); }
    int GetLength() const { return m_length; }
    void SetLength(int length) { m_length = static_cast<std::uint16_t>(length); }
    int GetNumberPos() const { return m_numberPos; }
    void SetNumberPos(int pos) { m_numberPos = pos; }
    bool IsCentreName() const { return m_centreName != 0; }
    void SetCentreName(bool centre) { m_centreName = centre ? 1 : 0; }

protected:
    // On a hierarchical-symbol sheet, where pins never show their number, a
    // pin placed or duplicated there joins without the number shown.
    std::unique_ptr<CDrawingObject> CopyToJoin() const override;

private:
    // Text sizes in font 1 with the fixed metrics of a recording device
    // (outside a paint there is no device).
    CDoublePoint MeasureText(const wxString& text) const;
    // The fields both legacy records share, from the point to the show bits;
    // answers the shape byte, which each record reads its own way.
    std::uint8_t ReadLegacyFields(CStream& stream);
    // Final values after a legacy record.
    void FinishLegacy(bool fixShortLength);

    wxString m_name;
    wxString m_number = wxS("1");
    std::uint8_t m_show = 3;
    std::uint8_t m_direction = 0;
    std::uint8_t m_shape = 0;
    std::uint8_t m_elec = 0;
    std::uint8_t m_part = 0;
    std::uint8_t m_powerShown = 0;
    std::uint16_t m_length = 20;
    int m_numberPos = 0;
    int m_centreName = 0;
};

// "PIN" and legacy records 28 and 23. The program calls it at start (with the
// other families of the symbol library).
void RegisterPinObjects(CObjectFactory& factory);
