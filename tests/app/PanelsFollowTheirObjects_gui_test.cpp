// The property panels show what their object holds after every kind of
// change: typed into the panel itself (a pin's length of 3 is stored as 5),
// a menu command (Переворот по вертикали, Пронумеровать элементы схемы), a
// key (Ctrl+R, Ctrl+L), a choice of the drawing menu, undo and redo. Each
// panel is a row of roads; after each road the panel is read and compared
// with what the property layer reads from the object on show. Real pointer
// and keys (XTest).
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/AppEditorServices.h"
#include "app/panels/EditDlgLabelEdit.h"
#include "app/panels/EditDlgLine.h"
#include "app/panels/EditDlgMethodEdit.h"
#include "app/panels/EditDlgPinEdit.h"
#include "app/panels/EditDlgPolygon.h"
#include "app/panels/EditDlgStyleBase.h"
#include "app/panels/EditDlgTextEdit.h"
#include "app/panels/EditToolbar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/Transform.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/NameProperties.h"
#include "objects/StyleProperties.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/MethodProperties.h"
#include "symbols/PinProperties.h"

namespace {

namespace mp = method_properties;
namespace np = name_properties;
namespace pp = pin_properties;
namespace sp = style_properties;

// Converts to UTF-8 so that both sides of a reading are std::string, which gtest prints in full
// when they differ.
std::string Text(const wxString& text) { return text.utf8_string(); }

template <class W>
W* Find(wxWindow& panel, int id)
{
    // A missing id, or a window of another class, gives null here.
    auto* found = dynamic_cast<W*>(panel.FindWindow(id));
    // The failure is recorded with the id, and the test goes on.
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// The index of the checked button of a row of radio buttons.
int CheckedOf(wxWindow& panel, int firstId, int count)
{
    // The radio buttons are taken to have consecutive ids starting at firstId. For example, with
    // ID_UP and count 4, a checked third button gives 2.
    for (int i = 0; i < count; ++i)
        if (Find<wxRadioButton>(panel, firstId + i)->GetValue())
            return i;
    // No button checked gives -1, which never equals a held value of 0 to 3.
    return -1;
}

// What a panel shows and what its object holds, written alike.
struct Reading {
    // Reads the panel's controls.
    std::function<std::string(CEditDlg& panel)> shown;
    // Reads the same values from the object through the property layer. Both sides write the same
    // format, so a failed EXPECT_EQ shows which field differs.
    std::function<std::string(CDrawingObject& object)> held;
};

// Both kPin sides fill the same CPinPanelValues, so the panel and the object are written through
// one format.
std::string PinValues(const CPinPanelValues& v)
{
    // The two show flags are printed side by side: "show 10" means the name is shown and the
    // number is not. Length and position are printed as text, so a panel showing "05" would not
    // match an object whose length reads as "5".
    return Text(wxString::Format(wxS("name %s number %s show %d%d centred %d direction %d length %s position %s"),
                                 v.name, v.number, v.showName, v.showNumber, v.centredName, v.direction, v.length,
                                 v.numberPos));
}

const Reading kPin{
    [](CEditDlg& p) {
        CPinPanelValues v;
        // Each control is found by its id on every reading, so a panel that rebuilt its controls
        // would still be read.
        v.name = Find<wxTextCtrl>(p, CEditDlgPinEdit::ID_NAME)->GetValue();
        v.number = Find<wxTextCtrl>(p, CEditDlgPinEdit::ID_NUMBER)->GetValue();
        v.showName = Find<wxCheckBox>(p, CEditDlgPinEdit::ID_SHOW_NAME)->GetValue();
        v.showNumber = Find<wxCheckBox>(p, CEditDlgPinEdit::ID_SHOW_NUMBER)->GetValue();
        v.centredName = Find<wxCheckBox>(p, CEditDlgPinEdit::ID_CENTRED)->GetValue();
        // The direction is the index of the checked button of the four starting at ID_UP.
        v.direction = CheckedOf(p, CEditDlgPinEdit::ID_UP, 4);
        v.length = Find<wxTextCtrl>(p, CEditDlgPinEdit::ID_LENGTH)->GetValue();
        v.numberPos = Find<wxTextCtrl>(p, CEditDlgPinEdit::ID_NUMBER_POS)->GetValue();
        return PinValues(v);
    },
    [](CDrawingObject& o) { return PinValues(pp::Read(dynamic_cast<CDrawPin&>(o))); },
};

std::string SymbolValues(const wxString& reference, int rotation, bool mirror, const wxString& part,
                         const std::vector<std::string>& rows)
{
    // The part letter is quoted, so an empty part shows as '' rather than vanishing from the
    // string.
    std::string out = Text(wxString::Format(wxS("reference %s rotation %d mirror %d part '%s'"), reference, rotation,
                                            mirror, part));
    // Each parameter row is appended after " | ", in list order, so extra, missing or reordered
    // rows all break the match.
    for (const std::string& row : rows)
        out += " | " + row;
    return out;
}

const Reading kSymbol{
    [](CEditDlg& p) {
        // The parameter list's columns 0, 1 and 2 are joined with spaces, in the order the held
        // side writes name, shown and value.
        wxListCtrl* list = Find<wxListCtrl>(p, CEditDlgMethodEdit::ID_PARAMETERS);
        std::vector<std::string> rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(Text(list->GetItemText(row, 0) + wxS(" ") + list->GetItemText(row, 1) + wxS(" ") +
                                list->GetItemText(row, 2)));
        return SymbolValues(Find<wxTextCtrl>(p, CEditDlgMethodEdit::ID_REFERENCE)->GetValue(),
                            CheckedOf(p, CEditDlgMethodEdit::ID_ROTATE_UP, 4),
                            Find<wxCheckBox>(p, CEditDlgMethodEdit::ID_MIRROR)->GetValue(),
                            Find<wxTextCtrl>(p, CEditDlgMethodEdit::ID_PART)->GetValue(), rows);
    },
    [](CDrawingObject& o) {
        // The cast throws std::bad_cast if the object at the place is not a CDrawMethod.
        auto& symbol = dynamic_cast<CDrawMethod&>(o);
        std::vector<std::string> rows;
        for (const CMethodParameterRow& r : mp::ListParameters(symbol))
            rows.push_back(Text(r.name + wxS(" ") + (r.shown ? wxS("Yes") : wxS("No")) + wxS(" ") + r.value));
        // Field 0 holds the reference that the tests search for, such as "R1".
        return SymbolValues(symbol.GetFields()[0].value, mp::GetRotation(symbol), mp::IsMirrored(symbol),
                            mp::PartLetter(symbol), rows);
    },
};

const Reading kLabel{
    [](CEditDlg& p) {
        // Both rows, direction and text style, are read as indices of four radio buttons.
        return Text(wxString::Format(wxS("%s direction %d style %d"),
                                     Find<wxTextCtrl>(p, CEditDlgLabelEdit::ID_TEXT)->GetValue(),
                                     CheckedOf(p, CEditDlgLabelEdit::ID_UP, 4),
                                     CheckedOf(p, CEditDlgLabelEdit::ID_TEXT_STYLE, 4)));
    },
    [](CDrawingObject& o) {
        auto& label = dynamic_cast<CDrawLabel&>(o);
        // Only the low two bits of direction and style are kept, giving 0 to 3 to match a button
        // index. A direction of 5, for example, is compared as 1.
        return Text(wxString::Format(wxS("%s direction %d style %d"), label.GetText(), label.GetDirection() & 3,
                                     label.GetStyle() & 3));
    },
};

const Reading kText{
    [](CEditDlg& p) {
        // The ID_RIGHT button's state, as 0 or 1, is compared with np::IsHorizontal of the text.
        return Text(wxString::Format(wxS("%s horizontal %d"), Find<wxTextCtrl>(p, CEditDlgTextEdit::ID_TEXT)->GetValue(),
                                     Find<wxRadioButton>(p, CEditDlgTextEdit::ID_RIGHT)->GetValue()));
    },
    [](CDrawingObject& o) {
        auto& text = dynamic_cast<CDrawText&>(o);
        return Text(wxString::Format(wxS("%s horizontal %d"), text.GetText(), np::IsHorizontal(text)));
    },
};

// The style panels show the default style of the object's kind, which the
// object took when it was selected.
std::string ShownLine(CEditDlg& p)
{
    // The width is taken as typed text. The entry is the combo's selected index, which is -1 when
    // nothing is selected.
    return Text(wxString::Format(wxS("width %s entry %d"), Find<wxTextCtrl>(p, CEditDlgStyleBase::ID_WIDTH)->GetValue(),
                                 Find<wxOwnerDrawnComboBox>(p, CEditDlgStyleBase::ID_STYLE_LIST)->GetSelection()));
}

std::string HeldLine(const LineStyleRecord& line)
{
    // The thickness is printed as an integer, so after "07" is typed the panel must come to show
    // "7".
    return Text(wxString::Format(wxS("width %d entry %d"), line.thickness, sp::EntryOfPenStyle(line.style)));
}

const Reading kLine{
    [](CEditDlg& p) {
        // Adds the line panel's built-in checkbox to the shared width and entry reading.
        return ShownLine(p) + Text(wxString::Format(wxS(" built-in %d"),
                                                    Find<wxCheckBox>(p, CEditDlgLine::ID_BUILT_IN)->GetValue()));
    },
    [](CDrawingObject& o) {
        // The style comes from the default for the object's kind, not from the object itself, as
        // the comment above ShownLine says.
        return HeldLine(sp::KindLineStyle(o)) +
               Text(wxString::Format(wxS(" built-in %d"), dynamic_cast<CDrawLine&>(o).HasBuiltInLook()));
    },
};

const Reading kShape{
    [](CEditDlg& p) {
        return ShownLine(p) + Text(wxString::Format(wxS(" filled %d"),
                                                    Find<wxCheckBox>(p, CEditDlgPolygon::ID_FILLED)->GetValue()));
    },
    [](CDrawingObject& o) {
        // The shape reading uses its kind's default, with a line part and a filled flag.
        const sp::CShapeStyle style = sp::KindShapeStyle(o);
        return HeldLine(style.line) + Text(wxString::Format(wxS(" filled %d"), style.filled));
    },
};

const Reading kPolygonMode{
    [](CEditDlg& p) {
        // The radio button ids from MODE_FREE to MODE_ARC_CONVEX are the mode values themselves,
        // so the checked id is compared directly with GetPolygonMode.
        for (int id = CDrawingToolSettings::MODE_FREE; id <= CDrawingToolSettings::MODE_ARC_CONVEX; ++id)
            if (Find<wxRadioButton>(p, id)->GetValue())
                return std::to_string(id);
        // If no mode button is checked, "none" is returned, which never equals a number.
        return std::string("none");
    },
    [](CDrawingObject&) { return std::to_string(CDrawingToolSettings::Current().GetPolygonMode()); },
};

class PanelsFollowTheirObjectsTest : public FilterSessionTest {
protected:
    void SetUp() override
    {
        FilterSessionTest::SetUp();
        // A fixed frame size gives the view and the property window the same layout in every test.
        Frame().SetSize(0, 0, 900, 800);
        SettleEvents();
    }
    void TearDown() override
    {
        // The context-menu answer set in a test captures that test's locals, so it is cleared
        // before the session ends.
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        FilterSessionTest::TearDown();
    }

    CEditToolbar& Window() { return *Frame().GetPropertyWindow(); }

    // The sheet's object at a place of its list: the place outlives an undo
    // that swaps the object for its copy.
    int PlaceOf(CDrawingObject* object)
    {
        // Counts positions in the sheet's list until the pointer matches. An object that is not on
        // the sheet gives -1.
        int i = 0;
        for (CDrawingObject* o : Sheet()->GetObjects()) {
            if (o == object)
                return i;
            ++i;
        }
        return -1;
    }
    CDrawingObject* ObjectAt(int place)
    {
        // A place past the end of the list, or -1, gives nullptr.
        int i = 0;
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (i++ == place)
                return o;
        return nullptr;
    }
    template <class T>
    T* Add(std::unique_ptr<T> object)
    {
        // The raw pointer is taken before the move, because ownership passes to the sheet. The
        // pointer stays usable while the sheet holds the object.
        T* added = object.get();
        Sheet()->Add(std::move(object));
        // Redrawing and idling let the view show the new object before any click tries to pick it.
        Sheet()->RedrawAllViews();
        Idle();
        return added;
    }
    // A point of the sheet below everything on it; the n-th lies further right.
    CDoublePoint FreePoint(int n)
    {
        // Starts from extreme values, so the first object's corners always replace them.
        double left = 1e9, bottom = -1e9;
        for (CDrawingObject* o : Sheet()->GetObjects()) {
            // Both corners a and b count. For example, objects spanning x from -50 to 200 with a
            // largest y of 120 give (-50 + 100n, 180) before snapping.
            left = std::min({left, o->a.x, o->b.x});
            bottom = std::max({bottom, o->a.y, o->b.y});
        }
        // Snapping to the grid keeps clicks and placed objects on points the editor accepts.
        return Sheet()->GetGrid().SnapPoint(CDoublePoint(left + 100.0 * n, bottom + 60));
    }

    void ClickAt(const wxPoint& screen, bool twice = false) { ClickScreen(screen, twice); }
    void ClickSheet(const CDoublePoint& p) { ClickAt(SheetPointOnScreen(p)); }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        // The key goes to whichever window has the focus; SettleEvents then lets its handlers run
        // before the next step.
        sim.Char(key, modifiers);
        SettleEvents();
    }
    // A field's text replaced by typing, after a click into it.
    void Retype(CEditDlg& panel, int id, const char* text)
    {
        auto* field = Find<wxTextCtrl>(panel, id);
        // A double click focuses the field. SelectAll then makes the typed text replace the whole
        // value instead of adding to it.
        ClickAt(ScreenCentre(*field), true);
        field->SelectAll();
        TypeText(text);
    }

    // One way of changing the object on show.
    struct Road {
        // The name is used in SCOPED_TRACE, so a failure says which road it came from.
        const char* name;
        std::function<void()> act;
        // The road acts on the object on show (undo and redo act on the sheet).
        bool onShownObject = true;
    };

    // Selects the object at its place of the sheet's list by a click at the
    // point pick gives, then takes each road in turn: after each the panel
    // shows what the object on show holds, or (when the road ended the
    // selection, as undo and redo do) the window is hidden. A click selects
    // the object again before a road that acts on it, and at the end: the
    // panel then shows what the object holds now. (A click records the object
    // for undo, which ends what redo could bring back: undo and redo are taken
    // one after the other.)
    void FollowRoads(const char* what, EditPanel which, const Reading& reading, int place,
                     const std::function<CDoublePoint(CDrawingObject&)>& pick, const std::vector<Road>& roads)
    {
        // The same panel object serves every selection of this kind, so its pointer is taken once.
        CEditDlg* panel = Window().GetPanel(which);
        auto compare = [&] {
            // An ASSERT inside the lambda only leaves the lambda, not FollowRoads.
            ASSERT_NE(panel->GetObject(), nullptr);
            EXPECT_EQ(reading.shown(*panel), reading.held(*panel->GetObject()));
        };
        auto select = [&] {
            // The object is looked up again by place on each selection, because undo and redo
            // replace it with a copy at the same place.
            CDrawingObject* object = ObjectAt(place);
            ASSERT_NE(object, nullptr);
            const CDoublePoint at = pick(*object);
            // Centring the view on the point keeps the real pointer's click on screen, wherever
            // the object lies.
            View()->CenterOn(at.x, at.y);
            SettleEvents();
            ClickSheet(at);
            // Waits up to 2000 ms for the click to attach the panel to exactly this object.
            ASSERT_TRUE(WaitForCondition([&] { return panel->GetObject() == object; }, 2000))
                << what << ": a click attaches its panel";
            compare();
        };
        select();
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << what << ", " << road.name);
            // After undo or redo has cleared the panel, the object is clicked again before a road
            // that needs it on show.
            if (road.onShownObject && !panel->GetObject())
                select();
            road.act();
            SettleEvents();
            // A road can leave the panel without an object. Then the whole property window must be
            // hidden instead of showing stale values.
            if (panel->GetObject())
                compare();
            else
                EXPECT_FALSE(Window().IsShown()) << "a panel of nothing is hidden";
        }
        SCOPED_TRACE(testing::Message() << what << ", selected again");
        select();
    }

    // The undo and redo of the Edit menu.
    std::vector<Road> UndoAndRedo()
    {
        // Both roads are marked false, so FollowRoads does not select before them and redo
        // directly follows undo.
        return {{"Правка > Отменить", [this] { Command(ID_UNDO); }, false},
                {"Правка > Повторить", [this] { Command(ID_REDO); }, false}};
    }
    // The first list is taken by value and extended, leaving the caller's lists untouched.
    static std::vector<Road> Join(std::vector<Road> roads, const std::vector<Road>& more)
    {
        roads.insert(roads.end(), more.begin(), more.end());
        return roads;
    }
    // The middle of the corners a and b.
    static CDoublePoint Middle(const CDrawingObject& o) { return CDoublePoint((o.a.x + o.b.x) / 2, (o.a.y + o.b.y) / 2); }
};

