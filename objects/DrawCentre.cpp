/*
 * Implements the zoom tool by posting commands: a left press posts zoom in, a right release posts
 * zoom out, and the view does the zooming. The cursor and tool command are fixed constants.
 */
#include "objects/DrawCentre.h"

#include "objects/EditorServices.h"

CDrawCentre::CDrawCentre(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

int CDrawCentre::GetKind() const { return KIND_OTHER_TOOL; }

int CDrawCentre::GetToolCommandId() const { return kCommandId; }

int CDrawCentre::GetCursor(CDoublePoint) const { return kZoomCursor; }

std::unique_ptr<CDrawingObject> CDrawCentre::Copy() const { return std::make_unique<CDrawCentre>(GetSheet()); }

void CDrawCentre::OnLButtonDown(CDoublePoint, CDoublePoint) { CEditorServices::Get().PostCommand(kZoomInCommand); }

int CDrawCentre::OnRButtonUp(CDoublePoint, CDoublePoint)
{
    CEditorServices::Get().PostCommand(kZoomOutCommand);
    return 1;
}
