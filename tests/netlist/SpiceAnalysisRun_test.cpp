// The analysis run the editor's commands and these tests share: where its
// deck goes, and the order in which it asks its caller (what it found, the
// values, the files to show, the simulator's start), answered by a script.
#include "SpiceTestSupport.h"

#include <wx/filename.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AppServices.h"
#include "platform/FileSizeLimit.h"
#include "platform/WriteTarget.h"

using namespace netlist_test;

namespace {

// Puts value in place of the text of every element named element (an
// analysis option of each sheet); answers how many there were.
std::size_t ReplaceElementTexts(std::string& text, const std::string& element, const std::string& value)
{
    const std::string open = "<" + element + ">", close = "</" + element + ">";
    std::size_t replaced = 0;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t from = at + open.size();
        text.replace(from, text.find(close, from) - from, value);
        ++replaced;
    }
    return replaced;
}

// Writes text as filter.dsn into folder and opens it into design.
void OpenAsExample(const TempFolder& folder, const std::string& text, CTavrinMultiDoc& design)
{
    const wxString path = folder.File(wxS("filter.dsn"));
    WriteBytes(path, text);
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
}

TEST(SpiceAnalysisRunDeck, TheDeckGoesBesideTheDesignOrIntoAWritableFolder)
{
    TempFolder folder;
    const wxString data = folder.File(wxS("data"));
    const struct {
        wxString design, program;
        wxString path;
        bool fellBack;
    } cases[] = {
        {wxS("/work/amp.dsn"), folder.Path(), wxS("/work/amp.cir"), false},
        {wxS("/work/amp.old.dsn"), folder.Path(), wxS("/work/amp.old.cir"), false},
        {wxS("/home/u/.local/amp"), folder.Path(), wxS("/home/u/.local/amp.cir"), false},
        {wxString(), folder.Path(), folder.File(wxS("output.cir")), false},
        {wxString(), folder.File(wxS("no/such/folder")), data + wxS("/output.cir"), true},
    };
    for (const auto& c : cases) {
        const CSpiceAnalysisRun::Deck location = CSpiceAnalysisRun::ChooseDeck(c.design, c.program, data);
        EXPECT_EQ(location.path, c.path) << c.design;
        EXPECT_EQ(location.fellBack, c.fellBack) << c.design;
    }
}

TEST(SpiceAnalysisRunDeck, TheSimulatorIsLookedForBesideTheProgram)
{
    const CSimulatorPlace place = CSimulatorPlace::BesideProgram();
    EXPECT_EQ(place.folder, GetExeFolder() + wxS("Mirx1"));
    EXPECT_EQ(place.program, GetExeFolder() + wxS("Mirx1/Mirx1"));
    CSpiceDeckWriter writer;
    EXPECT_EQ(writer.GetSimulator().program, place.program);
}

// Every answer asked, in order, as one line each.
class SpiceAnalysisRun : public NetlistSheetTest {
protected:
    std::vector<std::string> asked;
    pelmar::ProgramStart startResult = pelmar::ProgramStart::Started;
    bool accept = true;

    int Run(const CSpiceAnalysisRun::Deck& deck)
    {
        const CSpiceAnalysisRun::Answers answers = Script();
        CSpiceDeckWriter writer(&sheet);
        writer.SetSimulator(CSimulatorPlace::In(folder.File(wxS("sim"))));
        return CSpiceAnalysisRun(writer, answers).Run(design, deck, OPAnalysis());
    }
    int WriteDeckOnly(const wxString& path)
    {
        const CSpiceAnalysisRun::Answers answers = Script();
        CSpiceDeckWriter writer(&sheet);
        writer.SetSimulator(CSimulatorPlace::In(folder.File(wxS("sim"))));
        return CSpiceAnalysisRun(writer, answers).WriteDeckOnly(design, path);
    }

private:
    CSpiceAnalysisRun::Answers Script()
    {
        CSpiceAnalysisRun::Answers answers;
        answers.tell = [&](const std::vector<CDeckFinding>& findings) {
            for (const CDeckFinding& f : findings)
                asked.push_back("tell " + Str(f.text));
        };
        answers.values = [&](CAnalysisParameters& v, const CAnalysisLists&) {
            asked.push_back("values");
            v.mEDITop1 = W("out");
            return accept;
        };
        answers.showBuildReport = [&](const CFileReport&) { asked.push_back("build report"); };
        answers.showFiles = [&](const std::vector<wxString>& paths) {
            for (const wxString& path : paths)
                asked.push_back("show " + Str(wxFileName(path).GetFullName()));
        };
        answers.startSimulator = [&](const CSimulatorPlace& simulator, const wxString& path) {
            asked.push_back("start " + Str(simulator.program) + " " + Str(path));
            return startResult;
        };
        answers.busy = [&] {
            asked.push_back("busy");
            return std::shared_ptr<void>(nullptr, [&](void*) { asked.push_back("ready"); });
        };
        return answers;
    }
};

