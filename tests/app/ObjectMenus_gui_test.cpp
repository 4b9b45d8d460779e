// The context menus of single objects as a person uses them: a right click
// with the mouse on a wire, a placed symbol and a sub-circuit symbol shows the
// object's own menu, and the command picked from it acts on the object (and
// undoes); a key R pressed while a symbol chosen in the elements bar follows
// the mouse turns it, and the click drops it turned. The menus are answered
// where a person would pick an item: the answer sees the menu as it would be
// shown, with its update rules asked. A failed Обновить элемент of a
// sub-circuit symbol leaves its pins where they were, in every orientation.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "PreviewLibrary.h"
#include "app/windows/DesignDocument.h"
#include "app/AppEditorServices.h"
#include "app/windows/MainFrame.h"
#include "app/widgets/MenuBuilder.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "objects/DrawLine.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/LibraryDb.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/OpenLibraries.h"
#include "Utf8Text.h"

namespace {

class ObjectMenusTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        Start();
        SetStudyAdviceShown(*m_editor, true);
        m_editor->GetServices().SetContextMenuAnswer([this](int menuId, wxMenu& menu) {
            Shown shown;
            shown.menu = menuId;
            for (wxMenuItem* item : menu.GetMenuItems())
                if (!item->IsSeparator())
                    shown.enabled[item->GetId()] = item->IsEnabled();
            m_shown.push_back(shown);
            return m_pick;
        });
    }
    void TearDown() override
    {
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        // What the tests changed is thrown away: no question at closing.
        DiscardChanges();
        Stop();
        DeleteOpenLibraries();
        SettleEvents();
    }

    CTavrinView* View() { return dynamic_cast<CTavrinView*>(Manager().GetCurrentView()); }


    wxPoint Screen(CTavrinView* view, const CDoublePoint& p)
    {
        const CPoint d = view->GetActiveTransform()->DesignToDevice(p);
        return view->GetWindow()->ClientToScreen(wxPoint(d.x, d.y));
    }

    // The main window brought forward and the sheet given the keyboard, as a
    // person's click on the window's title would: the property window, shown
    // for the placement tool and again after each turn, may have been
    // activated last (keeping the keyboard on the sheet then is a change of
    // its own).
    void GiveSheetTheKeyboard(CTavrinView* view)
    {
        Frame().Raise();
        SettleEvents();
        view->GetWindow()->SetFocus();
        ASSERT_TRUE(WaitForCondition([&] { return wxWindow::FindFocus() == view->GetWindow(); }, 2000));
    }

    // Whether the design point shows inside the sheet window, off its edges.
    bool Visible(CTavrinView* view, const CDoublePoint& p)
    {
        const CPoint d = view->GetActiveTransform()->DesignToDevice(p);
        const wxSize size = view->GetWindow()->GetClientSize();
        return d.x >= 30 && d.y >= 30 && d.x < size.x - 30 && d.y < size.y - 30;
    }

    // A right click of the mouse at the design point; the menu it opens is
    // answered with the command.
    void RightClick(CTavrinView* view, const CDoublePoint& p, int pick)
    {
        ASSERT_TRUE(Visible(view, p)) << p.x << "," << p.y;
        m_pick = pick;
        wxUIActionSimulator sim;
        sim.MouseMove(Screen(view, p));
        SettleEvents();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        SettleEvents();
    }

    // A point on the object's own lines that nothing else lies near, where a
    // right click picks it alone; x below -1e8 when there is none.
    static CDoublePoint PointOnlyOn(CTavrinDoc& sheet, CDrawingObject& object)
    {
        CDoublePoint at(-1e9, -1e9);
        const double left = std::min(object.a.x, object.b.x), right = std::max(object.a.x, object.b.x);
        const double top = std::min(object.a.y, object.b.y), bottom = std::max(object.a.y, object.b.y);
        for (double y = top; y <= bottom && at.x < -1e8; y += 1)
            for (double x = left; x <= right && at.x < -1e8; x += 1) {
                if (object.Distance({x, y}) > 1)
                    continue;
                bool alone = true;
                for (CDrawingObject* o : sheet.GetObjects())
                    alone = alone && (o == &object || o->Distance({x, y}) > 15);
                if (alone)
                    at = CDoublePoint(x, y);
            }
        return at;
    }

    struct Shown {
        int menu = 0;
        std::map<int, bool> enabled;  // by item id
    };
    std::vector<Shown> m_shown;
    int m_pick = wxID_NONE;
    TempFolder m_folder;
};

}  // namespace

