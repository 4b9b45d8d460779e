// The editing options sheet as a person uses it: opened from its menu
// command, its pages' buttons and fields set, OK or Cancel pressed; then the
// junction tool, the grid and the autosave timer follow what was chosen, and
// the grid switched is saved with the design.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "Utf8Text.h"
#include "app/dialogs/OptionsAutoSave.h"
#include "app/dialogs/OptionsAutosnap.h"
#include "app/dialogs/OptionsGrid.h"
#include "app/dialogs/OptionsPropertySheet.h"
#include "app/sheet/Ruler.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/GridSettings.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

// The options sheet answered by act, OK through the sheet's own check.
struct OptionsAnswer : DialogAnswer<COptionsPropertySheet> {
    explicit OptionsAnswer(std::function<void(COptionsPropertySheet&)> act, bool ok = true)
        : DialogAnswer<COptionsPropertySheet>([act, ok](COptionsPropertySheet& sheet) {
              act(sheet);
              if (!ok)
                  return static_cast<int>(wxID_CANCEL);
              return sheet.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
          })
    {
    }
};

class CountingTimer : public CAutoSaveTimer {
public:
    void Start(int milliseconds) override { starts.push_back(milliseconds); }
    void Stop() override { ++stops; }
    std::vector<int> starts;
    int stops = 0;
};

class OptionsSheetTest : public NewDesignSessionTest {
protected:
    // Declared first: put back after everything else of the test is gone.
    SettingsSnapshot settings;
    int CountKind(int kind)
    {
        int n = 0;
        for (CDrawingObject* object : Sheet()->GetObjects())
            n += object->GetKind() == kind;
        return n;
    }
    // Opens the options, lets type fill them in, leaves for the page away
    // without a word and presses OK, which checks every page; front is the
    // page expected in front after OK. Whether OK was taken.
    bool OkAfterTyping(const std::function<void(COptionsPropertySheet&)>& type, int away, int front)
    {
        bool accepted = false;
        DialogAnswer<COptionsPropertySheet> answer([&](COptionsPropertySheet& sheet) {
            type(sheet);
            sheet.ShowPage(away);
            accepted = sheet.Accept();
            EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), front);
            return accepted ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
        });
        Command(ID_EDIT_OPTIONS);
        return accepted;
    }
};

