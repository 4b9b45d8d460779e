// Every golden deck in tests/data/spice runs through "ngspice -b" without an
// error line: the decks of the example designs with each analysis and the
// decks of the analyses' variants, so a golden file that a simulator would
// refuse cannot be pinned unnoticed. Without ngspice the test is skipped,
// except under CI (CI=true), where it fails.
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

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
    for (const wxString& file : files) {
        const std::string name = Str(wxFileName(file).GetFullName());
        SCOPED_TRACE(name);
        const std::string text = ReadBytes(file);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(HasNoCircuit(text)) << "the deck holds no circuit to simulate";
        const wxString copy = folder.File(wxFileName(file).GetFullName());
        WriteBytes(copy, text);
        ExpectSimulatorTakes(copy, OwnCommandComplaints(text));
    }
}

// Runs the golden deck with the measurement lines added before its ".end";
// each measurement's value by its name, -1e9 when ngspice gave none.
struct Measured {
    SimulatorRun run;
    double operator()(const std::string& name) const
    {
        const std::regex line("(^|\\n)" + name + "\\s*=\\s*([-+0-9.eE]+)");
        std::smatch match;
        return std::regex_search(run.output, match, line) ? std::stod(match[2].str()) : -1e9;
    }
};

Measured RunWithMeasurements(std::string text, const std::string& measurements)
{
    const std::size_t end = text.rfind(".end");
    EXPECT_NE(end, std::string::npos);
    if (end != std::string::npos)
        text.insert(end, measurements);
    TempFolder folder;
    WriteBytes(folder.File(wxS("measured.cir")), text);
    return Measured{RunNgspice(folder.File(wxS("measured.cir")))};
}

// The op amp example's transient deck, with measurements of its input and
// of the op amp's output (pin 1, the first node of its element line) added:
// the non-inverting stage amplifies by 1 + R2 / (R1 + R3) = 1.5, so the
// behavioural model amplifies and the source drives it.
TEST_F(GoldenDecks, TheOpAmpExampleAmplifiesItsInputByOneAndAHalf)
{
    std::string text = ReadBytes(wxString::FromUTF8(PELMAR_TEST_DATA) + wxS("/spice/opamp.tran.cir"));
    const std::size_t element = text.find("\nXDA1 ");
    ASSERT_NE(element, std::string::npos) << text;
    std::istringstream words(text.substr(element + 6, text.find('\n', element + 1) - element - 6));
    std::string output;
    words >> output;
    ASSERT_FALSE(output.empty());
    const Measured measured = RunWithMeasurements(
        text, ".meas tran vin MAX v(IN) from=1m to=2m\n.meas tran vout MAX v(" + output + ") from=1m to=2m\n");
    const SimulatorRun& run = measured.run;
    EXPECT_NEAR(measured("vin"), 0.1, 1e-3) << run.output;
    EXPECT_NEAR(measured("vout"), 0.15, 2e-3) << run.output;
}

// The RC filter of examples/filter.dsn inside the op amp example (H1): at
// 1 kHz its output is the op amp's 1.5 times the input, divided by R1/R2
// (10k, 100k) and lowered by the capacitor (100 nF) against R1 || R2:
// 1.5 R2 / (R1 + R2) / sqrt(1 + (w C R1 || R2)^2), lagging by atan(w C R1 || R2).
TEST_F(GoldenDecks, TheFilterInsideTheOpAmpExampleLowersItsOutputAsTheHandCalculationSays)
{
    const double pi = std::acos(-1.0), r1 = 10e3, r2 = 100e3, c = 100e-9, w = 2 * pi * 1e3;
    const double x = w * c * (r1 * r2 / (r1 + r2));
    const double gain = 1.5 * r2 / (r1 + r2) / std::sqrt(1 + x * x);

    const std::string text = ReadBytes(wxString::FromUTF8(PELMAR_TEST_DATA) + wxS("/spice/opamp.ac.cir"));
    ASSERT_NE(text.find("\nRR1_H1 H1_IN H1_OUT "), std::string::npos) << text;
    const Measured measured = RunWithMeasurements(text, ".meas ac input FIND vm(h1_IN) AT=1k\n"
                                                        ".meas ac output FIND vm(h1_OUT) AT=1k\n"
                                                        ".meas ac lag FIND vp(h1_OUT) AT=1k\n");
    EXPECT_NEAR(measured("input"), 1.5, 1e-3) << measured.run.output;
    EXPECT_NEAR(measured("output"), gain, gain * 0.001) << measured.run.output;
    EXPECT_NEAR(measured("lag"), -std::atan(x), 0.002) << measured.run.output;
}

