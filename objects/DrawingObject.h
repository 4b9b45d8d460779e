#pragma once
// CDrawingObject: the one polymorphic type behind everything that lives on a
// sheet (wires, labels, symbols, pictures, ...) and everything that reacts to
// the mouse on a sheet (the editing and placement tools). A placement tool is
// simply an object of the kind it places that is not yet in the sheet's list:
// each click drops a copy of it (Clone) into the sheet.
//
// Ownership: the sheet owns the objects of its list and its current tool;
// every other holder (selection, edit item, tools, undo bookkeeping) keeps
// observer pointers. Copy() makes an unowned copy; Clone() hands such a copy
// to the sheet and returns the sheet's object.
//
// The object reaches its sheet (CTavrinDoc) through the owner pointer and asks
// it directly to repaint a rectangle, open a new undo level or take a new
// object; without a sheet (a tool not yet placed, a loose copy) the base asks
// nothing of the kind.
#include "model/Context.h"
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"
#include "objects/ConnectionIterator.h"
#include "res/Menus.h"

#include <cstdint>
#include <memory>
#include <wx/string.h>

class CTavrinDoc;
class CStream;
class CXMLWriter;
class CXMLReader;
class CDrawingObject;

// Kind codes (GetKind). Loaders, filters, the edit tool, the junction upkeep and
// the netlist switch on them; design files and legacy records rely on the values.
// Plain ints (not an enum) so that they mix freely with record codes.
inline constexpr int KIND_OTHER_TOOL = 1;  // zoom tool, click-to-number tool
inline constexpr int KIND_BLOCK_TOOL = 2;  // block tools; also the base default
inline constexpr int KIND_ERROR = 6;
inline constexpr int KIND_NOCONNECT = 16;
inline constexpr int KIND_JUNCTION = 17;
inline constexpr int KIND_WIRE = 19;
inline constexpr int KIND_BUS = 20;
inline constexpr int KIND_POWER = 22;
inline constexpr int KIND_BUSENTRY = 24;
inline constexpr int KIND_PIN = 28;
inline constexpr int KIND_ORIGIN = 29;
inline constexpr int KIND_LINE = 43;
inline constexpr int KIND_PICTURE = 47;
inline constexpr int KIND_TAG = 48;
inline constexpr int KIND_RULER = 49;
inline constexpr int KIND_SYMBOL = 50;
inline constexpr int KIND_POLYGON = 51;
inline constexpr int KIND_EDIT_TOOL = 128;
inline constexpr int KIND_ELLIPSE = 135;
inline constexpr int KIND_RECTANGLE = 136;
inline constexpr int KIND_TEXT = 137;
inline constexpr int KIND_LABEL = 138;
inline constexpr int KIND_BUSNAME = 139;
inline constexpr int KIND_HIERARCHICAL_SYMBOL = 141;

// Paint states (PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES) and the
// selection colour kSelectionColour come with model/Context.h.

// Transform modes, all about a given centre.
inline constexpr int TRANSFORM_ROTATE_CCW = 2;  // quarter turn counter-clockwise on the screen
inline constexpr int TRANSFORM_ROTATE_CW = 3;   // quarter turn clockwise
inline constexpr int TRANSFORM_MIRROR = 4;      // mirror left to right about the vertical through the centre

// Cursor index of the move cursor (GetHitCursor of the base).
inline constexpr int kMoveCursor = 11;
// Context menu of objects without one of their own.
inline constexpr int kDefaultContextMenu = pelmar::res::kEditContextMenu;

class CDrawingObject {
public:
    // Point objects keep b equal to a; both start at (0, 0), placing flag 0.
    explicit CDrawingObject(CTavrinDoc* sheet);
    virtual ~CDrawingObject();

    CDrawingObject& operator=(const CDrawingObject&) = delete;

    // ---- the virtual interface, in slot order ---------------------------------

    // Body of a legacy binary record (after the record code): a, then b.
    virtual void LoadBinary(CStream& stream);
    virtual void SaveXml(CXMLWriter& writer) const;
    // Reader positioned on the object's element (attributes readable).
    virtual void LoadXml(CXMLReader& reader);

    // Called with a zeroed iterator before the first NextConnectionPoint.
    virtual void BeginConnectionPoints(CConnectionIterator& it);
    // Stores the next connection point in it.point and returns true; false when
    // none is left.
    virtual bool NextConnectionPoint(CConnectionIterator& it);

