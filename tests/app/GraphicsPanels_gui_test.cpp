// The graphics panels as a person uses them: a selected wire's width typed
// into its panel (a letter turns into 1), the built-in look switched off
// first, the style reaching the whole net; a rectangle's fill switched off and
// on; the drawing-mode panels of the wire and polygon tools; the rotation
// panel's buttons; each panel fits its window. Real pointer and keys (XTest).
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "PanelTestSupport.h"
#include "app/DesignDocument.h"
#include "app/EditDlgLine.h"
#include "app/EditToolbar.h"
#include "app/MainFrame.h"
#include "app/TavrinView.h"
#include "model/DesignOptions.h"
#include "objects/DrawBlockRotate.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

class GraphicsPanelsTest : public EditorSessionTest {
protected:
    TempFolder folder;

    void SetUp() override
    {
        CTavrinView::SetStudyAdviceShown(true);
        EditorSessionTest::SetUp();
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        Frame().Raise();
        FlushEvents(200);
    }
    void TearDown() override
    {
        CDrawLine::SetPanelWholeNet(true);
        CloseWithoutSaving();
        EditorSessionTest::TearDown();
    }

    CEditToolbar& Window() { return *Frame().GetPropertyWindow(); }

    void ClickAt(wxPoint screen, bool twice = false) { ClickScreen(screen, 250, twice); }
    void ClickOn(wxWindow* control, bool twice = false) { ClickAt(ScreenCentre(*control), twice); }
    void ClickSheet(const CDoublePoint& p) { ClickAt(SheetPointOnScreen(p)); }
    // The field's text replaced by typing, as after a double click on a word.
    void Retype(wxTextCtrl* field, const char* text)
    {
        ClickOn(field, true);
        field->SelectAll();
        TypeText(text, 250);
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
    FlushEvents(200);
    EXPECT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().GetShownPanel(), panel);
    ShowWhole(Window(), wxS("panel-line"));

    // With the switch off only the selected wire changes.
    ClickOn(wholeNet);
    EXPECT_FALSE(CDrawLine::GetPanelWholeNet());
    Retype(width, "5");
    EXPECT_EQ(StyleOf(*wire).thickness, 5);
    EXPECT_EQ(StyleOf(*wires[1]).thickness, 3);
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
    FlushEvents(200);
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

TEST_F(GraphicsPanelsTest, DrawingModePanelsAndTheRotationPanel)
{
    Command(ID_TOOL_WIRE);
    CEditDlg* lines = Window().GetPanel(EditPanel::DrawLineEdit);
    ASSERT_NE(lines->GetObject(), nullptr);
    ExpectControlsInside(*lines);
    ClickOn(lines->FindWindow(CEditDlgDrawLineEdit::ID_45));
    EXPECT_EQ(CDrawLine::GetDrawingMode(), CDrawLine::DRAW_MODE_45);
    ShowWhole(Window(), wxS("panel-draw-line"));
    ClickOn(lines->FindWindow(CEditDlgDrawLineEdit::ID_90));
    EXPECT_EQ(CDrawLine::GetDrawingMode(), CDrawLine::DRAW_MODE_90);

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
    FlushEvents(200);
    CEditDlg* rotate = Window().GetPanel(EditPanel::RotateBox);
    ASSERT_EQ(rotate->GetObject(), &tool);
    ExpectControlsInside(*rotate);
    ShowWhole(Window(), wxS("panel-rotate"));
    CEditorServices::Get().DetachPanel(tool);
}

}  // namespace
