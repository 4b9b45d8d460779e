// The spectrum (DFT, FFT) and analytic-signal analyses: the interpolation and
// window lines, the transient line's formats, the spectrum and plot lines,
// golden decks that run in ngspice (which lacks only the fast-transform and
// analytic-signal commands of our simulator).
#include "SpiceTestSupport.h"

using namespace netlist_test;

namespace {


TEST(SpectrumLines, InterpolationLeavesOutTheSimulatorsOwnStepCount)
{
    // A step count of 10 writes no polysteps line, while 0 and 3 are written. Every case starts
    // with the run line and ends with linearize.
    EXPECT_EQ(Str(InterpolationLines(2, 10)), "*#run\n*#set polydegree=2\n*#linearize\n");
    EXPECT_EQ(Str(InterpolationLines(1, 0)), "*#run\n*#set polydegree=1\n*#set polysteps=0\n*#linearize\n");
    EXPECT_EQ(Str(InterpolationLines(7, 3)), "*#run\n*#set polydegree=7\n*#set polysteps=3\n*#linearize\n");
}

TEST(SpectrumLines, WindowLinesByIndexWithTheOrderFirst)
{
    // Indexes 0 to 6 in this order. Only gaussian (2) and kaiser (5) take the order line, which
    // comes first and is written in %e form: 3 becomes 3.000000e+00.
    const char* const expected[] = {
        "*#set specwindow=bartlet\n",
        "*#set specwindow=blackman\n",
        "*#set specwindoworder=3.000000e+00\n*#set specwindow=gaussian\n",
        "*#set specwindow=hamming\n",
        "*#set specwindow=hanning\n",
        "*#set specwindoworder=3.000000e+00\n*#set specwindow=kaiser\n",
        "*#set specwindow=none\n",
    };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Str(WindowLines(i, 3)), expected[i]) << i;
    // Any index past either end of the list writes nothing at all.
    EXPECT_EQ(Str(WindowLines(7, 3)), "");
    EXPECT_EQ(Str(WindowLines(-1, 3)), "");
}

TEST(SpectrumLines, DiscreteTransform)
{
    CAnalysisParameters v = Defaults();
    v.mTddft = 1e-5;
    v.mTfulldft = 0.01;
    v.mTzdft = 0;
    v.mFmindft = 0;
    v.mFmaxdft = 5000;
    v.mF1dft = 100;
    // Index 2 with mAdft 3 gives the same lines as WindowLines(2, 3). The interpolation lines
    // expected here are those of InterpolationLines(1, 0).
    v.miCombo1dft = 2;
    v.mAdft = 3;
    v.mnPdft = 0;
    v.mEDIT5dft = W("out in ");
    // The transient line is step, stop, then start (mTzdft). The spec line is fmin, fmax, then
    // mF1dft, followed by the names as typed, their trailing blank included.
    EXPECT_EQ(Str(DFTAnalysis().Lines(v)), ".tran 1.000000000000e-05 1.000000000000e-02 0.000000e+00 \n"
                                           "*#run\n*#set polydegree=1\n*#set polysteps=0\n*#linearize\n"
                                           "*#set specwindoworder=3.000000e+00\n*#set specwindow=gaussian\n"
                                           "*#spec 0.000000e+00 5.000000e+03 1.000000000000e+02 out in \n"
                                           "*#plot mag(out) mag(in) combplot \n");
    // The plot lines by axis, bars and phase; each output line its own pair.
    const struct {
        // Axis 0 wraps each magnitude in db(), 1 leaves it linear and 2 adds ylog. Bars add
        // combplot, and phase puts a ph() line before the magnitude line.
        int axis, bars, phase;
        const char* plots;
    } cases[] = {
        {1, 1, 0, "*#plot mag(out) mag(in) combplot \n"},
        {0, 1, 0, "*#plot db(mag(out)) db(mag(in)) combplot \n"},
        {2, 1, 0, "*#plot mag(out) mag(in) ylog combplot \n"},
        {1, 0, 1, "*#plot ph(out) ph(in) \n*#plot mag(out) mag(in) \n"},
        {2, 1, 1, "*#plot ph(out) ph(in) combplot \n*#plot mag(out) mag(in) ylog combplot \n"},
    };
    for (const auto& c : cases) {
        v.miCombo2dft = c.axis;
        v.mCHECK1dft = c.bars;
        v.mCHECK2dft = c.phase;
        const std::string lines = Str(DFTAnalysis().Lines(v));
        // 8 is the length of "out in \n", so only the plot lines after the spec line are compared.
        EXPECT_EQ(lines.substr(lines.find("out in \n") + 8), c.plots) << c.axis << c.bars << c.phase;
    }
    // The empty line between CR LF pairs is dropped. The spec line joins the names with blanks,
    // while each non-empty line gets its own plot line.
    v.mEDIT5dft = W("a\r\n\r\nb c");
    v.miCombo2dft = 1;
    v.mCHECK1dft = 0;
    v.mCHECK2dft = 0;
    // Radio 1 appends the maximum step, and IC radio 1 appends uic, both to the transient line.
    v.mRadio_TMAXdft = 1;
    v.mTMAXdft = 4e-5;
    v.mRadio_ICdft = 1;
    const std::string lines = Str(DFTAnalysis().Lines(v));
    EXPECT_EQ(lines.substr(0, lines.find('\n')),
              ".tran 1.000000000000e-05 1.000000000000e-02 0.000000e+00 4.000000000000e-05 uic");
    EXPECT_EQ(lines.substr(lines.find("*#spec")),
              "*#spec 0.000000e+00 5.000000e+03 1.000000000000e+02 a b c \n*#plot mag(a) \n*#plot mag(b) mag(c) \n");
}