    // Picking distance (smaller is nearer): 0 on the box of a and b, else 100.
    virtual double Distance(CDoublePoint pt) const;
    // The rectangle [x1, x2] x [y1, y2] touches the object (x1 = x2, y1 = y2
    // tests a point).
    virtual bool IntersectsRect(double x1, double x2, double y1, double y2) const;
    // The object lies wholly inside the rectangle.
    virtual bool IsInsideRect(double x1, double x2, double y1, double y2) const;
    virtual bool HasProperties() const;
    // Type name for the property window caption and lists; returns name.
    virtual wxString& GetName(wxString& name) const;
    virtual int GetKind() const;
    virtual void MarkResourcesUsed();
    // The object's text when its upper-cased text contains the upper-case
    // pattern, else empty; returns text.
    virtual wxString& FindText(wxString& text, const wxString& pattern) const;
    // Mode 0: the object became the current tool; 1: it is the single selection.
    virtual void ShowProperties(int mode);
    virtual void EndEdit();
    // Undo kind 0 add, 1 delete, 2 change.
    virtual void OnUndoRecord(int undoKind);
    virtual void Invalidate(int erase);
    virtual void Paint(CContext& dc, int state);
    virtual void DrawHandles(CContext& dc);
    virtual void Offset(double dx, double dy);
    virtual void OnMouseMove(CDoublePoint snapped, CDoublePoint raw);
    virtual void OnLButtonDown(CDoublePoint snapped, CDoublePoint raw);
    virtual void OnLButtonDblClk(CDoublePoint snapped, CDoublePoint raw);
    // Non-zero keeps the tool (the view then calls OnRButtonAction); 0 makes
    // the view install the select-and-edit tool.
    virtual int OnRButtonUp(CDoublePoint snapped, CDoublePoint raw);
    virtual void OnLButtonUp(CDoublePoint snapped, CDoublePoint raw);
    virtual void OnRButtonAction(CDoublePoint snapped, CDoublePoint raw);
    // Handles 0 to 3 are box corners (Ctrl-drag moves them along a diagonal).
    virtual bool HasRectHandles() const;
    virtual void OnContextCommand(int commandId, CDoublePoint lastPoint);
    // "Finish drawing" for objects drawn point by point.
    virtual void FinishDrawing(CDoublePoint pt);
    virtual int GetContextMenuId() const;
    // Index of the grab handle under the point, -1 for none.
    virtual int HitHandle(CDoublePoint pt) const;
    virtual void DragHandle(int handle, CDoublePoint offset);
    // The button that dragged a handle is released: what the drag changed is
    // tidied now, within the drag's own undo step. The tidying may remove the
    // object itself; the caller asks the sheet before touching it again.
    virtual void DropHandle();
    // Cursor index over the sheet while this is the tool, -1 the default arrow.
    virtual int GetCursor(CDoublePoint pt) const;
    // Cursor the select tool shows over this object, -1 for none.
    virtual int GetHitCursor(CDoublePoint pt) const;
    virtual void ApplyDefaultStyle();
    // A copy of the object for the same sheet, owned by the caller. A copy is
    // a finished object: what only a tool under the mouse shows (snap markers,
    // a shape half drawn) is not copied. Copying changes nothing in the source.
    virtual std::unique_ptr<CDrawingObject> Copy() const = 0;
    // Quarter turn or mirror (mode 2, 3, 4; others leave the object) about the
    // centre (cx, cy). With inPlace set the centre is ignored and the object
    // turns about itself (a placement tool under the cursor); the base then
    // turns about a. Any centre, (0, 0) included, is an ordinary centre:
    // classes that turn "in place" (labels, texts, power symbols, placed
    // symbols) test inPlace, never the value of the centre. Overrides repeat
    // the four parameters without the default.
    virtual void Transform(double cx, double cy, int mode, bool inPlace = false);
    // Origin marker and rulers: not part of the drawing.
    virtual bool IsDrawingAid() const;
    // Nothing to show (no text, no vertices): readers drop such objects.
    virtual bool IsEmpty() const;
    // The documented id (DocumentedCommandId, res/CommandIds.h) of the toolbar
    // command whose tool creates this kind, -1 for none.
    virtual int GetToolCommandId() const;
    // Equal points (tolerant) and byte-identical XML forms.
    virtual bool IsEqual(const CDrawingObject& other) const;
    virtual bool IsDifferent(const CDrawingObject& other) const;
    // Called once the whole design holding the object is read: an object that
    // draws what another file holds (a sub-design) reads it now, so that a
    // missing file is reported with the load and not later. Default: nothing.
    virtual void LoadLinkedFiles();
    // The sheet is about to destroy object (a delete, an undo or redo that
    // exchanges it, a tidying): a tool that keeps a pointer to it lets go of
    // it now. Called on the sheet's current tool, and by the select tool on
    // the object it edits (a wire dragging an end). Default: nothing.
    virtual void ReleaseObject(const CDrawingObject* object);
    // The box (design units, normalised) holding everything the object paints
    // and every point and rectangle its hit tests (IntersectsRect, Distance up
    // to the picking reach) answer for. The sheet keeps it (CSheetIndex) and
    // asks again once the object repaints itself. Default: the box of a and b
    // together with what Invalidate repaints; an object whose tests reach
    // further, or whose Invalidate does more than repaint, overrides it.
    virtual CDoubleRect ComputeBounds();
    // As the sheet's tool following the mouse (OnMouseMove), the object
    // changes nothing but itself: no other object, the sheet or the undo
    // history. Its repaints meanwhile then leave the objects under it as they
    // are and a view only draws the tool again over them. Default: false.
    virtual bool MoveChangesOnlyItself() const;

