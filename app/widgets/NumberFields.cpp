#include "app/widgets/NumberFields.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "app/widgets/NumberFieldWatch.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned kNumberNamed = 4180;       // "%s: введите число."
constexpr unsigned kFieldName = 4185;         // "%s, поле «%s»"
constexpr unsigned kRangeNamed = 4198;        // "%s: введите целое число от %s до %s."
constexpr unsigned kNumberRange = 4303;       // "Введите число от %s до %s."
constexpr unsigned kFieldAlone = 4604;        // "Поле «%s»"
constexpr unsigned kIntegerNamed = 4605;      // "%s: введите целое число."
constexpr unsigned kUnsignedNamed = 4606;     // "%s: введите целое неотрицательное число."
constexpr unsigned kNumberRangeNamed = 4607;  // "%s: введите число от %s до %s."
constexpr unsigned kLetterRangeNamed = 4608;  // "%s: введите букву от %s до %s."
constexpr unsigned kLetterRange = 4609;       // "Введите букву от %s до %s."

// A label as a message quotes it: without its mnemonic and its colon.
wxString BareLabel(const wxString& label)
{
    wxString bare = wxStripMenuCodes(label, wxStrip_Mnemonics);
    bare.Trim();
    if (bare.EndsWith(wxS(":")))
        bare.RemoveLast();
    return bare.Trim();
}

// Windows are told apart with dynamic_cast, not wxDynamicCast: the macro casts
// down before it checks the class, which is undefined for another class.

// The text a field is known by on the screen: the nearest label, radio
// button or check box before it among its siblings.
wxString LabelBefore(const wxWindow* field)
{
    const wxWindowList& siblings = field->GetParent()->GetChildren();
    const wxWindow* label = nullptr;
    for (const wxWindow* sibling : siblings) {
        if (sibling == field)
            break;
        if (dynamic_cast<const wxStaticText*>(sibling) || dynamic_cast<const wxRadioButton*>(sibling) ||
            dynamic_cast<const wxCheckBox*>(sibling))
            label = sibling;
    }
    return label ? BareLabel(label->GetLabel()) : wxString();
}

// Where a field lies: its frame's title, else the tab of the page it is on.
wxString PlaceOf(const wxWindow* field)
{
    if (const auto* box = dynamic_cast<wxStaticBox*>(field->GetParent()))
        return BareLabel(box->GetLabel());
    for (const wxWindow* page = field; page && !page->IsTopLevel(); page = page->GetParent())
        if (const auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent())) {
            const int index = book->FindPage(page);
            return index == wxNOT_FOUND ? wxString() : BareLabel(book->GetPageText(static_cast<size_t>(index)));
        }
    return wxString();
}

// The page a field lies on brought to the front, without the page change's
// own reading of the fields (which would refuse again). Never while a page
// change is under way: the toolkit already reports the new page then.
void ShowPageOf(wxWindow* field)
{
    for (wxWindow* page = field; page && !page->IsTopLevel(); page = page->GetParent())
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent())) {
            const int index = book->FindPage(page);
            if (index != wxNOT_FOUND && index != book->GetSelection())
                book->ChangeSelection(static_cast<size_t>(index));
        }
}

// A field refused as it is read: a sheet reads a page while it is in front
// (or brings it there first), so the page is not changed here.
void Refuse(wxTextCtrl* field, const wxString& message, long icon = MB_ICONEXCLAMATION)
{
    CNumberFieldWatch::Note(field);
    pelmar::ShowMessageText(message, icon);
    field->SetFocus();
    field->SelectAll();
}

// The refusal named after the field when it has a name on the screen, the
// bare text otherwise.
void RefuseNamed(wxTextCtrl* field, unsigned bare, unsigned named, std::vector<wxString> args = {})
{
    CNumberFieldWatch::Note(field);
    const wxString name = ScreenFieldName(field);
    if (name.empty()) {
        Refuse(field, pelmar::ResourceText(bare, args));
        return;
    }
    args.insert(args.begin(), name);
    Refuse(field, pelmar::ResourceText(named, args));
}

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

void NoteNumberField(const wxWindow* field) { CNumberFieldWatch::Note(field); }

wxString ScreenFieldName(const wxWindow* field)
{
    if (!field || !field->GetParent())
        return wxString();
    const wxString label = LabelBefore(field);
    if (label.empty())
        return wxString();
    const wxString place = PlaceOf(field);
    return place.empty() ? pelmar::ResourceText(kFieldAlone, {label}) : FieldName(place, label);
}

void RefuseOutsideRange(wxTextCtrl* field, long long lo, long long hi)
{
    RefuseNamed(field, 2739, kRangeNamed, {wxString::Format(wxS("%lld"), lo), wxString::Format(wxS("%lld"), hi)});
}

void RefuseNumberOutsideRange(wxTextCtrl* field, double lo, double hi)
{
    RefuseNamed(field, kNumberRange, kNumberRangeNamed,
                {wxString::FromAscii(pelmar::FormatGeneral(lo, 15).c_str()),
                 wxString::FromAscii(pelmar::FormatGeneral(hi, 15).c_str())});
}

