// The graphics panels as a person uses them: a selected wire's width typed
// into its panel (a letter turns into 1), the built-in look switched off
// first, the style reaching the whole net; a rectangle's fill switched off and
// on; the drawing-mode panels of the wire and polygon tools; the rotation
// panel's buttons; each panel fits its window. Real pointer and keys (XTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "PanelTestSupport.h"
#include "ScreenPicture.h"
#include "app/panels/EditDlgDrawLineEdit.h"
#include "app/panels/EditDlgLine.h"
#include "app/panels/EditDlgPolygon.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "model/Transform.h"
#include "objects/DrawBlockRotate.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

class GraphicsPanelsTest : public FilterSessionTest {
protected:
    CEditToolbar& Window() { return *Frame().GetPropertyWindow(); }

    void ClickAt(wxPoint screen, bool twice = false) { ClickScreen(screen, twice); }
    void ClickOn(wxWindow* control, bool twice = false) { ClickAt(ScreenCentre(*control), twice); }
    void ClickSheet(const CDoublePoint& p) { ClickAt(SheetPointOnScreen(p)); }
    // The field's text replaced by typing, as after a double click on a word.
    void Retype(wxTextCtrl* field, const char* text)
    {
        ClickOn(field, true);
        field->SelectAll();
        TypeText(text);
    }
    std::vector<CDrawLine*> Wires()
    {
        std::vector<CDrawLine*> wires;
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == KIND_WIRE)
                wires.push_back(dynamic_cast<CDrawLine*>(o));
        return wires;
    }
    LineStyleRecord StyleOf(const CDrawLine& wire) { return Sheet()->GetOptions().FindLineStyle(wire.GetStyle()); }
};

TEST_F(GraphicsPanelsTest, AWiresWidthTypedIntoItsPanelRestylesItsNet)
{
    // The first two wires join R1 to C1; the rest of the filter's wires
    // carry the same net on to R2 and the label OUT, or go to ground.
    const auto wires = Wires();
    ASSERT_EQ(wires.size(), 8u);
    CDrawLine* wire = wires[0];
    ClickSheet(CDoublePoint((wire->a.x + wire->b.x) / 2, (wire->a.y + wire->b.y) / 2));
    CEditDlg* panel = Window().GetPanel(EditPanel::Line);
    ASSERT_EQ(panel->GetObject(), wire) << "a click on the wire attaches the line panel";
    ExpectControlsInside(*panel);
    auto* builtIn = dynamic_cast<wxCheckBox*>(panel->FindWindow(CEditDlgLine::ID_BUILT_IN));
    auto* wholeNet = dynamic_cast<wxCheckBox*>(panel->FindWindow(CEditDlgLine::ID_WHOLE_NET));
    auto* width = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CEditDlgLine::ID_WIDTH));
    ASSERT_TRUE(builtIn && wholeNet && width);
    EXPECT_TRUE(wholeNet->GetValue());
    // A wire from the file has the built-in look: the style controls wait.
    EXPECT_TRUE(builtIn->GetValue());
    EXPECT_FALSE(width->IsEnabled());
    ClickOn(builtIn);
    EXPECT_FALSE(builtIn->GetValue());
    EXPECT_TRUE(width->IsEnabled());
    EXPECT_FALSE(wire->HasBuiltInLook());

    Retype(width, "x");
    EXPECT_EQ(width->GetValue(), wxS("1")) << "a letter becomes 1";
    Retype(width, "3");
    EXPECT_EQ(width->GetValue(), wxS("3"));
    EXPECT_EQ(StyleOf(*wire).thickness, 3);
    const short wireDefault = Sheet()->GetOptions().GetDefaultLineStyle(KIND_WIRE);
    EXPECT_EQ(Sheet()->GetOptions().FindLineStyle(wireDefault).thickness, 3) << "new wires' style";
    // The other wire of the net follows.
    EXPECT_FALSE(wires[1]->HasBuiltInLook());
    EXPECT_EQ(wires[1]->GetStyle(), wire->GetStyle());
    EXPECT_TRUE(Sheet()->IsModified());
    // Enter in the width field leaves the panel where it is.
    wxUIActionSimulator().Char(WXK_RETURN);
    SettleEvents();
    EXPECT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().GetShownPanel(), panel);
    ShowWhole(Window(), wxS("panel-line"));

    // With the switch off only the selected wire changes.
    ClickOn(wholeNet);
    EXPECT_FALSE(CDrawingToolSettings::Current().wholeNet);
    Retype(width, "5");
    EXPECT_EQ(StyleOf(*wire).thickness, 5);
    EXPECT_EQ(StyleOf(*wires[1]).thickness, 3);
}

