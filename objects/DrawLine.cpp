/*
 * Wires, buses and graphic lines share this class, chosen by m_kind; a built-in flag picks between
 * the fixed wire or bus pen and a sheet line style. As a tool, one object is the rubber band: with
 * placing set, both ends follow the mouse; the first click fixes a; each later click commits a
 * clone through Commit, where a CDragUtils merges it into the sheet; and OnRButtonUp ends the
 * chain and rechecks junctions at both ends. The 90° and 45° modes shape b through ApplyAngleMode,
 * and an elbow is committed as separate legs. Dragging the ends of a wire or bus stretches what is
 * attached through a lazily made pair of CDragUtils, which DropHandle or EndEdit tidy afterwards.
 */
#include "objects/DrawLine.h"

#include <cmath>
#include <memory>

#include "model/DocResource.h"
#include "model/DesignOptions.h"
#include "model/LineUtils.h"
#include "model/UserColor.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/EditorServices.h"
#include "objects/JunctionUtils.h"
#include "objects/ObjectFactory.h"
#include "objects/PaintColours.h"
#include "objects/TavrinDoc.h"

namespace {

// A press and release closer than this (in x and in y) is a click, not a drag.
constexpr double kClickSlack = 10.0;
// Half the side of the end handle square. Both HitHandle and DrawHandles use it, so the hit area
// matches the drawn 4×4 square.
constexpr double kHandleHalf = 2.0;
// Radius of the preview junction dots drawn at the start and end of the rubber band.
constexpr double kEndDotRadius = 3.0;

}  // namespace

// ---- construction -----------------------------------------------------------------

CDrawLine::CDrawLine(CTavrinDoc* sheet, int kind)
    : CDrawingObject(sheet), m_kind(kind)
{
    placing = 1;
    // Wires and buses start with the built-in look. Graphic lines take the sheet's default style
    // for their kind, or 0 with no sheet.
    if (kind == KIND_WIRE || kind == KIND_BUS) {
        m_builtIn = 1;
        m_style = 0;
    } else {
        m_builtIn = 0;
        m_style = sheet ? static_cast<unsigned short>(sheet->GetOptions().GetDefaultLineStyle(kind)) : 0;
    }
}

// m_drags, m_elbow and m_junctionAtStart are left out of this list, so a copy does not take over
// the original's end drags or tool state.
CDrawLine::CDrawLine(const CDrawLine& other)
    : CDrawingObject(other),
      m_kind(other.m_kind),
      m_builtIn(other.m_builtIn),
      m_style(other.m_style),
      m_clickMode(other.m_clickMode),
      m_endOnConnection(other.m_endOnConnection),
      m_junctionAtEnd(other.m_junctionAtEnd),
      m_panelMode(other.m_panelMode),
      m_netNumber(other.m_netNumber)
{
}

// One drag per end: a serves handle 1 and b serves handle 2.
struct CDrawLine::EndDrags {
    explicit EndDrags(CTavrinDoc* sheet) : a(sheet), b(sheet) {}
    CDragUtils a;
    CDragUtils b;
};

CDrawLine::~CDrawLine() = default;

// Made on first use. Handle 1 selects a, and any other value selects b.
CDragUtils& CDrawLine::EndDrag(int handle)
{
    if (!m_drags)
        m_drags = std::make_unique<EndDrags>(GetSheet());
    return handle == 1 ? m_drags->a : m_drags->b;
}

void CDrawLine::CopyFrom(const CDrawLine& other)
{
    CDrawingObject::CopyFrom(other);
    m_builtIn = other.m_builtIn;
    m_style = other.m_style;
    m_netNumber = other.m_netNumber;
    // Copying the look keeps the net number but clears the tool's click mode and end flags.
    m_clickMode = 0;
    m_endOnConnection = 0;
    m_junctionAtEnd = 0;
}

wxString CDrawLine::GetTag(int kind)
{
    switch (kind) {
    case KIND_WIRE:
        return wxS("WIRE");
    case KIND_BUS:
        return wxS("BUS");
    default:
        return wxS("LINE");
    }
}

// ---- files ----------------------------------------------------------------------------

