/*
 * Implements the placed symbol, which draws, measures and picks through its definition's drawing
 * of (part, show-power), mapped onto the sheet by orientation and scale, and paints its own
 * unrotated text fields at a + pos. GetDrawing is the common first step: it fetches the variant,
 * re-derives b from a and the scaled extent, and empties the connection cache. Painting, picking,
 * pin listing and handle dragging all call it, and the const picking calls reach it through
 * const_cast. SymbolToSheet and SheetToSymbol convert points both ways and must stay inverse for
 * the same orientation and scale. Every change of position, scale, orientation or power display
 * clears m_connectionCache, which BeginConnectionPoints refills lazily.
 */
#include "symbols/DrawMethod.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/TextMeasurer.h"
#include "model/UserColor.h"
#include "objects/DrawRectOutline.h"
#include "objects/JunctionUtils.h"
#include "objects/EditorServices.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"

namespace {


// Font slot of the sheet options used for every field text; MarkResourcesUsed marks the same slot.
constexpr short kFieldFont = 1;
// Picking margin around a point, in design units (before the drawing is asked).
constexpr double kNearMargin = 10.0;
// Returned by Distance for "not near", and the cap of the nearest distance it reports.
constexpr double kFarDistance = 100.0;
// Half the side of the tiny square that lets a point be tested as a rectangle.
constexpr double kPointHalfSize = 0.0001;
// Picking tolerance in device pixels; GetHitCursor divides it by the zoom, so at zoom 2 it is 5
// design units.
constexpr double kHitPixels = 10.0;
// Field i answers handle 1000 + i, kept clear of the tracker codes 0..7.
constexpr int kFieldHandleBase = 1000;
constexpr int kTrackerInside = CDrawRectOutline::HANDLE_MOVE;

bool IsMirrored(int orientation) { return (orientation & CTransform::kMirror) != 0; }
// Codes 2, 3, 6 and 7 exchange the drawing's width and height on the sheet.
bool SwapsAxes(int orientation) { return (orientation & 2) != 0; }

LOGFONT FieldFont(const CTavrinDoc* sheet)
{
    if (sheet)
        return sheet->GetOptions().GetLogFont(kFieldFont);
    // Only instances without a sheet (never painted on one) get here.
    LOGFONT font;
    font.lfHeight = -static_cast<std::int32_t>(CDrawMethod::kFieldLineHeight);
    font.lfFaceName = wxS("Arial");
    return font;
}

const CTransform& ViewTransformOf(CTavrinDoc* sheet)
{
    // A static default, so the returned reference stays valid when there is no sheet.
    static const CTransform kDefault;
    return sheet ? sheet->GetViewTransform() : kDefault;
}

// Hit code of the tracker around the box with corners (x1, y1) and (x2, y2),
// coordinates truncated to whole design units. With corner sense the handle
// codes name the corners as given (left = x1, top = y1) rather than the
// normalised box: a box whose x1 lies right of x2 answers "top-left" for the
// handle drawn at the top-right, and so on.
int HitBoxTracker(CTavrinDoc* sheet, double x1, double y1, double x2, double y2, const CDoublePoint& pt,
                  bool cornerSense)
{
    const CTransform& t = ViewTransformOf(sheet);
    // std::trunc rounds toward zero: 10.7 becomes 10 and -3.2 becomes -3.
    const CRect box = t.DesignRectToDevice(std::trunc(x1), std::trunc(y1), std::trunc(x2), std::trunc(y2));
    int hit = CDrawRectOutline::HitTracker(box, t.DesignToDevice(pt));
    // No handle, the inside code and any other code outside 0..7 pass through unremapped.
    if (!cornerSense || hit < 0 || hit > 7)
        return hit;
    // Each axis is remapped on its own, so a box reversed on both axes goes through both tables.
    if (box.left > box.right) {
        static constexpr int kSwapX[8] = {1, 0, 3, 2, 4, 7, 6, 5};
        hit = kSwapX[hit];
    }
    if (box.top > box.bottom) {
        static constexpr int kSwapY[8] = {3, 2, 1, 0, 6, 5, 4, 7};
        hit = kSwapY[hit];
    }
    return hit;
}

}  // namespace


// ---- construction -----------------------------------------------------------------

