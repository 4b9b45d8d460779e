#pragma once
// Net labels (kind 138): name the net at their pin point (a text in one of the
// sheet's fonts, objects/SheetText.h). A plain text label
// (style 0) is only its text written from the pin point; input (1), output (2)
// and input/output (3) labels draw a frame around the text, pointed toward the
// pin, away from it, or both, and only these offer the pin point as a
// connection point. The box a-b is derived from the pin point, direction,
// style and text extent; it is never stored.
#include "objects/SheetText.h"
#include "res/CommandIds.h"

class CObjectFactory;

class CDrawLabel : public CSheetText {
public:
    enum : int { STYLE_TEXT = 0, STYLE_INPUT = 1, STYLE_OUTPUT = 2, STYLE_IO = 3 };

    explicit CDrawLabel(CTavrinDoc* sheet);
    CDrawLabel(const CDrawLabel& other);
    ~CDrawLabel() override;

    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    void BeginConnectionPoints(CConnectionIterator& it) override;
    bool NextConnectionPoint(CConnectionIterator& it) override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return KIND_LABEL; }
    void ShowProperties(int mode) override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void Offset(double dx, double dy) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    // The box's handles, but the inside is no move handle: a label is moved
    // by its pin point only.
    int HitHandle(CDoublePoint pt) const override;
    void DragHandle(int handle, CDoublePoint offset) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    // About a centre the pin point turns and the direction with it; in place
    // only the direction turns.
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    bool IsEmpty() const override { return m_style == STYLE_TEXT && m_text.empty(); }
    int GetToolCommandId() const override { return DocumentedCommandId(ID_TOOL_LABEL); }
    // The box is derived; the saved form (with the pin point) decides.
    bool IsEqual(const CDrawingObject& other) const override;

    // Legacy records 18, 25 and 138.
    void LoadBinaryCode(CStream& stream, int code);
    CDoublePoint GetPinPoint() const { return m_pin; }

    // Box from the pin point and the text extent (the frame around it for the
    // framed styles).
    void RecalcBox(CContext* dc = nullptr) override;

    // What the label panel sets beside the text, direction and font.
    int GetStyle() const { return m_style; }
    void SetStyle(int style);
    void SetPinPoint(const CDoublePoint& pin);
    bool IsOnConnection() const { return m_onConnection != 0; }
    bool NeedsJunction() const { return m_needsJunction != 0; }

    static wxString GetTag() { return wxS("LABEL"); }

private:
    // The tool's pin point for a raw mouse point (pulled onto wires).
    void SnapPin(CDoublePoint snapped, CDoublePoint raw);
    bool IsFramed() const { return m_style >= STYLE_INPUT && m_style <= STYLE_IO; }

    int m_style = STYLE_TEXT;
    CDoublePoint m_pin;  // unset until placed or loaded
    int m_onConnection = 0;
    int m_needsJunction = 0;
};

// "LABEL" and legacy records 18, 25, 138.
void RegisterLabelObjects(CObjectFactory& factory);
