/*
 * Tests CUserColor, the table of nine named colours kept by id. A new table starts from the
 * defaults and then takes the values stored under the program's settings key. SetDefaults and
 * ReadRegistry switch between those two sources, and WriteRegistry stores only the colours that
 * differ from their defaults. The table is written as XML elements named after each colour,
 * holding hex text; on reading, each root child is offered by name, and bad text is noted in the
 * load report. Copies and comparisons follow the table's own values, not the stored settings.
 */
#include "model/UserColor.h"

#include "model/ProgramKeyTest.h"
#include "model/StreamMemory.h"
#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"
#include "model/XMLWriter.h"
#include "platform/FileReport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <string>

namespace {

// Points the program's settings key at a fresh file for each test.
class UserColorTest : public ProgramKeyTest {
protected:
    // Tells only whether a value exists under the program key, whatever it holds.
    static bool HasValue(const char* name) { return CRegistry::ProgramKey().Get(wxString::FromAscii(name)).has_value(); }
};

struct NamedDefault {
    int id;
    const char* name;
    COLORREF colour;
};

// Ids 1 to 9 in id order, which the check on write order relies on.
const NamedDefault kDefaults[] = {
    {1, "COLOR_WIRE", 0xFF0000}, {2, "COLOR_BUS", 0x0000FF},  {3, "COLOR_JUNCTION", 0x000000},
    {4, "COLOR_NOCONNECT", 0x000000}, {5, "COLOR_LABEL", 0x208000}, {6, "COLOR_POWER", 0x000000},
    {7, "COLOR_PIN", 0x4040C0}, {8, "COLOR_HIDDEN_PIN", 0x208020}, {9, "COLOR_BACKGROUND", 0xFFFFFF},
};

// Returns the table's XML as written inside an OPTIONS element.
std::string WriteColors(const CUserColor& colors)
{
    return xml_test::WrittenInside(wxS("OPTIONS"), [&](CXMLWriter& writer) { colors.WriteXml(writer); });
}

// Offers every child of the root to the table, as the options reader does.
void ReadColors(CUserColor& colors, const std::string& xml)
{
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    // Every direct child of the root is offered by name. Children nested deeper, such as a
    // COLOR_BUS inside X, are not offered, and one case below expects them to stay unread.
    ASSERT_TRUE(input.IntoRoot());
    wxString name;
    while (reader.NextTag(name))
        colors.ReadXml(name, reader);
    reader.OutOfTag();
}

TEST_F(UserColorTest, DefaultsNamesAndIds)
{
    CUserColor colors;
    for (const auto& d : kDefaults) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(colors.Get(d.id), d.colour);
        EXPECT_EQ(CUserColor::DefaultColor(d.id), d.colour);
        EXPECT_EQ(CUserColor::NameOf(d.id), d.name);
        EXPECT_EQ(CUserColor::IdOf(wxString::FromAscii(d.name)), d.id);
    }
    // Names are matched with exact case; ids 0 and 10 are outside the table and give empty names.
    EXPECT_EQ(CUserColor::IdOf(wxS("color_wire")), 0);
    EXPECT_EQ(CUserColor::NameOf(0), wxString());
    EXPECT_EQ(CUserColor::NameOf(10), wxString());
}

TEST_F(UserColorTest, UnknownIdIsEnteredAsBlackButNeverWritten)
{
    CUserColor colors;
    const std::string before = WriteColors(colors);
    const CUserColor& constView = colors;
    // The const Get of an unknown id returns black without adding anything, while the non-const
    // Get adds the entry, which changes the comparison but not what is written.
    EXPECT_EQ(constView.Get(0), 0u);
    CUserColor copy(colors);
    EXPECT_TRUE(copy == colors);  // the const Get entered nothing
    EXPECT_EQ(colors.Get(0), 0u);
    EXPECT_FALSE(copy == colors);  // the other one did
    EXPECT_EQ(WriteColors(colors), before);
    // Each colour is written on its own line, indented with a tab and ending in CRLF, as six
    // uppercase hex digits.
    EXPECT_NE(before.find("\t<COLOR_WIRE>FF0000</COLOR_WIRE>\r\n"), std::string::npos);
    EXPECT_NE(before.find("\t<COLOR_BUS>0000FF</COLOR_BUS>\r\n"), std::string::npos);
    // In id order.
    size_t last = 0;
    for (const auto& d : kDefaults) {
        const size_t at = before.find(std::string("<") + d.name + ">");
        ASSERT_NE(at, std::string::npos) << d.name;
        EXPECT_GT(at, last) << d.name;
        last = at;
    }
}

