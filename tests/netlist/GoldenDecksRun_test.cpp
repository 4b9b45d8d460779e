// Every golden deck in tests/data/spice runs through "ngspice -b" without an
// error line: the decks of the example designs with each analysis and the
// decks of the analyses' variants, so a golden file that a simulator would
// refuse cannot be pinned unnoticed. Without ngspice the test is skipped,
// except under CI (CI=true), where it fails.
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "ProgramRun.h"
#include "SpiceTestSupport.h"

using namespace netlist_test;

namespace {

// The commands of our simulator that ngspice does not have, with the vectors
// each makes for every variable it names after its numbers.
struct OwnCommand {
    const char* name;
    int numbers;
    std::vector<const char*> vectorSuffixes;
};
const OwnCommand kOwnCommands[] = {
    {"fft2", 2, {}},
    {"hil", 4, {"_p", "_a"}},
};

// What ngspice may say about the deck's own commands: that it lacks them,
// and that the vectors they would have made do not exist.
std::vector<std::string> OwnCommandComplaints(const std::string& deck)
{
    std::vector<std::string> complaints;
    std::istringstream lines(deck);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        for (const OwnCommand& own : kOwnCommands) {
            if (command != std::string("*#") + own.name)
                continue;
            complaints.push_back(std::string(own.name) + ": no such command available in ngspice");
            std::vector<std::string> arguments;
            for (std::string word; words >> word;)
                arguments.push_back(word);
            for (std::size_t i = own.numbers; i < arguments.size(); ++i)
                for (const char* suffix : own.vectorSuffixes) {
                    std::string vector = arguments[i] + suffix;
                    std::transform(vector.begin(), vector.end(), vector.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                    complaints.push_back("no such vector " + vector);
                }
        }
    }
    return complaints;
}

// A deck whose "* Circuit" line runs straight into "** Option": the design
// had no placed symbol, so there is no circuit for a simulator to run.
bool HasNoCircuit(const std::string& deck) { return deck.find("* Circuit** Option") != std::string::npos; }

// Each test needs ngspice: missing, it is a failure under CI, where the
// set-up installs it, and a skip elsewhere.
class GoldenDecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (HasProgram("ngspice"))
            return;
        const char* ci = std::getenv("CI");
        if (ci && (std::string(ci) == "true" || std::string(ci) == "1"))
            FAIL() << "ngspice is missing under CI (scripts/deps.sh installs it)";
        GTEST_SKIP() << "ngspice is not installed";
    }
};

TEST_F(GoldenDecks, EveryGoldenDeckRunsInNgspiceWithoutAnError)
{
    const wxString goldens = wxString::FromUTF8(PELMAR_TEST_DATA) + wxS("/spice");
    wxArrayString files;
    wxDir::GetAllFiles(goldens, &files, wxS("*.cir"), wxDIR_FILES);
    files.Sort();
    ASSERT_GE(files.size(), 19u) << "the golden decks are not in " << Str(goldens);

    // ngspice writes its log beside the deck: each deck runs from a copy.
    TempFolder folder;
    std::set<std::string> withoutCircuit;
    for (const wxString& file : files) {
        const std::string name = Str(wxFileName(file).GetFullName());
        SCOPED_TRACE(name);
        const std::string text = ReadBytes(file);
        ASSERT_FALSE(text.empty());
        if (HasNoCircuit(text)) {
            withoutCircuit.insert(name);
            continue;
        }
        const wxString copy = folder.File(wxFileName(file).GetFullName());
        WriteBytes(copy, text);
        ExpectSimulatorTakes(copy, OwnCommandComplaints(text));
    }
    // Only the wiring-only example (examples/amplifier.dsn, no parts at all)
    // writes decks without a circuit; every other deck has run above.
    EXPECT_EQ(withoutCircuit, (std::set<std::string>{"amplifier.ac.cir", "amplifier.op.cir", "amplifier.tran.cir"}));
}

// The amplifier example's transient deck, with measurements of its input and
// of the op amp's output (pin 1, the first node of its element line) added:
// the non-inverting stage amplifies by 1 + R2 / (R1 + R3) = 1.5, so the
// behavioural model amplifies and the source drives it.
TEST_F(GoldenDecks, TheAmplifierExampleAmplifiesItsInputByOneAndAHalf)
{
    std::string text = ReadBytes(wxString::FromUTF8(PELMAR_TEST_DATA) + wxS("/spice/opamp.tran.cir"));
    const std::size_t element = text.find("\nXDA1 ");
    ASSERT_NE(element, std::string::npos) << text;
    std::istringstream words(text.substr(element + 6, text.find('\n', element + 1) - element - 6));
    std::string output;
    words >> output;
    ASSERT_FALSE(output.empty());
    const std::size_t end = text.rfind(".end");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, ".meas tran vin MAX v(IN) from=1m to=2m\n.meas tran vout MAX v(" + output + ") from=1m to=2m\n");
    TempFolder folder;
    WriteBytes(folder.File(wxS("opamp.cir")), text);
    const SimulatorRun run = RunNgspice(folder.File(wxS("opamp.cir")));
    const auto measured = [&](const std::string& name) {
        const std::regex line("(^|\\n)" + name + "\\s*=\\s*([-+0-9.eE]+)");
        std::smatch match;
        return std::regex_search(run.output, match, line) ? std::stod(match[2].str()) : -1.0;
    };
    EXPECT_NEAR(measured("vin"), 0.1, 1e-3) << run.output;
    EXPECT_NEAR(measured("vout"), 0.15, 2e-3) << run.output;
}

}  // namespace
