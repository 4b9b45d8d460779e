/*
 * Keeps a and b equal on every path: binary and XML loading, mouse moves and clicks. As a tool it
 * follows the snapped cursor and repaints before and after each move, and a click opens an undo
 * level and clones itself onto the sheet.
 */
#include "objects/PointMarker.h"

#include <algorithm>

#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "objects/TavrinDoc.h"

CPointMarker::CPointMarker(CTavrinDoc* sheet, MarkerSnap snap, double margin)
    : CDrawingObject(sheet), m_snap(snap), m_margin(margin)
{
    // A new marker starts as a tool being placed; the first mouse move or a binary load clears
    // placing.
    placing = 1;
}

void CPointMarker::LoadBinary(CStream& stream)
{
    a = b = ReadBinaryPoint(stream);
    placing = 0;
}

void CPointMarker::SaveXml(CXMLWriter& writer) const
{
    writer.AddTag(GetElementName());
    writer.AddAttribute(wxS("pos"), a);
    writer.CloseTag();
}

void CPointMarker::LoadXml(CXMLReader& reader)
{
    reader.GetAttribute(wxS("pos"), a);
    // The XML form holds only pos, so b is set to match.
    b = a;
}

bool CPointMarker::IntersectsRect(double x1, double x2, double y1, double y2) const
{
    return x1 <= a.x && a.x <= x2 && y1 <= a.y && a.y <= y2;
}

void CPointMarker::Invalidate(int erase)
{
    InvalidateRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), erase, m_margin,
                   false);
    // While the snap marker shows, a 20-unit square around the point is repainted too, so the
    // marker is also wiped when it goes.
    if (m_snapped)
        InvalidateRect(a.x - 10, a.y - 10, a.x + 10, a.y + 10, erase, 3.0, false);
}

CDoublePoint CPointMarker::SnapPoint(CDoublePoint snapped, CDoublePoint raw)
{
    m_snapped = 0;
    CTavrinDoc* sheet = GetSheet();
    // Without a sheet the already snapped point is used unchanged and m_snapped stays 0.
    if (!sheet)
        return snapped;
    int unused = 0;
    const bool wires = m_snap == MarkerSnap::ToWire;
    // Which of the two opposite flags is set depends on m_snap; the last output of SnapToPin is
    // not needed.
    return sheet->SnapToPin(raw, !wires, wires, m_snapped, unused);
}

void CPointMarker::OnMouseMove(CDoublePoint snapped, CDoublePoint raw)
{
    const CDoublePoint p = SnapPoint(snapped, raw);
    // Repainting both before and after the move clears the old spot and paints the new one.
    Invalidate(1);
    a = b = p;
    placing = 0;
    Invalidate(1);
}

void CPointMarker::OnLButtonDown(CDoublePoint snapped, CDoublePoint raw)
{
    const CDoublePoint p = SnapPoint(snapped, raw);
    // The level opens before Clone, so the dropped copy is an undo step of its own.
    SetNewUndoLevel();
    Invalidate(1);
    a = b = p;
    // The click uses up the snap: the marker shows again at the next move.
    m_snapped = 0;
    Clone();
    Invalidate(1);
}