TEST_F(ObjectMenusTest, EachObjectsMenuHoldsItsCommandsThenDeleteTurnAndMirror)
{
    const std::vector<int> common = {ID_DELETE, ID_ROTATE_RIGHT, ID_ROTATE_LEFT, ID_FLIP};
    const struct {
        int menu;
        std::vector<int> own;
        std::vector<const char*> texts;
    } menus[] = {
        {pelmar::res::kPolygonContextMenu,
         {ID_CONTEXT_ADD_NODE, ID_CONTEXT_DELETE_NODE, ID_CONTEXT_LINE, ID_CONTEXT_ARC_CONCAVE, ID_CONTEXT_ARC_CONVEX},
         {"Добавить узел", "Удалить узел", "Линия", "Дуга вогнутая", "Дуга выпуклая"}},
        {pelmar::res::kLineContextMenu, {ID_CONTEXT_HORIZONTAL, ID_CONTEXT_VERTICAL}, {"Горизонтально", "Вертикально"}},
        {pelmar::res::kSymbolContextMenu, {ID_CONTEXT_REPEAT}, {"Повторить"}},
        {pelmar::res::kHierarchicalContextMenu,
         {ID_CONTEXT_OPEN, ID_CONTEXT_UPDATE_SYMBOL},
         {"Открыть", "Обновить элемент"}},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        std::unique_ptr<wxMenu> menu = BuildContextMenu(m.menu);
        ASSERT_NE(menu, nullptr);
        std::vector<int> ids;
        std::vector<wxString> texts;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            ids.push_back(item->GetId());
            texts.push_back(item->GetItemLabelText());
        }
        std::vector<int> expected = m.own;
        expected.insert(expected.end(), common.begin(), common.end());
        EXPECT_EQ(ids, expected);
        for (std::size_t i = 0; i < m.texts.size() && i < texts.size(); ++i)
            EXPECT_EQ(texts[i], U(m.texts[i]));
        EXPECT_EQ(menu->FindItem(ID_DELETE)->GetItemLabelText(), U("Удалить"));
    }
}

