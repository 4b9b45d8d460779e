#pragma once
// What the pin panel reads from and writes into a pin. One change writes every
// control at once, in the panel's order: name and number, the show flags
// (replacing the whole byte), the centred name, the direction, then the length
// and number position by their rules; the length and position also become the
// sheet's defaults and the user's (settings PinLength and PinNumberPos). On a
// sub-circuit sheet a pin shows no number: its number field is disabled and
// the show-number bit is cleared on the next change.
#include <wx/string.h>

#include "objects/PropertyChange.h"

class CDrawPin;

// The pin panel's controls.
struct CPinPanelValues {
    wxString name;
    wxString number;
    bool showName = false;
    bool showNumber = false;
    bool centredName = false;
    int direction = 0;   // 0 up, 1 down, 2 left, 3 right
    wxString length;     // as typed
    wxString numberPos;  // as typed
};

namespace pin_properties {

// The shortest length a pin other than a zero-length one has.
constexpr int kMinPinLength = 5;

// The controls as the panel shows them for the pin.
CPinPanelValues Read(const CDrawPin& pin);
// Whether the number field and the show-number box take input.
bool IsNumberEditable(const CDrawPin& pin);
// Applies the controls to the pin; the sheet's defaults follow.
void Apply(CDrawPin& pin, const CPinPanelValues& values);

// The stored length and position for typed ones.
int PinLengthFor(int typed);
int NumberPosFor(int length, int typed);
// Whether a typed length or number position gives what the pin holds:
// applying it again would change nothing.
bool LengthStandsFor(const CDrawPin& pin, const wxString& typed);
bool NumberPosStandsFor(const CDrawPin& pin, const wxString& typed);

// A list choice applied at once (no loading guard: choosing from the
// program does not notify).
void SetShape(CDrawPin& pin, int shape);
void SetElectricalType(CDrawPin& pin, int type);

}  // namespace pin_properties
