/*
 * Free functions that snap, move and drop any marker tool the same way, with the snap flag kept by
 * the caller.
 */
#include "objects/PointMarkerTool.h"

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

CDoublePoint SnapMarkerPoint(CDrawingObject& tool, CDoublePoint snapped, CDoublePoint raw, MarkerSnap snap,
                             int& found)
{
    found = 0;
    CTavrinDoc* sheet = tool.GetSheet();
    // No sheet: the snapped point is kept and found stays 0.
    if (!sheet)
        return snapped;
    int unused = 0;
    const bool wires = snap == MarkerSnap::ToWire;
    return sheet->SnapToPin(raw, !wires, wires, found, unused);
}

void MoveMarkerTool(CDrawingObject& tool, CDoublePoint p)
{
    tool.Invalidate(1);
    tool.a = tool.b = p;
    tool.placing = 0;
    tool.Invalidate(1);
}

void DropMarkerCopy(CDrawingObject& tool, CDoublePoint p, int& snapMarker)
{
    // Opening the level before Clone makes each drop its own undo step.
    tool.SetNewUndoLevel();
    tool.Invalidate(1);
    tool.a = tool.b = p;
    // The click uses up the snap: the marker shows again at the next move.
    snapMarker = 0;
    tool.Clone();
    tool.Invalidate(1);
}
