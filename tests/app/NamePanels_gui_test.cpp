// The panels of texts, labels, power symbols and pins as a person uses them:
// labels placed one after the other, each name typed right after the click
// that placed the one before (no click into the panel); a net name typed into
// the power panel; a selected pin's length and number edited; each panel fits
// its window; under a window manager, F1 and a name beginning with R, L and F
// typed, the label turned with Ctrl. Real pointer and keys (XTest).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/fontdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "PanelTestSupport.h"
#include "WindowManagerRun.h"
#include "app/panels/AcceleratorFilter.h"
#include "app/panels/EditDlgLabelEdit.h"
#include "app/panels/EditDlgPinEdit.h"
#include "app/panels/EditDlgPowerEdit.h"
#include "app/panels/EditDlgTextEdit.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "objects/DrawLabel.h"
#include "objects/DrawPower.h"
#include "objects/DrawText.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/DrawPin.h"

namespace {

class NamePanelsTest : public FilterSessionTest {
protected:
    CEditToolbar& Window() { return *Frame().GetPropertyWindow(); }
    CEditDlg* Panel(EditPanel which) { return Window().GetPanel(which); }

    // A click on the sheet window at a point of its client area.
    void ClickSheet(wxPoint client) { ClickScreen(View()->GetWindow()->ClientToScreen(client)); }
    void Type(const char* text) { TypeText(text); }

    std::multiset<wxString> TextsOfKind(int kind)
    {
        std::multiset<wxString> texts;
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (object->GetKind() == kind) {
                if (auto* label = dynamic_cast<CDrawLabel*>(object))
                    texts.insert(label->GetText());
                else if (auto* power = dynamic_cast<CDrawPower*>(object))
                    texts.insert(power->GetText());
            }
        return texts;
    }
};

TEST_F(NamePanelsTest, ThreeLabelsPlacedInARowTakeTheNamesTypedBetweenTheClicks)
{
    Command(ID_TOOL_LABEL);
    auto* panel = dynamic_cast<CEditDlgLabelEdit*>(Panel(EditPanel::LabelEdit));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetObject(), Sheet()->GetTool());
    ExpectControlsInside(*panel);
    const auto before = TextsOfKind(KIND_LABEL);

    const char* names[] = {"CLK", "DATA", "RESET"};
    int x = 120;
    for (const char* name : names) {
        Type(name);
        EXPECT_EQ(panel->GetNameField()->GetValue(), wxString::FromUTF8(name));
        ClickSheet(wxPoint(x, 420));
        x += 90;
        EXPECT_EQ(wxWindow::FindFocus(), panel->GetNameField()) << "the keys are back in the name field";
        // The panel shows the next name, all of it selected, for the next typing.
        long from = 0, to = 0;
        panel->GetNameField()->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, static_cast<long>(panel->GetNameField()->GetValue().length()));
    }
    auto after = TextsOfKind(KIND_LABEL);
    for (const wxString& t : before)
        after.erase(after.find(t));
    EXPECT_EQ(after, (std::multiset<wxString>{wxS("CLK"), wxS("DATA"), wxS("RESET")}));
    ShowWhole(Window(), wxS("panel-label"));
}

// The keys of the label tool on a desktop, where a window manager hands the
// keyboard to the window that asks for it (on a bare X display the keys go
// to the window under the pointer): run in a display of its own under
// openbox by LabelKeysUnderWindowManager, skipped elsewhere.
class LabelKeysTest : public NamePanelsTest {
protected:
    void SetUp() override
    {
        if (!UnderWindowManager())
            GTEST_SKIP() << "runs under a window manager (LabelKeysUnderWindowManager)";
        ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
        NamePanelsTest::SetUp();
    }
    void TearDown() override
    {
        if (m_editor)
            NamePanelsTest::TearDown();
    }
};

