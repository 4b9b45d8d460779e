// The analysis commands in the running editor: each opens its dialog from the
// "Анализ" menu and from its toolbar button (a mouse click), and OK writes the
// deck beside the design and starts the simulator (a stand-in that records
// its arguments beside the deck).
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/stattext.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AnalysisSession.h"
#include "DialogAnswer.h"
#include "DialogControls.h"
#include "DialogFields.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "StandInSimulator.h"
#include "app/SpiceCommands.h"
#include "app/analysis/AnalysisDialog.h"
#include "app/analysis/DlgDC.h"
#include "app/analysis/DlgFourDFTPropertySheet.h"
#include "app/analysis/DlgFourFFTPropertySheet.h"
#include "app/analysis/DlgFourHilPropertySheet.h"
#include "app/analysis/DlgFourKNI.h"
#include "app/analysis/DlgTran.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "netlist/SpiceTestSupport.h"
#include "platform/AppServices.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

using namespace netlist_test;

namespace {

class AnalysisCommands : public AnalysisSessionTest {
protected:
    // The button of the command on the analysis toolbar, clicked with the mouse.
    void ClickToolbarButton(int id)
    {
        auto* bar = dynamic_cast<wxAuiToolBar*>(Frame().GetBar(131));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(Frame().IsBarShown(131));
        const wxRect rect = bar->GetToolRect(id);
        ASSERT_FALSE(rect.IsEmpty()) << id;
        wxUIActionSimulator sim;
        sim.MouseMove(bar->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }
    // The analysis run from its menu item or its toolbar button, its dialog
    // answered by fill: the simulator starts on the deck, which holds lines.
    template <class D>
    void ExpectRun(int id, bool toolbar, int (*fill)(D&), const char* lines)
    {
        {
            DialogAnswer<D> answer(fill);
            if (toolbar)
                ClickToolbarButton(id);
            else
                Command(id);
        }
        EXPECT_EQ(SimulatorArgument(), Str(Deck()) + "\n");
        EXPECT_NE(ReadText(Deck()).find(lines), std::string::npos) << ReadText(Deck());
    }
    // The simulator was not started, and the deck ended without an analysis.
    void ExpectNothingRun()
    {
        // A run started would be running still or have recorded itself.
        EXPECT_EQ(StandInSimulator::Running(), 0);
        EXPECT_FALSE(StandInSimulator::Recorded(Deck()));
        const std::string text = ReadText(Deck());
        ASSERT_GE(text.size(), 17u);
        EXPECT_EQ(text.substr(text.size() - 17), "** Commands\n.end\n");
    }
};

// The DC sweep's dialog answered as a person fills it: the second source on,
// vg's values typed in, "out" as the output.
int FillNestedSweep(CDlgDC& dialog)
{
    auto* use = dynamic_cast<wxCheckBox*>(dialog.FindWindow(1553));
    use->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, 1553);
    click.SetEventObject(use);
    use->ProcessWindowEvent(click);
    EXPECT_TRUE(dialog.FindWindow(1569)->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxChoice*>(dialog.FindWindow(1568))->GetCount(), 2u);
    dynamic_cast<wxChoice*>(dialog.FindWindow(1568))->SetSelection(0);
    dynamic_cast<wxChoice*>(dialog.FindWindow(1569))->SetSelection(1);
    const struct {
        int id;
        const char* text;
    } fields[] = {{1570, "0"}, {1571, "10"}, {1572, "1"}, {1573, "2"}, {1562, "8"}, {1563, "3"}, {1574, "out"}};
    for (const auto& f : fields)
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(f.id))->SetValue(W(f.text));
    return dialog.Accept() ? wxID_OK : wxID_CANCEL;
}

const char* const kNestedLines = "** Commands\n"
                                 ".dc v1 0.000000e+00 1.000000e+01 1.000000e+00 v2 2.000000e+00 8.000000e+00 "
                                 "3.000000e+00 \n*#run\n*#let v2:2 = out[0,10]\n*#let v2:5 = out[11,21]\n"
                                 "*#let v2:8 = out[22,32]\n*#plot v2:2 v2:5 v2:8  ylabel 'out' xlabel 'Вариация v1'\n"
                                 ".end\n";

TEST_F(AnalysisCommands, TheDCSweepRunsFromItsMenuItem)
{
    ASSERT_TRUE(State(ID_ANALYSIS_DC).enabled);
    ExpectRun(ID_ANALYSIS_DC, false, &FillNestedSweep, kNestedLines);
    EXPECT_EQ(Sheet()->GetOptions().mCHECK1, 1);
    EXPECT_EQ(Str(Sheet()->GetOptions().msEDIT7), "out");
}