TEST_F(PanelsFollowTheirObjectsTest, PinPanel)
{
    // The pin is built off the sheet at a free point, so the click in FollowRoads meets only this
    // pin.
    auto made = std::make_unique<CDrawPin>(Sheet());
    made->a = FreePoint(0);
    made->placing = 0;
    made->SetPinName(wxS("CLK"));
    made->SetLength(20);
    made->SetNumberPos(0);
    // The box is computed from the values just set, before Add.
    made->UpdateBox();
    const int place = PlaceOf(Add(std::move(made)));
    CEditDlg* panel = Window().GetPanel(EditPanel::PinEdit);
    // The length field is held once, for checks made inside the roads.
    auto* length = Find<wxTextCtrl>(*panel, CEditDlgPinEdit::ID_LENGTH);
    FollowRoads("pin", EditPanel::PinEdit, kPin, place, [](CDrawingObject& o) { return o.a; },
                Join({{"Ctrl+R", [this] { Key('R', wxMOD_CONTROL); }},
                      {"Правка > Переворот по горизонтали", [this] { Command(ID_FLIP); }},
                      {"length 3 typed, then Tab",
                       [&] {
                           Retype(*panel, CEditDlgPinEdit::ID_LENGTH, "3");
                           // The panel keeps the typed "3" while the field still has the focus.
                           EXPECT_EQ(length->GetValue(), wxS("3")) << "what is typed stays while typing";
                           // The object already holds 5, not 3: the shortest length is enforced
                           // while typing.
                           EXPECT_EQ(dynamic_cast<CDrawPin*>(panel->GetObject())->GetLength(), 5);
                           // Tab leaves the field, after which the comparison requires the panel
                           // to show the stored 5.
                           Key(WXK_TAB);
                       }},
                      {"length -7 typed, then Enter",
                       [&] {
                           Retype(*panel, CEditDlgPinEdit::ID_LENGTH, "-7");
                           Key(WXK_RETURN);
                           // Enter brings the field back to the stored length, so a negative entry
                           // ends as 5 as well.
                           EXPECT_EQ(length->GetValue(), wxS("5"));
                       }}},
                     UndoAndRedo()));
}