TEST_F(UserColorTest, NewTablesTakeTheUserColours)
{
    RegWriteDword(wxS("COLOR_PIN"), 0x123456);
    CUserColor colors;
    // The stored value overrides the default when the table is built; SetDefaults drops it and
    // ReadRegistry brings it back.
    EXPECT_EQ(colors.Get(CUserColor::COLOR_PIN), 0x123456u);
    EXPECT_EQ(colors.Get(CUserColor::COLOR_WIRE), 0xFF0000u);
    colors.SetDefaults();
    EXPECT_EQ(colors.Get(CUserColor::COLOR_PIN), 0x4040C0u);
    colors.ReadRegistry();
    EXPECT_EQ(colors.Get(CUserColor::COLOR_PIN), 0x123456u);
}

TEST_F(UserColorTest, UnreadableSettingKeepsTheCurrentColour)
{
    RegWriteString(wxS("COLOR_BUS"), wxS("a long text, not a number"));
    CUserColor colors;
    // A stored string that is not a number leaves the default in place.
    EXPECT_EQ(colors.Get(CUserColor::COLOR_BUS), 0x0000FFu);
}

TEST_F(UserColorTest, WriteRegistryKeepsOnlyChangedColours)
{
    RegWriteDword(wxS("COLOR_WIRE"), 0x00AA00);
    RegWriteDword(wxS("COLOR_LABEL"), 0x111111);
    CUserColor colors;
    // The wire colour, loaded as 0x00AA00, is set back to its default, so WriteRegistry removes it
    // from the settings. The label colour is unchanged but still differs from its default, so it
    // stays.
    colors.Set(CUserColor::COLOR_WIRE, 0xFF0000);        // back to the default blue
    colors.Set(CUserColor::COLOR_BACKGROUND, 0x202020);  // newly changed
    colors.WriteRegistry();
    EXPECT_FALSE(HasValue("COLOR_WIRE"));
    EXPECT_EQ(RegReadDword(wxS("COLOR_BACKGROUND"), 0), 0x202020u);
    EXPECT_EQ(RegReadDword(wxS("COLOR_LABEL"), 0), 0x111111u);  // unchanged, still not the default
    for (const char* name : {"COLOR_BUS", "COLOR_JUNCTION", "COLOR_NOCONNECT", "COLOR_POWER", "COLOR_PIN",
                             "COLOR_HIDDEN_PIN"})
        EXPECT_FALSE(HasValue(name)) << name;
    // The next table sees exactly what was stored.
    CUserColor next;
    EXPECT_TRUE(next == colors);
}

TEST_F(UserColorTest, CopyTakesTheSourceColoursOverTheUserColours)
{
    RegWriteDword(wxS("COLOR_POWER"), 0x0F0F0F);
    CUserColor source;
    source.SetDefaults();
    source.Set(CUserColor::COLOR_JUNCTION, 0x00FFFF);
    CUserColor copy(source);
    // The settings hold 0x0F0F0F for this colour, but the copy takes the source's default of 0
    // instead.
    EXPECT_EQ(copy.Get(CUserColor::COLOR_POWER), 0u);  // the source's, not the settings'
    EXPECT_EQ(copy.Get(CUserColor::COLOR_JUNCTION), 0x00FFFFu);
    EXPECT_TRUE(copy == source);

    CUserColor other;
    other = source;
    EXPECT_TRUE(other == source);
}

TEST_F(UserColorTest, EveryColourSurvivesTheFile)
{
    CUserColor colors;
    for (const auto& d : kDefaults)
        colors.Set(d.id, 0x010203u * static_cast<COLORREF>(d.id) + 0x00A000u);
    CUserColor back;
    back.SetDefaults();
    ReadColors(back, WriteColors(colors));
    EXPECT_TRUE(back == colors);
}

struct ReadCase {
    const char* xml;
    int id;
    COLORREF expected;
    // The load report's line about the colour read: none, no colour, out of range.
    unsigned reported = 0;
};