TEST_F(ObjectMenusTest, RightClicksOnAWireASymbolAndASubCircuitSymbolShowTheirMenusWhoseCommandsAct)
{
    CTavrinView* view = OpenExample("opamp.dsn");
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    ASSERT_NE(sheet, nullptr);

    // ---- a slanted wire on an empty part of the sheet -------------------------------
    auto clear = [&](CDoublePoint p) {
        for (CDrawingObject* o : sheet->GetObjects())
            for (const CDoublePoint q : {p, p + CDoublePoint(20, 15), p + CDoublePoint(40, 30)})
                if (o->Distance(q) < 30 || o->IntersectsRect(q.x - 15, q.x + 15, q.y - 15, q.y + 15))
                    return false;
        return true;
    };
    // Searched over what the window shows, once it is laid out.
    ASSERT_TRUE(WaitForCondition([&] { return view->GetWindow()->GetClientSize().x > 200; }, 3000));
    const wxSize client = view->GetWindow()->GetClientSize();
    const CDoublePoint first = view->GetActiveTransform()->DeviceToDesign(CPoint(30, 30));
    const CDoublePoint last = view->GetActiveTransform()->DeviceToDesign(CPoint(client.x - 30, client.y - 30));
    CDoublePoint at(-1e9, -1e9);
    for (double y = std::floor(first.y / 10) * 10; y < last.y && at.x < -1e8; y += 10)
        for (double x = std::floor(first.x / 10) * 10; x < last.x && at.x < -1e8; x += 10)
            if (Visible(view, {x, y}) && Visible(view, {x + 40, y + 30}) && clear({x, y}))
                at = CDoublePoint(x, y);
    ASSERT_GT(at.x, -1e8) << "no room for the wire";
    auto* wire = new CDrawLine(sheet, KIND_WIRE);
    wire->a = at;
    wire->b = at + CDoublePoint(40, 30);
    sheet->Add(std::unique_ptr<CDrawingObject>(wire));
    Idle();

    RightClick(view, at + CDoublePoint(8, 6), ID_CONTEXT_HORIZONTAL);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown.back().menu, pelmar::res::kLineContextMenu);
    EXPECT_TRUE(m_shown.back().enabled[ID_CONTEXT_HORIZONTAL]);
    EXPECT_TRUE(m_shown.back().enabled[ID_DELETE]);
    EXPECT_EQ(sheet->GetSingleSelection(), wire);
    // The end away from the click came level with the other.
    EXPECT_EQ(wire->a, at);
    EXPECT_EQ(wire->b, at + CDoublePoint(40, 0));
    Command(ID_UNDO);
    bool restored = false;
    for (CDrawingObject* o : sheet->GetObjects())
        restored = restored || (o->GetKind() == KIND_WIRE && o->a == at && o->b == at + CDoublePoint(40, 30));
    EXPECT_TRUE(restored) << "one undo puts the slanted wire back";

    // ---- a placed symbol ---------------------------------------------------------------
    CDrawMethod* symbol = nullptr;
    for (CDrawingObject* o : sheet->GetObjects())
        if (o->GetKind() == KIND_SYMBOL && !symbol)
            symbol = dynamic_cast<CDrawMethod*>(o);
    ASSERT_NE(symbol, nullptr);
    const CDoublePoint middle((symbol->a.x + symbol->b.x) / 2, (symbol->a.y + symbol->b.y) / 2);
    view->CenterOn(middle.x, middle.y);
    Idle();
    const int orientation = symbol->GetOrientation();

    RightClick(view, middle, ID_ROTATE_RIGHT);
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown.back().menu, pelmar::res::kSymbolContextMenu);
    ASSERT_EQ(sheet->GetSingleSelection(), symbol);
    // Replacing the symbol (the replace dialog) is offered; the turn acts.
    EXPECT_TRUE(m_shown.back().enabled[ID_CONTEXT_REPEAT]);
    EXPECT_TRUE(m_shown.back().enabled[ID_ROTATE_RIGHT]);
    EXPECT_EQ(symbol->GetOrientation(), CDrawMethod::TransformOrientation(orientation, TRANSFORM_ROTATE_CW));

    const CDoublePoint turned((symbol->a.x + symbol->b.x) / 2, (symbol->a.y + symbol->b.y) / 2);
    // Turned, the symbol's pins may have left a junction dot, which went with them.
    const std::size_t turnedCount = sheet->GetObjectCount();
    const auto dots = [&] {
        return std::count_if(sheet->GetObjects().begin(), sheet->GetObjects().end(),
                             [](const CDrawingObject* o) { return o->GetKind() == KIND_JUNCTION; });
    };
    const auto dotsBefore = dots();
    RightClick(view, turned, ID_DELETE);
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown.back().menu, pelmar::res::kSymbolContextMenu);
    // The symbol goes, and with it any junction dot where fewer than three ends now meet.
    EXPECT_EQ(sheet->GetObjectCount(), turnedCount - 1 - static_cast<std::size_t>(dotsBefore - dots()))
        << "the symbol is deleted";
    Command(ID_UNDO);
    EXPECT_EQ(sheet->GetObjectCount(), turnedCount);

    // ---- a sub-circuit symbol: its design opens -----------------------------------------
    CDrawHierarchicalSymbol* sub = nullptr;
    for (CDrawingObject* o : sheet->GetObjects())
        if (o->GetKind() == KIND_HIERARCHICAL_SYMBOL && !sub)
            sub = dynamic_cast<CDrawHierarchicalSymbol*>(o);
    ASSERT_NE(sub, nullptr);
    // Only its drawing picks it (not the inside of its box, as for a placed
    // symbol): a point on its lines that nothing else lies near.
    const CDoublePoint box = PointOnlyOn(*sheet, *sub);
    ASSERT_GT(box.x, -1e8) << "no point of the sub-circuit symbol alone";
    view->CenterOn(box.x, box.y);
    Idle();
    RightClick(view, box, ID_CONTEXT_OPEN);
    ASSERT_EQ(m_shown.size(), 4u);
    EXPECT_EQ(m_shown.back().menu, pelmar::res::kHierarchicalContextMenu);
    EXPECT_TRUE(m_shown.back().enabled[ID_CONTEXT_UPDATE_SYMBOL]);
    auto filterOpen = [&] {
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (document->GetFilename().EndsWith(wxS("filter.dsn")))
                return true;
        return false;
    };
    EXPECT_TRUE(WaitForCondition(filterOpen, 3000)) << "the sub-circuit's design is opened";
}