// The line panel starts from the clicked wire's own style, not from the last
// one set; a width typed for a wire picked by Ctrl+click, with the whole net
// switched on, is one undo step that takes the net's wires back with it.
TEST_F(GraphicsPanelsTest, TheLinePanelShowsTheWiresOwnStyleAndItsEditIsOneUndoStep)
{
    std::vector<CDrawLine*> wires = Wires();
    ASSERT_EQ(wires.size(), 8u);
    CEditDlg* panel = Window().GetPanel(EditPanel::Line);
    auto* builtIn = dynamic_cast<wxCheckBox*>(panel->FindWindow(CEditDlgLine::ID_BUILT_IN));
    auto* wholeNet = dynamic_cast<wxCheckBox*>(panel->FindWindow(CEditDlgLine::ID_WHOLE_NET));
    auto* width = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CEditDlgLine::ID_WIDTH));
    ASSERT_TRUE(builtIn && wholeNet && width);
    const auto middle = [](const CDrawLine& wire) {
        return CDoublePoint((wire.a.x + wire.b.x) / 2, (wire.a.y + wire.b.y) / 2);
    };
    // Two wires of different nets given widths 3 and 7, each alone.
    const struct {
        size_t wire;
        const char* width;
    } widths[] = {{0, "3"}, {wires.size() - 1, "7"}};
    for (const auto& w : widths) {
        ClickSheet(middle(*wires[w.wire]));
        ASSERT_EQ(panel->GetObject(), wires[w.wire]);
        if (wholeNet->GetValue())
            ClickOn(wholeNet);
        if (builtIn->GetValue())
            ClickOn(builtIn);
        Retype(width, w.width);
        EXPECT_EQ(StyleOf(*wires[w.wire]).thickness, std::atoi(w.width));
    }
    ClickSheet(middle(*wires[0]));
    ASSERT_EQ(panel->GetObject(), wires[0]);
    EXPECT_EQ(width->GetValue(), wxS("3")) << "the panel shows the clicked wire's width";
    EXPECT_FALSE(builtIn->GetValue());
    EXPECT_EQ(StyleOf(*wires[0]).thickness, 3) << "showing it changed nothing";
    EXPECT_EQ(StyleOf(*wires.back()).thickness, 7);

    // Ctrl+click off and on again: wire 0 alone selected; the whole net, width 5.
    wxUIActionSimulator sim;
    for (int i = 0; i < 2; ++i) {
        sim.MouseMove(SheetPointOnScreen(middle(*wires[0])));
        SettleEvents();
        sim.KeyDown(WXK_CONTROL);
        sim.MouseClick();
        sim.KeyUp(WXK_CONTROL);
        SettleEvents();
    }
    ASSERT_EQ(Sheet()->GetSingleSelection(), wires[0]);
    ASSERT_EQ(panel->GetObject(), wires[0]);
    ClickOn(wholeNet);
    ASSERT_TRUE(wholeNet->GetValue());
    const bool secondBuiltIn = wires[1]->HasBuiltInLook();
    Retype(width, "5");
    ASSERT_EQ(StyleOf(*wires[0]).thickness, 5);
    ASSERT_EQ(StyleOf(*wires[1]).thickness, 5) << "the net's other wire follows";

    // Правка > Отменить: the width goes back on both wires, nothing else.
    Command(ID_UNDO);
    SettleEvents();
    wires = Wires();
    EXPECT_EQ(StyleOf(*wires[0]).thickness, 3);
    EXPECT_EQ(wires[1]->HasBuiltInLook(), secondBuiltIn);
    EXPECT_EQ(StyleOf(*wires.back()).thickness, 7) << "the earlier edit stays";
}

