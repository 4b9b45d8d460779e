#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/DoublePoint.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "model/XmlTestSupport.h"
#include "platform/FileReport.h"
#include "platform/NumberTextCases.h"

namespace {

CStreamMemory FromText(const std::string& text)
{
    CStreamMemory s;
    s.Write(text.data(), static_cast<UINT>(text.size()));
    return s;
}

// Binary data of a repeating pattern: byte i is i * step + start (mod 256).
std::vector<BYTE> Pattern(size_t size, unsigned step, unsigned start)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * step + start);
    return bytes;
}

// Runs a reading body over the text; returns the exception it threw, if any.
template <typename F>
std::optional<CXMLException> ReadThrows(const std::string& text, F body)
{
    CStreamMemory s = FromText(text);
    CXMLReader r(&s);
    try {
        body(r);
    } catch (const CXMLException& e) {
        return e;
    }
    return std::nullopt;
}

// Reads the whole tree, entering every element and reading attributes and text.
void Walk(CXMLReader& r, int depth = 0)
{
    wxString name, value;
    while (r.NextTag(name)) {
        r.GetAttribute(wxS("a"), value);
        if (name == wxS("UUENCODE")) {
            std::vector<BYTE> data;
            UINT size = 0;
            r.GetChildDataBinary(data, size);
            continue;
        }
        if (depth % 3 == 2) {
            r.GetChildData(value);
            continue;
        }
        r.IntoTag();
        Walk(r, depth + 1);
        r.OutOfTag();
    }
}

}  // namespace

TEST(XMLReader, QuotingFormsAndEmptyElement)
{
    CStreamMemory s = FromText("<A b='1' c=\"two words\" d=3/>");
    CXMLReader r(&s);
    wxString name, v;
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("A"));
    ASSERT_TRUE(r.GetAttribute(wxS("b"), v));
    EXPECT_EQ(v, wxS("1"));
    ASSERT_TRUE(r.GetAttribute(wxS("c"), v));
    EXPECT_EQ(v, wxS("two words"));
    // A name in an array longer than it, as well as a literal.
    wchar_t held[16] = L"c";
    v.clear();
    ASSERT_TRUE(r.GetAttribute(held, v));
    EXPECT_EQ(v, wxS("two words"));
    ASSERT_TRUE(r.GetAttribute(wxS("d"), v));
    EXPECT_EQ(v, wxS("3"));
    v = wxS("untouched");
    EXPECT_FALSE(r.GetAttribute(wxS("e"), v));
    EXPECT_EQ(v, wxS("untouched"));
    r.IntoTag();
    name = wxS("kept");
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_EQ(name, wxS("kept"));
    r.OutOfTag();
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_EQ(name, wxS(""));
    EXPECT_FALSE(r.NextTag(name));  // at the end it stays at the end
}

// Common tags are read in one pass and the rest by the general reader; every
// form reads the same either way: blanks around "=", a name given twice (the
// last value counts), entities, UTF-8, odd names, many attributes.
TEST(XMLReader, TagFormsReadAlike)
{
    std::string many = "<A";
    std::vector<std::pair<std::wstring, std::wstring>> manyAttributes;
    for (int i = 0; i < 20; ++i) {
        many += " a" + std::to_string(i) + "='" + std::to_string(i * 7) + "'";
        manyAttributes.emplace_back(L"a" + std::to_wstring(i), std::to_wstring(i * 7));
    }
    many += "/>";
    struct Case {
        std::string doc;
        std::wstring name;
        std::vector<std::pair<std::wstring, std::wstring>> attributes;  // asked for in this order
    } cases[] = {
        {"<A b='1'c=\"2\"/>", L"A", {{L"c", L"2"}, {L"b", L"1"}}},
        {"<A b = '1' />", L"A", {{L"b", L"1"}}},
        {"<A b='1' b='2'/>", L"A", {{L"b", L"2"}}},
        {"<A b='x>y<z' c=''/>", L"A", {{L"b", L"x>y<z"}, {L"c", L""}}},
        {"<A b='&lt;&#65;'/>", L"A", {{L"b", L"<A"}}},
        {"<A b='\xD0\x96'/>", L"A", {{L"b", L"\x0416"}}},
        {"<A\tb='1'\r\n c='2\n3' />", L"A", {{L"b", L"1"}, {L"c", L"2\n3"}}},
        {"<A1.b-c:d e_f='1'/>", L"A1.b-c:d", {{L"e_f", L"1"}}},
        {"<A 1b='1' -c='2'/>", L"A", {{L"1b", L"1"}, {L"-c", L"2"}}},
        {"<A[1] b=\"it's\" c='say \"hi\"'/>", L"A[1]", {{L"b", L"it's"}, {L"c", L"say \"hi\""}}},
        {"<\xD0\x96 b='1'/>", L"\x0416", {{L"b", L"1"}}},
        {many, L"A", manyAttributes},
    };
    for (const auto& c : cases) {
        CStreamMemory s = FromText("<R>" + c.doc + "<Z/></R>");
        CXMLReader r(&s);
        wxString name, v;
        ASSERT_TRUE(r.NextTag(name)) << c.doc;
        r.IntoTag();
        ASSERT_TRUE(r.NextTag(name)) << c.doc;
        EXPECT_TRUE(name == wxString(c.name)) << c.doc;
        for (const auto& [attribute, value] : c.attributes) {
            ASSERT_TRUE(r.GetAttribute(wxString(attribute), v)) << c.doc;
            EXPECT_TRUE(v == wxString(value)) << c.doc;
        }
        EXPECT_FALSE(r.GetAttribute(wxS("zz"), v)) << c.doc;
        r.IntoTag();  // an empty element: nothing inside
        EXPECT_FALSE(r.NextTag(name)) << c.doc;
        r.OutOfTag();
        ASSERT_TRUE(r.NextTag(name)) << c.doc;
        EXPECT_EQ(name, wxS("Z")) << c.doc;
        EXPECT_FALSE(r.NextTag(name)) << c.doc;
        r.OutOfTag();
        EXPECT_FALSE(r.NextTag(name)) << c.doc;
    }
    // A closing tag with a blank before its ">".
    CStreamMemory s = FromText("<A><B>text</B ></A\t>");
    CXMLReader r(&s);
    wxString name, text;
    ASSERT_TRUE(r.NextTag(name));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    r.GetChildData(text);
    EXPECT_EQ(text, wxS("text"));
    EXPECT_FALSE(r.NextTag(name));
    r.OutOfTag();
    EXPECT_FALSE(r.NextTag(name));
}

