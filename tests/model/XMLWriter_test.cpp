/*
 * Checks the XML writer byte for byte against a stored expected file and against literal strings,
 * covering number, color and point formatting, escaping, uuencoded binary blocks, misuse errors
 * and the exception's message format. Each writer test goes through WriteToString, which runs a
 * sequence of writer calls on a fresh in-memory stream and returns the bytes once the writer is
 * gone. WriteSample is the one sequence shared by the file comparison and the locale test, so
 * editing it means the expected file must change too. The locale test switches the process-wide
 * locale and restores it itself.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>
#include <string>

#include "model/DoublePoint.h"
#include "model/StreamMemory.h"
#include "model/XMLWriter.h"

namespace {

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CRLF line ends untouched so the comparison is exact; a missing file gives
    // an empty string, which callers reject with ASSERT_FALSE.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Deterministic 46 bytes, one more than a full uuencoded line of 45, so the encoder must write one
// full line and one short line.
std::vector<BYTE> Binary46()
{
    std::vector<BYTE> b;
    for (int i = 0; i < 46; ++i)
        b.push_back(static_cast<BYTE>((i * 37 + 0x18) & 0xFF));
    return b;
}

// Writes the document of tests/data/xml_writer_expected.xml.
void WriteSample(CXMLWriter& w)
{
    w.AddComment(wxS("Pelmar test 1.0"));
    w.AddTag(wxS("R"));
    w.WriteIntAttribute(wxS("a"), 1);
    w.AddTag(wxS("C"));
    w.WriteIntAttribute(wxS("b"), 2);
    w.CloseTag();
    w.AddTagWithData(wxS("T"), wxS("x"));
    w.AddTag(wxS("P"));
    w.AddTag(wxS("Q"));
    w.CloseTag();
    w.CloseTag();
    w.AddTag(wxS("V"));
    w.WriteIntAttribute(wxS("i"), -7);
    // 4000000000 is above the signed int range, so this reaches the unsigned overload.
    w.AddAttribute(wxS("u"), 4000000000u);
    w.AddAttribute(wxS("s"), static_cast<unsigned short>(65535));
    w.AddAttribute(wxS("f"), true);
    w.AddAttribute(wxS("d"), 0.5);
    w.AddColorAttribute(wxS("c"), 0x00208000u);
    w.AddAttribute(wxS("p"), CDoublePoint(7.5, -2.5));
    // Holds each character Escape replaces plus one non-ASCII character, checking escaping and
    // UTF-8 output together.
    w.AddAttribute(wxS("t"), wxString::FromUTF8("<a&b> \"q\" 's' \xD0\x96"));
    w.CloseTag();
    w.WriteIntElement(wxS("N"), 42);
    w.WriteTextElement(wxS("E"), wxS("<&>"));
    w.AddTagWithData(wxS("RAW"), wxS("a<b"));
    w.AddTag(wxS("IMG"));
    const auto bin = Binary46();
    w.AddChildDataBinary(bin.data(), static_cast<UINT>(bin.size()));
    w.CloseTag();
    w.AddTag(wxS("Z"));
    // A null pointer with zero length covers empty binary data; the expected file fixes what it
    // produces.
    w.AddChildDataBinary(nullptr, 0);
    w.CloseTag();
    w.CloseTag();
}

std::string WriteToString(void (*body)(CXMLWriter&))
{
    CStreamMemory s;
    {
        // The inner scope destroys the writer before View is read, so anything written on
        // destruction is included.
        CXMLWriter w(&s);
        body(w);
    }
    return std::string(s.View());
}

}  // namespace

TEST(XMLWriter, WritesExactBytesOfExpectedFile)
{
    const std::string expected = ReadFile(std::string(PELMAR_TEST_DATA) + "/xml_writer_expected.xml");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(WriteToString(WriteSample), expected);
}

TEST(XMLWriter, NumbersIgnoreTheUserLocale)
{
    // A null argument only queries; the name is copied because the next setlocale call may
    // overwrite the returned text.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // Two spellings are tried because systems name this locale differently; it uses a comma as
    // decimal separator, so locale-dependent formatting would show. If neither exists the test
    // skips with the locale unchanged.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "ru_RU.utf8"))
        GTEST_SKIP() << "ru_RU.UTF-8 locale not installed";
    const std::string expected = ReadFile(std::string(PELMAR_TEST_DATA) + "/xml_writer_expected.xml");
    const std::string got = WriteToString(WriteSample);
    // Checked while the Russian locale is active: 1234.5 must keep a point and no digit grouping.
    EXPECT_EQ(CXMLWriter::ToString(1234.5), wxS("1.234500000000e+03"));
    // Restored before the final comparison so later tests run in the saved locale whatever that
    // result is.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(got, expected);
}

TEST(XMLWriter, DestroyedAtOnceLeavesOnlyTheDeclaration)
{
    EXPECT_EQ(WriteToString([](CXMLWriter&) {}), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

TEST(XMLWriter, LoneElementIsClosedEmpty)
{
    EXPECT_EQ(WriteToString([](CXMLWriter& w) {
                  // An element with no content is written self-closed.
                  w.AddTag(wxS("R"));
                  w.CloseTag();
              }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R/>\r\n");
}

TEST(XMLWriter, ValueFormats)
{
    // Points are not written as raw coordinates: 7.5 and -2.5 come out as 1.50000 and -0.50000.
    // Colors print the low 24 bits as six hex digits, so RGB(255,0,0), with red in the low byte,
    // gives 0000FF. Doubles use 12 decimals in exponent form.
    struct Case {
        wxString got;
        const char* want;
    } cases[] = {
        {CXMLWriter::ToString(CDoublePoint(7.5, -2.5)), "1.50000,-0.50000"},
        {CXMLWriter::ToColorString(0x00208000u), "208000"},
        {CXMLWriter::ToColorString(RGB(255, 0, 0)), "0000FF"},
        {CXMLWriter::ToString(0.5), "5.000000000000e-01"},
        {CXMLWriter::ToString(-1.0 / 3.0), "-3.333333333333e-01"},
        {CXMLWriter::ToString(0.0), "0.000000000000e+00"},
        {CXMLWriter::ToString(1e300), "1.000000000000e+300"},
        {CXMLWriter::ToString(-2147483647 - 1), "-2147483648"},
        {CXMLWriter::ToString(4294967295u), "4294967295"},
        {CXMLWriter::Escape(wxS("a\"b&c'd<e>f")), "a&quot;b&amp;c&#039;d&lt;e&gt;f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, wxString::FromUTF8(c.want));
}

TEST(XMLWriter, BinaryLines)
{
    // Three zero bytes: the length character "#" (32 + 3) and four spaces.
    std::string three = WriteToString([](CXMLWriter& w) {
        w.AddTag(wxS("X"));
        const BYTE z[3] = {0, 0, 0};
        w.AddChildDataBinary(z, 3);
        w.CloseTag();
    });
    // Encoded lines end in a bare LF while markup lines end in CRLF, and the block is indented by
    // one tab inside its element.
    EXPECT_NE(three.find("<X>\r\n\t<UUENCODE size='3'>\r\n#    \n</UUENCODE>\r\n</X>\r\n"), std::string::npos) << three;

    // 46 bytes: a full line of 45 (length "M", 60 characters) and a line of one ("!").
    std::string two = WriteToString([](CXMLWriter& w) {
        w.AddTag(wxS("X"));
        std::vector<BYTE> b(46, 0x41);
        w.AddChildDataBinary(b.data(), 46);
        w.CloseTag();
    });
    // Moves past the CRLF that ends the UUENCODE opening tag, onto the first line's length
    // character.
    const size_t start = two.find(">\r\n", two.find("UUENCODE")) + 3;
    const size_t lf1 = two.find('\n', start);
    EXPECT_EQ(two[start], 'M');
    // 61 is the length character plus 60 encoded characters for 45 bytes (45 / 3 * 4).
    EXPECT_EQ(lf1 - start, 61u);
    EXPECT_EQ(two[lf1 + 1], '!');
    // The last byte gives length '!' (32 + 1) and one group of four characters, so 5 characters
    // before the LF.
    EXPECT_EQ(two.find('\n', lf1 + 1) - (lf1 + 1), 5u);
}

TEST(XMLWriter, MisuseThrows)
{
    struct Case {
        const char* what;
        void (*body)(CXMLWriter&);
        const char* message;
    } cases[] = {
        {"attribute after data",
         [](CXMLWriter& w) {
             w.AddTag(wxS("A"));
             w.AddChildData(wxS("x"));
             w.WriteIntAttribute(wxS("b"), 1);
         },
         "XML output error: Cannot add attributes after child data"},
        {"attribute after a closed child",
         [](CXMLWriter& w) {
             w.AddTag(wxS("A"));
             w.AddTag(wxS("B"));
             w.CloseTag();
             // A closed child counts as child content, so this raises the same error as attributes
             // after text.
             w.WriteIntAttribute(wxS("b"), 1);
         },
         "XML output error: Cannot add attributes after child data"},
        {"attribute without element",
         [](CXMLWriter& w) { w.WriteIntAttribute(wxS("b"), 1); }, "XML output error: There is no open tag"},
        {"data without element", [](CXMLWriter& w) { w.AddChildData(wxS("x")); },
         "XML output error: There is no open tag"},
        {"binary without element",
         [](CXMLWriter& w) {
             BYTE b = 1;
             w.AddChildDataBinary(&b, 1);
         },
         "XML output error: There is no open tag"},
        {"close without element", [](CXMLWriter& w) { w.CloseTag(); }, "XML output error: There is no open tag"},
    };
    // A fresh stream and writer per case keep one case's state out of the next; reaching
    // ADD_FAILURE means no exception was thrown.
    for (const auto& c : cases) {
        CStreamMemory s;
        CXMLWriter w(&s);
        try {
            c.body(w);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CXMLException& e) {
            EXPECT_EQ(e.GetText(), wxString(c.message)) << c.what;
            // The full message adds a period, a newline and the line where the problem was first
            // detected after the short text.
            EXPECT_TRUE(e.GetErrorMessage().StartsWith(wxString(c.message) + wxS(".\nError first detected on line #")))
                << c.what;
            EXPECT_GT(e.GetLine(), 1) << c.what;
        }
    }
}

TEST(XMLWriter, SameStateGivesSameBytesAndAttributeOrderMatters)
{
    auto ab = [](CXMLWriter& w) {
        w.AddTag(wxS("O"));
        w.WriteIntAttribute(wxS("a"), 1);
        w.WriteIntAttribute(wxS("b"), 2);
        w.CloseTag();
    };
    auto ba = [](CXMLWriter& w) {
        w.AddTag(wxS("O"));
        w.WriteIntAttribute(wxS("b"), 2);
        w.WriteIntAttribute(wxS("a"), 1);
        w.CloseTag();
    };
    CStreamMemory s1, s2, s3;
    {
        CXMLWriter w1(&s1), w2(&s2), w3(&s3);
        ab(w1);
        ab(w2);
        ba(w3);
    }
    // Identical call sequences give identical bytes, and attributes stay in written order rather
    // than being sorted.
    EXPECT_TRUE(s1.Equals(s2));
    EXPECT_TRUE(s1.NotEquals(s3));
}

TEST(XMLException, MessageFormatAndCopy)
{
    CXMLException e(wxS("XML parse error: Expecting ="), 7);
    EXPECT_EQ(e.GetErrorMessage(), wxS("XML parse error: Expecting =.\nError first detected on line #7.\n"));
    wchar_t buf[8];
    // Eight wide characters hold seven characters plus the terminator; the call still returns true
    // when the message is cut short.
    EXPECT_TRUE(e.GetErrorMessage(buf, 8));
    EXPECT_EQ(std::wstring(buf), L"XML par");
    EXPECT_STREQ(e.what(), "XML parse error: Expecting =.\nError first detected on line #7.\n");
}
