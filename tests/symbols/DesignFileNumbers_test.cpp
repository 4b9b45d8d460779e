// Every number a design file holds, each in turn at the values that break a
// reader without bounds (0, -1, 1e-12, 1e-300, 1e15, 1e300, +-2^31 and a text
// that is no number): the design opens in its time, says in its load report
// what it did not take as written, paints, and saves finite numbers that read
// back the same. The numbers are those the readers read (CXMLNumberWatch over
// a design holding every kind of object and resource), so a number a reader
// starts to read fails here until it is listed with its range.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "model/AnalysisParameters.h"
#include "model/Context.h"
#include "model/PictureSamples.h"
#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "model/ThreadTime.h"
#include "model/Transform.h"
#include "model/UserColor.h"
#include "model/XMLNumberWatch.h"
#include "model/XMLWriter.h"
#include "objects/SheetPicture.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/FileReport.h"
#include "symbols/MemoryLibraryStore.h"
#include "symbols/SymbolDesignSupport.h"

namespace {

using Number = CXMLNumberWatch::Number;

// One number of the table: where it stands and the range its reader takes.
struct Listed {
    const char* parent;
    const char* element;
    const char* attribute;  // "" for the element's text
    double lo;
    double hi;
};

constexpr double kCoordinate = 100000;     // millimetres (CXMLReader::kMaxCoordinate)
constexpr double kAny = 1e15;              // CXMLReader::kMaxNumber
constexpr double kId = 32767;              // CDocResource::kMaxId
constexpr double kByte = 255;

// Every number of a design file but the analysis parameters and the colours
// of OPTIONS, which their own tables list (AnalysisParameterTable, CUserColor).
const Listed kNumbers[] = {
    // The sheet's details, options and resources.
    {"DETAILS", "Size", "width", static_cast<double>(LONG_MIN), static_cast<double>(LONG_MAX)},
    {"DETAILS", "Size", "height", static_cast<double>(LONG_MIN), static_cast<double>(LONG_MAX)},
    {"DETAILS", "GUIDES", "horiz", 1, 26},
    {"DETAILS", "GUIDES", "vert", 1, 26},
    {"DETAILS", "SHOWS", "", 0, 3},
    {"DETAILS", "GRID", "spacing", 0.5, 5000},
    {"DETAILS", "GRID", "snap", 0, 1},
    {"OPTIONS", "GRID", "", 0, 1},
    {"OPTIONS", "UNITS", "", 0, 1},
    {"Tavro", "FONT", "id", 0, kId},
    {"FONT", "HEIGHT", "", -5000, 5000},
    {"FONT", "WIDTH", "", -5000, 5000},
    {"FONT", "WEIGHT", "", 0, 1000},
    {"FONT", "ITALIC", "", 0, kByte},
    {"FONT", "UNDERLINE", "", 0, kByte},
    {"FONT", "STRIKEOUT", "", 0, kByte},
    {"FONT", "CHARSET", "", 0, kByte},
    {"Tavro", "STYLE", "id", 0, kId},
    {"STYLE", "STYLE", "", INT_MIN, INT_MAX},
    {"STYLE", "COLOR", "", 0, 0xFFFFFF},
    {"STYLE", "THICKNESS", "", 0, 1000},
    {"Tavro", "FILL", "id", 0, kId},
    {"FILL", "INDEX", "", INT_MIN, INT_MAX},
    {"FILL", "COLOR", "", 0, 0xFFFFFF},
    {"Tavro", "IMAGE", "id", 0, kId},
    {"IMAGE", "UUENCODE", "size", 0, UINT_MAX},
    // Symbol definitions.
    {"Tavro", "SYMBOLDEF", "id", 0, kId},
    {"SYMBOLDEF", "NAME", "type", 0, kByte},
    {"SYMBOLDEF", "REF", "type", 0, kByte},
    {"SYMBOLDEF", "PPP", "", 1, kByte},
    {"FIELD", "POS", "", -kCoordinate, kCoordinate},
    {"FIELD", "FT", "", 0, 0xFFFFFF},
    {"SYMBOLDEF", "REF_POINT", "power", 0, 1},
    {"SYMBOLDEF", "REF_POINT", "part", 0, kByte},
    {"SYMBOLDEF", "REF_POINT", "pos", -kCoordinate, kCoordinate},
    // Objects.
    {"Tavro", "WIRE", "style", 0, kId},
    {"Tavro", "WIRE", "a", -kCoordinate, kCoordinate},
    {"Tavro", "WIRE", "b", -kCoordinate, kCoordinate},
    {"Tavro", "BUS", "style", 0, kId},
    {"Tavro", "BUS", "a", -kCoordinate, kCoordinate},
    {"Tavro", "BUS", "b", -kCoordinate, kCoordinate},
    {"Tavro", "LINE", "style", 0, kId},
    {"Tavro", "LINE", "a", -kCoordinate, kCoordinate},
    {"Tavro", "LINE", "b", -kCoordinate, kCoordinate},
    {"Tavro", "BUSSLASH", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "BUSSLASH", "direction", -kAny, kAny},
    {"Tavro", "JUNCTION", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "NOCONNECT", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "TAG", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "RULER", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "RULER", "horizontal", 0, 1},
    {"Tavro", "RECTANGLE", "a", -kCoordinate, kCoordinate},
    {"Tavro", "RECTANGLE", "b", -kCoordinate, kCoordinate},
    {"Tavro", "RECTANGLE", "style", 0, kId},
    {"Tavro", "RECTANGLE", "fill", 0, kId},
    {"Tavro", "ELLIPSE", "a", -kCoordinate, kCoordinate},
    {"Tavro", "ELLIPSE", "b", -kCoordinate, kCoordinate},
    {"Tavro", "ELLIPSE", "style", 0, kId},
    {"Tavro", "ELLIPSE", "fill", 0, kId},
    {"Tavro", "POLYGON", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "POLYGON", "style", 0, kId},
    {"Tavro", "POLYGON", "fill", 0, kId},
    {"POLYGON", "POINT", "pos", -kCoordinate, kCoordinate},
    {"POLYGON", "POINT", "arc", 0, 2},
    {"Tavro", "METAFILE", "a", -kCoordinate, kCoordinate},
    {"Tavro", "METAFILE", "b", -kCoordinate, kCoordinate},
    {"Tavro", "METAFILE", "id", 0, kId},
    {"Tavro", "TEXT", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "TEXT", "direction", 0, 3},
    {"Tavro", "TEXT", "font", 0, kId},
    {"Tavro", "TEXT", "color", 0, 0xFFFFFF},
    {"Tavro", "BUSNAME", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "BUSNAME", "direction", 0, 3},
    {"Tavro", "BUSNAME", "font", 0, kId},
    {"Tavro", "BUSNAME", "color", 0, 0xFFFFFF},
    {"Tavro", "LABEL", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "LABEL", "direction", 0, 3},
    {"Tavro", "LABEL", "font", 0, kId},
    {"Tavro", "LABEL", "color", 0, 0xFFFFFF},
    {"Tavro", "LABEL", "style", 0, 3},
    {"Tavro", "POWER", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "POWER", "which", 0, 4},
    {"Tavro", "POWER", "direction", 0, 3},
    {"Tavro", "PIN", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "PIN", "which", 0, kByte},
    {"Tavro", "PIN", "elec", 0, kByte},
    {"Tavro", "PIN", "direction", 0, 3},
    {"Tavro", "PIN", "part", 0, kByte},
    {"Tavro", "PIN", "show", 0, kByte},
    {"Tavro", "PIN", "length", 0, 32767},
    {"Tavro", "PIN", "number_pos", -32767, 32767},
    {"Tavro", "PIN", "centre_name", 0, 1},
    {"Tavro", "SYMBOL", "id", 0, kId},
    {"Tavro", "SYMBOL", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "SYMBOL", "part", 0, kByte},
    {"Tavro", "SYMBOL", "rotate", 0, 7},
    {"Tavro", "SYMBOL", "can_scale", 0, 1},
    {"Tavro", "SYMBOL", "show_power", 0, 1},
    {"Tavro", "SYMBOL", "scale_x", 0.01, 100},
    {"Tavro", "SYMBOL", "scale_y", 0.01, 100},
    {"SYMBOL", "FIELD", "type", 0, kByte},
    {"SYMBOL", "FIELD", "show", 0, kByte},
    {"SYMBOL", "FIELD", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "HIERARCHICAL_SYMBOL", "pos", -kCoordinate, kCoordinate},
    {"Tavro", "HIERARCHICAL_SYMBOL", "rotate", 0, 7},
    {"Tavro", "HIERARCHICAL_SYMBOL", "can_scale", 0, 1},
    {"Tavro", "HIERARCHICAL_SYMBOL", "scale_x", 0.01, 100},
    {"Tavro", "HIERARCHICAL_SYMBOL", "scale_y", 0.01, 100},
    {"HIERARCHICAL_SYMBOL", "FIELD", "type", 0, kByte},
    {"HIERARCHICAL_SYMBOL", "FIELD", "show", 0, kByte},
    {"HIERARCHICAL_SYMBOL", "FIELD", "pos", -kCoordinate, kCoordinate},
};

std::wstring Wide(const char* text) { return wxString::FromUTF8(text).ToStdWstring(); }
std::string Narrow(const std::wstring& text) { return wxString(text).utf8_string(); }

Number ToNumber(const Listed& listed)
{
    Number number;
    number.parent = Wide(listed.parent);
    number.element = Wide(listed.element);
    number.attribute = Wide(listed.attribute);
    number.lo = listed.lo;
    number.hi = listed.hi;
    return number;
}

std::string Describe(const Number& n)
{
    return Narrow(n.parent) + " " + Narrow(n.element) + (n.attribute.empty() ? "" : " " + Narrow(n.attribute)) +
           " [" + std::to_string(n.lo) + ", " + std::to_string(n.hi) + "]";
}

// The objects and resources the example designs lack, written into the last
// sheet of the op amp design: a bus with its entry and name, a no-connect, a
// tag, a ruler, a polygon with both arcs and a fill, and a picture with its
// data.
std::string EveryKindDesign(const std::string& example)
{
    CStreamMemory image;
    {
        CXMLWriter writer(&image);
        writer.AddTag(wxS("IMAGE"));
        writer.WriteIntAttribute(wxS("id"), 1);
        writer.AddAttribute(wxS("type"), wxS("PNG"));
        const std::vector<BYTE> png = picture_samples::MakePng(8, 6);
        writer.AddChildDataBinary(png.data(), static_cast<UINT>(png.size()));
        writer.CloseTag();
    }
    std::string imageText(image.View());
    imageText.erase(0, imageText.find("<IMAGE"));
    // A pen and a fill of its own for the polygon.
    imageText = "<STYLE id='7'><STYLE>2</STYLE><COLOR>0000FF</COLOR><THICKNESS>2</THICKNESS></STYLE>\r\n"
                "<FILL id='1'><INDEX>0</INDEX><COLOR>00FF00</COLOR></FILL>\r\n" + imageText;
    const std::string objects =
        "<BUS style='0' a='10.00000,150.00000' b='60.00000,150.00000'/>\r\n"
        "<WIRE style='0' a='10.00000,170.00000' b='60.00000,170.00000'/>\r\n"
        "<BUSSLASH pos='20.00000,150.00000' direction='1'/>\r\n"
        "<BUSNAME pos='15.00000,148.00000' direction='0' font='0' color='000000'>D[0..7]</BUSNAME>\r\n"
        "<NOCONNECT pos='30.00000,160.00000'/>\r\n"
        "<TAG pos='40.00000,160.00000'>T</TAG>\r\n"
        "<RULER pos='50.00000,160.00000' horizontal='1'/>\r\n"
        "<POLYGON pos='70.00000,150.00000' style='7' fill='1'><POINT pos='70.00000,150.00000' arc='0'/>"
        "<POINT pos='80.00000,150.00000' arc='1'/><POINT pos='80.00000,160.00000' arc='2'/></POLYGON>\r\n"
        "<METAFILE a='90.00000,150.00000' b='100.00000,160.00000' id='1'/>\r\n";
    std::string text = example;
    const size_t end = text.rfind("</Tavro>");
    text.insert(end, objects);
    const size_t options = text.rfind("<OPTIONS>");
    text.insert(options, imageText);
    return text;
}

// Where the number stands in the text: the first element of its name after
// the first start of its parent (a table's entry 0 too: a font, style or fill
// under id 0), its attribute's value or its text.
bool Find(const std::string& text, const Number& number, size_t& from, size_t& to)
{
    const std::string parent = "<" + Narrow(number.parent);
    const std::string element = "<" + Narrow(number.element);
    size_t at = text.find(parent);
    if (at == std::string::npos)
        return false;
    // An element of its parent's name (STYLE in STYLE) is looked for behind it.
    at = text.find(element, number.parent == number.element ? at + 1 : at);
    for (; at != std::string::npos; at = text.find(element, at + 1)) {
        if (at + element.size() >= text.size())
            return false;
        const char next = text[at + element.size()];
        if (next != ' ' && next != '>' && next != '/')
            continue;
        const size_t close = text.find('>', at);
        if (number.attribute.empty()) {
            // The element of text, not the one of its name that holds attributes.
            if (next != '>')
                continue;
            from = close + 1;
            to = text.find('<', from);
            return to != std::string::npos;
        }
        const std::string key = " " + Narrow(number.attribute) + "='";
        const size_t found = text.find(key, at);
        if (found == std::string::npos || found > close)
            continue;
        from = found + key.size();
        to = text.find('\'', from);
        return true;
    }
    return false;
}

// Whether a saved design holds "nan" or "inf" (any case) standing as a word:
// the examples' texts hold neither.
bool HoldsNotFinite(const std::string& text)
{
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const auto letter = [&lower](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; };
    const char* p = text.data();
    const size_t n = text.size();
    for (size_t i = 0; i + 3 <= n; ++i) {
        const char a = lower(p[i]), b = lower(p[i + 1]), c = lower(p[i + 2]);
        const bool word = (a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f');
        if (word && (i == 0 || !letter(p[i - 1])) && (i + 3 == n || !letter(p[i + 3])))
            return true;
    }
    return false;
}

// The design as a save writes it, without the file.
std::string Saved(CTavrinMultiDoc& design)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        design.WriteDesign(writer);
    }
    return std::string(stream.View());
}

class DesignFileNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterSymbolsForTests(); }
    void SetUp() override
    {
        for (const char* name : {"filter.dsn", "opamp.dsn"})
            WriteBytes(folder.File(wxString::FromUTF8(name)),
                       ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString::FromUTF8(name)));
        fixture = EveryKindDesign(ReadBytes(folder.File(wxS("opamp.dsn"))));
    }

    // The numbers the readers read from a design file and the sub-design it
    // names (whose symbol sheet, "HierarchicalSymbol", is read as a sheet is).
    std::set<Number> NumbersRead(const std::string& text)
    {
        WriteBytes(folder.File(wxS("every.dsn")), text);
        CXMLNumberWatch watch;
        CTavrinMultiDoc design;
        EXPECT_EQ(design.LoadDesignFile(folder.File(wxS("every.dsn"))), CTavrinMultiDoc::READ_OK)
            << design.GetFileReport().AllText();
        std::set<Number> numbers;
        for (Number number : watch.Numbers()) {
            if (number.parent == L"HierarchicalSymbol")
                number.parent = L"Tavro";
            numbers.insert(number);
        }
        return numbers;
    }

    TempFolder folder;
    std::string fixture;
};

TEST_F(DesignFileNumbers, EveryNumberReadIsListedWithItsRange)
{
    std::set<Number> expected;
    for (const Listed& listed : kNumbers)
        expected.insert(ToNumber(listed));
    for (const CAnalysisParameterInfo& info : AnalysisParameterTable()) {
        if (info.kind == CAnalysisParameterInfo::Text)
            continue;
        Number number;
        number.parent = L"OPTIONS";
        number.element = Wide(info.name);
        const bool whole = info.kind == CAnalysisParameterInfo::Int;
        number.lo = whole ? INT_MIN : -CAnalysisParameterInfo::kMaxValue;
        number.hi = whole ? INT_MAX : CAnalysisParameterInfo::kMaxValue;
        expected.insert(number);
    }
    for (int id = CUserColor::kFirstId; id <= CUserColor::kLastId; ++id) {
        Number number;
        number.parent = L"OPTIONS";
        number.element = CUserColor::NameOf(id).ToStdWstring();
        number.lo = 0;
        number.hi = 0xFFFFFF;
        expected.insert(number);
    }
    std::set<Number> read;
    for (Number number : NumbersRead(fixture)) {
        number.whole = false;  // the ranges tell whole numbers apart
        read.insert(number);
    }
    for (const Number& n : read)
        EXPECT_TRUE(expected.count(n)) << "read but not listed: " << Describe(n);
    for (const Number& n : expected)
        EXPECT_TRUE(read.count(n)) << "listed but not read: " << Describe(n);
}

