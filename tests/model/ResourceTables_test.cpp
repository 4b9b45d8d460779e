// Resource tables: merging on add, file-id mapping on load, used marks, the XML and
// legacy binary forms of each table, and ownership of pictures.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/DocResource.h"
#include "model/Image2.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfStyles.h"
#include "model/ResourceTableSupport.h"
#include "model/XmlTestSupport.h"
#include "model/StreamMemory.h"
#include "model/XMLException.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "platform/FileReport.h"

using namespace resource_test;

namespace {

LineStyleRecord Style(int thickness)
{
    return LineStyleRecord{0, thickness, 0};
}

int Thickness(const CDocResource* entry)
{
    return static_cast<const ListOfStyles*>(entry)->GetStyle().thickness;
}

// The font table of a new sheet: default head, then the default again (id 1) and
// height -10 italic (id 2).
void InitFonts(ListOfFonts& fonts)
{
    LOGFONT font = ListOfFonts::DefaultLogFont();
    fonts.Add(new ListOfFonts(font), -1);
    font.lfHeight = -10;
    font.lfItalic = 1;
    fonts.Add(new ListOfFonts(font), -1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Merging and file-id mapping, as a table of cases over a line-style table whose
// head holds thickness 1.

struct MergeStep {
    enum Op { Add, Reset } op = Add;
    int thickness = 0;    // value added
    short fileId = -1;    // file id given to Add
    short expectedId = 0; // id Add must return
};

struct MergeCase {
    const char* name;
    std::vector<MergeStep> steps;
    int expectedCount;
    std::vector<std::pair<short, short>> mapping;  // file id -> expected id
};

void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResourceMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(ResourceMergeTest, AddsMergesAndMaps)
{
    const MergeCase& c = GetParam();
    ListOfStyles table(Style(1));
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const MergeStep& s = c.steps[i];
        if (s.op == MergeStep::Reset) {
            table.ResetMapping();
            continue;
        }
        EXPECT_EQ(table.Add(new ListOfStyles(Style(s.thickness)), s.fileId), s.expectedId) << "step " << i;
        EXPECT_EQ(Thickness(table.Find(s.expectedId)), s.thickness) << "step " << i;
    }
    EXPECT_EQ(table.GetCount(), c.expectedCount);
    for (auto [fileId, id] : c.mapping)
        EXPECT_EQ(table.MapFileId(fileId), id) << "file id " << fileId;
}

using S = MergeStep;
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceMergeTest,
    testing::Values(
        MergeCase{"HeadNotMergedBeforeFirstReset", {{S::Add, 1, -1, 1}}, 2, {}},
        MergeCase{"RunTimeAddsMergeWithEachOther",
                  {{S::Add, 2, -1, 1}, {S::Add, 2, -1, 1}, {S::Add, 3, -1, 2}, {S::Add, 3, -1, 2}}, 3, {}},
        MergeCase{"LoadedDefaultMergesIntoHead", {{S::Reset}, {S::Add, 1, 7, 0}}, 1, {{7, 0}}},
        MergeCase{"EqualLoadedEntriesNeverShare",
                  {{S::Reset}, {S::Add, 1, 4, 0}, {S::Add, 1, 5, 1}, {S::Add, 1, 6, 2}},
                  3,
                  {{4, 0}, {5, 1}, {6, 2}}},
        MergeCase{"TwinDefaultsMatchOneToOneInChainOrder",
                  {{S::Add, 1, -1, 1}, {S::Reset}, {S::Add, 1, 0, 0}, {S::Add, 1, 1, 1}},
                  2,
                  {{0, 0}, {1, 1}}},
        MergeCase{"RunTimeAddAfterLoadAppendsDuplicate",
                  {{S::Reset}, {S::Add, 1, 3, 0}, {S::Add, 1, -1, 1}, {S::Add, 1, -1, 1}},
                  2,
                  {{3, 0}}},
        MergeCase{"LoadMatchesRunTimeEntryButNotMatchedOne",
                  {{S::Add, 5, -1, 1}, {S::Reset}, {S::Add, 5, 9, 1}, {S::Add, 5, 10, 2}},
                  3,
                  {{9, 1}, {10, 2}}},
        MergeCase{"UndefinedFileIdMapsToHead", {{S::Reset}, {S::Add, 8, 2, 1}}, 2, {{2, 1}, {3, 0}, {-1, 0}}},
        MergeCase{"MinusOneIsNoFileIdEvenBesideRunTimeEntries",
                  {{S::Reset}, {S::Add, 8, 2, 1}, {S::Add, 9, -1, 2}},
                  3,
                  {{-1, 0}, {2, 1}}},
        MergeCase{"LastOfSeveralEqualFileIdsWins",
                  {{S::Reset}, {S::Add, 2, 4, 1}, {S::Add, 3, 4, 2}},
                  3,
                  {{4, 2}}},
        MergeCase{"ResetMakesMatchedEntriesMergeableAgain",
                  {{S::Reset}, {S::Add, 2, 1, 1}, {S::Reset}, {S::Add, 2, 6, 1}},
                  2,
                  {{6, 1}, {1, 0}}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// A whole sheet's load gives each entry the id the file gave it where the
// table has it free, so that a table the program wrote saves again as it was:
// the gaps unused entries left stay gaps, and an entry equal to an unused head
// keeps its own id. Entries read into a sheet that has its own (a paste) still
// merge with equal ones first.
TEST(DocResource, AWholeLoadKeepsTheIdsOfTheFileAndSavesItsBytesAgain)
{
    // Written: ids 2 and 5 used; 1, 3 and 4 unused; 5 holds the head's value.
    ListOfStyles written(Style(1));
    for (int thickness : {2, 3, 4, 5, 1})
        written.Add(new ListOfStyles(Style(thickness)), -1);
    ASSERT_EQ(written.GetCount(), 6);
    written.MarkUsed(2);
    written.MarkUsed(5);
    const std::string saved = SaveTable(written, wxS("STYLE"));
    ASSERT_NE(saved.find("<STYLE id='5'>"), std::string::npos);

    // Read back into a new sheet's table (the head and the entry 1 of its own).
    ListOfStyles loaded(Style(1));
    loaded.Add(new ListOfStyles(Style(2)), -1);
    LoadTable(loaded, saved, true);
    EXPECT_EQ(loaded.MapFileId(2), 2);
    EXPECT_EQ(loaded.MapFileId(5), 5);
    EXPECT_EQ(Thickness(loaded.Find(5)), 1);
    EXPECT_EQ(Thickness(loaded.Find(2)), 3);
    MarkFileIdsUsed(loaded, {2, 5});
    EXPECT_EQ(SaveTable(loaded, wxS("STYLE")), saved);
    // The places between are entries that nothing uses; a value added at run
    // time is appended behind the file's entries.
    EXPECT_EQ(loaded.GetCount(), 6);
    EXPECT_EQ(loaded.Add(new ListOfStyles(Style(9)), -1), 6);

    // Read again as a paste: an equal entry of the table is shared, and an id
    // the table holds with another value gets a new place. An empty place takes
    // nothing, whatever value it holds: what a read gets does not hang on where
    // the gaps of the last file were.
    LoadTable(loaded, Wrap("<STYLE id='4'><STYLE>0</STYLE><COLOR>000000</COLOR><THICKNESS>9</THICKNESS></STYLE>"
                           "<STYLE id='2'><STYLE>0</STYLE><COLOR>000000</COLOR><THICKNESS>7</THICKNESS></STYLE>"
                           "<STYLE id='3'><STYLE>0</STYLE><COLOR>000000</COLOR><THICKNESS>1</THICKNESS></STYLE>"));
    EXPECT_EQ(loaded.MapFileId(4), 6);
    EXPECT_EQ(loaded.MapFileId(2), 7);
    EXPECT_EQ(loaded.MapFileId(3), 0);
    EXPECT_EQ(loaded.GetCount(), 8);
}

// A hand-made file naming ids far apart keeps the table small enough that a
// value added afterwards still gets a place of its own.
TEST(DocResource, AnIdFarBeyondTheTableTakesTheNextPlaceAndLeavesRoomForMore)
{
    ListOfStyles loaded(Style(1));
    LoadTable(loaded,
              Wrap("<STYLE id='2'><STYLE>0</STYLE><COLOR>000000</COLOR><THICKNESS>2</THICKNESS></STYLE>"
                   "<STYLE id='30000'><STYLE>0</STYLE><COLOR>000000</COLOR><THICKNESS>3</THICKNESS></STYLE>"
                   "<STYLE id='32767'><STYLE>0</STYLE><COLOR>000000</COLOR><THICKNESS>4</THICKNESS></STYLE>"),
              true);
    EXPECT_EQ(loaded.MapFileId(2), 2);
    EXPECT_EQ(Thickness(loaded.Find(loaded.MapFileId(30000))), 3);
    EXPECT_EQ(Thickness(loaded.Find(loaded.MapFileId(32767))), 4);
    EXPECT_LT(loaded.GetCount(), 10);
    const short added = loaded.Add(new ListOfStyles(Style(9)), -1);
    EXPECT_GT(added, 0);
    EXPECT_EQ(Thickness(loaded.Find(added)), 9);
}

TEST(DocResource, FindAnswersTheHeadForIdsItDoesNotHold)
{
    ListOfStyles table(Style(1));
    table.Add(new ListOfStyles(Style(2)), -1);
    EXPECT_EQ(table.Find(1)->GetIndex(), 1);
    for (short id : {short(-1), short(2), short(32767), short(-32768)})
        EXPECT_EQ(table.Find(id), &table) << id;
}

TEST(DocResource, AddingPastTheLastIdFailsInsteadOfWrapping)
{
    ListOfStyles table(Style(0));
    // File ids other than -1 keep every entry out of merging, as a load does.
    for (int i = 1; i <= CDocResource::kMaxId; ++i)
        ASSERT_EQ(table.Add(new ListOfStyles(Style(i)), 5), i);
    EXPECT_EQ(table.GetCount(), 32768);
    EXPECT_EQ(table.Add(new ListOfStyles(Style(-7)), 5), CDocResource::kNoId);
    EXPECT_EQ(table.GetCount(), 32768);
    EXPECT_EQ(table.Find(CDocResource::kNoId), &table);
    EXPECT_EQ(Thickness(table.Find(CDocResource::kMaxId)), CDocResource::kMaxId);
    // A value equal to an unmatched entry still merges when the table is full.
    table.ResetMapping();
    EXPECT_EQ(table.Add(new ListOfStyles(Style(1000)), 3), 1000);
}

TEST(DocResource, FileIdsPutBackRestoreTheMappingAndFreeLaterEntries)
{
    ListOfStyles table(Style(1));
    table.ResetMapping();
    ASSERT_EQ(table.Add(new ListOfStyles(Style(2)), 3), 1);   // loaded as file id 3
    ASSERT_EQ(table.Add(new ListOfStyles(Style(4)), -1), 2);  // run-time
    const std::vector<short> ids = table.GetFileIds();
    EXPECT_EQ(ids, (std::vector<short>{-1, 3, -1}));

    // A nested read remaps everything and adds its own entries.
    table.ResetMapping();
    ASSERT_EQ(table.Add(new ListOfStyles(Style(4)), 3), 2);   // merges into the run-time entry
    ASSERT_EQ(table.Add(new ListOfStyles(Style(5)), 7), 3);
    table.RestoreFileIds(ids);
    EXPECT_EQ(table.GetFileIds(), (std::vector<short>{-1, 3, -1, -1}));
    EXPECT_EQ(table.MapFileId(3), 1);
    EXPECT_EQ(table.MapFileId(7), 0);
    // The entries left unmatched merge again; the matched one does not.
    EXPECT_EQ(table.Add(new ListOfStyles(Style(5)), -1), 3);
    EXPECT_EQ(table.Add(new ListOfStyles(Style(4)), -1), 2);
    EXPECT_EQ(table.Add(new ListOfStyles(Style(2)), -1), 4);
    EXPECT_EQ(table.GetCount(), 5);
}

TEST(DocResource, UsedMarksClearAndSkipUnknownIds)
{
    ListOfStyles table(Style(1));
    table.Add(new ListOfStyles(Style(2)), -1);
    table.MarkUsed(1);
    table.MarkUsed(5);  // not in the table: marks nothing, not the head
    EXPECT_FALSE(table.IsUsed());
    EXPECT_TRUE(table.Find(1)->IsUsed());
    table.MarkUsed(0);
    table.ClearUsed();
    EXPECT_FALSE(table.IsUsed());
    EXPECT_FALSE(table.Find(1)->IsUsed());
}

// ---------------------------------------------------------------------------
// Fonts

TEST(ListOfFonts, EqualityComparesOnlyTheStoredMembers)
{
    const LOGFONT base = ListOfFonts::DefaultLogFont();
    struct Change {
        const char* what;
        std::function<void(LOGFONT&)> apply;
        bool equal;
    };
    const std::vector<Change> changes = {
        {"escapement", [](LOGFONT& f) { f.lfEscapement = 900; }, true},
        {"orientation", [](LOGFONT& f) { f.lfOrientation = 900; }, true},
        {"quality", [](LOGFONT& f) { f.lfQuality = 4; }, true},
        {"pitch", [](LOGFONT& f) { f.lfPitchAndFamily = 0; }, true},
        {"precision", [](LOGFONT& f) { f.lfOutPrecision = 7; f.lfClipPrecision = 0; }, true},
        {"height", [](LOGFONT& f) { f.lfHeight = -12; }, false},
        {"width", [](LOGFONT& f) { f.lfWidth = 6; }, false},
        {"weight", [](LOGFONT& f) { f.lfWeight = FW_BOLD; }, false},
        {"italic", [](LOGFONT& f) { f.lfItalic = 1; }, false},
        {"underline", [](LOGFONT& f) { f.lfUnderline = 1; }, false},
        {"strikeout", [](LOGFONT& f) { f.lfStrikeOut = 1; }, false},
        {"charset", [](LOGFONT& f) { f.lfCharSet = 0; }, false},
        {"face case", [](LOGFONT& f) { f.lfFaceName = wxS("arial"); }, false},
    };
    for (const Change& c : changes) {
        LOGFONT other = base;
        c.apply(other);
        EXPECT_EQ(ListOfFonts(base).IsEqual(ListOfFonts(other)), c.equal) << c.what;
    }
}

TEST(ListOfFonts, DefaultValue)
{
    const LOGFONT f = ListOfFonts().GetLogFont();
    EXPECT_EQ(f.lfHeight, -13);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.lfCharSet, 204);
    EXPECT_EQ(f.lfClipPrecision, 16);
    EXPECT_EQ(f.lfPitchAndFamily, 32);
    EXPECT_EQ(f.lfFaceName, wxS("Arial"));
}

TEST(ListOfFonts, XmlFormAndRoundTrip)
{
    ListOfFonts fonts;
    InitFonts(fonts);
    LOGFONT bold = ListOfFonts::DefaultLogFont();
    bold.lfWeight = FW_BOLD;
    bold.lfWidth = 7;
    bold.lfUnderline = 1;
    bold.lfFaceName = wxS("Courier <\"New\"> & 'Кириллица'");
    ASSERT_EQ(fonts.Add(new ListOfFonts(bold), -1), 3);
    fonts.MarkUsed(2);
    fonts.MarkUsed(3);

    const std::string first = SaveTable(fonts, wxS("FONT"));
    EXPECT_NE(first.find("\t<FONT id='2'>\r\n\t\t<HEIGHT>-10</HEIGHT>\r\n\t\t<WIDTH>0</WIDTH>\r\n"
                         "\t\t<WEIGHT>400</WEIGHT>\r\n\t\t<ITALIC>1</ITALIC>\r\n\t\t<UNDERLINE>0</UNDERLINE>\r\n"
                         "\t\t<STRIKEOUT>0</STRIKEOUT>\r\n\t\t<CHARSET>204</CHARSET>\r\n"
                         "\t\t<FACENAME>Arial</FACENAME>\r\n\t</FONT>\r\n"),
              std::string::npos)
        << first;
    EXPECT_EQ(first.find("id='0'"), std::string::npos);  // the head is not used
    EXPECT_EQ(first.find("id='1'"), std::string::npos);

    ListOfFonts loaded;
    InitFonts(loaded);
    LoadTable(loaded, first);
    EXPECT_EQ(loaded.GetCount(), 4);  // id 2 merged, the bold font appended as 3
    EXPECT_EQ(loaded.MapFileId(2), 2);
    EXPECT_EQ(loaded.MapFileId(3), 3);
    EXPECT_EQ(static_cast<ListOfFonts*>(loaded.Find(3))->GetLogFont().lfFaceName, bold.lfFaceName);
    MarkFileIdsUsed(loaded, {2, 3});
    EXPECT_EQ(SaveTable(loaded, wxS("FONT")), first);
}

TEST(ListOfFonts, LoadedDefaultFontMergesIntoTheHead)
{
    ListOfFonts fonts;
    InitFonts(fonts);
    LoadTable(fonts, Wrap("<FONT id='12'><HEIGHT>-13</HEIGHT><FACENAME>Arial</FACENAME></FONT>"
                          "<FONT id='13'><HEIGHT>-13</HEIGHT><FACENAME>Arial</FACENAME></FONT>"));
    EXPECT_EQ(fonts.GetCount(), 3);
    EXPECT_EQ(fonts.MapFileId(12), 0);
    EXPECT_EQ(fonts.MapFileId(13), 1);
}

TEST(ListOfFonts, MissingAndUnknownChildrenKeepDefaults)
{
    ListOfFonts fonts;
    LoadTable(fonts, Wrap("<FONT id='4'><HEIGHT>-20</HEIGHT><COLOR>FF</COLOR>"
                          "<NESTED><WEIGHT>900</WEIGHT></NESTED><ITALIC>257</ITALIC></FONT>"
                          "<FONT id='5'><FACENAME>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789</FACENAME></FONT>"));
    const LOGFONT a = static_cast<ListOfFonts*>(fonts.Find(fonts.MapFileId(4)))->GetLogFont();
    EXPECT_EQ(a.lfHeight, -20);
    EXPECT_EQ(a.lfWeight, 400);   // the WEIGHT nested in an unknown child is not taken
    EXPECT_EQ(a.lfItalic, 255);   // the nearest a byte holds
    EXPECT_EQ(a.lfCharSet, 204);
    EXPECT_EQ(a.lfClipPrecision, 16);
    EXPECT_EQ(a.lfFaceName, wxS("Arial"));
    const LOGFONT b = static_cast<ListOfFonts*>(fonts.Find(fonts.MapFileId(5)))->GetLogFont();
    EXPECT_EQ(b.lfFaceName, wxS("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"));  // 31 characters
    // Each at the file's id, free in the table.
    EXPECT_EQ(fonts.MapFileId(4), 4);
    EXPECT_EQ(fonts.MapFileId(5), 5);
}

TEST(ListOfFonts, LegacyRecordsFromBytes)
{
    // count 2; file id 6: height -16, width 5, escapement 900, orientation 0, weight 700,
    // italic 1, underline 0, strike 1, charset 204, out 3, clip 2, quality 1, pitch 34,
    // face "Times" then padding garbage after the NUL; file id 7: a 32-byte face without
    // NUL in code page 1251 ("Курсив" then 'x' padding).
    std::vector<BYTE> bytes = {0x02, 0x00, 0x06, 0x00,
                               0xF0, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x84, 0x03, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0xBC, 0x02, 0x00, 0x00,
                               0x01, 0x00, 0x01, 0xCC, 0x03, 0x02, 0x01, 0x22};
    const char face1[32] = {'T', 'i', 'm', 'e', 's', 0, 'Z', 'Z'};
    bytes.insert(bytes.end(), face1, face1 + 32);
    const std::vector<BYTE> second = {0x07, 0x00,
                                      0xF3, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0x90, 0x01, 0, 0, 0, 0, 0, 0xCC, 0, 0x10, 0, 0x20};
    bytes.insert(bytes.end(), second.begin(), second.end());
    const BYTE kursiv[] = {0xCA, 0xF3, 0xF0, 0xF1, 0xE8, 0xE2};
    bytes.insert(bytes.end(), kursiv, kursiv + 6);
    bytes.insert(bytes.end(), 26, 'x');

    CStreamMemory in = xml_test::StreamOf(bytes);
    ListOfFonts fonts;
    fonts.LoadBinaryList(nullptr, in);
    EXPECT_EQ(in.GetPosition(), static_cast<int>(bytes.size()));

    const short a = fonts.MapFileId(6);
    ASSERT_EQ(a, 1);
    const LOGFONT f = static_cast<ListOfFonts*>(fonts.Find(a))->GetLogFont();
    EXPECT_EQ(f.lfHeight, -16);
    EXPECT_EQ(f.lfWidth, 5);
    EXPECT_EQ(f.lfEscapement, 900);
    EXPECT_EQ(f.lfWeight, 700);
    EXPECT_EQ(f.lfItalic, 1);
    EXPECT_EQ(f.lfStrikeOut, 1);
    EXPECT_EQ(f.lfCharSet, 204);
    EXPECT_EQ(f.lfOutPrecision, 3);
    EXPECT_EQ(f.lfClipPrecision, 2);
    EXPECT_EQ(f.lfQuality, 1);
    EXPECT_EQ(f.lfPitchAndFamily, 0x22);
    EXPECT_EQ(f.lfFaceName, wxS("Times"));

    const LOGFONT g = static_cast<ListOfFonts*>(fonts.Find(fonts.MapFileId(7)))->GetLogFont();
    EXPECT_EQ(g.lfHeight, -13);
    EXPECT_EQ(g.lfFaceName, wxString(wxS("Курсив")) + wxString(25, 'x'));
}

// Sizes from a file are bounded, in both forms, so that measuring and drawing
// never start from a size the font library cannot draw; ordinary sizes pass
// unchanged.
TEST(ListOfFonts, FileSizesAreBounded)
{
    constexpr int kMax = ListOfFonts::kMaxFileFontSize;
    struct Case {
        std::int32_t height, width;
        std::int32_t boundedHeight, boundedWidth;
    };
    const Case cases[] = {
        {INT_MIN, INT_MAX, -kMax, kMax},
        {INT_MAX, INT_MIN, kMax, -kMax},
        {-kMax - 1, kMax + 1, -kMax, kMax},
        {-kMax, kMax, -kMax, kMax},
        {-4000, 7, -4000, 7},
        {-100000, 7, -kMax, 7},
        {-50000, 0, -kMax, 0},
    };
    for (const Case& c : cases) {
        ListOfFonts xmlFonts;
        LoadTable(xmlFonts, Wrap("<FONT id='3'><HEIGHT>" + std::to_string(c.height) + "</HEIGHT><WIDTH>"
                                 + std::to_string(c.width) + "</WIDTH></FONT>"));
        const LOGFONT x = static_cast<ListOfFonts*>(xmlFonts.Find(xmlFonts.MapFileId(3)))->GetLogFont();
        EXPECT_EQ(x.lfHeight, c.boundedHeight) << c.height;
        EXPECT_EQ(x.lfWidth, c.boundedWidth) << c.width;

        // count 1, file id 3, then the 60-byte record: height, width, the rest zero.
        std::vector<BYTE> bytes = {0x01, 0x00, 0x03, 0x00};
        for (std::int32_t v : {c.height, c.width})
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> shift));
        bytes.insert(bytes.end(), 52, 0);
        CStreamMemory in = xml_test::StreamOf(bytes);
        ListOfFonts legacyFonts;
        legacyFonts.LoadBinaryList(nullptr, in);
        const LOGFONT l = static_cast<ListOfFonts*>(legacyFonts.Find(legacyFonts.MapFileId(3)))->GetLogFont();
        EXPECT_EQ(l.lfHeight, c.boundedHeight) << c.height;
        EXPECT_EQ(l.lfWidth, c.boundedWidth) << c.width;
    }
}

// ---------------------------------------------------------------------------
// Line and fill styles

TEST(ListOfStyles, XmlFormAndRoundTrip)
{
    ListOfStyles styles(LineStyleRecord{0, 1, 0});
    styles.Add(new ListOfStyles(LineStyleRecord{1, 1, 0}), -1);
    styles.Add(new ListOfStyles(LineStyleRecord{3, 4, RGB(255, 0, 0)}), -1);
    styles.MarkUsed(0);
    styles.MarkUsed(2);
    const std::string first = SaveTable(styles, wxS("STYLE"));
    EXPECT_NE(first.find("\t<STYLE id='2'>\r\n\t\t<STYLE>3</STYLE>\r\n\t\t<COLOR>0000FF</COLOR>\r\n"
                         "\t\t<THICKNESS>4</THICKNESS>\r\n\t</STYLE>\r\n"),
              std::string::npos)
        << first;

    ListOfStyles loaded(LineStyleRecord{0, 1, 0});
    loaded.Add(new ListOfStyles(LineStyleRecord{1, 1, 0}), -1);
    LoadTable(loaded, first);
    EXPECT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(static_cast<ListOfStyles*>(loaded.Find(2))->GetStyle(), (LineStyleRecord{3, 4, 0xFF}));
    MarkFileIdsUsed(loaded, {0, 2});
    EXPECT_EQ(SaveTable(loaded, wxS("STYLE")), first);
}

TEST(ListOfStyles, MissingAndUnknownChildrenKeepDefaults)
{
    ListOfStyles styles(LineStyleRecord{9, 9, 9});
    LoadTable(styles, Wrap("<STYLE id='3'><COLOR>0x00ff00</COLOR><DASH>1</DASH></STYLE>"
                           "<STYLE id='4'/>"));
    EXPECT_EQ(static_cast<ListOfStyles*>(styles.Find(styles.MapFileId(3)))->GetStyle(),
              (LineStyleRecord{0, 1, 0x00FF00}));
    EXPECT_EQ(static_cast<ListOfStyles*>(styles.Find(styles.MapFileId(4)))->GetStyle(), (LineStyleRecord{}));
}

TEST(ListOfFillStyles, XmlFormAndRoundTrip)
{
    ListOfFillStyles fills(FillStyleRecord{-1, 0});
    fills.Add(new ListOfFillStyles(FillStyleRecord{0, 0}), -1);
    fills.Add(new ListOfFillStyles(FillStyleRecord{3, 0x208000}), -1);
    fills.MarkUsed(1);
    fills.MarkUsed(2);
    const std::string first = SaveTable(fills, wxS("FILL"));
    EXPECT_NE(first.find("\t<FILL id='2'>\r\n\t\t<INDEX>3</INDEX>\r\n\t\t<COLOR>208000</COLOR>\r\n\t</FILL>\r\n"),
              std::string::npos)
        << first;

    ListOfFillStyles loaded(FillStyleRecord{-1, 0});
    loaded.Add(new ListOfFillStyles(FillStyleRecord{0, 0}), -1);
    LoadTable(loaded, first);
    EXPECT_EQ(loaded.GetCount(), 3);
    MarkFileIdsUsed(loaded, {1, 2});
    EXPECT_EQ(SaveTable(loaded, wxS("FILL")), first);

    ListOfFillStyles partial;
    LoadTable(partial, Wrap("<FILL id='8'><COLOR>FF</COLOR><PATTERN>4</PATTERN></FILL>"));
    EXPECT_EQ(static_cast<ListOfFillStyles*>(partial.Find(partial.MapFileId(8)))->GetFill(),
              (FillStyleRecord{-1, 0xFF}));
}

TEST(ListOfStyles, LegacyRecordsFromBytes)
{
    const std::vector<BYTE> styleBytes = {
        0x02, 0x00,                                                            // count
        0x04, 0x00, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x11, 0x22, 0x33, 0x00,      // id 4
        0xFF, 0xFF, 0x00, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0x00, 0x00, 0x00,      // id -1: the head's value
    };
    CStreamMemory in = xml_test::StreamOf(styleBytes);
    ListOfStyles styles(LineStyleRecord{0, 1, 0});
    styles.LoadBinaryList(nullptr, in);
    EXPECT_EQ(static_cast<ListOfStyles*>(styles.Find(styles.MapFileId(4)))->GetStyle(),
              (LineStyleRecord{2, 3, 0x00332211}));
    EXPECT_EQ(styles.GetCount(), 2);  // the second record merged into the head

    const std::vector<BYTE> fillBytes = {0x01, 0x00, 0x09, 0x00, 0x05, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0x00};
    CStreamMemory fin = xml_test::StreamOf(fillBytes);
    ListOfFillStyles fills;
    fills.LoadBinaryList(nullptr, fin);
    EXPECT_EQ(static_cast<ListOfFillStyles*>(fills.Find(fills.MapFileId(9)))->GetFill(),
              (FillStyleRecord{5, 0x00CCBBAA}));
}

TEST(DocResource, TruncatedLegacyTablesThrow)
{
    const std::vector<std::vector<BYTE>> cases = {
        {},                                          // no count
        {0x01},                                      // half a count
        {0x01, 0x00},                                // no file id
        {0x01, 0x00, 0x01, 0x00, 1, 0, 0, 0, 1, 0},  // a cut style record
        {0x02, 0x00, 0x01, 0x00, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // second entry missing
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CStreamMemory in = xml_test::StreamOf(cases[i]);
        ListOfStyles styles;
        EXPECT_THROW(styles.LoadBinaryList(nullptr, in), CStreamException) << "case " << i;
    }
    // A negative count reads no entries.
    const BYTE negative[] = {0xFF, 0xFF};
    CStreamMemory in = xml_test::StreamOf(negative);
    ListOfStyles styles;
    styles.LoadBinaryList(nullptr, in);
    EXPECT_EQ(styles.GetCount(), 1);
    EXPECT_EQ(styles.GetFileId(), -1);  // the load reset the mapping
}

TEST(DocResource, LongChainIsDestroyedWithoutRecursion)
{
    auto table = std::make_unique<ListOfStyles>();
    for (int i = 1; i <= CDocResource::kMaxId; ++i)
        table->Add(new ListOfStyles(Style(i)), 1);
    EXPECT_EQ(table->GetCount(), CDocResource::kMaxId + 1);
    table.reset();
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

int g_livePictures = 0;

// A picture that keeps its bytes and type and counts its instances.
class CountingImage : public CImage2 {
public:
    explicit CountingImage(const wxString& type) : m_type(NormalizeImageType(type)) { ++g_livePictures; }
    ~CountingImage() override { --g_livePictures; }
    void Draw(CDrawDevice&, const CRect&, int) override {}
    wxString GetTypeName() const override { return m_type; }
    CSize GetSize(CDrawDevice*) override { return CSize(100, 100); }

private:
    wxString m_type;
};

std::unique_ptr<CImage2> MakeCounting(const wxString& type)
{
    return std::make_unique<CountingImage>(type);
}

class PictureTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_livePictures = 0;
        m_previous = SetImageFactory(&MakeCounting);
    }
    void TearDown() override
    {
        SetImageFactory(m_previous);
        EXPECT_EQ(g_livePictures, 0) << "a picture was leaked or deleted twice";
    }

    static const std::vector<BYTE>& DataOf(CImage2* picture)
    {
        return picture->GetData();
    }

    ImageFactory m_previous = nullptr;
};

}  // namespace