TEST_F(PanelsFollowTheirObjectsTest, SymbolPanel)
{
    CDrawMethod* resistor = nullptr;
    // The last symbol whose reference is "R1" is taken.
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object); symbol && symbol->GetFields()[0].value == wxS("R1"))
            resistor = symbol;
    ASSERT_NE(resistor, nullptr);
    // A point of its body: between its first and last pins.
    auto body = [](CDrawingObject& o) {
        std::vector<CDoublePoint> pins;
        dynamic_cast<CDrawMethod&>(o).ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
        // The midpoint of the first and last connection points. Pins at (0,0) and (0,40), for
        // example, give (0,20). A symbol without pins falls back to Middle.
        return pins.empty() ? Middle(o)
                            : CDoublePoint((pins.front().x + pins.back().x) / 2, (pins.front().y + pins.back().y) / 2);
    };
    // Kept for the retype road.
    CEditDlg* panel = Window().GetPanel(EditPanel::MethodEdit);
    const int place = PlaceOf(resistor);
    FollowRoads("symbol", EditPanel::MethodEdit, kSymbol, place, body,
                Join({{"Ctrl+L", [this] { Key('L', wxMOD_CONTROL); }},
                      {"Правка > Переворот по вертикали", [this] { Command(ID_SYMBOL_FLIP_VERTICAL); }},
                      {"reference R? typed", [&] { Retype(*panel, CEditDlgMethodEdit::ID_REFERENCE, "R?"); }},
                      {"Правка > Пронумеровать элементы схемы", [this] { Command(ID_NUMBER_ELEMENTS); }}},
                     UndoAndRedo()));
    // (Undo and redo swap the symbol for copies.)
    auto* numbered = dynamic_cast<CDrawMethod*>(ObjectAt(place));
    ASSERT_NE(numbered, nullptr);
    // Undo then redo bring back the numbered state, so the symbol at the place no longer reads
    // "R?".
    EXPECT_NE(numbered->GetFields()[0].value, wxS("R?")) << "numbered";
}