TEST_F(GraphicsPanelsTest, ARectanglesFillSwitchedOffAndOn)
{
    auto owned = std::make_unique<CDrawSquare>(Sheet(), KIND_RECTANGLE);
    CDrawSquare* box = owned.get();
    box->a = CDoublePoint(50, 300);
    box->b = CDoublePoint(150, 380);
    box->placing = 0;
    Sheet()->Add(std::move(owned));
    Sheet()->GetOptions().SetDefaultFillStyle(KIND_RECTANGLE, 0);
    box->ShowProperties(1);
    SettleEvents();
    CEditDlg* panel = Window().GetPanel(EditPanel::Polygon);
    ASSERT_EQ(panel->GetObject(), box);
    ExpectControlsInside(*panel);
    auto* filled = dynamic_cast<wxCheckBox*>(panel->FindWindow(CEditDlgPolygon::ID_FILLED));
    wxWindow* fillList = panel->FindWindow(CEditDlgPolygon::ID_FILL_LIST);
    ASSERT_TRUE(filled && fillList);
    EXPECT_FALSE(filled->GetValue());
    EXPECT_FALSE(fillList->IsEnabled());

    ClickOn(filled);
    const short fill = Sheet()->GetOptions().GetDefaultFillStyle(KIND_RECTANGLE);
    EXPECT_NE(fill, 0);
    EXPECT_TRUE(fillList->IsEnabled());
    ShowWhole(Window(), wxS("panel-shape"));
    ClickOn(filled);
    EXPECT_EQ(Sheet()->GetOptions().GetDefaultFillStyle(KIND_RECTANGLE), 0);
    EXPECT_FALSE(fillList->IsEnabled());
    ClickOn(filled);
    EXPECT_EQ(Sheet()->GetOptions().GetDefaultFillStyle(KIND_RECTANGLE), fill) << "the equal entry again";
    box->EndEdit();
}

TEST_F(GraphicsPanelsTest, NewWiresStartAtRightAnglesAndNewPolygonsFree)
{
    Command(ID_TOOL_WIRE);
    CEditDlg* lines = Window().GetPanel(EditPanel::DrawLineEdit);
    ASSERT_EQ(lines->GetObject(), Sheet()->GetTool());
    auto checked = [](CEditDlg* panel, int id) {
        return dynamic_cast<wxRadioButton*>(panel->FindWindow(id))->GetValue();
    };
    EXPECT_TRUE(checked(lines, CEditDlgDrawLineEdit::ID_90));
    EXPECT_FALSE(checked(lines, CEditDlgDrawLineEdit::ID_FREE));

    // A wire drawn from one point to another apart in x and in y, ended by a
    // double click there, bends at a right angle: horizontal leg first.
    wxWindow* window = View()->GetWindow();
    const wxSize client = window->GetClientSize();
    const CTransform& t = *View()->GetActiveTransform();
    const CDoublePoint from = Sheet()->GetGrid().SnapPoint(t.DeviceToDesign(client.x / 4, client.y * 3 / 4));
    const CDoublePoint to = Sheet()->GetGrid().SnapPoint(t.DeviceToDesign(client.x / 2, client.y * 7 / 8));
    ASSERT_NE(from.x, to.x);
    ASSERT_NE(from.y, to.y);
    std::vector<CDrawingObject*> near;
    CDoubleRect area(from, to);
    area.Normalize();
    area.Inflate(20, 20, 20, 20);
    Sheet()->GetIndex().Query(area, near);
    ASSERT_TRUE(near.empty()) << "room to draw";
    const auto before = Wires();
    ClickSheet(from);
    ClickAt(SheetPointOnScreen(to), true);
    auto text = [](const CDoublePoint& p, const CDoublePoint& q) {
        return wxString::Format(wxS("%g,%g-%g,%g"), p.x, p.y, q.x, q.y).ToStdString();
    };
    std::vector<std::string> drawn;
    for (CDrawLine* wire : Wires())
        if (std::find(before.begin(), before.end(), wire) == before.end())
            drawn.push_back(text(wire->a, wire->b));
    const CDoublePoint corner(to.x, from.y);
    EXPECT_EQ(drawn, (std::vector<std::string>{text(from, corner), text(corner, to)}));

    Command(ID_TOOL_POLYGON);
    CEditDlg* polygons = Window().GetPanel(EditPanel::DrawPolyEdit);
    ASSERT_EQ(polygons->GetObject(), Sheet()->GetTool());
    EXPECT_TRUE(checked(polygons, CEditDlgDrawLineEdit::ID_FREE));
    Command(ID_TOOL_EDIT);
}

