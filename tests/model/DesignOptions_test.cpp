/*
 * Tests the sheet's design options: the OPTIONS element with grid, units, every analysis parameter
 * and the nine colours; the switches a new sheet takes from the settings, and the one or two
 * setters that write back to them; coordinate text; the font, line-style and fill-style tables
 * with their merging, derived fonts and measured widths; the legacy binary record; and the symbol
 * table made by an installable factory. Round-trip tests walk AnalysisParameterTable through its
 * member pointers, so any parameter the reader or writer misses or swaps shows up by name. Init is
 * called on each record before use, and each test runs on a settings file of its own.
 */
#include "model/DesignOptions.h"

#include "model/DocResource.h"
#include "model/Image2.h"
#include "model/ListOfFillStyles.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/ListOfStyles.h"
#include "model/ProgramKeyTest.h"
#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "model/TavrinRegistry.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"
#include "model/XMLWriter.h"
#include "platform/FileReport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <clocale>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A symbol table of plain numbers, standing in for the symbol library's.
class StubSymbolTable : public CDocResource {
public:
    // Compares equal only to another stub holding the same number. It writes that number as a V
    // element and reads nothing back.
    explicit StubSymbolTable(int value) : m_value(value) {}
    bool IsEqual(const CDocResource& other) const override
    {
        // dynamic_cast yields null for any other resource type, so the stub never compares equal
        // to one.
        const auto* o = dynamic_cast<const StubSymbolTable*>(&other);
        return o && o->m_value == m_value;
    }
    void WriteEntry(CTavrinDoc*, CXMLWriter& writer) const override { writer.WriteIntElement(wxS("V"), m_value); }
    void ReadEntryBinary(CTavrinDoc*, CStream&, short) override {}
    void ReadEntryXml(CTavrinDoc*, CXMLReader&) override {}

protected:
    // The empty entry holds 0.
    std::unique_ptr<CDocResource> MakeEmpty() const override { return std::make_unique<StubSymbolTable>(0); }

private:
    int m_value;
};

// The sheets the stub factory was asked for, in order.
std::vector<CTavrinDoc*> g_stubTableSheets;

// Records the sheet for every call, so a test can count how often Init asked for a table and check
// what it passed.
std::unique_ptr<CDocResource> MakeStubSymbolTable(CTavrinDoc* sheet)
{
    g_stubTableSheets.push_back(sheet);
    return std::make_unique<StubSymbolTable>(0);
}

// Installs a symbol-table factory for one test and removes it again.
class SymbolTableFactoryScope {
public:
    // The factory is installed for the object's lifetime and reset to nullptr in the destructor,
    // so later tests in the same process see no factory. Copying is deleted so that the reset
    // happens exactly once.
    explicit SymbolTableFactoryScope(CDesignOptions::SymbolTableFactory factory)
    {
        CDesignOptions::SetSymbolTableFactory(factory);
    }
    ~SymbolTableFactoryScope() { CDesignOptions::SetSymbolTableFactory(nullptr); }
    SymbolTableFactoryScope(const SymbolTableFactoryScope&) = delete;
    SymbolTableFactoryScope& operator=(const SymbolTableFactoryScope&) = delete;
};

// Each test gets its own settings file, so the preferences a sheet starts from are known.
class DesignOptionsTest : public ProgramKeyTest {};

// The writer lives in its own block, so it is destroyed before the stream is viewed; anything it
// emits on destruction is included.
std::string WriteOptions(const CDesignOptions& options)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        options.WriteXml(writer);
    }
    return std::string(stream.View());
}

// ReadXml starts on the OPTIONS tag, which is checked first.
void ReadOptions(CDesignOptions& options, const std::string& xml)
{
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    wxString name;
    ASSERT_TRUE(reader.NextTag(name));
    ASSERT_EQ(name, "OPTIONS");
    options.ReadXml(reader);
}

// The element names of the children of the root, in order.
std::vector<std::string> ChildNames(const std::string& xml)
{
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    wxString name;
    std::vector<std::string> names;
    if (!reader.NextTag(name))
        return names;
    reader.IntoTag();
    while (reader.NextTag(name))
        names.push_back(name.utf8_string());
    reader.OutOfTag();
    return names;
}

// A value unlike the default and unlike every other parameter's, so that two
// parameters swapped in the reader or the writer cannot go unnoticed.
void SetDistinctValue(CDesignOptions& options, const CAnalysisParameterInfo& info, int i)
{
    switch (info.kind) {
    case CAnalysisParameterInfo::Int:
        options.*info.intMember = 1000 + 17 * i;
        break;
    case CAnalysisParameterInfo::Double:
        options.*info.doubleMember = -(1.5 + i) * 1.25e-7;
        break;
    case CAnalysisParameterInfo::Text:
        options.*info.textMember = wxString::FromUTF8("v(вых") + wxString::Format("%d", i) + "), <&'\">";
        break;
    }
}

