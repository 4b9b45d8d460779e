#pragma once
// A placed symbol (kind 50): one instance of a symbol definition on a sheet.
// It owns no drawing: it names its definition by the sheet's symbol-table id,
// shows one part of the package in one of eight orientations (quarter turn and
// mirror), may be scaled, and carries its own text fields (reference, name,
// one per attribute). Everything drawn or measured goes through the
// definition's variant of (part, show_power), mapped onto the sheet by
// SymbolToSheet.
//
// The same object is the placement tool: it follows the mouse and each left
// click drops a copy into the sheet.
#include "objects/DrawingObject.h"
#include "objects/ReferenceHolder.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/SymbolReference.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDrawPin;
class CObjectFactory;

// One text field of a placed symbol. Field 0 is the reference ("Ref"), field 1
// the name ("Name"), later ones attributes (or "Other" from legacy records).
struct CDrawMethodField {
    int type = 0;          // show type (FieldShowType)
    wxString description;  // "Ref", "Name", "Other" or the attribute's name
    wxString value;
    int show = 0;          // painted when 1
    CDoublePoint pos;      // bottom-left of the text, relative to a; unset when new

    friend bool operator==(const CDrawMethodField&, const CDrawMethodField&) = default;
};

class CDrawMethod : public CDrawingObject, public CReferenceHolder {
public:
    static constexpr int kLegacyCode = 50;
    static constexpr int kLegacyCodeV3 = 21;
    static constexpr int kLegacyCodeV1 = 26;
    static constexpr int kLegacyCodeV2 = 27;
    static constexpr int kToolCommandId = DocumentedCommandId(ID_TOOL_SYMBOL);
    static constexpr int kContextMenuId = pelmar::res::kSymbolContextMenu;
    static constexpr int kReplaceCommand = DocumentedCommandId(ID_CONTEXT_REPEAT);
    static constexpr double kFieldLineHeight = 13;  // |default font height|
    // The scales a file may give a symbol (points are divided by them too).
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 100;
    static constexpr COLORREF kPropertiesColour = 0x8080C0;

    // For loaders: id 0, part 0, orientation 3, fields Ref, Name (shown) and
    // Other (type 1, hidden), a = b = (0, 0).
    explicit CDrawMethod(CTavrinDoc* sheet);
    // For placing definition id: part 0, placing 1, fields made from the
    // definition, then LayoutFields.
    CDrawMethod(CTavrinDoc* sheet, short id, int orientation);
    CDrawMethod(const CDrawMethod& other) = default;
    ~CDrawMethod() override;