CDrawMethod::CDrawMethod(CTavrinDoc* sheet) : CDrawingObject(sheet)
{
    // Ref and Name start shown; Other starts hidden with type SHOW_HIDE_VALUE.
    m_fields.resize(3);
    m_fields[0] = {SHOW_VALUE_ONLY, wxS("Ref"), wxString(), 1, CDoublePoint(0, 0)};
    m_fields[1] = {SHOW_VALUE_ONLY, wxS("Name"), wxString(), 1, CDoublePoint(0, 0)};
    m_fields[2] = {SHOW_HIDE_VALUE, wxS("Other"), wxString(), 0, CDoublePoint(0, 0)};
}

CDrawMethod::CDrawMethod(CTavrinDoc* sheet, short id, int orientation) : CDrawingObject(sheet)
{
    // Marks a tool that has not moved yet; the first real move in OnMouseMove clears it.
    placing = 1;
    m_symbolId = id;
    // Masked to 0..7 so that it can index TransformOrientation's rows.
    m_orientation = static_cast<std::uint8_t>(orientation & 7);
    // The fields must exist before LayoutFields places them beside the box.
    MakeFieldsFromDefinition();
    LayoutFields();
}

CDrawMethod::~CDrawMethod() = default;

void CDrawMethod::CopyMethodFrom(const CDrawMethod& other)
{
    m_symbolId = other.m_symbolId;
    m_part = other.m_part;
    m_orientation = other.m_orientation;
    m_canScale = other.m_canScale;
    m_showPower = other.m_showPower;
    m_fields = other.m_fields;
    m_scaleX = other.m_scaleX;
    m_scaleY = other.m_scaleY;
    m_connectionCache = other.m_connectionCache;
}

std::unique_ptr<CDrawingObject> CDrawMethod::Copy() const
{
    auto copy = std::make_unique<CDrawMethod>(GetSheet());
    // The base part is copied first, then the placed-symbol members, replacing the loader defaults
    // the constructor made.
    copy->CopyFrom(*this);
    copy->CopyMethodFrom(*this);
    return copy;
}

wxString& CDrawMethod::GetName(wxString& name) const
{
    // With fewer than two fields the name is empty.
    name = m_fields.size() > 1 ? m_fields[1].value : wxString();
    return name;
}

// ---- definition and state ---------------------------------------------------------

CDesignFileSymbol* CDrawMethod::GetSymbol() const
{
    const CTavrinDoc* sheet = GetSheet();
    // Without a sheet there is no symbol table, so the result is null.
    return sheet ? ListOfSymbols::FindSymbol(sheet->GetOptions(), m_symbolId) : nullptr;
}

bool CDrawMethod::IsUndefined() { return m_symbolId == 0; }

void CDrawMethod::SetShowPower(bool showPower)
{
    m_showPower = showPower ? 1 : 0;
    // Showing power pins changes the variant and so the pins, whose cached positions become stale.
    m_connectionCache.clear();
}

void CDrawMethod::SetScale(double sx, double sy)
{
    m_scaleX = sx;
    m_scaleY = sy;
    // A new scale moves every pin's sheet position.
    m_connectionCache.clear();
}

CDoublePoint CDrawMethod::GetUnscaledExtent() const
{
    CDesignFileSymbol* symbol = GetSymbol();
    return symbol ? symbol->GetExtent(m_part, m_showPower != 0) : CDoublePoint(0, 0);
}

CDoublePoint CDrawMethod::ScalePoint(const CDoublePoint& p) const
{
    return CDoublePoint(p.x * m_scaleX, p.y * m_scaleY);
}

// Scales first, mirrors x against the scaled extent, then places by quarter code. With a = (100,
// 50), scale (2, 1), unscaled extent (10, 20) and p = (3, 4): u = 6 and v = 4, giving (106, 54)
// for code 0, (106, 66) for code 1, and (114, 54) for code 4 (mirrored).
CDoublePoint CDrawMethod::SymbolToSheet(const CDoublePoint& p) const
{
    const CDoublePoint extent = GetExtent();
    double u = p.x * m_scaleX;
    const double v = p.y * m_scaleY;
    if (IsMirrored(m_orientation))
        u = extent.x - u;
    switch (m_orientation & 3) {
    case 0:
        return CDoublePoint(a.x + u, a.y + v);
    case 1:
        return CDoublePoint(a.x + u, a.y + extent.y - v);
    case 2:
        return CDoublePoint(a.x + v, a.y + u);
    default:
        return CDoublePoint(a.x + extent.y - v, a.y + u);
    }
}

