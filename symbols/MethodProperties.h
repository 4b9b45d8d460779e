#pragma once
// What the property panels of placed and sub-circuit symbols read from and
// write into their symbol: the reference and its switches, the orientation,
// the part letter, the list of parameters (the fields after the reference,
// without those never shown) with their names, values and shown flags, the
// user's own parameters, the hidden power pins and the vertical flip. Every
// write repaints the symbol's old and new areas and makes its design count as
// modified (CPropertyChange); none opens an undo level.
#include <wx/string.h>

#include <vector>

class CDrawMethod;

// One row of the parameter list.
struct CMethodParameterRow {
    int field = 0;  // index in the symbol's fields
    wxString name;
    bool shown = false;
    wxString value;
    bool own = false;  // the user's own parameter: its name can be edited, it can be removed
};

// The columns of the parameter list.
enum class ParameterColumn : int { None = -1, Name = 0, Shown = 1, Value = 2 };

// The answer to a typed part letter.
enum class PartLetterResult {
    Unchanged,  // empty text: nothing happens
    Changed,    // the part is the letter's
    NotALetter, // message 1011; the field shows the current part's letter again
    TooLarge,   // message 1013; the part stays
};

namespace method_properties {

// The fields listed, in order: every field after the reference that may be shown.
std::vector<CMethodParameterRow> ListParameters(const CDrawMethod& symbol);

// "A" + part for a package of two or more parts, else empty.
wxString PartLetter(const CDrawMethod& symbol);
// The text typed into the part field (its first character upper-cased).
PartLetterResult SetPartLetter(CDrawMethod& symbol, const wxString& text);
// Whether the typed part field gives the part the symbol shows: applying it
// again would change nothing (an empty field changes nothing either).
bool PartLetterStandsFor(const CDrawMethod& symbol, const wxString& text);

// Rotation code 0 to 3 (up, down, left, right) and the mirror bit.
int GetRotation(const CDrawMethod& symbol);
bool IsMirrored(const CDrawMethod& symbol);
void SetOrientation(CDrawMethod& symbol, int rotation, bool mirror);

// Field 0's value and shown flag and the can-scale switch, as one change.
void SetReference(CDrawMethod& symbol, const wxString& value, bool shown, bool canScale);

// Inverts the field's shown flag.
void ToggleShown(CDrawMethod& symbol, int field);
// A finished cell edit: the value (column Value) or the name (column Name).
// showEdited: a hidden field becomes shown (sub-circuit symbols).
void SetFieldText(CDrawMethod& symbol, int field, ParameterColumn column, const wxString& text, bool showEdited);

// Adds an "Other" parameter of the user's own, value "..", shown, one text
// line below the lowest field; returns its field index.
int AddOwnParameter(CDrawMethod& symbol);
// Removes field i when it exists; false otherwise.
bool RemoveParameter(CDrawMethod& symbol, int field);

// Shows or hides the hidden power pins, the anchor point staying where it was.
void SetShowPowerPins(CDrawMethod& symbol, bool show);

// The orientation code turned upside down; applied twice it is the identity.
int FlipVerticalCode(int orientation);
void FlipVertical(CDrawMethod& symbol);

}  // namespace method_properties