TEST(XMLReader, TextContentForms)
{
    struct Case {
        const char* doc;
        const wchar_t* text;
    } cases[] = {
        {"<A>x&lt;y&#65;&#x42;&nbsp;</A>", L"x<yAB?"},
        {"<A>a<B>b</B>c</A>", L"abc"},
        {"<A>&quot;&apos;&amp;&gt;&#0;.</A>", L"\"'&>."},
        {"<A>  keep  \r\n</A>", L"  keep  \r\n"},
        {"<A>\xD0\x96\xE4\xB8\xAD</A>", L"\x0416\x4E2D"},
        {"<A>a&b c</A>", L"a?c"},  // the character that ends a bad entity is consumed
        {"<A/>", L""},
        // 33 letters: "?" at the 33rd, the rest is ordinary text.
        {"<A>&abcdefghijklmnopqrstuvwxyzabcdefghij;</A>", L"?hij;"},
    };
    for (const auto& c : cases) {
        CStreamMemory s = FromText(c.doc);
        CXMLReader r(&s);
        wxString name, text;
        ASSERT_TRUE(r.NextTag(name)) << c.doc;
        r.GetChildData(text);
        EXPECT_EQ(text, wxString(c.text)) << c.doc;
        EXPECT_FALSE(r.NextTag(name)) << c.doc;
    }
}

// Names, values and text are taken in runs from the reader's 64 KB blocks:
// whatever crosses a block's end, multi-byte characters and line ends
// included, reads whole, and lines are still counted for the error after it.
TEST(XMLReader, LongRunsAcrossInputBlocks)
{
    struct Case {
        size_t before;  // bytes of padding text before the element
        size_t length;  // characters of the value and of the text
    } cases[] = {{0, 70000}, {65530, 20}, {65520, 40}, {1, 140000}};
    for (const auto& c : cases) {
        std::string value, pad(c.before, ' ');
        std::wstring expected;
        int lines = 1;
        for (size_t i = 0; i < c.length; ++i) {
            if (i % 7 == 3) {
                value += "\xD0\x96";  // Cyrillic Zhe, two bytes
                expected += L'\x0416';
            } else if (i % 100 == 50) {
                value += '\n';
                expected += L'\n';
                ++lines;
            } else {
                value += static_cast<char>('a' + i % 26);
                expected += static_cast<wchar_t>(L'a' + i % 26);
            }
        }
        const std::string name(40, 'N');
        const std::string doc = "<R>" + pad + "<" + name + " v='" + value + "' w=\"" + value + "\">" + value + "</" +
                                name + ">\n<A b></R>";
        // The value's line ends come three times (two attributes, the text).
        const int errorLine = 1 + 3 * (lines - 1) + 1;
        auto e = ReadThrows(doc, [&](CXMLReader& r) {
            wxString tag, v;
            ASSERT_TRUE(r.NextTag(tag));
            r.IntoTag();
            ASSERT_TRUE(r.NextTag(tag));
            EXPECT_EQ(tag, wxString(name));
            ASSERT_TRUE(r.GetAttribute(wxS("v"), v));
            EXPECT_TRUE(v == wxString(expected)) << c.before << " " << c.length;
            ASSERT_TRUE(r.GetAttribute(wxS("w"), v));
            EXPECT_TRUE(v == wxString(expected)) << c.before << " " << c.length;
            r.GetChildData(v);
            EXPECT_TRUE(v == wxString(expected)) << c.before << " " << c.length;
            r.NextTag(tag);  // the malformed element
        });
        ASSERT_TRUE(e.has_value()) << c.before << " " << c.length;
        EXPECT_EQ(e->GetText(), wxString("XML parse error: Expecting attribute name or end of tag"));
        EXPECT_EQ(e->GetLine(), errorLine) << c.before << " " << c.length;
    }
}

