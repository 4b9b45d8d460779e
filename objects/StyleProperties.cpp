/*
 * Maps the style list's entries to pen styles, turns typed widths into numbers and reads or
 * changes the kind defaults held in the sheet's design options. The apply functions edit the style
 * tables inside a CPropertyChange of the object, set to end with the default style, so the object
 * takes the new defaults as one change. Without a sheet they do nothing, and the readers return
 * default-made records.
 */
#include "objects/StyleProperties.h"

#include "model/DesignOptions.h"
#include "objects/DrawingObject.h"
#include "objects/PropertyChange.h"
#include "objects/TavrinDoc.h"

namespace style_properties {

namespace {
// A new table entry, not one read from a file.
constexpr short kNoFileId = -1;
}  // namespace

// Out-of-range entries fall back to pen style 0; inside the range the entry is the pen style
// itself.
int PenStyleOfEntry(int entry) { return entry >= 0 && entry < kStyleEntries ? entry : 0; }

int EntryOfPenStyle(int penStyle)
{
    // A linear search through the entries: with the mapping above, pen styles 0 to 4 give the same
    // entry and any other gives -1.
    for (int entry = 0; entry < kStyleEntries; ++entry)
        if (PenStyleOfEntry(entry) == penStyle)
            return entry;
    return -1;
}

int WidthFromText(const wxString& text)
{
    const int width = ParseTypedInteger(text);
    // Negative typed numbers also become 1.
    return width < 1 ? 1 : width;
}

wxString WidthText(int width) { return wxString::Format(wxS("%d"), width); }

LineStyleRecord KindLineStyle(CDrawingObject& object)
{
    CTavrinDoc* sheet = object.GetSheet();
    if (!sheet)
        return {};
    CDesignOptions& options = sheet->GetOptions();
    return options.FindLineStyle(options.GetDefaultLineStyle(object.GetKind()));
}

namespace {
// Changes the defaults of the object's kind as one property change of the
// object (which then takes them): f(options, kind). Nothing without a sheet.
template <class F>
void ChangeKindDefaults(CDrawingObject& object, F&& f)
{
    CTavrinDoc* sheet = object.GetSheet();
    if (!sheet)
        return;
    // The change is made before f touches the options, so it is in place before the kind's
    // defaults move.
    CPropertyChange change(object);
    change.EndWithDefaultStyle();
    f(sheet->GetOptions(), object.GetKind());
}
}  // namespace

void ApplyLineStyle(CDrawingObject& object, const LineStyleRecord& style)
{
    ChangeKindDefaults(object, [&](CDesignOptions& options, int kind) {
        options.SetDefaultLineStyle(kind, options.AddLineStyle(style, kNoFileId));
    });
}

CShapeStyle KindShapeStyle(CDrawingObject& object)
{
    CShapeStyle out;
    CTavrinDoc* sheet = object.GetSheet();
    if (!sheet)
        return out;
    CDesignOptions& options = sheet->GetOptions();
    // Fill id 0 marks the kind as unfilled; a negative pattern found in the table is shown as
    // pattern 0.
    const short fillId = options.GetDefaultFillStyle(object.GetKind());
    out.fill = options.FindFillStyle(fillId);
    if (out.fill.pattern < 0)
        out.fill.pattern = 0;
    out.filled = fillId != 0;
    out.line = KindLineStyle(object);
    return out;
}

void ApplyShapeStyle(CDrawingObject& object, const CShapeStyle& style)
{
    ChangeKindDefaults(object, [&](CDesignOptions& options, int kind) {
        // Unfilled stores fill id 0 without adding a table entry.
        options.SetDefaultFillStyle(kind, style.filled ? options.AddFillStyle(style.fill, kNoFileId) : 0);
        options.SetDefaultLineStyle(kind, options.AddLineStyle(style.line, kNoFileId));
    });
}

}  // namespace style_properties
