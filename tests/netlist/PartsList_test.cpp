// The parts list: grouping by description line, the text layout's columns,
// both CSV forms (read back through Python's csv module), the walk over
// sheets and sub-designs, and the golden files of the board cases.
#include "PcbTestDesigns.h"
#include "ProgramRun.h"

#include <wx/filefn.h>

#include "netlist/PartsList.h"
#include "objects/design_support.h"

using namespace netlist_test;

namespace {

class PartsList : public NetlistSheetTest {
protected:
    std::string List(int format, bool allAttributes = false, bool allSheets = true, bool subDesigns = false)
    {
        CPartsList list;
        list.Build(allSheets, allAttributes, false, subDesigns, design, format);
        const std::string text = Str(list.Format(format));
        unnumbered = list.GetUnnumberedFound();
        return text;
    }
    bool unnumbered = false;
};

// A finished group of the text layout: the last line of the reference cell
// (of width column) padded to column 25, the count and the line.
std::string Row(const std::string& cell, std::size_t column, int count, const std::string& line)
{
    char number[8];
    std::snprintf(number, sizeof number, "%3d", count);
    return cell + std::string(column < 25 ? 25 - column : 0, ' ') + "   " + number + "   " + line + "\n";
}
const std::string kHeader = "====+  Parts List for   +====\n\n";

TEST_F(PartsList, GroupsByNameInOrdinalOrderWithColumnsAndCounts)
{
    PlacePart(sheet, res, 100, 100, "R1", "10k", "R0805");
    PlacePart(sheet, res, 100, 300, "R3", "1k", "R0805");
    PlacePart(sheet, res, 100, 500, "R2", "10k", "R0805");
    EXPECT_EQ(List(PARTS_LIST_TEXT), kHeader + Row("R1,R2", 5, 2, "10k") + Row("R3", 2, 1, "1k"));
    EXPECT_EQ(List(PARTS_LIST_CSV), "Reference,Quantity,Name,Description,Package\n"
                                    "\"R1,R2\",2,10k\n"
                                    "\"R3\",1,1k\n");
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV), "Reference;Quantity;Name;Description;Package\n"
                                              "R1,R2;2;10k\n"
                                              "R3;1;1k\n");
    EXPECT_EQ(List(7), List(PARTS_LIST_TEXT));
    EXPECT_FALSE(unnumbered);
}

TEST_F(PartsList, ALongReferenceCellWrapsAtColumn24)
{
    // "R10" and ",R11" to ",R15" end at column 23; the comma after R15 is at
    // column 24 and stays there, R16 starts the next line.
    for (int i = 10; i < 18; ++i)
        PlacePart(sheet, res, 100.0 + 60 * i, 100, ("R" + std::to_string(i)).c_str(), "1k", nullptr);
    EXPECT_EQ(List(PARTS_LIST_TEXT), kHeader + "R10,R11,R12,R13,R14,R15,\n" + Row("R16,R17", 7, 8, "1k"));
}

TEST_F(PartsList, ADesignatorThatEndsAtColumn24StartsTheNextLineWithoutAComma)
{
    const char* refs[] = {"X23456789012", "Y2345678901", "Z1"};  // 12 + 1 + 11 = 24
    for (int i = 0; i < 3; ++i)
        PlacePart(sheet, res, 100.0 + 60 * i, 100, refs[i], "1k", nullptr);
    EXPECT_EQ(List(PARTS_LIST_TEXT), kHeader + "X23456789012,Y2345678901\n" + Row("Z1", 2, 3, "1k"));
}

TEST_F(PartsList, APackageOfTwoPartsIsOneEntry)
{
    const short dual = Define(sheet, DualGate());
    PlacePart(sheet, dual, 100, 100, "U1", "LM358", "SO8", 0);
    PlacePart(sheet, dual, 100, 300, "U1", "LM358", "SO8", 1);
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV), "Reference;Quantity;Name;Description;Package\nU1;1;LM358\n");
}

TEST_F(PartsList, EveryGroupListsAllItsDesignators)
{
    // R1 twice with different names, and a symbol without a Name value: the
    // second R1 is still listed and counted, and the nameless group stands
    // alone.
    PlacePart(sheet, res, 100, 100, "R1", "10k", nullptr);
    PlacePart(sheet, res, 100, 300, "R1", "1k", nullptr);
    PlacePart(sheet, res, 100, 500, "R7", "", nullptr);
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV), "Reference;Quantity;Name;Description;Package\n"
                                              "R7;1;\n"
                                              "R1;1;10k\n"
                                              "R1;1;1k\n");
}