void CDrawLine::LoadBinary(CStream& stream)
{
    // A legacy record holds just the two ends and always has the built-in look. It is registered
    // for wires and buses only.
    a = ReadBinaryPoint(stream);
    b = ReadBinaryPoint(stream);
    m_builtIn = 1;
}

void CDrawLine::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetTag(m_kind));
    const bool wireOrBus = m_kind == KIND_WIRE || m_kind == KIND_BUS;
    // The style is left out only for built-in wires and buses. On load, its absence is what makes
    // them built-in again.
    if (!wireOrBus || !m_builtIn)
        writer.AddAttribute(wxS("style"), m_style);
    writer.AddAttribute(wxS("a"), a);
    writer.AddAttribute(wxS("b"), b);
    writer.CloseTag();
}

void CDrawLine::LoadXml(CXMLReader& reader)
{
    const CTavrinDoc* sheet = GetSheet();
    // Translates a style id from the file to the sheet's own id. Without a sheet the id passes
    // through unchanged.
    auto map = [sheet](unsigned short fileId) -> unsigned short {
        return sheet ? static_cast<unsigned short>(sheet->GetOptions().MapStyleFileId(static_cast<short>(fileId)))
                     : fileId;
    };
    short readId = 0;
    const bool hasStyle = ReadResourceReference(reader, L"style", readId);
    const auto fileId = static_cast<unsigned short>(readId);
    // For a wire or bus, a style attribute means a custom look, and without one the existing
    // m_style is kept but unused.
    if (m_kind == KIND_WIRE || m_kind == KIND_BUS) {
        m_builtIn = hasStyle ? 0 : 1;
        if (hasStyle)
            m_style = map(fileId);
    } else {
        // A graphic line is always custom. Without an attribute it keeps the constructor's default
        // id, run through the same map.
        m_builtIn = 0;
        m_style = map(hasStyle ? fileId : m_style);
    }
    reader.GetAttribute(wxS("a"), a);
    reader.GetAttribute(wxS("b"), b);
}

// ---- geometry and identity -----------------------------------------------------

double CDrawLine::Distance(CDoublePoint pt) const
{
    CDoublePoint foot;
    // Distance to the segment. The foot point is not used.
    return CLineUtils(a, b).DistanceToPoint(pt.x, pt.y, foot);
}

bool CDrawLine::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    return CLineUtils(a, b).IntersectsRect(x1, x2, y1, y2);
}

wxString& CDrawLine::GetName(wxString& name) const
{
    switch (m_kind) {
    case KIND_WIRE:
        name = wxS("Wire");
        break;
    case KIND_BUS:
        name = wxS("Bus");
        break;
    default:
        name = wxS("Line");
        break;
    }
    return name;
}

void CDrawLine::MarkResourcesUsed()
{
    // Only custom styles count as used; built-in wire and bus pens use no sheet style.
    if (!m_builtIn && GetSheet())
        GetSheet()->GetOptions().MarkStyleUsed(static_cast<short>(m_style));
}

int CDrawLine::GetToolCommandId() const
{
    switch (m_kind) {
    case KIND_WIRE:
        return DocumentedCommandId(ID_TOOL_WIRE);
    case KIND_BUS:
        return DocumentedCommandId(ID_TOOL_BUS);
    default:
        // Graphic lines report the polygon tool.
        return DocumentedCommandId(ID_TOOL_POLYGON);
    }
}

int CDrawLine::HitHandle(CDoublePoint pt) const
{
    auto near = [&pt](const CDoublePoint& p) {
        return std::fabs(pt.x - p.x) <= kHandleHalf && std::fabs(pt.y - p.y) <= kHandleHalf;
    };
    // When the ends lie within the same square, as on a zero-length line, handle 1 wins.
    if (near(a))
        return 1;
    if (near(b))
        return 2;
    return -1;
}

int CDrawLine::GetHitCursor(CDoublePoint pt) const
{
    if (HitHandle(pt) >= 0)
        return kHandleCursor;
    // A rectangle shrunk to the point tests whether the point lies on the line.
    if (IntersectsRect(pt.x, pt.x, pt.y, pt.y))
        return kMoveCursor;
    return -1;
}

// ---- painting --------------------------------------------------------------------