TEST_F(OptionsSheetTest, AutomaticJunctionsSwitchedFromTheSheetDecideTheJunctionTool)
{
    EXPECT_TRUE(State(ID_EDIT_OPTIONS).enabled);
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            sheet.ShowPage(COptionsPropertySheet::kWiringPage);
            Click(sheet, COptionsAutosnap::kAutoJunction, true);
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_TRUE(Sheet()->GetOptions().GetAutoJunc());
    EXPECT_EQ(RegReadInt(wxS("AutoJunc"), -1), 1);
    {
        pelmar::MessageCapture messages;
        const int before = Sheet()->GetTool()->GetKind();
        Command(ID_TOOL_JUNCTION);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(messages.Messages()[0].text.StartsWith(U("Для установки изображения узла вручную")));
        EXPECT_EQ(Sheet()->GetTool()->GetKind(), before);
    }
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            sheet.ShowPage(COptionsPropertySheet::kWiringPage);
            Click(sheet, COptionsAutosnap::kAutoJunction, false);
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_FALSE(Sheet()->GetOptions().GetAutoJunc());
    EXPECT_EQ(RegReadInt(wxS("AutoJunc"), -1), 0);

    // F3 and a click over the sheet, as they come from the screen.
    wxWindow* window = View()->GetWindow();
    window->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.Char(WXK_F3);
    ASSERT_TRUE(WaitForCondition([&] { return Sheet()->GetTool()->GetKind() == KIND_JUNCTION; }, 2000));
    sim.MouseMove(window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
    SettleEvents();
    sim.MouseClick();
    EXPECT_TRUE(WaitForCondition([&] { return CountKind(KIND_JUNCTION) == 1; }, 2000));
    SaveScreenshot(&Frame(), wxS("options-junction-placed"));
}

TEST_F(OptionsSheetTest, GridStepsShownInEitherUnitAndApplied)
{
    Sheet()->GetGrid().SetSpacing(100);
    Sheet()->GetOptions().SetUnits(0);
    const std::vector<Ruler::Tick> before = View()->GetRuler(true)->ComputeTicks();
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            auto* field = Control<wxTextCtrl>(sheet, COptionsGrid::kStepField);
            EXPECT_TRUE(Control<wxRadioButton>(sheet, COptionsGrid::kDefaultStep)->GetValue());
            EXPECT_EQ(field->GetValue(), wxS("2"));
            EXPECT_EQ(Control<wxStaticText>(sheet, COptionsGrid::kStepUnit)->GetLabel(), U("мм"));
            Click(sheet, COptionsGrid::kInches);
            EXPECT_EQ(field->GetValue(), wxS("78.7402"));
            EXPECT_EQ(Control<wxStaticText>(sheet, COptionsGrid::kStepUnit)->GetLabel(), wxS(".001\""));
            Click(sheet, COptionsGrid::kFineStep);
            EXPECT_EQ(field->GetValue(), wxS("39.3701"));
            Click(sheet, COptionsGrid::kTypedStep);
            field->SetValue(wxS("100"));
            Click(sheet, COptionsGrid::kSnap, false);
            Click(sheet, COptionsGrid::kShowGrid, false);
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), 127);
    EXPECT_EQ(Sheet()->GetGrid().GetSnap(), 0);
    EXPECT_FALSE(Sheet()->GetOptions().GetShowGrid());
    EXPECT_EQ(Sheet()->GetOptions().GetUnits(), 1);
    EXPECT_EQ(RegReadInt(wxS("Units"), -1), 1);
    EXPECT_EQ(RegReadInt(wxS("ShowGrid"), -1), 0);
    // The rulers count in inches now.
    const std::vector<Ruler::Tick> after = View()->GetRuler(true)->ComputeTicks();
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(before.size() != after.size() || before[1].pixel != after[1].pixel);

    // Typed steps in millimetres, and steps that are none.
    const struct {
        const char* typed;
        double step;
    } cases[] = {{"2.5", 125}, {"+5", 250}, {" 3 мм", 150}, {"0", 50}, {"-3", 50}, {"+-5", 50}, {"шаг", 50}};
    for (const auto& c : cases) {
        OptionsAnswer answer([&](COptionsPropertySheet& sheet) {
            Click(sheet, COptionsGrid::kMillimetres);
            Click(sheet, COptionsGrid::kTypedStep);
            Control<wxTextCtrl>(sheet, COptionsGrid::kStepField)->SetValue(U(c.typed));
        });
        Command(ID_EDIT_OPTIONS);
        EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), c.step) << c.typed;
    }
    // Cancel changes nothing.
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) { Click(sheet, COptionsGrid::kDefaultStep); }, false);
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), 50);
}

