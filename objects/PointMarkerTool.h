#pragma once
// The placement of the one-point markers (junction dots, no-connect crosses):
// the tool follows the mouse, snapped to what lies under it, and each click
// drops a copy onto the sheet.
#include "model/DoublePoint.h"

class CDrawingObject;

// What the tool snaps to: wires (junction dots) or connection points (no-connects).
enum class MarkerSnap { ToWire, ToConnection };

// The point under the mouse for the marker tool; *found tells whether a wire or
// connection point was caught there (the tool paints its snap marker then).
CDoublePoint SnapMarkerPoint(CDrawingObject& tool, CDoublePoint snapped, CDoublePoint raw, MarkerSnap snap,
                             int& found);
// Moves the tool to p, repainting where it was and where it is.
void MoveMarkerTool(CDrawingObject& tool, CDoublePoint p);
// Drops a copy of the tool at p as a new undo level; the tool's snap marker
// flag is cleared.
void DropMarkerCopy(CDrawingObject& tool, CDoublePoint p, int& snapMarker);