// Doubles are compared within a relative 5e-13, since the file keeps twelve digits after the
// point. Ints and texts must match exactly. SCOPED_TRACE puts the parameter's name on any failure.
void ExpectSameParameters(const CAnalysisParameters& a, const CAnalysisParameters& b)
{
    for (const auto& info : AnalysisParameterTable()) {
        SCOPED_TRACE(info.name);
        switch (info.kind) {
        case CAnalysisParameterInfo::Int:
            EXPECT_EQ(a.*info.intMember, b.*info.intMember);
            break;
        case CAnalysisParameterInfo::Double:
            EXPECT_NEAR(a.*info.doubleMember, b.*info.doubleMember, std::fabs(b.*info.doubleMember) * 5e-13);
            break;
        case CAnalysisParameterInfo::Text:
            EXPECT_EQ(a.*info.textMember, b.*info.textMember);
            break;
        }
    }
}

// Before reading, the second record has its grid, units and wire colour set away from the
// defaults, so a child the reader skipped would change the rewritten bytes.
TEST_F(DesignOptionsTest, NewSheetOptionsRoundTripByteForByte)
{
    CDesignOptions options;
    options.Init(nullptr);
    const std::string first = WriteOptions(options);

    CDesignOptions back;
    back.Init(nullptr);
    back.SetShowGrid(1);
    back.SetUnits(1);
    back.GetColorTable().Set(CUserColor::COLOR_WIRE, 0x123456);
    ReadOptions(back, first);
    EXPECT_EQ(WriteOptions(back), first);

    // Layout and order: GRID, UNITS, the 121 parameters in file order, the nine colours.
    EXPECT_NE(first.find("<OPTIONS>\r\n\t<GRID>0</GRID>\r\n\t<UNITS>0</UNITS>\r\n\t<mV1init>"), std::string::npos);
    EXPECT_NE(first.find("\t<mF1>1.000000000000e+02</mF1>\r\n"), std::string::npos);
    EXPECT_NE(first.find("\t<mTMAX>2.000000000000e-08</mTMAX>\r\n"), std::string::npos);
    EXPECT_NE(first.find("\t<mNF>100</mNF>\r\n"), std::string::npos);
    EXPECT_NE(first.find("\t<mEDIT5tr>none</mEDIT5tr>\r\n"), std::string::npos);
    EXPECT_NE(first.find("\t<COLOR_BACKGROUND>FFFFFF</COLOR_BACKGROUND>\r\n</OPTIONS>\r\n"), std::string::npos);
    // 2 + 121 + 9 children. Indexing the colours as 2 + 121 + id - 1 expects them in id order
    // right after the parameters, starting from id 1.
    const std::vector<std::string> names = ChildNames(first);
    ASSERT_EQ(names.size(), 2u + 121u + 9u);
    EXPECT_EQ(names[0], "GRID");
    EXPECT_EQ(names[1], "UNITS");
    const auto table = AnalysisParameterTable();
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(names[2 + i], table[i].name);
    for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
        EXPECT_EQ(names[2 + 121 + id - 1], CUserColor::NameOf(id).utf8_string());
}

// The derived fields are zeroed before the read, so each expected value can only come from the
// file. Reading takes the stored numbers and does not compute them again.
TEST_F(DesignOptionsTest, DerivedDefaultsReadBackAsStored)
{
    CDesignOptions options;
    options.Init(nullptr);
    CDesignOptions back;
    back.Init(nullptr);
    back.mTMAX = back.mTMAXkni = back.mFstopdft = back.mTfulldft = 0;
    back.mTMAXdft = back.mTd_fft = back.mTfull_fft = back.mTMAX_hil = 0;
    ReadOptions(back, WriteOptions(options));
    const struct {
        double value;
        double expected;
    } cases[] = {
        {back.mTMAX, 2e-08}, {back.mTMAXkni, 4e-05}, {back.mFstopdft, 50000}, {back.mTfulldft, 0.00999},
        {back.mTMAXdft, 3.996e-05}, {back.mTd_fft, 9.765625e-06}, {back.mTfull_fft, 0.009990234375},
        {back.mTMAX_hil, 2e-08},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.expected * 1e-12);
}

// Colour id n is set to 0x0A0B0C * n, so id 1 gives 0x0A0B0C and id 2 gives 0x141618. Grid and
// units are turned on so they too differ from the defaults. The reread record must write the same
// bytes.
TEST_F(DesignOptionsTest, EveryParameterAndColourSurvivesTheRoundTrip)
{
    CDesignOptions options;
    options.Init(nullptr);
    int i = 0;
    for (const auto& info : AnalysisParameterTable())
        SetDistinctValue(options, info, i++);
    for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
        options.GetColorTable().Set(id, 0x0A0B0Cu * static_cast<COLORREF>(id));
    options.SetShowGrid(1);
    options.SetUnits(1);

    CDesignOptions back;
    back.Init(nullptr);
    ReadOptions(back, WriteOptions(options));
    ExpectSameParameters(back, options);
    for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id)
        EXPECT_EQ(back.GetColorTable().Get(id), 0x0A0B0Cu * static_cast<COLORREF>(id)) << id;
    EXPECT_TRUE(back.GetShowGrid());
    EXPECT_EQ(back.GetUnits(), 1);
    EXPECT_EQ(WriteOptions(back), WriteOptions(options));
}