LineStyleRecord CDrawLine::GetPen() const
{
    const CTavrinDoc* sheet = GetSheet();
    // Built-in wires and buses use fixed pens in their sheet colours. Everything else uses the
    // sheet's style record, or a default record when there is no sheet.
    if (m_builtIn && m_kind == KIND_WIRE)
        return {0, 1, SheetColour(sheet, CUserColor::COLOR_WIRE)};
    if (m_builtIn && m_kind == KIND_BUS)
        return {0, 5, SheetColour(sheet, CUserColor::COLOR_BUS)};
    if (sheet)
        return sheet->GetOptions().FindLineStyle(static_cast<short>(m_style));
    return LineStyleRecord{};
}

void CDrawLine::Paint(CContext& dc, int state)
{
    dc.SelectStylePen(GetPen(), state);
    dc.SetROP2(R2_COPYPEN);
    dc.MoveTo(a);
    // Once the first click is made, an elbow is drawn as two legs. Horizontal-first goes from a to
    // (b.x, a.y) and then to b.
    if (!placing) {
        if (m_elbow == ELBOW_HORIZONTAL_FIRST)
            dc.LineTo(b.x, a.y);
        else if (m_elbow == ELBOW_VERTICAL_FIRST)
            dc.LineTo(a.x, b.y);
    }
    dc.LineTo(b);
    // m_junctionAtStart comes from the snap at the first click. It is only a preview here; Commit
    // adds the real junction.
    if (!placing && m_junctionAtStart) {
        // The dot the first segment will add where the chain starts.
        const COLORREF colour = SheetColour(GetSheet(), CUserColor::COLOR_JUNCTION);
        dc.SelectPen(0, 1, colour, PAINT_NORMAL);
        dc.SelectBrush(colour, 0);
        dc.DrawEllipseRect(a.x - kEndDotRadius, a.y - kEndDotRadius, a.x + kEndDotRadius, a.y + kEndDotRadius);
    }
    // The end marker and dot come from the latest wire snap and show where this click would
    // connect.
    if (m_endOnConnection) {
        dc.DrawMarker(b.x, b.y);
        if (m_junctionAtEnd) {
            const COLORREF colour = SheetColour(GetSheet(), CUserColor::COLOR_JUNCTION);
            dc.SelectPen(0, 1, colour, PAINT_NORMAL);
            dc.SelectBrush(colour, 0);
            dc.DrawEllipseRect(b.x - kEndDotRadius, b.y - kEndDotRadius, b.x + kEndDotRadius, b.y + kEndDotRadius);
        }
    }
}

void CDrawLine::DrawHandles(CContext& dc)
{
    dc.SelectBrush(0x000000, 0);
    dc.SelectPen(0, 0, 0x000000, PAINT_NORMAL);
    dc.Rectangle(a.x - kHandleHalf, a.y - kHandleHalf, a.x + kHandleHalf, a.y + kHandleHalf);
    dc.Rectangle(b.x - kHandleHalf, b.y - kHandleHalf, b.x + kHandleHalf, b.y + kHandleHalf);
}

void CDrawLine::Invalidate(int erase)
{
    if (!GetSheet())
        return;
    const double width = GetPen().thickness;
    // The margin is twice the pen thickness, and at least 4. A pen of thickness 5 gets 10, and one
    // of thickness 1 gets 4.
    const double margin = 2.0 * (width > 1 ? width : 2.0);
    // While an elbow is shown, both legs are repainted, not the straight line from a to b.
    if (!placing && m_elbow != ELBOW_NONE) {
        const CDoublePoint corner = m_elbow == ELBOW_HORIZONTAL_FIRST ? CDoublePoint(b.x, a.y) : CDoublePoint(a.x, b.y);
        CLineUtils(a, corner).InvalidateAlong(this, erase, margin);
        CLineUtils(corner, b).InvalidateAlong(this, erase, margin);
    } else {
        CLineUtils(a, b).InvalidateAlong(this, erase, margin);
    }
    // The 20-unit square covers the end marker and dot drawn outside the line.
    if (m_endOnConnection)
        InvalidateRect(b.x - 10, b.y - 10, b.x + 10, b.y + 10, erase, 3.0, false);
}

// ---- the drawing tool ---------------------------------------------------------------

