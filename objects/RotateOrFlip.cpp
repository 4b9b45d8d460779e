#include "objects/RotateOrFlip.h"

#include <algorithm>
#include <iterator>

#include "objects/DrawBlockDrag.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

namespace {

// Texts, labels, symbols, power symbols, bus entries and bus names, with the
// codes older files give some of them.
constexpr int kPlacementKinds[] = {15, 18, 21, KIND_POWER, KIND_BUSENTRY, 25, 26, 27, 34, 39,
                                   KIND_SYMBOL, KIND_TEXT, KIND_LABEL, KIND_BUSNAME};

}  // namespace

bool IsPlacementToolKind(int kind)
{
    return std::find(std::begin(kPlacementKinds), std::end(kPlacementKinds), kind) != std::end(kPlacementKinds);
}

bool CanRotateOrFlip(const CTavrinDoc& sheet)
{
    const CDrawingObject* tool = sheet.GetTool();
    if (!tool || tool->GetKind() == KIND_EDIT_TOOL)
        return sheet.HasSelection();
    return tool->GetKind() == KIND_BLOCK_TOOL || IsPlacementToolKind(tool->GetKind());
}

void RotateOrFlip(CTavrinDoc& sheet, int mode)
{
    CDrawingObject* tool = sheet.GetTool();
    if (auto* edit = dynamic_cast<CDrawEditItem*>(tool)) {
        edit->RotateSelection(mode);
        // The panel of the one turned object shows its new orientation.
        CDrawingObject* single = sheet.GetSingleSelection();
        if (single && single->HasProperties() && !edit->IsDetached())
            single->ShowProperties(1);
        return;
    }
    // A dragged block turns with the wires it stretches, or they would stay
    // on the pins' old places.
    if (auto* drag = dynamic_cast<CDrawBlockDrag*>(tool); drag && drag->TurnCarried(mode))
        return;
    if (!tool || tool->GetKind() == KIND_BLOCK_TOOL) {
        // The block tool's own records stand for the undo.
        CDrawEditItem forTheMoment(&sheet);
        forTheMoment.RotateSelection(mode);
        return;
    }
    if (!IsPlacementToolKind(tool->GetKind()))
        return;
    // The object under the mouse turns where it is and stays under the
    // pointer: only its direction changes.
    CTavrinDoc::ToolDispatch dispatch(sheet);
    tool->Invalidate(1);
    tool->Transform(0.0, 0.0, mode, true);
    tool->Invalidate(1);
    tool->ShowProperties(1);
}