TEST(XMLReader, CommentsAndDeclarationsAreSkipped)
{
    CStreamMemory s = FromText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--head-->\r\n<A><!-- x - y -- --><B/><?pi x='1'?></A>");
    CXMLReader r(&s);
    wxString name;
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("A"));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("B"));
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_EQ(name, wxS("A"));
    r.OutOfTag();
    EXPECT_FALSE(r.NextTag(name));
}

TEST(XMLReader, DeclaredEncodingIsConverted)
{
    // "Ж" in code page 1251 is 0xC6.
    CStreamMemory s = FromText("<?xml version='1.0' encoding='windows-1251'?>\n<A t='\xC6'>\xC6\xE0</A>");
    CXMLReader r(&s);
    wxString name, v;
    ASSERT_TRUE(r.NextTag(name));
    ASSERT_TRUE(r.GetAttribute(wxS("t"), v));
    EXPECT_EQ(v, wxString(L"\x0416"));
    r.GetChildData(v);
    EXPECT_EQ(v, wxString(L"\x0416\x0430"));

    // An unknown encoding takes each byte as one character.
    CStreamMemory u = FromText("<?xml version='1.0' encoding='no-such-code'?><A>\xC6</A>");
    CXMLReader ru(&u);
    ASSERT_TRUE(ru.NextTag(name));
    ru.GetChildData(v);
    EXPECT_EQ(v, wxString(L"\x00C6"));
}

TEST(XMLReader, InvalidUtf8BecomesReplacementCharacters)
{
    CStreamMemory s = FromText("<A>a\xFF" "b\xE4\xB8</A>");
    CXMLReader r(&s);
    wxString name, v;
    ASSERT_TRUE(r.NextTag(name));
    r.GetChildData(v);
    EXPECT_EQ(v, wxString(L"a\xFFFD" L"b\xFFFD\xFFFD"));
}

TEST(XMLReader, OutOfTagForms)
{
    const std::string doc = "<R><S><X/><Y/></S><T/></R>";
    {
        // OutOfTag right after IntoTag skips the element.
        xml_test::XmlInput input(doc);
        CXMLReader& r = input.Reader();
        ASSERT_TRUE(input.IntoRoot());
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
        EXPECT_EQ(name, wxS("S"));
        r.IntoTag();
        r.OutOfTag();
        ASSERT_TRUE(r.NextTag(name));
        EXPECT_EQ(name, wxS("T"));
    }
    {
        // Two OutOfTag in a row leave the enclosing level at once.
        xml_test::XmlInput input(doc);
        CXMLReader& r = input.Reader();
        ASSERT_TRUE(input.IntoRoot());
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
        r.IntoTag();
        ASSERT_TRUE(r.NextTag(name));
        EXPECT_EQ(name, wxS("X"));
        ASSERT_TRUE(r.NextTag(name));
        EXPECT_EQ(name, wxS("Y"));
        EXPECT_FALSE(r.NextTag(name));
        r.OutOfTag();
        r.OutOfTag();
        // Back at the document level without having read the rest of R: a reader
        // that stops here never sees T; one that goes on meets it next.
        ASSERT_TRUE(r.NextTag(name));
        EXPECT_EQ(name, wxS("T"));
    }
}