CDoublePoint CDrawLine::SnapToolPoint(CDoublePoint snapped, CDoublePoint raw)
{
    CTavrinDoc* sheet = GetSheet();
    if (!sheet)
        return snapped;
    // Only wires snap onto pins and wires, recording whether the end is on a connection and needs
    // a junction. Buses and graphic lines snap the raw point to the grid.
    if (m_kind == KIND_WIRE) {
        int onConnection = 0;
        int junction = 0;
        const CDoublePoint p = sheet->SnapToPin(raw, true, true, onConnection, junction);
        m_endOnConnection = onConnection;
        m_junctionAtEnd = junction;
        return p;
    }
    return sheet->GetGrid().SnapPoint(raw);
}

void CDrawLine::ApplyAngleMode()
{
    switch (CDrawingToolSettings::Current().GetLineMode()) {
    case DRAW_MODE_90:
        // In 90° mode, a vertical line keeps vertical-first and a horizontal one horizontal-first.
        // If a equals b, horizontal wins because it is tested last. Otherwise the previous elbow
        // is kept, or horizontal-first is used when there is none.
        if (a.x == b.x)
            m_elbow = ELBOW_VERTICAL_FIRST;
        if (a.y == b.y)
            m_elbow = ELBOW_HORIZONTAL_FIRST;
        if (m_elbow == ELBOW_NONE)
            m_elbow = ELBOW_HORIZONTAL_FIRST;
        break;
    case DRAW_MODE_45: {
        m_elbow = ELBOW_NONE;
        const double dx = std::fabs(a.x - b.x);
        const double dy = std::fabs(a.y - b.y);
        const double d = std::fabs(dx - dy);
        // In 45° mode, b is forced horizontal, vertical or diagonal. From a=(0,0): b=(10,3) gives
        // d=7>3, so b becomes (10,0). b=(10,8) gives d=2, so b becomes (8,8). b=(2,10) gives
        // d=8>2, so b becomes (0,10).
        if (dy > dx && d > dx)
            b.x = a.x;
        else if (d > dy)
            b.y = a.y;
        else
            b.x = b.x > a.x ? a.x + dy : a.x - dy;
        break;
    }
    default:
        m_elbow = ELBOW_NONE;
        break;
    }
}

void CDrawLine::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    // Before the first click, the tool is a point: a and b follow the mouse together.
    if (placing) {
        Invalidate(1);
        a = b = SnapToolPoint(snapped, raw);
        Invalidate(1);
        return;
    }
    CDoublePoint p = snapped;
    int onConnection = m_endOnConnection;
    int junction = m_junctionAtEnd;
    // After the first click, only b follows. A wire re-snaps the raw point, while other kinds take
    // the grid point and keep their old end flags.
    if (m_kind == KIND_WIRE && GetSheet())
        p = GetSheet()->SnapToPin(raw, true, true, onConnection, junction);
    // An unchanged end needs no repaint.
    if (p == b)
        return;
    Invalidate(1);
    m_endOnConnection = onConnection;
    m_junctionAtEnd = junction;
    b = p;
    ApplyAngleMode();
    Invalidate(1);
}

void CDrawLine::Commit()
{
    // The start junction is added once, by the first committed segment of the chain.
    if (m_junctionAtStart) {
        m_junctionAtStart = 0;
        if (CTavrinDoc* sheet = GetSheet())
            sheet->AddJunction(a);
    }
    // Clone returns the copy placed on the sheet. This object stays the tool.
    CDrawingObject* copy = Clone();
    // The committed piece ends the rubber band; the caller starts the next.
    placing = 1;
    if (!copy)
        return;
    // Merges it with the collinear wire it continues and keeps the dots right.
    EndDrag(1).AddObject(copy);
}