// F1 from the sheet, then a name that starts with R, L and F: the letters go
// into the name field, as any letter does, and leave the label as it was;
// Ctrl+R, Ctrl+L and Ctrl+F turn and mirror the label being carried. A click
// on a wire then places it with that name and that direction.
TEST_F(LabelKeysTest, TheLettersRLAndFTypeALabelsNameAndCtrlWithThemTurnsTheLabel)
{
    CDrawingObject* wire = nullptr;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (object->GetKind() == KIND_WIRE && object->a.y == object->b.y && std::abs(object->a.x - object->b.x) >= 40)
            wire = object;
    ASSERT_NE(wire, nullptr) << "filter.dsn has a level wire";
    const CDoublePoint onWire((wire->a.x + wire->b.x) / 2, wire->a.y);
    const auto before = TextsOfKind(KIND_LABEL);

    ClickSheet(wxPoint(40, 40));  // the sheet has the keyboard
    wxUIActionSimulator sim;
    sim.Char(WXK_F1);
    SettleEvents();
    auto* panel = dynamic_cast<CEditDlgLabelEdit*>(Panel(EditPanel::LabelEdit));
    ASSERT_NE(panel, nullptr);
    auto* tool = dynamic_cast<CDrawLabel*>(Sheet()->GetTool());
    ASSERT_NE(tool, nullptr) << "F1 takes the label tool";
    const int direction = tool->GetDirection();
    Type("RLF1");
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("RLF1"));
    EXPECT_EQ(tool->GetText(), wxS("RLF1"));
    EXPECT_EQ(tool->GetDirection(), direction) << "a letter does not turn the label";

    // Directions up, down, left and right are 0 to 3; what each key makes of them.
    const struct {
        int key;
        int next[4];
    } turns[] = {
        {'r', {3, 2, 0, 1}},  // clockwise: up to right, right to down ...
        {'l', {2, 3, 1, 0}},  // counter-clockwise
        {'l', {2, 3, 1, 0}},
        {'f', {0, 1, 3, 2}},  // mirrored left to right
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(static_cast<char>(turn.key));
        ASSERT_GE(tool->GetDirection(), 0);
        ASSERT_LE(tool->GetDirection(), 3);
        const int expected = turn.next[tool->GetDirection()];
        sim.Char(turn.key, wxMOD_CONTROL);
        SettleEvents();
        EXPECT_EQ(tool->GetDirection(), expected);
        EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("RLF1")) << "Ctrl with the letter types nothing";
    }
    const int turned = tool->GetDirection();
    EXPECT_NE(turned, direction);

    View()->CenterOn(onWire.x, onWire.y);
    SettleEvents();
    ClickScreen(SheetPointOnScreen(onWire));
    CDrawLabel* placed = nullptr;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* label = dynamic_cast<CDrawLabel*>(object); label && label->GetText() == wxS("RLF1"))
            placed = label;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetDirection(), turned);
    auto after = TextsOfKind(KIND_LABEL);
    for (const wxString& t : before)
        after.erase(after.find(t));
    EXPECT_EQ(after, (std::multiset<wxString>{wxS("RLF1")}));
}

TEST(LabelKeysUnderWindowManager, TheLettersTypeTheNameAndCtrlWithThemTurnsTheLabel)
{
    RunUnderWindowManager("LabelKeysTest.*", {"LabelKeysTest.TheLettersRLAndFTypeALabelsNameAndCtrlWithThemTurnsTheLabel"});
}

TEST_F(NamePanelsTest, TheFontButtonChangesTheFontOfTheLabelsKind)
{
    Command(ID_TOOL_LABEL);
    auto* panel = dynamic_cast<CEditDlgLabelEdit*>(Panel(EditPanel::LabelEdit));
    ASSERT_NE(panel, nullptr);
    auto* label = dynamic_cast<CDrawLabel*>(Sheet()->GetTool());
    ASSERT_NE(label, nullptr);
    const short before = Sheet()->GetOptions().GetFontIndex(KIND_LABEL);
    {
        DialogAnswer<wxFontDialog> answer([](wxFontDialog& dialog) {
            dialog.GetFontData().SetChosenFont(wxFont(wxFontInfo(20).Bold().FaceName(wxS("DejaVu Sans"))));
            return wxID_OK;
        });
        wxWindow* font = panel->FindWindow(CEditDlgLabelEdit::ID_FONT);
        ClickScreen(ScreenCentre(*font));
    }
    const short after = Sheet()->GetOptions().GetFontIndex(KIND_LABEL);
    EXPECT_NE(after, before) << "the kind's font slot holds the chosen font";
    EXPECT_EQ(label->GetFont(), after) << "the label takes its kind's font";
}

TEST_F(NamePanelsTest, ANetNameTypedIntoThePowerPanelNamesTheNextPowerSymbol)
{
    Command(ID_TOOL_POWER);
    auto* panel = dynamic_cast<CEditDlgPowerEdit*>(Panel(EditPanel::PowerEdit));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetObject(), Sheet()->GetTool());
    ExpectControlsInside(*panel);
    auto* tool = dynamic_cast<CDrawPower*>(Sheet()->GetTool());
    ASSERT_NE(tool, nullptr);
    Type("VCC");
    EXPECT_EQ(tool->GetText(), wxS("VCC"));
    ClickSheet(wxPoint(150, 420));
    EXPECT_EQ(TextsOfKind(KIND_POWER).count(wxS("VCC")), 1u);
    ShowWhole(Window(), wxS("panel-power"));
}