TEST_F(SpiceAnalysisRun, ACompleteDeckIsHandedToTheSimulatorAfterItsFilesAreShown)
{
    PlaceDivider(sheet, res);
    Place(sheet, res, 900, 100, "C1");  // no template: a report line, so the report is shown
    const wxString deck = folder.File(wxS("run.cir"));
    EXPECT_EQ(Run({deck}), 0);
    const std::string program = Str(folder.File(wxS("sim/Mirx1")));
    EXPECT_EQ(asked, (std::vector<std::string>{"values", "show run.tst", "start " + program + " " + Str(deck)}));
    EXPECT_NE(ReadText(deck).find(".op\n*#run\n*#print out\n.end\n"), std::string::npos);
    EXPECT_EQ(Str(sheet.GetOptions().mEDITop1), "out");
}

TEST_F(SpiceAnalysisRun, AMissingOrUnusableSimulatorIsToldByTheFullPathLookedAt)
{
    PlaceDivider(sheet, res);
    const wxString deck = folder.File(wxS("run.cir"));
    const std::string program = Str(folder.File(wxS("sim/Mirx1")));
    const struct {
        pelmar::ProgramStart result;
        bool fellBack;
        std::vector<std::string> told;
    } cases[] = {
        {pelmar::ProgramStart::Missing, false, {"tell " + program + " отсутствует."}},
        {pelmar::ProgramStart::Unusable, false, {"tell " + program + " испорчен или отсутствует."}},
        // A deck that went to the user's data folder is told before the start.
        {pelmar::ProgramStart::Started, true, {"tell Файл описания схемы записан в " + Str(deck)}},
    };
    for (const auto& c : cases) {
        asked.clear();
        startResult = c.result;
        EXPECT_EQ(Run({deck, c.fellBack}), 0);
        std::vector<std::string> told;
        for (const std::string& line : asked)
            if (line.rfind("tell ", 0) == 0)
                told.push_back(line);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(asked.back().rfind(c.fellBack ? "start " : "tell ", 0), 0u) << asked.back();
    }
}

TEST_F(SpiceAnalysisRun, NoSimulatorStartsWithoutTheValuesOrAfterAFailedCheck)
{
    PlaceDivider(sheet, res);
    const wxString deck = folder.File(wxS("run.cir"));
    accept = false;
    EXPECT_EQ(Run({deck}), -1);
    EXPECT_EQ(asked, std::vector<std::string>{"values"});
    const std::string text = ReadText(deck);
    EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");

    // A source line the check refuses: what it found is told, nothing is asked.
    asked.clear();
    accept = true;
    CDrawMethod* v2 = Place(sheet, res, 900, 100, "V2");
    SetField(v2, "$$SPICE", "V2");
    EXPECT_EQ(Run({deck}), -1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind("tell ", 0), 0u) << asked[0];
}

