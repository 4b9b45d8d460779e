#pragma once
// The turn and mirror commands of a sheet (Ctrl+L, Ctrl+R, Ctrl+F and the plain
// letters), by what the sheet's current tool is: the select tool turns the
// selection about its grid-snapped centre, a block tool the block it carries,
// and a tool that places one object (text, label, symbol, power symbol, bus
// entry) turns that object before it is dropped, so that every copy it drops
// comes out turned.
class CTavrinDoc;

// The kinds of the tools that carry one object to place.
bool IsPlacementToolKind(int kind);
// Whether the commands have anything to turn under the current tool.
bool CanRotateOrFlip(const CTavrinDoc& sheet);
// Mode 2 turns counter-clockwise, 3 clockwise, 4 mirrors left to right.
void RotateOrFlip(CTavrinDoc& sheet, int mode);