TEST_F(GraphicsPanelsTest, TheStyleListDrawsItsFocusRectangleAlsoWithNoEntryShown)
{
    // Graphic lines whose style (the default of their kind, as a file may
    // give it) has a pen style the list has no entry for: the list, new in
    // this run, shows none.
    const short style = Sheet()->GetOptions().AddLineStyle(LineStyleRecord{6, 1, 0x000000}, -1);
    Sheet()->GetOptions().SetDefaultLineStyle(KIND_LINE, style);
    auto owned = std::make_unique<CDrawLine>(Sheet(), KIND_LINE);
    CDrawLine* line = owned.get();
    const wxSize client = View()->GetWindow()->GetClientSize();
    const CTransform& t = *View()->GetActiveTransform();
    line->a = Sheet()->GetGrid().SnapPoint(t.DeviceToDesign(client.x / 4, client.y * 7 / 8));
    line->b = line->a + CDoublePoint(100, 0);
    line->SetBuiltInLook(false);
    line->SetStyle(static_cast<unsigned short>(style));
    Sheet()->Add(std::move(owned));
    Sheet()->RedrawAllViews();
    SettleEvents();
    ClickSheet(CDoublePoint((line->a.x + line->b.x) / 2, line->a.y));
    CEditDlg* panel = Window().GetPanel(EditPanel::Line);
    ASSERT_EQ(panel->GetObject(), line);
    auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(panel->FindWindow(CEditDlgLine::ID_STYLE_LIST));
    auto* width = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CEditDlgLine::ID_WIDTH));
    ASSERT_TRUE(list && width);
    ASSERT_TRUE(list->IsEnabled());
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);

    // Along a row of the entry's rectangle (the list's text area): how often
    // the colour changes between neighbours, and how many pixels are of a colour.
    const wxRect entry = list->GetTextRect();
    auto changes = [&](const wxImage& image, int y, int inset) {
        int n = 0;
        for (int x = entry.x + inset + 1; x <= entry.GetRight() - inset; ++x)
            n += image.GetRed(x, y) != image.GetRed(x - 1, y) || image.GetGreen(x, y) != image.GetGreen(x - 1, y) ||
                 image.GetBlue(x, y) != image.GetBlue(x - 1, y);
        return n;
    };
    auto ofColour = [&](const wxImage& image, int y, const wxColour& colour) {
        int n = 0;
        for (int x = entry.x; x <= entry.GetRight(); ++x)
            n += std::abs(image.GetRed(x, y) - colour.Red()) < 40 &&
                 std::abs(image.GetGreen(x, y) - colour.Green()) < 40 &&
                 std::abs(image.GetBlue(x, y) - colour.Blue()) < 40;
        return n;
    };
    const int top = entry.y, middle = entry.y + entry.height / 2;
    // A dotted rectangle changes colour at every other pixel of its edge.
    const int dotted = entry.width / 3;

    // The keys go from the width field back to the list: no entry, only the
    // focus rectangle (no line across the middle).
    ClickOn(width);
    wxUIActionSimulator sim;
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    SettleEvents();
    ASSERT_EQ(wxWindow::FindFocus(), list->GetMainWindowOfCompositeControl());
    const wxImage none = ScreenPicture(list);
    EXPECT_GE(changes(none, top, 0), dotted) << "the focus rectangle of entry -1";
    EXPECT_EQ(changes(none, middle, 2), 0) << "nothing but the focus rectangle";
    SaveScreenshot(list, wxS("style-list-none-focused"));

    // The down key shows the first entry, selected with the keys: its line in
    // white on the highlight, the focus rectangle around it.
    sim.Char(WXK_DOWN);
    SettleEvents();
    EXPECT_EQ(list->GetSelection(), 0);
    const wxImage focused = ScreenPicture(list);
    EXPECT_GE(changes(focused, top, 0), dotted);
    EXPECT_GE(ofColour(focused, middle, *wxWHITE), entry.width / 2);

    // The keys gone: the line in black, no rectangle.
    sim.Char(WXK_TAB);
    SettleEvents();
    const wxImage unfocused = ScreenPicture(list);
    EXPECT_EQ(changes(unfocused, top, 0), 0);
    EXPECT_GE(ofColour(unfocused, middle, *wxBLACK), entry.width / 2);
}

