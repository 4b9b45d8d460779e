// The deck check before an analysis: line lengths, included model files in
// the simulator's folder, source lines, source names and the size advice.
// Each deck comes from a part whose prolog and template give the lines.
#include "SpiceTestSupport.h"

#include <wx/filename.h>

using namespace netlist_test;

namespace {

// Fixture that writes decks from parts on the sheet, with a simulator folder "Mirx1" inside the
// temporary folder. Model files are placed in that folder, and its lib subfolder is created in
// SetUp for the "lib\q.MD" include.
class DeckCheck : public NetlistSheetTest {
protected:
    // This is built from folder, a base-class member, so the folder already exists when this line
    // runs.
    wxString simulator = folder.File(wxS("Mirx1"));
    bool dialogShown = false;
    // One advice record is kept over all Runs of a test, so advice already given is not repeated
    // on the next Run.
    CSpiceAdvice advice;

    void SetUp() override
    {
        wxFileName::Mkdir(simulator + wxS("/lib"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    // A part R1 with the prolog (its backslashes escaped for the template)
    // and element template given.
    void Part(const std::string& prolog, const std::string& element = "R1 1 0 1k", double x = 100)
    {
        // Every part is R1 at y=100. The tests that change parts clear the sheet first.
        CDrawMethod* part = Place(sheet, res, x, 100, "R1");
        std::string escaped;
        // The backslashes are doubled so the template's escaping gives back the single backslash
        // of ".include .\bjt.md".
        for (const char c : prolog)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        // An empty prolog leaves the prolog field unset rather than empty.
        if (!prolog.empty())
            SetField(part, "$$SPICE_PROLOG", escaped.c_str());
        SetField(part, "$$SPICE", element.c_str());
    }
    void Model(const char* name, const std::string& text) { WriteBytes(simulator + wxS("/") + W(name), text); }
    // The transient writer's result; the dialog accepts.
    int Run()
    {
        CSpiceDeckWriter nets(&sheet);
        nets.SetSimulator(CSimulatorPlace::In(simulator));
        nets.SetAdvice(advice);  // one record for the test's runs, as for a program run
        deck = folder.File(wxS("check.cir"));
        const int result = RunAnalysis(nets, TranAnalysis(), design, deck, [this](CAnalysisParameters&, const CAnalysisLists& l) {
            dialogShown = true;
            lists = l;
            return true;
        });
        sources = nets.GetSourceNames();
        voltageSources = nets.GetVoltageSourceNames();
        findings = nets.GetFindings();
        // The check tells its caller; it shows nothing itself.
        EXPECT_TRUE(messages.Messages().empty());
        return result;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const CDeckFinding& f : findings)
            texts.push_back(Str(f.text));
        return texts;
    }
    wxString deck;
    CAnalysisLists lists;
    std::vector<wxString> sources, voltageSources;
    std::vector<CDeckFinding> findings;
};

TEST_F(DeckCheck, LinesOfEightyCharactersFail)
{
    // One star plus 78 characters makes 79, which passes. The next part's 80 fails.
    Part("*" + std::string(78, 'x'));  // 79 visible characters
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(findings.empty());

    EXPECT_TRUE(dialogShown);
    dialogShown = false;
    sheet.SelectAll();
    sheet.DeleteSelection();
    Part("*" + std::string(79, 'y'));  // 80
    // A failed check returns -1 before the dialog. The finding carries an information icon even
    // so.
    EXPECT_EQ(Run(), -1);
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(findings.size(), 1u);
    // Header 0, "* Circuit" 1, then the prologs in ordinal order.
    EXPECT_EQ(Texts()[0], "Длина 2 строки \n*" + std::string(79, 'y') + "\nболее 80 символов");
    EXPECT_EQ(findings[0].style, MB_ICONINFORMATION);
    const std::string text = ReadText(deck);
    EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");  // finished without analysis lines
}

TEST_F(DeckCheck, IncludedModelFiles)
{
    // Valid model text: a "+" continuation after blanks and a tab before an upper-case .MODEL are
    // accepted. The amplifier text shows that comments and blank lines around a .subckt pass in an
    // sc file.
    const std::string good = "* bipolar\n.model q1 npn(bf=100)\n  + is=1e-14\n\t.MODEL q2 pnp\n";
    Model("bjt.md", good);
    Model("lib/q.MD", good);
    Model("amp.sc", "* amplifier\n.subckt amp a b\n\nr1 a b 1k\n.ends\n* after\n\n");
    Model("bad_first.sc", ".param x=1\n.subckt amp a b\n.ends\n");
    Model("after_ends.sc", ".subckt amp a b\n.ends\nr1 a b 1\n");
    Model("no_ends.sc", ".subckt amp a b\nr1 a b 1\n");
    Model("empty_line.md", ".model q1 npn\n\n");
    Model("param.md", ".param x=1\n");
    Model("long.md", ".model q1 npn " + std::string(70, 'x') + "\n");
    const std::string dir = Str(simulator);
    const struct {
        const char* include;
        int result;
        std::vector<std::string> messages;
    } cases[] = {
        {".include .\\bjt.md", 0, {}},
        {".INCLUDE .\\lib\\q.MD", 0, {}},
        {".incl .\\amp.sc", 0, {}},
        {".include bjt.md", -1, {"Отсутствует или поврежден файл: " + dir + "bjt.md"}},
        {".include .\\nothere.md", -1, {"Отсутствует или поврежден файл: " + dir + "/nothere.md"}},
        {".include .\\bjt.lib", -1, {"Файл: " + dir + "/bjt.lib\n должен иметь расширение md или sc"}},
        {".include .\\bad_first.sc", -1, {"Ошибка команды .subckt в строке: .param x=1\n"}},
        {".include .\\after_ends.sc", -1, {"Ошибка команды .ends"}},
        {".include .\\no_ends.sc", -1, {"Ошибка команды .ends"}},
        {".include .\\empty_line.md", -1, {"Ошибка символа (. или +) в строке: \n"}},
        {".include .\\param.md", -1, {"Ошибка команды .model в строке: .param x=1\n"}},
        {".include .\\long.md", -1, {"Длина строки более 80 символов: .model q1 npn " + std::string(70, 'x') + "\n"}},
    };
    for (const auto& c : cases) {
        sheet.SelectAll();
        sheet.DeleteSelection();
        findings.clear();
        Part(c.include);
        EXPECT_EQ(Run(), c.result) << c.include;
        EXPECT_EQ(Texts(), c.messages) << c.include;
    }
}

TEST_F(DeckCheck, TooManyModelLinesOnlyInform)
{
    std::string text;
    // 80 .model lines give five identical findings, yet the result stays 0 and the dialog still
    // shows: this advice only informs.
    for (int i = 0; i < 80; ++i)
        text += ".model q" + std::to_string(i) + " npn\n";
    Model("big.md", text);
    Part(".include .\\big.md");
    EXPECT_EQ(Run(), 0);
    const std::vector<std::string> expected(5, "Слишком сложная модель в md-файле: " + Str(simulator) + "/big.md");
    EXPECT_EQ(Texts(), expected);
    EXPECT_TRUE(dialogShown);
}

TEST_F(DeckCheck, SourceLinesNeedABlankAndGiveTheSourceNames)
{
    Part("", "V1 1 0 5");
    CDrawMethod* i2 = Place(sheet, res, 300, 100, "R2");
    // Source names are taken from the element line, lower-cased and with leading blanks dropped. "
    // vIn" becomes vin.
    SetField(i2, "$$SPICE", "I2 3 0 1m");
    CDrawMethod* v3 = Place(sheet, res, 500, 100, "R3");
    SetField(v3, "$$SPICE", "  vIn 4 0 1");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(sources, (std::vector<wxString>{W("v1"), W("i2"), W("vin")}));
    EXPECT_EQ(voltageSources, (std::vector<wxString>{W("v1"), W("vin")}));
    // The current list is built from the voltage sources only, so I2 is left out.
    EXPECT_EQ(Str(lists.currents), "\r\ni(v1) i(vin) ");

    CDrawMethod* bad = Place(sheet, res, 700, 100, "R4");
    // The earlier parts stay on the sheet, so the only finding is this line with no blank after
    // the name.
    SetField(bad, "$$SPICE", "Vx");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"В строке с источником после имени нет пробела"});
}

TEST_F(DeckCheck, SizeAdviceIsShownOncePerProgramRun)
{
    std::string lines;
    // There are 190 comment lines, and the final newline is removed so the prolog ends without
    // one.
    for (int i = 0; i < 190; ++i)
        lines += "* line\n";
    lines.pop_back();
    Part(lines);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Слишком сложная схема для учебного задания"});
    findings.clear();
    // The same advice record has already shown this, so the second Run gives nothing.
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(findings.empty());
}

TEST_F(DeckCheck, ElementAdviceCountsAThirdOfTheALines)
{
    // Builds elements r-lines followed by aLines a-lines, with the trailing newline dropped.
    const auto deckOf = [](int elements, int aLines) {
        std::string lines;
        for (int i = 0; i < elements; ++i)
            lines += "r" + std::to_string(i) + " 1 0 1\n";
        for (int i = 0; i < aLines; ++i)
            lines += "a" + std::to_string(i) + " 1 0 x\n";
        lines.pop_back();
        return lines;
    };
    // 29 + 1 element line of the part itself, plus 24 / 3: not above 38.
    Part(deckOf(29, 24));
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(findings.empty());
    sheet.SelectAll();
    sheet.DeleteSelection();
    Part(deckOf(29, 27));  // 30 + 9 = 39
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Число элементов слишком велико для учебного задания"});
}

}  // namespace
