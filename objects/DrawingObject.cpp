#include "objects/DrawingObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Stream.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/TavrinDoc.h"
#include "platform/FileReport.h"
#include "platform/StringTable.h"

namespace {

// The load report's line for points of an older binary file beyond the bound.
constexpr unsigned kFarPoints = 4781;

// How far the selection handles reach outside an object's box, in pixels: the
// tracker's one-pixel frame and its 7-pixel squares, and one for rounding.
constexpr int kSelectionHandleReach = 9;

}  // namespace

CDrawingObject::CDrawingObject(CTavrinDoc* sheet) : m_sheet(sheet) {}

CDrawingObject::~CDrawingObject() = default;

// ---- virtual interface: base behaviour --------------------------------------

void CDrawingObject::LoadBinary(CStream& stream)
{
    a = ReadBinaryPoint(stream);
    b = ReadBinaryPoint(stream);
}

void CDrawingObject::SaveXml(CXMLWriter&) const {}

void CDrawingObject::LoadXml(CXMLReader&) {}

void CDrawingObject::BeginConnectionPoints(CConnectionIterator&) {}

bool CDrawingObject::NextConnectionPoint(CConnectionIterator&) { return false; }

double CDrawingObject::Distance(CDoublePoint pt) const
{
    return IntersectsRect(pt.x, pt.x, pt.y, pt.y) ? 0.0 : 100.0;
}

bool CDrawingObject::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    // Strict against a, non-strict against b: a rectangle that touches the box
    // only at b's coordinate is a miss. The stored files and the picking of
    // every class that keeps this test rely on the asymmetry.
    if (x1 > a.x && x1 >= b.x)
        return false;
    if (x2 < a.x && x2 <= b.x)
        return false;
    if (y1 > a.y && y1 >= b.y)
        return false;
    if (y2 < a.y && y2 <= b.y)
        return false;
    return true;
}

bool CDrawingObject::IsInsideRect(double x1, double x2, double y1, double y2) const
{
    return x1 <= std::min(a.x, b.x) && x2 >= std::max(a.x, b.x) && y1 <= std::min(a.y, b.y) &&
           y2 >= std::max(a.y, b.y);
}

bool CDrawingObject::HasProperties() const { return false; }

wxString& CDrawingObject::GetName(wxString& name) const
{
    name = wxS("??");
    return name;
}

int CDrawingObject::GetKind() const { return KIND_BLOCK_TOOL; }

void CDrawingObject::MarkResourcesUsed() {}

wxString& CDrawingObject::FindText(wxString& text, const wxString&) const
{
    text.clear();
    return text;
}

void CDrawingObject::ShowProperties(int) {}

void CDrawingObject::EndEdit() { Invalidate(1); }

void CDrawingObject::OnUndoRecord(int) {}

void CDrawingObject::Invalidate(int erase)
{
    // A point object covers nothing of its own here; the classes that draw
    // something at a single point override this.
    if (a == b)
        return;
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, 0.0,
                   false);
}

void CDrawingObject::Paint(CContext&, int) {}

bool CDrawingObject::MoveChangesOnlyItself() const { return false; }

void CDrawingObject::DrawHandles(CContext&) {}

void CDrawingObject::Offset(double dx, double dy)
{
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
}

void CDrawingObject::OnMouseMove(CDoublePoint snapped, CDoublePoint)
{
    if (placing)
        return;
    // Rubber band: repaint where the second point was and where it is now.
    Invalidate(1);
    b = snapped;
    Invalidate(1);
}

void CDrawingObject::OnLButtonDown(CDoublePoint snapped, CDoublePoint)
{
    SetNewUndoLevel();
    if (placing) {
        a = b = snapped;
        placing = 0;
        Invalidate(1);
        return;
    }
    b = snapped;
    Invalidate(1);
    Clone();  // the copy joins the sheet
    // The next piece starts where this one ended.
    a = b;
}

void CDrawingObject::OnLButtonDblClk(CDoublePoint, CDoublePoint) {}

int CDrawingObject::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    Invalidate(1);
    return 0;
}

void CDrawingObject::OnLButtonUp(CDoublePoint, CDoublePoint) {}

void CDrawingObject::OnRButtonAction(CDoublePoint, CDoublePoint) {}

bool CDrawingObject::HasRectHandles() const { return true; }

void CDrawingObject::OnContextCommand(int, CDoublePoint) {}

void CDrawingObject::FinishDrawing(CDoublePoint) {}

int CDrawingObject::GetContextMenuId() const { return kDefaultContextMenu; }

int CDrawingObject::HitHandle(CDoublePoint) const { return -1; }

void CDrawingObject::ReleaseObject(const CDrawingObject*) {}

CDoubleRect CDrawingObject::ComputeBounds()
{
    CDoubleRect box(a, b);
    box.Normalize();
    if (m_sheet)
        box = box.Union(m_sheet->RepaintAreaOf(*this));
    return box;
}

void CDrawingObject::DragHandle(int, CDoublePoint) {}