TEST_F(PanelsFollowTheirObjectsTest, LabelAndTextPanels)
{
    CDrawLabel* out = nullptr;
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (auto* label = dynamic_cast<CDrawLabel*>(object); label && label->GetText() == wxS("OUT"))
            out = label;
    ASSERT_NE(out, nullptr);
    CEditDlg* labelPanel = Window().GetPanel(EditPanel::LabelEdit);
    FollowRoads("label", EditPanel::LabelEdit, kLabel, PlaceOf(out), Middle,
                Join({{"Ctrl+R", [this] { Key('R', wxMOD_CONTROL); }},
                      {"Правка > Переворот по горизонтали", [this] { Command(ID_FLIP); }},
                      {"Выход clicked",
                       [&] {
                           // Index 2 of the text-style row, which kLabel reads as style 2.
                           wxWindow* output = labelPanel->FindWindow(CEditDlgLabelEdit::ID_TEXT_STYLE + 2);
                           ClickAt(ScreenCentre(*output));
                       }}},
                     UndoAndRedo()));

    auto made = std::make_unique<CDrawText>(Sheet(), KIND_TEXT);
    made->a = FreePoint(1);
    // With a equal to b, Middle picks the text's anchor.
    made->b = made->a;
    made->placing = 0;
    made->SetText(wxS("Note"));
    CDrawText* text = Add(std::move(made));
    // The default style is applied after the text is on the sheet.
    text->ApplyDefaultStyle();
    const int place = PlaceOf(text);
    FollowRoads("text", EditPanel::TextEdit, kText, place, Middle,
                Join({{"Ctrl+R", [this] { Key('R', wxMOD_CONTROL); }},
                      {"Правка > Вращение против часовой стрелки", [this] { Command(ID_ROTATE_LEFT); }}},
                     UndoAndRedo()));
}