TEST_F(AnalysisCommands, TheDCSweepRunsFromItsToolbarButton)
{
    ExpectRun(ID_ANALYSIS_DC, true, &FillNestedSweep, kNestedLines);
    SaveScreenshot(&Frame(), wxS("analysis-commands-toolbar"));
}

// With the design's options asking for numbering before an analysis, the
// analysis command numbers the parts and says once, with the warning icon,
// that a placed symbol's definition is missing from its library; the sweep
// still runs.
TEST_F(AnalysisCommands, NumberingBeforeTheAnalysisSaysASymbolIsMissingFromItsLibrary)
{
    Sheet()->GetOptions().SetAutoRef(1);
    CDrawMethod* r2 = nullptr;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object); symbol && symbol->GetReference() == wxS("R2"))
            r2 = symbol;
    ASSERT_NE(r2, nullptr);
    r2->GetFields().front().value = wxS("R?");
    // A symbol whose definition is missing, as a design read without it shows it.
    auto* missing = new CDrawMethod(Sheet(), 0, 0);
    missing->placing = 0;
    missing->Offset(900, 600);
    Sheet()->Add(std::unique_ptr<CDrawingObject>(missing));
    ASSERT_TRUE(missing->IsUndefined());

    pelmar::MessageCapture messages;
    ExpectRun(ID_ANALYSIS_DC, false, &FillNestedSweep, kNestedLines);
    int shown = 0;
    for (const auto& message : messages.Messages()) {
        if (message.text != W("Символ отсутствует в библиотеке"))
            continue;
        ++shown;
        EXPECT_EQ(message.flags & 0xF0, MB_ICONWARNING);
    }
    EXPECT_EQ(shown, 1);
    // (Here the sources share the resistor's definition: V2 holds number 2.)
    EXPECT_EQ(r2->GetReference(), wxS("R3")) << "the unnumbered resistor got its number";
    EXPECT_FALSE(wxIsBusy()) << "the wait cursor is gone";
}

// Numbering before an analysis that finds no free number for a prefix (its
// numbers are used up to the largest) says so once and numbers nothing, so
// no two resistors share the largest number.
TEST_F(AnalysisCommands, NumberingBeforeTheAnalysisGivesNoNumberTwice)
{
    Sheet()->GetOptions().SetAutoRef(1);
    std::map<std::string, CDrawMethod*> parts;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
            parts[Str(symbol->GetReference())] = symbol;
    ASSERT_TRUE(parts.count("R1") && parts.count("R2"));
    parts["R1"]->GetFields().front().value = wxS("R999999999");
    parts["R2"]->GetFields().front().value = wxS("R?");

    pelmar::MessageCapture messages;
    {
        DialogAnswer<CDlgDC> answer(&FillNestedSweep);
        Command(ID_ANALYSIS_DC);
    }
    int shown = 0;
    for (const auto& message : messages.Messages())
        if (message.text == W("Для обозначения R? нет свободного номера до 999999999: нумерация не выполнена.")) {
            ++shown;
            EXPECT_EQ(message.flags & 0xF0, MB_ICONWARNING);
        }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Str(parts["R1"]->GetReference()), "R999999999");
    EXPECT_EQ(Str(parts["R2"]->GetReference()), "R?");
    EXPECT_EQ(SimulatorArgument(), Str(Deck()) + "\n") << "the sweep still runs";
}

// The harmonic distortion dialog answered as a person fills it: F1 typed in
// (the times follow it), "out" as the output.
int FillDistortion(CDlgFourKNI& dialog)
{
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1561))->SetValue(wxS("1000"));
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1564))->SetValue(wxS("out"));
    return dialog.Accept() ? wxID_OK : wxID_CANCEL;
}

const char* const kDistortionLines = "** Commands\n"
                                     ".tran 5.000000e-06 5.000000e-03 0.000000e+00 2.000000e-07 \n*#run\n"
                                     "*#set nfreqs=10\n*#set polydegree=1\n*#set fourgridsize=1000\n"
                                     "*#fourier 1.000000e+03 out \n.end\n";

TEST_F(AnalysisCommands, HarmonicDistortionRunsFromItsMenuItemAndItsToolbarButton)
{
    ASSERT_TRUE(State(ID_ANALYSIS_KNI).enabled);
    ExpectRun(ID_ANALYSIS_KNI, false, &FillDistortion, kDistortionLines);
    EXPECT_EQ(Sheet()->GetOptions().mTSTOPkni, 5e-3);
    wxRemoveFile(Deck());
    ExpectRun(ID_ANALYSIS_KNI, true, &FillDistortion, kDistortionLines);
}

// A spectrum sheet answered with its stored values and "out" as the output.
int AcceptSpectrum(CSpectrumSheet& sheet)
{
    dynamic_cast<wxTextCtrl*>(sheet.MainPage()->FindWindow(1564))->SetValue(wxS("out"));
    return sheet.Accept() ? wxID_OK : wxID_CANCEL;
}