TEST_F(DesignFileNumbers, EachNumberAtEachWildValueOpensPaintsAndSavesWhatReadsTheSame)
{
    const char* const values[] = {"0",    "-1",         "1e-12",       "1e-300", "1e15",
                                  "1e300", "2147483648", "-2147483648", "abc"};
    const std::set<Number> numbers = NumbersRead(fixture);
    ASSERT_GT(numbers.size(), 100u);
    const wxString path = folder.File(wxS("wild.dsn"));
    const wxString saved = folder.File(wxS("saved.dsn"));
    std::set<std::string> checked;
    int tried = 0;
    for (const Number& number : numbers) {
        size_t from = 0, to = 0;
        ASSERT_TRUE(Find(fixture, number, from, to)) << Describe(number);
        const bool point = fixture.substr(from, to - from).find(',') != std::string::npos;
        for (const char* value : values) {
            SCOPED_TRACE(Describe(number) + " = " + value);
            std::string text = fixture;
            text.replace(from, to - from, point ? std::string(value) + "," + value : std::string(value));
            WriteBytes(path, text);
            const auto start = ThreadProcessorTime();
            CTavrinMultiDoc design;
            const CTavrinMultiDoc::ReadResult read = design.LoadDesignFile(path);
            ASSERT_NE(read, CTavrinMultiDoc::READ_FAILED) << design.GetFileReport().AllText();
            // Painted whole, as the view paints each sheet.
            for (CTavrinDoc* sheet : design.GetSheets()) {
                CRecordingDevice device;
                CContext dc(&device, CTransform());
                CSheetPicture(*sheet).PaintObjects(dc);
            }
            const std::string once = Saved(design);
            EXPECT_FALSE(HoldsNotFinite(once));
            // Opened, painted and saved in its time (a step far below a pixel
            // or one far object hung here).
            EXPECT_LT(ThreadProcessorTime() - start, std::chrono::seconds(5));
            ++tried;
            // What was saved reads as it was written, without a word, and saved
            // again it is the same bytes. A save met before, as every text that
            // is no number gives, was checked then.
            if (!checked.insert(once).second)
                continue;
            WriteBytes(saved, once);
            CTavrinMultiDoc again;
            ASSERT_EQ(again.LoadDesignFile(saved), CTavrinMultiDoc::READ_OK) << again.GetFileReport().AllText();
            EXPECT_TRUE(again.GetFileReport().IsEmpty()) << again.GetFileReport().AllText();
            const std::string next = Saved(again);
            EXPECT_TRUE(next == once) << "saved again, the file changed";
        }
    }
    EXPECT_EQ(tried, static_cast<int>(numbers.size() * std::size(values)));
}

