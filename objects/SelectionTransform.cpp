#include "objects/SelectionTransform.h"

#include "objects/DrawingObject.h"
#include "objects/JunctionUtils.h"
#include "objects/TavrinDoc.h"

std::vector<CDrawingObject*> SelectedInPaintingOrder(CTavrinDoc& sheet, bool withDrawingAids)
{
    std::vector<CDrawingObject*> selected = sheet.GetIndex().InListOrder(sheet.GetSelection());
    if (!withDrawingAids)
        std::erase_if(selected, [](const CDrawingObject* o) { return o->IsDrawingAid(); });
    return selected;
}

void TransformWithJunctions(CTavrinDoc& sheet, const std::vector<CDrawingObject*>& objects,
                            const CDoublePoint& centre, int mode)
{
    CJunctionUtils junctions(&sheet);
    for (CDrawingObject* o : objects) {
        o->Invalidate(1);
        junctions.AddObject(o);
        o->Transform(centre.x, centre.y, mode);
        junctions.AddObject(o);
        o->Invalidate(1);
    }
    junctions.Apply(false);
}