TEST_F(AnalysisCommands, TheSpectraRunFromTheirMenuItemsAndToolbarButtons)
{
    const struct {
        int id;
        const char* spectrum;
    } cases[] = {
        {ID_ANALYSIS_DFT, "*#spec 0.000000e+00 5.000000e+04 1.000000000000e+02 out \n*#plot mag(out) combplot \n.end\n"},
        {ID_ANALYSIS_FFT, "*#fft2 0.000000e+00 5.120000e+04 out \n*#plot mag(out) combplot \n.end\n"},
    };
    for (const auto& c : cases) {
        for (const bool toolbar : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.id << (toolbar ? " toolbar" : " menu"));
            if (wxFileExists(Deck()))
                wxRemoveFile(Deck());
            ASSERT_TRUE(State(c.id).enabled);
            ExpectRun(c.id, toolbar, &AcceptSpectrum, c.spectrum);
        }
    }
    EXPECT_EQ(Str(Sheet()->GetOptions().mEDIT5dft), "out");
    EXPECT_EQ(Str(Sheet()->GetOptions().mEDIT5_fft), "out");
}

int AcceptSignal(CDlgFourHilPropertySheet& sheet)
{
    dynamic_cast<wxTextCtrl*>(sheet.MainPage()->FindWindow(1564))->SetValue(wxS("out"));
    return sheet.Accept() ? wxID_OK : wxID_CANCEL;
}

TEST_F(AnalysisCommands, TheAnalyticSignalRunsFromItsMenuItemAndItsToolbarButton)
{
    for (const bool toolbar : {false, true}) {
        SCOPED_TRACE(toolbar ? "toolbar" : "menu");
        if (wxFileExists(Deck()))
            wxRemoveFile(Deck());
        ExpectRun(ID_ANALYSIS_HIL, toolbar, &AcceptSignal,
                  "*#hil 5.000000e+03 0.000000e+00 0.000000e+00 0.000000e+00 out \n*#plot out_P \n*#plot out_A \n.end\n");
    }
}

TEST_F(AnalysisCommands, ACancelledDCSweepStartsNothing)
{
    {
        DialogAnswer<CDlgDC> answer([](CDlgDC&) { return wxID_CANCEL; });
        Command(ID_ANALYSIS_DC);
    }
    ExpectNothingRun();
}

// Whether a text of the window's own (a label, not a field's contents) reads so.
bool ShowsLabel(wxWindow& window, const wxString& text)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel() == text)
            return true;
        if (ShowsLabel(*child, text))
            return true;
    }
    return false;
}

void ClickField(wxWindow* field)
{
    ASSERT_NE(field, nullptr);
    ClickScreen(ScreenCentre(*field));
}

