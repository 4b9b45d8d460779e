// The text fields of a placed symbol: making them from the definition, what is
// shown and where, reading and numbering references, changing the part and
// switching an instance to another definition.
#include "symbols/DrawMethod.h"

#include <vector>

#include "model/DesignOptions.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"

namespace {

// Builds a field whose show flag comes from DefaultShowFlag, so a field of a "present" type with
// an empty value starts hidden. The position stays at the origin until LayoutFields places it.
CDrawMethodField MakeField(int type, const wxString& description, const wxString& value)
{
    CDrawMethodField field;
    field.type = type;
    field.description = description;
    field.value = value;
    field.show = CDrawMethod::DefaultShowFlag(type, value);
    field.pos = CDoublePoint(0, 0);
    return field;
}

// Field 0, made when a loader left none, so that the reference can be written.
CDrawMethodField& ReferenceField(std::vector<CDrawMethodField>& fields)
{
    // The returned reference points into the vector and stays valid only until the vector next
    // grows.
    if (fields.empty())
        fields.push_back(MakeField(SHOW_VALUE_ONLY, wxS("Ref"), wxString()));
    return fields.front();
}

// The sheets whose numbers count: the design's (all, or its current sheet),
// or the instance's own sheet when there is no design that lists sheets.
std::vector<CTavrinDoc*> SheetsToNumber(CTavrinDoc* own, bool allSheets)
{
    std::vector<CTavrinDoc*> sheets;
    if (!own)
        return sheets;
    if (const CSheetOwner* design = own->GetDesignDocument()) {
        if (allSheets) {
            const int count = design->GetSheetCount();
            for (int i = 0; i < count; ++i)
                if (CTavrinDoc* sheet = design->GetSheet(i))
                    sheets.push_back(sheet);
        } else if (CTavrinDoc* current = design->GetCurrentSheet()) {
            sheets.push_back(current);
        }
    }
    // A design with no sheets, with no current sheet, or no design at all leaves the list empty,
    // so the instance's own sheet is numbered alone.
    if (sheets.empty())
        sheets.push_back(own);
    return sheets;
}

}  // namespace

// ---- field texts ----------------------------------------------------------------

int CDrawMethod::DefaultShowFlag(int type, const wxString& value)
{
    // Hide and never types give 0. Present types give 1 only for a non-empty value:
    // SHOW_VALUE_PRESENT with "" gives 0, with "10k" gives 1. Every other type, including unknown
    // ones, gives 1.
    switch (type) {
    case SHOW_HIDE_VALUE:
    case SHOW_NEVER:
        return 0;
    case SHOW_NAME_VALUE_PRESENT:
    case SHOW_VALUE_PRESENT:
        return value.empty() ? 0 : 1;
    default:
        return 1;
    }
}

wxString CDrawMethod::GetFieldText(int i) const
{
    if (i < 0 || i >= GetFieldCount())
        return wxString();
    wxString text = m_fields[i].value;
    // Only field 0 gets a part letter, and only when the definition packs two or more parts:
    // m_part 0 adds 'A', so "U1" on part 2 reads "U1C". The stored value is left as it was.
    if (i == 0) {
        const CDesignFileSymbol* symbol = GetSymbol();
        if (symbol && symbol->GetPartsPerPackage() >= 2)
            text += wxUniChar(static_cast<unsigned>('A' + m_part));
    }
    return text;
}

wxString CDrawMethod::GetFieldDescription(int i) const
{
    return i >= 0 && i < GetFieldCount() ? m_fields[i].description : wxString();
}

// IsSameAs takes a case-sensitive flag, hence the negation. The first match wins, and the empty
// result cannot tell a missing field from an empty value.
wxString CDrawMethod::FindFieldValue(const wxString& name, bool ignoreCase) const
{
    for (const CDrawMethodField& field : m_fields)
        if (field.description.IsSameAs(name, !ignoreCase))
            return field.value;
    return wxString();
}

// The show flag is checked before the type. Name forms use GetFieldText, so field 0 also carries
// its part letter: description "Ref", value "U1", part 1, SHOW_NAME_VALUE gives "Ref=U1B". Present
// types give nothing for an empty value even when shown.
wxString CDrawMethod::GetDisplayText(int i) const
{
    if (i < 0 || i >= GetFieldCount())
        return wxString();
    const CDrawMethodField& field = m_fields[i];
    if (!field.show)
        return wxString();
    switch (field.type) {
    case SHOW_VALUE_ONLY:
    case SHOW_HIDE_VALUE:
    case SHOW_VALUE_EXTRA_ONLY:
        return GetFieldText(i);
    case SHOW_NAME_VALUE_PRESENT:
    case SHOW_VALUE_PRESENT:
        if (field.value.empty())
            return wxString();
        return field.description + wxS("=") + GetFieldText(i);
    case SHOW_NAME_VALUE:
        return field.description + wxS("=") + GetFieldText(i);
    default:  // SHOW_NEVER and unknown types
        return wxString();
    }
}