TEST_F(ObjectMenusTest, RPressedWhilePlacingASymbolFromTheElementsBarDropsItTurned)
{
    // A library with one element, chosen in the elements bar.
    ASSERT_NE(OpenPinAndBoxLibrary(m_folder.File(wxS("parts")), {{wxS("OPTO"), wxS("Optocoupler")}}), nullptr);
    CSymbolChooserBar& bar = *Frame().GetElementsBar();
    wxTreeCtrl* tree = bar.GetTree();
    wxTreeItemId leaf;
    wxTreeItemIdValue nodes;
    for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), nodes); node.IsOk() && !leaf.IsOk();
         node = tree->GetNextChild(tree->GetRootItem(), nodes)) {
        wxTreeItemIdValue leaves;
        for (wxTreeItemId l = tree->GetFirstChild(node, leaves); l.IsOk(); l = tree->GetNextChild(node, leaves))
            if (tree->GetItemText(l).BeforeFirst(' ') == wxS("OPTO"))
                leaf = l;
    }
    ASSERT_TRUE(leaf.IsOk());
    wxRect line;
    ASSERT_TRUE(tree->GetBoundingRect(leaf, line, true));
    {
        wxUIActionSimulator sim;
        sim.MouseMove(tree->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }
    CTavrinView* view = View();
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    ASSERT_TRUE(WaitForCondition([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()) != nullptr; }, 3000));
    auto* tool = dynamic_cast<CDrawMethod*>(sheet->GetTool());
    const int orientation = tool->GetOrientation();
    const int expected = CDrawMethod::TransformOrientation(orientation, TRANSFORM_ROTATE_CW);
    ASSERT_NE(expected, orientation);

    // The menu offers the turns and the mirror with nothing selected.
    for (int command : {ID_ROTATE_RIGHT, ID_ROTATE_LEFT, ID_FLIP}) {
        EXPECT_TRUE(State(command).found) << command;
        EXPECT_TRUE(State(command).enabled) << command;
    }
    EXPECT_FALSE(sheet->HasSelection());

    // The symbol follows the mouse over the sheet; R turns it there.
    wxWindow* window = view->GetWindow();
    const wxPoint click(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(click));
    SettleEvents();
    GiveSheetTheKeyboard(view);
    sim.Char('r');
    ASSERT_TRUE(WaitForCondition([&] { return tool->GetOrientation() == expected; }, 2000))
        << "R turns the symbol being placed";
    EXPECT_EQ(sheet->GetTool(), tool) << "still placing";
    // The accelerator turns it back, the letter again.
    GiveSheetTheKeyboard(view);
    sim.Char('l', wxMOD_CONTROL);
    EXPECT_TRUE(WaitForCondition([&] { return tool->GetOrientation() == orientation; }, 2000)) << "Ctrl+L";
    GiveSheetTheKeyboard(view);
    sim.Char('r');
    ASSERT_TRUE(WaitForCondition([&] { return tool->GetOrientation() == expected; }, 2000));

    // The click drops it turned, where the user clicked.
    const std::size_t before = sheet->GetObjectCount();
    sim.MouseMove(window->ClientToScreen(click + wxPoint(3, 0)));
    SettleEvents();
    sim.MouseClick();
    ASSERT_TRUE(WaitForCondition([&] { return sheet->GetObjectCount() == before + 1; }, 2000));
    auto* placed = dynamic_cast<CDrawMethod*>(sheet->GetObjects().back());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetOrientation(), expected);
    SaveScreenshot(&Frame(), wxS("placed-turned"));
    const CDoublePoint under = view->GetActiveTransform()->DeviceToDesign(CPoint(click.x, click.y));
    EXPECT_LE(std::abs(placed->a.x - under.x) + std::abs(placed->a.y - under.y), 100.0)
        << "dropped under the pointer, not where the turn about the origin took it";
}