TEST(XMLReader, TypedAttributes)
{
    CStreamMemory s = FromText(
        "<A i=' -12x' l='9999999999' u='4000000000' us='70000' b='256' b1='1' c='208000' c2='0x0000FF' "
        "d='5.000000000000e-01' p='1.50000,-0.50000' p2='oops' s='&lt;t&gt;' e=''/>");
    CXMLReader r(&s);
    CFileReport report;
    const CFileReportScope scope(report);
    wxString name;
    ASSERT_TRUE(r.NextTag(name));
    int i = 5;
    long l = 0;
    UINT u = 0;
    unsigned short us = 0;
    bool b = true, b1 = false;
    COLORREF c = 0, c2 = 0;
    double d = 0;
    CDoublePoint p, p2(1, 2);
    wxString str;
    EXPECT_FALSE(r.ReadIntAttribute(wxS("i"), i));  // no number as a whole: as if absent
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(r.ReadLongAttribute(wxS("l"), l));
    EXPECT_EQ(l, 9999999999L);
    EXPECT_TRUE(r.GetAttribute(wxS("u"), u));
    EXPECT_EQ(u, 4000000000u);
    EXPECT_TRUE(r.GetAttribute(wxS("us"), us));
    EXPECT_EQ(us, 65535);  // the nearest 16 bits hold
    EXPECT_TRUE(r.GetAttribute(wxS("b"), b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(r.GetAttribute(wxS("b1"), b1));
    EXPECT_TRUE(b1);
    EXPECT_TRUE(r.GetColorAttribute(wxS("c"), c));
    EXPECT_EQ(c, 0x208000u);
    EXPECT_TRUE(r.GetColorAttribute(wxS("c2"), c2));
    EXPECT_EQ(c2, 0xFFu);
    EXPECT_TRUE(r.ReadDoubleAttribute(wxS("d"), d));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(r.GetAttribute(wxS("p"), p));
    EXPECT_DOUBLE_EQ(p.x, 7.5);
    EXPECT_DOUBLE_EQ(p.y, -2.5);
    EXPECT_TRUE(r.GetAttribute(wxS("p2"), p2));  // no number: the prior values stay
    EXPECT_DOUBLE_EQ(p2.x, 1);
    EXPECT_DOUBLE_EQ(p2.y, 2);
    EXPECT_TRUE(r.ReadStringAttribute(wxS("s"), str));
    EXPECT_EQ(str, wxS("<t>"));
    EXPECT_TRUE(r.ReadStringAttribute(wxS("e"), str));
    EXPECT_EQ(str, wxS(""));
    i = 77;
    EXPECT_FALSE(r.ReadIntAttribute(wxS("missing"), i));
    EXPECT_EQ(i, 77);
    CDoublePoint unset;
    EXPECT_FALSE(r.GetAttribute(wxS("missing"), unset));
    EXPECT_FALSE(unset.IsValid());
    // Each value not taken as written is a line of the load report, with the
    // line, the element and attribute, the text and what was taken: " -12x",
    // 70000 and the two coordinates of "oops" (the last one a summary line).
    EXPECT_EQ(report.Ids(), (std::vector<unsigned>{4770, 4771, 4770, 4770})) << report.AllText();
    EXPECT_EQ(report.Entries()[1].args, (std::vector<wxString>{wxS("1"), wxS("A us"), wxS("70000"), wxS("0"),
                                                               wxS("65535"), wxS("65535")}));
}

// Every typed reader as a table: each value of a wild set of texts is taken as
// written, as the nearest value its range holds, or not at all (no number,
// nan): the output then keeps its value and the reader answers false. Nothing
// read is ever nan or infinite.
TEST(XMLReader, NumbersAreTakenWithinTheirRangeOrNotAtAll)
{
    struct Case {
        const char* text;
        std::optional<double> integer;     // an int read in INT_MIN to INT_MAX (-1 when kept)
        std::optional<double> bounded;     // an int read in 0 to 100
        std::optional<double> real;        // a double in -1e15 to 1e15
        unsigned reportedInt;              // the report's id for the int read, 0 for none
    };
    const Case cases[] = {
        {"0", 0, 0, 0, 0},
        {"-1", -1, 0, -1, 0},
        {"1e-12", 0, 0, 1e-12, 4772},
        {"1e-300", 0, 0, 1e-300, 4772},
        {"1e9", 1e9, 100, 1e9, 0},
        {"1e15", INT_MAX, 100, 1e15, 4771},
        {"1e300", INT_MAX, 100, 1e15, 4771},
        {"2147483648", INT_MAX, 100, 2147483648.0, 4771},
        {"-2147483648", INT_MIN, 0, -2147483648.0, 0},
        {"-2147483649", INT_MIN, 0, -2147483649.0, 4771},
        {"2.5", 3, 3, 2.5, 4772},
        {"1e999", INT_MAX, 100, 1e15, 4771},
        {"-1e999", INT_MIN, 0, -1e15, 4771},
        {"1e-999", 0, 0, 0, 0},
        {"abc", std::nullopt, std::nullopt, std::nullopt, 4770},
        {"nan", std::nullopt, std::nullopt, std::nullopt, 4770},
        {"inf", INT_MAX, 100, 1e15, 4771},
        {"-inf", INT_MIN, 0, -1e15, 4771},
        {"", std::nullopt, std::nullopt, std::nullopt, 4770},
        {"12abc", std::nullopt, std::nullopt, std::nullopt, 4770},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        CStreamMemory s = FromText("<A i='" + text + "' b='" + text + "' d='" + text + "' p='" + text + ",58'/>");
        CXMLReader r(&s);
        CFileReport report;
        const CFileReportScope scope(report);
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
        int i = -7;
        EXPECT_EQ(r.ReadIntAttribute(wxS("i"), i), c.integer.has_value());
        EXPECT_EQ(i, c.integer.value_or(-7));
        int b = 50;
        EXPECT_EQ(r.ReadIntAttribute(wxS("b"), b, 0, 100), c.bounded.has_value());
        EXPECT_EQ(b, c.bounded.value_or(50));
        double d = 0.25;
        EXPECT_EQ(r.ReadDoubleAttribute(wxS("d"), d), c.real.has_value());
        EXPECT_EQ(d, c.real.value_or(0.25));
        // A point's good coordinate is kept whatever the other holds.
        CDoublePoint p(10, 20);
        EXPECT_TRUE(r.GetAttribute(wxS("p"), p));
        EXPECT_EQ(p.y, 58 * 5);
        EXPECT_TRUE(std::isfinite(p.x));
        if (c.reportedInt != 0) {
            ASSERT_FALSE(report.Entries().empty());
            EXPECT_EQ(report.Entries()[0].id, c.reportedInt) << report.AllText();
        }
    }
}

// Coordinates are bounded at kMaxCoordinate millimetres: a finite 1e308 is
// not made infinite by the change into design units.
TEST(XMLReader, CoordinatesStayWithinTheirBound)
{
    CStreamMemory s = FromText("<A p='1e308,-1e308' q='abc,58' r='100000,-100000'/>");
    CXMLReader r(&s);
    CFileReport report;
    const CFileReportScope scope(report);
    wxString name;
    ASSERT_TRUE(r.NextTag(name));
    CDoublePoint p, q, rr;
    ASSERT_TRUE(r.GetAttribute(wxS("p"), p));
    EXPECT_EQ(p.x, CXMLReader::kMaxCoordinate * 5);
    EXPECT_EQ(p.y, -CXMLReader::kMaxCoordinate * 5);
    ASSERT_TRUE(r.GetAttribute(wxS("q"), q));
    EXPECT_EQ(q.x, 0);  // no number, and no value before it
    EXPECT_EQ(q.y, 58 * 5);
    ASSERT_TRUE(r.GetAttribute(wxS("r"), rr));
    EXPECT_EQ(rr.x, 500000);
    EXPECT_EQ(rr.y, -500000);
    EXPECT_EQ(report.Ids(), (std::vector<unsigned>{4771, 4771, 4770})) << report.AllText();
}

// Numbers in attributes are read whole or not at all: a text that is one
// number as a whole gives it; any other keeps the value it had (a point's
// coordinate alone), with a line in the load report.
TEST(XMLReader, NumberAttributesReadWholeOrNotAtAll)
{
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        const std::string text = c.text;
        if (std::any_of(text.begin(), text.end(), [](char ch) { return ch < ' ' || ch > '~'; }))
            continue;  // what an attribute cannot hold as it is
        if (text.find(',') != std::string::npos)
            continue;  // a comma ends a point's first coordinate
        SCOPED_TRACE(text);
        CStreamMemory s = FromText("<A d='" + text + "' p='" + text + ",3'/>");
        CXMLReader r(&s);
        CFileReport report;
        const CFileReportScope scope(report);
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
        double d = 99;
        EXPECT_EQ(r.ReadDoubleAttribute(wxS("d"), d), c.whole.has_value());
        EXPECT_EQ(d, c.whole.value_or(99));
        CDoublePoint p(1, 2);
        EXPECT_TRUE(r.GetAttribute(wxS("p"), p));
        EXPECT_DOUBLE_EQ(p.x, c.whole ? *c.whole * 5 : 1);
        EXPECT_EQ(p.y, 15);
        EXPECT_EQ(report.Count(), c.whole ? 0u : 2u) << report.AllText();
    }
}

TEST(XMLReader, RoundTripOfEveryWriterForm)
{
    const wxString tricky = wxString::FromUTF8("<a&b> \"q\" 's' \xD0\x96 \xF0\x9F\x98\x80 tab\there");
    const std::vector<BYTE> bin = Pattern(1000, 131, 7);
    CStreamMemory s;
    {
        CXMLWriter w(&s);
        w.AddComment(wxS("Pelmar"));
        w.AddTag(wxS("ROOT"));
        w.WriteIntAttribute(wxS("i"), -2147483647 - 1);
        w.AddAttribute(wxS("u"), 4294967295u);
        w.AddAttribute(wxS("us"), static_cast<unsigned short>(65535));
        w.AddAttribute(wxS("f"), true);
        w.AddAttribute(wxS("g"), false);
        w.AddAttribute(wxS("d"), -1.0 / 3.0);
        w.AddColorAttribute(wxS("c"), RGB(1, 2, 3));
        w.AddAttribute(wxS("p"), CDoublePoint(-1234.5, 0.25));
        w.AddAttribute(wxS("t"), tricky);
        w.AddTag(wxS("EMPTY"));
        w.CloseTag();
        w.WriteIntElement(wxS("N"), -42);
        w.WriteTextElement(wxS("T"), tricky);
        w.AddTag(wxS("IMAGE"));
        w.AddChildDataBinary(bin.data(), static_cast<UINT>(bin.size()));
        w.CloseTag();
        w.AddTag(wxS("NOTHING"));
        w.AddChildDataBinary(nullptr, 0);
        w.CloseTag();
        w.CloseTag();
    }
    CXMLReader r(&s);
    wxString name, text;
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("ROOT"));
    int i = 0;
    UINT u = 0;
    unsigned short us = 0;
    bool f = false, g = true;
    double d = 0;
    COLORREF c = 0;
    CDoublePoint p;
    EXPECT_TRUE(r.ReadIntAttribute(wxS("i"), i));
    EXPECT_TRUE(r.GetAttribute(wxS("u"), u));
    EXPECT_TRUE(r.GetAttribute(wxS("us"), us));
    EXPECT_TRUE(r.GetAttribute(wxS("f"), f));
    EXPECT_TRUE(r.GetAttribute(wxS("g"), g));
    EXPECT_TRUE(r.ReadDoubleAttribute(wxS("d"), d));
    EXPECT_TRUE(r.GetColorAttribute(wxS("c"), c));
    EXPECT_TRUE(r.GetAttribute(wxS("p"), p));
    EXPECT_TRUE(r.ReadStringAttribute(wxS("t"), text));
    EXPECT_EQ(i, -2147483647 - 1);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(us, 65535);
    EXPECT_TRUE(f);
    EXPECT_FALSE(g);
    EXPECT_NEAR(d, -1.0 / 3.0, 1e-12);
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_EQ(p, CDoublePoint(-1234.5, 0.25));
    EXPECT_EQ(text, tricky);

    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("EMPTY"));
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("N"));
    int n = 0;
    r.ReadIntElement(n);
    EXPECT_EQ(n, -42);
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("T"));
    r.ReadTextElement(text);
    EXPECT_EQ(text, tricky);
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("IMAGE"));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("UUENCODE"));
    std::vector<BYTE> back;
    UINT size = 0;
    r.GetChildDataBinary(back, size);
    EXPECT_EQ(size, bin.size());
    EXPECT_EQ(back, bin);
    EXPECT_FALSE(r.NextTag(name));
    r.OutOfTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("NOTHING"));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    size = 99;
    r.GetChildDataBinary(back, size);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(r.NextTag(name));
    r.OutOfTag();
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_EQ(name, wxS("ROOT"));
    r.OutOfTag();
    EXPECT_FALSE(r.NextTag(name));
}

