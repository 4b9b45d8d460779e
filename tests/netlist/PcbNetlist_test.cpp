// The PCB netlists: the example file byte for byte, each format of a design
// with every case the board formats meet (golden files), supplies joined by
// name, the line-break rule, distinct Eagle positions, the Protel part blocks,
// and the board program reading our PADS-PCB files.
#include "PcbTestDesigns.h"
#include "ProgramRun.h"

#include <regex>

#include "netlist/Annotation.h"
#include "netlist/PcbNetlist.h"
#include "netlist/PcbNetlistWriter.h"
#include "objects/design_support.h"

using namespace netlist_test;

namespace {

class PcbNetlist : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    TempFolder folder;

    std::string Write(int format, const char* name = "out.net")
    {
        CNetList nets;
        const wxString path = folder.File(W(name));
        wxString error;
        EXPECT_TRUE(nets.WritePcbNetlist(format, design, path, &error)) << Str(error);
        return ReadText(path);
    }
    // The list refers to the build, which the fixture keeps.
    CNetList collected;
    CPcbDesign Collect()
    {
        collected.Build(design);
        return CollectPcbDesign(collected, design);
    }
};

TEST_F(PcbNetlist, TheTwoPartExampleIsWrittenByteForByte)
{
    MakeTwoPartExample(design);
    EXPECT_EQ(Write(PCB_FORMAT_PADS),
              "*PADS-PCB*\n*PART*\nR1      R0805\nC1      C0805\n\n*NET*\n"
              "*SIGNAL*  IN\nR1.1 C1.1\n*SIGNAL*  N000000\nR1.2 C1.2\n*END*\n");
    ExpectGolden(Write(PCB_FORMAT_PADS), "example.pads.net");
}