TEST_F(PartsList, FieldsAreQuotedAsCsvReadersExpect)
{
    PlacePart(sheet, res, 100, 100, "R1", "10k, 1%", "R0805");
    PlacePart(sheet, res, 100, 300, "R2", "say \"hi\"", "R0805");
    PlacePart(sheet, res, 100, 500, "R3", "a;b", "R0805");
    // Groups follow their lines as written, quotes included.
    EXPECT_EQ(List(PARTS_LIST_CSV), "Reference,Quantity,Name,Description,Package\n"
                                    "\"R1\",1,\"10k, 1%\"\n"
                                    "\"R2\",1,\"say \"\"hi\"\"\"\n"
                                    "\"R3\",1,a;b\n");
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV), "Reference;Quantity;Name;Description;Package\n"
                                              "R3;1;\"a;b\"\n"
                                              "R2;1;\"say \"\"hi\"\"\"\n"
                                              "R1;1;10k, 1%\n");
    EXPECT_EQ(CPartsList::QuoteField(wxS("two\nlines"), ','), wxS("\"two\nlines\""));
}

TEST_F(PartsList, AllAttributesFillTheColumnsByTheirNames)
{
    CDrawMethod* r1 = PlacePart(sheet, res, 100, 100, "R1", "10k", "R0805");
    AddField(r1, "Tolerance", "1%");
    CDrawMethod* r2 = PlacePart(sheet, res, 100, 300, "R2", "10k", nullptr);
    AddField(r2, "tolerance", "5%");
    AddField(r2, "Secret", "x");
    r2->GetFields().back().type = SHOW_NEVER;
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV, true), "Reference;Quantity;Name;Description;Package;Tolerance\n"
                                                    "R2;1;10k;;;5%\n"
                                                    "R1;1;10k;;R0805;1%\n");
}

TEST_F(PartsList, OnlyTheCurrentSheetUnlessAllSheets)
{
    PlacePart(sheet, res, 100, 100, "R1", "1k", nullptr);
    CTavrinDoc& two = *design.InsertSheet(1, nullptr);
    PlacePart(two, Define(two, Definition{}), 100, 100, "R2", "1k", nullptr);
    design.SetCurrentIndex(0);
    EXPECT_NE(List(PARTS_LIST_CSV, false, true).find("\"R1,R2\",2,1k"), std::string::npos);
    EXPECT_NE(List(PARTS_LIST_CSV, false, false).find("\"R1\",1,1k"), std::string::npos);
}

TEST_F(PartsList, AnUnnumberedSymbolIsListedAndFlagged)
{
    PlacePart(sheet, res, 100, 100, "R?", "1k", nullptr);
    EXPECT_NE(List(PARTS_LIST_TEXT).find("R?     "), std::string::npos);
    EXPECT_TRUE(unnumbered);
}

TEST_F(PartsList, SubDesignPartsCarryTheInstanceInTheirDesignators)
{
    const wxString sub = folder.File(wxS("sub.dsn"));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, [](CTavrinDoc& inner) {
        PlacePart(inner, Define(inner, Definition{}), 100, 100, "R1", "1k", nullptr);
    }));
    PlaceSubDesign(sheet, sub, 400, 100, "H1");
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV, false, true, true),
              "Reference;Quantity;Name;Description;Package\nR1_H1;1;1k\n");
    EXPECT_EQ(List(PARTS_LIST_SEMICOLON_CSV, false, true, false), "Reference;Quantity;Name;Description;Package\n");
}

TEST_F(PartsList, ASubDesignThatHoldsItselfStopsAtTheLimit)
{
    // The sub-design places itself twice: without a limit on the instances
    // the walk would double at every level.
    const wxString sub = folder.File(wxS("self.dsn"));
    const auto fill = [&sub](CTavrinDoc& inner) {
        PlacePart(inner, Define(inner, Definition{}), 100, 100, "R1", "1k", nullptr);
        if (wxFileExists(sub)) {
            PlaceSubDesign(inner, sub, 400, 100, "A");
            PlaceSubDesign(inner, sub, 400, 300, "B");
        }
    };
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, fill));
    ASSERT_TRUE(WriteSubDesign(sub, {"P"}, fill));  // now it places itself
    PlaceSubDesign(sheet, sub, 400, 100, "H1");
    CPartsList list;
    list.Build(true, false, false, true, design, PARTS_LIST_TEXT);
    EXPECT_LE(list.GetEntries().size(), static_cast<std::size_t>(CNetList::kMaxWalkEntries));
    std::size_t limits = 0;
    for (const auto& entry : list.GetReport().Entries())
        limits += entry.id == CPartsList::kDepthMessage;
    // Both symbols of the deepest sub-design met at the depth limit.
    EXPECT_EQ(limits, 2u) << Str(list.GetReport().AllText());
}