TEST(XMLReader, BinaryWithLineEndsAndEntityForms)
{
    const std::vector<BYTE> bin = Pattern(46, 37, 0x18);
    CStreamMemory s;
    {
        CXMLWriter w(&s);
        w.AddTag(wxS("U"));
        w.AddChildDataBinary(bin.data(), 46);
        w.CloseTag();
    }
    std::string lf(s.View());
    std::string crlf;
    for (char ch : lf) {
        if (ch == '\n' && (crlf.empty() || crlf.back() != '\r'))
            crlf += '\r';
        crlf += ch;
    }
    // The same text with raw characters where the writer used entities (an
    // apostrophe and a double quote inside text are fine for the reader).
    std::string raw = lf;
    for (auto [from, to] : {std::pair<std::string, std::string>{"&#039;", "'"}, {"&quot;", "\""}}) {
        for (size_t at; (at = raw.find(from)) != std::string::npos;)
            raw.replace(at, from.size(), to);
    }
    for (const std::string& doc : {lf, crlf, raw}) {
        CStreamMemory in = FromText(doc);
        CXMLReader r(&in);
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
        r.IntoTag();
        ASSERT_TRUE(r.NextTag(name));
        std::vector<BYTE> back;
        UINT size = 0;
        r.GetChildDataBinary(back, size);
        EXPECT_EQ(back, bin);
    }
}