TEST_F(GraphicsPanelsTest, DrawingModePanelsAndTheRotationPanel)
{
    Command(ID_TOOL_WIRE);
    CEditDlg* lines = Window().GetPanel(EditPanel::DrawLineEdit);
    ASSERT_NE(lines->GetObject(), nullptr);
    ExpectControlsInside(*lines);
    ClickOn(lines->FindWindow(CEditDlgDrawLineEdit::ID_45));
    EXPECT_EQ(CDrawingToolSettings::Current().GetLineMode(), CDrawLine::DRAW_MODE_45);
    ShowWhole(Window(), wxS("panel-draw-line"));
    ClickOn(lines->FindWindow(CEditDlgDrawLineEdit::ID_90));
    EXPECT_EQ(CDrawingToolSettings::Current().GetLineMode(), CDrawLine::DRAW_MODE_90);

    // The arc command checks the convex arc; the polygon command goes back to free.
    Command(ID_TOOL_ARC);
    CEditDlg* polygons = Window().GetPanel(EditPanel::DrawPolyEdit);
    ASSERT_NE(polygons->GetObject(), nullptr);
    ExpectControlsInside(*polygons);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(polygons->FindWindow(CEditDlgDrawLineEdit::ID_ARC_CONVEX))->GetValue());
    ShowWhole(Window(), wxS("panel-draw-polygon"));
    Command(ID_TOOL_POLYGON);
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(polygons->FindWindow(CEditDlgDrawLineEdit::ID_FREE))->GetValue());
    Command(ID_TOOL_EDIT);

    // The rotation panel, attached as the block tool attaches it.
    CDrawBlockRotate tool(Sheet());
    CEditorServices::Get().AttachPanel(Sheet(), tool, CEditorServices::Panel::BlockRotate);
    SettleEvents();
    CEditDlg* rotate = Window().GetPanel(EditPanel::RotateBox);
    ASSERT_EQ(rotate->GetObject(), &tool);
    ExpectControlsInside(*rotate);
    ShowWhole(Window(), wxS("panel-rotate"));
    CEditorServices::Get().DetachPanel(tool);
}

}  // namespace