// One parameter is changed at a time, and all of them are compared afterwards. A reader that
// stores one element into another member would fail under that parameter's trace.
TEST_F(DesignOptionsTest, EachParameterAloneReachesOnlyItsMember)
{
    int i = 0;
    for (const auto& info : AnalysisParameterTable()) {
        SCOPED_TRACE(info.name);
        CDesignOptions options;
        options.Init(nullptr);
        SetDistinctValue(options, info, i++);
        CDesignOptions back;
        back.Init(nullptr);
        ReadOptions(back, WriteOptions(options));
        ExpectSameParameters(back, options);
    }
}

// The CR LF pair inside the text must come back unchanged, with no line-end conversion.
TEST_F(DesignOptionsTest, OutputTextsKeepTheirCarriageReturns)
{
    CDesignOptions options;
    options.Init(nullptr);
    options.mEDIT5tr = wxS("out in \r\ni(v1) ");
    CDesignOptions back;
    back.Init(nullptr);
    ReadOptions(back, WriteOptions(options));
    EXPECT_EQ(back.mEDIT5tr, options.mEDIT5tr);
}

// Only mTSTOP changes: mTMAX keeps its default although it derives from mTSTOP, the unknown child
// is skipped, and the grid and units that were set stay on. An empty OPTIONS element then leaves a
// default record writing the same bytes.
TEST_F(DesignOptionsTest, MissingChildrenKeepTheirValues)
{
    CDesignOptions options;
    options.Init(nullptr);
    options.SetShowGrid(1);
    options.SetUnits(1);
    ReadOptions(options, "<OPTIONS><mTSTOP>1.000000000000e-03</mTSTOP><UNKNOWN>5</UNKNOWN></OPTIONS>");
    EXPECT_DOUBLE_EQ(options.mTSTOP, 1e-3);
    EXPECT_DOUBLE_EQ(options.mTMAX, 2e-08);  // not recomputed from mTSTOP
    EXPECT_EQ(options.mEDIT5tr, "none");
    EXPECT_TRUE(options.GetShowGrid());
    EXPECT_EQ(options.GetUnits(), 1);

    CDesignOptions empty;
    empty.Init(nullptr);
    const std::string defaults = WriteOptions(empty);
    ReadOptions(empty, "<OPTIONS/>");
    EXPECT_EQ(WriteOptions(empty), defaults);
}

// A new sheet takes the user's colours from the settings, as the wire check shows. Reading a
// design sets each colour that the file does not name to its built-in default, not the user's.
// Element names are case-sensitive, so color_wire is not applied and the wire colour ends at
// DefaultColor, not 0x00AA00. The text is read as hexadecimal, so 123456 gives 0x123456.
TEST_F(DesignOptionsTest, OpeningADesignIgnoresTheUserColours)
{
    RegWriteDword(wxS("COLOR_WIRE"), 0x00AA00);
    RegWriteDword(wxS("COLOR_BUS"), 0x00BB00);
    CDesignOptions options;
    options.Init(nullptr);
    EXPECT_EQ(options.GetColorTable().Get(CUserColor::COLOR_WIRE), 0x00AA00u);  // a new sheet: the user's
    ReadOptions(options, "<OPTIONS><COLOR_BUS>123456</COLOR_BUS><color_wire>654321</color_wire></OPTIONS>");
    EXPECT_EQ(options.GetColorTable().Get(CUserColor::COLOR_BUS), 0x123456u);
    for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id) {
        if (id != CUserColor::COLOR_BUS) {
            EXPECT_EQ(options.GetColorTable().Get(id), CUserColor::DefaultColor(id)) << id;
        }
    }
}

// A text that is no number keeps the value the options had; a number beyond
// its range is taken as the nearer end; each is a line of the load report.
TEST_F(DesignOptionsTest, BadNumbersKeepTheirValueOrTheNearestAndAreReported)
{
    CDesignOptions options;
    options.Init(nullptr);
    options.SetUnits(1);
    CFileReport report;
    {
        // Reports reach this report only while the scope lasts, and it ends before the checks.
        const CFileReportScope scope(report);
        ReadOptions(options, "<OPTIONS><GRID>yes</GRID><UNITS>1x</UNITS><mNF>many</mNF><mF1>1,5e3</mF1>"
                             "<t_ITL4>99999999999999</t_ITL4><mTSTOP>1e999</mTSTOP><mTSTEP>nan</mTSTEP>"
                             "<mTMAX>  -inf</mTMAX><mF2>fast</mF2></OPTIONS>");
    }
    EXPECT_FALSE(options.GetShowGrid());
    EXPECT_EQ(options.GetUnits(), 1);
    EXPECT_EQ(options.mNF, DefaultAnalysisParameters().mNF);
    EXPECT_DOUBLE_EQ(options.mF1, DefaultAnalysisParameters().mF1);
    EXPECT_EQ(options.t_ITL4, 2147483647);
    EXPECT_DOUBLE_EQ(options.mTSTOP, CAnalysisParameterInfo::kMaxValue);
    EXPECT_DOUBLE_EQ(options.mTSTEP, DefaultAnalysisParameters().mTSTEP);
    EXPECT_DOUBLE_EQ(options.mTMAX, -CAnalysisParameterInfo::kMaxValue);
    EXPECT_DOUBLE_EQ(options.mF2, DefaultAnalysisParameters().mF2);
    // Five lines one by one, then one line for the rest.
    EXPECT_EQ(report.Ids(), (std::vector<unsigned>{4770, 4770, 4770, 4770, 4771, 4773})) << report.AllText();
    EXPECT_EQ(report.Entries()[0].args[0], wxS("1"));  // the line
    EXPECT_EQ(report.Entries()[0].args[1], wxS("OPTIONS GRID"));
    EXPECT_EQ(report.Entries()[0].args[2], wxS("yes"));
}