// Undoes SymbolToSheet in unscaled units: it divides by the factors along the sheet axes (swapped
// for codes 2 and 3) and reflects against the unscaled extent. Reversing (106, 66) at code 1 with
// scale (2, 1): x = 6 / 2 = 3, y = 16, then 20 - 16 = 4, back to (3, 4).
CDoublePoint CDrawMethod::SheetToSymbol(const CDoublePoint& p) const
{
    const CDoublePoint e0 = GetUnscaledExtent();
    double s1 = m_scaleX;
    double s2 = m_scaleY;
    if (SwapsAxes(m_orientation))
        std::swap(s1, s2);
    double x = (p.x - a.x) / s1;
    double y = (p.y - a.y) / s2;
    switch (m_orientation & 3) {
    case 1:
        y = e0.y - y;
        break;
    case 2:
        std::swap(x, y);
        break;
    case 3:
        std::swap(x, y);
        y = e0.y - y;
        break;
    default:
        break;
    }
    if (IsMirrored(m_orientation))
        x = e0.x - x;
    return CDoublePoint(x, y);
}

int CDrawMethod::TransformOrientation(int orientation, int mode)
{
    // Row: orientation 0..7; column: mode 2, 3, 4. Each entry is the mode's map
    // composed with the orientation's map.
    static constexpr int kTable[8][3] = {{6, 3, 4}, {7, 2, 5}, {1, 4, 3}, {0, 5, 2},
                                         {2, 7, 0}, {3, 6, 1}, {5, 0, 7}, {4, 1, 6}};
    // Modes outside the three transforms leave the orientation unchanged. As an example of the
    // lookup, orientation 3 with the first mode reads kTable[3][0] = 0.
    if (mode < TRANSFORM_ROTATE_CCW || mode > TRANSFORM_MIRROR)
        return orientation;
    return kTable[orientation & 7][mode - TRANSFORM_ROTATE_CCW];
}

bool CDrawMethod::GetDrawing(SymbolDrawingView& out, CDoublePoint& extent)
{
    CDesignFileSymbol* symbol = GetSymbol();
    if (!symbol)
        return false;
    // Collected into a local and moved out only on success, so out stays untouched on failure.
    SymbolDrawingView objects;
    if (!symbol->GetPartDrawing(m_part, m_showPower != 0, objects))
        return false;
    out = std::move(objects);
    extent = GetExtent();
    // With a = (100, 50), extent (20, 30) and code 2, b becomes (130, 70): the sheet box takes the
    // drawing's height across.
    b = SwapsAxes(m_orientation) ? CDoublePoint(a.x + extent.y, a.y + extent.x)
                                 : CDoublePoint(a.x + extent.x, a.y + extent.y);
    m_connectionCache.clear();
    return true;
}

void CDrawMethod::GetAnchor(CDoublePoint& out)
{
    CDoublePoint p;
    // Preference order: the definition's origin point, then the smallest pin position (by
    // CDoublePoint's <) among pins that are not power pins, then the box centre. Each fallback
    // runs only while p is still not valid.
    if (CDesignFileSymbol* symbol = GetSymbol()) {
        const CDoublePoint origin = symbol->GetOriginPoint(m_part, m_showPower != 0);
        if (origin.IsValid())
            p = SymbolToSheet(origin);
    }
    if (!p.IsValid()) {
        for (const CDrawPin* pin : VisiblePins()) {
            if (pin->IsPowerPin() || pin->IsPowerPinShown())
                continue;
            const CDoublePoint at = pin->GetSheetPosition([this](auto& q) { return SymbolToSheet(q); });
            if (!p.IsValid() || at < p)
                p = at;
        }
    }
    if (!p.IsValid())
        p = CDoublePoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    if (const CTavrinDoc* sheet = GetSheet())
        p = sheet->GetGrid().SnapPoint(p);
    out = p;
}

// ---- fields: measuring --------------------------------------------------------------

