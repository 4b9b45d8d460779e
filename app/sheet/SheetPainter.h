#pragma once
// Painting of one sheet as the sheet view shows it: the page and its grey
// surroundings, the grid dots, the objects that meet the painted area, the
// highlighted object, the selection handles, the current tool and the title
// block last. Printing takes the objects part alone. The sheet view keeps all
// but the tool in its back buffer and draws the tool over a copy, so there the
// tool lies over the title block.
#include "model/DoublePoint.h"
#include "model/DoubleRect.h"

#include <span>
#include <utility>

class CContext;
class CTransform;
class CTavrinDoc;
class wxDC;

// The screen-only background of the design area a-b (design units): the
// sheet's background colour, light grey outside the page, and grid dots.
// Painted before any drawing context is made over the device context.
void PaintSheetBackground(wxDC& dc, CTavrinDoc& sheet, const CTransform& transform, const CDoublePoint& a,
                          const CDoublePoint& b);
// The same for an area made of several design rectangles (each a pair of
// corners), painted under one clip: every rectangle's colours first, then
// every rectangle's dots, so that no colour laid over a neighbour's edge
// takes away dots the neighbour drew.
void PaintSheetBackground(wxDC& dc, CTavrinDoc& sheet, const CTransform& transform,
                          std::span<const std::pair<CDoublePoint, CDoublePoint>> areas);

// What a screen paint of the sheet draws: everything, or what the view's back
// buffer keeps (all but the tool, which is drawn over a copy: PaintSheetTool).
enum class SheetLayers { kAll, kWithoutTool };

// The objects, highlighted object, handles, tool and title block. On the
// screen objects outside cull (design units) are skipped and selected ones
// drawn selected; a printing context draws everything but drawing aids.
// Returns how many objects were painted.
int PaintSheetObjects(CContext& context, CTavrinDoc& sheet, const CDoubleRect& cull);
// The same for an area made of several rectangles (design units, each grown
// for culling): every object that meets one of them is painted once.
int PaintSheetObjects(CContext& context, CTavrinDoc& sheet, std::span<const CDoubleRect> culls,
                      SheetLayers layers = SheetLayers::kAll);
// The current tool alone (what kWithoutTool leaves out), once it has been
// told where the pointer is (CTavrinDoc::IsToolPlaced).
void PaintSheetTool(CContext& context, CTavrinDoc& sheet);