TEST_F(PanelsFollowTheirObjectsTest, LineAndShapePanels)
{
    CDrawLine* wire = nullptr;
    // The !wire test keeps the first wire in the list.
    for (CDrawingObject* object : Sheet()->GetObjects())
        if (object->GetKind() == KIND_WIRE && !wire)
            wire = dynamic_cast<CDrawLine*>(object);
    ASSERT_NE(wire, nullptr);
    CEditDlg* linePanel = Window().GetPanel(EditPanel::Line);
    FollowRoads("wire", EditPanel::Line, kLine, PlaceOf(wire), Middle,
                Join({{"По умолчанию cleared",
                       [&] { ClickAt(ScreenCentre(*linePanel->FindWindow(CEditDlgLine::ID_BUILT_IN))); }},
                      {"width 07 typed, then Tab",
                       [&] {
                           Retype(*linePanel, CEditDlgStyleBase::ID_WIDTH, "07");
                           Key(WXK_TAB);
                       }},
                      {"Ctrl+R", [this] { Key('R', wxMOD_CONTROL); }}},
                     UndoAndRedo()));

    // A 60 by 40 rectangle at the third free point. Its pick is the corner a.
    auto made = std::make_unique<CDrawSquare>(Sheet(), KIND_RECTANGLE);
    made->a = FreePoint(2);
    made->b = made->a + CDoublePoint(60, 40);
    made->placing = 0;
    const int place = PlaceOf(Add(std::move(made)));
    CEditDlg* shapePanel = Window().GetPanel(EditPanel::Polygon);
    FollowRoads("rectangle", EditPanel::Polygon, kShape, place, [](CDrawingObject& o) { return o.a; },
                Join({{"Заливка checked",
                       [&] { ClickAt(ScreenCentre(*shapePanel->FindWindow(CEditDlgPolygon::ID_FILLED))); }},
                      {"width 0 typed", [&] { Retype(*shapePanel, CEditDlgStyleBase::ID_WIDTH, "0"); }},
                      {"Ctrl+R", [this] { Key('R', wxMOD_CONTROL); }}},
                     UndoAndRedo()));
}