TEST_F(NamePanelsTest, TheTextPanelCaptionsTextAndBusNames)
{
    Command(ID_TOOL_TEXT);
    auto* panel = dynamic_cast<CEditDlgTextEdit*>(Panel(EditPanel::TextEdit));
    ASSERT_NE(panel, nullptr);
    ExpectControlsInside(*panel);
    EXPECT_EQ(panel->FindWindow(CEditDlgTextEdit::ID_CAPTION)->GetLabel(), wxS("Text"));
    Type("Note");
    ClickSheet(wxPoint(150, 420));
    bool placed = false;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* text = dynamic_cast<CDrawText*>(object))
            placed = placed || text->GetText() == wxS("Note");
    EXPECT_TRUE(placed) << "the text tool places what was typed, asking nothing";
    ShowWhole(Window(), wxS("panel-text"));
    Command(ID_TOOL_BUS_NAME);
    EXPECT_EQ(panel->FindWindow(CEditDlgTextEdit::ID_CAPTION)->GetLabel(), wxS("Bus Label Name"));
}

TEST_F(NamePanelsTest, APinsLengthTypedIntoItsPanelFollowsTheLengthRule)
{
    // A pin of the sheet attached as the select tool attaches it.
    auto owned = std::make_unique<CDrawPin>(Sheet());
    CDrawPin* pin = owned.get();
    pin->a = CDoublePoint(100, 100);
    pin->placing = 0;
    pin->SetLength(20);
    pin->SetNumberPos(0);
    pin->UpdateBox();
    Sheet()->Add(std::move(owned));
    pin->ShowProperties(1);
    SettleEvents();
    auto* panel = dynamic_cast<CEditDlgPinEdit*>(Panel(EditPanel::PinEdit));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetObject(), pin);
    ExpectControlsInside(*panel);
    EXPECT_EQ(wxWindow::FindFocus(), panel->GetNameField());

    // The name typed at once; then a length of 3 typed into its field becomes 5.
    wxUIActionSimulator sim;
    sim.Text("CLK");
    SettleEvents();
    EXPECT_EQ(pin->GetPinName(), wxS("CLK"));
    auto* length = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CEditDlgPinEdit::ID_LENGTH));
    ASSERT_NE(length, nullptr);
    ClickScreen(ScreenCentre(*length), true);
    length->SelectAll();
    sim.Text("3");
    SettleEvents();
    EXPECT_EQ(length->GetValue(), wxS("3"));
    EXPECT_EQ(pin->GetLength(), 5);
    EXPECT_EQ(Sheet()->GetOptions().GetPinLength(), 5);
    EXPECT_TRUE(Sheet()->IsModified());
    ShowWhole(Window(), wxS("panel-pin"));
    pin->EndEdit();
    EXPECT_EQ(panel->GetObject(), nullptr);
}

TEST_F(NamePanelsTest, PinsPlacedOnASubCircuitSheetTakeTheNamesTypedBetweenTheClicks)
{
    Command(ID_NEW_HIERARCHICAL_SHEET);
    CTavrinMultiDoc& design = Current()->GetDesign();
    for (int i = 0; i < design.GetSheetCount(); ++i)
        if (design.GetSheet(i)->IsHierarchicalSymbol())
            View()->ShowSheet(i);
    Idle();
    ASSERT_TRUE(Sheet()->IsHierarchicalSymbol());
    Command(ID_PIN_TOOL);
    auto* panel = dynamic_cast<CEditDlgPinEdit*>(Panel(EditPanel::PinEdit));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetObject(), Sheet()->GetTool());
    // A sub-circuit's pins have no number.
    EXPECT_FALSE(panel->FindWindow(CEditDlgPinEdit::ID_NUMBER)->IsEnabled());
    auto* showNumber = dynamic_cast<wxCheckBox*>(panel->FindWindow(CEditDlgPinEdit::ID_SHOW_NUMBER));
    EXPECT_FALSE(showNumber->IsEnabled());
    EXPECT_FALSE(showNumber->GetValue());

    // The new sheet brings pins of its own.
    std::set<const CDrawingObject*> before;
    for (CDrawingObject* object : Sheet()->GetObjects())
        before.insert(object);
    int x = 150;
    for (const char* name : {"IN", "OUT"}) {
        Type(name);
        ClickSheet(wxPoint(x, 300));
        x += 120;
        // The tool has moved on to the next name, which the panel shows selected.
        auto* tool = dynamic_cast<CDrawPin*>(Sheet()->GetTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(panel->GetNameField()->GetValue(), tool->GetPinName());
        EXPECT_EQ(wxWindow::FindFocus(), panel->GetNameField());
    }
    std::multiset<wxString> names;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* pin = dynamic_cast<CDrawPin*>(object); pin && !before.count(pin)) {
            names.insert(pin->GetPinName());
            EXPECT_EQ(pin->GetShow() & CDrawPin::SHOW_NUMBER, 0);
        }
    EXPECT_EQ(names, (std::multiset<wxString>{wxS("IN"), wxS("OUT")}));
    ShowWhole(Window(), wxS("panel-pin-sub-circuit"));
}

}  // namespace