TEST_F(PictureTableTest, SamePictureTwiceIsOneEntryEqualBytesAreTwo)
{
    ListOfMetaFiles table;
    auto* p = new CountingImage(wxS("PNG"));
    p->SetData({1, 2, 3});
    auto* q = new CountingImage(wxS("PNG"));
    q->SetData({1, 2, 3});
    EXPECT_EQ(table.Add(new ListOfMetaFiles(p), -1), 1);
    EXPECT_EQ(table.Add(new ListOfMetaFiles(p), -1), 1);
    EXPECT_EQ(table.Add(new ListOfMetaFiles(q), -1), 2);
    EXPECT_EQ(g_livePictures, 2);
    // Matched during a load, then added again at run time: two entries, one picture.
    table.ResetMapping();
    EXPECT_EQ(table.Add(new ListOfMetaFiles(p), 4), 1);
    EXPECT_EQ(table.Add(new ListOfMetaFiles(p), -1), 3);
    EXPECT_EQ(static_cast<ListOfMetaFiles*>(table.Find(3))->GetPicture(), p);
    EXPECT_EQ(g_livePictures, 2);
}

TEST_F(PictureTableTest, TableDeletesItsPictures)
{
    {
        ListOfMetaFiles table;
        table.Add(new ListOfMetaFiles(new CountingImage(wxS("JPEG"))), -1);
        table.Add(new ListOfMetaFiles(new CountingImage(wxS("METAFILE"))), -1);
        EXPECT_EQ(g_livePictures, 2);
    }
    EXPECT_EQ(g_livePictures, 0);
}