CDoublePoint CDrawMethod::MeasureFieldText(const wxString& text) const
{
    // Passes the same 3 as Paint's DrawText call.
    return ::MeasureText(FieldFont(GetSheet()), text, 3);
}

// pos is the text's bottom-left, so the box grows up from it. With a = (100, 50), pos = (10, -5)
// and size (40, 13): left 110, bottom 45, right 150, top 32.
bool CDrawMethod::FieldTextBox(int i, double& left, double& top, double& right, double& bottom) const
{
    if (i < 0 || i >= GetFieldCount() || !m_fields[i].show)
        return false;
    const CDoublePoint size = MeasureFieldText(GetDisplayText(i));
    left = a.x + m_fields[i].pos.x;
    bottom = a.y + m_fields[i].pos.y;
    right = left + size.x;
    top = bottom - size.y;
    return true;
}

// ---- painting -----------------------------------------------------------------------

void CDrawMethod::Paint(CContext& dc, int state)
{
    SymbolDrawingView objects;
    CDoublePoint extent;
    if (GetDrawing(objects, extent)) {
        CTransform& transform = dc.GetTransform();
        double keptX = 1.0, keptY = 1.0;
        // Keeps the context's current scale so that it can be restored once the drawing is
        // painted.
        transform.GetScale(m_orientation, keptX, keptY);
        dc.SetScale(m_orientation, m_scaleX, m_scaleY);
        const CDoublePoint origin = dc.SetPageOrientation(a.x, a.y, extent.x, extent.y, m_orientation);
        for (CDrawingObject* object : objects)
            object->Paint(dc, state);
        // Restores the scale and origin so the fields below, and later objects, are drawn without
        // this instance's orientation and scale.
        dc.SetScale(m_orientation, keptX, keptY);
        dc.SetOriginNoOrientation(origin);
    }

    const CTavrinDoc* sheet = GetSheet();
    dc.SelectFont(FieldFont(sheet), 2);
    // PAINT_PROPERTIES paints the texts in the fixed properties colour; every other state uses the
    // sheet's pin colour.
    const COLORREF colour = state == PAINT_PROPERTIES ? kPropertiesColour : SheetColour(sheet, CUserColor::COLOR_PIN);
    dc.SetTextColor(colour);
    // The texts keep their own direction and size whatever the instance's
    // orientation and scale.
    for (int i = 0; i < GetFieldCount(); ++i) {
        if (!m_fields[i].show)
            continue;
        dc.DrawText(GetDisplayText(i), a + m_fields[i].pos, 3);
    }
}

void CDrawMethod::Invalidate(int erase)
{
    if (!GetSheet())
        return;
    // min and max normalise the box, since b may lie left of or above a (Transform puts a at the
    // larger corner). The box gets a margin of 10, the texts 5.
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 10,
                   false);
    for (int i = 0; i < GetFieldCount(); ++i) {
        double left, top, right, bottom;
        if (FieldTextBox(i, left, top, right, bottom))
            InvalidateRect(left, top, right, bottom, erase, 5, false);
    }
}

void CDrawMethod::DrawHandles(CContext& dc)
{
    // Only scalable symbols show a tracker, matching HitHandle and GetHitCursor.
    if (m_canScale)
        dc.DrawTracker(a.x, a.y, b.x, b.y);
}

// ---- picking ------------------------------------------------------------------------

// The const picking operations need the drawing. GetDrawing changes only b
// (which it re-derives from a, the scale and the definition) and empties the
// connection cache, neither of which is part of the instance's value, so it is
// called on a const_cast this.

