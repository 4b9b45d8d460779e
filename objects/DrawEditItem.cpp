#include "objects/DrawEditItem.h"

CDrawEditItem::CDrawEditItem(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

int CDrawEditItem::GetKind() const { return KIND_EDIT_TOOL; }

int CDrawEditItem::GetToolCommandId() const { return kCommandId; }

std::unique_ptr<CDrawingObject> CDrawEditItem::Copy() const { return std::make_unique<CDrawEditItem>(*this); }
