/*
 * A scope guard that repaints an object when an edit of its properties begins and again when it
 * ends, then marks the sheet modified, plus helpers for panel text: clipping it to a length and
 * reading a typed integer.
 */
#include "objects/PropertyChange.h"

#include <limits>

#include "objects/DrawingObject.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"

namespace {
constexpr std::size_t kPanelTextLength = 253;
}

CPropertyChange::CPropertyChange(CDrawingObject& object) : m_object(object) { m_object.Invalidate(1); }

CPropertyChange::~CPropertyChange()
{
    // With m_defaultStyle set, ApplyDefaultStyle takes the place of the plain repaint; the change
    // is marked in both cases.
    if (m_defaultStyle)
        m_object.ApplyDefaultStyle();
    else
        m_object.Invalidate(1);
    MarkPropertyChanged(m_object);
}

void MarkPropertyChanged(CDrawingObject& object)
{
    CTavrinDoc* sheet = object.GetSheet();
    // The tool still being drawn is not part of the sheet, so its edits mark nothing.
    if (!sheet || sheet->GetTool() == &object)
        return;
    // The undo record of the object usually tells already (its copy differs);
    // an object attached without one still makes the design modified.
    if (CSheetOwner* design = sheet->GetDesignDocument(); design && !sheet->IsModified())
        design->MarkChangedBeside();
    sheet->SetModifiedFlag(true);
}

wxString LimitPanelText(const wxString& text)
{
    // Texts of up to 253 characters pass unchanged; longer ones keep their first 253.
    return text.length() > kPanelTextLength ? text.Left(kPanelTextLength) : text;
}

int ParseTypedInteger(const wxString& text)
{
    std::size_t i = 0;
    // Leading blanks and tabs and one sign are skipped, and reading stops at the first non-digit,
    // so "12ab" gives 12 and "" gives 0.
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        // Clamping after each digit keeps value from overflowing: "-99999999999" gives
        // -2147483647.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}