TEST_F(OptionsSheetTest, TheCaptureRangeFollowsTheUnitsAndRefusesNonNumbers)
{
    Sheet()->GetOptions().SetUnits(0);
    Sheet()->GetOptions().SetAutoDrag(0);
    Sheet()->GetOptions().SetAutoDragRange(15);
    Sheet()->GetOptions().SetAutoSnap(1);
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            auto* range = Control<wxTextCtrl>(sheet, COptionsAutosnap::kRange);
            EXPECT_EQ(range->GetValue(), wxS("3"));
            EXPECT_EQ(Control<wxStaticText>(sheet, COptionsAutosnap::kRangeUnit)->GetLabel(), U(" мм"));
            Click(sheet, COptionsGrid::kInches);
            sheet.ShowPage(COptionsPropertySheet::kWiringPage);
            EXPECT_EQ(range->GetValue(), wxS("118"));
            EXPECT_EQ(Control<wxStaticText>(sheet, COptionsAutosnap::kRangeUnit)->GetLabel(), wxS(".001\""));
            EXPECT_TRUE(range->IsEnabled());
            Click(sheet, COptionsAutosnap::kAutoSnap, false);
            EXPECT_FALSE(range->IsEnabled());
            Click(sheet, COptionsAutosnap::kAutoSnap, true);
            EXPECT_TRUE(range->IsEnabled());
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_EQ(Sheet()->GetOptions().GetAutoDragRange(), 14);
    EXPECT_EQ(RegReadInt(wxS("AutoDragRange"), -1), 14);

    // Not a whole number: the page can be left without a word, keeping the
    // text; OK refuses it with its page in front, and nothing is applied.
    COptionsPropertySheet sheet(&Frame(), *Sheet());
    sheet.ShowPage(COptionsPropertySheet::kWiringPage);
    Control<wxTextCtrl>(sheet, COptionsAutosnap::kRange)->SetValue(wxS("2.5"));
    Click(sheet, COptionsAutosnap::kAutoDrag, true);
    pelmar::MessageCapture messages;
    sheet.ShowPage(COptionsPropertySheet::kGridPage);
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), COptionsPropertySheet::kGridPage);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Control<wxTextCtrl>(sheet, COptionsAutosnap::kRange)->GetValue(), wxS("2.5"));
    EXPECT_FALSE(sheet.Accept());
    EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), COptionsPropertySheet::kWiringPage);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, U("Соединение проводниками, поле «Автосоединение при»: введите целое число."));
    EXPECT_FALSE(Sheet()->GetOptions().GetAutoDrag());
    EXPECT_EQ(Sheet()->GetOptions().GetAutoDragRange(), 14);
}

// Ranges typed beyond what snapping takes are refused with the message that
// names the accepted range, in the units shown at OK, with the wiring page
// in front; nothing is applied. The largest accepted ones are applied.
TEST_F(OptionsSheetTest, TheCaptureRangeIsRefusedBeyondItsBounds)
{
    const struct {
        int units;
        const char* typed;
        const char* message;  // null: accepted
        int applied;
    } cases[] = {
        {0, "429496730", "Соединение проводниками, поле «Автосоединение при»: введите целое число от 0 до 100.", 0},
        {0, "101", "Соединение проводниками, поле «Автосоединение при»: введите целое число от 0 до 100.", 0},
        {0, "-1", "Соединение проводниками, поле «Автосоединение при»: введите целое число от 0 до 100.", 0},
        {0, "+-5", "Соединение проводниками, поле «Автосоединение при»: введите целое число.", 0},
        {1, "3938", "Соединение проводниками, поле «Автосоединение при»: введите целое число от 0 до 3937.", 0},
        {1, "2147483647", "Соединение проводниками, поле «Автосоединение при»: введите целое число от 0 до 3937.", 0},
        {0, "100", nullptr, 500},
        {1, "3937", nullptr, 499},
        {0, "0", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Sheet()->GetOptions().SetUnits(c.units);
        Sheet()->GetOptions().SetAutoDragRange(15);
        Sheet()->GetOptions().SetAutoSnap(1);
        RegWriteInt(wxS("AutoDragRange"), 15);
        pelmar::MessageCapture messages;
        const bool accepted = OkAfterTyping(
            [&](COptionsPropertySheet& sheet) {
                sheet.ShowPage(COptionsPropertySheet::kWiringPage);
                Control<wxTextCtrl>(sheet, COptionsAutosnap::kRange)->SetValue(U(c.typed));
            },
            COptionsPropertySheet::kGridPage,
            c.message ? COptionsPropertySheet::kWiringPage : COptionsPropertySheet::kGridPage);
        if (c.message) {
            EXPECT_FALSE(accepted);
            // Once, for OK.
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, U(c.message));
            EXPECT_EQ(Sheet()->GetOptions().GetAutoDragRange(), 15);
            EXPECT_EQ(RegReadInt(wxS("AutoDragRange"), -1), 15);
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_EQ(Sheet()->GetOptions().GetAutoDragRange(), c.applied);
            EXPECT_EQ(RegReadInt(wxS("AutoDragRange"), -1), c.applied);
        }
    }

    // A range stored beyond the bounds by hand: a new design opens with the widest one.
    RegWriteInt(wxS("AutoDragRange"), 429496730);
    RegWriteInt(wxS("Units"), 0);
    ASSERT_NE(Manager().CreateDocument(wxString(), wxDOC_NEW), nullptr);
    Idle();
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            sheet.ShowPage(COptionsPropertySheet::kWiringPage);
            EXPECT_EQ(Control<wxTextCtrl>(sheet, COptionsAutosnap::kRange)->GetValue(), wxS("100"));
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_EQ(Sheet()->GetOptions().GetAutoDragRange(), 500);
}