// Обновить элемент picked from a sub-circuit symbol's menu after its design
// was renamed away, in each of the eight orientations: one "File not found",
// and every pin stays where it was, on the wires it meets.
TEST_F(ObjectMenusTest, AFailedReloadOfASubCircuitSymbolLeavesItsPinsInEveryOrientation)
{
    ASSERT_TRUE(wxCopyFile(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn"), m_folder.File(wxS("filter.dsn"))));
    OpenExampleCopy(wxS("opamp.dsn"), m_folder.File(wxS("opamp.dsn")));
    CTavrinView* view = View();
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    ASSERT_TRUE(WaitForCondition([&] { return view->GetWindow()->GetClientSize().x > 200; }, 3000));
    CDrawHierarchicalSymbol* sub = nullptr;
    for (CDrawingObject* o : sheet->GetObjects())
        if (o->GetKind() == KIND_HIERARCHICAL_SYMBOL && !sub)
            sub = dynamic_cast<CDrawHierarchicalSymbol*>(o);
    ASSERT_NE(sub, nullptr);
    ASSERT_FALSE(sub->IsUndefined()) << "read with the design";
    const wxString design = m_folder.File(wxS("filter.dsn"));
    const wxString away = m_folder.File(wxS("filter-renamed.dsn"));
    const auto pins = [&] {
        std::vector<CDoublePoint> points;
        sub->ForEachConnectionPoint([&](const CDoublePoint& p) { points.push_back(p); });
        return points;
    };
    for (int orientation = 0; orientation < 8; ++orientation) {
        SCOPED_TRACE(orientation);
        // Turned as the panel's orientation would turn it, its drawing read in place.
        sub->Invalidate(1);
        sub->SetOrientation(orientation);
        SymbolDrawingView drawing;
        CDoublePoint extent;
        ASSERT_TRUE(sub->GetDrawing(drawing, extent));
        sub->Invalidate(1);
        Idle();
        const std::vector<CDoublePoint> before = pins();
        ASSERT_FALSE(before.empty());
        const CDoublePoint corner = sub->b;
        const CDoublePoint at = PointOnlyOn(*sheet, *sub);
        ASSERT_GT(at.x, -1e8) << "no point of the sub-circuit symbol alone";
        view->CenterOn(at.x, at.y);
        Idle();

        ASSERT_TRUE(wxRenameFile(design, away));
        {
            pelmar::MessageCapture messages;
            RightClick(view, at, ID_CONTEXT_UPDATE_SYMBOL);
            Idle();
            SettleEvents();
            ASSERT_EQ(m_shown.back().menu, pelmar::res::kHierarchicalContextMenu);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, pelmar::ResourceText(2677, {design}));
        }
        EXPECT_EQ(pins(), before) << "the pins where they were";
        EXPECT_EQ(sub->b, corner);
        EXPECT_FALSE(sub->IsUndefined()) << "the drawing it showed";
        ASSERT_TRUE(wxRenameFile(away, design));
    }
}