// Cut-off input may either throw or stop quietly, but in both cases the complete mNF child before
// the cut has been applied. A broken attribute always throws.
TEST_F(DesignOptionsTest, MalformedOrCutShortInput)
{
    CDesignOptions options;
    options.Init(nullptr);
    // Cut short: either an XML error for the sheet reader to report, or the
    // values read so far; never anything else.
    try {
        ReadOptions(options, "<OPTIONS><mNF>7</mNF><mF1>2.5");
        EXPECT_EQ(options.mNF, 7);
    } catch (const CXMLException&) {
        EXPECT_EQ(options.mNF, 7);  // the complete child before the cut was taken
    }
    // A broken tag is an XML error for the sheet reader to report.
    CDesignOptions broken;
    broken.Init(nullptr);
    EXPECT_THROW(ReadOptions(broken, "<OPTIONS><mNF a=>7</mNF></OPTIONS>"), CXMLException);
}

// A switch a new sheet takes from the settings: its settings name, its
// value in a new sheet without settings, and a value stored there that the
// next new sheet takes.
struct SettingsSwitch {
    const char* name;
    // Reads the switch from a record; captureless lambdas convert to this plain function pointer.
    int (*get)(const CDesignOptions&);
    int fresh;
    int stored;
};

// The first block runs before any of these settings exist, so it sees the fresh values and an
// origin that is not set, at 0,0. After the stored values are written, the next Init takes each of
// them.
TEST_F(DesignOptionsTest, NewSheetSwitchesComeFromTheSettings)
{
    const SettingsSwitch switches[] = {
        {"ShowGrid", [](const CDesignOptions& o) { return int(o.GetShowGrid()); }, 0, 1},
        {"Units", [](const CDesignOptions& o) { return int(o.GetUnits()); }, 0, 1},
        {"PinLength", [](const CDesignOptions& o) { return int(o.GetPinLength()); }, 20, 40},
        {"PinNumberPos", [](const CDesignOptions& o) { return int(o.GetPinNumberPos()); }, 0, 2},
        {"AutoDrag", [](const CDesignOptions& o) { return int(o.GetAutoDrag()); }, 1, 0},
        {"AutoJunc", [](const CDesignOptions& o) { return int(o.GetAutoJunc()); }, 1, 0},
        {"AutoSnap", [](const CDesignOptions& o) { return int(o.GetAutoSnap()); }, 1, 0},
        {"AutoRef", [](const CDesignOptions& o) { return int(o.GetAutoRef()); }, 1, 0},
        {"AutoDragRange", [](const CDesignOptions& o) { return int(o.GetAutoDragRange()); }, 15, 30},
    };
    {
        CDesignOptions options;
        options.Init(nullptr);
        for (const SettingsSwitch& s : switches)
            EXPECT_EQ(s.get(options), s.fresh) << s.name;
        EXPECT_FALSE(options.IsOriginSet());
        EXPECT_EQ(options.GetOrigin(), CDoublePoint(0, 0));
    }
    for (const SettingsSwitch& s : switches)
        RegWriteInt(wxString::FromAscii(s.name), s.stored);
    CDesignOptions options;
    options.Init(nullptr);
    for (const SettingsSwitch& s : switches)
        EXPECT_EQ(s.get(options), s.stored) << s.name;
}

// Settings a new sheet starts from, written by hand or by another version:
// the capture range stays within what the options page takes, and units
// other than inches are millimetres.
TEST_F(DesignOptionsTest, StoredRangesAndUnitsAreReadSoundly)
{
    const struct {
        std::uint32_t stored;
        int range;
    } ranges[] = {{0, 0}, {500, 500}, {501, 500}, {0x7FFFFFFF, 500}, {0x80000000, 0}, {0xFFFFFFFF, 0}};
    for (const auto& r : ranges) {
        RegWriteDword(wxS("AutoDragRange"), r.stored);
        CDesignOptions options;
        options.Init(nullptr);
        EXPECT_EQ(options.GetAutoDragRange(), r.range) << r.stored;
    }
    const struct {
        std::uint32_t stored;
        int units;
    } units[] = {{0, 0}, {1, 1}, {2, 0}, {0xFFFFFFFF, 0}};
    for (const auto& u : units) {
        RegWriteDword(wxS("Units"), u.stored);
        CDesignOptions options;
        options.Init(nullptr);
        EXPECT_EQ(options.GetUnits(), u.units) << u.stored;
    }
}

