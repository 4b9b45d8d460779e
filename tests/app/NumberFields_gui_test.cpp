// The number fields of the dialogs read what is typed as the C library reads
// it, whatever the user's locale: a whole number or none (refused with the
// toolkit-style message, the field in focus), or the leading number for the
// dialogs' change rules.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <climits>
#include <cmath>
#include <vector>

#include "EditorWindows.h"
#include "app/widgets/NumberFields.h"
#include "platform/NumberTextCases.h"
#include "platform/ResourceMessage.h"

namespace {

class NumberFieldsTest : public EditorWindowsTest {};

TEST_F(NumberFieldsTest, TypedNumbersAreTakenOrRefusedAsTheCLibraryReadsThem)
{
    auto* field = new wxTextCtrl(s_frame, wxID_ANY);
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        SCOPED_TRACE(c.text);
        field->ChangeValue(wxString::FromUTF8(c.text));
        pelmar::MessageCapture messages;
        double number = 99;
        EXPECT_EQ(TakeNumberField(field, number), c.whole.has_value());
        EXPECT_EQ(number, c.whole.value_or(99));
        int integer = 99;
        EXPECT_EQ(TakeIntegerField(field, integer), c.integer.has_value());
        EXPECT_EQ(integer, c.integer.value_or(99));
        unsigned count = 99;
        const bool unsignedTaken = c.integer && *c.integer >= 0;
        EXPECT_EQ(TakeUnsignedField(field, count), unsignedTaken);
        EXPECT_EQ(count, unsignedTaken ? static_cast<unsigned>(*c.integer) : 99u);
        std::vector<wxString> expected;
        if (!c.whole)
            expected.push_back(wxString::FromUTF8("Введите число."));
        if (!c.integer)
            expected.push_back(wxString::FromUTF8("Введите целое число."));
        if (!unsignedTaken)
            expected.push_back(wxString::FromUTF8("Введите целое неотрицательное число."));
        std::vector<wxString> shown;
        for (const auto& message : messages.Messages())
            shown.push_back(message.text);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(LeadingNumber(field), c.prefix);
    }
    field->Destroy();
}

}  // namespace