TEST_F(AnalysisCommands, OnlyTheDCSweepAndTheAnalyticSignalMarkTheirOutputLines)
{
    const struct {
        int id;
        bool marks;
    } cases[] = {
        {ID_ANALYSIS_DC, true},    {ID_ANALYSIS_HIL, true},  {ID_ANALYSIS_KNI, false}, {ID_ANALYSIS_DFT, false},
        {ID_ANALYSIS_FFT, false},  {ID_ANALYSIS_OP, false},  {ID_ANALYSIS_TRAN, false}, {ID_ANALYSIS_AC, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        {
            DialogAnswer<wxDialog> answer([&](wxDialog& dialog) {
                for (const char* mark : {"1-й", "2-й", "3-й"})
                    EXPECT_EQ(ShowsLabel(dialog, W(mark)), c.marks) << mark;
                return wxID_CANCEL;
            });
            Command(c.id);
        }
        SettleEvents();
    }
}

TEST_F(AnalysisCommands, TheDFTSampleSizeTakesDigitsOnlyTypedOrPasted)
{
    {
        DialogOnScreen<CDlgFourDFTPropertySheet> answer([](CDlgFourDFTPropertySheet& sheet) {
            auto* size = Control<wxTextCtrl>(*sheet.MainPage(), 1577);
            ClickField(size);
            size->SelectAll();
            TypeText("-2a0.0");
            EXPECT_EQ(Str(size->GetValue()), "200");
            // A pasted text with anything but digits in it is not pasted.
            if (wxTheClipboard->Open()) {
                wxTheClipboard->SetData(new wxTextDataObject(wxS("-5")));
                wxTheClipboard->Close();
            }
            size->SetInsertionPointEnd();
            wxUIActionSimulator sim;
            sim.Char('v', wxMOD_CONTROL);
            SettleEvents();
            EXPECT_EQ(Str(size->GetValue()), "200");
            if (wxTheClipboard->Open()) {
                wxTheClipboard->SetData(new wxTextDataObject(wxS("0")));
                wxTheClipboard->Close();
            }
            sim.Char('v', wxMOD_CONTROL);
            SettleEvents();
            EXPECT_EQ(Str(size->GetValue()), "2000");
            Control<wxTextCtrl>(*sheet.MainPage(), 1564)->SetValue(wxS("out"));
            ClickField(sheet.FindWindow(wxID_OK));
        });
        Command(ID_ANALYSIS_DFT);
    }
    EXPECT_EQ(SimulatorArgument(), Str(Deck()) + "\n");
    EXPECT_EQ(Sheet()->GetOptions().mNdft, 2000);
    EXPECT_EQ(Sheet()->GetOptions().mFstopdft, 100000);
}

// The advanced page shown a second time is filled from the fields, as the
// rules left them; its opening (the automatic maximum step, shown with twelve
// digits and read back) ran once, the first time.
TEST_F(AnalysisCommands, TheAdvancedPagesOpeningRunsOnlyTheFirstTimeItIsShown)
{
    const struct {
        int id;
        int field;          // the main page's field whose rule moves TMAX
        const char* first;  // typed before the advanced page is first shown
        const char* again;  // typed before it is shown again
        const char* tmax;   // what it shows then
    } cases[] = {
        // DFT: F = 70 with N = 1000 gives TSTOP = 1/70 and TMAX = TSTOP / 250.
        {ID_ANALYSIS_DFT, 1561, "30", "70", "5.71428571428571e-05"},
        // Analytic signal: TMAX = T / 250 with T = TSTOP.
        {ID_ANALYSIS_HIL, 1558, "1e-5", "3.3333333333333333e-6", "1.33333333333333e-08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        DialogOnScreen<wxPropertySheetDialog> answer([&](wxPropertySheetDialog& sheet) {
            wxBookCtrlBase* book = sheet.GetBookCtrl();
            wxWindow* main = book->GetPage(0);
            wxWindow* advanced = book->GetPage(1);
            auto* field = Control<wxTextCtrl>(*main, c.field);
            const auto type = [&](const char* text) {
                ClickField(field);
                field->SelectAll();
                TypeText(text);
            };
            type(c.first);
            book->SetSelection(1);
            SettleEvents();
            book->SetSelection(0);
            SettleEvents();
            type(c.again);
            book->SetSelection(1);
            SettleEvents();
            EXPECT_EQ(Str(Control<wxTextCtrl>(*advanced, 1559)->GetValue()), c.tmax);
            EXPECT_FALSE(Control<wxTextCtrl>(*advanced, 1559)->IsEnabled());
            sheet.EndModal(wxID_CANCEL);
        });
        Command(c.id);
    }
}

// Lines typed into an output edit are kept with CR LF, whatever line ends
// the edit hands back.
TEST_F(AnalysisCommands, OutputLinesAreStoredWithCarriageReturnAndLineFeed)
{
    const auto typeLines = [](wxWindow* edit) {
        ClickField(edit);
        dynamic_cast<wxTextCtrl*>(edit)->SelectAll();
        TypeText("out");
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        TypeText("i(v1)");
    };
    {
        DialogOnScreen<CDlgDC> answer([&](CDlgDC& dialog) {
            typeLines(dialog.FindWindow(1574));
            ClickField(dialog.FindWindow(wxID_OK));
        });
        Command(ID_ANALYSIS_DC);
    }
    EXPECT_EQ(Str(Sheet()->GetOptions().msEDIT7), "out\r\ni(v1)");
    EXPECT_NE(ReadText(Deck()).find("*#plot out xlabel 'Вариация v1'\n*#plot i(v1) xlabel 'Вариация v1'\n"),
              std::string::npos)
        << ReadText(Deck());
    {
        DialogOnScreen<CDlgTran> answer([&](CDlgTran& dialog) {
            typeLines(dialog.FindWindow(1564));
            ClickField(dialog.FindWindow(wxID_OK));
        });
        Command(ID_ANALYSIS_TRAN);
    }
    EXPECT_EQ(Str(Sheet()->GetOptions().mEDIT5tr), "out\r\ni(v1)");
}