TEST_F(PcbNetlist, EachFormatOfTheBoardCasesMatchesItsGoldenFile)
{
    MakeBoardCases(design, folder.File(wxS("sub.dsn")));
    const struct {
        int format;
        const char* golden;
    } cases[] = {{PCB_FORMAT_PADS, "cases.pads.net"},
                 {PCB_FORMAT_EAGLE, "cases.eagle.scr"},
                 {PCB_FORMAT_PROTEL, "cases.protel.net"},
                 {PCB_FORMAT_TEXT, "cases.text.net"},
                 {17, "cases.text.net"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        ExpectGolden(Write(c.format), c.golden);
        // The format's own writer, asked directly, writes the same file and
        // names its extension.
        const auto writer = CPcbNetlistWriter::ForFormat(c.format);
        const wxString golden = W(c.golden);
        EXPECT_TRUE(golden.EndsWith(writer->GetExtension()));
        CNetList nets;
        const wxString path = folder.File(wxS("direct") + writer->GetExtension());
        ASSERT_TRUE(writer->Write(nets, design, path));
        ExpectGolden(ReadText(path), c.golden);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PcbNetlist, PartsAndNetsOfTheBoardCases)
{
    MakeBoardCases(design, folder.File(wxS("sub.dsn")));
    const CPcbDesign board = Collect();
    std::vector<std::string> parts;
    for (const CPcbPart& part : board.parts)
        parts.push_back(Str(part.GetDesignator()) + " " + Str(part.GetPackage()));
    // Walk order: the top sheets, then the instances; U1 once for its two
    // gates; RN parts without a package field.
    ASSERT_EQ(parts.size(), 48u);
    EXPECT_EQ(parts[0], "R1 R0805");
    EXPECT_EQ(parts[1], "U1 SO8");
    EXPECT_EQ(parts[2], "R2 R0805");
    EXPECT_EQ(parts[3], "C1 C0805");
    EXPECT_EQ(parts[4], std::string("RN1 ") + kNoPackageText);
    EXPECT_EQ(parts[44], "R1_H1 R0603");
    EXPECT_EQ(parts[45], "U1_H1 SO8");
    EXPECT_EQ(parts[46], "R1_H2 R0603");
    EXPECT_EQ(parts[47], "U1_H2 SO8");

    std::map<std::string, std::set<std::string>> nets;
    for (const CPcbNet& net : board.nets) {
        std::set<std::string>& pins = nets[Str(net.GetName())];
        for (const CPcbPin& pin : net.pins)
            EXPECT_TRUE(pins.insert(Str(pin.GetDesignator()) + "." + Str(pin.GetNumber())).second) << "repeated pin";
    }
    // One VCC for the board: the top supply, the hidden pins of every U1 and
    // the sub-design's own power objects; no hierarchical symbol pins.
    EXPECT_EQ(nets["VCC"], (std::set<std::string>{"R2.1", "U1.8", "R1_H1.1", "U1_H1.8", "R1_H2.1", "U1_H2.8"}));
    EXPECT_EQ(nets["GND"], (std::set<std::string>{"R2.2", "U1.4", "U1_H1.4", "U1_H2.4", "R1_H1.2", "U1_H1.1"}));
    EXPECT_EQ(nets["IN"], (std::set<std::string>{"R1.1", "C1.1"}));
    EXPECT_EQ(nets["WIDE"].size(), 40u);
    EXPECT_EQ(nets.count("h1_VCC") + nets.count("h2_VCC") + nets.count("h1_GND"), 0u);
}

TEST_F(PcbNetlist, EntriesBreakBeforePassing127Characters)
{
    const wxString nine = wxS("RN12345.1");  // 9 characters
    struct Case {
        const char* what;
        std::vector<wxString> entries;
        bool lineBreakOnly;
        std::vector<std::size_t> lineLengths;
    };
    const std::vector<wxString> thirteen(13, nine);  // 13*9 + 12 = 129
    const std::vector<wxString> twelve(12, nine);    // 12*9 + 11 = 119
    std::vector<wxString> upTo128(12, nine);          // 119, then 119 + 9 = 128 passes the test
    upTo128.push_back(wxS("A1234567.1"));            // 119 + 10 = 129 > 127: breaks
    std::vector<wxString> exactly(12, nine);
    exactly.push_back(wxS("A123456.1"));              // 119 + 9 = 128 > 127: breaks too
    std::vector<wxString> fits(12, nine);
    fits.push_back(wxS("A12345.1"));                  // 119 + 8 = 127: stays, line of 128
    const Case cases[] = {
        {"one line", twelve, false, {119}},
        {"thirteenth entry breaks", thirteen, false, {119, 9}},
        {"longer entry breaks", upTo128, false, {119, 10}},
        {"equal to the limit breaks", exactly, false, {119, 9}},
        {"blank not counted", fits, false, {128}},
        {"a first entry past the limit", {wxString(wxS('X'), 130), nine}, false, {0, 130, 9}},
        {"one to a line", {nine, nine, nine}, true, {9, 9, 9}},
        {"one to a line, long first", {wxString(wxS('X'), 128)}, true, {0, 128}},
        {"nothing", {}, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString text = JoinPinEntries(c.entries, c.lineBreakOnly);
        std::vector<std::size_t> lengths;
        std::stringstream lines(Str(text));
        std::string line;
        while (std::getline(lines, line))
            lengths.push_back(line.size());
        if (text.empty() || text.Last() == '\n')
            lengths.push_back(0);
        EXPECT_EQ(lengths, c.lineLengths);
    }
}

TEST_F(PcbNetlist, UnnamedNetsAreNumberedInTheOrderWrittenPerFile)
{
    // Net order: IN (named), then the unnamed nets; a one-pin unnamed net is
    // left out of the PADS file but counted in the text netlist.
    MakeTwoPartExample(design);
    CTavrinDoc& sheet = *design.GetSheet(0);
    const short res = Define(sheet, Definition{});
    CDrawMethod* r9 = PlacePart(sheet, res, 500, 100, "R9", "1k", "R0805");
    CDrawMethod* r8 = PlacePart(sheet, res, 500, 300, "R8", "1k", "R0805");
    Wire(sheet, Pins(r9)[1], Pins(r8)[1]);
    const std::string pads = Write(PCB_FORMAT_PADS);
    EXPECT_NE(pads.find("*SIGNAL*  N000000\nR1.2 C1.2\n"), std::string::npos);
    EXPECT_NE(pads.find("*SIGNAL*  N000001\nR9.2 R8.2\n"), std::string::npos);
    EXPECT_EQ(pads.find("R9.1\n"), std::string::npos);
    EXPECT_EQ(pads.find("N000002"), std::string::npos);
    // The text netlist also numbers the two one-pin nets.
    const std::string text = Write(PCB_FORMAT_TEXT);
    EXPECT_NE(text.find("NET  'N000003' =  "), std::string::npos);
    EXPECT_EQ(text.find("N000004"), std::string::npos);
}

TEST_F(PcbNetlist, ANetOfOnePinAndALabelIsOnlyInTheScriptAndTheTextNetlist)
{
    CTavrinDoc& sheet = *design.GetSheet(0);
    const short res = Define(sheet, Definition{});
    CDrawMethod* r1 = PlacePart(sheet, res, 100, 100, "R1", "1k", "R0805");
    Label(sheet, Pins(r1)[0], "LONE");
    EXPECT_EQ(Write(PCB_FORMAT_PADS).find("LONE"), std::string::npos);
    EXPECT_EQ(Write(PCB_FORMAT_PROTEL).find("LONE"), std::string::npos);
    EXPECT_NE(Write(PCB_FORMAT_EAGLE, "out.scr").find("SIGNAL LONE\n   R1 1\n   ;\n"), std::string::npos);
    EXPECT_NE(Write(PCB_FORMAT_TEXT).find("NET  'LONE' =  (R1,1)\n"), std::string::npos);
}

TEST_F(PcbNetlist, BlanksInNamesNeverSplitAPadsField)
{
    CTavrinDoc& sheet = *design.GetSheet(0);
    const short res = Define(sheet, Definition{});
    CDrawMethod* r1 = PlacePart(sheet, res, 100, 100, "R1", "1k", "R 0805");
    CDrawMethod* r2 = PlacePart(sheet, res, 100, 300, "R2", "1k", nullptr);
    Wire(sheet, Pins(r1)[0], Pins(r2)[0]);
    Label(sheet, Pins(r1)[0], "MY NET");
    const std::string pads = Write(PCB_FORMAT_PADS);
    EXPECT_NE(pads.find("R1      R_0805\n"), std::string::npos);
    EXPECT_NE(pads.find("R2      This_part_has_no_'Package'_attribute\n"), std::string::npos);
    EXPECT_NE(pads.find("*SIGNAL*  MY_NET\n"), std::string::npos);
}

// The files are written as UTF-8 straight from the wide texts: every
// character as the library's conversion writes it, tokens with each
// white-space character (as the C library tells it) made "_".
TEST(PcbText, WritesWhatTheLibraryConversionWrites)
{
    const wchar_t* texts[] = {
        L"",
        L"R1",
        L"a b\tc\nd\re\vf\fg",
        L"\u0420\u0435\u0437\u0438\u0441\u0442\u043e\u0440 1",  // Cyrillic
        L"\u00e9\u00df\u00a0\u00ff",                             // two-byte letters, no-break space
        L"\u20ac\u3000\u2003\u4e2d\uffff",                        // three bytes, wide blanks
        L"x\U0001F600y\U0010FFFF",                                // four bytes
        L"AB\u0436CD",                                            // ASCII after a wide character
    };
    for (const wchar_t* raw : texts) {
        const wxString text(raw);
        SCOPED_TRACE(Str(text));
        CPcbText plain;
        plain << "<" << text << '>';
        EXPECT_EQ(plain.Bytes(), "<" + Str(text) + ">");
        CPcbText token;
        token.AppendToken(text);
        EXPECT_EQ(token.Bytes(), Str(PcbToken(text)));
        EXPECT_EQ(token.Bytes().find(' '), std::string::npos);
    }
    // A half of a surrogate pair is written in three bytes, as the library
    // writes it; a value past the last character has no encoding and is
    // written as the replacement character.
    wxString odd(wxS("a"));
    odd.append(1, wxUniChar(0xD800u));
    odd.append(1, wxUniChar(0x110000u));
    odd.append(wxS("b"));
    CPcbText text;
    text << odd;
    EXPECT_EQ(text.Bytes(), "a\xED\xA0\x80\xEF\xBF\xBD" "b");
    CPcbText numbers;
    numbers.AppendInteger(0);
    numbers << ' ';
    numbers.AppendInteger(-1234567890123LL);
    EXPECT_EQ(numbers.Bytes(), "0 -1234567890123");
}

// Names outside ASCII: the part column and the 127-character lines count
// characters, not bytes, and each format writes the names in UTF-8.
TEST_F(PcbNetlist, NamesOutsideAsciiAreCountedByCharacters)
{
    CTavrinDoc& sheet = *design.GetSheet(0);
    const short res = Define(sheet, Definition{});
    PlacePart(sheet, res, 100, 100, "\xD0\xA0" "1", "1k", "\xD0\x9A\xD0\xBE\xD1\x80\xD0\xBF\xD1\x83\xD1\x81 0805");
    // Twenty designators of ten characters (18 bytes): entries of 12.
    const std::string ya = "\xD0\xAF\xD0\xAF\xD0\xAF\xD0\xAF\xD0\xAF\xD0\xAF\xD0\xAF\xD0\xAF";
    CDoublePoint previous;
    for (int i = 10; i < 30; ++i) {
        CDrawMethod* r = PlacePart(sheet, res, 100.0 + 60 * (i % 10), 400.0 + 100 * (i / 10), (ya + std::to_string(i)).c_str(), "1k", "R0805");
        if (i > 10)
            Wire(sheet, previous, Pins(r)[0]);
        previous = Pins(r)[0];
    }
    const std::string bus = "\xD0\xA8\xD0\x98\xD0\x9D\xD0\x90";  // four Cyrillic capitals
    Label(sheet, previous, (bus + " 1").c_str());

    const std::string pads = Write(PCB_FORMAT_PADS);
    // Two characters, six blanks; the package's blank made "_".
    EXPECT_NE(pads.find("\n\xD0\xA0" "1      \xD0\x9A\xD0\xBE\xD1\x80\xD0\xBF\xD1\x83\xD1\x81_0805\n"), std::string::npos)
        << pads;
    EXPECT_NE(pads.find("\n" + ya + "10 R0805\n"), std::string::npos);
    const std::size_t signal = pads.find("*SIGNAL*  " + bus + "_1\n");
    ASSERT_NE(signal, std::string::npos) << pads;
    // 9 entries of 12 characters and 8 blanks make 116; a tenth would pass 127.
    std::vector<int> entries;
    std::stringstream lines(pads.substr(signal));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.rfind("*", 0) != 0)
        entries.push_back(static_cast<int>(std::count(line.begin(), line.end(), ' ') + 1));
    EXPECT_EQ(entries, (std::vector<int>{9, 9, 2}));

    EXPECT_NE(Write(PCB_FORMAT_EAGLE, "out.scr").find("SIGNAL " + bus + "_1\n   " + ya + "10 1\n"), std::string::npos);
    const std::string protel = Write(PCB_FORMAT_PROTEL);
    EXPECT_NE(protel.find("(\n" + bus + " 1\n" + ya + "10-1\n" + ya + "11-1\n"), std::string::npos) << protel;
    EXPECT_NE(Write(PCB_FORMAT_TEXT).find("NET  '" + bus + " 1' =  (" + ya + "10,1),(" + ya + "11,1),"),
              std::string::npos);
}

// ---- the Eagle script: every part at its own place ---------------------------------

struct EaglePart {
    std::string name, package;
    double x, y;
};

// Reads the ADD lines ("ADD 'name' package R0 (x y);") and the SIGNAL commands
// ("SIGNAL name" then "element pad" lines up to ";") of a script.
void ParseEagle(const std::string& script, std::vector<EaglePart>& parts,
                std::map<std::string, std::vector<std::string>>& signals)
{
    static const std::regex add(R"(^ADD '((?:[^']|'')*)' (\S+) R0 \((-?[0-9]+\.[0-9]+) (-?[0-9]+\.[0-9]+)\);$)");
    static const std::regex pin(R"(^   (\S+) (\S+)$)");
    std::stringstream lines(script);
    std::string line, signal;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!signal.empty()) {
            if (line == "   ;")
                signal.clear();
            else if (std::regex_match(line, m, pin))
                signals[signal].push_back(m[1].str() + "." + m[2].str());
            else
                ADD_FAILURE() << "not a pin line: " << line;
        } else if (std::regex_match(line, m, add)) {
            // The numbers are read without the locale: "0.1" always.
            std::istringstream x(m[3].str()), y(m[4].str());
            x.imbue(std::locale::classic());
            y.imbue(std::locale::classic());
            EaglePart part{m[1].str(), m[2].str(), 0, 0};
            x >> part.x;
            y >> part.y;
            parts.push_back(part);
        } else if (line.rfind("SIGNAL ", 0) == 0) {
            signal = line.substr(7);
            EXPECT_EQ(signals.count(signal), 0u) << "signal twice: " << signal;
        } else {
            EXPECT_TRUE(line.empty()) << "unexpected line: " << line;
        }
    }
    EXPECT_TRUE(signal.empty()) << "unterminated SIGNAL";
}