void CDrawLine::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    SetNewUndoLevel();
    const CDoublePoint p = SnapToolPoint(snapped, raw);
    CTavrinDoc* sheet = GetSheet();
    if (placing) {
        a = b = p;
        placing = 0;
        // The first snap's junction flag is now the start's flag.
        m_junctionAtStart = m_junctionAtEnd;
        if (sheet) {
            // A branch continues the look of the segment it starts on.
            for (CDrawingObject* o : sheet->GetObjects()) {
                if (o->GetKind() != m_kind)
                    continue;
                double t = 0.0;
                if (!CLineUtils(o->a, o->b).PointOnSegment(a.x, a.y, t))
                    continue;
                if (auto* line = dynamic_cast<CDrawLine*>(o)) {
                    m_builtIn = line->m_builtIn;
                    m_style = line->m_style;
                }
                break;
            }
        }
    } else {
        // A click that lands on a connection point ends the chain there, with
        // both legs of an elbow committed.
        const bool endsOnConnection = m_endOnConnection != 0;
        b = p;
        ApplyAngleMode();
        Invalidate(1);
        // clicked remembers the real click, while b is cut back to the elbow corner, so the first
        // leg is what gets committed. For example, from (0,0) with a horizontal-first click at
        // (30,20), b becomes (30,0).
        const CDoublePoint clicked = b;
        if (m_elbow == ELBOW_HORIZONTAL_FIRST)
            b = CDoublePoint(b.x, a.y);
        else if (m_elbow == ELBOW_VERTICAL_FIRST)
            b = CDoublePoint(a.x, b.y);
        // Ending on a connection with an elbow commits the first leg without end flags, because
        // the corner is not on the connection. The second leg then runs from the corner to the
        // click and gets the end's junction flag back.
        if (m_endOnConnection && m_elbow != ELBOW_NONE) {
            const int junction = m_junctionAtEnd;
            m_endOnConnection = 0;
            m_junctionAtEnd = 0;
            if (a != b)
                Commit();
            a = b;
            b = clicked;
            m_junctionAtEnd = junction;
        }
        m_endOnConnection = 0;
        // A zero-length piece is not committed.
        if (a != b)
            Commit();
        Invalidate(1);
        if (endsOnConnection) {
            OnRButtonUp(p, raw);
        } else {
            // Commit set placing, so the next band is started from the last committed end towards
            // the click, for example from (30,0) to (30,20).
            a = b;
            b = clicked;
            placing = 0;
            ApplyAngleMode();
        }
    }
    Invalidate(1);
}

void CDrawLine::OnLButtonUp(CDoublePoint snapped, CDoublePoint)
{
    // In press mode, a release more than 10 away in x or y means the line was dragged out. The
    // line is committed up to the release point and the chain ends. When the end is on a
    // connection, one OnLButtonDown already commits and ends the chain. A short release switches
    // to click mode, where each click adds a point.
    if (m_clickMode == 0 && (std::fabs(a.x - b.x) > kClickSlack || std::fabs(a.y - b.y) > kClickSlack)) {
        if (!placing && !m_endOnConnection)
            OnLButtonDown(snapped, snapped);
        OnLButtonDown(snapped, snapped);
        OnRButtonUp(snapped, snapped);
    } else {
        m_clickMode = 1;
    }
}

void CDrawLine::OnLButtonDblClk(CDoublePoint snapped, CDoublePoint raw)
{
    OnLButtonDown(snapped, raw);
    OnRButtonUp(snapped, raw);
}

int CDrawLine::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    // Returns 1 when a chain was under way, and 0 when the tool was only following the mouse.
    const int result = placing == 0 ? 1 : 0;
    if (CTavrinDoc* sheet = GetSheet()) {
        CJunctionUtils junctions(sheet);
        // Both band ends are rechecked for junctions, because the chain may have met or left wires
        // there.
        junctions.CheckPoint(a, false);
        junctions.CheckPoint(b, false);
    }
    Invalidate(1);
    // Resets the tool to a point at b, clearing the click mode and both preview dots.
    placing = 1;
    a = b;
    m_clickMode = 0;
    m_endOnConnection = 0;
    m_junctionAtStart = 0;
    return result;
}

void CDrawLine::FinishDrawing(CDoublePoint pt)
{
    // Only a chain under way is ended.
    if (!placing)
        OnRButtonUp(pt, pt);
}

std::unique_ptr<CDrawingObject> CDrawLine::Copy() const
{
    auto copy = std::make_unique<CDrawLine>(GetSheet(), m_kind);
    copy->a = a;
    copy->b = b;
    copy->m_builtIn = m_builtIn;
    copy->m_style = m_style;
    copy->m_clickMode = m_clickMode;
    copy->m_panelMode = m_panelMode;
    copy->m_netNumber = m_netNumber;
    // The copy takes the ends, look, panel mode and net number, but no end-connection flags.
    copy->m_endOnConnection = 0;
    copy->m_junctionAtEnd = 0;
    return copy;
}