TEST_F(UserColorTest, ReadingNamesAndHexText)
{
    const ReadCase cases[] = {
        {"<O><COLOR_BUS>00FF00</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0x00FF00},
        {"<O><COLOR_BUS>0x00ff00</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0x00FF00},
        {"<O><COLOR_BUS> abc</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0xABC},
        // No colour keeps the one the table had, beyond six digits is the largest;
        // either is said in the load report.
        {"<O><COLOR_BUS>12xyz</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0x0000FF, 4770},
        {"<O><COLOR_BUS>zz</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0x0000FF, 4770},
        {"<O><COLOR_BUS></COLOR_BUS></O>", CUserColor::COLOR_BUS, 0x0000FF, 4770},
        {"<O><COLOR_BUS/></O>", CUserColor::COLOR_BUS, 0x0000FF, 4770},
        {"<O><COLOR_BUS>-1</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0x0000FF, 4770},
        {"<O><COLOR_BUS>FFFFFFFFFFFFFFFFFFFF</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0xFFFFFF, 4771},
        {"<O><COLOR_BUS>2147483647</COLOR_BUS></O>", CUserColor::COLOR_BUS, 0xFFFFFF, 4771},
        // A name differing only in case, or an unknown one, changes nothing.
        {"<O><Color_Bus>00FF00</Color_Bus></O>", CUserColor::COLOR_BUS, 0x0000FF},
        {"<O><COLOR_BUSX>00FF00</COLOR_BUSX><X><COLOR_BUS>1</COLOR_BUS></X></O>", CUserColor::COLOR_BUS, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        CUserColor colors;
        colors.SetDefaults();
        CFileReport report;
        {
            // The scope sends reports to this report only inside the inner block, so they are all
            // in before the ids are checked.
            const CFileReportScope scope(report);
            ReadColors(colors, c.xml);
        }
        EXPECT_EQ(colors.Get(c.id), c.expected);
        EXPECT_EQ(report.Ids(), c.reported ? std::vector<unsigned>{c.reported} : std::vector<unsigned>{});
    }
}

// The colour dialog edits a copy of a sheet's table: its OK puts the copy back
// and stores it as the user's colours, its Cancel leaves both alone.
TEST_F(UserColorTest, EditedCopiesStoredOrDropped)
{
    struct Case {
        const char* what;
        bool defaults;        // "По умолчанию" pressed first
        COLORREF wire;        // then the wire colour chosen (0xFFFFFFFF: none)
        bool ok;
        COLORREF wantWire;
        bool wireStored, busStored;
    };
    const Case cases[] = {
        {"wire changed, cancelled", false, 0x00AA00, false, 0xFF0000, false, true},
        {"wire changed, OK", false, 0x00AA00, true, 0x00AA00, true, true},
        {"defaults, OK", true, 0xFFFFFFFF, true, 0xFF0000, false, false},
        {"defaults then wire, OK", true, 0x123456, true, 0x123456, true, false},
    };
    // Each case first resets the wire and bus values, because the settings file lasts through the
    // whole loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteValue(wxS("COLOR_WIRE"));
        RegWriteDword(wxS("COLOR_BUS"), 0x00FFFF);
        CUserColor sheet;  // the user's bus colour, the default wire colour
        const CUserColor before(sheet);
        CUserColor working(sheet);
        if (c.defaults)
            working.SetDefaults();
        if (c.wire != 0xFFFFFFFF)
            working.Set(CUserColor::COLOR_WIRE, c.wire);
        // OK puts the edited copy back and stores it. After SetDefaults the bus colour equals its
        // default, so its stored value is removed; the wire colour is kept only when it differs
        // from its default.
        if (c.ok) {
            sheet = working;
            sheet.WriteRegistry();
        }
        EXPECT_EQ(sheet.Get(CUserColor::COLOR_WIRE), c.wantWire);
        EXPECT_EQ(HasValue("COLOR_WIRE"), c.wireStored);
        EXPECT_EQ(HasValue("COLOR_BUS"), c.busStored);
        if (!c.ok) {
            EXPECT_TRUE(sheet == before);
        }
        for (const auto& d : kDefaults) {
            if (d.id != CUserColor::COLOR_WIRE && d.id != CUserColor::COLOR_BUS) {
                EXPECT_FALSE(HasValue(d.name)) << d.name;
            }
        }
    }
}

}  // namespace