bool CDrawMethod::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    // The base test runs first, and only when it passes is the rectangle mapped into symbol
    // coordinates for the drawing's objects. The argument order is (x1, x2, y1, y2).
    if (CDrawingObject::IntersectsRect(x1, x2, y1, y2)) {
        auto* self = const_cast<CDrawMethod*>(this);
        SymbolDrawingView objects;
        CDoublePoint extent;
        if (self->GetDrawing(objects, extent)) {
            const CDoublePoint p = SheetToSymbol(CDoublePoint(x1, y1));
            const CDoublePoint q = SheetToSymbol(CDoublePoint(x2, y2));
            // A reflected coordinate swaps its bounds.
            const double lx = std::min(p.x, q.x), hx = std::max(p.x, q.x);
            const double ly = std::min(p.y, q.y), hy = std::max(p.y, q.y);
            for (CDrawingObject* object : objects)
                if (object->IntersectsRect(lx, hx, ly, hy))
                    return true;
        }
    }
    // Fields are tested even when the drawing is missed: a field counts unless the query rectangle
    // lies wholly on one side of its text box.
    for (int i = 0; i < GetFieldCount(); ++i) {
        double left, top, right, bottom;
        if (!FieldTextBox(i, left, top, right, bottom))
            continue;
        if (x1 > left && x1 >= right)
            continue;
        if (x2 < left && x2 < right)
            continue;
        if (y1 > bottom && y1 >= top)
            continue;
        if (y2 < bottom && y2 < top)
            continue;
        return true;
    }
    return false;
}

double CDrawMethod::Distance(CDoublePoint pt) const
{
    // Fast rejection when both corners lie more than kNearMargin beyond pt on one side.
    if ((a.x < pt.x - kNearMargin && b.x < pt.x - kNearMargin) ||
        (a.x > pt.x + kNearMargin && b.x > pt.x + kNearMargin) ||
        (a.y < pt.y - kNearMargin && b.y < pt.y - kNearMargin) ||
        (a.y > pt.y + kNearMargin && b.y > pt.y + kNearMargin))
        return kFarDistance;
    // A point inside the drawing or a field text is at distance 0.
    if (IntersectsRect(pt.x - kPointHalfSize, pt.x + kPointHalfSize, pt.y - kPointHalfSize, pt.y + kPointHalfSize))
        return 0.0;
    auto* self = const_cast<CDrawMethod*>(this);
    SymbolDrawingView objects;
    CDoublePoint extent;
    double best = kFarDistance;
    if (!self->GetDrawing(objects, extent))
        return best;
    // Measured in the drawing's own units.
    const CDoublePoint p = SheetToSymbol(pt);
    for (CDrawingObject* object : objects) {
        best = std::min(best, object->Distance(p));
        // Nothing is closer than 0, so the scan stops.
        if (best == 0.0)
            break;
    }
    return best;
}

int CDrawMethod::HitHandle(CDoublePoint pt) const
{
    if (m_canScale) {
        // Corner sense makes the code name the a or b corner that DragHandle edits, even for a
        // reversed box.
        const int hit = HitBoxTracker(GetSheet(), a.x, a.y, b.x, b.y, pt, true);
        if (hit != CDrawRectOutline::HANDLE_NONE && hit != kTrackerInside)
            return hit;
    }
    // Fields are tried in order, and the first text box holding pt wins; field 1 answers 1001.
    for (int i = 0; i < GetFieldCount(); ++i) {
        double left, top, right, bottom;
        if (!FieldTextBox(i, left, top, right, bottom))
            continue;
        if (pt.x >= left && pt.x <= right && pt.y >= top && pt.y <= bottom)
            return kFieldHandleBase + i;
    }
    return -1;
}

int CDrawMethod::GetHitCursor(CDoublePoint pt) const
{
    // Tested on the normalised box without corner sense, only for the cursor's shape. A symbol
    // that cannot scale ignores the handle codes.
    const int hit = HitBoxTracker(GetSheet(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y), pt, false);
    if (hit != kTrackerInside && m_canScale)
        return hit;
    double zoom = ViewTransformOf(GetSheet()).GetZoomValue();
    // A zero, negative or NaN zoom falls back to 1.
    if (!(zoom > 0))
        zoom = 1.0;
    // -1 when pt is neither inside the symbol nor within kHitPixels on screen.
    if (!IntersectsRect(pt.x, pt.x, pt.y, pt.y) && Distance(pt) > kHitPixels / zoom)
        return -1;
    return kMoveCursor;
}

// ---- handles and geometry ---------------------------------------------------------