TEST(XMLReader, ShortBinaryIsZeroFilledAndOversizedKeepsWhatWasDecoded)
{
    // Declared 6 bytes, text holds 3 ("#" line): the tail reads as zeros.
    {
        CStreamMemory s = FromText("<U size='6'>#86)C\n</U>");
        CXMLReader r(&s);
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
        std::vector<BYTE> back;
        UINT size = 0;
        EXPECT_TRUE(r.GetChildDataBinary(back, size));
        ASSERT_EQ(back.size(), 6u);
        EXPECT_EQ(std::vector<BYTE>(back.begin(), back.begin() + 3), (std::vector<BYTE>{'a', 'b', 'c'}));
        EXPECT_EQ(std::vector<BYTE>(back.begin() + 3, back.end()), std::vector<BYTE>(3, 0));
    }
    // A size no text of this length could hold: no 4 GB allocation, the three
    // decoded bytes kept, and the reader goes on to the next element.
    CStreamMemory s = FromText("<X>\n<U size='4294967295'>#86)C\n</U><V>7</V></X>");
    CXMLReader r(&s);
    wxString name;
    ASSERT_TRUE(r.NextTag(name));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    std::vector<BYTE> back;
    UINT size = 0;
    EXPECT_FALSE(r.GetChildDataBinary(back, size));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(back, (std::vector<BYTE>{'a', 'b', 'c'}));
    EXPECT_LT(back.capacity(), 1000u);
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("V"));
    int value = 0;
    r.ReadIntElement(value);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(r.NextTag(name));
    r.OutOfTag();
}