// ---- panels, handles and commands ---------------------------------------------------

void CDrawLine::ShowProperties(int mode)
{
    m_panelMode = mode;
    // Mode 0 is the drawing tool. The style becomes the kind's default, and the tool restarts as a
    // point with no elbow.
    if (mode == 0) {
        if (!m_builtIn && GetSheet())
            GetSheet()->GetOptions().SetDefaultLineStyle(m_kind, static_cast<short>(m_style));
        placing = 1;
        CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::DrawingMode);
        m_elbow = ELBOW_NONE;
    } else {
        // In the properties panel, both end drags start at the current ends so that later moves
        // stretch from there.
        EndDrag(1).Begin(a, a);
        EndDrag(2).Begin(b, b);
        // The panel shows the kind's default: the line's own style becomes it,
        // so the panel starts from this line and a change keeps the rest of it.
        if (!m_builtIn && GetSheet())
            GetSheet()->GetOptions().SetDefaultLineStyle(m_kind, static_cast<short>(m_style));
        CDrawingToolSettings::Current().builtInLook = m_builtIn != 0;
        CEditorServices::Get().AttachPanel(GetSheet(), *this, CEditorServices::Panel::Properties);
    }
}

void CDrawLine::EndEdit()
{
    Invalidate(1);
    CEditorServices::Get().DetachPanel(*this);
    // In drawing mode, closing the panel ends any chain under way.
    if (m_panelMode == 0) {
        if (!placing)
            OnRButtonUp(CDoublePoint(0.0, 0.0), CDoublePoint(0.0, 0.0));
        return;
    }
    if (m_drags) {
        m_drags->a.End(true);
        m_drags->b.End(true);
    }
    // The tidying may merge this segment away: nothing of it is touched after.
    CDragUtils tidy(GetSheet());
    tidy.AddObject(this);
}

void CDrawLine::DragHandle(int handle, CDoublePoint offset)
{
    // The ctrl key is read here. DragHandleWith takes it as a parameter.
    const bool ctrl = CEditorServices::Get().IsCtrlDown();
    DragHandleWith(handle, offset, ctrl);
}

void CDrawLine::DropHandle()
{
    if (!m_drags)
        return;
    // The tidying may merge this segment away or remove it folded to nothing:
    // it runs on a drag of its own, and nothing of the segment is touched
    // after. The next end drag collects afresh from where the ends are then.
    CDragUtils tidy(GetSheet());
    tidy.Adopt(m_drags->a);
    tidy.Adopt(m_drags->b);
    // End runs only when adopting left the tidy drag active.
    if (tidy.IsActive())
        tidy.End(false);
}

void CDrawLine::ReleaseObject(const CDrawingObject* object)
{
    if (m_drags) {
        // Drops the object from both end drags.
        m_drags->a.Release(object);
        m_drags->b.Release(object);
    }
}

void CDrawLine::DragHandleWith(int handle, CDoublePoint offset, bool ctrl)
{
    Invalidate(1);
    // A zero offset, or any handle other than an end, only repaints.
    if (offset == CDoublePoint(0.0, 0.0) || (handle != 1 && handle != 2))
        return;
    CTavrinDoc* sheet = GetSheet();
    bool noStretch = ctrl;
    // Ctrl inverts the sheet's auto-drag. With auto-drag on, ctrl moves the end alone; with it
    // off, ctrl stretches.
    if (sheet && !sheet->GetOptions().GetAutoDrag())
        noStretch = !noStretch;
    CDoublePoint& end = handle == 1 ? a : b;
    if (sheet && sheet->GetGrid().IsSnapping())
        offset = sheet->GetGrid().SnapPoint(end + offset) - end;
    // Only wires and buses are stretched: the drag carries a selected graphic
    // line whole, so its end alone moves here.
    if (noStretch || !sheet || (m_kind != KIND_WIRE && m_kind != KIND_BUS)) {
        CJunctionUtils junctions(sheet);
        // The line is collected at both its old and new position, so junctions at each are
        // rechecked.
        junctions.AddObject(this);
        end += offset;
        junctions.AddObject(this);
        junctions.Apply(false);
    } else {
        CDragUtils& drag = EndDrag(handle);
        // The first move of an end starts its drag. Later moves add to it.
        if (!drag.IsActive())
            drag.Begin(end, end);
        drag.Move(offset);
    }
    Invalidate(1);
}