TEST(SpectrumLines, FastTransform)
{
    CAnalysisParameters v = Defaults();
    // 1/102400 prints exactly as 9.765625000000e-06. Here the maximum step comes out in six-digit
    // form, unlike the discrete transform's twelve.
    v.mTd_fft = 1.0 / 102400;
    v.mTfull_fft = 0.01;
    v.mFmin_fft = 100;
    v.mFmax_fft = 2000;
    // Index 5 is kaiser, with order 40 from mA_fft. mP_fft 3 with mnP_fft 10 gives
    // InterpolationLines(3, 10): no polysteps line.
    v.miCombo1_fft = 5;
    v.mA_fft = 40;
    v.mnP_fft = 10;
    v.mP_fft = 3;
    v.mRadio_TMAX_fft = 1;
    v.mTMAX_fft = 4e-5;
    v.mEDIT5_fft = W("out");
    v.mCHECK1_fft = 0;
    EXPECT_EQ(Str(FFTAnalysis().Lines(v)), ".tran 9.765625000000e-06 1.000000000000e-02 0.000000e+00 4.000000e-05 \n"
                                           "*#run\n*#set polydegree=3\n*#linearize\n"
                                           "*#set specwindoworder=4.000000e+01\n*#set specwindow=kaiser\n"
                                           "*#fft2 1.000000e+02 2.000000e+03 out \n*#plot mag(out) \n");
    // A stored index outside the list is the list's default, no window function.
    v.miCombo1_fft = 9;
    EXPECT_NE(Str(FFTAnalysis().Lines(v)).find("*#linearize\n*#set specwindow=none\n*#fft2 "), std::string::npos);
}

TEST(SpectrumLines, AnalyticSignal)
{
    CAnalysisParameters v = Defaults();
    // 1e-5/1024 prints as 9.765625000000e-09, and the start time here takes the twelve-digit form.
    v.mTd_hil = 1e-5 / 1024;
    v.mTfull_hil = 1e-5;
    v.mTz_hil = 0;
    // In the expected text the hil line carries the names with the line breaks gone and the blanks
    // kept. Plot lines come per non-blank line, the phase (_P) line before the amplitude (_A)
    // line.
    v.mEDIT5_hil = W("out in \r\n   \r\nx");
    EXPECT_EQ(Str(HilAnalysis().Lines(v)),
              ".tran 9.765625000000e-09 1.000000000000e-05 0.000000000000e+00 \n"
              "*#run\n*#set polydegree=1\n*#set polysteps=0\n*#linearize\n"
              "*#hil 5.000000e+03 0.000000e+00 0.000000e+00 0.000000e+00 out in    x \n"
              "*#plot out_P in_P \n*#plot out_A in_A \n*#plot x_P \n*#plot x_A \n");
    // With CHECK3 cleared only the amplitude plot line is written.
    v.mCHECK3_hil = 0;
    v.mRadio_TMAX_hil = 1;
    v.mTMAX_hil = 1;  // larger than the stop time: written as it is
    v.mRadio_IC_hil = 1;
    v.mEDIT5_hil = W("out in ");
    const std::string lines = Str(HilAnalysis().Lines(v));
    EXPECT_EQ(lines.substr(0, lines.find('\n')),
              ".tran 9.765625000000e-09 1.000000000000e-05 0.000000000000e+00 1.000000000000e+00 uic");
    EXPECT_EQ(lines.substr(lines.find("*#plot")), "*#plot out_A in_A \n");
}