// SetPinLength stores 30 in the settings, but the file does not carry the pin length: the opened
// design takes the 40 written later. SetPinNumberPos also stores its value.
TEST_F(DesignOptionsTest, PinDefaultsAreNotPartOfTheFile)
{
    CDesignOptions saved;
    saved.Init(nullptr);
    saved.SetPinLength(30);
    EXPECT_EQ(RegReadInt(wxS("PinLength"), 0), 30);
    const std::string xml = WriteOptions(saved);

    RegWriteInt(wxS("PinLength"), 40);
    CDesignOptions opened;
    opened.Init(nullptr);
    ReadOptions(opened, xml);
    EXPECT_EQ(opened.GetPinLength(), 40);

    opened.SetPinNumberPos(3);
    EXPECT_EQ(opened.GetPinNumberPos(), 3);
    EXPECT_EQ(RegReadInt(wxS("PinNumberPos"), 0), 3);
    // The other setters change only the record.
    opened.SetAutoDragRange(99);
    opened.SetShowGrid(1);
    opened.SetAutoRef(0);
    EXPECT_FALSE(CRegistry::ProgramKey().Get(wxS("AutoDragRange")).has_value());
    EXPECT_FALSE(CRegistry::ProgramKey().Get(wxS("ShowGrid")).has_value());
    EXPECT_FALSE(CRegistry::ProgramKey().Get(wxS("AutoRef")).has_value());
}

// A switch counts as on only when its low byte is 1: 2, 0x100 and -1 (low byte 0xFF) are off,
// while 0x101 and 0x201 are on. The full value is kept and written, so GRID shows 2.
TEST_F(DesignOptionsTest, SwitchesAreTrueOnlyForOne)
{
    CDesignOptions options;
    options.Init(nullptr);
    options.SetShowGrid(2);
    EXPECT_FALSE(options.GetShowGrid());
    EXPECT_NE(WriteOptions(options).find("<GRID>2</GRID>"), std::string::npos);
    options.SetShowGrid(0x101);  // the low byte is 1
    EXPECT_TRUE(options.GetShowGrid());
    options.SetAutoRef(0x100);
    EXPECT_FALSE(options.GetAutoRef());
    options.SetAutoSnap(0x201);
    EXPECT_TRUE(options.GetAutoSnap());
    options.SetAutoDrag(-1);
    EXPECT_FALSE(options.GetAutoDrag());
    options.SetAutoJunc(1);
    EXPECT_TRUE(options.GetAutoJunc());
}

// The origin counts as set whenever it is not 0,0. Setting 0,0 clears it.
TEST_F(DesignOptionsTest, Origin)
{
    CDesignOptions options;
    options.Init(nullptr);
    options.SetOrigin(CDoublePoint(12.5, -3));
    EXPECT_TRUE(options.IsOriginSet());
    EXPECT_EQ(options.GetOrigin(), CDoublePoint(12.5, -3));
    options.SetOrigin(CDoublePoint());
    EXPECT_FALSE(options.IsOriginSet());
    EXPECT_EQ(options.GetOrigin(), CDoublePoint(0, 0));
}

// The numbers show 5 units to a millimetre and 127 to an inch: 5 gives 1.00 mm and -127 gives
// -25.40 mm, or 0.04 and -1.00 inches. Each number is right-aligned to nine characters with two
// decimals. Index 0 picks the first coordinate, and both 1 and 7 pick the second.
TEST_F(DesignOptionsTest, CoordinateText)
{
    CDesignOptions options;
    options.Init(nullptr);
    EXPECT_EQ(options.FormatCoordPair(5, -127), wxString::FromUTF8("     1.00,   -25.40 мм"));
    EXPECT_EQ(options.FormatCoord(5, -127, 0), "     1.00");
    EXPECT_EQ(options.FormatCoord(5, -127, 1), "   -25.40");
    options.SetUnits(1);
    EXPECT_EQ(options.FormatCoordPair(5, -127), "     0.04,    -1.00 \"");
    EXPECT_EQ(options.FormatCoord(5, -127, 7), "    -1.00");
    // Wider numbers are not cut.
    EXPECT_EQ(options.FormatCoord(127e6, 0, 0), "1000000.00");
}