// Sweeps found by fuzzing the dialog's numbers, read from a design file's
// options as they were stored: OK refuses each with a message that names the
// increment to change, which takes the focus; the deck gets no analysis and
// the simulator is not started.
TEST_F(AnalysisCommands, ADCSweepNoSimulatorCouldPlotIsRefusedAtItsIncrement)
{
    const std::string tooLong = "Первый источник, поле «Приращение»: с этим приращением точек больше 10000000, "
                                "столько не построить. Задайте большее приращение или меньший диапазон.";
    const struct {
        const char* options;
        std::string message;
        int focused;
    } cases[] = {
        {"<mV1fin>1e300</mV1fin>", tooLong, 1572},
        {"<mV1fin>1e300</mV1fin><mCHECK1>1</mCHECK1>", tooLong, 1572},
        {"<mV1fin>5e18</mV1fin><mCHECK1>1</mCHECK1>", tooLong, 1572},
        {"<mCHECK1>1</mCHECK1><mV2delta>6e-7</mV2delta>",
         "Второй источник, поле «Приращение»: с этим приращением значений (кривых) больше 1000, столько не "
         "построить. Задайте большее приращение или меньший диапазон.",
         1563},
        {"<mV1delta>-1</mV1delta>",
         "Первый источник, поле «Приращение»: с этим приращением значения уходят от конечного. Задайте приращение "
         "со знаком разности конечного и начального значений.",
         1572},
        {"<mCHECK1>1</mCHECK1><mV1fin>1e4</mV1fin><mV2init>0</mV2init><mV2fin>999</mV2fin><mV2delta>1</mV2delta>",
         "Первый источник, поле «Приращение»: вместе со вторым источником точек больше 10000000, столько не "
         "построить. Задайте большее приращение одного из источников.",
         1572},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Sheet()->GetOptions().SetParameterDefaults();
        const std::string xml = std::string("<OPTIONS>") + c.options + "</OPTIONS>";
        CStreamMemory stream;
        stream.Write(xml.data(), static_cast<UINT>(xml.size()));
        CXMLReader reader(&stream);
        wxString name;
        ASSERT_TRUE(reader.NextTag(name));
        Sheet()->GetOptions().ReadXml(reader);
        pelmar::MessageCapture messages;
        {
            DialogOnScreen<CDlgDC> answer([&](CDlgDC& dialog) {
                Control<wxTextCtrl>(dialog, 1574)->SetValue(wxS("out"));
                ClickField(dialog.FindWindow(wxID_OK));
                ASSERT_EQ(messages.Messages().size(), 1u);
                EXPECT_EQ(Str(messages.Messages()[0].text), c.message);
                EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
                EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(c.focused));
                ClickField(dialog.FindWindow(wxID_CANCEL));
            });
            Command(ID_ANALYSIS_DC);
        }
        ExpectNothingRun();
    }
}

// With the maximum step automatic, a sample count or a first harmonic it
// cannot be made from is refused at its own field: the message leads there
// (the greyed maximum step cannot be changed), and correcting it is enough.
TEST_F(AnalysisCommands, HarmonicDistortionLeadsToTheValueTheAutomaticMaximumStepIsMadeFrom)
{
    const std::string tmaxFromF1 = "Автоматический TMAX = 1/(5·F1·N) выходит за пределы 1e-22 < TMAX < 1e20. "
                                   "Задайте другую частоту 1-ой гармоники или задайте TMAX.";
    const struct {
        double storedF1;
        int field;
        const char* typed;       // into the field first, when given
        bool reselectAutomatic;  // "Задать", then "Рассчитать автоматически" clicked
        std::string message;
        const char* tmax;        // the greyed field then
    } cases[] = {
        {1000, 1579, "-5", false, "Задайте объем выборки N от 8 до 100000. Рекомендуется N = 1000.", "-4e-05"},
        {1000, 1579, "5", false, "Задайте объем выборки N от 8 до 100000. Рекомендуется N = 1000.", "4e-05"},
        {0, 1561, nullptr, true, tmaxFromF1, "inf"},  // stored in a design file so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Sheet()->GetOptions().SetParameterDefaults();
        Sheet()->GetOptions().mF1kni = c.storedF1;
        pelmar::MessageCapture messages;
        {
            DialogOnScreen<CDlgFourKNI> answer([&](CDlgFourKNI& dialog) {
                Control<wxTextCtrl>(dialog, 1564)->SetValue(wxS("out"));
                auto* field = Control<wxTextCtrl>(dialog, c.field);
                if (c.typed) {
                    ClickField(field);
                    field->SelectAll();
                    TypeText(c.typed);
                }
                if (c.reselectAutomatic) {
                    ClickField(dialog.FindWindow(1033));
                    ClickField(dialog.FindWindow(1032));
                }
                EXPECT_FALSE(dialog.FindWindow(1559)->IsEnabled());
                EXPECT_EQ(Str(Control<wxTextCtrl>(dialog, 1559)->GetValue()), c.tmax);
                ClickField(dialog.FindWindow(wxID_OK));
                ASSERT_EQ(messages.Messages().size(), 1u);
                EXPECT_EQ(Str(messages.Messages()[0].text), c.message);
                EXPECT_EQ(wxWindow::FindFocus(), field);
                // The field it leads to corrected: the maximum step follows, and Расчет runs.
                field->SelectAll();
                TypeText("1000");
                EXPECT_EQ(Str(Control<wxTextCtrl>(dialog, 1559)->GetValue()), "2e-07");
                ClickField(dialog.FindWindow(wxID_OK));
                EXPECT_EQ(messages.Messages().size(), 1u);
            });
            Command(ID_ANALYSIS_KNI);
        }
        EXPECT_EQ(SimulatorArgument(), Str(Deck()) + "\n");
        EXPECT_NE(ReadText(Deck()).find(" 0.000000e+00 2.000000e-07 \n*#run\n*#set nfreqs=10\n"), std::string::npos)
            << ReadText(Deck());
    }
}