    // ---- drawing-object interface ---------------------------------------------
    void LoadBinary(CStream& stream) override;  // record 50
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    void BeginConnectionPoints(CConnectionIterator& it) override;
    bool NextConnectionPoint(CConnectionIterator& it) override;
    double Distance(CDoublePoint pt) const override;
    bool IntersectsRect(double x1, double x2, double y1, double y2) const override;
    bool HasProperties() const override { return true; }
    wxString& GetName(wxString& name) const override;  // the value of field 1
    int GetKind() const override { return KIND_SYMBOL; }
    void MarkResourcesUsed() override;
    wxString& FindText(wxString& text, const wxString& pattern) const override;
    void ShowProperties(int mode) override;
    void EndEdit() override;
    void Invalidate(int erase) override;
    void Paint(CContext& dc, int state) override;
    void DrawHandles(CContext& dc) override;
    void Offset(double dx, double dy) override;
    void OnMouseMove(CDoublePoint snapped, CDoublePoint raw) override;
    void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw) override;
    void OnContextCommand(int commandId, CDoublePoint lastPoint) override;
    int GetContextMenuId() const override { return kContextMenuId; }
    int HitHandle(CDoublePoint pt) const override;
    void DragHandle(int handle, CDoublePoint offset) override;
    int GetHitCursor(CDoublePoint pt) const override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    void Transform(double cx, double cy, int mode, bool inPlace = false) override;
    int GetToolCommandId() const override { return kToolCommandId; }

    // ---- placed-symbol operations ----------------------------------------------
    // The variant's objects (the definition's, not copies) and the scaled extent;
    // sets b = a + extent (swapped for rotation codes 2, 3) and empties the
    // connection cache. False, with nothing changed, when there is no variant.
    virtual bool GetDrawing(SymbolDrawingView& out, CDoublePoint& extent);
    // The point that stays put when the part or the definition changes.
    virtual void GetAnchor(CDoublePoint& out);
    virtual bool IsUndefined();
    virtual void SetReferenceNumber(int n);

    CDesignFileSymbol* GetSymbol() const;  // never null once the sheet has a table
    short GetSymbolId() const { return m_symbolId; }
    void SetSymbolId(short id) { m_symbolId = id; }
    int GetPart() const { return m_part; }
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = static_cast<std::uint8_t>(orientation & 7); }
    bool CanScale() const { return m_canScale != 0; }
    void SetCanScale(bool canScale) { m_canScale = canScale ? 1 : 0; }
    bool ShowsPower() const { return m_showPower != 0; }
    void SetShowPower(bool showPower);
    double GetScaleX() const { return m_scaleX; }
    double GetScaleY() const { return m_scaleY; }
    void SetScale(double sx, double sy);
    // The drawing's extent before scaling: the definition's extent of
    // (part, show_power); (0, 0) when there is none.
    virtual CDoublePoint GetUnscaledExtent() const;
    // GetUnscaledExtent times the scale; not swapped.
    CDoublePoint GetExtent() const { return ScalePoint(GetUnscaledExtent()); }
    // (x * scale_x, y * scale_y).
    CDoublePoint ScalePoint(const CDoublePoint& p) const;
    // A point of the variant onto the sheet, and back.
    CDoublePoint SymbolToSheet(const CDoublePoint& p) const;
    CDoublePoint SheetToSymbol(const CDoublePoint& p) const;
    // The orientation after a transform of the given mode (2, 3, 4).
    static int TransformOrientation(int orientation, int mode);
    // Legacy binding: the id of a definition built from the open libraries for
    // the name (added to the table), 0 when not found.
    short ResolveLibraryName(const wxString& libraryName);

    // ---- legacy records --------------------------------------------------------
    void LoadBinaryV1(CStream& stream);  // record 26
    void LoadBinaryV2(CStream& stream);  // record 27
    void LoadBinaryV3(CStream& stream);  // record 21
    static wxString GetTag() { return wxS("SYMBOL"); }

    // ---- fields and references -------------------------------------------------
    std::vector<CDrawMethodField>& GetFields() { return m_fields; }
    const std::vector<CDrawMethodField>& GetFields() const { return m_fields; }
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // Value of field i; field 0 gets the part letter when the package has 2+ parts.
    wxString GetFieldText(int i) const;
    wxString GetFieldDescription(int i) const;
    wxString FindFieldValue(const wxString& name, bool ignoreCase) const;
    // Value of field 0 without the part letter.
    wxString GetReference() const;
    // The decimal number from the reference's first digit on (0 without a
    // digit); a longer run reads as kMaxReferenceNumber.
    int GetReferenceNumber() const;
    // The reference holds no "?".
    bool IsReferenceAssigned() const;
    // The definition's whole prefix ("U?"); part 0 unless it has one drawing
    // per part. The sheet calls it before it deletes a selection.
    void ResetReference() override;
    bool NeedsReferenceReset() const override;
    // The next free number of the prefix over the current sheet (or all sheets
    // of the design); packages of a shared-drawing multi-part definition are
    // filled part by part first. False, changing nothing, when the number
    // would pass kMaxReferenceNumber.
    bool AssignNextReference(int start, bool allSheets);
    // The reference as the numbering rule reads it, and the rule's choice
    // taken (the part first, keeping the anchor, then the number).
    CSymbolReference GetReferenceState() const;
    void TakeReference(const CSymbolReference::Choice& choice);
    // Changes the part keeping the anchor point in place.
    void SetPart(int part);
    // Switches an instance of oldId to newId; attribute fields follow the new
    // definition (keep: fields named like a new attribute keep their values).
    void ChangeSymbol(short oldId, short newId, bool keep);
    // Recomputes b and lays the fields out beside the box.
    void LayoutFields();
    // The text painted for field i (empty when it is not shown).
    wxString GetDisplayText(int i) const;
    // The box that field i's painted text covers on the sheet (from a + pos,
    // its measured width across and height up); false when it is not shown.
    bool FieldTextBox(int i, double& left, double& top, double& right, double& bottom) const;
    static int DefaultShowFlag(int type, const wxString& value);
    // The largest number a reference is given (nine digits).
    static constexpr int kMaxReferenceNumber = 999999999;

protected:
    // The FIELD child of a symbol's element: written with the value given; read
    // but for its type, which each kind of symbol defaults its own way.
    static constexpr wchar_t kFieldTag[] = L"FIELD";
    static void SaveFieldXml(CXMLWriter& writer, const CDrawMethodField& field, const wxString& value);
    static void ReadFieldXml(CXMLReader& reader, CDrawMethodField& field);

    // Copies the placed-symbol members of other, not the base part (for Copy
    // and the hierarchical symbol's copy).
    void CopyMethodFrom(const CDrawMethod& other);
    // Size of a display text in font 1 (design units).
    CDoublePoint MeasureFieldText(const wxString& text) const;
    // Fields made from the definition's record (name, reference, attributes).
    void MakeFieldsFromDefinition();

    short m_symbolId = 0;
    std::uint8_t m_part = 0;
    std::uint8_t m_orientation = 3;
    int m_canScale = 0;
    int m_showPower = 0;
    std::vector<CDrawMethodField> m_fields;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    // Sheet positions of the connection points; empty until asked for.
    mutable std::vector<CDoublePoint> m_connectionCache;

private:
    // The part of records 21, 26 and 27 from the Name value to the part.
    struct LegacyRecord;
    static LegacyRecord ReadLegacyRecord(CStream& stream, bool extraString);
    void ApplyLegacyRecord(const LegacyRecord& record);
    // Records 21 and 26: bound by library name; 26 holds one more string.
    void LoadBinaryByName(CStream& stream, bool extraString);
    // The end of every reader: the file's symbol id mapped to this sheet's
    // (FinishLoad), or an id already bound (FinishBoundLoad); then the
    // placing flag cleared and b computed.
    void FinishLoad(short fileId);
    void FinishBoundLoad();
    // The pins of the drawing variant that are no hidden pins.
    std::vector<const CDrawPin*> VisiblePins();
    // Marks the definition's variant this symbol shows as in use, so that its
    // REF_POINT is written with the definition (a symbol of the definition's
    // drawing only: a sub-circuit symbol draws its own file).
    void MarkVariantUsed();
};

// "SYMBOL" and legacy records 50, 21, 26 and 27.
void RegisterMethodObjects(CObjectFactory& factory);