void CDrawMethod::DragHandle(int handle, CDoublePoint offset)
{
    Invalidate(1);
    // A field drag moves only that field's pos; the box and the scale stay unchanged.
    if (handle >= kFieldHandleBase) {
        const int i = handle - kFieldHandleBase;
        if (i < GetFieldCount()) {
            m_fields[i].pos.x += offset.x;
            m_fields[i].pos.y += offset.y;
        }
        Invalidate(1);
        return;
    }
    if (handle < 0 || handle > 7)
        return;
    double left = a.x, top = a.y, right = b.x, bottom = b.y;
    const double dx = offset.x, dy = offset.y;
    // Here left and top are a.x and a.y, right and bottom are b.x and b.y. Codes 0..3 move a
    // corner (a; b.x with a.y; b; a.x with b.y), and codes 4..7 move the top, right, bottom or
    // left edge.
    switch (handle) {
    case 0:
        left += dx;
        top += dy;
        break;
    case 1:
        right += dx;
        top += dy;
        break;
    case 2:
        right += dx;
        bottom += dy;
        break;
    case 3:
        left += dx;
        bottom += dy;
        break;
    case 4:
        top += dy;
        break;
    case 5:
        right += dx;
        break;
    case 6:
        bottom += dy;
        break;
    default:
        left += dx;
        break;
    }
    // The factors along the sheet's axes: the drawing's x and y, swapped for
    // the quarter-turned orientations.
    const bool swapped = SwapsAxes(m_orientation);
    double alongX = swapped ? m_scaleY : m_scaleX;
    double alongY = swapped ? m_scaleX : m_scaleY;
    const double keptX = m_scaleX, keptY = m_scaleY;
    // At scale 1, GetDrawing sets b to a plus the unscaled extent, so width and height measure the
    // unscaled size. With width 20 and the right edge dragged until the span is 60, the factor
    // becomes 3.
    m_scaleX = m_scaleY = 1.0;
    SymbolDrawingView objects;
    CDoublePoint extent;
    if (GetDrawing(objects, extent)) {
        // An axis along which the drawing has no size keeps its factor.
        const double width = std::fabs(a.x - b.x);
        const double height = std::fabs(a.y - b.y);
        if (width != 0)
            alongX = std::fabs((right - left) / width);
        if (height != 0)
            alongY = std::fabs((bottom - top) / height);
        m_scaleX = swapped ? alongY : alongX;
        m_scaleY = swapped ? alongX : alongY;
    } else {
        // Without a drawing the old scale is put back.
        m_scaleX = keptX;
        m_scaleY = keptY;
    }
    // The dragged corners replace the b that GetDrawing derived.
    a = CDoublePoint(left, top);
    b = CDoublePoint(right, bottom);
    m_connectionCache.clear();
    Invalidate(1);
}

void CDrawMethod::Offset(double dx, double dy)
{
    CDrawingObject::Offset(dx, dy);
    // Moving the symbol moves every cached pin position.
    m_connectionCache.clear();
}

void CDrawMethod::Transform(double cx, double cy, int mode, bool inPlace)
{
    if (mode < TRANSFORM_ROTATE_CCW || mode > TRANSFORM_MIRROR)
        return;
    // In place only the orientation changes, and a and b stay where they are.
    if (!inPlace) {
        const CDoublePoint p = TransformPoint(a, cx, cy, mode);
        const CDoublePoint q = TransformPoint(b, cx, cy, mode);
        // The drawing lies at negative coordinates from a, so a is the corner
        // with the larger coordinates.
        a = CDoublePoint(std::max(p.x, q.x), std::max(p.y, q.y));
        b = CDoublePoint(std::min(p.x, q.x), std::min(p.y, q.y));
    }
    m_orientation = static_cast<std::uint8_t>(TransformOrientation(m_orientation, mode));
    // The fields are laid out again for the new orientation.
    LayoutFields();
    m_connectionCache.clear();
}

// ---- connection points --------------------------------------------------------------

std::vector<const CDrawPin*> CDrawMethod::VisiblePins()
{
    std::vector<const CDrawPin*> pins;
    SymbolDrawingView objects;
    CDoublePoint extent;
    if (!GetDrawing(objects, extent))
        return pins;
    for (CDrawingObject* object : objects) {
        // The kind check runs before the dynamic_cast. The pointers refer to the definition's
        // objects, not copies.
        const auto* pin = object->GetKind() == KIND_PIN ? dynamic_cast<const CDrawPin*>(object) : nullptr;
        if (pin && !pin->IsHidden())
            pins.push_back(pin);
    }
    return pins;
}

