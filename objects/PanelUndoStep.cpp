#include "objects/PanelUndoStep.h"

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

void CPanelUndoStep::Begin(CDrawingObject& object, const void* typedInto)
{
    CTavrinDoc* sheet = object.GetSheet();
    if (!sheet || !sheet->Contains(&object))
        return;
    // Typing on in the same field: its step is still the sheet's latest.
    if (typedInto && sheet == m_sheet && &object == m_object && typedInto == m_field &&
        sheet->GetUndoLevelSerial() == m_serial)
        return;
    sheet->SetNewUndoLevel();
    sheet->MarkChangeForUndo(&object);
    m_sheet = sheet;
    m_object = &object;
    m_field = typedInto;
    m_serial = sheet->GetUndoLevelSerial();
}