// The frequency edit last gone into is remembered by the running editor from
// one spectrum sheet to the next: a range shown by another rule then drives
// the resolution only when the range was the last gone into.
TEST_F(AnalysisCommands, TheSpectrumSheetsRememberTheLastFrequencyEditForTheRun)
{
    {
        DialogAnswer<CDlgFourDFTPropertySheet> answer([](CDlgFourDFTPropertySheet& sheet) {
            auto* range = Control<wxTextCtrl>(*sheet.MainPage(), 1558);
            wxFocusEvent focus(wxEVT_SET_FOCUS, range->GetId());
            focus.SetEventObject(range);
            range->ProcessWindowEvent(focus);
            return wxID_CANCEL;
        });
        Command(ID_ANALYSIS_DFT);
    }
    {
        DialogAnswer<CDlgFourDFTPropertySheet> answer([](CDlgFourDFTPropertySheet& sheet) {
            Control<wxTextCtrl>(*sheet.MainPage(), 1558)->SetValue(wxS("10000"));
            EXPECT_EQ(Str(Control<wxTextCtrl>(*sheet.MainPage(), 1561)->GetValue()), "20");
            return wxID_CANCEL;
        });
        Command(ID_ANALYSIS_DFT);
    }
    // The fast transform's memory is its own: nothing gone into yet.
    {
        DialogAnswer<CDlgFourFFTPropertySheet> answer([](CDlgFourFFTPropertySheet& sheet) {
            Control<wxTextCtrl>(*sheet.MainPage(), 1558)->SetValue(wxS("10000"));
            EXPECT_EQ(Str(Control<wxTextCtrl>(*sheet.MainPage(), 1561)->GetValue()), "100");
            return wxID_CANCEL;
        });
        Command(ID_ANALYSIS_FFT);
    }
}

