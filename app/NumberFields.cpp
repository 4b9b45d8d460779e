/*
 * Reads dialog number fields, where the whole text must be a number. A refused field gets a
 * message box, the focus, and its whole text selected, so the next typing replaces it. Integers
 * are parsed wide and narrowed only after a range check.
 */
#include "app/NumberFields.h"

#include <wx/textctrl.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

void Refuse(wxTextCtrl* field, const wxString& text)
{
    pelmar::ShowMessageText(text, MB_ICONEXCLAMATION);
    field->SetFocus();
    field->SelectAll();
}

void Refuse(wxTextCtrl* field, unsigned text) { Refuse(field, pelmar::ResourceText(text)); }

}  // namespace

void RefuseOutsideRange(wxTextCtrl* field, long long lo, long long hi)
{
    // The bounds are written in decimal and passed as the resource text's two arguments.
    const std::vector<wxString> bounds = {wxString::Format(wxS("%lld"), lo), wxString::Format(wxS("%lld"), hi)};
    Refuse(field, pelmar::ResourceText(2739, bounds));
}

bool TakeNumberField(wxTextCtrl* field, double& value)
{
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseDouble(std::string_view(text.data(), text.length()));
    if (!number || !std::isfinite(*number)) {
        Refuse(field, 2737);
        return false;
    }
    value = *number;
    return true;
}

bool TakeIntegerField(wxTextCtrl* field, int& value)
{
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
    // The parse is wider than int, so 3000000000 is read but refused here rather than wrapped by
    // the cast.
    if (!number || *number < INT_MIN || *number > INT_MAX) {
        Refuse(field, 2738);
        return false;
    }
    value = static_cast<int>(*number);
    return true;
}

bool TakeUnsignedField(wxTextCtrl* field, unsigned& value)
{
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
    // Negative numbers such as -1 are refused, as is anything above UINT_MAX.
    if (!number || *number < 0 || *number > UINT_MAX) {
        Refuse(field, 3880);
        return false;
    }
    value = static_cast<unsigned>(*number);
    return true;
}

double LeadingNumber(wxTextCtrl* field)
{
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    // Unlike the Take functions, nothing is refused and the focus stays where it is; text such as
    // 12abc reads as 12.
    return pelmar::ParseDoublePrefix(std::string_view(text.data(), text.length()));
}