// Sub-designs are walked 100 levels below the top design and one further;
// every hierarchical symbol met on a sheet deeper than that is skipped and
// reported once. The walk's limit of instances (which a design holding
// itself more than once would otherwise multiply past) is reported once, and
// only when the depth was not.
TEST_F(PartsList, EachSymbolAtTheDepthLimitIsReported)
{
    const struct {
        int selves;  // how often the sub-design places itself
        int leaves;  // how often the top design places a sub-design without sub-designs
        std::size_t messages;
    } cases[] = {
        {1, 0, 1},
        {2, 0, 2},
        {3, 0, 3},
        {0, CPartsList::kMaxWalkEntries + 1, 1},  // two symbols past the limit, one message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selves << " selves, " << c.leaves << " leaves");
        CTavrinMultiDoc top;
        CTavrinDoc& topSheet = *top.GetSheet(0);
        const wxString sub = folder.File(wxString::Format(wxS("self%d.dsn"), c.selves));
        const auto fill = [&](CTavrinDoc& inner) {
            PlacePart(inner, Define(inner, Definition{}), 100, 100, "R1", "1k", nullptr);
            if (wxFileExists(sub))
                for (int i = 0; i < c.selves; ++i)
                    PlaceSubDesign(inner, sub, 400, 100 + 200.0 * i, std::string(1, static_cast<char>('A' + i)).c_str());
        };
        ASSERT_TRUE(WriteSubDesign(sub, {"P"}, fill));
        ASSERT_TRUE(WriteSubDesign(sub, {"P"}, fill));  // now it places itself
        if (c.selves > 0)
            PlaceSubDesign(topSheet, sub, 400, 100, "H");
        for (int i = 0; i < c.leaves; ++i)
            PlaceSubDesign(topSheet, sub, 400, 100 + 200.0 * i, ("H" + std::to_string(i)).c_str());
        CPartsList list;
        list.Build(true, false, false, true, top, PARTS_LIST_TEXT);
        // (Loading a design that places itself also says so, message 1904.)
        std::vector<unsigned> ids = list.GetReport().Ids();
        std::erase(ids, 1904u);
        EXPECT_EQ(ids, std::vector<unsigned>(c.messages, CPartsList::kDepthMessage)) << Str(list.GetReport().AllText());
        // One R1 for every sub-design walked: the top design and at most kMaxWalkEntries - 1 others.
        EXPECT_EQ(list.GetEntries().size(), static_cast<std::size_t>(CPartsList::kMaxWalkEntries - 1));
    }
}

TEST_F(PartsList, TheBoardCasesMatchTheirGoldenFiles)
{
    CTavrinMultiDoc cases;
    MakeBoardCases(cases, folder.File(wxS("sub.dsn")));
    for (int format : {PARTS_LIST_TEXT, PARTS_LIST_CSV, PARTS_LIST_SEMICOLON_CSV}) {
        CPartsList list;
        list.Build(true, true, false, true, cases, format);
        ExpectGolden(Str(list.Format(format)), "cases.parts" + std::to_string(format) + ".txt");
    }
}

// Python's csv module reads the file back into the cells we meant.
std::vector<std::vector<std::string>> ReadWithPython(const std::string& folder, const std::string& file, char delimiter)
{
    const std::string script = "import csv,sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                               "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                               "        sys.stdout.write('\\x1f'.join(row) + '\\x1e')\n";
    const ProgramResult run = RunProgram("python3", {"-c", script, file, std::string(1, delimiter)}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::vector<std::string>> rows;
    std::stringstream records(run.output);
    for (std::string record; std::getline(records, record, '\x1e');) {
        std::vector<std::string> cells;
        std::stringstream fields(record);
        for (std::string cell; std::getline(fields, cell, '\x1f');)
            cells.push_back(cell);
        if (!record.empty() && record.back() == '\x1f')
            cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(PartsList, BothCsvFormsReadBackWithTheSameCells)
{
    if (!HasProgram("python3"))
        GTEST_SKIP() << "python3 is not installed";
    CDrawMethod* r1 = PlacePart(sheet, res, 100, 100, "R1", "10k, 1%", "R0805");
    AddField(r1, "Note", "say \"hi\"; twice");
    PlacePart(sheet, res, 100, 300, "R2", "10k, 1%", "R0805");
    PlacePart(sheet, res, 100, 500, "R3", "plain", "R;0603");
    const std::vector<std::vector<std::string>> expected = {
        {"Reference", "Quantity", "Name", "Description", "Package", "Note"},
        {"R2", "1", "10k, 1%", "", "R0805"},
        {"R1", "1", "10k, 1%", "", "R0805", "say \"hi\"; twice"},
        {"R3", "1", "plain", "", "R;0603"},
    };
    for (const auto& [format, delimiter] : {std::pair{PARTS_LIST_CSV, ','}, std::pair{PARTS_LIST_SEMICOLON_CSV, ';'}}) {
        SCOPED_TRACE(delimiter);
        CPartsList list;
        list.Build(true, true, false, false, design, format);
        ASSERT_TRUE(list.WriteFile(format, folder.File(wxS("list.csv"))));
        EXPECT_EQ(ReadWithPython(Str(folder.Path()), "list.csv", delimiter), expected);
    }
}

}  // namespace