TEST_F(PictureTableTest, XmlRoundTripKeepsTypeAndBytes)
{
    std::vector<BYTE> png(46);
    for (size_t i = 0; i < png.size(); ++i)
        png[i] = static_cast<BYTE>(i * 37 + 3);  // covers characters that need escaping
    ListOfMetaFiles table;
    auto* a = new CountingImage(wxS("PNG"));
    a->SetData(png);
    auto* b = new CountingImage(wxS("METAFILE"));
    b->SetData({0x01, 0x00, 0x00, 0x00});
    table.Add(new ListOfMetaFiles(a), -1);
    table.Add(new ListOfMetaFiles(b), -1);
    table.MarkUsed(1);
    table.MarkUsed(2);
    const std::string first = SaveTable(table, wxS("IMAGE"));
    EXPECT_NE(first.find("\t<IMAGE id='1' type='PNG'>\r\n\t\t<UUENCODE size='46'>\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\t<IMAGE id='2' type='METAFILE'>"), std::string::npos) << first;

    ListOfMetaFiles loaded;
    LoadTable(loaded, first);
    ASSERT_EQ(loaded.GetCount(), 3);
    CImage2* la = static_cast<ListOfMetaFiles*>(loaded.Find(loaded.MapFileId(1)))->GetPicture();
    ASSERT_NE(la, nullptr);
    EXPECT_EQ(la->GetTypeName(), wxS("PNG"));
    EXPECT_EQ(DataOf(la), png);
    MarkFileIdsUsed(loaded, {1, 2});
    EXPECT_EQ(SaveTable(loaded, wxS("IMAGE")), first);
}