// A value the reader could not take as written (no number, outside its
// range, a fraction where a whole number belongs) is never taken silently:
// the load report says where it stood.
TEST_F(DesignFileNumbers, AValueNotTakenAsWrittenIsInTheLoadReport)
{
    const std::set<Number> numbers = NumbersRead(fixture);
    const wxString path = folder.File(wxS("wild.dsn"));
    for (const Number& number : numbers) {
        size_t from = 0, to = 0;
        ASSERT_TRUE(Find(fixture, number, from, to)) << Describe(number);
        const bool point = fixture.substr(from, to - from).find(',') != std::string::npos;
        for (const char* value : {"xyz", "1e300", "-1e300", "0.5"}) {
            const std::string v = value;
            // Colours are hexadecimal: of these only 1E300 is one, and in range.
            const bool colour = number.hi == 0xFFFFFF;
            const double x = v == "xyz" ? 0 : std::stod(v);
            const bool taken = colour ? v == "1e300"
                                      : v != "xyz" && x >= number.lo && x <= number.hi &&
                                            !((number.whole || number.attribute == L"id" || number.hi == kByte ||
                                               number.hi == INT_MAX) &&
                                              v == "0.5");
            if (taken)
                continue;
            SCOPED_TRACE(Describe(number) + " = " + value);
            std::string text = fixture;
            text.replace(from, to - from, point ? v + ",1" : v);
            WriteBytes(path, text);
            CTavrinMultiDoc design;
            design.LoadDesignFile(path);
            EXPECT_FALSE(design.GetFileReport().IsEmpty());
        }
    }
}