// A new sheet has three fonts: 0 and 1 are equal but separate entries, and 2 is smaller and
// italic. Lookups of unknown ids return the first entry of their table: font 77 gives entry 0, and
// line style 5 gives entry 0.
TEST_F(DesignOptionsTest, DefaultTablesOfANewSheet)
{
    CDesignOptions options;
    options.Init(nullptr);
    const LOGFONT head = options.GetLogFont(0);
    EXPECT_EQ(head.lfHeight, -13);
    EXPECT_EQ(head.lfItalic, 0);
    EXPECT_EQ(head.lfWeight, 400);
    EXPECT_EQ(head.lfCharSet, 204);
    EXPECT_EQ(head.lfFaceName, "Arial");
    EXPECT_EQ(options.GetLogFont(1), head);  // equal, yet its own entry
    const LOGFONT small = options.GetLogFont(2);
    EXPECT_EQ(small.lfHeight, -10);
    EXPECT_EQ(small.lfItalic, 1);
    EXPECT_EQ(options.GetLogFont(77), head);  // unknown ids give the default
    EXPECT_EQ(options.GetFontTable().GetCount(), 3);

    EXPECT_EQ(options.FindLineStyle(0), (LineStyleRecord{0, 1, 0}));
    EXPECT_EQ(options.FindLineStyle(1), (LineStyleRecord{1, 1, 0}));
    EXPECT_EQ(options.FindLineStyle(5), (LineStyleRecord{0, 1, 0}));
    EXPECT_EQ(options.FindFillStyle(0), (FillStyleRecord{-1, 0}));
    EXPECT_EQ(options.FindFillStyle(1), (FillStyleRecord{0, 0}));
    EXPECT_EQ(options.FindPicture(0), nullptr);
    // The symbol table comes from the symbol library's factory; there is none here.
    EXPECT_EQ(options.GetSymbolTable(), nullptr);

    // Run-time additions merge with equal run-time entries.
    EXPECT_EQ(options.AddLineStyle(LineStyleRecord{1, 1, 0}, -1), 1);
    EXPECT_EQ(options.AddLineStyle(LineStyleRecord{2, 3, 0xFF}, -1), 2);
    EXPECT_EQ(options.AddFillStyle(FillStyleRecord{0, 0}, -1), 1);
    EXPECT_EQ(options.AddFillStyle(FillStyleRecord{3, 0x10}, -1), 2);
    EXPECT_EQ(options.FindFillStyle(2), (FillStyleRecord{3, 0x10}));
}

// A kind without an index reads 0. Kind 138 stays 0 after 137 is set, and the per-kind indexes are
// not written to the file.
TEST_F(DesignOptionsTest, DefaultsPerKindAreEnteredAsZero)
{
    CDesignOptions options;
    options.Init(nullptr);
    EXPECT_EQ(options.GetFontIndex(137), 0);
    EXPECT_EQ(options.GetDefaultLineStyle(43), 0);
    EXPECT_EQ(options.GetDefaultFillStyle(136), 0);
    options.SetFontIndex(137, 2);
    options.SetDefaultLineStyle(43, 1);
    options.SetDefaultFillStyle(136, 1);
    EXPECT_EQ(options.GetFontIndex(137), 2);
    EXPECT_EQ(options.GetFontIndex(138), 0);
    EXPECT_EQ(options.GetDefaultLineStyle(43), 1);
    EXPECT_EQ(options.GetDefaultFillStyle(136), 1);

    // They are not saved: an opened design starts every kind at 0 again.
    CDesignOptions opened;
    opened.Init(nullptr);
    ReadOptions(opened, WriteOptions(options));
    EXPECT_EQ(opened.GetFontIndex(137), 0);
    EXPECT_EQ(opened.GetDefaultLineStyle(43), 0);
}

// The chooser is a callback, so tests can drive it without a dialog. The cancel case shows that
// the dialog is offered the kind's current font, that its edits are thrown away, and that the
// table keeps three entries.
TEST_F(DesignOptionsTest, ChoosingAKindsFont)
{
    CDesignOptions options;
    options.Init(nullptr);
    LOGFONT offered;
    int calls = 0;
    auto cancel = [&](wxWindow*, wxDC*, LOGFONT& font) {
        offered = font;
        ++calls;
        font.lfHeight = -40;  // a cancelled dialog's changes must not leak
        return false;
    };
    options.SetFontIndex(137, 2);
    EXPECT_FALSE(options.ChooseSlotFont(137, nullptr, nullptr, cancel));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(offered, options.GetLogFont(2));  // starts from the kind's font
    EXPECT_EQ(options.GetFontIndex(137), 2);
    EXPECT_EQ(options.GetFontTable().GetCount(), 3);

    auto pickBig = [](wxWindow*, wxDC*, LOGFONT& font) {
        font.lfHeight = -27;
        font.lfWeight = 700;
        font.lfFaceName = "DejaVu Sans";
        return true;
    };
    // The accepted font becomes entry 3. Fields the callback left alone, such as italic, keep the
    // values of the starting font, entry 2.
    EXPECT_TRUE(options.ChooseSlotFont(137, nullptr, nullptr, pickBig));
    const short big = options.GetFontIndex(137);
    EXPECT_EQ(big, 3);
    EXPECT_EQ(options.GetLogFont(big).lfHeight, -27);
    EXPECT_EQ(options.GetLogFont(big).lfItalic, 1);  // kept from the starting font

    // The same choice for another kind reuses the run-time entry.
    options.SetFontIndex(138, 2);
    EXPECT_TRUE(options.ChooseSlotFont(138, nullptr, nullptr, pickBig));
    EXPECT_EQ(options.GetFontIndex(138), big);
    EXPECT_EQ(options.GetFontTable().GetCount(), 4);

    // Choosing the default font again lands on id 1: the head is not open to
    // merging before a file has been read.
    auto pickDefault = [](wxWindow*, wxDC*, LOGFONT& font) {
        font = ListOfFonts::DefaultLogFont();
        return true;
    };
    EXPECT_TRUE(options.ChooseSlotFont(139, nullptr, nullptr, pickDefault));
    EXPECT_EQ(options.GetFontIndex(139), 1);
}