TEST_F(PcbNetlist, EagleScriptPutsEveryPartAtItsOwnPlaceOnTheTenthInchGrid)
{
    MakeResistorChain(design, 200, 2);
    const std::string script = Write(PCB_FORMAT_EAGLE, "out.scr");
    std::vector<EaglePart> parts;
    std::map<std::string, std::vector<std::string>> signals;
    ParseEagle(script, parts, signals);
    ASSERT_EQ(parts.size(), 200u);
    std::set<std::pair<long, long>> places;
    for (const EaglePart& part : parts) {
        const long x = std::lround(part.x * 10), y = std::lround(part.y * 10);
        EXPECT_NEAR(part.x * 10, static_cast<double>(x), 1e-9) << part.name;  // on the grid
        EXPECT_TRUE(places.insert({x, y}).second) << part.name << " shares its place";
    }
    // The tenth part starts the second row; the 82nd the tenth row.
    EXPECT_EQ(parts[9].x, 0.1);
    EXPECT_EQ(parts[9].y, 0.2);
    EXPECT_EQ(parts[81].x, 0.1);
    EXPECT_EQ(parts[81].y, 1.0);
    EXPECT_NE(script.find("ADD 'R82' 1206 R0 (0.1 1.0);\n"), std::string::npos);
    // Every pin of the chain is in one signal.
    std::size_t pins = 0;
    for (const auto& [name, list] : signals)
        pins += list.size();
    EXPECT_EQ(pins, 400u);
}

