#include "objects/DrawBlockImport.h"

CDrawBlockImport::CDrawBlockImport(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

int CDrawBlockImport::GetKind() const { return KIND_BLOCK_TOOL; }

void CDrawBlockImport::StartImport() { m_started = true; }