TEST_F(DesignOptionsTest, DerivedFonts)
{
    CDesignOptions options;
    options.Init(nullptr);
    const short taller = options.AddDerivedFont(0, -5.9, 0);  // height change truncated to -5
    EXPECT_EQ(options.GetLogFont(taller).lfHeight, -18);
    EXPECT_EQ(options.GetLogFont(taller).lfWidth, 0);
    EXPECT_EQ(options.AddDerivedFont(0, -5.2, 0), taller);  // same value again: same entry
    const short wide = options.AddDerivedFont(2, 0.5, 7.9);
    EXPECT_EQ(options.GetLogFont(wide).lfHeight, -10);
    EXPECT_EQ(options.GetLogFont(wide).lfWidth, 7);
    EXPECT_EQ(options.GetLogFont(wide).lfItalic, 1);
    // Absurd sizes saturate instead of overflowing.
    const short huge = options.AddDerivedFont(0, 1e300, -1e300);
    EXPECT_EQ(options.GetLogFont(huge).lfHeight, 2147483647 - 13);
    EXPECT_EQ(options.GetLogFont(huge).lfWidth, -2147483647 - 1);
    const short nan = options.AddDerivedFont(0, std::nan(""), 0);
    EXPECT_EQ(nan, 1);  // unchanged default font, merged with the run-time copy
}

TEST_F(DesignOptionsTest, AverageCharWidthIsMeasuredOnce)
{
    CDesignOptions options;
    options.Init(nullptr);
    // Without a device nothing can be measured, so the result is 0.
    EXPECT_EQ(options.GetAverageCharWidth(2, nullptr), 0);  // nothing to measure with
    CRecordingDevice device;
    // 13 pixels high: every character 8 wide, so 52 letters give 416; (416 / 26 + 1) / 2.
    EXPECT_EQ(options.GetAverageCharWidth(1, &device), 8);
    // The measurement stays out of the stored entry, which the design file saves.
    EXPECT_EQ(options.GetLogFont(1).lfWidth, 0);
    EXPECT_EQ(options.GetLogFont(0).lfWidth, 0);
    EXPECT_EQ(options.GetAverageCharWidth(1, nullptr), 8);  // cached
    // An unknown id falls back to the default font, as every table lookup does.
    EXPECT_EQ(options.GetAverageCharWidth(999, &device), options.GetAverageCharWidth(0, &device));
    EXPECT_TRUE(device.Records().empty());
}

TEST_F(DesignOptionsTest, AverageCharWidthOfHugeFontsStaysPositive)
{
    CDesignOptions options;
    options.Init(nullptr);
    CRecordingDevice device;
    // 52 letters of a font at the int limit measure more than an int holds: the
    // extent saturates, and the average is taken from INT_MAX.
    constexpr int kSaturated = (INT_MAX / 26 + 1) / 2;
    for (int height : {INT_MIN, INT_MAX, -100000000}) {
        LOGFONT font = ListOfFonts::DefaultLogFont();
        font.lfHeight = height;
        const short id = options.AddFont(font, -1);
        EXPECT_EQ(options.GetAverageCharWidth(id, &device), kSaturated) << height;
    }
}

// The legacy record is two 16-bit and three 32-bit values. Its third and fourth values, both 1
// here, turn on the grid and inches, and the analysis parameters keep their defaults. Cut off
// after the first 32-bit value, the read throws CStreamException.
TEST_F(DesignOptionsTest, LegacyRecord)
{
    CDesignOptions options;
    options.Init(nullptr);
    CStreamMemory stream;
    stream.WriteInt16(7);
    stream.WriteInt16(8);
    stream.WriteInt32(1);
    stream.WriteInt32(1);
    stream.WriteInt32(99);
    options.ReadBinary(stream);
    EXPECT_TRUE(options.GetShowGrid());
    EXPECT_EQ(options.GetUnits(), 1);
    EXPECT_DOUBLE_EQ(options.mTMAX, 2e-08);

    CStreamMemory cut;
    cut.WriteInt16(7);
    cut.WriteInt16(8);
    cut.WriteInt32(1);
    EXPECT_THROW(options.ReadBinary(cut), CStreamException);
}

