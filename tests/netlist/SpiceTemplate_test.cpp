// The SPICE template language on one part: R12 at the top with pin 1 (IN)
// on the net labelled in and pin 2 (OUT) on an unnamed net shared with R5;
// each template with its expansion and the report lines it adds.
#include "SpiceTestSupport.h"

using namespace netlist_test;

namespace {

class SpiceTemplate : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    // Bound to the design's first sheet, so design must stay declared before it and res after it:
    // members start in declaration order.
    CTavrinDoc& sheet = *design.GetSheet(0);
    // Pin 1 is named IN, pin 2 OUT and pin 3 nothing; SetUp wires only the first two, so pin 3
    // stays on no net.
    short res = Define(sheet, Definition{"RES", "R?", {{-50, -10, "1", "IN"}, {0, -10, "2", "OUT"}, {-30, -30, "3"}}});
    CSpiceDeckWriter nets;
    CSpiceParts parts;
    TempFolder folder;

    void SetUp() override
    {
        CDrawMethod* r12 = Place(sheet, res, 100, 100, "R12");
        SetField(r12, "value", "10k");
        SetField(r12, "a,b", "comma");
        SetField(r12, "blank", "");
        CDrawMethod* r5 = Place(sheet, res, 300, 100, "R5");
        // A wire from pin 1 out to x = 20, with the label "in" at its end, gives that net the name
        // in.
        Wire(sheet, Pins(r12)[0], CDoublePoint(20, Pins(r12)[0].y));
        Label(sheet, CDoublePoint(20, Pins(r12)[0].y), "in");
        // Joins R12 pin 2 to R5 on an unlabelled net whose number the builder picks, hence NetOf
        // in the cases instead of a literal.
        Wire(sheet, Pins(r12)[1], Pins(r5)[0]);
        nets.Nets().SetInstancePrefix(true);
        nets.Nets().Build(design);
        nets.CollectSpiceParts(parts);
        ASSERT_NE(parts.Find(W("R12")), nullptr);
    }
    // The net number of a pin of R12 as text.
    std::string NetOf(const char* pin) const
    {
        // The pin is found by its number text; a pin on no net, such as pin 3, gives "none".
        const CNetListPart::PinNet* found = parts.Find(W("R12"))->FindPinNet(ViewOf(W(pin)));
        return found ? std::to_string(found->net) : "none";
    }
    std::string Expand(const char* text)
    {
        return Str(nets.ExpandSpiceTemplate(0, 0, *parts.Find(W("R12")), W(text)));
    }
};

TEST_F(SpiceTemplate, ExpandsEachConstruct)
{
    const std::string n2 = NetOf("2");
    const struct {
        const char* text;
        std::string expansion;
        // How many report lines the case adds: an unknown query such as "x" adds none, while
        // "Defined(x)" adds one.
        int reportLines;
    } cases[] = {
        {"R$(refnum) %(1) %(2) $(value)", "R12 in " + n2 + " 10k", 0},
        {"R$(refnum) %(1) @(1)", "R12 in " + NetOf("1"), 0},
        {"%(IN) %(out) %(1)", "in " + n2 + " in", 0},  // pins by name, ignoring case
        {"?(defined(tc),TC=$(tc),)", "", 0},
        {"?(defined(value),TC=$(value),)", "TC=10k", 0},
        {"?(connected(2),%(2),0)", n2, 0},
        {"?(not_connected(1),open,shut)", "open", 0},  // the label is no symbol pin
        {"?(connected(3),x,y)", "y", 0},               // pin 3 is on no net
        {"?(connected(OUT),x,y)", "y", 0},             // pins by name are not found by queries
        {"%(9)", "<pin '9' not found>", 1},
        {"@(9)x", "<pin '9' not found>x", 1},
        {"$(nothing)", "<attr 'nothing' not found>", 1},
        {"5\\%", "5%", 0},
        {"5%x", "5x", 0},
        {"%%(1)", "%(1)", 0},
        {"a\\\\b", "a\\b", 0},
        {"a\r\nb", "a\nb", 0},
        {"$(REF) $(ref) $(Value)", "R12 R12 10k", 0},
        {"?(defined(x),A,B,C)", "B", 0},
        {"?(defined(value),A,B,C)", "A", 0},
        {"?(defined(x),A)", "", 0},
        {"?(x,A,B)", "<Unknown query operation: x>B", 0},
        {"?(Defined(x),A,B)", "<Unknown query operation: Defined(x)>B", 1},
        {"?(empty(x),none,$(x))", "none", 0},
        {"?(empty(blank),none,x)", "none", 0},
        {"?(not_empty(value),$(value),0)", "10k", 0},
        {"?(defined(a,b),$(a,b),c)", "comma", 0},  // the attribute "a,b"
        {"?(defined(value),$(a,b),c)", "comma", 0},
        {"?(defined(value),x\\,y,z)", "x,y", 0},
        {"?(defined(value),?(defined(x),A,B\\,C),D)", "B,C", 0},
        {"?( defined ( value ),yes,no)", "yes", 0},
        {"?(defined(value ) ,yes,no)", "no", 0},  // ")" is removed only at the very end
        {"?(defined(value),%(1),0)", "in", 0},
        {"R%(1", "R", 0},
        {"R$(val", "R", 0},
        {"R?(defined(value),A", "R", 0},
        {"R%", "R", 0},
        {"R\\", "R", 0},
        {"%(1\r)", "<pin '1\r' not found>", 1},
    };
    for (const auto& c : cases) {
        // Counted per case, so the difference holds only the lines this text added.
        const int before = nets.GetReportErrorCount();
        EXPECT_EQ(Expand(c.text), c.expansion) << c.text;
        EXPECT_EQ(nets.GetReportErrorCount() - before, c.reportLines) << c.text;
    }
}