// ---- the Protel part blocks -----------------------------------------------------------

struct ProtelPart {
    std::string designator, package, value;
};

// The part blocks: "[", designator, footprint, value, three empty lines, "]".
std::vector<ProtelPart> ParseProtelParts(const std::string& text)
{
    std::vector<ProtelPart> parts;
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "[")
            continue;
        EXPECT_LT(i + 7, lines.size());
        if (i + 7 >= lines.size())
            break;
        EXPECT_EQ(lines[i + 4] + lines[i + 5] + lines[i + 6], "");
        EXPECT_EQ(lines[i + 7], "]");
        parts.push_back({lines[i + 1], lines[i + 2], lines[i + 3]});
        i += 7;
    }
    return parts;
}

TEST_F(PcbNetlist, ProtelPartBlocksHoldDesignatorPackageAndValue)
{
    MakeBoardCases(design, folder.File(wxS("sub.dsn")));
    const std::vector<ProtelPart> parts = ParseProtelParts(Write(PCB_FORMAT_PROTEL));
    const CPcbDesign board = Collect();
    ASSERT_EQ(parts.size(), board.parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].designator, Str(board.parts[i].GetDesignator()));
        EXPECT_EQ(parts[i].package, Str(board.parts[i].GetPackage()));
    }
    EXPECT_EQ(parts[0].value, "10k");
    EXPECT_EQ(parts[1].value, "LM358");
}