// A typed step beyond the steps a sheet takes (far below a pixel, or wider
// than a page) is refused at OK with the range in the units shown, the grid
// page in front; nothing is applied and the view paints on. The ends are taken.
TEST_F(OptionsSheetTest, TypedGridStepsAreRefusedBeyondTheirBounds)
{
    const struct {
        int units;
        const char* typed;
        const char* message;  // null: accepted
        double applied;
    } cases[] = {
        {0, "0.0000000001", "Шаг сетки, поле «Установить шаг»: введите число от 0.01 до 100.", 0},
        {0, "1e-300", "Шаг сетки, поле «Установить шаг»: введите число от 0.01 до 100.", 0},
        {0, "1e300", "Шаг сетки, поле «Установить шаг»: введите число от 0.01 до 100.", 0},
        {0, "100.5", "Шаг сетки, поле «Установить шаг»: введите число от 0.01 до 100.", 0},
        {1, "0.3", "Шаг сетки, поле «Установить шаг»: введите число от 0.4 до 3937.", 0},
        {1, "2147483648", "Шаг сетки, поле «Установить шаг»: введите число от 0.4 до 3937.", 0},
        {0, "0.01", nullptr, 0.5},
        {0, "100", nullptr, 5000},
        {1, "3937", nullptr, 3937 * 1.27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Sheet()->GetGrid().SetSpacing(100);
        Sheet()->GetOptions().SetShowGrid(1);
        pelmar::MessageCapture messages;
        const bool accepted = OkAfterTyping(
            [&](COptionsPropertySheet& sheet) {
                Click(sheet, c.units == 0 ? COptionsGrid::kMillimetres : COptionsGrid::kInches);
                Click(sheet, COptionsGrid::kTypedStep);
                Control<wxTextCtrl>(sheet, COptionsGrid::kStepField)->SetValue(U(c.typed));
            },
            COptionsPropertySheet::kWiringPage,
            c.message ? COptionsPropertySheet::kGridPage : COptionsPropertySheet::kWiringPage);
        if (c.message) {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, U(c.message));
            EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), 100);
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(messages.Messages().empty());
            EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), c.applied);
        }
        // The grid shown at the step taken paints in its time.
        View()->GetWindow()->Refresh();
        View()->GetWindow()->Update();
    }
}

// Grid steps kept in the settings from before steps were bounded (far below a
// pixel, no number at all): a new design takes the nearest step it can show
// and paints; what it saves is a finite step.
TEST_F(OptionsSheetTest, AStoredGridStepIsBoundedForANewDesign)
{
    const struct {
        const char* stored;
        double taken;
    } cases[] = {{"1e-12", CGridSettings::kMinSpacing}, {"1e-311", CGridSettings::kMinSpacing},
                 {"nan", 50}, {"inf", 50}, {"1e300", CGridSettings::kMaxSpacing}, {"-5", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RegWriteString(wxS("GridSpacingF"), wxString::FromUTF8(c.stored));
        RegWriteInt(wxS("ShowGrid"), 1);
        ASSERT_NE(Manager().CreateDocument(wxString(), wxDOC_NEW), nullptr);
        Idle();
        EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), c.taken);
        View()->GetWindow()->Refresh();
        View()->GetWindow()->Update();
    }
}