TEST_F(SpiceTemplate, RefnumOfADesignatorWhoseDigitIsNotSecond)
{
    // The designator's digit comes third, after two letters; refnum still gives the whole "VD3".
    CDrawMethod* vd = Place(sheet, res, 500, 100, "VD3");
    // The part is made straight from the placed symbol, not from a built net list.
    CNetListPart part(0, 0, vd);
    wxString value;
    ASSERT_TRUE(nets.Nets().GetPartAttribute(0, 0, part, W("refnum"), value));
    EXPECT_EQ(Str(value), "VD3");
}

TEST_F(SpiceTemplate, FaultsGoToTheReportWithTheirPart)
{
    const wxString deck = folder.File(wxS("t.cir"));
    // Opened first so the faults go to the report, named after the deck with ".tst" in place of
    // ".cir".
    nets.OpenCheckReport(deck);
    Expand("%(9) $(nothing) ?(bad(x),1,2)");
    nets.CloseCheckReport(false);
    // A header with the deck path, then one line per fault led by the part's reference, definition
    // and sheet, then the count of three.
    EXPECT_EQ(ReadText(folder.File(wxS("t.tst"))),
              "Результаты проверки файла:\n" + Str(deck) +
                  "\n"
                  "R12: RES on sheet 0 pin '9' not found\n"
                  "R12: RES on sheet 0 attribute 'nothing' not found\n"
                  "R12: RES on sheet 0 unknown query operand 'bad(x)'\n"
                  "Найдено ошибок:3\n");
    ASSERT_EQ(nets.GetFilesToShow().size(), 1u);
    EXPECT_EQ(nets.GetFilesToShow()[0], folder.File(wxS("t.tst")));
}

TEST_F(SpiceTemplate, QueriesNestOnlyToABound)
{
    // Each level opens a further query in the chosen branch.
    std::string text = "x";
    // Two hundred levels pass the bound; the depth fault appears in the text and adds a single
    // report line.
    for (int i = 0; i < 200; ++i)
        text = "?(defined(value)," + text + ",n)";
    const std::string expanded = Expand(text.c_str());
    EXPECT_NE(expanded.find("<query nested too deeply>"), std::string::npos);
    // Nothing else was expanded in this test, so the count of one is that fault alone.
    EXPECT_EQ(nets.GetReportErrorCount(), 1);
    // Within the bound the innermost text comes out.
    std::string shallow = "x";
    // Ten levels stay within the bound, so it lies between ten and two hundred.
    for (int i = 0; i < 10; ++i)
        shallow = "?(defined(value)," + shallow + ",n)";
    EXPECT_EQ(Expand(shallow.c_str()), "x");
}

TEST_F(SpiceTemplate, TemplateTextIsNeverAFormat)
{
    SetField(parts.Find(W("R12"))->symbol, "value", "%s%n%d");
    // "\\%s" in the source is the template text \%s, which gives a plain %s.
    EXPECT_EQ(Expand("R %(1) $(value) \\%s"), "R in %s%n%d %s");
}

TEST_F(SpiceTemplate, ReportThatCannotBeCreatedDropsItsLinesAfterOneMessage)
{
    // The folder does not exist, so the report file cannot be made.
    nets.OpenCheckReport(folder.File(wxS("missing/dir/t.cir")));
    ASSERT_EQ(nets.GetFindings().size(), 1u);
    // Which file, and why.
    EXPECT_EQ(Str(nets.GetFindings()[0].text), "Ошибка записи в файл\nФайл " + Str(folder.File(wxS("missing/dir/t.tst"))) +
                                                   " не записан: папки " + Str(folder.File(wxS("missing/dir"))) + " нет.");
    EXPECT_EQ(nets.GetFindings()[0].style, MB_ICONINFORMATION);
    // The problem is kept as a finding rather than shown as a message.
    EXPECT_TRUE(messages.Messages().empty());
    Expand("%(9)");
    nets.CloseCheckReport(true);
    // The lost line still counts, yet no file is listed to show.
    EXPECT_EQ(nets.GetReportErrorCount(), 1);
    EXPECT_TRUE(nets.GetFilesToShow().empty());
}

TEST_F(SpiceTemplate, LongReportLinesAreCut)
{
    // A deck path without an extension: the report is that path with ".tst" added.
    const wxString deck = folder.File(wxS("long"));
    nets.OpenCheckReport(deck);
    // Counts as one error; the 2000 characters are cut to 1023, which the count line follows with
    // no line break between.
    nets.AddReportLine(wxString('x', 2000));
    nets.CloseCheckReport(false);
    const std::string text = ReadText(deck + wxS(".tst"));
    EXPECT_NE(text.find(std::string(1023, 'x') + "Найдено ошибок:1\n"), std::string::npos);
    EXPECT_EQ(text.find(std::string(1024, 'x')), std::string::npos);
}

}  // namespace