void CDrawingObject::DropHandle() {}

int CDrawingObject::GetCursor(CDoublePoint) const { return -1; }

int CDrawingObject::GetHitCursor(CDoublePoint pt) const
{
    return IntersectsRect(pt.x, pt.x, pt.y, pt.y) ? kMoveCursor : -1;
}

void CDrawingObject::ApplyDefaultStyle() {}

void CDrawingObject::Transform(double cx, double cy, int mode, bool inPlace)
{
    if (inPlace) {
        cx = a.x;
        cy = a.y;
    }
    a = TransformPoint(a, cx, cy, mode);
    b = TransformPoint(b, cx, cy, mode);
}

bool CDrawingObject::IsDrawingAid() const { return false; }

bool CDrawingObject::IsEmpty() const { return false; }

int CDrawingObject::GetToolCommandId() const { return -1; }

void CDrawingObject::LoadLinkedFiles() {}

bool CDrawingObject::IsEqual(const CDrawingObject& other) const
{
    if (a != other.a || b != other.b)
        return false;
    if (this == &other)
        return true;
    CStreamMemory mine;
    CStreamMemory theirs;
    {
        CXMLWriter writer(&mine);
        SaveXml(writer);
    }
    {
        CXMLWriter writer(&theirs);
        other.SaveXml(writer);
    }
    return mine.Equals(theirs);
}

bool CDrawingObject::IsDifferent(const CDrawingObject& other) const { return !IsEqual(other); }

// ---- non-virtual helpers ----------------------------------------------------

void CDrawingObject::CopyFrom(const CDrawingObject& other)
{
    m_sheet = other.m_sheet;
    a = other.a;
    b = other.b;
    placing = other.placing;
}

CDoublePoint CDrawingObject::ReadBinaryPoint(CStream& stream)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!stream.ReadInt32Pair(x, y))
        throw CStreamException(pelmar::ResourceText(2621));
    // Within the coordinates a design file's reader takes: one further off is
    // taken at that distance, said once in the load report.
    const double most = CXMLReader::kMaxCoordinate * 5;
    if (std::fabs(static_cast<double>(x)) > most || std::fabs(static_cast<double>(y)) > most) {
        const CFileReport* report = CurrentFileReport();
        const std::vector<unsigned> ids = report ? report->Ids() : std::vector<unsigned>{};
        if (std::find(ids.begin(), ids.end(), kFarPoints) == ids.end())
            ReportFileMessage(kFarPoints, MB_ICONEXCLAMATION);
    }
    return CDoublePoint(std::clamp<double>(x, -most, most), std::clamp<double>(y, -most, most));
}

int CDrawingObject::TransformDirection(int direction, int mode)
{
    // Rows: directions 0..3 (0/1 and 2/3 are opposite sides); columns: modes 2, 3, 4.
    static constexpr int kTable[4][3] = {{2, 3, 0}, {3, 2, 1}, {1, 0, 3}, {0, 1, 2}};
    if (direction < 0 || direction > 3 || mode < TRANSFORM_ROTATE_CCW || mode > TRANSFORM_MIRROR)
        return direction;
    return kTable[direction][mode - TRANSFORM_ROTATE_CCW];
}

wxString& CDrawingObject::FindInText(wxString& text, const wxString& value, const wxString& pattern)
{
    text = value.Upper().Contains(pattern) ? value : wxString();
    return text;
}

CDoublePoint CDrawingObject::TransformPoint(const CDoublePoint& p, double cx, double cy, int mode)
{
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    switch (mode) {
    case TRANSFORM_ROTATE_CCW:
        return CDoublePoint(cx + dy, cy - dx);
    case TRANSFORM_ROTATE_CW:
        return CDoublePoint(cx - dy, cy + dx);
    case TRANSFORM_MIRROR:
        return CDoublePoint(cx - dx, cy + dy);
    default:
        return p;
    }
}

void CDrawingObject::InvalidateRect(double left, double top, double right, double bottom, int erase, double margin,
                                    bool edgesOnly) const
{
    if (!m_sheet)
        return;
    m_sheet->ObjectRepainting(this);
    // The selected object's handles lie outside its box by a few pixels at any
    // zoom: its redraw area takes them in, or a move by a tool (the import
    // tool carrying a picture) leaves them behind on the screen.
    if (m_sheet->IsSingleSelection() && m_sheet->GetSingleSelection() == this)
        margin += std::ceil(m_sheet->GetViewTransform().PixelsToDesign(kSelectionHandleReach));
    m_sheet->InvalidateRect(left, top, right, bottom, erase, margin, edgesOnly, m_sheet->IsToolFollowingMouse(this));
}

void CDrawingObject::SetNewUndoLevel() const
{
    if (m_sheet)
        m_sheet->SetNewUndoLevel();
}

CDrawingObject* CDrawingObject::Clone() const
{
    if (!m_sheet)
        return nullptr;
    return m_sheet->Add(CopyToJoin());
}