TEST_F(SpiceAnalysisRun, TheDeckAloneEndsAsARunDoesWithoutCheckValuesOrSimulator)
{
    PlaceDivider(sheet, res);
    Place(sheet, res, 900, 100, "C1");  // no template: a report line
    CDrawMethod* v2 = Place(sheet, res, 900, 300, "V2");
    SetField(v2, "$$SPICE", "V2");  // a source line the check refuses
    const wxString missing = folder.File(wxS("missing.dsn"));
    ASSERT_TRUE(WriteSubDesign(missing, {"P"}, [](CTavrinDoc&) {}));
    PlaceSubDesign(sheet, missing, 100, 600, "H1");
    ASSERT_TRUE(wxRemoveFile(missing));  // the build reports the file it could not read

    const wxString unwritable = folder.File(wxS("no/such/deck.cir"));
    const struct {
        wxString path;
        int result;
        std::vector<std::string> asked;
    } cases[] = {
        {folder.File(wxS("deck.cir")), 0, {"busy", "ready", "build report", "show deck.tst", "show deck.cir"}},
        {unwritable, -1,
         {"busy", "ready",
          "tell Не открывается для записи файл " + Str(unwritable) + "\nФайл " + Str(unwritable) +
              " не записан: папки " + Str(folder.File(wxS("no/such"))) + " нет."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.path));
        asked.clear();
        EXPECT_EQ(WriteDeckOnly(c.path), c.result);
        EXPECT_EQ(asked, c.asked);
    }
    const std::string text = ReadText(folder.File(wxS("deck.cir")));
    EXPECT_NE(text.find("NO_MODEL\n"), std::string::npos) << text;
    EXPECT_NE(text.find("R1 in out 1k\nR2 out 0 1k\nV1 in 0 5\nV2\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");
    EXPECT_FALSE(wxFileExists(unwritable));
}

// A design file may hold any integer where the AC sweep keeps the index of
// its start and stop units. Opened and run as the menu runs the analysis
// (its dialog answering OK with the values it was given), such an index is
// the unit the dialog shows by default, never a power of ten.
TEST(SpiceAnalysisRunStoredUnits, AUnitOutsideItsListRunsAsTheListsDefault)
{
    const std::string example = ReadText(W(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
    const struct {
        const char* start;  // the stored unit indexes (the example's F1 and F2 are 100)
        const char* stop;
        const char* line;
    } cases[] = {
        {"1431655766", "2", ".ac dec 100 1.000000e+02 1.000000e+08 \n"},  // 3 * index overflows an int
        {"-1", "2", ".ac dec 100 1.000000e+02 1.000000e+08 \n"},
        {"4", "2", ".ac dec 100 1.000000e+02 1.000000e+08 \n"},
        {"0", "2147483647", ".ac dec 100 1.000000e+02 1.000000e+08 \n"},
        {"0", "-2147483648", ".ac dec 100 1.000000e+02 1.000000e+08 \n"},
        {"-7", "-7", ".ac dec 100 1.000000e+02 1.000000e+08 \n"},
        {"1", "3", ".ac dec 100 1.000000e+05 1.000000e+11 \n"},  // in the lists: kHz and GHz
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ", " + c.stop);
        TempFolder folder;
        std::string text = example;
        for (const auto& [element, value] : {std::pair{"mCombo2", c.start}, {"mCombo3", c.stop}})
            ASSERT_GT(ReplaceElementTexts(text, element, value), 0u);
        CTavrinMultiDoc design;
        ASSERT_NO_FATAL_FAILURE(OpenAsExample(folder, text, design));
        CSpiceDeckWriter writer(design.GetSheet(0));
        const wxString deck = folder.File(wxS("filter.cir"));
        bool asked = false;
        ASSERT_EQ(RunAnalysis(writer, ACAnalysis(), design, deck,
                              [&](CAnalysisParameters&, const CAnalysisLists&) { return asked = true; }),
                  0);
        EXPECT_TRUE(asked);
        const std::string written = ReadText(deck);
        EXPECT_NE(written.find(c.line), std::string::npos) << written;
        EXPECT_TRUE(writer.GetFindings().empty());
        // The file's own index is kept as it was.
        EXPECT_EQ(design.GetSheet(0)->GetOptions().mCombo2, std::stoi(c.start));
    }
}

// The same for the AC sweep's kind and a spectrum's window function: a stored
// index outside its list runs as the list's default (Dec, no window function),
// so the deck always holds the analysis's line and the window's, and the run
// answers success with nothing to tell.
TEST(SpiceAnalysisRunStoredUnits, ASweepKindOrWindowOutsideItsListRunsAsTheListsDefault)
{
    const std::string example = ReadText(W(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
    const struct {
        const CSpiceAnalysis& (*analysis)();
        const char* element;
        std::vector<const char*> outside;
        const char* line;      // what an index outside the list writes
        const char* inList;    // an index in the list, and what it writes
        const char* itsLine;
    } analyses[] = {
        {&ACAnalysis, "mCombo4", {"3", "4", "-1", "2147483647", "-2147483648"}, "\n.ac dec 100 1.000000e+02 1.000000e+08 \n",
         "2", "\n.ac oct 100 1.000000e+02 1.000000e+08 \n"},
        {&DFTAnalysis, "miCombo1dft", {"7", "8", "-1", "2147483647", "-2147483648"}, "\n*#set specwindow=none\n*#spec ",
         "4", "\n*#set specwindow=hanning\n*#spec "},
        {&FFTAnalysis, "miCombo1_fft", {"7", "8", "-1", "2147483647", "-2147483648"}, "\n*#set specwindow=none\n*#fft2 ",
         "4", "\n*#set specwindow=hanning\n*#fft2 "},
    };
    for (const auto& a : analyses) {
        std::vector<std::pair<const char*, const char*>> cases;
        for (const char* value : a.outside)
            cases.emplace_back(value, a.line);
        cases.emplace_back(a.inList, a.itsLine);
        for (const auto& [value, line] : cases) {
            SCOPED_TRACE(std::string(a.element) + " " + value);
            TempFolder folder;
            std::string text = example;
            ASSERT_GT(ReplaceElementTexts(text, a.element, value), 0u);
            CTavrinMultiDoc design;
            ASSERT_NO_FATAL_FAILURE(OpenAsExample(folder, text, design));
            CSpiceDeckWriter writer(design.GetSheet(0));
            const wxString deck = folder.File(wxS("filter.cir"));
            // The dialog answers OK with the values it was given.
            ASSERT_EQ(RunAnalysis(writer, a.analysis(), design, deck,
                                  [&](CAnalysisParameters&, const CAnalysisLists&) { return true; }),
                      0);
            const std::string written = ReadText(deck);
            EXPECT_NE(written.find(line), std::string::npos) << written;
            EXPECT_TRUE(writer.GetFindings().empty());
        }
    }
}

}  // namespace

// A disk that fills while the deck and its report are written: the run says
// which files were not written and why, starts no simulator, shows neither
// file, and the deck and report of the run before stay as they were.
TEST_F(SpiceAnalysisRun, ADeckOnAFullDiskIsToldAndNeverRunOrShown)
{
    PlaceDivider(sheet, res);
    Place(sheet, res, 900, 100, "C1");  // no template: a report line, so the report would be shown
    const wxString deck = folder.File(wxS("run.cir"));
    const wxString report = folder.File(wxS("run.tst"));
    WriteBytes(deck, "* the deck of the run before\n.end\n");
    WriteBytes(report, "the report of the run before\n");
    const std::string reason = Str(pelmar::SystemErrorText(EFBIG));
    const struct {
        const char* what;
        std::function<int()> run;
    } cases[] = {
        {"Расчет of an analysis", [&] { return Run({deck}); }},
        {"the deck alone", [&] { return WriteDeckOnly(deck); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        int result = 0;
        {
            const pelmar::test::FileSizeLimit full(24);
            ASSERT_TRUE(full.Holds());
            result = c.run();
        }
        EXPECT_EQ(result, -1);
        bool deckTold = false, reportTold = false;
        for (const std::string& line : asked) {
            EXPECT_NE(line.rfind("start ", 0), 0u) << "the simulator was started on a deck not written";
            EXPECT_NE(line.rfind("show ", 0), 0u) << "a file not written was shown";
            if (line.rfind("tell ", 0) == 0 && line.find(reason) != std::string::npos) {
                deckTold = deckTold || line.find(Str(deck)) != std::string::npos;
                reportTold = reportTold || line.find(Str(report)) != std::string::npos;
            }
        }
        EXPECT_TRUE(deckTold) << ::testing::PrintToString(asked);
        EXPECT_TRUE(reportTold) << ::testing::PrintToString(asked);
        EXPECT_EQ(ReadText(deck), "* the deck of the run before\n.end\n");
        EXPECT_EQ(ReadText(report), "the report of the run before\n");
    }
    // With room again the same run writes both and starts the simulator.
    asked.clear();
    EXPECT_EQ(Run({deck}), 0);
    EXPECT_EQ(asked.back().rfind("start ", 0), 0u) << asked.back();
}