TEST_F(OptionsSheetTest, AutosaveSwitchedOffAndOnRestartsTheTimer)
{
    CountingTimer timer;
    CAutoSaveTimer* previous = SetAutoSaveTimer(&timer);
    ApplyAutoSaveSettings(10, true);
    timer.starts.clear();
    timer.stops = 0;
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            sheet.ShowPage(COptionsPropertySheet::kAutoSavePage);
            EXPECT_TRUE(Control<wxCheckBox>(sheet, COptionsAutoSave::kOn)->GetValue());
            EXPECT_EQ(Control<wxSpinCtrl>(sheet, COptionsAutoSave::kMinutes)->GetValue(), 10);
            Click(sheet, COptionsAutoSave::kOn, false);
            EXPECT_FALSE(Control<wxSpinCtrl>(sheet, COptionsAutoSave::kMinutes)->IsEnabled());
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_FALSE(IsAutoSaveOn());
    EXPECT_EQ(GetAutoSaveMinutes(), 0);
    EXPECT_EQ(timer.stops, 1);
    EXPECT_TRUE(timer.starts.empty());
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) {
            sheet.ShowPage(COptionsPropertySheet::kAutoSavePage);
            Click(sheet, COptionsAutoSave::kOn, true);
            Control<wxSpinCtrl>(sheet, COptionsAutoSave::kMinutes)->SetValue(5);
        });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_EQ(GetAutoSaveMinutes(), 5);
    ASSERT_EQ(timer.starts.size(), 1u);
    EXPECT_EQ(timer.starts[0], 5 * 60 * 1000);

    // OK on the first page alone: the other pages apply nothing.
    Sheet()->GetOptions().SetAutoJunc(1);
    RegWriteInt(wxS("AutoJunc"), 7);
    timer.starts.clear();
    {
        OptionsAnswer answer([](COptionsPropertySheet& sheet) { Click(sheet, COptionsGrid::kFineStep); });
        Command(ID_EDIT_OPTIONS);
    }
    EXPECT_DOUBLE_EQ(Sheet()->GetGrid().GetSpacing(), 50);
    EXPECT_EQ(RegReadInt(wxS("AutoJunc"), -1), 7);
    EXPECT_TRUE(timer.starts.empty());
    ApplyAutoSaveSettings(kDefaultAutoSaveMinutes, true);
    SetAutoSaveTimer(previous);
}

// Сохранить writes the design every time, also when nothing counts as a
// change: the grid switched from Вид > Показать сетку or from the options
// sheet is no change, yet it is saved with the design, and the design opened
// again shows the grid as it was switched. On each example, through the menu
// command, the options sheet, Ctrl+S typed and the design opened again.
class GridAtSaveTest : public ScratchSessionTest {
protected:
    SettingsSnapshot settings;  // the options sheet stores the switch for new designs
};

TEST_F(GridAtSaveTest, SaveWritesTheGridAsSwitchedAndTheDesignOpensWithIt)
{
    const struct {
        const char* what;
        std::function<void(bool show)> change;
    } ways[] = {
        {"Вид > Показать сетку", [this](bool) { Command(ID_SHOW_GRID); }},
        {"Установки редактирования, Показать сетку",
         [this](bool show) {
             OptionsAnswer answer([show](COptionsPropertySheet& sheet) { Click(sheet, COptionsGrid::kShowGrid, show); });
             Command(ID_EDIT_OPTIONS);
         }},
    };
    for (const char* example : {"filter.dsn", "amplifier.dsn", "opamp.dsn"}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << example << ", " << way.what);
            const wxString path = folder.File(wxS("grid-") + wxString::FromUTF8(example));
            OpenExampleCopy(wxString::FromUTF8(example), path);
            ASSERT_NE(Sheet(), nullptr);
            const bool shown = State(ID_SHOW_GRID).checked;
            ASSERT_EQ(shown, Sheet()->GetOptions().GetShowGrid() != 0);
            const std::string before = ReadBytes(path);

            way.change(!shown);
            EXPECT_EQ(State(ID_SHOW_GRID).checked, !shown);
            wxUIActionSimulator sim;
            sim.Char('S', wxMOD_CONTROL);
            SettleEvents();
            Idle();
            EXPECT_TRUE(ReadBytes(path) != before) << "Ctrl+S wrote the design";
            EXPECT_FALSE(Current()->IsModified());

            ASSERT_TRUE(Manager().CloseDocument(Current()));
            Idle();
            ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
            Idle();
            ASSERT_NE(Sheet(), nullptr);
            EXPECT_EQ(State(ID_SHOW_GRID).checked, !shown) << "the design opened again shows the grid as switched";
            CloseWithoutSaving();
        }
    }
}

}  // namespace
