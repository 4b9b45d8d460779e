#pragma once
// One change a property panel makes to an object. It repaints the object's
// old area when it starts; when it ends it repaints the new area (or lets the
// object take its kind's default style, which lays it out again and repaints
// it) and makes the design count as modified. The panel has recorded the
// object for undo before (CPanelUndoStep).
#include <wx/string.h>

class CDrawingObject;

class CPropertyChange {
public:
    explicit CPropertyChange(CDrawingObject& object);
    ~CPropertyChange();
    CPropertyChange(const CPropertyChange&) = delete;
    CPropertyChange& operator=(const CPropertyChange&) = delete;

    // End with the object's ApplyDefaultStyle instead of a repaint.
    void EndWithDefaultStyle() { m_defaultStyle = true; }

private:
    CDrawingObject& m_object;
    bool m_defaultStyle = false;
};

// The design of the object's sheet counts as modified after a panel's change;
// nothing for an object outside a design or for the sheet's tool (an object
// still being placed is no part of the design).
void MarkPropertyChanged(CDrawingObject& object);

// What a panel's text field takes: its first 253 characters.
wxString LimitPanelText(const wxString& text);

// A typed signed decimal integer: leading blanks, a sign and the digits that
// follow; 0 when no digit does.
int ParseTypedInteger(const wxString& text);