// Each test gets a divider driven by a 1 kHz sine source. Run writes a deck through RunAnalysis,
// whose callback applies change and always answers OK, then keeps the writer's findings for the
// checks.
class SpectrumRun : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);
    TempFolder folder;
    wxString deck;

    void SetUp() override
    {
        PlaceDivider(sheet, Define(sheet, Definition{}), "sin(0 1 1k)");
    }
    std::string Run(const CSpiceAnalysis& (*analysis)(),
                    const char* name, const std::function<void(CAnalysisParameters&)>& change)
    {
        CSpiceDeckWriter nets(&sheet);
        deck = folder.File(W(name));
        // 0 is the answer of a run that wrote its deck.
        EXPECT_EQ(RunAnalysis(nets, analysis(), design, deck,
                                 [&](CAnalysisParameters& v, const CAnalysisLists&) {
                                     change(v);
                                     return true;
                                 }),
                  0);
        findings = nets.GetFindings();
        return ReadText(deck);
    }
    std::vector<CDeckFinding> findings;
};

TEST_F(SpectrumRun, TheDiscreteSpectrumWithAGaussianWindowRunsInNgspice)
{
    const std::string text = Run(&DFTAnalysis, "dft.cir", [](CAnalysisParameters& v) {
        v.miCombo1dft = 2;
        v.mAdft = 3;
        v.mnPdft = 0;
        v.mTfulldft = 0.01;
        v.mTddft = 1e-5;
        v.mFmaxdft = 5000;
        v.mCHECK2dft = 1;
        v.mEDIT5dft = W("out");
    });
    ExpectSpiceGolden(text, "divider.dft-gaussian.cir");
    EXPECT_NE(text.find("*#set polysteps=0\n"), std::string::npos);
    // The window order line has to come before the window it belongs to.
    EXPECT_LT(text.find("*#set specwindoworder=3.000000e+00\n"), text.find("*#set specwindow=gaussian\n"));
    EXPECT_TRUE(findings.empty());
    ExpectSimulatorTakes(deck);
}

TEST_F(SpectrumRun, TheFastSpectrumAndTheAnalyticSignalRunInNgspiceButTheirOwnCommands)
{
    std::string text = Run(&FFTAnalysis, "fft.cir", [](CAnalysisParameters& v) {
        v.mnP_fft = 10;
        v.mTfull_fft = 0.01;
        v.mTd_fft = 1.0 / 102400;
        v.mFmax_fft = 5000;
        v.mEDIT5_fft = W("out");
    });
    ExpectSpiceGolden(text, "divider.fft.cir");
    // mnP_fft 10 is the step count that InterpolationLines leaves out, so no polysteps line
    // appears.
    EXPECT_EQ(text.find("polysteps"), std::string::npos);
    // ngspice lacks fft2, and only that complaint is expected.
    ExpectSimulatorTakes(deck, {"fft2: no such command"});

    text = Run(&HilAnalysis, "hil.cir", [](CAnalysisParameters& v) {
        v.mTfull_hil = 0.005;
        v.mTd_hil = 0.005 / 1024;
        v.mFC_hil = 1000;
        v.mEDIT5_hil = W("out");
    });
    ExpectSpiceGolden(text, "divider.hil.cir");
    // ngspice lacks hil, so the out_P and out_A vectors it would make do not exist when the plot
    // lines name them.
    ExpectSimulatorTakes(deck, {"hil: no such command", "no such vector out_p", "no such vector out_a"});
}

TEST_F(SpectrumRun, AnUnknownWindowIsNoWindowFunctionAndTheDeckIsWrittenWhole)
{
    const std::string text = Run(&DFTAnalysis, "dft.cir", [](CAnalysisParameters& v) {
        // 12 is past the end of the list: the deck is still written, with the none window, no
        // findings and no messages.
        v.miCombo1dft = 12;
        v.mEDIT5dft = W("out");
    });
    EXPECT_TRUE(findings.empty());
    EXPECT_NE(text.find("*#set specwindow=none\n*#spec "), std::string::npos) << text;
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
