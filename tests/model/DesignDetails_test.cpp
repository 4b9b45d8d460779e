/*
 * Tests the sheet's design details record: the values a new record takes from the program's
 * settings, the ruler and zone setters that clamp or refuse counts and store them back, path
 * shortening, the DETAILS element written and read together with its GRID child, and the two
 * legacy binary records read from a memory stream. WriteDetails and ReadDetails frame the element
 * as the sheet writer does, and FilledDetails gives a record whose fields all differ from the
 * new-sheet values. Bytes builds legacy records by hand, one field at a time. Each fixture test
 * runs on a settings key of its own, so what a record reads or stores there is seen by that test
 * alone.
 */
#include "model/DesignDetails.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <map>
#include <string>
#include <vector>

#include "model/GridSettings.h"
#include "model/ProgramKeyTest.h"
#include "model/StreamMemory.h"
#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"
#include "model/XMLWriter.h"

namespace {

// Every test runs on a settings key of its own, holding the values that each
// program start stores.
class DesignDetailsTest : public ProgramKeyTest {
protected:
    // Seeds the per-test key with the start values. The base setup runs first, so these values
    // land on the key it prepared for this test.
    void SetUp() override
    {
        ProgramKeyTest::SetUp();
        CTavrinRegistry::WriteStartValues();
    }
};

using DesignDetailsDefaults = DesignDetailsTest;
using DesignDetailsRulers = DesignDetailsTest;
using DesignDetailsXml = DesignDetailsTest;
using DesignDetailsLegacy = DesignDetailsTest;

// Builds the string from the UTF-8 buffer's own data and length. The expected XML is compared byte
// for byte, so text taken from the record must be in the file's encoding.
std::string Utf8(const wxString& s)
{
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

// DETAILS as the sheet writer frames it: the record's children, then GRID.
std::string WriteDetails(const CDesignDetails& details, const CGridSettings& grid)
{
    // GRID is written after the record's children, inside the same element. This lets ReadXml be
    // tested on a grid that sits among the details, as in a saved sheet. Spacing goes through
    // AddAttribute and snap through WriteIntAttribute, which is why they look different in the
    // expected text: '5.000000000000e+01' against '1'.
    return xml_test::WrittenInside(wxS("DETAILS"), [&](CXMLWriter& writer) {
        details.WriteXml(writer);
        writer.AddTag(wxS("GRID"));
        writer.AddAttribute(wxS("spacing"), grid.GetSpacing());
        writer.WriteIntAttribute(wxS("snap"), grid.GetSnap());
        writer.CloseTag();
    });
}

// Reads the first element of the text (which must be DETAILS) into details.
void ReadDetails(const std::string& xml, CDesignDetails& details, CGridSettings* grid)
{
    // The reader must stand on the DETAILS tag when ReadXml is called. A failed ASSERT here only
    // returns from this helper, and the test then goes on with details unchanged.
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    wxString name;
    ASSERT_TRUE(reader.NextTag(name));
    ASSERT_EQ(name, wxS("DETAILS"));
    // grid may be nullptr, as several tests pass it.
    details.ReadXml(reader, grid);
}

// Every field differs from the new-sheet values, so a read that skipped a field would show up. The
// title holds <, >, &, both quote kinds and Cyrillic, which exercises both XML escaping and UTF-8.
// 2970 x 4200 is taller than wide, and the title block is off.
CDesignDetails FilledDetails()
{
    CDesignDetails d;
    d.SetSheetSize(2970, 4200);
    d.SetTitle(L"Усилитель <НЧ> & \"фильтр\" 'A'");
    d.SetAuthor(L"Иванов И.И.");
    d.SetRevision(wxS("2.3b"));
    d.SetDocNumber(wxS("DN-17"));
    d.SetOrganisation(L"Группа 5");
    d.SetSheets(wxS("3 of 4"));
    d.SetDate(L"7 марта 2011");
    d.SetShowTitleBlock(false);
    return d;
}

// Compares every field of the record, including rulers and both zone counts. Grid settings are not
// part of the record, so callers check them separately.
void ExpectSameRecord(const CDesignDetails& a, const CDesignDetails& b)
{
    EXPECT_EQ(a.GetSheetSize(), b.GetSheetSize());
    EXPECT_EQ(a.GetTitle(), b.GetTitle());
    EXPECT_EQ(a.GetAuthor(), b.GetAuthor());
    EXPECT_EQ(a.GetRevision(), b.GetRevision());
    EXPECT_EQ(a.GetDocNumber(), b.GetDocNumber());
    EXPECT_EQ(a.GetOrganisation(), b.GetOrganisation());
    EXPECT_EQ(a.GetSheets(), b.GetSheets());
    EXPECT_EQ(a.GetDate(), b.GetDate());
    EXPECT_EQ(a.GetShowTitleBlock(), b.GetShowTitleBlock());
    EXPECT_EQ(a.GetShowRulers(), b.GetShowRulers());
    EXPECT_EQ(a.GetHorizZones(), b.GetHorizZones());
    EXPECT_EQ(a.GetVertZones(), b.GetVertZones());
}

}  // namespace

// The stored size is in tenths of the world units: 1485 x 1050 gives 148.5 x 105.0. The author is
// checked only for being non-empty and at most 8 characters long. The date is checked against
// Today() rather than a fixed text.
TEST_F(DesignDetailsDefaults, NewSheetValues)
{
    CDesignDetails d;
    EXPECT_EQ(d.GetSheetSize(), CSize(1485, 1050));
    EXPECT_FALSE(d.IsPortrait());
    EXPECT_TRUE(d.GetShowTitleBlock());
    EXPECT_TRUE(d.GetShowRulers());
    EXPECT_EQ(d.GetHorizZones(), 5);
    EXPECT_EQ(d.GetVertZones(), 4);
    EXPECT_EQ(d.GetTitle(), wxString(L"ЭЛЕКТРОНИКА 1"));
    EXPECT_FALSE(d.GetAuthor().empty());
    EXPECT_LE(d.GetAuthor().length(), 8u);
    EXPECT_EQ(d.GetRevision(), wxS("1.0"));
    EXPECT_EQ(d.GetDocNumber(), wxS("1"));
    EXPECT_EQ(d.GetOrganisation(), wxS("2"));
    EXPECT_EQ(d.GetSheets(), wxS("1"));
    EXPECT_EQ(d.GetDate(), CDesignDetails::Today());
    EXPECT_EQ(d.GetSheetSizeWorld(), CDoublePoint(148.5, 105.0));
}

// A new record reads all four settings when it is built. A stored size of 1050 x 1485, taller than
// wide, makes it portrait.
TEST_F(DesignDetailsDefaults, NewSheetTakesTheUsersSettings)
{
    RegWritePoint(wxS("PageSize"), 1050, 1485);
    RegWriteBool(wxS("ShowDesignRulers"), false);
    RegWriteInt(wxS("HorizRulerSize"), 8);
    RegWriteInt(wxS("VertRulerSize"), 3);
    CDesignDetails d;
    EXPECT_EQ(d.GetSheetSize(), CSize(1050, 1485));
    EXPECT_TRUE(d.IsPortrait());
    EXPECT_FALSE(d.GetShowRulers());
    EXPECT_EQ(d.GetHorizZones(), 8);
    EXPECT_EQ(d.GetVertZones(), 3);
}

// A PageSize with no comma in it is read as 0 x 0, the same "no page" that a stored "0,0" gives,
// and not the program's first size.
TEST_F(DesignDetailsDefaults, PageSizeWithoutCommaGivesEmptySheet)
{
    RegWriteString(wxS("PageSize"), wxS("1485"));
    EXPECT_EQ(CDesignDetails().GetSheetSize(), CSize(0, 0));
}

// A page size edited into the settings outside what the page size dialog
// takes (2 mm to 10 m) gives a new sheet the program's own first size; the
// largest and the smallest are taken as they are, and so is no page (0 x 0).
TEST_F(DesignDetailsDefaults, APageSizeSettingOutsideThePageDialogsSizesGivesTheFirstSize)
{
    // Traced against the bounds these cases show, 10 and 50000 for each side: "9,1050" and
    // "50001,50000" fall outside and give 1485 x 1050, while "10,10" and "50000,50000" are taken
    // as they are. A zero side alone ("0,1050") is refused, and 0 x 0 is taken.
    const struct {
        const char* setting;
        CSize size;
    } cases[] = {
        {"2147483647,1050", CSize(1485, 1050)},
        {"1485,-1", CSize(1485, 1050)},
        {"50001,50000", CSize(1485, 1050)},
        {"50000,50000", CSize(50000, 50000)},
        {"9,1050", CSize(1485, 1050)},
        {"0,1050", CSize(1485, 1050)},
        {"10,10", CSize(10, 10)},
        {"0,0", CSize(0, 0)},
    };
    // Each new CDesignDetails reads the PageSize just written, and the setting is streamed into
    // the message so a failure names its case.
    for (const auto& c : cases) {
        RegWriteString(wxS("PageSize"), wxString::FromAscii(c.setting));
        EXPECT_EQ(CDesignDetails().GetSheetSize(), c.size) << c.setting;
    }
}

// Zone counts from the settings are clamped into 1..26: 2000000000 becomes 26 and -4 becomes 1.
TEST_F(DesignDetailsDefaults, OutOfRangeZoneSettingsAreClamped)
{
    RegWriteInt(wxS("HorizRulerSize"), 2000000000);
    RegWriteInt(wxS("VertRulerSize"), -4);
    CDesignDetails d;
    EXPECT_EQ(d.GetHorizZones(), 26);
    EXPECT_EQ(d.GetVertZones(), 1);
}

// SetRulers takes the vertical count before the horizontal one. Each count in 1..26 is taken on
// its own, and one out of range keeps the old value; for example, in the fourth case -1 keeps vert
// 1 while horiz 12 is taken. Every call stores the show flag as 1 or 0 and both counts as the
// record now holds them, even when a count was refused.
TEST_F(DesignDetailsRulers, CountsOutsideRangeKeepOldValueAndAllAreStored)
{
    CDesignDetails d;  // 5 across, 4 down
    struct Case {
        bool show;
        int vert, horiz;
        int wantVert, wantHoriz;
    };
    const Case cases[] = {
        {true, 6, 9, 6, 9},
        {false, 0, 27, 6, 9},     // both out of range: the old counts stay
        {true, 1, 26, 1, 26},     // the range ends are accepted
        {true, -1, 12, 1, 12},
        {false, 26, 0, 26, 12},
    };
    for (const Case& c : cases) {
        d.SetRulers(c.show, c.vert, c.horiz);
        EXPECT_EQ(d.GetShowRulers(), c.show);
        EXPECT_EQ(d.GetVertZones(), c.wantVert) << c.vert;
        EXPECT_EQ(d.GetHorizZones(), c.wantHoriz) << c.horiz;
        EXPECT_EQ(RegReadInt(wxS("ShowDesignRulers"), -1), c.show ? 1 : 0);
        EXPECT_EQ(RegReadInt(wxS("VertRulerSize"), -1), c.wantVert);
        EXPECT_EQ(RegReadInt(wxS("HorizRulerSize"), -1), c.wantHoriz);
    }
}

// Paths of up to 41 characters are returned unchanged. Longer ones become "..." followed by their
// last 41 characters, so the 42-character path loses its first "x", and the long path comes back
// as 3 + 41 = 44 characters that still end with the file name. An empty path stays empty.
TEST(DesignDetailsPath, ShortenedFrom42Characters)
{
    const wxString p41(wxS('a'), 40);
    const wxString path41 = p41 + wxS("Z");
    EXPECT_EQ(CDesignDetails::ShortenPath(path41), path41);
    const wxString path42 = wxS("x") + path41;
    EXPECT_EQ(CDesignDetails::ShortenPath(path42), wxS("...") + path41);
    EXPECT_EQ(CDesignDetails::ShortenPath(wxS("")), wxS(""));
    const wxString longPath = wxS("/home/user/projects/") + wxString(wxS('d'), 100) + wxS("/amp.dsn");
    const wxString shown = CDesignDetails::ShortenPath(longPath);
    EXPECT_EQ(shown.length(), 44u);
    EXPECT_TRUE(shown.EndsWith(wxS("/amp.dsn")));
}

// A fixed date replaces Today(), and the author is spliced in because the default author is not a
// fixed text. The expected bytes show the layout: an XML declaration, CRLF line ends, tab
// indentation, single-quoted attributes, and children in the order Size, GUIDES, the six texts,
// SHOWS, DATE, then GRID. SHOWS is 3 because both the title block and the rulers are on.
TEST_F(DesignDetailsXml, ExactLayoutOfTheElement)
{
    CDesignDetails d;
    d.SetDate(wxS("01 May 2020"));
    const std::string xml = WriteDetails(d, CGridSettings());
    const std::string want =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<DETAILS>\r\n"
        "\t<Size width='1485' height='1050'/>\r\n"
        "\t<GUIDES horiz='5' vert='4'/>\r\n"
        "\t<TITLE>\xD0\xAD\xD0\x9B\xD0\x95\xD0\x9A\xD0\xA2\xD0\xA0\xD0\x9E\xD0\x9D\xD0\x98\xD0\x9A\xD0\x90 1</TITLE>\r\n"
        "\t<AUTHOR>" + Utf8(d.GetAuthor()) + "</AUTHOR>\r\n"
        "\t<REVISION>1.0</REVISION>\r\n"
        "\t<DOCNUMBER>1</DOCNUMBER>\r\n"
        "\t<ORGANISATION>2</ORGANISATION>\r\n"
        "\t<SHEETS>1</SHEETS>\r\n"
        "\t<SHOWS>3</SHOWS>\r\n"
        "\t<DATE>01 May 2020</DATE>\r\n"
        "\t<GRID spacing='5.000000000000e+01' snap='1'/>\r\n"
        "</DETAILS>\r\n";
    EXPECT_EQ(xml, want);
}

// Rulers 7 down and 11 across differ from the defaults, and grid 25.0 with snap 0 differs from
// CGridSettings(). SHOWS is 2 because FilledDetails turns the title block (bit 0) off while the
// rulers (bit 1) are on. Writing the read record a second time must give the first bytes exactly.
TEST_F(DesignDetailsXml, RoundTripKeepsEveryFieldAndTheBytes)
{
    CDesignDetails written = FilledDetails();
    written.SetRulers(true, 7, 11);
    const CGridSettings grid(25.0, 0);
    const std::string first = WriteDetails(written, grid);
    // Escaped forms are what the file holds.
    EXPECT_NE(first.find("&lt;"), std::string::npos);
    EXPECT_NE(first.find("&amp;"), std::string::npos);
    EXPECT_NE(first.find("<SHOWS>2</SHOWS>"), std::string::npos);

    CDesignDetails read;  // starts from the defaults, which all differ
    CGridSettings readGrid;
    ReadDetails(first, read, &readGrid);
    ExpectSameRecord(written, read);
    EXPECT_EQ(readGrid.GetSpacing(), 25.0);
    EXPECT_EQ(readGrid.GetSnap(), 0);

    const std::string second = WriteDetails(read, readGrid);
    EXPECT_EQ(first, second);
}

// None of these bodies may change anything. This covers an empty element, children with no
// attributes, and unknown children whose own nested elements have to be skipped as well.
TEST_F(DesignDetailsXml, MissingChildrenKeepTheirValues)
{
    const CDesignDetails before = FilledDetails();
    struct Case {
        const char* body;
        const char* what;
    };
    const Case cases[] = {
        {"<DETAILS/>", "empty element"},
        {"<DETAILS></DETAILS>", "no children"},
        {"<DETAILS><Size/><GUIDES/><GRID/></DETAILS>", "children without attributes"},
        {"<DETAILS><NOTES>x</NOTES><Extra a='1'><Deep/></Extra></DETAILS>", "unknown children"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh record and grid, because ReadDetails changes them in
        // place.
        CDesignDetails d = FilledDetails();
        CGridSettings grid(33.0, 1);
        ReadDetails(c.body, d, &grid);
        ExpectSameRecord(before, d);
        EXPECT_EQ(grid.GetSpacing(), 33.0) << c.what;
        EXPECT_EQ(grid.GetSnap(), 1) << c.what;
    }
}

// A Size carrying only a height changes only the height: the width stays 2970. No GRID appears in
// the body, so passing a null grid is never dereferenced here.
TEST_F(DesignDetailsXml, SingleChildrenChangeOnlyTheirField)
{
    CDesignDetails d = FilledDetails();
    ReadDetails("<DETAILS><REVISION>9</REVISION><Size height='77'/></DETAILS>", d, nullptr);
    EXPECT_EQ(d.GetRevision(), wxS("9"));
    EXPECT_EQ(d.GetSheetSize(), CSize(2970, 77));
    EXPECT_EQ(d.GetTitle(), FilledDetails().GetTitle());
    EXPECT_EQ(d.GetDate(), FilledDetails().GetDate());
}

// SHOWS is read as bits: bit 0 is the title block and bit 1 the ruler frame, so 7 sets both and
// its higher bit is ignored. Each case first sets the opposite of the expected state, so a read
// that changed nothing fails.
TEST_F(DesignDetailsXml, ShowsBits)
{
    struct Case {
        const char* shows;
        bool titleBlock, frame;
    };
    const Case cases[] = {{"0", false, false}, {"1", true, false}, {"2", false, true}, {"3", true, true}, {"7", true, true}};
    for (const Case& c : cases) {
        CDesignDetails d;
        d.SetShowTitleBlock(!c.titleBlock);
        // The counts 4 and 5 are in range, so this call changes only the show flag.
        d.SetRulers(!c.frame, 4, 5);
        ReadDetails(std::string("<DETAILS><SHOWS>") + c.shows + "</SHOWS></DETAILS>", d, nullptr);
        EXPECT_EQ(d.GetShowTitleBlock(), c.titleBlock) << c.shows;
        EXPECT_EQ(d.GetShowRulers(), c.frame) << c.shows;
    }
}

// Counts are clamped into 1..26, including values beyond the int range such as
// 99999999999999999999. A missing attribute keeps the new-sheet value, here 5 across.
TEST_F(DesignDetailsXml, ZoneCountsFromFileAreClamped)
{
    struct Case {
        const char* guides;
        int horiz, vert;
    };
    const Case cases[] = {
        {"<GUIDES horiz='7' vert='3'/>", 7, 3},
        {"<GUIDES horiz='26' vert='1'/>", 26, 1},
        {"<GUIDES horiz='27' vert='0'/>", 26, 1},
        {"<GUIDES horiz='2147483647' vert='-2147483648'/>", 26, 1},
        {"<GUIDES horiz='99999999999999999999' vert='-5'/>", 26, 1},
        {"<GUIDES vert='9'/>", 5, 9},  // a missing attribute keeps the default
    };
    for (const Case& c : cases) {
        CDesignDetails d;
        ReadDetails(std::string("<DETAILS>") + c.guides + "</DETAILS>", d, nullptr);
        EXPECT_EQ(d.GetHorizZones(), c.horiz) << c.guides;
        EXPECT_EQ(d.GetVertZones(), c.vert) << c.guides;
    }
}

// After ReadXml the reader must stand past the end of DETAILS, unknown nested child included, so
// that the next NextTag finds the sibling NAME. After NAME, nothing remains in SHEET.
TEST_F(DesignDetailsXml, ReaderContinuesAfterDetails)
{
    const std::string xml = "<SHEET><DETAILS><TITLE>T</TITLE><Odd><X/></Odd></DETAILS><NAME>n</NAME></SHEET>";
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    ASSERT_TRUE(input.IntoRoot());
    wxString name;
    ASSERT_TRUE(reader.NextTag(name));
    ASSERT_EQ(name, wxS("DETAILS"));
    CDesignDetails d;
    d.ReadXml(reader, nullptr);
    EXPECT_EQ(d.GetTitle(), wxS("T"));
    ASSERT_TRUE(reader.NextTag(name));
    EXPECT_EQ(name, wxS("NAME"));
    wxString text;
    reader.GetChildData(text);
    EXPECT_EQ(text, wxS("n"));
    EXPECT_FALSE(reader.NextTag(name));
}

// The unfinished attribute value makes ReadXml throw CXMLException, which passes out through
// ReadDetails.
TEST_F(DesignDetailsXml, MalformedChildThrowsXmlError)
{
    CDesignDetails d;
    EXPECT_THROW(ReadDetails("<DETAILS><Size width=></DETAILS>", d, nullptr), CXMLException);
}

// ----- legacy binary records -----

namespace {

// Byte builder for hand-made legacy records.
struct Bytes {
    // The record's bytes in the order they were appended. Each builder method returns *this so
    // calls can be chained.
    std::vector<BYTE> b;
    Bytes& i32(std::int32_t v)
    {
        // Writes the value little-endian, lowest byte first: for example 2970 = 0x0B9A gives 9A 0B
        // 00 00.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<BYTE>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& u8(BYTE v)
    {
        b.push_back(v);
        return *this;
    }
    // 8-bit archive string: length byte, then the code page 1251 bytes.
    Bytes& str(std::initializer_list<BYTE> chars)
    {
        // The length byte is the count of bytes that follow.
        b.push_back(static_cast<BYTE>(chars.size()));
        b.insert(b.end(), chars.begin(), chars.end());
        return *this;
    }
    // The same framing as str, taking its bytes from an ASCII text.
    Bytes& ascii(const char* s)
    {
        const std::string t(s);
        b.push_back(static_cast<BYTE>(t.size()));
        b.insert(b.end(), t.begin(), t.end());
        return *this;
    }
    // UTF-16 archive string: 0xFF, 0xFFFE marker, length in units, the units.
    Bytes& wide(const std::u16string& s)
    {
        // Each unit is pushed low byte first. The length byte counts units, not bytes: "Петров"
        // gives 6 followed by 12 bytes.
        b.insert(b.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(s.size())});
        for (char16_t c : s) {
            b.push_back(static_cast<BYTE>(c & 0xFF));
            b.push_back(static_cast<BYTE>(c >> 8));
        }
        return *this;
    }
};

// Code 3 body: 2970 x 2100, title "ЭЛЕКТРОН" in code page 1251, author as UTF-16,
// the other texts plain, title block shown, date 2004-07-16 12:00 UTC.
Bytes OldRecord()
{
    // Layout traced from the calls: two 32-bit sizes, the title as 8-bit text, the author as
    // UTF-16, four ASCII texts, one flag byte, then a 32-bit date. The flag byte is therefore the
    // fifth byte from the end.
    Bytes r;
    r.i32(2970).i32(2100);
    r.str({0xDD, 0xCB, 0xC5, 0xCA, 0xD2, 0xD0, 0xCE, 0xCD});  // ЭЛЕКТРОН
    r.wide(u"Петров");
    r.ascii("2.0").ascii("42").ascii("ORG").ascii("1/2");
    r.u8(1);
    r.i32(1089979200);
    return r;
}

// Unlike OldRecord, this has six texts in a row, its flag byte holds two bits, and the date is a
// text rather than a number. The size is written as 1050 x 1485.
Bytes NewRecord(BYTE flags)
{
    Bytes r;
    r.i32(1050).i32(1485);
    r.ascii("Title").ascii("Author").ascii("3.1").ascii("D-9").ascii("Org").ascii("2");
    r.u8(flags);
    r.str({0x31, 0x20, 0xFF, 0xED, 0xE2, 0x2E});  // "1 янв."
    return r;
}

// Writing is skipped for an empty vector, which the truncation test produces when it cuts at 0.
CStreamMemory StreamOf(const std::vector<BYTE>& bytes)
{
    CStreamMemory s;
    if (!bytes.empty())
        s.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return s;
}

}  // namespace

// HorizRulerSize is set before the record is built, so its constructor picks up 9.
TEST_F(DesignDetailsLegacy, OldRecordReadsEveryField)
{
    RegWriteInt(wxS("HorizRulerSize"), 9);
    CDesignDetails d;
    d.SetTitle(wxS("old"));
    const Bytes r = OldRecord();
    CStreamMemory s = StreamOf(r.b);
    // ReadBinary leaves the zone frame as constructed and writes none of the three ruler settings.
    // RegReadInt's fallback of -1 therefore shows that VertRulerSize and ShowDesignRulers were
    // never written.
    d.ReadBinary(s);
    EXPECT_EQ(s.GetPosition(), static_cast<int>(r.b.size()));  // consumed exactly its bytes
    EXPECT_EQ(d.GetSheetSize(), CSize(2970, 2100));
    EXPECT_EQ(d.GetTitle(), wxString(L"ЭЛЕКТРОН"));
    EXPECT_EQ(d.GetAuthor(), wxString(L"Петров"));
    EXPECT_EQ(d.GetRevision(), wxS("2.0"));
    EXPECT_EQ(d.GetDocNumber(), wxS("42"));
    EXPECT_EQ(d.GetOrganisation(), wxS("ORG"));
    EXPECT_EQ(d.GetSheets(), wxS("1/2"));
    EXPECT_TRUE(d.GetShowTitleBlock());
    EXPECT_TRUE(d.GetDate().EndsWith(wxS(" 2004"))) << d.GetDate();
    EXPECT_TRUE(d.GetDate().StartsWith(wxS("16 "))) << d.GetDate();
    // The zone frame keeps the new-sheet defaults; nothing is written to the settings.
    EXPECT_EQ(d.GetHorizZones(), 9);
    EXPECT_EQ(d.GetVertZones(), 4);
    EXPECT_TRUE(d.GetShowRulers());
    EXPECT_EQ(RegReadInt(wxS("VertRulerSize"), -1), -1);
    EXPECT_EQ(RegReadInt(wxS("ShowDesignRulers"), -1), -1);
    EXPECT_EQ(RegReadInt(wxS("HorizRulerSize"), -1), 9);
}

// The last four bytes are the date, so size - 5 is the flag byte. Zero there hides the title
// block.
TEST_F(DesignDetailsLegacy, OldRecordFlagZeroHidesTitleBlock)
{
    Bytes r = OldRecord();
    r.b[r.b.size() - 5] = 0;  // the flag byte before the date
    CStreamMemory s = StreamOf(r.b);
    CDesignDetails d;
    d.ReadBinary(s);
    EXPECT_FALSE(d.GetShowTitleBlock());
}

// ReadBinaryNew sets the counts to 7 across and 5 down whatever the settings held (3 and 3 here).
// It stores them along with ShowDesignRulers, taken from bit 1 of the flags, while bit 0 gives the
// title block. The settings start with the opposite frame flag, so the stored value can only come
// from the read.
TEST_F(DesignDetailsLegacy, NewRecordAppliesFlagsAndStoresZoneDefaults)
{
    struct Case {
        BYTE flags;
        bool titleBlock, frame;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases) {
        RegWriteBool(wxS("ShowDesignRulers"), !c.frame);
        RegWriteInt(wxS("HorizRulerSize"), 3);
        RegWriteInt(wxS("VertRulerSize"), 3);
        CDesignDetails d;
        const Bytes r = NewRecord(c.flags);
        CStreamMemory s = StreamOf(r.b);
        d.ReadBinaryNew(s);
        EXPECT_EQ(s.GetPosition(), static_cast<int>(r.b.size()));
        EXPECT_EQ(d.GetSheetSize(), CSize(1050, 1485));
        EXPECT_EQ(d.GetTitle(), wxS("Title"));
        EXPECT_EQ(d.GetAuthor(), wxS("Author"));
        EXPECT_EQ(d.GetRevision(), wxS("3.1"));
        EXPECT_EQ(d.GetDocNumber(), wxS("D-9"));
        EXPECT_EQ(d.GetOrganisation(), wxS("Org"));
        EXPECT_EQ(d.GetSheets(), wxS("2"));
        EXPECT_EQ(d.GetDate(), wxString(L"1 янв."));
        EXPECT_EQ(d.GetShowTitleBlock(), c.titleBlock);
        EXPECT_EQ(d.GetShowRulers(), c.frame);
        EXPECT_EQ(d.GetHorizZones(), 7);
        EXPECT_EQ(d.GetVertZones(), 5);
        EXPECT_EQ(RegReadInt(wxS("ShowDesignRulers"), -1), c.frame ? 1 : 0);
        EXPECT_EQ(RegReadInt(wxS("HorizRulerSize"), -1), 7);
        EXPECT_EQ(RegReadInt(wxS("VertRulerSize"), -1), 5);
    }
}

// Every prefix shorter than the full record, from zero bytes upward, must throw CStreamException.
// Even though the record started filled, its title and sheet size afterwards equal the new-sheet
// values, not the filled ones and not a partly read mix.
TEST_F(DesignDetailsLegacy, EveryTruncationThrowsAndLeavesDefaults)
{
    const Bytes records[] = {OldRecord(), NewRecord(3)};
    for (int which = 0; which < 2; ++which) {
        const std::vector<BYTE>& full = records[which].b;
        for (size_t cut = 0; cut < full.size(); ++cut) {
            CStreamMemory s = StreamOf(std::vector<BYTE>(full.begin(), full.begin() + cut));
            CDesignDetails d = FilledDetails();
            if (which == 0)
                EXPECT_THROW(d.ReadBinary(s), CStreamException) << cut;
            else
                EXPECT_THROW(d.ReadBinaryNew(s), CStreamException) << cut;
            EXPECT_EQ(d.GetTitle(), wxString(L"ЭЛЕКТРОНИКА 1")) << cut;
            EXPECT_EQ(d.GetSheetSize(), CSize(1485, 1050)) << cut;
        }
    }
}

// After the two sizes, the bytes announce a text length far beyond what the stream holds. The read
// throws instead of going on.
TEST_F(DesignDetailsLegacy, HugeStringLengthIsRejected)
{
    Bytes r;
    r.i32(1).i32(1);
    r.b.insert(r.b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});  // 32-bit length 2^31-1
    CStreamMemory s = StreamOf(r.b);
    CDesignDetails d;
    EXPECT_THROW(d.ReadBinary(s), CStreamException);
}

// Down counts are shown as letters, so 1 is A, 4 is D and 26 is Z.
TEST_F(DesignDetailsRulers, TheFramePageTextsGiveTheCounts)
{
    CDesignDetails d;  // 5 across, 4 down
    EXPECT_EQ(CDesignDetails::FormatHorizZones(d.GetHorizZones()), wxS("5"));
    EXPECT_EQ(CDesignDetails::FormatVertZones(d.GetVertZones()), wxS("D"));
    EXPECT_EQ(CDesignDetails::FormatVertZones(1), wxS("A"));
    EXPECT_EQ(CDesignDetails::FormatVertZones(26), wxS("Z"));
    struct Case {
        const char* horiz;
        const char* vert;
        int wantHoriz, wantVert;
    };
    // Traced in order: "d" is read as D; "30" is above 26 and keeps 7; "x" and "" parse to nothing
    // and keep both counts; "12abc" gives 12, while "Ё" is refused and keeps 2. "0" keeps the
    // horizontal count at 1, and "@" gives 0 and keeps 26. Each call stores both counts.
    const Case cases[] = {
        {"6", "D", 6, 4},
        {"7", "d", 7, 4},     // lower case is the same letter
        {"30", "B", 7, 2},    // a count above 26 keeps the old one
        {"x", "", 7, 2},      // no number, no letter: both stay
        {"12abc", "Ё", 12, 2}, // digits up to the first other character; a letter past Z is refused
        {"1", "Z", 1, 26},
        {"0", "@", 1, 26},    // "@" is 0
    };
    for (const Case& c : cases) {
        d.SetRulersFromTexts(true, wxString::FromUTF8(c.horiz), wxString::FromUTF8(c.vert));
        EXPECT_EQ(d.GetHorizZones(), c.wantHoriz) << c.horiz;
        EXPECT_EQ(d.GetVertZones(), c.wantVert) << c.vert;
        EXPECT_EQ(RegReadInt(wxS("HorizRulerSize"), -1), c.wantHoriz);
        EXPECT_EQ(RegReadInt(wxS("VertRulerSize"), -1), c.wantVert);
    }
    // The counts are still taken when the frame is hidden: "3" and "c" give 3 and 3.
    d.SetRulersFromTexts(false, wxS("3"), wxS("c"));
    EXPECT_FALSE(d.GetShowRulers());
    EXPECT_EQ(d.GetHorizZones(), 3);
    EXPECT_EQ(d.GetVertZones(), 3);
}
