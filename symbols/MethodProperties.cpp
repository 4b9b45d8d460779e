/*
 * Free functions that the symbol property panels use to read and edit a placed symbol
 * (CDrawMethod). They list the fields after field 0, turn the part index into a letter and back,
 * pack rotation and mirror into one orientation code, and edit, add and remove fields. Every
 * function that writes first creates a CPropertyChange on the symbol and keeps it alive until it
 * returns. After changing orientation or power-pin visibility, the function calls LayoutFields
 * while that change is still open.
 */
#include "symbols/MethodProperties.h"

#include <wx/wxcrt.h>

#include <array>

#include "objects/PropertyChange.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"

namespace method_properties {

namespace {

// One line of the default field font below a field: 2 plus its text height.
constexpr double kParameterLineStep = 2 + CDrawMethod::kFieldLineHeight;

// A symbol with no definition counts as one part, so PartLetter gives empty text and SetPartLetter
// accepts only "A".
int PartsPerPackage(const CDrawMethod& symbol)
{
    const CDesignFileSymbol* definition = symbol.GetSymbol();
    return definition ? definition->GetPartsPerPackage() : 1;
}

// Negative indices, such as ParameterColumn-style -1 values, and indices at or past the count are
// rejected. This is the only guard the field editors below rely on.
bool IsField(const CDrawMethod& symbol, int field) { return field >= 0 && field < symbol.GetFieldCount(); }

}  // namespace

std::vector<CMethodParameterRow> ListParameters(const CDrawMethod& symbol)
{
    std::vector<CMethodParameterRow> rows;
    const auto& fields = symbol.GetFields();
    // The loop starts at 1 to skip the reference. Each row keeps the real index i, so edits reach
    // the right field even after SHOW_NEVER fields were skipped.
    for (int i = 1; i < symbol.GetFieldCount(); ++i) {
        const CDrawMethodField& f = fields[i];
        if (f.type == SHOW_NEVER)
            continue;
        rows.push_back({i, f.description, f.show != 0, f.value, f.type == SHOW_VALUE_EXTRA_ONLY});
    }
    return rows;
}

wxString PartLetter(const CDrawMethod& symbol)
{
    if (PartsPerPackage(symbol) < 2)
        return {};
    // Part 2 gives "C".
    return wxString(static_cast<wxChar>('A' + symbol.GetPart()));
}

PartLetterResult SetPartLetter(CDrawMethod& symbol, const wxString& typed)
{
    CPropertyChange change(symbol);
    wxString text = LimitPanelText(typed);
    if (text.empty())
        return PartLetterResult::Unchanged;
    // The first character is upper-cased in place, so "b" is taken as "B". The length test below
    // still sees the whole text, so "bc" is NotALetter.
    text[0] = wxToupper(text[0]);
    const wxUniChar letter = text[0];
    if (text.length() > 1 || letter < 'A' || letter > 'Z')
        return PartLetterResult::NotALetter;
    // For example, "C" gives part 2. With two parts per package that is TooLarge, and the part
    // stays.
    const int part = static_cast<int>(letter.GetValue() - 'A');
    if (part >= PartsPerPackage(symbol))
        return PartLetterResult::TooLarge;
    symbol.SetPart(part);
    return PartLetterResult::Changed;
}

bool PartLetterStandsFor(const CDrawMethod& symbol, const wxString& text)
{
    // Empty text stands for the current part because SetPartLetter returns Unchanged for it.
    if (text.empty())
        return true;
    // This is the same test as SetPartLetter without changing anything. With part 1 showing, "b"
    // stands for it and "c" or "bb" does not.
    const wxUniChar letter = wxToupper(text[0]);
    return text.length() == 1 && letter >= 'A' && letter <= 'Z' &&
           static_cast<int>(letter.GetValue() - 'A') == symbol.GetPart();
}

// The low two bits hold the rotation and bit 4 holds the mirror. Orientation 6 gives rotation 2,
// mirrored.
int GetRotation(const CDrawMethod& symbol) { return symbol.GetOrientation() & 3; }

bool IsMirrored(const CDrawMethod& symbol) { return (symbol.GetOrientation() & 4) != 0; }

void SetOrientation(CDrawMethod& symbol, int rotation, bool mirror)
{
    CPropertyChange change(symbol);
    // The rotation is masked, so 5 becomes 1. The fields are then laid out again for the new code.
    symbol.SetOrientation((rotation & 3) + (mirror ? 4 : 0));
    symbol.LayoutFields();
}

void SetReference(CDrawMethod& symbol, const wxString& value, bool shown, bool canScale)
{
    CPropertyChange change(symbol);
    auto& fields = symbol.GetFields();
    if (!fields.empty()) {
        // With no fields, only the can-scale switch changes.
        fields[0].value = LimitPanelText(value);
        fields[0].show = shown ? 1 : 0;
    }
    symbol.SetCanScale(canScale);
}

void ToggleShown(CDrawMethod& symbol, int field)
{
    if (!IsField(symbol, field))
        return;
    CPropertyChange change(symbol);
    CDrawMethodField& f = symbol.GetFields()[field];
    f.show = f.show ? 0 : 1;
}

void SetFieldText(CDrawMethod& symbol, int field, ParameterColumn column, const wxString& text, bool showEdited)
{
    if (!IsField(symbol, field) || column == ParameterColumn::None || column == ParameterColumn::Shown)
        return;
    CPropertyChange change(symbol);
    CDrawMethodField& f = symbol.GetFields()[field];
    if (showEdited && !f.show)
        f.show = 1;
    if (column == ParameterColumn::Name)
        f.description = text;
    else
        f.value = text;
}

int AddOwnParameter(CDrawMethod& symbol)
{
    CPropertyChange change(symbol);
    auto& fields = symbol.GetFields();
    // The lowest field's position (the greatest y), starting from the reference's.
    CDoublePoint lowest;
    // Fields with an invalid position are ignored. The one with the greatest y wins, and if none
    // is valid the new field is placed from (0, 0).
    for (const CDrawMethodField& f : fields)
        if (f.pos.IsValid() && (!lowest.IsValid() || f.pos.y > lowest.y))
            lowest = f.pos;
    if (!lowest.IsValid())
        lowest = CDoublePoint(0, 0);
    CDrawMethodField added;
    added.type = SHOW_VALUE_EXTRA_ONLY;
    added.description = wxS("Other");
    added.value = wxS("..");
    added.show = 1;
    // A lowest field at (10, 40) puts the new one at (10, 40 + kParameterLineStep).
    added.pos = CDoublePoint(lowest.x, lowest.y + kParameterLineStep);
    fields.push_back(added);
    return static_cast<int>(fields.size()) - 1;
}

bool RemoveParameter(CDrawMethod& symbol, int field)
{
    if (!IsField(symbol, field))
        return false;
    CPropertyChange change(symbol);
    auto& fields = symbol.GetFields();
    // Later fields shift down by one, so rows listed before the removal hold stale indices and
    // must be listed again.
    fields.erase(fields.begin() + field);
    return true;
}

void SetShowPowerPins(CDrawMethod& symbol, bool show)
{
    CPropertyChange change(symbol);
    CDoublePoint before;
    // The anchor is taken before and after the relayout, and the whole symbol is moved by the
    // difference. An anchor at (100, 50) that moves to (100, 40) gives Offset(0, 10).
    symbol.GetAnchor(before);
    symbol.SetShowPower(show);
    symbol.LayoutFields();
    CDoublePoint after;
    symbol.GetAnchor(after);
    if (before.IsValid() && after.IsValid())
        symbol.Offset(before.x - after.x, before.y - after.y);
}

int FlipVerticalCode(int orientation)
{
    // The mask keeps any int inside the table, so 9 looks up index 1. Each pair swaps both ways (0
    // and 1, 2 and 6, 3 and 7, 4 and 5), which is why flipping twice gives the start code back.
    static constexpr std::array<int, 8> kFlipped = {1, 0, 6, 7, 5, 4, 2, 3};
    return kFlipped[static_cast<std::size_t>(orientation & 7)];
}

void FlipVertical(CDrawMethod& symbol)
{
    CPropertyChange change(symbol);
    symbol.SetOrientation(FlipVerticalCode(symbol.GetOrientation()));
    symbol.LayoutFields();
}

}  // namespace method_properties