    // ---- non-virtual helpers ------------------------------------------------

    // Copies owner sheet, a, b and the placing flag (the base part of a copy).
    void CopyFrom(const CDrawingObject& other);

    // One legacy binary point: two signed 32-bit little-endian integers x, y in
    // design units. A truncated stream throws CStreamException.
    static CDoublePoint ReadBinaryPoint(CStream& stream);

    // The shared direction table of labels, pins and power symbols: the
    // direction after Transform with the given mode. Directions outside 0..3
    // and modes other than 2, 3, 4 leave the direction as it is.
    static int TransformDirection(int direction, int mode);

    // FindText of an object with one text: text becomes value when its
    // upper-cased form contains the (upper-case) pattern, else empty.
    static wxString& FindInText(wxString& text, const wxString& value, const wxString& pattern);
    // p turned by mode about (cx, cy); other modes return p unchanged.
    static CDoublePoint TransformPoint(const CDoublePoint& p, double cx, double cy, int mode);

    // Calls f(const CDoublePoint&) for every connection point of the object.
    template <class F>
    void ForEachConnectionPoint(F&& f)
    {
        CConnectionIterator it;
        BeginConnectionPoints(it);
        while (NextConnectionPoint(it))
            f(it.point);
    }

    CTavrinDoc* GetSheet() const { return m_sheet; }
    void SetSheet(CTavrinDoc* sheet) { m_sheet = sheet; }

    // The sheet's own operations; each does nothing without a sheet.
    // InvalidateRect has the sheet's signature, so
    // CLineUtils::InvalidateAlong(this, ...) works on an object too.
    void InvalidateRect(double left, double top, double right, double bottom, int erase, double margin,
                        bool edgesOnly) const;
    void SetNewUndoLevel() const;
    // Adds a copy (CopyToJoin) to the owner sheet (CTavrinDoc::Add, recorded for undo)
    // and returns the sheet's object; without a sheet nothing is copied and
    // the answer is null.
    CDrawingObject* Clone() const;

    // First point, second point, placing flag (a tool: 1 = the next left click
    // sets the first point; 0 = the second point follows the mouse).
    CDoublePoint a{0.0, 0.0};
    CDoublePoint b{0.0, 0.0};
    std::uint8_t placing = 0;

protected:
    // The subclass copy constructors start from this (same fields as CopyFrom).
    CDrawingObject(const CDrawingObject& other) = default;
    // The copy Clone hands to the sheet: Copy() itself, unless joining a
    // sheet changes a copy (the undo history's copies never join one).
    virtual std::unique_ptr<CDrawingObject> CopyToJoin() const { return Copy(); }

private:
    CTavrinDoc* m_sheet = nullptr;  // not owned
};