wxString& CDrawMethod::FindText(wxString& text, const wxString& pattern) const
{
    for (const CDrawMethodField& field : m_fields) {
        // Only the value is upper-cased, so a pattern with lower-case letters matches only
        // non-letters at those places. On a match, text receives the whole value, not just the
        // matched part.
        if (field.value.Upper().Contains(pattern)) {
            text = field.value;
            return text;
        }
    }
    text.clear();
    return text;
}

void CDrawMethod::MakeFieldsFromDefinition()
{
    // With no definition, the static empty record still yields the Ref and Name fields, so index 0
    // is Ref and index 1 is Name. GetFieldText, LayoutFields and ChangeSymbol rely on that order.
    // Earlier fields and their positions are discarded.
    static const CSymbolRecord kNoRecord;
    const CDesignFileSymbol* symbol = GetSymbol();
    const CSymbolRecord& record = symbol ? static_cast<const CSymbolRecord&>(*symbol) : kNoRecord;
    m_fields.clear();
    m_fields.reserve(2 + record.m_attributes.size());
    m_fields.push_back(MakeField(record.m_refShowType, wxS("Ref"), record.m_reference));
    m_fields.push_back(MakeField(record.m_nameShowType, wxS("Name"), record.m_name));
    for (const CSymbolField& attribute : record.m_attributes)
        m_fields.push_back(MakeField(attribute.FT, attribute.NAME, attribute.DEFAULT));
}

// ---- layout ---------------------------------------------------------------------

void CDrawMethod::LayoutFields()
{
    // b from the current variant; when there is none the box stays as it is.
    SymbolDrawingView drawing;
    CDoublePoint extent;
    GetDrawing(drawing, extent);

    // w and v are the width and height of the box a–b that GetDrawing left.
    const double w = b.x - a.x;
    const double v = b.y - a.y;
    const double line = kFieldLineHeight + 2;
    // Bit value 2 of the orientation moves the texts to a column at x = w instead of below the
    // box.
    const bool swapped = (m_orientation & 2) != 0;
    double y0 = kFieldLineHeight;
    // Name (index 1) is placed first. Unswapped it takes the first line under the box. With line
    // height L and a shown Name, Name sits at (5, L+v), the next shown field at (5, 2L+2+v), and
    // each later one L+2 lower.
    if (GetFieldCount() > 1 && m_fields[1].show) {
        if (swapped) {
            m_fields[1].pos = CDoublePoint(w, v);
        } else {
            m_fields[1].pos = CDoublePoint(5, y0 + v);
            y0 += line;
        }
    }
    // When swapped, y0 was never advanced, so the column starts at y = kFieldLineHeight while Name
    // sits at (w, v).
    CDoublePoint p = swapped ? CDoublePoint(w, y0) : CDoublePoint(5, y0 + v);
    // Shown fields first, then the hidden ones that may be shown later; a field
    // that is never shown keeps its place.
    for (int i = 0; i < GetFieldCount(); ++i) {
        // Index 1 is skipped in both passes because it was placed above, shown or not.
        if (i != 1 && m_fields[i].show) {
            m_fields[i].pos = p;
            p.y += line;
        }
    }
    for (int i = 0; i < GetFieldCount(); ++i) {
        if (i != 1 && !m_fields[i].show && m_fields[i].type != SHOW_NEVER) {
            m_fields[i].pos = p;
            p.y += line;
        }
    }
}

// ---- references -----------------------------------------------------------------

wxString CDrawMethod::GetReference() const { return m_fields.empty() ? wxString() : m_fields.front().value; }

// The number is read from the stored value, which carries no part letter.
int CDrawMethod::GetReferenceNumber() const { return CSymbolReference::NumberOf(GetReference()); }

// A "?" anywhere marks the reference as unassigned. An empty reference counts as assigned.
bool CDrawMethod::IsReferenceAssigned() const { return !GetReference().Contains(wxS("?")); }

void CDrawMethod::SetReferenceNumber(int n)
{
    // ReferenceField creates field 0 if a loader left none. The text comes from the definition,
    // which may be null.
    ReferenceField(m_fields).value = CSymbolReference::NumberedText(GetSymbol(), n);
}

void CDrawMethod::ResetReference()
{
    const CDesignFileSymbol* symbol = GetSymbol();
    // With no definition the reference becomes empty. Going through SetPart keeps the anchor in
    // place when the part drops to 0.
    ReferenceField(m_fields).value = symbol ? symbol->m_reference : wxString();
    if (symbol && !symbol->HasDrawingPerPart())
        SetPart(0);
}