void CDrawLine::OnContextCommand(int commandId, CDoublePoint lastPoint)
{
    // Acts only while the tool is idle, with both ends at rest.
    if (!placing)
        return;
    const CLineUtils line(a, b);
    CDoublePoint foot;
    line.DistanceToPoint(lastPoint.x, lastPoint.y, foot);
    const double length = line.Length();
    // t is the fraction along the line of the last point's foot. The end nearer that point stays
    // put. For example, with a=(0,0), b=(100,50) and a point near (20,10), t is 0.2, so vertical
    // moves b by (-100,0), giving b=(0,50).
    const double t = length > 0 ? std::hypot(foot.x - a.x, foot.y - a.y) / length : 0.0;
    if (commandId == kCmdVertical) {
        // A horizontal line is not made vertical, and below a vertical line is not made
        // horizontal: either is ignored.
        if (a.y == b.y)
            return;
        if (t < 0.5)
            DragHandle(2, CDoublePoint(a.x - b.x, 0.0));
        else
            DragHandle(1, CDoublePoint(b.x - a.x, 0.0));
    } else if (commandId == kCmdHorizontal) {
        if (a.x == b.x)
            return;
        if (t < 0.5)
            DragHandle(2, CDoublePoint(0.0, a.y - b.y));
        else
            DragHandle(1, CDoublePoint(0.0, b.y - a.y));
    } else {
        return;
    }
    // The end moved is tidied as the drop of its handle would tidy it,
    // within the command's own step; this segment may merge away, so
    // nothing of it is touched after.
    if (m_drags && (m_drags->a.IsActive() || m_drags->b.IsActive())) {
        DropHandle();
    } else {
        CDragUtils tidy(GetSheet());
        tidy.AddObject(this);
    }
}

void CDrawLine::ApplyDefaultStyle()
{
    Invalidate(1);
    CTavrinDoc* sheet = GetSheet();
    // Only the properties panel restyles. A change is made only when the panel's look or the
    // kind's default differs from this line.
    if (m_panelMode == 1 && sheet) {
        const bool builtIn = CDrawingToolSettings::Current().builtInLook;
        const unsigned short def = static_cast<unsigned short>(sheet->GetOptions().GetDefaultLineStyle(m_kind));
        if ((m_builtIn != 0) != builtIn || m_style != def) {
            m_builtIn = builtIn ? 1 : 0;
            if (!m_builtIn)
                m_style = def;
            // Only wires have nets; a bus or graphic line is restyled alone.
            if (CDrawingToolSettings::Current().wholeNet && m_kind == KIND_WIRE &&
                CEditorServices::Get().StampNetNumbers(*sheet)) {
                if (m_netNumber != 0) {
                    for (CDrawingObject* o : sheet->GetObjects()) {
                        auto* wire = o->GetKind() == KIND_WIRE ? dynamic_cast<CDrawLine*>(o) : nullptr;
                        if (!wire || wire == this || wire->m_netNumber != m_netNumber)
                            continue;
                        sheet->MarkChangeForUndo(wire);
                        wire->Invalidate(1);
                        wire->m_builtIn = m_builtIn;
                        wire->m_style = m_style;
                        wire->Invalidate(1);
                    }
                }
            }
        }
    }
    Invalidate(1);
}

void RegisterLineObjects(CObjectFactory& factory)
{
    for (const int kind : {KIND_WIRE, KIND_BUS, KIND_LINE}) {
        auto make = [kind](CTavrinDoc* sheet) { return std::make_unique<CDrawLine>(sheet, kind); };
        factory.RegisterXml(CDrawLine::GetTag(kind), make);
        // Legacy records are keyed by the kind number, for wires and buses only.
        if (kind != KIND_LINE)
            factory.RegisterLegacy(kind, make);
    }
}