// A symbol definition under an id no placed symbol can name (the
// placeholder's 0, -1, no number, beyond 16 bits) is reported, and kept: every
// save while the design is open holds its pins, fields and template, under an
// id that reads back without a word. The symbols that named it say so too,
// and draw the placeholder.
TEST_F(DesignFileNumbers, AnUnusableDefinitionIdIsReportedAndTheDefinitionKept)
{
    const std::string filter = ReadBytes(folder.File(wxS("filter.dsn")));
    const size_t at = filter.find("<SYMBOLDEF id='1'>");
    ASSERT_NE(at, std::string::npos);
    for (const char* id : {"0", "-1", "abc", "2147483647"}) {
        SCOPED_TRACE(id);
        std::string text = filter;
        text.replace(at, 18, std::string("<SYMBOLDEF id='") + id + "'>");
        const wxString path = folder.File(wxS("unusable.dsn"));
        WriteBytes(path, text);
        CTavrinMultiDoc design;
        ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        const CFileReport& report = design.GetFileReport();
        ASSERT_GE(report.Count(), 2u) << report.AllText();
        EXPECT_EQ(report.Entries()[0].id, 4774u);
        EXPECT_EQ(report.Entries()[0].args[1], wxS("SYMBOLDEF id"));
        EXPECT_EQ(report.Entries()[0].args[2], wxString::FromUTF8(id));
        EXPECT_EQ(report.Entries()[1].args[1], wxS("SYMBOL id"));  // R1, which named it
        // The definition (RES: its template and pins) is written by every save.
        std::string saved = Saved(design);
        EXPECT_NE(saved.find("<DEFAULT>R$(refnum) %(1) %(2) $(Value)</DEFAULT>"), std::string::npos);
        EXPECT_NE(saved.find("<NAME type='0'>RES</NAME>"), std::string::npos);
        EXPECT_EQ(Saved(design), saved);
        WriteBytes(path, saved);
        CTavrinMultiDoc again;
        ASSERT_EQ(again.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        for (const CFileReport::Entry& entry : again.GetFileReport().Entries())
            EXPECT_FALSE(entry.args.size() > 1 && entry.args[1] == wxS("SYMBOLDEF id")) << CFileReport::TextOf(entry);
    }
}

// The numbers of a library file (the starter library's XML form), each in
// turn at the same values: the import stores every element in its time, and
// an export of what it stored imports and exports again as it was. The numbers
// are those its readers read, each listed with its range: the element's own
// (parts, orientation, the name's and fields' show types) and those of the
// drawing, listed for design files above.
class LibraryFileNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterSymbolsForTests(); }
    void SetUp() override { library = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/library/Basic.xml")); }

    std::set<Number> NumbersRead(const std::string& text)
    {
        WriteBytes(folder.File(wxS("every.xml")), text);
        CXMLNumberWatch watch;
        CMemoryLibraryStore store;
        EXPECT_EQ(store.ImportXml(folder.File(wxS("every.xml"))), kElements) << store.GetReport().AllText();
        return watch.Numbers();
    }
    // What an export of the elements imported from the text writes.
    std::string Exported(const std::string& text, CFileReport* report = nullptr)
    {
        WriteBytes(folder.File(wxS("in.xml")), text);
        CMemoryLibraryStore store;
        EXPECT_EQ(store.ImportXml(folder.File(wxS("in.xml"))), kElements) << store.GetReport().AllText();
        if (report)
            *report = store.GetReport();
        EXPECT_TRUE(store.ExportXml(folder.File(wxS("out.xml"))));
        return ReadBytes(folder.File(wxS("out.xml")));
    }

    static constexpr int kElements = 15;
    TempFolder folder;
    std::string library;
};