// Answers whether ResetReference would change anything: a missing or different reference field, or
// a non-zero part on a definition without a drawing per part. With no definition there is nothing
// to reset to.
bool CDrawMethod::NeedsReferenceReset() const
{
    const CDesignFileSymbol* symbol = GetSymbol();
    if (!symbol)
        return false;
    if (m_fields.empty() || m_fields.front().value != symbol->m_reference)
        return true;
    return !symbol->HasDrawingPerPart() && m_part != 0;
}

CSymbolReference CDrawMethod::GetReferenceState() const
{
    CSymbolReference state;
    state.definition = GetSymbol();
    state.symbolId = m_symbolId;
    state.sheet = GetSheet();
    state.text = GetReference();
    state.part = m_part;
    return state;
}

void CDrawMethod::TakeReference(const CSymbolReference::Choice& choice)
{
    // A negative part in the choice keeps the current part. The part is set before the number.
    if (choice.part >= 0)
        SetPart(choice.part);
    SetReferenceNumber(choice.number);
}

bool CDrawMethod::AssignNextReference(int start, bool allSheets)
{
    // This symbol and every other placed or hierarchical symbol on the sheets looked at.
    std::vector<CSymbolReference> symbols{GetReferenceState()};
    for (CTavrinDoc* sheet : SheetsToNumber(GetSheet(), allSheets)) {
        for (CDrawingObject* object : sheet->GetObjects()) {
            const int kind = object->GetKind();
            // This instance is skipped because its state is already the first entry, so it is not
            // counted twice.
            if (object == this || (kind != KIND_SYMBOL && kind != KIND_HIERARCHICAL_SYMBOL))
                continue;
            if (const auto* other = dynamic_cast<const CDrawMethod*>(object))
                symbols.push_back(other->GetReferenceState());
        }
    }
    const CSymbolReference::Choice choice = CSymbolReference::Next(symbols, 0, start);
    // With no choice found, the reference is left as it was.
    if (!choice.found)
        return false;
    TakeReference(choice);
    return true;
}

// ---- part and definition --------------------------------------------------------

void CDrawMethod::SetPart(int part)
{
    CDoublePoint before;
    GetAnchor(before);
    m_part = static_cast<std::uint8_t>(part);
    CDoublePoint after;
    GetAnchor(after);
    // Measuring the anchor for both parts and offsetting by the difference keeps the symbol's
    // anchor on the same sheet point. An anchor moving from (10,20) to (14,20) gives Offset(-4,0).
    // Parts above 255 wrap in the byte: 256 becomes 0.
    if (before.IsValid() && after.IsValid())
        Offset(before.x - after.x, before.y - after.y);
    else
        Offset(0, 0);  // still drops what was measured for the old part
}

void CDrawMethod::ChangeSymbol(short oldId, short newId, bool keep)
{
    if (m_symbolId != oldId)
        return;
    Invalidate(1);
    if (CTavrinDoc* sheet = GetSheet())
        sheet->MarkChangeForUndo(this);

    CDoublePoint before;
    GetAnchor(before);
    m_symbolId = newId;
    CDoublePoint after;
    GetAnchor(after);
    if (before.IsValid() && after.IsValid())
        Offset(before.x - after.x, before.y - after.y);
    else
        Offset(0, 0);

    static const std::vector<CSymbolField> kNoAttributes;
    const CDesignFileSymbol* symbol = GetSymbol();
    const std::vector<CSymbolField>& attributes = symbol ? symbol->m_attributes : kNoAttributes;
    const auto hasAttribute = [&](const wxString& name) {
        for (const CSymbolField& attribute : attributes)
            if (attribute.NAME == name)
                return true;
        return false;
    };

    // Reference and name stay; attribute fields follow the new definition.
    std::vector<CDrawMethodField> fields;
    fields.reserve(m_fields.size() + attributes.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const CDrawMethodField& field = m_fields[i];
        // Ref and Name are always kept, and so are extra-only fields. Other fields survive only
        // with keep set, a type other than never, and an attribute of the same name in the new
        // definition; otherwise they are dropped even when keep is set.
        const bool kept = i < 2 || field.type == SHOW_VALUE_EXTRA_ONLY ||
                          (field.type != SHOW_NEVER && keep && hasAttribute(field.description));
        if (kept)
            fields.push_back(field);
    }
    for (const CSymbolField& attribute : attributes) {
        bool matched = false;
        // Matching starts at index 2 so Ref and Name are never retyped. A matched field takes the
        // new type but keeps its value, position and show flag. An unmatched attribute is added
        // with its default.
        for (std::size_t i = 2; i < fields.size(); ++i) {
            if (fields[i].description == attribute.NAME) {
                fields[i].type = attribute.FT;
                matched = true;
                break;
            }
        }
        if (!matched)
            fields.push_back(MakeField(attribute.FT, attribute.NAME, attribute.DEFAULT));
    }
    m_fields = std::move(fields);
    Invalidate(1);
}