TEST_F(PcbNetlist, AFileThatCannotBeWrittenIsAFailure)
{
    MakeTwoPartExample(design);
    CNetList nets;
    wxString error;
    EXPECT_FALSE(nets.WritePcbNetlist(PCB_FORMAT_PADS, design, folder.File(wxS("no/such/folder/out.net")), &error));
    EXPECT_FALSE(error.empty());
}

// ---- the board program reads our PADS-PCB and Protel files ------------------------------

// What pcb-rnd kept of an imported netlist: the placed parts and the nets
// with their "designator-pin" connections.
struct BoardImport {
    std::set<std::string> parts;
    std::map<std::string, std::set<std::string>> nets;
    std::string log;
};

BoardImport ImportIntoBoard(const std::string& folder, const std::string& plugin, const std::string& netlist)
{
    BoardImport result;
    const std::string actions = folder + "/actions.txt";
    std::ofstream(actions) << "ImportSch(setup," << plugin << "," << netlist << ")\nImportSch()\n"
                           << "SaveTo(LayoutAs, board.lht)\n";
    std::remove((folder + "/board.lht").c_str());
    const ProgramResult run = RunProgram("pcb-rnd", {"--gui", "batch"}, folder, actions);
    result.log = run.output;
    EXPECT_TRUE(run.started);
    std::ifstream in(folder + "/board.lht");
    EXPECT_TRUE(in.good()) << run.output;
    static const std::regex refdes(R"(^\s*refdes=(\S+)\s*$)");
    static const std::regex net(R"(^\s*ha:(\S+) \{\s*$)");
    static const std::regex conn(R"(^\s*li:conn \{(.*)\}\s*$)");
    bool inNetlist = false;
    std::string current;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.find("ha:netlists {") != std::string::npos) {
            inNetlist = true;
        } else if (inNetlist && line.find("ha:layer_stack") != std::string::npos) {
            inNetlist = false;
        } else if (!inNetlist && std::regex_match(line, m, refdes)) {
            result.parts.insert(m[1].str());
        } else if (inNetlist && std::regex_match(line, m, net)) {
            current = m[1].str();
        } else if (inNetlist && std::regex_match(line, m, conn)) {
            std::stringstream items(m[1].str());
            for (std::string item; std::getline(items, item, ';');) {
                item.erase(0, item.find_first_not_of(' '));
                item.erase(item.find_last_not_of(' ') + 1);
                if (!item.empty())
                    result.nets[current].insert(item);
            }
        }
    }
    return result;
}

