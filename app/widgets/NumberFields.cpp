#include "app/widgets/NumberFields.h"

#include <wx/textctrl.h>

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned kNumberNamed = 4180;  // "%s: введите число."
constexpr unsigned kFieldName = 4185;    // "%s, поле «%s»"
constexpr unsigned kRangeNamed = 4198;   // "%s: введите целое число от %s до %s."
constexpr unsigned kNumberRange = 4303;  // "Введите число от %s до %s."

void Refuse(wxTextCtrl* field, const wxString& message, long icon = MB_ICONEXCLAMATION)
{
    pelmar::ShowMessageText(message, icon);
    field->SetFocus();
    field->SelectAll();
}

void Refuse(wxTextCtrl* field, unsigned text) { Refuse(field, pelmar::ResourceText(text)); }

// The field's finite number; none when its text is not one as a whole.
std::optional<double> FieldDouble(wxTextCtrl* field)
{
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseDouble(std::string_view(text.data(), text.length()));
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

}  // namespace

void RefuseOutsideRange(wxTextCtrl* field, long long lo, long long hi)
{
    const std::vector<wxString> bounds = {wxString::Format(wxS("%lld"), lo), wxString::Format(wxS("%lld"), hi)};
    Refuse(field, pelmar::ResourceText(2739, bounds));
}

void RefuseNumberOutsideRange(wxTextCtrl* field, double lo, double hi)
{
    const std::vector<wxString> bounds = {wxString::FromAscii(pelmar::FormatGeneral(lo, 15).c_str()),
                                          wxString::FromAscii(pelmar::FormatGeneral(hi, 15).c_str())};
    Refuse(field, pelmar::ResourceText(kNumberRange, bounds));
}

void RefuseNamedOutsideRange(wxTextCtrl* field, const wxString& name, long long lo, long long hi)
{
    const std::vector<wxString> args = {name, wxString::Format(wxS("%lld"), lo), wxString::Format(wxS("%lld"), hi)};
    Refuse(field, pelmar::ResourceText(kRangeNamed, args), MB_ICONINFORMATION);
}

bool TakeNumberField(wxTextCtrl* field, double& value)
{
    const auto number = FieldDouble(field);
    if (!number) {
        Refuse(field, 2737);
        return false;
    }
    value = *number;
    return true;
}

bool TakeNumberField(wxTextCtrl* field, double& value, const wxString& name)
{
    const auto number = FieldDouble(field);
    if (!number) {
        Refuse(field, pelmar::ResourceText(kNumberNamed, {name}));
        return false;
    }
    value = *number;
    return true;
}

bool ReadNumberField(wxTextCtrl* field, double& value)
{
    const auto number = FieldDouble(field);
    if (number)
        value = *number;
    return number.has_value();
}

wxString FieldName(const wxString& box, const wxString& label)
{
    return pelmar::ResourceText(kFieldName, {box, label});
}

bool TakeIntegerField(wxTextCtrl* field, int& value)
{
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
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
    return pelmar::ParseDoublePrefix(std::string_view(text.data(), text.length()));
}