// Every dialog whose fields take numbers, opened by its command: emptied with
// the keyboard, each field in use is refused at OK by a message that names it
// beside its label, with its page in front and the focus in it; the dialog
// stays open. Greyed fields, whatever they show, are never read: with
// unreadable text in all of them OK goes through.
TEST_F(AnalysisCommands, EveryDialogsRefusalNamesItsFieldAndLeadsThere)
{
    const struct {
        const char* name;
        int command;
        const char* output;            // typed into the output edit first, when it has one
        std::vector<int> takesAnyText;  // fields that read any text as a number
    } cases[] = {
        {"Tran", ID_ANALYSIS_TRAN, "out", {}},
        {"AC", ID_ANALYSIS_AC, "out", {}},
        {"DC", ID_ANALYSIS_DC, "out", {}},
        {"Fourier", ID_ANALYSIS_KNI, "out", {}},
        {"DFT", ID_ANALYSIS_DFT, "out", {}},
        {"FFT", ID_ANALYSIS_FFT, "out", {}},
        {"Hil", ID_ANALYSIS_HIL, "out", {}},
        {"simulator options", ID_ANALYSIS_OPTIONS, nullptr, {}},
        // The typed grid step reads the number its text begins with, and
        // none as the finest step.
        {"editing options", ID_EDIT_OPTIONS, nullptr, {1239}},
        // The title block's texts are any text; the zone counts are not.
        {"drawing details", ID_DRAWING_DETAILS, nullptr, {277, 278, 279, 280, 281, 282, 285}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet()->GetOptions().SetParameterDefaults();
        pelmar::MessageCapture messages;
        bool checked = false;
        {
            DialogOnScreen<wxDialog> onScreen([&](wxDialog& dialog) {
                auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog);
                wxBookCtrlBase* book = sheet ? sheet->GetBookCtrl() : nullptr;
                // Every page shown once, as its tab would, so that each is laid out.
                for (size_t page = 0; book && page < book->GetPageCount(); ++page) {
                    book->SetSelection(page);
                    SettleEvents();
                }
                if (book)
                    book->SetSelection(0);
                if (c.output) {
                    // The output edit (1574 in the DC sweep, 1564 elsewhere).
                    wxTextCtrl* edit = nullptr;
                    for (const int id : {1564, 1574})
                        if (auto* found = Control<wxTextCtrl>(dialog, id); found && found->IsMultiLine())
                            edit = found;
                    ASSERT_NE(edit, nullptr) << "no output edit";
                    edit->ChangeValue(W(c.output));
                }
                std::vector<wxTextCtrl*> fields;
                CollectFields(dialog, fields);
                std::vector<wxTextCtrl*> greyed;
                int refused = 0;
                for (wxTextCtrl* field : fields) {
                    if (!field->IsThisEnabled()) {
                        greyed.push_back(field);
                        continue;
                    }
                    if (std::find(c.takesAnyText.begin(), c.takesAnyText.end(), field->GetId()) != c.takesAnyText.end())
                        continue;
                    const wxString label = LabelBeside(*field);
                    SCOPED_TRACE(Str(label));
                    const int page = PageOf(book, field);
                    if (book && page != book->GetSelection()) {
                        book->SetSelection(static_cast<size_t>(page));
                        SettleEvents();
                    }
                    ASSERT_EQ(book ? book->GetSelection() : -1, page) << "the field's page could not be reached";
                    const wxString before = field->GetValue();
                    field->SetFocus();
                    field->SelectAll();
                    ASSERT_TRUE(WaitForCondition([&] { return wxWindow::FindFocus() == field; }, 2000));
                    PressKey(WXK_BACK, wxMOD_NONE);
                    ASSERT_TRUE(WaitForCondition([&] { return field->IsEmpty(); }, 2000)) << "the field was not emptied";
                    if (book && page != 0) {
                        // OK pressed from another page, as a person checks the
                        // rest first: the page with the emptied field can be
                        // left without a word, and keeps what was typed.
                        messages.Clear();
                        book->SetSelection(0);
                        SettleEvents();
                        ASSERT_EQ(book->GetSelection(), 0) << "the page with the emptied field could not be left";
                        EXPECT_EQ(messages.Messages().size(), 0u) << "leaving the page refused the field";
                        EXPECT_TRUE(field->IsEmpty()) << "leaving the page lost what was typed";
                    }
                    messages.Clear();
                    Click(dialog, wxID_OK);
                    ASSERT_TRUE(dialog.IsModal()) << "OK took an empty field";
                    ASSERT_GE(messages.Messages().size(), 1u) << "an empty field refused without a word";
                    const wxString message = messages.Messages().back().text;
                    EXPECT_NE(message.Find(wxS("«") + label + wxS("»")), wxNOT_FOUND)
                        << "the refusal does not name the field: " << Str(message);
                    EXPECT_EQ(wxWindow::FindFocus(), field) << "the focus is not in the refused field";
                    if (book) {
                        EXPECT_EQ(book->GetSelection(), page) << "the refused field's page is not in front";
                    }
                    ++refused;
                    field->ChangeValue(before);
                }
                EXPECT_GT(refused, 0) << "no field to refuse";
                // Greyed fields: unreadable text, never read back.
                for (wxTextCtrl* field : greyed)
                    field->ChangeValue(wxS("inf?"));
                if (book) {
                    book->SetSelection(0);
                    SettleEvents();
                }
                messages.Clear();
                Click(dialog, wxID_OK);
                SettleEvents();
                std::vector<std::string> texts;
                for (const auto& m : messages.Messages())
                    texts.push_back(Str(m.text));
                EXPECT_EQ(texts, std::vector<std::string>{}) << greyed.size() << " greyed fields";
                EXPECT_FALSE(dialog.IsModal()) << "OK did not go through with the greyed fields unreadable";
                checked = true;
            });
            Command(c.command);
        }
        EXPECT_TRUE(checked);
        SettleEvents();
    }
}