// Every written part stands on the board and every net of two pins or more
// is there with exactly its pins.
void ExpectBoardHoldsEverything(const CPcbDesign& board, const BoardImport& import, bool parts)
{
    if (parts) {
        // A part whose footprint the program does not have is read and only
        // warned about (sub-designs keep their own packages).
        std::set<std::string> expected;
        for (const CPcbPart& part : board.parts) {
            const std::string designator = Str(PcbToken(part.GetDesignator()));
            expected.insert(designator);
            if (!import.parts.count(designator)) {
                EXPECT_NE(import.log.find("can't open " + Str(PcbToken(part.GetPackage())) + " for reading"),
                          std::string::npos)
                    << designator << " is missing:\n" << import.log;
            }
        }
        for (const std::string& placed : import.parts)
            EXPECT_TRUE(expected.count(placed)) << placed;
    }
    std::map<std::string, std::set<std::string>> expected;
    int unnamed = 0;
    for (const CPcbNet& net : board.nets) {
        if (net.pins.size() < 2)
            continue;
        std::set<std::string>& pins = expected[Str(net.IsNamed() ? net.GetName() : UnnamedNetName(unnamed++))];
        for (const CPcbPin& pin : net.pins)
            pins.insert(Str(pin.GetDesignator()) + "-" + Str(pin.GetNumber()));
    }
    EXPECT_EQ(import.nets.size(), expected.size());
    EXPECT_TRUE(import.nets == expected) << import.log;
}

