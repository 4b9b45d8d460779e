#pragma once
// The next-reference rule of the numbering, worked on references as they
// stand: the placed symbols' own (CDrawMethod::AssignNextReference) or those
// of a whole numbering run, worked out before anything changes.
// The number is the one after the highest in use for the prefix, never below
// the start; a definition whose identical parts share one drawing fills the
// open package with the highest number (at or above the start) on the
// symbol's own sheet first. When that number would pass the largest a
// reference is given, no number is chosen: two parts never share one.
#include <wx/string.h>

#include <cstddef>
#include <vector>

class CDesignFileSymbol;
class CTavrinDoc;

// A placed symbol's reference as the rule reads it.
class CSymbolReference {
public:
    // What the rule gives a symbol; found is false when no number up to the
    // largest is free.
    struct Choice {
        bool found = false;
        int number = 0;
        int part = -1;  // the part the symbol takes; -1: it keeps its own
    };

    const CDesignFileSymbol* definition = nullptr;
    short symbolId = 0;
    const CTavrinDoc* sheet = nullptr;
    wxString text;  // the reference without the part letter
    int part = 0;

    // The text holds no "?".
    bool IsAssigned() const;
    // The decimal number from the text's first digit on (0 without a digit);
    // a longer run reads as the largest number.
    int Number() const;
    // What numbering makes of the text: the definition's whole prefix (and
    // part 0 when the parts share one drawing), or the prefix up to its last
    // "?" followed by a number.
    void Reset();
    void Take(const Choice& choice);

    // The rule for symbols[self] among the symbols of the sheets looked at.
    static Choice Next(const std::vector<CSymbolReference>& symbols, std::size_t self, int start);
    // The reference text of the definition's prefix with the number.
    static wxString NumberedText(const CDesignFileSymbol* definition, int number);
    // The number read from a reference text, as Number reads it.
    static int NumberOf(const wxString& text);
};
