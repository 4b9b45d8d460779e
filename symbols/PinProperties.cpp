/*
 * Moves values between a pin and the pin panel's controls. Read turns the pin's fields into flags
 * and text. Apply parses the typed text back, clamps the length and number position through
 * PinLengthFor and NumberPosFor, and writes every field while one CPropertyChange is alive.
 * LengthStandsFor and NumberPosStandsFor use the same parse and clamp, so a caller can tell
 * whether applying typed text would change the pin.
 */
#include "symbols/PinProperties.h"

#include <limits>

#include "model/DesignOptions.h"
#include "objects/PropertyChange.h"
#include "objects/TavrinDoc.h"
#include "symbols/DrawPin.h"

namespace pin_properties {

CPinPanelValues Read(const CDrawPin& pin)
{
    CPinPanelValues v;
    v.name = pin.GetPinName();
    v.number = pin.GetNumber();
    v.showName = (pin.GetShow() & CDrawPin::SHOW_NAME) != 0;
    // The box is shown unticked whenever the number is not editable, whatever bit the pin still
    // holds.
    v.showNumber = IsNumberEditable(pin) && (pin.GetShow() & CDrawPin::SHOW_NUMBER) != 0;
    v.centredName = pin.IsCentreName();
    v.direction = pin.GetDirection() & 3;
    v.length = wxString::Format(wxS("%d"), pin.GetLength());
    v.numberPos = wxString::Format(wxS("%d"), pin.GetNumberPos());
    return v;
}

bool IsNumberEditable(const CDrawPin& pin) { return !pin.IsOnHierarchicalSheet(); }

int PinLengthFor(int typed)
{
    // Examples: typed 3 or -3 gives 5, typed 0 stays 0 (a zero-length pin), and typed 40000 gives
    // 32767.
    if (typed != 0 && typed < kMinPinLength)
        return kMinPinLength;
    // The pin keeps 16 bits of it.
    return typed > std::numeric_limits<short>::max() ? std::numeric_limits<short>::max() : typed;
}

// The position never passes the length: with length 20, typed 30 gives 20 and typed 10 gives 10.
int NumberPosFor(int length, int typed) { return length < typed ? length : typed; }

bool LengthStandsFor(const CDrawPin& pin, const wxString& typed)
{
    return PinLengthFor(ParseTypedInteger(typed)) == pin.GetLength();
}

bool NumberPosStandsFor(const CDrawPin& pin, const wxString& typed)
{
    return NumberPosFor(pin.GetLength(), ParseTypedInteger(typed)) == pin.GetNumberPos();
}

void Apply(CDrawPin& pin, const CPinPanelValues& values)
{
    CPropertyChange change(pin);
    pin.SetPinName(LimitPanelText(values.name));
    pin.SetNumber(LimitPanelText(values.number));
    // Editability is checked again here, so a pin on a sub-circuit sheet loses its show-number bit
    // even when the values ask for it.
    const bool showNumber = values.showNumber && IsNumberEditable(pin);
    pin.SetShow((values.showName ? CDrawPin::SHOW_NAME : 0) | (showNumber ? CDrawPin::SHOW_NUMBER : 0));
    pin.SetCentreName(values.centredName);
    pin.SetDirection(values.direction & 3);
    const int length = PinLengthFor(ParseTypedInteger(values.length));
    // The clamped length, not the typed one, bounds the position, so the length must be worked out
    // first.
    const int position = NumberPosFor(length, ParseTypedInteger(values.numberPos));
    pin.SetLength(length);
    pin.SetNumberPos(position);
    if (CTavrinDoc* sheet = pin.GetSheet()) {
        sheet->GetOptions().SetPinLength(length);
        sheet->GetOptions().SetPinNumberPos(position);
    }
    // Called after the length or shape changes; SetElectricalType changes neither and does not
    // call it.
    pin.UpdateBox();
}

void SetShape(CDrawPin& pin, int shape)
{
    CPropertyChange change(pin);
    pin.SetShape(shape);
    pin.UpdateBox();
}

void SetElectricalType(CDrawPin& pin, int type)
{
    CPropertyChange change(pin);
    pin.SetElectricalType(type);
}

}  // namespace pin_properties
