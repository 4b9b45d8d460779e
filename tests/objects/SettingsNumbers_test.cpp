// The numbers a new sheet takes from the user's settings, each in turn at the
// values that break a reader without bounds (0, -1, 1e-12, 1e-300, 1e15,
// 1e300, +-2^31, nan, inf and a text that is no number): the sheet takes a
// value within its bounds, and what it saves is finite and reads back the same.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/DesignDetails.h"
#include "model/DesignOptions.h"
#include "model/GridSettings.h"
#include "model/GridUnits.h"
#include "model/ProgramKeyTest.h"
#include "model/TavrinRegistry.h"
#include "objects/SheetTestSupport.h"
#include "objects/TavrinDoc.h"

namespace {

class SettingsNumbers : public ProgramKeyTest {};

bool HoldsNanOrInf(const std::string& text)
{
    for (const char* word : {"nan", "inf", "NAN", "INF", "Nan", "Inf"})
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
            if ((at == 0 || !letter(text[at - 1])) && (at + 3 >= text.size() || !letter(text[at + 3])))
                return true;
        }
    return false;
}

}  // namespace

// Each number of the settings a new sheet reads, stored as text (as a settings
// file edited by hand holds it) or as a 32-bit value: the sheet's value lies
// within the bounds its dialogs and files take.
TEST_F(SettingsNumbers, ANewSheetTakesEveryStoredNumberWithinItsBounds)
{
    const char* const texts[] = {"0",      "-1",         "1e-12",       "1e-300", "1e15", "1e300",
                                 "2147483648", "-2147483648", "nan",    "inf",  "abc"};
    const std::int32_t dwords[] = {0, -1, 1, INT32_MAX, INT32_MIN};
    CFakeDesign design;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        RegWriteString(wxS("GridSpacingF"), wxString::FromUTF8(text));
        CTavrinDoc sheet(&design);
        const double spacing = sheet.GetGrid().GetSpacing();
        EXPECT_TRUE(std::isfinite(spacing));
        EXPECT_GE(spacing, CGridSettings::kMinSpacing);
        EXPECT_LE(spacing, CGridSettings::kMaxSpacing);
        EXPECT_FALSE(HoldsNanOrInf(SheetXml(sheet)));
    }
    for (const std::int32_t value : dwords) {
        SCOPED_TRACE(value);
        for (const char* name : {"GridSnap", "ShowGrid", "Units", "PinLength", "PinNumberPos", "AutoDrag", "AutoJunc",
                                 "AutoSnap", "AutoRef", "AutoDragRange", "HorizRulerSize", "VertRulerSize"})
            RegWriteInt(wxString::FromUTF8(name), value);
        RegWritePoint(wxS("PageSize"), value, value);
        CTavrinDoc sheet(&design);
        EXPECT_TRUE(sheet.GetGrid().GetSnap() == 0 || sheet.GetGrid().GetSnap() == 1);
        CDesignOptions& options = sheet.GetOptions();
        EXPECT_TRUE(options.GetUnits() == grid_units::kMillimetres || options.GetUnits() == grid_units::kInches);
        EXPECT_GE(options.GetPinLength(), 0);
        EXPECT_LE(options.GetPinLength(), SHRT_MAX);
        EXPECT_LE(std::abs(options.GetPinNumberPos()), SHRT_MAX);
        EXPECT_GE(options.GetAutoDragRange(), 0);
        EXPECT_LE(options.GetAutoDragRange(), grid_units::kMaxRange);
        const CDesignDetails& details = sheet.GetDetails();
        EXPECT_TRUE(CDesignDetails::IsSheetSize(details.GetSheetSize().cx, details.GetSheetSize().cy));
        // What the sheet saves reads back the same.
        const std::string saved = SheetXml(sheet);
        EXPECT_FALSE(HoldsNanOrInf(saved));
        CTavrinDoc again(&design);
        LoadSheetXml(again, saved);  // (a sheet without objects answers false)
        EXPECT_EQ(SheetXml(again), saved);
    }
}
