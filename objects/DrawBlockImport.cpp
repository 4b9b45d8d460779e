#include "objects/DrawBlockImport.h"

CDrawBlockImport::CDrawBlockImport(CTavrinDoc* sheet) : CDrawingObject(sheet) {}

int CDrawBlockImport::GetKind() const { return KIND_BLOCK_TOOL; }

std::unique_ptr<CDrawingObject> CDrawBlockImport::Copy() const
{
    return std::make_unique<CDrawBlockImport>(GetSheet());
}

void CDrawBlockImport::StartImport() { m_started = true; }