TEST_F(PanelsFollowTheirObjectsTest, ThePolygonsDrawingModePanelFollowsTheDrawingMenu)
{
    // A polygon under way: the drawing menu's arcs and line choose how the
    // next segment bends, and the drawing-mode panel shows the choice.
    Command(ID_TOOL_POLYGON);
    CEditDlg* panel = Window().GetPanel(EditPanel::DrawPolyEdit);
    ASSERT_EQ(panel->GetObject(), Sheet()->GetTool());
    const CDoublePoint start = FreePoint(0);
    View()->CenterOn(start.x, start.y);
    SettleEvents();
    ClickSheet(start);
    // Two clicks start the polygon with a first segment, so that the drawing menu has a segment to
    // bend.
    ClickSheet(start + CDoublePoint(60, 30));
    // Each menu choice is paired with the drawing mode it must set.
    const struct {
        int choice, mode;
    } choices[] = {{CDrawPolygon::CMD_ARC_CONCAVE, CDrawingToolSettings::MODE_ARC_CONCAVE},
                   {CDrawPolygon::CMD_ARC_CONVEX, CDrawingToolSettings::MODE_ARC_CONVEX},
                   {CDrawPolygon::CMD_LINE, CDrawingToolSettings::MODE_FREE}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice);
        // The services answer the context menu with the row's choice instead of showing it. The
        // answer also checks that the menu is the polygon's drawing menu.
        m_editor->GetServices().SetContextMenuAnswer([&c](int menu, wxMenu&) {
            EXPECT_EQ(menu, CDrawPolygon::kDrawingMenu);
            return CommandId(c.choice);
        });
        wxUIActionSimulator sim;
        // The right click lands where the pointer was left by the last click, on the polygon under
        // way.
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        SettleEvents();
        ASSERT_EQ(panel->GetObject(), Sheet()->GetTool());
        EXPECT_EQ(CDrawingToolSettings::Current().GetPolygonMode(), c.mode) << "the menu's choice";
        EXPECT_EQ(kPolygonMode.shown(*panel), kPolygonMode.held(*Sheet()->GetTool()));
    }
    // The answer is cleared before the loop's captured row goes out of scope, and ID_TOOL_EDIT
    // ends the polygon tool.
    m_editor->GetServices().SetContextMenuAnswer(nullptr);
    Command(ID_TOOL_EDIT);
}

}  // namespace