TEST_F(PictureTableTest, TypeChoosesTheClassAndMissingDataStaysEmpty)
{
    ListOfMetaFiles table;
    LoadTable(table, Wrap("<IMAGE id='1' type='JPEG'/>"
                          "<META id='2'><UUENCODE size='3'>\n#`!`\"\n</UUENCODE><OTHER/></META>"
                          "<IMAGE id='3' type='GIF'><UUENCODE size='0'></UUENCODE></IMAGE>"));
    struct Expect {
        short fileId;
        const char* type;
        std::vector<BYTE> data;
    };
    for (const Expect& e : {Expect{1, "JPEG", {}}, Expect{2, "METAFILE", {0x00, 0x10, 0x02}},
                            Expect{3, "METAFILE", {}}}) {
        CImage2* p = static_cast<ListOfMetaFiles*>(table.Find(table.MapFileId(e.fileId)))->GetPicture();
        ASSERT_NE(p, nullptr) << e.fileId;
        EXPECT_EQ(p->GetTypeName(), wxString(e.type)) << e.fileId;
        EXPECT_EQ(DataOf(p), e.data) << e.fileId;
    }
    EXPECT_EQ(g_livePictures, 3);
}

// The head holds no picture and is never written. Read under id 0, an element without
// picture data is the head again (as earlier saves wrote it); one that holds a picture
// stays an entry of its own, so no picture is lost. Other ids are entries as always.
TEST_F(PictureTableTest, TheEmptyHeadIsNeverWrittenAndIdZeroWithoutDataIsTheHead)
{
    ListOfMetaFiles table;
    auto* a = new CountingImage(wxS("METAFILE"));
    a->SetData({0x01, 0x02});
    table.Add(new ListOfMetaFiles(a), -1);
    table.MarkUsed(0);
    table.MarkUsed(1);
    const std::string saved = SaveTable(table, wxS("IMAGE"));
    EXPECT_EQ(saved.find("id='0'"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<IMAGE id='1' type='METAFILE'>"), std::string::npos) << saved;

    const std::string picture = "<UUENCODE size='3'>\n#`!`\"\n</UUENCODE>";
    struct Case {
        const char* name;
        std::string xml;
        int count;       // entries after the read, the head included
        short mapsTo1;   // where file id 1 lands
        bool zeroIsHead; // file id 0 maps to the head
    };
    const Case cases[] = {
        {"empty head ahead of a picture", "<IMAGE id='0'/><IMAGE id='1' type='PNG'>" + picture + "</IMAGE>", 2, 1, true},
        {"typed but empty", "<IMAGE id='0' type='PNG'><UUENCODE size='0'></UUENCODE></IMAGE>", 1, 0, true},
        {"a real picture under id 0", "<IMAGE id='0' type='PNG'>" + picture + "</IMAGE><IMAGE id='1'/>", 3, 2, false},
        {"empty under another id", "<IMAGE id='1'/>", 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListOfMetaFiles loaded;
        LoadTable(loaded, Wrap(c.xml));
        EXPECT_EQ(loaded.GetCount(), c.count);
        EXPECT_EQ(loaded.MapFileId(1), c.mapsTo1);
        EXPECT_EQ(loaded.MapFileId(0) == 0, c.zeroIsHead);
        EXPECT_EQ(loaded.GetPicture(), nullptr) << "the head takes no picture";
    }

    // The legacy form: the head's empty record under id 0, then a picture under id 1.
    const std::vector<BYTE> bytes = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 'E', 'M'};
    CStreamMemory in = xml_test::StreamOf(bytes);
    ListOfMetaFiles legacy;
    legacy.LoadBinaryList(nullptr, in);
    EXPECT_EQ(legacy.GetCount(), 2);
    EXPECT_EQ(legacy.MapFileId(1), 1);
    EXPECT_EQ(legacy.MapFileId(0), 0);
}

TEST_F(PictureTableTest, BrokenPictureElementKeepsWhatItHoldsAndLeaksNothing)
{
    {
        ListOfMetaFiles table;
        // The size claims more bytes than the text can hold: the entry keeps
        // the three bytes the text holds, and the load report says so.
        CFileReport report;
        {
            const CFileReportScope scope(report);
            EXPECT_NO_THROW(LoadTable(table, Wrap("<IMAGE id='1' type='PNG'><UUENCODE size='100000'>\n#`!`\"\n"
                                                  "</UUENCODE></IMAGE>")));
        }
        EXPECT_EQ(report.Ids(), std::vector<unsigned>{4711});
        ASSERT_EQ(table.GetCount(), 2);
        const auto* entry = static_cast<ListOfMetaFiles*>(table.Find(table.MapFileId(1)));
        ASSERT_NE(entry->GetPicture(), nullptr);
        EXPECT_EQ(DataOf(entry->GetPicture()).size(), 3u);
        EXPECT_EQ(g_livePictures, 1);
    }
    EXPECT_EQ(g_livePictures, 0);
}

// A declared size that is no number of bytes (negative, beyond 32 bits, no
// number) says nothing: the picture keeps the bytes its text holds, and the
// load report quotes the size as written.
TEST_F(PictureTableTest, ASizeThatIsNoByteCountKeepsTheBytesAndIsReported)
{
    for (const char* size : {"-5", "abc", "4294967296", "", "1e300"}) {
        SCOPED_TRACE(size);
        ListOfMetaFiles table;
        CFileReport report;
        {
            const CFileReportScope scope(report);
            LoadTable(table, Wrap(std::string("<IMAGE id='1' type='PNG'><UUENCODE size='") + size +
                                  "'>\n#`!`\"\n</UUENCODE></IMAGE>"));
        }
        ASSERT_EQ(report.Ids(), std::vector<unsigned>{4774}) << report.AllText();
        EXPECT_EQ(report.Entries()[0].args[1], wxS("UUENCODE size"));
        EXPECT_EQ(report.Entries()[0].args[2], wxString::FromUTF8(size));
        const auto* entry = static_cast<ListOfMetaFiles*>(table.Find(table.MapFileId(1)));
        ASSERT_NE(entry->GetPicture(), nullptr);
        EXPECT_EQ(DataOf(entry->GetPicture()), (std::vector<BYTE>{0x00, 0x10, 0x02}));
    }
}

TEST_F(PictureTableTest, LegacyPictureRecords)
{
    const std::vector<BYTE> bytes = {
        0x02, 0x00,                                       // count
        0x05, 0x00, 0x04, 0x00, 0x00, 0x00, 'E', 'M', 'F', '!',  // id 5, 4 bytes
        0x06, 0x00, 0x00, 0x00, 0x00, 0x00,               // id 6, length 0
    };
    CStreamMemory in = xml_test::StreamOf(bytes);
    ListOfMetaFiles table;
    table.LoadBinaryList(nullptr, in);
    CImage2* a = static_cast<ListOfMetaFiles*>(table.Find(table.MapFileId(5)))->GetPicture();
    CImage2* b = static_cast<ListOfMetaFiles*>(table.Find(table.MapFileId(6)))->GetPicture();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTypeName(), wxS("METAFILE"));
    EXPECT_EQ(DataOf(a), (std::vector<BYTE>{'E', 'M', 'F', '!'}));
    EXPECT_EQ(b->GetTypeName(), wxS("METAFILE"));
    EXPECT_TRUE(DataOf(b).empty());
}

TEST_F(PictureTableTest, LegacyPictureLengthIsBoundedByTheStream)
{
    const std::vector<std::vector<BYTE>> cases = {
        {0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},  // 2 GB announced, 3 bytes there
        {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 1, 2, 3},  // 64 KB announced
        {0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},           // negative length
        {0x01, 0x00, 0x01, 0x00, 0x04, 0x00},                       // cut length
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        CStreamMemory in = xml_test::StreamOf(cases[i]);
        ListOfMetaFiles table;
        EXPECT_THROW(table.LoadBinaryList(nullptr, in), CStreamException) << "case " << i;
        EXPECT_EQ(table.GetCount(), 1) << "case " << i;
    }
}

TEST_F(PictureTableTest, PictureOfAFullTableIsStillFreed)
{
    ListOfMetaFiles table;
    for (int i = 1; i <= CDocResource::kMaxId; ++i)
        ASSERT_EQ(table.Add(new ListOfMetaFiles(nullptr), 1), i);
    EXPECT_EQ(table.Add(new ListOfMetaFiles(new CountingImage(wxS("PNG"))), -1), CDocResource::kNoId);
    EXPECT_EQ(g_livePictures, 1);  // held by the table until it goes
}

// ---------------------------------------------------------------------------
// Used marks decide what is saved

TEST(DocResource, OnlyUsedEntriesAreSavedAndUndefinedIdsLoadAsDefault)
{
    ListOfFonts fonts;
    InitFonts(fonts);
    LOGFONT big = ListOfFonts::DefaultLogFont();
    big.lfHeight = -30;
    fonts.Add(new ListOfFonts(big), -1);  // id 3
    fonts.ClearUsed();
    EXPECT_EQ(SaveTable(fonts, wxS("FONT")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tavro/>\r\n");

    fonts.MarkUsed(3);  // one object uses the big font; none uses the default
    const std::string saved = SaveTable(fonts, wxS("FONT"));
    EXPECT_EQ(saved.find("<FONT id='0'>"), std::string::npos);
    EXPECT_NE(saved.find("<FONT id='3'>"), std::string::npos);

    ListOfFonts loaded;
    InitFonts(loaded);
    LoadTable(loaded, saved);
    EXPECT_EQ(loaded.MapFileId(3), 3);
    for (short undefined : {short(0), short(1), short(2), short(4)})
        EXPECT_EQ(loaded.MapFileId(undefined), 0) << undefined;
    EXPECT_EQ(static_cast<ListOfFonts*>(loaded.Find(loaded.MapFileId(3)))->GetLogFont().lfHeight, -30);
}