TEST(XMLReader, MalformedInputThrowsWithLineNumber)
{
    struct Case {
        const char* doc;
        const char* text;
        int line;
    } cases[] = {
        {"<A b=>", "XML parse error: Expecting attribute value", 1},
        {"\n<A b>", "XML parse error: Expecting attribute name or end of tag", 2},
        {"<A b c='1'/>", "XML parse error: Expecting =", 1},
        {"<A>\n\n<=B/></A>", "XML parse error: Expecting tag name", 3},
        {"<A/ b='1'>", "XML parse error: Expecting end of XML tag", 1},
        {"<A b='1'c/>", "XML parse error: Expecting attribute name or end of tag", 1},
        {"<A &x;/>", "XML parse error: Expecting attribute name or end of tag", 1},
        // B's text is read, which skips to its end: the names are compared.
        {"<R><A>\n<B></C>\n</A></R>", "XML parse error: The closing XML tag does not match the opening tag", 2},
        // Truncated documents.
        {"<A>\n<B>text", "XML parse error: Unexpected end of data; closing tag expected", 2},
        {"<A>\n<B b='1", "XML parse error: Unexpected end of data inside a tag", 2},
        {"<A><B/>\n", "XML parse error: Unexpected end of data; closing tag expected", 2},
        {"<A><!-- unfinished", "XML parse error: Unexpected end of data inside a tag", 1},
    };
    for (const auto& c : cases) {
        auto e = ReadThrows(c.doc, [](CXMLReader& r) { Walk(r); });
        ASSERT_TRUE(e.has_value()) << c.doc;
        EXPECT_EQ(e->GetText(), wxString(c.text)) << c.doc;
        EXPECT_EQ(e->GetLine(), c.line) << c.doc;
    }
}

TEST(XMLReader, UnenteredMismatchThrowsAtNextTag)
{
    auto e = ReadThrows("<A><B></C></A>", [](CXMLReader& r) {
        wxString name;
        r.NextTag(name);
        r.IntoTag();
        r.NextTag(name);  // B, not entered
        r.NextTag(name);
    });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->GetText(), wxS("XML parse error: The closing XML tag does not match the opening tag"));
}

TEST(XMLReader, AnEnteredElementEndsAtTheNextClosingTagWhateverItsName)
{
    // Only skipping compares names: an element read child by child ends at the
    // closing tag of its level, misspelt or not, and the reading goes on.
    CStreamMemory s = FromText("<R><A><B/></C><D/></R>");
    CXMLReader r(&s);
    wxString name;
    ASSERT_TRUE(r.NextTag(name));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("A"));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("B"));
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_EQ(name, wxS("C"));
    r.OutOfTag();
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("D"));
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_EQ(name, wxS("R"));
    r.OutOfTag();
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_TRUE(name.empty());
}