// Marking sets one entry's used flag in each of the four tables, and ClearUsedFlags resets them
// all.
TEST_F(DesignOptionsTest, FileIdsAndUsedFlagsReachEveryTable)
{
    const SymbolTableFactoryScope factory(&MakeStubSymbolTable);
    CDesignOptions options;
    options.Init(nullptr);
    ASSERT_NE(options.GetSymbolTable(), nullptr);
    options.MarkFontUsed(2);
    options.MarkStyleUsed(1);
    options.MarkFillUsed(1);
    options.MarkSymbolUsed(0);
    EXPECT_TRUE(options.GetFontTable().Find(2)->IsUsed());
    EXPECT_TRUE(options.GetSymbolTable()->IsUsed());
    options.ClearUsedFlags();
    EXPECT_FALSE(options.GetFontTable().Find(2)->IsUsed());
    EXPECT_FALSE(options.GetStyleTable().Find(1)->IsUsed());
    EXPECT_FALSE(options.GetFillTable().Find(1)->IsUsed());
    EXPECT_FALSE(options.GetSymbolTable()->IsUsed());

    // After a reset a loaded font equal to the default merges into the head.
    options.ResetFileIds();
    EXPECT_EQ(options.AddFont(ListOfFonts::DefaultLogFont(), 5), 0);
    EXPECT_EQ(options.MapFontFileId(5), 0);
    EXPECT_EQ(options.AddFont(ListOfFonts::DefaultLogFont(), 6), 1);
    EXPECT_EQ(options.MapFontFileId(6), 1);
    EXPECT_EQ(options.MapFontFileId(99), 0);
    EXPECT_EQ(options.GetPictureTable().GetFileId(), -1);
    EXPECT_EQ(options.GetSymbolTable()->GetFileId(), -1);
    EXPECT_EQ(options.MapStyleFileId(3), 0);
    EXPECT_EQ(options.MapFillFileId(3), 0);
    EXPECT_EQ(options.MapPictureFileId(3), 0);
    EXPECT_EQ(options.MapSymbolFileId(3), 0);
}

// With no factory there is no symbol table: its ids map to 0, and marking does nothing.
// Constructing a record does not call the factory; each Init does, passing its sheet, and each
// call starts a table with one entry. The second Init drops the entry added at 1 and starts again
// at one entry. SetSymbolTable replaces whatever table the factory made.
TEST_F(DesignOptionsTest, SymbolTableComesFromTheFactoryAtEachInit)
{
    CDesignOptions bare;
    bare.Init(nullptr);
    EXPECT_EQ(bare.GetSymbolTable(), nullptr);
    EXPECT_EQ(bare.MapSymbolFileId(4), 0);
    bare.MarkSymbolUsed(0);  // nothing to mark, nothing to fail

    const SymbolTableFactoryScope factory(&MakeStubSymbolTable);
    g_stubTableSheets.clear();
    CDesignOptions options;
    EXPECT_EQ(options.GetSymbolTable(), nullptr);  // only Init makes the table
    auto* sheet = reinterpret_cast<CTavrinDoc*>(&options);  // a token: the stub never uses it
    options.Init(sheet);
    CDocResource* first = options.GetSymbolTable();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCount(), 1);
    EXPECT_EQ(first->Add(std::make_unique<StubSymbolTable>(7), -1), 1);

    // A second Init starts a fresh table: nothing of the old one stays.
    options.Init(sheet);
    ASSERT_NE(options.GetSymbolTable(), nullptr);
    EXPECT_EQ(options.GetSymbolTable()->GetCount(), 1);
    EXPECT_EQ(g_stubTableSheets, (std::vector<CTavrinDoc*>{sheet, sheet}));

    // A table handed in replaces the factory's.
    auto head = std::make_unique<StubSymbolTable>(3);
    const CDocResource* handed = head.get();
    options.SetSymbolTable(std::move(head));
    EXPECT_EQ(options.GetSymbolTable(), handed);
}

TEST_F(DesignOptionsTest, NumbersIgnoreTheUserLocale)
{
    // The returned text may be overwritten by the next setlocale call, so it is copied before the
    // locale is switched.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // This locale uses a comma as its decimal separator. The test is skipped where it is not
    // installed, and the skip returns before anything has changed.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "the ru_RU.UTF-8 locale is not installed";
    CDesignOptions options;
    options.Init(nullptr);
    options.mTSTOP = 2.5e-3;
    const std::string xml = WriteOptions(options);
    const wxString coords = options.FormatCoordPair(7.5, 0);
    CDesignOptions back;
    back.Init(nullptr);
    ReadOptions(back, xml);
    // The locale is restored before the checks. A comma anywhere in the written numbers would show
    // up as "000000,".
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_NE(xml.find("<mTSTOP>2.500000000000e-03</mTSTOP>"), std::string::npos);
    EXPECT_NE(xml.find("<t_RELTOL>1.000000000000e-03</t_RELTOL>"), std::string::npos);
    EXPECT_EQ(xml.find("000000,"), std::string::npos);
    EXPECT_EQ(coords, wxString::FromUTF8("     1.50,     0.00 мм"));
    EXPECT_DOUBLE_EQ(back.mTSTOP, 2.5e-3);
    ExpectSameParameters(back, options);
}

}  // namespace