TEST_F(LibraryFileNumbers, EveryNumberReadIsListedWithItsRange)
{
    std::set<Number> expected;
    for (const Listed& listed : kNumbers)
        expected.insert(ToNumber(listed));
    const Listed own[] = {
        {"SYMBOL", "PPP", "", 1, kByte},       {"SYMBOL", "ORIENTATION", "", 0, 7},
        {"DETAILS", "NAME", "type", 0, kByte}, {"DETAILS", "REF", "type", 0, kByte},
    };
    for (const Listed& listed : own)
        expected.insert(ToNumber(listed));
    const std::set<Number> read = NumbersRead(library);
    ASSERT_GT(read.size(), 20u);
    for (Number n : read) {
        n.whole = false;
        EXPECT_TRUE(expected.count(n)) << "read but not listed: " << Describe(n);
    }
}

TEST_F(LibraryFileNumbers, EachNumberAtEachWildValueImportsAndExportsWhatReadsTheSame)
{
    const char* const values[] = {"0",    "-1",         "1e-12",       "1e-300", "1e15",
                                  "1e300", "2147483648", "-2147483648", "abc"};
    const std::set<Number> numbers = NumbersRead(library);
    std::set<std::string> settled;
    for (const Number& number : numbers) {
        size_t from = 0, to = 0;
        ASSERT_TRUE(Find(library, number, from, to)) << Describe(number);
        const bool point = library.substr(from, to - from).find(',') != std::string::npos;
        for (const char* value : values) {
            SCOPED_TRACE(Describe(number) + " = " + value);
            std::string text = library;
            text.replace(from, to - from, point ? std::string(value) + "," + value : std::string(value));
            const auto start = ThreadProcessorTime();
            const std::string once = Exported(text);
            EXPECT_LT(ThreadProcessorTime() - start, std::chrono::seconds(5));
            EXPECT_FALSE(HoldsNotFinite(once));
            if (!settled.insert(once).second)
                continue;
            CFileReport report;
            EXPECT_EQ(Exported(once, &report), once);
            EXPECT_TRUE(report.IsEmpty()) << report.AllText();
        }
    }
}

}  // namespace