// Times that contradict each other across the two pages of the analytic
// signal (a delay typed on "Дополнительно" as long as the analysis time typed
// on the main page leaves an interval of 0 and an infinite resolution), and a
// DFT sample size of 0 before the resolution is typed (an infinite sampling
// period): the greyed results are never read back, Расчет leads to the field
// its check names, every page can be reached and left, and once the value
// that mends it is typed Расчет runs.
TEST_F(AnalysisCommands, ContradictoryTimesAreRefusedAtTheirFieldAndMendedOnEitherPage)
{
    const struct {
        const char* name;
        int command;
        std::vector<std::pair<int, std::pair<int, const char*>>> typed;  // page, field, text
        std::string message;
        int refusedPage, refusedField;
        std::pair<int, std::pair<int, const char*>> mend;
        const char* deck;  // a part of the deck Расчет wrote
    } cases[] = {
        {"Hil",
         ID_ANALYSIS_HIL,
         {{1, {1558, "1e-6"}}, {0, {1558, "1e-6"}}},
         "Задайте Tz в диапазоне 0 ... TSTOP",
         1,
         1558,
         {0, {1558, "3e-6"}},
         " 3.000000000000e-06 1.000000000000e-06 \n"},
        // The size read as 0 on leaving the page; the resolution typed then.
        {"DFT",
         ID_ANALYSIS_DFT,
         {{0, {1577, "0"}}, {1, {1558, "0"}}, {0, {1561, "30"}}},
         "Задайте 0 < N < 150000. Рекомендуется  N = 1000.",
         0,
         1577,
         {0, {1577, "1000"}},
         "*#linearize\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet()->GetOptions().SetParameterDefaults();
        pelmar::MessageCapture messages;
        bool worked = false;
        {
            DialogOnScreen<wxPropertySheetDialog> onScreen([&](wxPropertySheetDialog& sheet) {
                wxBookCtrlBase* book = sheet.GetBookCtrl();
                const auto field = [&](int page, int id) { return Control<wxTextCtrl>(*book->GetPage(page), id); };
                const auto type = [&](int page, int id, const char* text) {
                    book->SetSelection(static_cast<size_t>(page));
                    SettleEvents();
                    ASSERT_EQ(book->GetSelection(), page);
                    ClickField(field(page, id));
                    field(page, id)->SelectAll();
                    TypeText(text);
                };
                Control<wxTextCtrl>(*book->GetPage(0), 1564)->ChangeValue(wxS("out"));
                for (const auto& [page, typed] : c.typed)
                    type(page, typed.first, typed.second);
                ClickField(sheet.FindWindow(wxID_OK));
                ASSERT_TRUE(sheet.IsModal());
                std::vector<std::string> texts;
                for (const auto& m : messages.Messages())
                    texts.push_back(Str(m.text));
                EXPECT_EQ(texts, std::vector<std::string>{c.message});
                EXPECT_EQ(book->GetSelection(), c.refusedPage);
                EXPECT_EQ(wxWindow::FindFocus(), field(c.refusedPage, c.refusedField));
                // Both pages can be reached and left, whatever the greyed fields show.
                for (const int page : {1, 0, 1, 0}) {
                    book->SetSelection(static_cast<size_t>(page));
                    SettleEvents();
                    EXPECT_EQ(book->GetSelection(), page) << "a page could not be reached";
                }
                EXPECT_EQ(texts.size(), messages.Messages().size()) << Str(messages.Messages().back().text);
                type(c.mend.first, c.mend.second.first, c.mend.second.second);
                messages.Clear();
                ClickField(sheet.FindWindow(wxID_OK));
                EXPECT_TRUE(messages.Messages().empty()) << Str(messages.Messages()[0].text);
                EXPECT_FALSE(sheet.IsModal()) << "Расчет did not run once mended";
                worked = true;
            });
            Command(c.command);
        }
        EXPECT_TRUE(worked);
        EXPECT_EQ(SimulatorArgument(), Str(Deck()) + "\n");
        EXPECT_NE(ReadText(Deck()).find(c.deck), std::string::npos) << ReadText(Deck());
    }
}

// "Добавить токи" after a refused number stops at the refusal, as OK does:
// what was typed in the output edit stays as it was.
TEST_F(AnalysisCommands, AddingCurrentsStopsAtARefusedNumber)
{
    for (const int command : {ID_ANALYSIS_TRAN, ID_ANALYSIS_AC}) {
        SCOPED_TRACE(command);
        Sheet()->GetOptions().SetParameterDefaults();
        pelmar::MessageCapture messages;
        // A button pressed with the mouse, its click done once the press is handled.
        const auto press = [](wxWindow* button) { ClickScreen(ScreenCentre(*button)); };
        DialogOnScreen<CAnalysisDialog> onScreen([&](CAnalysisDialog& dialog) {
            auto* output = Control<wxTextCtrl>(dialog, 1564);
            ClickField(output);
            output->SelectAll();
            TypeText("out");
            auto* first = Control<wxTextCtrl>(dialog, 1558);
            ClickField(first);
            first->SelectAll();
            TypeText("x");
            press(dialog.FindWindow(CAnalysisDialog::kAddCurrents));
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(Str(output->GetValue()), "out") << "the output edit changed after the refusal";
            EXPECT_EQ(wxWindow::FindFocus(), first);
            // Mended, the button adds the currents to what was typed.
            first->SelectAll();
            TypeText("1");
            press(dialog.FindWindow(CAnalysisDialog::kAddCurrents));
            EXPECT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(Str(output->GetValue()).substr(0, 3), "out");
            EXPECT_NE(Str(output->GetValue()).find("i(v1)"), std::string::npos) << Str(output->GetValue());
            press(dialog.FindWindow(wxID_CANCEL));
        });
        Command(command);
    }
}

}  // namespace