TEST(XMLReader, SkipToCloseReadsAnElementToItsEndOnce)
{
    CStreamMemory s = FromText("<R><A>x<B>y</B></A><C/></R>");
    CXMLReader r(&s);
    wxString name;
    ASSERT_TRUE(r.NextTag(name));
    r.IntoTag();
    ASSERT_TRUE(r.NextTag(name));
    ASSERT_EQ(name, wxS("A"));
    r.SkipToClose();
    r.SkipToClose();  // nothing left of A
    ASSERT_TRUE(r.NextTag(name));
    EXPECT_EQ(name, wxS("C"));
    r.SkipToClose();  // empty
    EXPECT_FALSE(r.NextTag(name));

    // Cut short or closed by another name, the element is not whole.
    for (const char* damaged : {"<R><A>x<B>y</B>", "<R><A>x</B></R>", "<R><A>x</A"}) {
        auto e = ReadThrows(damaged, [](CXMLReader& reader) {
            wxString tag;
            reader.NextTag(tag);
            reader.IntoTag();
            reader.NextTag(tag);
            reader.SkipToClose();
        });
        EXPECT_TRUE(e.has_value()) << damaged;
    }
}

TEST(XMLReader, DeepNestingIsBounded)
{
    const int depth = 100000;
    std::string doc;
    for (int i = 0; i < depth; ++i)
        doc += "<a>\n";
    for (int i = 0; i < depth; ++i)
        doc += "</a>";
    // Whether skipped or walked, the reader stops at its depth limit.
    auto skipped = ReadThrows(doc, [](CXMLReader& r) {
        wxString name;
        r.NextTag(name);
        r.NextTag(name);
    });
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->GetText(), wxS("XML parse error: Elements are nested too deeply"));
    EXPECT_EQ(skipped->GetLine(), CXMLReader::kMaxDepth + 1);  // the first element too deep
    auto walked = ReadThrows(doc, [](CXMLReader& r) { Walk(r); });
    ASSERT_TRUE(walked.has_value());
    EXPECT_EQ(walked->GetText(), wxS("XML parse error: Elements are nested too deeply"));

    // Nesting within the limit is fine.
    std::string ok;
    for (int i = 0; i < 100; ++i)
        ok += "<a>";
    for (int i = 0; i < 100; ++i)
        ok += "</a>";
    EXPECT_FALSE(ReadThrows(ok, [](CXMLReader& r) { Walk(r); }).has_value());
}

TEST(XMLReader, EmptyInputHasNoTag)
{
    CStreamMemory s;
    CXMLReader r(&s);
    wxString name = wxS("x");
    EXPECT_FALSE(r.NextTag(name));
    EXPECT_TRUE(name.empty());
}

TEST(XMLReader, StreamStandsAfterWhatWasRead)
{
    // The reader reads ahead in blocks but gives back what it did not use.
    CStreamMemory s = FromText("<A/>TAIL");
    {
        CXMLReader r(&s);
        wxString name;
        ASSERT_TRUE(r.NextTag(name));
    }
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 8), 4u);
    EXPECT_EQ(std::string(buf, 4), "TAIL");
}

TEST(XMLReader, MutatedDocumentsNeverCrash)
{
    // Writer output, mutated at random: the reader either reads it or throws
    // CXMLException; it never crashes or hangs (run under the sanitizers too).
    const std::vector<BYTE> bin = Pattern(300, 7, 0);
    CStreamMemory src;
    {
        CXMLWriter w(&src);
        w.AddTag(wxS("ROOT"));
        w.WriteIntAttribute(wxS("a"), 5);
        for (int i = 0; i < 10; ++i) {
            w.AddTag(wxS("ITEM"));
            w.AddAttribute(wxS("a"), wxString::FromUTF8("x<&>'\"\xD0\x96"));
            w.AddAttribute(wxS("p"), CDoublePoint(i, -i));
            w.WriteTextElement(wxS("T"), wxS("text & more"));
            if (i % 3 == 0) {
                w.AddTag(wxS("IMG"));
                w.AddChildDataBinary(bin.data(), static_cast<UINT>(bin.size()));
                w.CloseTag();
            }
            w.CloseTag();
        }
        w.CloseTag();
    }
    const std::string base(src.View());
    const std::string alphabet = "<>/='\"&;#x!-?\n\t \xD0\xFF" "abcUUENCODE0123size";
    std::mt19937 rng(12345);
    int threw = 0, read = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string doc = base;
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int k = 0; k < edits; ++k) {
            const size_t at = rng() % (doc.size() + 1);
            switch (rng() % 4) {
            case 0:
                if (at < doc.size())
                    doc[at] = alphabet[rng() % alphabet.size()];
                break;
            case 1:
                doc.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 2:
                doc.erase(at, rng() % 20);
                break;
            case 3:
                doc.resize(at);
                break;
            }
        }
        CStreamMemory s = FromText(doc);
        try {
            CXMLReader r(&s);
            Walk(r);
            ++read;
        } catch (const CXMLException&) {
            ++threw;
        }
    }
    EXPECT_GT(threw, 0);
    EXPECT_GT(read, 0);
}
