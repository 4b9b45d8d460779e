#pragma once
// Free text (kind 137) and bus names (kind 139): a piece of text in one of the
// sheet's fonts, horizontal or vertical (objects/SheetText.h). Point a is where
// the text starts; b is the opposite corner of the text's box, worked out from
// the text extent (never stored). A bus name also draws a short slanted tick at
// its far end.
#include "objects/SheetText.h"
#include "res/CommandIds.h"

#include <functional>

class CObjectFactory;
class wxDC;
class wxWindow;

class CDrawText : public CSheetText {
public:
    // kind is KIND_TEXT or KIND_BUSNAME.
    CDrawText(CTavrinDoc* sheet, int kind);
    CDrawText(const CDrawText& other);
    ~CDrawText() override;

    void LoadBinary(CStream& stream) override;
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    wxString& GetName(wxString& name) const override;
    int GetKind() const override { return m_kind; }
    void ShowProperties(int mode) override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    void DragHandle(int handle, CDoublePoint offset) override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    // Quarter turns toggle between horizontal and vertical; the mirror keeps
    // the direction. About a centre the box turns and the text is re-anchored
    // at its new start corner; in place only the direction changes.
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    bool IsEmpty() const override { return m_text.empty(); }
    int GetToolCommandId() const override
    {
        return DocumentedCommandId(m_kind == KIND_BUSNAME ? ID_TOOL_BUS_NAME : ID_TOOL_TEXT);
    }
    // b is derived from the text and the device it was last measured on, so
    // only a (tolerantly) and the saved form decide equality.
    bool IsEqual(const CDrawingObject& other) const override;

    // Legacy records 15, 34, 39, 137 and 139 (the code decides the layout).
    void LoadBinaryCode(CStream& stream, int code);

    void RecalcBox(CContext* dc = nullptr) override;

    // The panel's font button: the user picks the kind's font (through the
    // options record's slot font), which this text then takes. The chooser
    // defaults to the editor's font dialog.
    bool ChooseFont(wxDC* dc, wxWindow* owner, const std::function<bool(wxWindow*, wxDC*, LOGFONT&)>& chooser = {});

    static wxString GetTag(int kind) { return kind == KIND_BUSNAME ? wxS("BUSNAME") : wxS("TEXT"); }

private:
    // The tick's end points of a bus name.
    void TickEnds(CDoublePoint& from, CDoublePoint& to) const;

    int m_kind;
};

// "TEXT", "BUSNAME" and legacy records 15, 34, 39, 137, 139.
void RegisterTextObjects(CObjectFactory& factory);