// The two stages of examples/amplifier.dsn worked by hand. The input stage:
// the base divider R1/R2 (47k, 10k) from 12 V, the emitter current found from
// VBE = VT ln(IC / IS) (IS = 1e-14 A, BF = 100), and the small-signal gain
// BF (R3 || R5 || Rin) / (r_pi + (BF + 1) R4) with R3 = 4.7k, R4 = 1k,
// R5 = 10k, where Rin is what the output stage takes: its divider R6 || R7
// (47k each) beside r_pi2 + (BF + 1) (R8 || R9) of the follower, whose
// emitter R8 (1k) and load R9 (1k) give it the gain
// (BF + 1) (R8 || R9) / (r_pi2 + (BF + 1) (R8 || R9)). The 10 uF coupling
// capacitors are short circuits at 1 kHz.
TEST_F(GoldenDecks, TheTransistorStageAmplifiesAsTheHandCalculationSays)
{
    const double vcc = 12, r1 = 47e3, r2 = 10e3, r3 = 4.7e3, r4 = 1e3, r5 = 10e3, is = 1e-14, bf = 100;
    const double r6 = 47e3, r7 = 47e3, r8 = 1e3, r9 = 1e3;
    const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
    // The collector current and r_pi of a stage biased from vcc by a divider
    // (upper, lower) with re in its emitter.
    const auto stage = [&](double upper, double lower, double re) {
        const double vth = vcc * lower / (upper + lower), rth = upper * lower / (upper + lower);
        double ie = 1e-3;
        for (int i = 0; i < 50; ++i)
            ie = (vth - vt * std::log(ie * bf / (bf + 1) / is)) / (re + rth / (bf + 1));
        const double ic = ie * bf / (bf + 1);
        return bf * vt / ic;
    };
    const auto parallel = [](double a, double b) { return a * b / (a + b); };
    const double rpi = stage(r1, r2, r4);
    const double rpi2 = stage(r6, r7, r8);
    const double emitter = (bf + 1) * parallel(r8, r9);
    const double rin = parallel(parallel(r6, r7), rpi2 + emitter);
    const double gain = bf * parallel(parallel(r3, r5), rin) / (rpi + (bf + 1) * r4);
    const double follower = emitter / (rpi2 + emitter);
    ASSERT_NEAR(gain, 2.59, 0.05) << "the hand calculation itself";
    ASSERT_NEAR(follower, 0.988, 0.005) << "the hand calculation itself";

    const std::string text = ReadBytes(wxString::FromUTF8(PELMAR_TEST_DATA) + wxS("/spice/amplifier.tran.cir"));
    ASSERT_NE(text.find("\nQVT1 "), std::string::npos) << text;
    ASSERT_NE(text.find("\nQVT2 "), std::string::npos) << text;
    const Measured measured = RunWithMeasurements(text, ".meas tran inmax MAX v(IN) from=1m to=2m\n"
                                                        ".meas tran inmin MIN v(IN) from=1m to=2m\n"
                                                        ".meas tran outmax MAX v(OUT) from=1m to=2m\n"
                                                        ".meas tran outmin MIN v(OUT) from=1m to=2m\n"
                                                        ".meas tran outavg AVG v(OUT) from=1m to=2m\n"
                                                        ".meas tran outatpeak FIND v(OUT) AT=1.25m\n"
                                                        ".meas tran loadmax MAX v(LOAD) from=1m to=2m\n"
                                                        ".meas tran loadmin MIN v(LOAD) from=1m to=2m\n"
                                                        ".meas tran loadavg AVG v(LOAD) from=1m to=2m\n");
    const double in = (measured("inmax") - measured("inmin")) / 2;
    const double out = (measured("outmax") - measured("outmin")) / 2;
    const double load = (measured("loadmax") - measured("loadmin")) / 2;
    EXPECT_NEAR(in, 0.1, 1e-3) << measured.run.output;
    EXPECT_NEAR(out / in, gain, gain * 0.01) << measured.run.output;
    // A common-emitter stage inverts: at the input's crest the output is at its trough.
    EXPECT_NEAR(measured("outatpeak"), -gain * 0.1, gain * 0.1 * 0.02) << measured.run.output;
    // C2 keeps the collector's standing voltage off the output, C4 the emitter's off the load.
    EXPECT_NEAR(measured("outavg"), 0, 0.01) << measured.run.output;
    EXPECT_NEAR(measured("loadavg"), 0, 0.01) << measured.run.output;
    // The follower passes the output on to the load.
    EXPECT_NEAR(load / out, follower, follower * 0.01) << measured.run.output;
}

}  // namespace
