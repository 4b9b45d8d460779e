// The harmonic distortion analysis: its transient and Fourier lines, the
// variables of its analysis line, and ngspice's harmonics of a clipped sine
// against the hand calculation of its Fourier series.
#include "SpiceTestSupport.h"

#include <cmath>
#include <regex>

using namespace netlist_test;

namespace {


TEST(FourierAnalysisLines, TheVariablesOfTheAnalysisLineEndInOneBlankEach)
{
    const struct {
        const char *text, *variables;
    } cases[] = {
        {"out in \r\ni(vin) ", "out in i(vin) "},
        {"out\r\nin", "out in "},
        {"a\r\n\r\n\nb  ", "a b  "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(AnalysisVariables(W(c.text))), c.variables) << c.text;
}

TEST(FourierAnalysisLines, HarmonicDistortion)
{
    CAnalysisParameters v = Defaults();
    v.mTSTEPkni = 5e-6;
    v.mTSTOPkni = 5e-3;
    v.mTMAXkni = 2e-7;
    v.mEDIT5kni = W("out\r\nin");
    EXPECT_EQ(Str(KNIAnalysis().Lines(v)), ".tran 5.000000e-06 5.000000e-03 0.000000e+00 2.000000e-07 \n*#run\n"
                                           "*#set nfreqs=10\n*#set polydegree=1\n*#set fourgridsize=1000\n"
                                           "*#fourier 1.000000e+03 out in \n");
    // Initial conditions given: "uic" right after the maximum step's blank;
    // the maximum step is written in either mode.
    v.mRadioICkni = 1;
    v.mRadioTMAXkni = 0;
    v.mMkni = 3;
    v.mPkni = 2;
    v.mNkni = 64;
    v.mF1kni = 50;
    EXPECT_EQ(Str(KNIAnalysis().Lines(v)), ".tran 5.000000e-06 5.000000e-03 0.000000e+00 2.000000e-07 uic\n*#run\n"
                                           "*#set nfreqs=3\n*#set polydegree=2\n*#set fourgridsize=64\n"
                                           "*#fourier 5.000000e+01 out in \n");
}

// The Fourier sine coefficient of harmonic n of a unit sine clipped at
// +-level, integrated over one period (the wave is odd).
double ClippedSineHarmonic(int n, double level)
{
    const int steps = 200000;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
        const double x = 2 * M_PI * (i + 0.5) / steps;
        const double y = std::max(-level, std::min(level, std::sin(x)));
        sum += y * std::sin(n * x);
    }
    return 2 * sum / steps;
}

class HarmonicDistortionRun : public NetlistSheetTest {};

TEST_F(HarmonicDistortionRun, NgspiceFindsTheHarmonicsOfAClippedSine)
{
    // A 1 V sine at 1 kHz, clipped at 0.5 V by a behavioural source.
    CDrawMethod* v1 = PlaceSpicePart(sheet, res, 100, 300, "V1", "V", "sin(0 1 1k)");
    CDrawMethod* b1 = Place(sheet, res, 300, 100, "B1");
    SetField(b1, "$$SPICE", "B$(refnum) %(2) 0 V=max(min(V(%(1)),0.5),-0.5)");
    CDrawMethod* r1 = PlaceSpicePart(sheet, res, 500, 100, "R1", "R", "1k");
    WireDivider(sheet, v1, b1, r1);

    CSpiceDeckWriter writer(&sheet);
    const wxString deck = folder.File(wxS("kni.cir"));
    ASSERT_EQ(RunAnalysis(writer, KNIAnalysis(), design, deck,
                                      [](CAnalysisParameters& v, const CAnalysisLists&) {
                                          v.mF1kni = 1000;
                                          v.mTSTOPkni = 5e-3;
                                          v.mTSTEPkni = 5e-6;
                                          v.mTMAXkni = 2e-7;
                                          v.mEDIT5kni = W("out");
                                          return true;
                                      }),
              0);
    EXPECT_EQ(Str(sheet.GetOptions().mEDIT5kni), "out");
    ExpectSpiceGolden(ReadText(deck), "clipped-sine.kni.cir");
    ExpectSimulatorTakes(deck);

    const SimulatorRun run = RunNgspice(deck);
    std::map<int, double> magnitudes;
    double thd = -1;
    std::istringstream lines(run.output);
    const std::regex head(R"(THD:\s*(\S+)\s*%)");
    const std::regex row(R"(^\s*(\d+)\s+(\S+)\s+(\S+)\s+\S+\s+\S+\s+\S+\s*$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, head))
            thd = std::stod(m[1]);
        else if (std::regex_match(line, m, row))
            magnitudes[std::stoi(m[1])] = std::stod(m[3]);
    }
    ASSERT_EQ(magnitudes.size(), 10u) << run.output;
    double harmonics = 0;
    for (int n = 1; n <= 9; ++n) {
        const double expected = std::abs(ClippedSineHarmonic(n, 0.5));
        EXPECT_NEAR(magnitudes[n], expected, 1e-3) << "harmonic " << n;
        if (n > 1)
            harmonics += expected * expected;
    }
    // The closed forms for a sine clipped at half its amplitude (clip angle
    // a = 30 degrees): the fundamental (2/pi)(a + sin a cos a) = 0.6090; an odd
    // harmonic n > 1 (4/pi)(sin((n-1)a)/(2(n-1)) - sin((n+1)a)/(2(n+1)) +
    // sin a cos(na)/n), 0.1378 for the third; even ones vanish.
    const double a = M_PI / 6;
    EXPECT_NEAR(magnitudes[1], 2 / M_PI * (a + std::sin(a) * std::cos(a)), 1e-3);
    for (const int n : {3, 5, 7, 9}) {
        const double closed = 4 / M_PI *
                              (std::sin((n - 1) * a) / (2 * (n - 1)) - std::sin((n + 1) * a) / (2 * (n + 1)) +
                               std::sin(a) * std::cos(n * a) / n);
        EXPECT_NEAR(magnitudes[n], std::abs(closed), 1e-3) << "harmonic " << n;
    }
    for (const int n : {2, 4, 6, 8})
        EXPECT_LT(magnitudes[n], 1e-6) << "harmonic " << n;
    EXPECT_NEAR(thd, 100 * std::sqrt(harmonics) / std::abs(ClippedSineHarmonic(1, 0.5)), 0.1);
}

}  // namespace