// Gives every placed symbol a footprint the board program has, so that
// every part is placed (unknown footprints are only warned about).
void UseKnownFootprints(CTavrinMultiDoc& design)
{
    for (int s = 0; s < design.GetSheetCount(); ++s)
        for (CDrawingObject* object : design.GetSheet(s)->GetObjects())
            if (object->GetKind() == KIND_SYMBOL) {
                auto* symbol = static_cast<CDrawMethod*>(object);
                auto& fields = symbol->GetFields();
                fields.erase(std::remove_if(fields.begin() + 2, fields.end(),
                                            [](const CDrawMethodField& f) { return f.description.CmpNoCase(wxS("package")) == 0; }),
                             fields.end());
                AddField(symbol, "Package", "1206");
            }
}

class BoardProgram : public PcbNetlist {
protected:
    void SetUp() override
    {
        if (!HasProgram("pcb-rnd"))
            GTEST_SKIP() << "pcb-rnd is not installed";
    }
    void CheckPads(bool parts = true)
    {
        Write(PCB_FORMAT_PADS, "board.net");
        const BoardImport import = ImportIntoBoard(Str(folder.Path()), "pads_net", "board.net");
        ExpectBoardHoldsEverything(Collect(), import, parts);
    }
};

TEST_F(BoardProgram, ReadsThePadsNetlistOfEachExampleDesign)
{
    std::size_t parts = 0;
    for (const char* name : {"amplifier.dsn", "filter.dsn", "opamp.dsn"}) {
        SCOPED_TRACE(name);
        CTavrinMultiDoc example;
        ASSERT_NE(example.LoadDesignFile(W(PELMAR_SOURCE_DIR) + wxS("/examples/") + W(name)),
                  CTavrinMultiDoc::READ_CANNOT_OPEN);
        NumberSymbols(example);  // the board program refuses designators with "?"
        UseKnownFootprints(example);
        CNetList nets;
        const wxString path = folder.File(wxS("board.net"));
        ASSERT_TRUE(nets.WritePcbNetlist(PCB_FORMAT_PADS, example, path));
        const CPcbDesign board = CollectPcbDesign(nets, example);
        parts += board.parts.size();
        ExpectBoardHoldsEverything(board, ImportIntoBoard(Str(folder.Path()), "pads_net", "board.net"), true);
    }
    EXPECT_GT(parts, 10u);
}

TEST_F(BoardProgram, ReadsThePadsNetlistOfAThousandParts)
{
    MakeResistorChain(design, 1000, 10);
    CheckPads();
}

TEST_F(BoardProgram, ReadsThePadsNetlistOfTheBoardCases)
{
    MakeBoardCases(design, folder.File(wxS("sub.dsn")));
    UseKnownFootprints(design);
    CheckPads();
}

TEST_F(BoardProgram, ReadsTheNetsOfTheProtelNetlist)
{
    // The board program knows only the nets of this Protel form; its part
    // blocks are checked by ProtelPartBlocksHoldDesignatorPackageAndValue.
    MakeBoardCases(design, folder.File(wxS("sub.dsn")));
    Write(PCB_FORMAT_PROTEL, "board.net");
    ExpectBoardHoldsEverything(Collect(), ImportIntoBoard(Str(folder.Path()), "protel_net", "board.net"), false);
}

}  // namespace
