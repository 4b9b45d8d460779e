#pragma once
// Makes each edit through a property panel one undo step of its own, however
// the object was selected (a click, a band, Ctrl+click). The first change of
// an edit opens a level and records the object as it was; the changes that
// follow from typing on in the same field join that level, as long as nothing
// else has recorded since. Whatever the change records besides (the other
// wires of a net restyled with a wire) joins the same level. A tool attached
// to a panel (an object still being drawn) is no part of the sheet: its
// changes record nothing.
#include <cstdint>

class CDrawingObject;
class CTavrinDoc;

class CPanelUndoStep {
public:
    // Before a change of the object; typedInto names the field being typed
    // into (null: the change is an edit by itself, a click on a switch).
    void Begin(CDrawingObject& object, const void* typedInto);
    // The edit is over (the panel attached elsewhere, the field left): the
    // next change opens a step of its own.
    void End() { m_sheet = nullptr; }

private:
    CTavrinDoc* m_sheet = nullptr;            // not owned; compared only
    const CDrawingObject* m_object = nullptr;  // compared only, never used
    const void* m_field = nullptr;
    std::uint64_t m_serial = 0;
};