std::vector<std::pair<wxTextCtrl*, wxString>> UnreadableTexts(wxWindow* window)
{
    std::vector<std::pair<wxTextCtrl*, wxString>> texts;
    for (wxWindow* child : window->GetChildren()) {
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        if (field && !field->IsMultiLine() && field->IsThisEnabled() && !FieldDouble(field))
            texts.emplace_back(field, field->GetValue());
        const auto inner = UnreadableTexts(child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

wxTextCtrl* FirstUnreadableField(wxWindow* window)
{
    const auto texts = UnreadableTexts(window);
    return texts.empty() ? nullptr : texts.front().first;
}

void RestoreTexts(const std::vector<std::pair<wxTextCtrl*, wxString>>& texts)
{
    for (const auto& [field, text] : texts)
        field->ChangeValue(text);
}

void RefuseNotInteger(wxTextCtrl* field) { RefuseNamed(field, 2738, kIntegerNamed); }

void RefuseField(wxTextCtrl* field, const wxString& message, long icon)
{
    ShowPageOf(field);
    Refuse(field, message, icon);
}

void RefuseNamedOutsideRange(wxTextCtrl* field, const wxString& name, long long lo, long long hi)
{
    CNumberFieldWatch::Note(field);
    const std::vector<wxString> args = {name, wxString::Format(wxS("%lld"), lo), wxString::Format(wxS("%lld"), hi)};
    Refuse(field, pelmar::ResourceText(kRangeNamed, args), MB_ICONINFORMATION);
}

bool TakeNumberField(wxTextCtrl* field, double& value)
{
    // A greyed field shows what the dialog computed; it is no input.
    if (!field->IsThisEnabled())
        return true;
    CNumberFieldWatch::Note(field);
    const auto number = FieldDouble(field);
    if (!number) {
        RefuseNamed(field, 2737, kNumberNamed);
        return false;
    }
    if (std::abs(*number) > kLargestFieldNumber) {
        RefuseNumberOutsideRange(field, -kLargestFieldNumber, kLargestFieldNumber);
        return false;
    }
    value = *number;
    return true;
}

bool TakeNumberField(wxTextCtrl* field, double& value, const wxString& name)
{
    if (!field->IsThisEnabled())
        return true;
    CNumberFieldWatch::Note(field);
    const auto number = FieldDouble(field);
    if (!number) {
        Refuse(field, pelmar::ResourceText(kNumberNamed, {name}));
        return false;
    }
    if (std::abs(*number) > kLargestFieldNumber) {
        const wxString bound = wxString::FromAscii(pelmar::FormatGeneral(kLargestFieldNumber, 15).c_str());
        Refuse(field, pelmar::ResourceText(kNumberRangeNamed, {name, wxS("-") + bound, bound}));
        return false;
    }
    value = *number;
    return true;
}

bool ReadNumberField(wxTextCtrl* field, double& value)
{
    CNumberFieldWatch::Note(field);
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
    if (!field->IsThisEnabled())
        return true;
    CNumberFieldWatch::Note(field);
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
    if (!number || *number < INT_MIN || *number > INT_MAX) {
        RefuseNamed(field, 2738, kIntegerNamed);
        return false;
    }
    value = static_cast<int>(*number);
    return true;
}

bool TakeUnsignedField(wxTextCtrl* field, unsigned& value)
{
    if (!field->IsThisEnabled())
        return true;
    CNumberFieldWatch::Note(field);
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
    if (!number || *number < 0 || *number > UINT_MAX) {
        RefuseNamed(field, 3880, kUnsignedNamed);
        return false;
    }
    value = static_cast<unsigned>(*number);
    return true;
}

bool TakeIntegerInRange(wxTextCtrl* field, int lo, int hi, int& value)
{
    if (!field->IsThisEnabled())
        return true;
    CNumberFieldWatch::Note(field);
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    const auto number = pelmar::ParseInteger(std::string_view(text.data(), text.length()));
    if (!number || *number < lo || *number > hi) {
        ShowPageOf(field);
        RefuseOutsideRange(field, lo, hi);
        return false;
    }
    value = static_cast<int>(*number);
    return true;
}

bool TakeLetterInRange(wxTextCtrl* field, char first, char last, int& index)
{
    if (!field->IsThisEnabled())
        return true;
    CNumberFieldWatch::Note(field);
    const wxString entered = field->GetValue().Upper();
    if (entered.length() == 1 && entered[0] >= first && entered[0] <= last) {
        index = static_cast<int>(entered[0].GetValue()) - first + 1;
        return true;
    }
    ShowPageOf(field);
    RefuseNamed(field, kLetterRange, kLetterRangeNamed, {wxString(first), wxString(last)});
    return false;
}

double LeadingNumber(wxTextCtrl* field)
{
    CNumberFieldWatch::Note(field);
    const wxString entered = field->GetValue();
    const wxScopedCharBuffer text = entered.utf8_str();
    return pelmar::ParseDoublePrefix(std::string_view(text.data(), text.length()));
}