void CDrawMethod::BeginConnectionPoints(CConnectionIterator& it)
{
    // Filled once per invalidation; the later calls reuse it.
    if (m_connectionCache.empty()) {
        for (const CDrawPin* pin : VisiblePins())
            m_connectionCache.push_back(pin->GetSheetPosition([this](auto& p) { return SymbolToSheet(p); }));
    }
    it.position = 0;
    // The end is a snapshot of the cache size when iteration starts.
    it.end = m_connectionCache.size();
}

bool CDrawMethod::NextConnectionPoint(CConnectionIterator& it)
{
    // Also bounded by the live cache size, because any GetDrawing call empties the cache between
    // steps, which ends the iteration.
    if (it.position >= it.end || it.position >= m_connectionCache.size())
        return false;
    it.point = m_connectionCache[it.position++];
    return true;
}

// ---- resources ----------------------------------------------------------------------

void CDrawMethod::MarkResourcesUsed()
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    sheet->GetOptions().MarkFontUsed(kFieldFont);
    sheet->GetOptions().MarkSymbolUsed(m_symbolId);
    MarkVariantUsed();
    // The definition is written with the drawings of every part, not only
    // this instance's: what each of them uses is written with it.
    if (m_symbolId != 0)
        if (const CDesignFileSymbol* symbol = GetSymbol())
            symbol->MarkResourcesUsed();
    SymbolDrawingView objects;
    CDoublePoint extent;
    // Marks the resources of the objects in this instance's own variant as well.
    if (GetDrawing(objects, extent))
        for (CDrawingObject* object : objects)
            object->MarkResourcesUsed();
}

// ---- the placement tool ---------------------------------------------------------------

void CDrawMethod::ShowProperties(int)
{
    // The mode argument is not used.
    CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
}

void CDrawMethod::EndEdit()
{
    CDrawingObject::EndEdit();
    // The base edit ends first, then the properties panel is detached.
    CEditorServices::Get().DetachPanel(*this);
}

void CDrawMethod::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    // The anchor corner, not the anchor point, follows the cursor.
    if (snapped != a) {
        Invalidate(1);
        // b shifts by the same delta as a, so the box keeps its size.
        b.x += snapped.x - a.x;
        b.y += snapped.y - a.y;
        a = snapped;
        placing = 0;
        Invalidate(1);
    }
    // Cleared on every move event, even when the position is unchanged.
    m_connectionCache.clear();
}

void CDrawMethod::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    // The undo level is opened before anything changes, so that the drop is one undo step.
    SetNewUndoLevel();
    Invalidate(1);
    OnMouseMove(snapped, raw);
    // Drops a copy into the sheet while this object stays the tool.
    Clone();
    if (CTavrinDoc* sheet = GetSheet()) {
        // Junctions are worked out for this placement's connection points.
        CJunctionUtils junctions(sheet);
        junctions.AddObject(this);
        junctions.Apply(true);
    }
    Invalidate(1);
}

// ---- context command ------------------------------------------------------------------

void CDrawMethod::OnContextCommand(int commandId, CDoublePoint)
{
    if (commandId != kReplaceCommand)
        return;
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return;
    const CDesignFileSymbol* current = GetSymbol();
    // The chooser opens filtered on the current definition's name, or with an empty filter when
    // there is none.
    const wxString filter = current ? current->GetName() : wxString();
    CEditorServices::SymbolReplacement answer;
    // Cancelled, or no name chosen: nothing changes, no undo level (a
    // definition made anyway goes with the answer).
    if (!CEditorServices::Get().ChooseReplacementSymbol(sheet, filter, answer) || !answer.chosen)
        return;
    const bool allOnSheet = answer.allOnSheet;
    const bool keepFields = answer.keepFields;
    SetNewUndoLevel();
    const short oldId = m_symbolId;
    // The chosen definition's ownership passes to the symbol table.
    const short newId = ListOfSymbols::AddSymbol(sheet->GetOptions(), answer.chosen.release(), -1);
    if (newId < 0)
        return;  // the table is full; it deleted the definition
    // allOnSheet switches every instance of oldId on the sheet; otherwise only this one switches.
    // keepFields lets fields named like a new attribute keep their values.
    if (allOnSheet)
        sheet->ReplaceSymbolId(oldId, newId, keepFields);
    else
        ChangeSymbol(oldId, newId, keepFields);
}
