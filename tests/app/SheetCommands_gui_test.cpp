// Every command that changes a sheet is one undo step of its own, as a person
// meets it on a design of two sheets made from filter.dsn: a wire drawn on
// each sheet, then each command run by its keys or menus (a dialog answered,
// what a command carries dropped by a click, an object selected by a band,
// which records nothing), so that it follows an edit on every sheet; then on
// each sheet it changed one Ctrl+Z takes back exactly its change there, and a
// sheet it did not change holds no new step. Each row starts from the same
// design, whatever ran before it; the titles keep " *" until the wires are
// taken back too and the design is as its file. The commands come from the
// menu, key and toolbar tables: one missing from the lists below fails the
// test, and each command listed as leaving the sheets alone is run to show
// that it does. An object's context-menu commands are picked from the menu a
// right click on it opens. An element placed on a sub-circuit sheet is one
// step the same way.
//
// Also here: the options an imported or pasted block brings go and come with
// its step (undo and redo); and commands that fail half-way (a damaged
// design imported or pasted, a file that is no design or cannot be read
// opened, a target that cannot be written, a library whose file or folder
// takes no change) change nothing: the sheet, its options and title block,
// the design in front, the design windows, the mark, the files on disk, the
// open libraries as their windows and the elements bar show them, and the
// user's zone-frame defaults; a symbol editor whose element was not stored
// keeps its mark.
#include <gtest/gtest.h>

#include <wx/docmdi.h>
#include <wx/clipbrd.h>
#include <wx/colourdata.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <fcntl.h>
#include <dlfcn.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AnswerEveryBox.h"
#include "CommandNames.h"
#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "MenuCommands.h"
#include "PrintToFile.h"
#include "SettingsSnapshot.h"
#include "UpdateBoxControls.h"
#include "app/AppEditorServices.h"
#include "app/Editor.h"
#include "app/analysis/DlgAC.h"
#include "app/analysis/DlgDC.h"
#include "app/analysis/DlgFourDFTPropertySheet.h"
#include "app/analysis/DlgFourFFTPropertySheet.h"
#include "app/analysis/DlgFourHilPropertySheet.h"
#include "app/analysis/DlgFourKNI.h"
#include "app/analysis/DlgOP.h"
#include "app/analysis/DlgTran.h"
#include "app/analysis/OptionsRunPropertySheet.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgBOMExport.h"
#include "app/dialogs/DlgColours.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/dialogs/DlgLibraryBox.h"
#include "app/dialogs/DlgPCBExport.h"
#include "app/dialogs/DlgReplaceBox.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "app/dialogs/OptionsAutosnap.h"
#include "app/dialogs/OptionsGrid.h"
#include "app/dialogs/OptionsPropertySheet.h"
#include "app/panels/EditDlgDrawLineEdit.h"
#include "app/panels/EditDlgLabelEdit.h"
#include "app/panels/EditDlgTextEdit.h"
#include "app/panels/EditToolbar.h"
#include "app/printing/SpecialPrintDlg.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/widgets/FindingsWindow.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/EditorRun.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/PictureSamples.h"
#include "model/StreamClipboard.h"
#include "model/TavrinRegistry.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawingObject.h"
#include "objects/DrawingToolSettings.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "objects/text_test_support.h"
#include "objects/SheetTestSupport.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "symbols/DrawMethod.h"
#include "symbols/LegacyLibraryBuilder.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

namespace ps = picture_samples;

// Every command a design window offers: its menu bar, the context menus of
// its sheets, its keys and its toolbars.
std::set<int> DesignWindowCommands()
{
    using namespace pelmar::res;
    const int menus[] = {kDesignMenu,      kDrawingContextMenu,      kEditContextMenu,      kPolygonContextMenu,
                         kLineContextMenu, kSymbolContextMenu,       kHierarchicalContextMenu, kSymbolTabsContextMenu};
    return CommandsOfMenusKeysAndToolbars(menus);
}

// Commands that change no sheet's objects or options: files, views, windows,
// printing, help, the checks and lists written elsewhere, the select and
// zoom tools, undo and redo themselves, the counting orders of the next
// names and pin numbers placed, which no file holds, and a sub-circuit
// symbol's drawing read again from its file, where the sheet's file keeps
// only its name. SheetCommandStepsTest.EachCommandListedAsLeavingTheSheetsAloneDoes
// runs each.
const std::set<int> kLeaveSheetsAlone = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_EXPORT_SELECTION, ID_EXPORT_PICTURE,
    ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_UNDO, ID_REDO,
    ID_COPY, ID_SELECT_ALL, ID_FIND, ID_CHECK_DESIGN, ID_VIEW_FILE_BAR, ID_VIEW_MAIN_BAR, ID_VIEW_BLOCKS_BAR,
    ID_VIEW_DRAWING_BAR, ID_VIEW_BUS_BAR, ID_VIEW_ELEMENTS_BAR, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100,
    ID_TOOL_EDIT, ID_TOOL_ZOOM, ID_VIEW_POSITION_BAR, ID_PARTS_LIST, ID_PCB_NETLIST, ID_SPICE_DECK, ID_LIBRARIES,
    ID_HELP_CONTENTS, ID_HELP_MANUAL, ID_HELP_USER_GUIDE, ID_HELP_WEB_SITE, ID_HELP_MAIL, ID_APP_ABOUT,
    ID_CONTEXT_OPEN, ID_NAME_ORDER_UP, ID_NAME_ORDER_DOWN, ID_NODE_ORDER_UP, ID_NODE_ORDER_DOWN,
    ID_CONTEXT_UPDATE_SYMBOL,
};

// The grid shown and snapped to: the file saves them, but they are no undo
// step and do not mark the design (the README lists this under "Not yet").
const std::set<int> kGridSwitches = {ID_SHOW_GRID, ID_SNAP_TO_GRID};

// Commands that change the design beside the sheets' histories (its sheets,
// their names, the page and the title block): no undo takes them back, and
// the design stays changed until saved.
const std::set<int> kChangeBesideTheHistories = {
    ID_INSERT_SHEET, ID_DELETE_SHEET, ID_RENAME_SHEET, ID_PAGE_SIZE, ID_DRAWING_DETAILS, ID_NEW_HIERARCHICAL_SHEET,
};

// Commands of a library element's window, each one step of its own there:
// SymbolEditorStepsTest.EachCommandThatChangesAnElementIsOneUndoStep
// (SymbolEditorSteps_gui_test.cpp) drives them.
const std::set<int> kDrivenInTheSymbolEditor = {
    ID_PIN_TOOL, ID_PARTS_IN_PACKAGE, ID_SHARED_DRAWING, ID_DRAWING_PER_PART,
};

// The line of an element in the elements bar's tree.
wxTreeItemId ElementLine(wxTreeCtrl& tree, const wxString& name)
{
    wxTreeItemIdValue nodes;
    for (wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), nodes); node.IsOk();
         node = tree.GetNextChild(tree.GetRootItem(), nodes)) {
        wxTreeItemIdValue leaves;
        for (wxTreeItemId leaf = tree.GetFirstChild(node, leaves); leaf.IsOk(); leaf = tree.GetNextChild(node, leaves))
            if (tree.GetItemText(leaf).BeforeFirst(' ') == name)
                return leaf;
    }
    return {};
}

class SheetCommandStepsTest : public ScratchSessionTest {
protected:
    void SetUp() override
    {
        ScratchSessionTest::SetUp();
        OpenExampleInFolder(wxS("filter.dsn"));
    }
    void TearDown() override
    {
        ScratchSessionTest::TearDown();
        // The libraries a test opened go once the editor has stopped.
        DeleteOpenLibraries();
    }

    // A real press and release of the left button over a point of the
    // sheet, scrolled into the middle of the window first when needed.
    void ClickSheet(const CDoublePoint& p, bool centre = true)
    {
        if (centre)
            KeepInView(p);
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(p));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }
    // Scrolled only when the point is not well inside the window already.
    void KeepInView(const CDoublePoint& p)
    {
        const CPoint shown = View()->GetActiveTransform()->DesignToDevice(p);
        const wxSize client = View()->GetWindow()->GetClientSize();
        if (!wxRect(client).Deflate(40).Contains(wxPoint(shown.x, shown.y))) {
            View()->CenterOn(p.x, p.y);
            SettleEvents();
        }
    }
    // A right click at a point of the sheet; the context menu it opens is
    // answered as a person picks the item from it.
    void RightClickAndPick(const CDoublePoint& p, int pick)
    {
        KeepInView(p);
        ASSERT_TRUE(IsOnShownSheet(p)) << "another window covers the point";
        int menus = 0;
        bool offered = false;
        m_editor->GetServices().SetContextMenuAnswer([&](int, wxMenu& menu) {
            ++menus;
            const wxMenuItem* item = menu.FindItem(pick);
            offered = item && item->IsEnabled();
            return pick;
        });
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(p));
        SettleEvents();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        SettleEvents();
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        ASSERT_EQ(menus, 1) << "no context menu";
        ASSERT_TRUE(offered) << "the menu did not offer the command";
    }
    // The polygon drawn last.
    CDrawPolygon* LastPolygon()
    {
        CDrawPolygon* last = nullptr;
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (auto* polygon = dynamic_cast<CDrawPolygon*>(o))
                last = polygon;
        return last;
    }
    // The middle of the polygon's segment that ends at its vertex `segment`,
    // on the line drawn (straight or arced): where a person points at it.
    static CDoublePoint OnSegment(const CDrawPolygon* polygon, std::size_t segment)
    {
        if (!polygon || segment == 0 || segment >= polygon->GetVertices().size()) {
            ADD_FAILURE() << "no such segment";
            return {};
        }
        const std::vector<CDoublePoint>& outline = polygon->GetOutline();
        const std::size_t from = static_cast<std::size_t>(polygon->GetVertices()[segment - 1].end) - 1;
        const std::size_t to = static_cast<std::size_t>(polygon->GetVertices()[segment].end) - 1;
        const std::size_t m = (from + to) / 2;
        return polygon->a + CDoublePoint((outline[m].x + outline[m + 1].x) / 2, (outline[m].y + outline[m + 1].y) / 2);
    }
    // A click at each end with the wire or bus tool, Esc.
    void DrawAtASlant(const CDoublePoint& from, const CDoublePoint& to)
    {
        KeepInView({(from.x + to.x) / 2, (from.y + to.y) / 2});
        ASSERT_TRUE(IsOnShownSheet(from) && IsOnShownSheet(to)) << "another window covers the line's ends";
        ClickSheet(from, false);
        ClickSheet(to, false);
        Press(WXK_ESCAPE);
    }
    // The line tools' free angle, picked in the drawing panel the wire tool shows.
    void PickFreeAngle()
    {
        CEditDlg* panel = Frame().GetPropertyWindow()->GetPanel(EditPanel::DrawLineEdit);
        wxWindow* free = panel ? panel->FindWindow(CEditDlgDrawLineEdit::ID_FREE) : nullptr;
        ASSERT_NE(free, nullptr) << "the wire tool's panel has no free angle";
        // Near its right end, on its label: the main window may cover the
        // property window's left part.
        const wxSize size = free->GetSize();
        ClickScreen(free->ClientToScreen(wxPoint(size.x - 6, size.y / 2)));
        ASSERT_EQ(CDrawingToolSettings::Current().GetLineMode(), CDrawingToolSettings::MODE_FREE);
    }
    static void Press(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }

    CDrawingObject* FirstOfKind(int kind, int skip = 0)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == kind && skip-- == 0)
                return o;
        return nullptr;
    }
    // The symbol of the reference that lies left of x: the design's own,
    // not a copy a command dropped on the right.
    CDrawingObject* Symbol(const wxString& reference, double x = 1100)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(o);
                symbol && symbol->GetFieldText(0) == reference && symbol->a.x < x)
                return symbol;
        return nullptr;
    }
    // A click that selects the object alone.
    void SelectByClick(CDrawingObject* object)
    {
        ASSERT_NE(object, nullptr);
        Press(WXK_ESCAPE);
        ClickSheet(PointOn(*object));
        ASSERT_EQ(Sheet()->GetSelection().size(), 1u) << "the click did not select the object alone";
        ASSERT_EQ(*Sheet()->GetSelection().begin(), object);
    }
    // A band of the select tool drawn from right to left around the object,
    // which takes what lies wholly inside it: the object alone. Unlike a
    // click, a band records nothing, so a command after it that opens no
    // undo level of its own joins the edit before and is caught.
    void SelectByBand(CDrawingObject* object)
    {
        ASSERT_NE(object, nullptr);
        Press(WXK_ESCAPE);
        CDoubleRect box = object->ComputeBounds();
        box.Normalize();
        View()->CenterOn((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        SettleEvents();
        // Picking reaches some pixels whatever the zoom.
        const double pixelsPerUnit =
            std::abs(SheetPointOnScreen({box.left + 100, box.top}).x - SheetPointOnScreen({box.left, box.top}).x) / 100.0;
        // The press lands where a click picks nothing, or it would take that.
        const auto free = [&](const CDoublePoint& p) {
            for (CDrawingObject* o : Sheet()->GetObjects()) {
                CDoubleRect around = o->ComputeBounds();
                around.Normalize();
                if (o->Distance(p) * pixelsPerUnit < 12 ||
                    (p.x >= around.left && p.x <= around.right && p.y >= around.top && p.y <= around.bottom))
                    return false;
            }
            return IsOnShownSheet(p);
        };
        // Nothing else lies wholly inside.
        const auto alone = [&](double left, double top, double right, double bottom) {
            for (CDrawingObject* o : Sheet()->GetObjects())
                if (o != object && o->IsInsideRect(left, right, top, bottom))
                    return false;
            return true;
        };
        for (double margin = 2; margin <= 60; margin += 2) {
            const double left = box.left - margin, top = box.top - margin;
            const double right = box.right + margin, bottom = box.bottom + margin;
            if (!alone(left, top, right, bottom))
                break;
            // From the right: a right corner where nothing lies, to the opposite one.
            for (const auto& [from, to] : {std::pair<CDoublePoint, CDoublePoint>{{right, bottom}, {left, top}},
                                           {{right, top}, {left, bottom}}}) {
                if (!free(from) || !IsOnShownSheet(to))
                    continue;
                const std::size_t levels = Sheet()->GetUndoLevelCount();
                const unsigned current = Sheet()->GetCurrentUndoLevel();
                DragOnSheet(from, to);
                const auto taken = [&] {
                    std::string kinds;
                    for (CDrawingObject* o : Sheet()->GetSelection())
                        kinds += std::to_string(o->GetKind()) + (o == object ? "(it) " : " ");
                    return kinds;
                };
                ASSERT_EQ(Sheet()->GetSelection().size(), 1u)
                    << "the band did not select the object alone: " << taken();
                ASSERT_EQ(*Sheet()->GetSelection().begin(), object)
                    << "the band took another object: " << taken() << "instead of kind " << object->GetKind();
                ASSERT_EQ(Sheet()->GetUndoLevelCount(), levels) << "the band recorded a step";
                ASSERT_EQ(Sheet()->GetCurrentUndoLevel(), current) << "the band recorded a step";
                return;
            }
        }
        FAIL() << "no band takes the object of kind " << object->GetKind() << " alone";
    }
    // Where the object lies nearer than anything else, as a person points
    // at its drawing.
    CDoublePoint PointOn(CDrawingObject& target)
    {
        CDrawingObject* const object = &target;
        const CDoubleRect box = object->ComputeBounds();
        CDoublePoint best((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        double bestDistance = object->Distance(best);
        for (int i = 1; i < 8; ++i)
            for (int j = 1; j < 8; ++j) {
                const CDoublePoint p(box.left + (box.right - box.left) * i / 8, box.top + (box.bottom - box.top) * j / 8);
                const double d = object->Distance(p);
                bool nearest = d < bestDistance;
                for (CDrawingObject* other : Sheet()->GetObjects())
                    if (nearest && other != object && other->Distance(p) <= d)
                        nearest = false;
                if (nearest) {
                    best = p;
                    bestDistance = d;
                }
            }
        return best;
    }
    // F2, a click at each end, Esc: a wire where nothing else lies.
    void DrawWireAt(double y)
    {
        const std::size_t before = Sheet()->GetObjectCount();
        View()->CenterOn(1300, y);
        SettleEvents();
        Press(WXK_F2);
        ClickSheet({1250, y}, false);
        ClickSheet({1400, y}, false);
        Press(WXK_ESCAPE);
        ASSERT_GT(Sheet()->GetObjectCount(), before) << "no wire drawn";
    }
    // A drag with the left button, in view.
    void DragInView(const CDoublePoint& from, const CDoublePoint& to)
    {
        View()->CenterOn((from.x + to.x) / 2, (from.y + to.y) / 2);
        SettleEvents();
        DragOnSheet(from, to);
    }
    // The sheet as a save writes it: only the resources its objects use.
    std::string Written()
    {
        Sheet()->GetOptions().ClearUsedFlags();
        return SavedXml();
    }
    // Each sheet of the design (the one in front by default) as a save
    // writes it, with its place in its own undo history.
    struct SheetStep {
        std::string xml;
        std::size_t levels = 0;
        unsigned current = 0;
        bool operator==(const SheetStep&) const = default;
    };
    std::vector<SheetStep> Sheets() { return Sheets(*Current()); }
    static std::vector<SheetStep> Sheets(CDesignDocument& design)
    {
        std::vector<SheetStep> sheets;
        for (CTavrinDoc* sheet : design.GetDesign().GetSheets()) {
            sheet->GetOptions().ClearUsedFlags();
            sheets.push_back({SheetXml(*sheet), sheet->GetUndoLevelCount(), sheet->GetCurrentUndoLevel()});
        }
        return sheets;
    }
    // The sheet's name, for messages.
    std::string SheetName(std::size_t index)
    {
        const std::vector<CTavrinDoc*> sheets = Current()->GetDesign().GetSheets();
        return index < sheets.size() ? "sheet " + std::to_string(index + 1) + " (" +
                                           std::string(sheets[index]->GetSheetName().utf8_str()) + ")"
                                     : "no sheet";
    }
    std::size_t FrontSheet()
    {
        const std::vector<CTavrinDoc*> sheets = Current()->GetDesign().GetSheets();
        return static_cast<std::size_t>(std::find(sheets.begin(), sheets.end(), Sheet()) - sheets.begin());
    }
    // The sheet brought in front by a click on its tab.
    void ShowSheet(std::size_t index)
    {
        if (FrontSheet() == index)
            return;
        CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
        const wxRect tab = tabs->GetTabRect(static_cast<int>(index));
        ASSERT_FALSE(tab.IsEmpty()) << "no tab for " << SheetName(index);
        ClickScreen(tabs->ClientToScreen(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
        ASSERT_TRUE(WaitForCondition([&] { return FrontSheet() == index; }, 2000)) << "the tab did not show "
                                                                                     << SheetName(index);
    }
    // The command in a menu, as a click on its item sends it.
    void Menu(int id) { Command(id); }
    // The name the next click of a label, text or bus-name tool places,
    // typed into the property window's name field: a double click on the
    // field takes the name it shows, the keys replace it.
    void TypeName(EditPanel which, const char* name)
    {
        CEditDlg* panel = Frame().GetPropertyWindow()->GetPanel(which);
        wxTextCtrl* field = nullptr;
        if (auto* label = dynamic_cast<CEditDlgLabelEdit*>(panel))
            field = label->GetNameField();
        else if (auto* text = dynamic_cast<CEditDlgTextEdit*>(panel))
            field = text->GetNameField();
        ASSERT_NE(field, nullptr) << "the tool's panel has no name field";
        // Near its right end: the main window may cover the property
        // window's left part.
        const wxSize size = field->GetSize();
        ClickScreen(field->ClientToScreen(wxPoint(size.x - 8, size.y / 2)), true);
        TypeText(name);
        ASSERT_EQ(field->GetValue(), wxString::FromUTF8(name));
    }
    // The mouse moved over a point of the sheet, no button pressed.
    void MoveOver(const CDoublePoint& p)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(SheetPointOnScreen(p));
        SettleEvents();
    }
    // A block tool's band drawn from right to left around the object (so it
    // takes what lies wholly inside), the block then carried by `by` and
    // dropped with a click; `turn` pressed while it is carried.
    void CarryBlock(int tool, CDrawingObject* object, const CDoublePoint& by, int turn = 0)
    {
        ASSERT_NE(object, nullptr);
        CDoubleRect box = object->ComputeBounds();
        box.Normalize();
        const CDoublePoint from(box.right + 60, box.bottom + 60);
        const CDoublePoint to(box.left - 60, box.top - 60);
        View()->CenterOn((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        SettleEvents();
        Menu(tool);
        ClickSheet(from, false);
        MoveOver(to);
        ClickSheet(to, false);
        ASSERT_TRUE(Sheet()->HasSelection()) << "the band took nothing";
        MoveOver(to + by);
        if (turn != 0)
            Press(turn, wxMOD_CONTROL);
        ClickSheet(to + by, false);
    }
    // The placed symbols whose reference waits for its number.
    int Unnumbered()
    {
        int count = 0;
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(o); symbol && symbol->GetFieldText(0).EndsWith(wxS("?")))
                ++count;
        return count;
    }
    // An analysis run from its menu, its dialog answered with another
    // output typed into its field (on the sheet's main page) and OK; what
    // the run says (the simulator missing here) is taken as read.
    template <class D>
    void RunAnalysis(int command, int outputField, const char* output)
    {
        pelmar::MessageCapture messages;
        DialogAnswer<D> answer([&](D& dialog) {
            wxWindow* page = &dialog;
            if constexpr (requires { dialog.MainPage(); })
                page = dialog.MainPage();
            auto* field = Control<wxTextCtrl>(*page, outputField);
            EXPECT_NE(field, nullptr) << "no output field";
            if (field)
                field->SetValue(wxString::FromUTF8(output));
            return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
        });
        Menu(command);
    }
};

// Where two sheets' texts part, for a message: a little of each from there.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 120 ? at - 120 : 0;
    return "it reads \"" + a.substr(from, 300) + "\" where it should read \"" + b.substr(from, 300) + "\"";
}

// One row of the table: what the command needs made first (its own steps,
// which the row's check does not count), and the command as a person gives it.
struct CommandRow {
    int id;
    const char* what;
    std::function<void()> prepare;
    std::function<void()> run;
};

// filter.dsn with a second sheet: a copy of the first, its parts renamed, R2's
// copy still to be numbered; so that the numbering commands change the sheet
// that is not in front.
std::string TwoSheetDesign(const std::string& design)
{
    // A sheet is a Tavro element one tab in; a symbol's drawing inside it is
    // one too, further in.
    const std::size_t from = design.find("\n\t<Tavro>");
    const std::size_t close = from == std::string::npos ? from : design.find("\n\t</Tavro>", from);
    const std::size_t to = close == std::string::npos ? close : design.find('\n', close + 1);
    if (to == std::string::npos) {
        ADD_FAILURE() << "filter.dsn holds no sheet";
        return design;
    }
    std::string second = design.substr(from + 1, to - from);
    for (const auto& [was, now] : {std::pair<std::string, std::string>{"<NAME>Фильтр</NAME>", "<NAME>Второй</NAME>"},
                                   {"value='R1'", "value='R3'"},
                                   {"value='C1'", "value='C2'"},
                                   {"value='R2'", "value='R?'"}}) {
        const std::size_t at = second.find(was);
        EXPECT_NE(at, std::string::npos) << was;
        if (at != std::string::npos)
            second.replace(at, was.size(), now);
    }
    return design.substr(0, to + 1) + second + design.substr(to + 1);
}

TEST_F(SheetCommandStepsTest, EachCommandThatChangesASheetIsOneUndoStep)
{
    // The option and colour dialogs store the user's choices too.
    const SettingsSnapshot settings;
    // The starter parts, for the elements bar and the replace dialog.
    {
        auto basic = std::make_unique<CLibraryDb>();
        ASSERT_TRUE(basic->Create(folder.File(wxS("basic"))));
        ASSERT_EQ(basic->ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml")), 15);
        AddOpenLibrary(std::move(basic));
        SettleEvents();
    }
    WriteBytes(folder.File(wxS("photo.png")), [] {
        const std::vector<BYTE> png = ps::MakePng(40, 30);
        return std::string(png.begin(), png.end());
    }());
    // Another design to import: a copy of the one open.
    WriteBytes(folder.File(wxS("other.dsn")), ReadBytes(folder.File(wxS("filter.dsn"))));
    // The design the commands work on: two sheets.
    WriteBytes(folder.File(wxS("two.dsn")), TwoSheetDesign(ReadBytes(folder.File(wxS("filter.dsn")))));
    // Opened afresh, a wire drawn on each sheet (which stays while the rows
    // run: a command whose step on a sheet joins that sheet's last edit is
    // caught there); the sheets as the file holds them and as the rows start.
    std::vector<SheetStep> file, base;
    const auto open = [&] {
        CloseWithoutSaving();
        ASSERT_NE(Manager().CreateDocument(folder.File(wxS("two.dsn")), wxDOC_SILENT), nullptr);
        Idle();
        // Its two sheets and its sub-circuit symbol's.
        ASSERT_EQ(Current()->GetDesign().GetSheetCount(), 3);
        Frame().Raise();
        SettleEvents();
        file = Sheets();
        std::vector<std::size_t> designSheets;
        for (std::size_t i = 0; i < file.size(); ++i)
            if (!Current()->GetDesign().GetSheets()[i]->IsHierarchicalSymbol())
                designSheets.push_back(i);
        ASSERT_EQ(designSheets.size(), 2u);
        for (const std::size_t i : designSheets) {
            ShowSheet(i);
            DrawWireAt(700);
        }
        ShowSheet(0);
        base = Sheets();
        for (const std::size_t i : designSheets)
            ASSERT_FALSE(base[i].xml == file[i].xml) << "no wire drawn on " << SheetName(i);
    };
    open();
    if (::testing::Test::HasFatalFailure())
        return;

    // What several rows make first.
    const auto polygon = [&] {
        Menu(ID_TOOL_POLYGON);
        ClickSheet({200, 800});
        ClickSheet({400, 800}, false);
        RightClickAndPick({400, 950}, ID_CONTEXT_FINISH_DRAWING);
    };
    const auto concave = [&] { RightClickAndPick(OnSegment(LastPolygon(), 1), ID_CONTEXT_ARC_CONCAVE); };
    const auto bus = [&] {
        Menu(ID_TOOL_BUS);
        ClickSheet({1250, 1000});
        ClickSheet({1400, 1000}, false);
        Press(WXK_ESCAPE);
    };
    const auto noAutomaticJunctions = [&](bool inches) {
        DialogAnswer<COptionsPropertySheet> answer([inches](COptionsPropertySheet& dialog) {
            if (inches)
                Click(dialog, COptionsGrid::kInches);
            dialog.ShowPage(COptionsPropertySheet::kWiringPage);
            Click(dialog, COptionsAutosnap::kAutoJunction, false);
            return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
        });
        Menu(ID_EDIT_OPTIONS);
    };
    // The source placed is numbered before the next analysis. Its line is
    // clicked in the elements bar, or the preview above, which places again
    // the element chosen last.
    const auto placeSource = [&] {
        wxTreeCtrl* tree = Frame().GetElementsBar()->GetTree();
        const wxTreeItemId line = ElementLine(*tree, wxS("VDC"));
        ASSERT_TRUE(line.IsOk()) << "VDC is not listed";
        if (tree->GetSelection() == line) {
            ClickScreen(ScreenCentre(*Frame().GetElementsBar()->GetPreview()));
        } else {
            tree->EnsureVisible(line);
            SettleEvents();
            wxRect box;
            ASSERT_TRUE(tree->GetBoundingRect(line, box, true));
            ClickScreen(tree->ClientToScreen(box.GetPosition() + wxPoint(box.width / 2, box.height / 2)));
        }
        ASSERT_TRUE(WaitForCondition([&] { return Sheet()->GetTool()->GetKind() == KIND_SYMBOL; }, 2000))
            << "the element is not carried";
        ClickSheet({1200, 1100});
    };
    const auto slantedWire = [&] {
        Press(WXK_F2);
        PickFreeAngle();
        DrawAtASlant({750, 880}, {850, 960});
    };
    const auto bandR1 = [&] { SelectByBand(Symbol(wxS("R1"))); };
    // The wire drawn on the sheet before the rows, where nothing else lies.
    const auto bandTheWire = [&] {
        CDrawingObject* drawn = nullptr;
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == KIND_WIRE && o->a.y == 700 && o->b.y == 700)
                drawn = o;
        SelectByBand(drawn);
    };

    const CDoublePoint drop(1300, 800);
    const std::vector<CommandRow> rows = {
        {ID_PASTE, "R1 banded, Ctrl+C; Ctrl+V, a click",
         [&] {
             bandR1();
             Press('c', wxMOD_CONTROL);
         },
         [&] {
             Press('v', wxMOD_CONTROL);
             ClickSheet(drop);
         }},
        {ID_DUPLICATE, "R1 banded; Ctrl+U, a click", bandR1, [&] {
             Press('u', wxMOD_CONTROL);
             ClickSheet(drop);
         }},
        {ID_BRING_TO_FRONT, "R1 banded; Правка > Порядок > На передний план", bandR1,
         [&] { Menu(ID_BRING_TO_FRONT); }},
        {ID_SEND_TO_BACK, "the wire banded; Правка > Порядок > На задний план", bandTheWire,
         [&] { Menu(ID_SEND_TO_BACK); }},
        {ID_ROTATE_RIGHT, "R1 banded; Ctrl+R", bandR1, [&] { Press('r', wxMOD_CONTROL); }},
        {ID_ROTATE_LEFT, "R1 banded; Ctrl+L", bandR1, [&] { Press('l', wxMOD_CONTROL); }},
        {ID_FLIP, "R1 banded; Ctrl+F", bandR1, [&] { Press('f', wxMOD_CONTROL); }},
        {ID_SYMBOL_FLIP_VERTICAL, "R1 banded; Правка > Переворот элемента по вертикали", bandR1,
         [&] { Menu(ID_SYMBOL_FLIP_VERTICAL); }},
        {ID_INSERT_PICTURE, "Правка > Вставить рисунок, a click", {}, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("photo.png"))});
             Menu(ID_INSERT_PICTURE);
             ClickSheet(drop);
         }},
        {ID_IMPORT, "Ctrl+I, a click", {}, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("other.dsn"))});
             Press('i', wxMOD_CONTROL);
             ClickSheet(drop);
         }},
        {ID_DELETE, "the wire banded; Delete", bandTheWire, [&] { Press(WXK_DELETE); }},
        {ID_CUT, "the wire banded; Ctrl+X", bandTheWire, [&] { Press('x', wxMOD_CONTROL); }},
        {ID_TOOL_WIRE, "F2, two clicks, Esc", {}, [&] {
             Press(WXK_F2);
             ClickSheet({1250, 900});
             ClickSheet({1400, 900}, false);
             Press(WXK_ESCAPE);
         }},
        {ID_TOOL_POWER, "F4, a click", {}, [&] {
             Press(WXK_F4);
             ClickSheet({1250, 550});
         }},
        {ID_TOOL_NO_CONNECT, "F5, a click", {}, [&] {
             Press(WXK_F5);
             ClickSheet({1200, 450});
         }},
        {ID_TOOL_BUS_ENTRY_0, "F8, a click", {}, [&] {
             Press(WXK_F8);
             ClickSheet({1400, 450});
         }},
        {ID_TOOL_BUS_ENTRY_1, "F9, a click", {}, [&] {
             Press(WXK_F9);
             ClickSheet({1400, 350});
         }},
        {ID_TOOL_RULER_HORZ, "Рисование > Горизонтальная визирная линия, a click", {}, [&] {
             Menu(ID_TOOL_RULER_HORZ);
             ClickSheet({1300, 600});
         }},
        {ID_TOOL_RULER_VERT, "Рисование > Вертикальная визирная линия, a click", {}, [&] {
             Menu(ID_TOOL_RULER_VERT);
             ClickSheet({1150, 600});
         }},
        {ID_TOOL_RECTANGLE, "Рисование > Прямоугольник, a drag", {}, [&] {
             Menu(ID_TOOL_RECTANGLE);
             DragInView({1200, 850}, {1350, 950});
             Press(WXK_ESCAPE);
         }},
        {ID_TOOL_ELLIPSE, "Рисование > Эллипс, a drag", {}, [&] {
             Menu(ID_TOOL_ELLIPSE);
             DragInView({1200, 850}, {1350, 950});
             Press(WXK_ESCAPE);
         }},
        {ID_TOOL_BUS, "Рисование > Рисовать шину, two clicks, Esc", {}, bus},
        {ID_TOOL_BUS_NAME, "a bus drawn; F7, D0 typed, a click on the bus", bus, [&] {
             Press(WXK_F7);
             TypeName(EditPanel::TextEdit, "D0");
             ClickSheet({1300, 1000});
         }},
        {ID_TOOL_LABEL, "F1, MID typed, a click on the wire", {}, [&] {
             Press(WXK_F1);
             TypeName(EditPanel::LabelEdit, "MID");
             ClickSheet({1300, 700});
         }},
        {ID_TOOL_TEXT, "Рисование > Вставить текст, Note typed, a click", {}, [&] {
             Menu(ID_TOOL_TEXT);
             TypeName(EditPanel::TextEdit, "Note");
             ClickSheet({1200, 350});
         }},
        {ID_BLOCK_DRAG, "Перетаскивание блока around a symbol, dropped lower", {},
         [&] { CarryBlock(ID_BLOCK_DRAG, FirstOfKind(KIND_SYMBOL), {0, 50}); }},
        {ID_BLOCK_MOVE, "Перемещение блока around the symbol, dropped higher", {},
         [&] { CarryBlock(ID_BLOCK_MOVE, FirstOfKind(KIND_SYMBOL), {0, -100}); }},
        {ID_BLOCK_ROTATE, "Вращать блок around the symbol, Ctrl+R, a click", {},
         [&] { CarryBlock(ID_BLOCK_ROTATE, FirstOfKind(KIND_SYMBOL), {0, 0}, 'r'); }},
        {ID_BLOCK_DUPLICATE, "Дублировать блок around the symbol, dropped lower, Esc", {}, [&] {
             CarryBlock(ID_BLOCK_DUPLICATE, FirstOfKind(KIND_SYMBOL), {0, 150});
             Press(WXK_ESCAPE, 0);
         }},
        // The part to number is on the other sheet.
        {ID_NUMBER_ELEMENTS, "Правка > Пронумеровать элементы схемы", {}, [&] { Menu(ID_NUMBER_ELEMENTS); }},
        // Drawn point by point: each click a corner; the right click's menu
        // ends the drawing (a double click comes as two clicks on one point).
        {ID_TOOL_POLYGON, "Рисование > Полигон, two clicks, a right click, Завершить рисование", {}, polygon},
        {ID_CONTEXT_ARC_CONCAVE, "a polygon drawn; a right click on its first side, Дуга вогнутая", polygon,
         concave},
        {ID_CONTEXT_ARC_CONVEX, "a polygon with an arced side; a right click on it, Дуга выпуклая",
         [&] {
             polygon();
             concave();
         },
         [&] { RightClickAndPick(OnSegment(LastPolygon(), 1), ID_CONTEXT_ARC_CONVEX); }},
        {ID_CONTEXT_LINE, "a polygon with an arced side; a right click on it, Линия",
         [&] {
             polygon();
             concave();
         },
         [&] { RightClickAndPick(OnSegment(LastPolygon(), 1), ID_CONTEXT_LINE); }},
        {ID_CONTEXT_ADD_NODE, "a polygon drawn; a right click on its second side, Добавить узел", polygon,
         [&] { RightClickAndPick(OnSegment(LastPolygon(), 2), ID_CONTEXT_ADD_NODE); }},
        {ID_CONTEXT_DELETE_NODE, "a polygon with a corner added; a right click on the corner, Удалить узел",
         [&] {
             polygon();
             RightClickAndPick(OnSegment(LastPolygon(), 2), ID_CONTEXT_ADD_NODE);
         },
         [&] {
             const CDrawPolygon* drawn = LastPolygon();
             ASSERT_NE(drawn, nullptr);
             ASSERT_EQ(drawn->GetVertices().size(), 4u);
             const PolygonVertex& added = drawn->GetVertices()[2];
             RightClickAndPick(drawn->a + CDoublePoint(added.x, added.y), ID_CONTEXT_DELETE_NODE);
         }},
        {ID_TOOL_ARC, "Рисование > Дуга, a click, a right click, Завершить рисование", {}, [&] {
             Menu(ID_TOOL_ARC);
             ClickSheet({500, 800});
             RightClickAndPick({650, 950}, ID_CONTEXT_FINISH_DRAWING);
         }},
        {ID_CONTEXT_FINISH_DRAWING,
         "Полигон, two clicks, Дуга вогнутая from the right click's menu, a click, Завершить рисование", {}, [&] {
             Menu(ID_TOOL_POLYGON);
             ClickSheet({300, 120});
             ClickSheet({450, 120}, false);
             RightClickAndPick({450, 200}, ID_CONTEXT_ARC_CONCAVE);
             ClickSheet({450, 200}, false);
             RightClickAndPick({300, 200}, ID_CONTEXT_FINISH_DRAWING);
         }},
        {ID_TOOL_WIRE, "F2, the free angle in its panel, two clicks, Esc", {}, slantedWire},
        // Straightened: a wire and a bus drawn at a slant first.
        {ID_CONTEXT_VERTICAL, "a wire drawn at a slant; a right click on it, Вертикально", slantedWire,
         [&] { RightClickAndPick({825, 940}, ID_CONTEXT_VERTICAL); }},
        {ID_CONTEXT_HORIZONTAL, "a bus drawn at a slant; a right click on it, Горизонтально",
         [&] {
             Menu(ID_TOOL_BUS);
             PickFreeAngle();
             DrawAtASlant({900, 880}, {1000, 960});
         },
         [&] { RightClickAndPick({975, 940}, ID_CONTEXT_HORIZONTAL); }},
        // Both sheets' parts.
        {ID_REANNOTATE, "Переобозначить элементы схемы..., every symbol from 100, OK", {}, [&] {
             DialogAnswer<CDlgAnnotateBox> answer([](CDlgAnnotateBox& dialog) {
                 Click(dialog, CDlgAnnotateBox::ID_SCOPE_ALL);
                 Control<wxTextCtrl>(dialog, CDlgAnnotateBox::ID_START_NUMBER)->SetValue(wxS("100"));
                 Click(dialog, CDlgAnnotateBox::ID_FROM_START);
                 return static_cast<int>(wxID_OK);
             });
             Menu(ID_REANNOTATE);
         }},
        {ID_EDIT_OPTIONS, "Установки редактирования..., в дюймах, no automatic junctions, OK", {},
         [&] { noAutomaticJunctions(true); }},
        {ID_TOOL_JUNCTION, "automatic junctions off; F3, a click on the wire", [&] { noAutomaticJunctions(false); },
         [&] {
             Press(WXK_F3);
             ClickSheet({1350, 700});
         }},
        {ID_COLOURS, "Цвета..., the wires' colour changed, OK", {}, [&] {
             const CDlgColours::Chooser previous = CDlgColours::SetColourChooser([](wxWindow*, wxColourData& data) {
                 data.SetColour(wxColour(0x12, 0x34, 0x56));
                 return true;
             });
             {
                 DialogAnswer<CDlgColours> answer([](CDlgColours& dialog) {
                     Click(dialog, CDlgColours::Buttons()[0].id);
                     dialog.Accept();
                     return static_cast<int>(wxID_OK);
                 });
                 Menu(ID_COLOURS);
             }
             CDlgColours::SetColourChooser(previous);
         }},
        {ID_TOOL_SYMBOL, "VDC's line clicked in the elements bar, a click", {}, placeSource},
        {ID_ANALYSIS_OPTIONS, "Параметры анализа..., another temperature, OK", {}, [&] {
             DialogAnswer<COptionsRunPropertySheet> answer([](COptionsRunPropertySheet& dialog) {
                 dialog.Field(2, 1606)->ChangeValue(wxS("50"));
                 return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_ANALYSIS_OPTIONS);
         }},
        // The numbering the sheet's options ask for goes with the step, on
        // each sheet it numbers.
        {ID_ANALYSIS_TRAN, "a source placed; Анализ > Переходной процесс, another output, OK", placeSource, [&] {
             ASSERT_EQ(Unnumbered(), 1) << "the placed source is numbered already";
             RunAnalysis<CDlgTran>(ID_ANALYSIS_TRAN, 1564, "v(1)");
             EXPECT_EQ(Unnumbered(), 0) << "the analysis did not number the source";
         }},
        {ID_ANALYSIS_AC, "a source placed; Анализ > AC, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgAC>(ID_ANALYSIS_AC, 1564, "v(2)"); }},
        {ID_ANALYSIS_OP, "a source placed; Анализ > OP, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgOP>(ID_ANALYSIS_OP, 1567, "v(3)"); }},
        {ID_ANALYSIS_DC, "a source placed; Анализ > DC, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgDC>(ID_ANALYSIS_DC, 1574, "v(4)"); }},
        {ID_ANALYSIS_KNI, "a source placed; Анализ > KNI, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgFourKNI>(ID_ANALYSIS_KNI, 1564, "v(5)"); }},
        {ID_ANALYSIS_DFT, "a source placed; Анализ > DFT, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgFourDFTPropertySheet>(ID_ANALYSIS_DFT, 1564, "v(6)"); }},
        {ID_ANALYSIS_FFT, "a source placed; Анализ > FFT, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgFourFFTPropertySheet>(ID_ANALYSIS_FFT, 1564, "v(7)"); }},
        {ID_ANALYSIS_HIL, "a source placed; Анализ > HIL, another output, OK", placeSource,
         [&] { RunAnalysis<CDlgFourHilPropertySheet>(ID_ANALYSIS_HIL, 1564, "v(8)"); }},
        {ID_TOOL_HIERARCHICAL_SYMBOL, "Вставить элемент, замещающий подсхему, the other design, a click", {}, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("other.dsn"))});
             Menu(ID_TOOL_HIERARCHICAL_SYMBOL);
             ClickSheet(drop);
         }},
        {ID_CONTEXT_REPEAT, "a symbol banded; a right click on it, Повторить, CPOL chosen, Заменить",
         [&] { SelectByBand(FirstOfKind(KIND_SYMBOL)); },
         [&] {
             CDrawingObject* symbol = FirstOfKind(KIND_SYMBOL);
             m_editor->GetServices().SetContextMenuAnswer([](int, wxMenu& menu) {
                 EXPECT_NE(menu.FindItem(ID_CONTEXT_REPEAT), nullptr) << "the menu has no Повторить";
                 return static_cast<int>(ID_CONTEXT_REPEAT);
             });
             DialogAnswer<CDlgReplaceBox> answer([](CDlgReplaceBox& dialog) {
                 dialog.GetFilterCtrl()->SetValue(wxS("cpol"));
                 wxListBox* list = dialog.GetList();
                 EXPECT_EQ(list->GetCount(), 1u) << "CPOL is not listed alone";
                 const int line = 0;
                 list->SetSelection(line);
                 wxCommandEvent chosen(wxEVT_LISTBOX, CDlgReplaceBox::kListId);
                 chosen.SetEventObject(list);
                 chosen.SetInt(line);
                 list->GetEventHandler()->ProcessEvent(chosen);
                 Click(dialog, CDlgReplaceBox::kOneId);
                 return static_cast<int>(wxID_OK);
             });
             wxUIActionSimulator sim;
             sim.MouseMove(SheetPointOnScreen(PointOn(*symbol)));
             SettleEvents();
             sim.MouseClick(wxMOUSE_BTN_RIGHT);
             SettleEvents();
             m_editor->GetServices().SetContextMenuAnswer(nullptr);
         }},
    };
    // Each command of the tables is driven below or listed as leaving the
    // sheets alone, changing the design beside the histories, or driven in
    // the symbol editor's table.
    std::set<int> driven;
    for (const CommandRow& row : rows)
        driven.insert(row.id);
    for (int id : DesignWindowCommands()) {
        const int lists = int(driven.count(id)) + int(kLeaveSheetsAlone.count(id)) +
                          int(kGridSwitches.count(id)) + int(kChangeBesideTheHistories.count(id)) +
                          int(kDrivenInTheSymbolEditor.count(id));
        EXPECT_EQ(lists, 1) << CommandName(id) << " is in " << lists << " lists of this test";
    }

    // Each row starts from the same design, in an order of the test's own
    // (not the table's): what a row makes first and the command are taken
    // back by Ctrl+Z on each sheet before the next. Where that does not lead
    // back (a failure said so), the next row starts on the design opened afresh.
    const auto backTo = [&](const std::vector<SheetStep>& to, const char* what) {
        bool back = true;
        for (std::size_t i = 0; i < to.size(); ++i) {
            if (Sheets()[i].xml == to[i].xml)
                continue;
            ShowSheet(i);
            for (int presses = 0; presses < 40 && !(Sheets()[i].xml == to[i].xml); ++presses)
                Press('z', wxMOD_CONTROL);
            const std::string now = Sheets()[i].xml;
            back = back && now == to[i].xml;
            EXPECT_TRUE(now == to[i].xml) << "undo did not lead " << SheetName(i) << " back to " << what << "; "
                                          << FirstDifference(now, to[i].xml);
        }
        ShowSheet(0);
        return back;
    };
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (const std::size_t index : order) {
        const CommandRow& row = rows[index];
        SCOPED_TRACE(testing::Message() << CommandName(row.id) << ": " << row.what);
        // The tools' modes and the commands' memory as a new run has them.
        CDrawingToolSettings::Current() = CDrawingToolSettings();
        Run().GetCommandMemory() = CCommandMemory();
        if (row.prepare)
            row.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const std::size_t front = FrontSheet();
        const std::vector<SheetStep> before = Sheets();
        row.run();
        if (::testing::Test::HasFatalFailure())
            return;
        Press(WXK_ESCAPE);
        const std::vector<SheetStep> after = Sheets();
        ASSERT_EQ(after.size(), before.size());
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (!(after[i].xml == before[i].xml))
                changed.push_back(i);
            else
                EXPECT_TRUE(after[i].levels == before[i].levels && after[i].current == before[i].current)
                    << "the command left a step that changes nothing on " << SheetName(i);
        }
        EXPECT_FALSE(changed.empty()) << "the command changed no sheet";
        ExpectMarked(true, "the command run");
        // One Ctrl+Z on each sheet it changed takes back exactly its change
        // there, and nothing on another sheet.
        for (const std::size_t i : changed) {
            ShowSheet(i);
            Press('z', wxMOD_CONTROL);
            const std::vector<SheetStep> undone = Sheets();
            EXPECT_TRUE(undone[i].xml == before[i].xml)
                << "one undo on " << SheetName(i) << " did not take back exactly the command";
            for (std::size_t j = 0; j < undone.size(); ++j) {
                if (j != i) {
                    EXPECT_EQ(undone[j].current, j < i && std::count(changed.begin(), changed.end(), j)
                                                     ? before[j].current
                                                     : after[j].current)
                        << "the undo on " << SheetName(i) << " reached " << SheetName(j);
                }
            }
        }
        ShowSheet(front);
        if (!backTo(base, "the row's start"))
            open();
        if (::testing::Test::HasFatalFailure())
            return;
        ExpectMarked(true, "the row taken back");
    }
    // The wires taken back too: each sheet is as its file, and the titles say so.
    backTo(file, "its file");
    ExpectMarked(false, "every step taken back");
}

// Each command listed as leaving the sheets alone, run on filter.dsn after a
// wire was drawn (the design changed, so that closing asks), its dialog
// answered as a person answers it: every sheet of the design keeps its
// objects and options, the design its mark (but after a save), and the next
// Ctrl+Z still takes back the edit before the command. What a command opened
// besides (another design, the text viewer, the findings, the preview) is
// closed after it; a switch is switched back. Undo and redo are run as a
// pair, which leaves the sheets as they were. The grid switches change what
// the file saves without a step, as the README says.
TEST_F(SheetCommandStepsTest, EachCommandListedAsLeavingTheSheetsAloneDoes)
{
    const SettingsSnapshot settings;
    WriteBytes(folder.File(wxS("other.dsn")), ReadBytes(folder.File(wxS("filter.dsn"))));
    CDesignDocument* const document = Current();
    ASSERT_NE(document, nullptr);
    DrawWireAt(700);
    const auto sheets = [&] { return Sheets(*document); };
    // The windows a command opened besides go; the design comes in front.
    const auto tidy = [&] {
        if (CFindingsWindow* findings = Findings().GetWindow())
            findings->CloseList();
        if (auto* preview = LastTopLevel<wxPreviewFrame>())
            preview->Close(true);
        Idle();
        for (wxDocument* other : Manager().GetDocumentsVector())
            if (other != document) {
                other->Modify(false);
                Manager().CloseDocument(other, true);
            }
        Idle();
        document->GetFirstView()->Activate(true);
        Frame().Raise();
        SettleEvents();
        Press(WXK_ESCAPE);
    };
    // A sub-circuit symbol placed, for the commands of its menu (found
    // afresh each time: an undo puts a copy in the object's place).
    const auto subCircuit = [&] {
        FileDialogAnswers dialogs({folder.File(wxS("other.dsn"))});
        Menu(ID_TOOL_HIERARCHICAL_SYMBOL);
        ClickSheet({1300, 900});
        Press(WXK_ESCAPE);
        ASSERT_NE(FirstOfKind(KIND_HIERARCHICAL_SYMBOL), nullptr) << "no sub-circuit symbol placed";
    };
    const auto fromItsMenu = [&](int command) {
        SelectByBand(FirstOfKind(KIND_HIERARCHICAL_SYMBOL));
        if (CDrawingObject* symbol = FirstOfKind(KIND_HIERARCHICAL_SYMBOL))
            RightClickAndPick(PointOn(*symbol), command);
    };
    const auto toggle = [&](int command) { return [this, command] { Menu(command); }; };
    struct AloneRow {
        int id;
        const char* what;
        std::function<void()> prepare;
        std::function<void()> run;
        std::function<void()> after;  // puts back what the command switched
    };
    const std::vector<AloneRow> rows = {
        {ID_FILE_NEW, "Ctrl+N", {}, [&] { Press('n', wxMOD_CONTROL); }, {}},
        {ID_FILE_OPEN, "Файл > Открыть another design", {}, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("other.dsn"))});
             Menu(ID_FILE_OPEN);
         }, {}},
        {ID_FILE_CLOSE, "Файл > Закрыть, Отмена at the question", {}, [&] {
             pelmar::MessageCapture cancel(IDCANCEL);
             Menu(ID_FILE_CLOSE);
             EXPECT_EQ(cancel.Messages().size(), 1u) << "no question before closing";
         }, {}},
        {ID_APP_EXIT, "Файл > Выход, Отмена at the question", {}, [&] {
             AnswerEveryBox cancel({wxID_CANCEL});
             Menu(ID_APP_EXIT);
             Idle();
             EXPECT_EQ(cancel.texts.size(), 1u) << "no question before ending";
         }, {}},
        {ID_FILE_SAVE, "Ctrl+S", {}, [&] { Press('s', wxMOD_CONTROL); }, {}},
        {ID_FILE_SAVE_AS, "Файл > Сохранить как...", {}, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("saved-as.dsn"))});
             Menu(ID_FILE_SAVE_AS);
         }, {}},
        {ID_EXPORT_SELECTION, "R1 banded; Ctrl+E", [&] { SelectByBand(Symbol(wxS("R1"))); }, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("part.dsn"))});
             Press('e', wxMOD_CONTROL);
         }, {}},
        {ID_EXPORT_PICTURE, "Файл > Экспорт в виде рисунка..., OK", {}, [&] {
             DialogAnswer<CDlgExportPNG> answer([&](CDlgExportPNG& dialog) {
                 dialog.GetFileEdit()->SetValue(folder.File(wxS("sheet.png")));
                 return dialog.Confirm() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_EXPORT_PICTURE);
         }, {}},
        {ID_FILE_PRINT, "Ctrl+P, OK, printed into a file", {}, [&] {
             DialogAnswer<CSpecialPrintDlg> options(PrintOptionsAnswer(wxS("100"), false, false));
             PrintToFileAnswer system(folder.File(wxS("sheet.pdf")));
             Press('p', wxMOD_CONTROL);
         }, {}},
        {ID_FILE_PRINT_DIRECT, "Файл > Печать без диалога where nothing prints", {}, [&] {
             const NoPrinters none;
             pelmar::MessageCapture says;
             Menu(ID_FILE_PRINT_DIRECT);
         }, {}},
        {ID_FILE_PRINT_PREVIEW, "Файл > Предварительный просмотр", {}, [&] { Menu(ID_FILE_PRINT_PREVIEW); }, {}},
        {ID_FILE_PRINT_SETUP, "Файл > Установки принтера, Отмена", {}, [&] {
             bool shown = false;
             wxTimer timer;
             timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                 if (void* dialog = ShownPageSetupDialog()) {
                     shown = true;
                     using Response = void (*)(void*, int);
                     constexpr int kResponseCancel = -6;
                     reinterpret_cast<Response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"))(dialog, kResponseCancel);
                 }
             });
             timer.Start(50);
             Menu(ID_FILE_PRINT_SETUP);
             timer.Stop();
             EXPECT_TRUE(shown) << "no page set-up dialog";
         }, {}},
        {ID_UNDO, "Ctrl+Z, then Ctrl+Y", {}, [&] {
             Press('z', wxMOD_CONTROL);
             Press('y', wxMOD_CONTROL);
         }, {}},
        {ID_REDO, "Правка > Отменить ввод, then Правка > Повторить ввод", {}, [&] {
             Menu(ID_UNDO);
             Menu(ID_REDO);
         }, {}},
        {ID_COPY, "R1 banded; Ctrl+C", [&] { SelectByBand(Symbol(wxS("R1"))); },
         [&] { Press('c', wxMOD_CONTROL); }, {}},
        {ID_SELECT_ALL, "Ctrl+A", {}, [&] { Press('a', wxMOD_CONTROL); }, {}},
        {ID_FIND, "Правка > Найти..., R typed, Найти", {}, [&] {
             DialogAnswer<CDlgFindBox> find([](CDlgFindBox& dialog) {
                 auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgFindBox::kTextId));
                 EXPECT_NE(field, nullptr);
                 if (field)
                     field->SetValue(wxS("R"));
                 return static_cast<int>(wxID_OK);
             });
             Menu(ID_FIND);
         }, {}},
        {ID_CHECK_DESIGN, "Правка > Проверить схему, OK", {}, [&] {
             DialogAnswer<CDlgERCBox> accept([](CDlgERCBox&) { return static_cast<int>(wxID_OK); });
             Menu(ID_CHECK_DESIGN);
         }, {}},
        {ID_VIEW_FILE_BAR, "Вид > the file bar", {}, toggle(ID_VIEW_FILE_BAR), toggle(ID_VIEW_FILE_BAR)},
        {ID_VIEW_MAIN_BAR, "Вид > the main bar", {}, toggle(ID_VIEW_MAIN_BAR), toggle(ID_VIEW_MAIN_BAR)},
        {ID_VIEW_BLOCKS_BAR, "Вид > the blocks bar", {}, toggle(ID_VIEW_BLOCKS_BAR),
         toggle(ID_VIEW_BLOCKS_BAR)},
        {ID_VIEW_DRAWING_BAR, "Вид > the drawing bar", {}, toggle(ID_VIEW_DRAWING_BAR),
         toggle(ID_VIEW_DRAWING_BAR)},
        {ID_VIEW_BUS_BAR, "Вид > the bus bar", {}, toggle(ID_VIEW_BUS_BAR), toggle(ID_VIEW_BUS_BAR)},
        {ID_VIEW_ELEMENTS_BAR, "F6", {}, [&] { Press(WXK_F6); }, [&] { Press(WXK_F6); }},
        {ID_VIEW_POSITION_BAR, "Вид > the position bar", {}, toggle(ID_VIEW_POSITION_BAR),
         toggle(ID_VIEW_POSITION_BAR)},
        {ID_ZOOM_IN, "PgUp", {}, [&] { Press(WXK_PAGEUP); }, {}},
        {ID_ZOOM_OUT, "PgDn", {}, [&] { Press(WXK_PAGEDOWN); }, {}},
        {ID_ZOOM_100, "Вид > 100 %", {}, [&] { Menu(ID_ZOOM_100); }, {}},
        {ID_TOOL_EDIT, "Esc", {}, [&] { Press(WXK_ESCAPE); }, {}},
        {ID_TOOL_ZOOM, "the zoom tool", {}, [&] { Menu(ID_TOOL_ZOOM); }, {}},
        {ID_PARTS_LIST, "Экспорт > Создать перечень элементов, OK", {}, [&] {
             DialogAnswer<CDlgBOMExport> answer([&](CDlgBOMExport& dialog) {
                 dialog.GetFileNameCtrl()->ChangeValue(folder.File(wxS("parts.txt")));
                 return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_PARTS_LIST);
         }, {}},
        {ID_PCB_NETLIST, "Экспорт > Создать файл для PCB программ, OK", {}, [&] {
             DialogAnswer<CDlgPCBExport> answer([&](CDlgPCBExport& dialog) {
                 dialog.GetFileNameCtrl()->SetValue(folder.File(wxS("board.net")));
                 return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_PCB_NETLIST);
         }, {}},
        {ID_SPICE_DECK, "Экспорт > Создать файл описания схемы", {}, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("deck.cir"))});
             Menu(ID_SPICE_DECK);
         }, {}},
        {ID_LIBRARIES, "Библиотека > Библиотеки элементов..., Отмена", {}, [&] {
             DialogAnswer<CDlgLibraryBox> cancel([](CDlgLibraryBox&) { return static_cast<int>(wxID_CANCEL); });
             Menu(ID_LIBRARIES);
         }, {}},
        {ID_HELP_CONTENTS, "Справка > Справка...", {}, [&] {
             pelmar::MessageCapture says;
             Menu(ID_HELP_CONTENTS);
         }, {}},
        {ID_HELP_MANUAL, "Справка > Описание программы...", {}, [&] {
             pelmar::MessageCapture says;
             Menu(ID_HELP_MANUAL);
         }, {}},
        {ID_HELP_USER_GUIDE, "Справка > Руководство пользователя...", {}, [&] {
             pelmar::MessageCapture says;
             Menu(ID_HELP_USER_GUIDE);
         }, {}},
        {ID_APP_ABOUT, "Справка > О программе..., OK", {}, [&] {
             DialogAnswer<wxDialog> ok([](wxDialog&) { return static_cast<int>(wxID_OK); });
             Menu(ID_APP_ABOUT);
         }, {}},
        {ID_CONTEXT_OPEN, "a sub-circuit symbol placed; Открыть from its menu", subCircuit,
         [&] { fromItsMenu(ID_CONTEXT_OPEN); }, {}},
        {ID_CONTEXT_UPDATE_SYMBOL, "a sub-circuit symbol placed; Обновить элемент from its menu", subCircuit,
         [&] { fromItsMenu(ID_CONTEXT_UPDATE_SYMBOL); }, {}},
        {ID_NAME_ORDER_UP, "the names counted upwards", {}, [&] { Menu(ID_NAME_ORDER_UP); },
         [&] { Menu(ID_NAME_ORDER_DOWN); }},
        {ID_NAME_ORDER_DOWN, "the names counted downwards", {}, [&] { Menu(ID_NAME_ORDER_DOWN); },
         [&] { Menu(ID_NAME_ORDER_UP); }},
        {ID_NODE_ORDER_UP, "the pin numbers counted upwards", {}, [&] { Menu(ID_NODE_ORDER_UP); },
         [&] { Menu(ID_NODE_ORDER_DOWN); }},
        {ID_NODE_ORDER_DOWN, "the pin numbers counted downwards", {}, [&] { Menu(ID_NODE_ORDER_DOWN); },
         [&] { Menu(ID_NODE_ORDER_UP); }},
    };
    // Handed to the desktop's opener, a program the test does not start; a
    // mail address nobody answers.
    const std::set<int> notRun = {ID_HELP_WEB_SITE, ID_HELP_MAIL};
    std::set<int> run = notRun;
    for (const AloneRow& row : rows)
        run.insert(row.id);
    EXPECT_TRUE(run == kLeaveSheetsAlone) << "a command listed as leaving the sheets alone is not run here";

    // The sheets' texts, and those one Ctrl+Z leads to (Ctrl+Y then puts them back).
    const auto texts = [&] {
        std::vector<std::string> all;
        for (const SheetStep& sheet : sheets())
            all.push_back(sheet.xml);
        return all;
    };
    const auto undoneOnce = [&] {
        Press('z', wxMOD_CONTROL);
        const std::vector<std::string> undone = texts();
        Press('y', wxMOD_CONTROL);
        return undone;
    };
    for (const AloneRow& row : rows) {
        SCOPED_TRACE(testing::Message() << CommandName(row.id) << ": " << row.what);
        if (row.prepare)
            row.prepare();
        if (::testing::Test::HasFatalFailure())
            return;
        const std::vector<std::string> before = texts();
        const std::vector<std::string> beforeUndone = undoneOnce();
        ASSERT_TRUE(texts() == before) << "Ctrl+Y did not put back what Ctrl+Z took";
        const bool marked = document->IsModified();
        row.run();
        if (::testing::Test::HasFatalFailure())
            return;
        if (Manager().GetCurrentDocument() == document)
            Press(WXK_ESCAPE);
        const std::vector<std::string> after = texts();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(after[i] == before[i]) << "the command changed " << SheetName(i) << "; "
                                               << FirstDifference(after[i], before[i]);
        }
        if (row.id != ID_FILE_SAVE && row.id != ID_FILE_SAVE_AS) {
            EXPECT_EQ(document->IsModified(), marked) << "the command changed the design's mark";
        }
        tidy();
        EXPECT_TRUE(undoneOnce() == beforeUndone) << "Ctrl+Z no longer takes back the edit before the command";
        if (row.after)
            row.after();
        // What a row placed first goes again, for the next.
        for (int presses = 0; presses < 10 && FirstOfKind(KIND_HIERARCHICAL_SYMBOL); ++presses)
            Press('z', wxMOD_CONTROL);
    }

    // The grid switches: what the file saves changes, and no step records it;
    // the second switch puts the sheet back.
    for (const int id : kGridSwitches) {
        SCOPED_TRACE(CommandName(id));
        const std::vector<SheetStep> before = sheets();
        Menu(id);
        const std::vector<SheetStep> switched = sheets();
        EXPECT_FALSE(switched[0].xml == before[0].xml) << "the file does not save the switch";
        EXPECT_EQ(switched[0].levels, before[0].levels);
        EXPECT_EQ(switched[0].current, before[0].current);
        Menu(id);
        EXPECT_TRUE(sheets() == before);
    }
}

// The OPTIONS element of a sheet's XML.
std::string OptionsIn(const std::string& xml)
{
    const std::size_t from = xml.find("<OPTIONS>");
    const std::size_t to = xml.find("</OPTIONS>");
    EXPECT_TRUE(from != std::string::npos && to != std::string::npos) << "the sheet's XML holds no options";
    return from == std::string::npos || to == std::string::npos ? std::string() : xml.substr(from, to - from);
}

// A copy of the open design in other units and with another analysis step:
// what a block from it brings.
std::string InchesDesign(const std::string& design)
{
    std::string inches = design;
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = inches.find(from);
        if (at != std::string::npos)
            inches.replace(at, from.size(), to);
        return at != std::string::npos;
    };
    EXPECT_TRUE(replace("<UNITS>0</UNITS>", "<UNITS>1</UNITS>"));
    EXPECT_TRUE(replace("<mTSTEP>5.000000000000e-08</mTSTEP>", "<mTSTEP>7.000000000000e-08</mTSTEP>"));
    return inches;
}

TEST_F(SheetCommandStepsTest, TheOptionsABlockBringsGoAndComeWithItsStep)
{
    const std::string file = Written();
    const std::string options = OptionsIn(Written());
    ASSERT_EQ(Sheet()->GetOptions().GetUnits(), 0);
    const wxString inchesPath = folder.File(wxS("inches.dsn"));
    WriteBytes(inchesPath, InchesDesign(ReadBytes(folder.File(wxS("filter.dsn")))));
    const CDoublePoint drop(1300, 800);

    const std::vector<CommandRow> rows = {
        {ID_IMPORT, "Ctrl+I of the other design, a click", {}, [&] {
             FileDialogAnswers dialogs({inchesPath});
             Press('i', wxMOD_CONTROL);
             ClickSheet(drop);
         }},
        {ID_PASTE, "Ctrl+A, Ctrl+C in the other design, Ctrl+W, Ctrl+V, a click", {}, [&] {
             CDesignDocument* mine = Current();
             ASSERT_NE(Manager().CreateDocument(inchesPath, wxDOC_SILENT), nullptr);
             Idle();
             ASSERT_NE(Current(), mine);
             Frame().Raise();
             SettleEvents();
             Press('a', wxMOD_CONTROL);
             Press('c', wxMOD_CONTROL);
             Press('w', wxMOD_CONTROL);
             ASSERT_EQ(Current(), mine);
             SettleEvents();
             Press('v', wxMOD_CONTROL);
             ClickSheet(drop);
         }},
    };
    for (const CommandRow& row : rows) {
        SCOPED_TRACE(row.what);
        row.run();
        if (::testing::Test::HasFatalFailure())
            return;
        Press(WXK_ESCAPE);
        EXPECT_EQ(Sheet()->GetOptions().GetUnits(), 1) << "the block brought no options";
        const std::string brought = Written();
        ExpectMarked(true, "the block dropped");

        Press('z', wxMOD_CONTROL);
        EXPECT_EQ(Sheet()->GetOptions().GetUnits(), 0);
        EXPECT_TRUE(OptionsIn(Written()) == options) << "undo left the block's options";
        EXPECT_TRUE(Written() == file);
        ExpectMarked(false, "the block taken back");

        Press('y', wxMOD_CONTROL);
        EXPECT_EQ(Sheet()->GetOptions().GetUnits(), 1) << "redo did not bring the block's options back";
        EXPECT_TRUE(Written() == brought);
        ExpectMarked(true, "the block brought back");

        Press('z', wxMOD_CONTROL);
        ASSERT_TRUE(Written() == file);
        ExpectMarked(false, "taken back again");
    }
}

// The files of the test's folder with their bytes.
std::map<wxString, std::string> FolderFiles(const wxString& folder)
{
    std::map<wxString, std::string> files;
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names);
    for (const wxString& name : names)
        files[name] = ReadBytes(name);
    return files;
}

// A legacy design of a title block, its zone frame shown, and no object.
std::string LegacyTitleBlockOnly()
{
    using namespace pelmar_test;
    std::string bytes = LegacyHeader() + ByteString({129});
    bytes += Int32(1050) + Int32(1485);
    for (const char* text : {"Чужой", "Author", "3.1", "D-9", "Org", "2"})
        bytes += LegacyString(text);
    bytes += ByteString({3}) + LegacyString("1.1.1999");
    bytes += Int32(25) + Int32(1);  // the grid record after it
    return bytes + ByteString({0});
}

// A file or folder that takes no write while this lives, for the superuser
// too: its write bits cleared and the file system's immutable flag set (which
// only the superuser may set or clear); both put back at the end.
class NoWriteWhileAlive {
public:
    explicit NoWriteWhileAlive(const wxString& path) : m_path(path.utf8_string())
    {
        struct stat status {};
        if (stat(m_path.c_str(), &status) == 0)
            m_mode = status.st_mode & 07777;
        chmod(m_path.c_str(), m_mode & ~mode_t(0222));
        SetImmutable(true);
    }
    ~NoWriteWhileAlive()
    {
        SetImmutable(false);
        chmod(m_path.c_str(), m_mode);
    }
    NoWriteWhileAlive(const NoWriteWhileAlive&) = delete;
    NoWriteWhileAlive& operator=(const NoWriteWhileAlive&) = delete;
    // Whether a write is refused now (the system's own answer).
    bool Holds() const { return access(m_path.c_str(), W_OK) != 0; }
    // Whether the file can be neither renamed nor removed either, which only
    // the immutable flag makes so.
    bool Unmovable() const { return m_immutable; }

private:
    void SetImmutable(bool on)
    {
        if (geteuid() != 0)
            return;
        const int fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            m_immutable = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
        }
        close(fd);
    }

    std::string m_path;
    mode_t m_mode = 0644;
    bool m_immutable = false;
};

// The library at the path opened as the program opens it, in the open
// library list while this lives.
class ListedLibrary {
public:
    explicit ListedLibrary(const wxString& path) : m_store(AddOpenLibrary(OpenLibraryStore(path)))
    {
        EXPECT_TRUE(m_store->GetReport().IsEmpty()) << m_store->GetReport().AllText();
    }
    ~ListedLibrary() { RemoveOpenLibrary(m_store); }
    ListedLibrary(const ListedLibrary&) = delete;
    ListedLibrary& operator=(const ListedLibrary&) = delete;
    CLibraryStore* Store() const { return m_store; }

private:
    CLibraryStore* m_store;
};

// The open libraries as the program holds and shows them: each store's
// elements with their ids and names, the rows of every library window with
// the current one, and the elements bar's lines.
std::vector<wxString> LibrariesShown(CMainFrame& frame, wxDocManager& manager)
{
    std::vector<wxString> shown;
    for (int i = 0; CLibraryStore* store = GetOpenLibraryAt(i); ++i) {
        shown.push_back(store->GetPath());
        for (const auto& [id, element] : store->GetElements())
            for (const CLibraryStoreName& name : element.GetEntries())
                shown.push_back(wxString::Format(wxS("%d %d "), id, name.m_nameId) + name.m_name);
    }
    for (wxDocument* document : manager.GetDocumentsVector())
        if (auto* library = dynamic_cast<CLibraryDocument*>(document)) {
            CLibraryDoc& rows = library->GetLibrary();
            shown.push_back(wxString::Format(wxS("window: current %d"), rows.GetCurrentElement()));
            for (int row = 0; row < rows.GetCount(); ++row)
                shown.push_back(rows.GetNameAt(row));
        }
    wxTreeCtrl* tree = frame.GetElementsBar()->GetTree();
    const std::function<void(wxTreeItemId)> lines = [&](wxTreeItemId item) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie)) {
            shown.push_back(wxS("bar: ") + tree->GetItemText(child));
            lines(child);
        }
    };
    if (tree->GetRootItem().IsOk())
        lines(tree->GetRootItem());
    return shown;
}

TEST_F(SheetCommandStepsTest, ACommandThatFailsHalfWayChangesNothing)
{
    const SettingsSnapshot settings;
    RegWriteBool(wxS("ShowDesignRulers"), false);
    RegWriteInt(wxS("HorizRulerSize"), 3);
    RegWriteInt(wxS("VertRulerSize"), 3);
    const std::string design = ReadBytes(folder.File(wxS("filter.dsn")));
    // Cut right after the options: they read whole, the objects never come.
    std::string cut = InchesDesign(design);
    cut.resize(cut.find("</OPTIONS>") + 10);
    WriteBytes(folder.File(wxS("cut.dsn")), cut);
    WriteBytes(folder.File(wxS("legacy.dsn")), LegacyTitleBlockOnly());
    // A folder where no file can be made.
    const wxString unwritable = wxS("/proc/new.dsn");
    // A file that is no design, and a name of a design that cannot be read.
    WriteBytes(folder.File(wxS("junk.dsn")), std::string("\x01\x02 no design here \xff\xfe"));
    ASSERT_TRUE(wxFileName::Mkdir(folder.File(wxS("folder.dsn"))));

    struct FailureRow {
        const char* what;
        bool says;  // a message tells why
        std::function<void()> run;
    };
    // Two libraries that take no change: one whose file is read-only, one in
    // a folder that takes no file (a store writes its journal beside its
    // file); and an XML library to import.
    MakeOneElementLibrary(folder.File(wxS("fixed")));
    ASSERT_TRUE(wxFileName::Mkdir(folder.File(wxS("shelf"))));
    MakeOneElementLibrary(folder.File(wxS("shelf/shelf")));
    const wxString xml = folder.File(wxS("one.xml"));
    {
        CLibraryDb source;
        source.Open(folder.File(wxS("fixed")));
        ASSERT_TRUE(source.ExportXml(xml));
    }
    // An older library whose index cannot be renamed to make way, with the
    // copy an earlier conversion kept beside it.
    WriteBytes(folder.File(wxS("older.idx")),
               library_test::LegacyIndex().DataFile(0).Plain("R1", "", "R?", 1, 0).Bytes());
    WriteBytes(folder.File(wxS("older.m00")), library_test::LegacyPinDrawing({1}));
    WriteBytes(folder.File(wxS("older.idx.old")), "an earlier conversion's copy");
    const NoWriteWhileAlive fixedFile(folder.File(wxS("fixed.mdb")));
    const NoWriteWhileAlive shelfFolder(folder.File(wxS("shelf")));
    const NoWriteWhileAlive olderIndex(folder.File(wxS("older.idx")));
    ASSERT_TRUE(fixedFile.Holds() && shelfFolder.Holds() && olderIndex.Holds())
        << "the libraries could still be written";
    const ListedLibrary fixed(folder.File(wxS("fixed")));
    const ListedLibrary shelved(folder.File(wxS("shelf/shelf")));
    const ListedLibrary older(folder.File(wxS("older")));
    // The library window on the store, its first row clicked, the command
    // run from there; then every window the row opened is closed unsaved.
    const auto inLibraryWindow = [&](CLibraryStore* store, const std::function<void()>& act) {
        const wxDocVector open = Manager().GetDocumentsVector();
        CLibraryDocument* document = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
        ASSERT_NE(document, nullptr);
        auto* view = dynamic_cast<CLibraryView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(WaitForCondition([&] { return view->GetRowsWindow()->IsShownOnScreen(); }, 2000));
        SettleEvents();
        wxScrolledCanvas* rowsWindow = view->GetRowsWindow();
        const int h = LibraryRowHeight(rowsWindow->GetClientSize().y);
        ClickScreen(rowsWindow->ClientToScreen(wxPoint(40, h / 2)));
        ASSERT_EQ(view->GetLibrary()->GetCurrentElement(), 0) << "the click chose no row";
        act();
        DiscardChanges();
        for (wxDocument* left : Manager().GetDocumentsVector())
            if (std::find(open.begin(), open.end(), left) == open.end())
                Manager().CloseDocument(left, true);
        Idle();
        Frame().Raise();
        SettleEvents();
    };
    // A rectangle drawn in the symbol editor in front, then Ctrl+S answered
    // with OK in the element's properties: the store fails, and the editor
    // still says its element holds changes.
    const auto editAndSave = [&] {
        CDesignDocument* editor = Current();
        ASSERT_TRUE(editor && editor->FindSymbol()) << "no symbol editor in front";
        ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
        SettleEvents();
        Menu(ID_TOOL_RECTANGLE);
        DragOnSheet({100, 100}, {200, 160});
        Press(WXK_ESCAPE);
        ExpectMarked(true, "the element edited");
        {
            DialogOnScreen<CDlgUpdateBox> ok([](CDlgUpdateBox& box) { ClickWindow(box.FindWindow(wxID_OK)); });
            Press('s', wxMOD_CONTROL);
        }
        EXPECT_EQ(Current(), editor);
        ExpectMarked(true, "the element not stored");
    };

    const char* const conversion = "Библиотеки > Преобразовать of an older library whose index file is read-only";
    std::vector<FailureRow> rows = {
        {"Ctrl+S of an element edited in the symbol editor, its library file read-only", true, [&] {
             inLibraryWindow(fixed.Store(), [&] {
                 Menu(ID_LIBRARY_EDIT_ELEMENT);
                 editAndSave();
             });
         }},
        {"Ctrl+S of a new element drawn in the symbol editor, its library in a read-only folder", true, [&] {
             inLibraryWindow(shelved.Store(), [&] {
                 Menu(ID_LIBRARY_NEW_ELEMENT);
                 editAndSave();
             });
         }},
        {"Дублировать элемент in the library window, OK, its library file read-only", true, [&] {
             inLibraryWindow(fixed.Store(), [&] {
                 DialogOnScreen<CDlgUpdateBox> ok([](CDlgUpdateBox& box) { ClickWindow(box.FindWindow(wxID_OK)); });
                 Menu(ID_LIBRARY_DUPLICATE_ELEMENT);
             });
         }},
        {"Свойства элемента in the library window, its name typed anew, OK, its library file read-only", true, [&] {
             inLibraryWindow(fixed.Store(), [&] {
                 DialogOnScreen<CDlgUpdateBox> renamed([](CDlgUpdateBox& box) {
                     ClickCell(box, CDlgUpdateBox::kNameRow, CDlgUpdateBox::kValueColumn);
                     TypeText("D2");
                     ClickWindow(box.FindWindow(wxID_OK));
                 });
                 Menu(ID_LIBRARY_ELEMENT_PROPERTIES);
             });
         }},
        {"Импорт of an XML library into the library window, its library file read-only", true, [&] {
             inLibraryWindow(fixed.Store(), [&] {
                 FileDialogAnswers dialogs({xml});
                 Menu(ID_LIBRARY_IMPORT);
             });
         }},
        {"Экспорт библиотеки from the library window into a folder that takes no file", true, [&] {
             inLibraryWindow(fixed.Store(), [&] {
                 FileDialogAnswers dialogs({wxS("/proc/library.xml")});
                 Menu(ID_LIBRARY_EXPORT_ALL);
             });
         }},
        {conversion, true, [&] {
             DialogOnScreen<CDlgLibraryBox> box([&](CDlgLibraryBox& dialog) {
                 // A click on the library's line.
                 wxListBox* list = dialog.GetList();
                 const int line = list->FindString(older.Store()->GetPath());
                 ASSERT_NE(line, wxNOT_FOUND);
                 int y = 0;
                 while (y < list->GetClientSize().y && list->HitTest(wxPoint(20, y)) != line)
                     ++y;
                 ASSERT_LT(y, list->GetClientSize().y) << "the library's line is not shown";
                 ClickScreen(list->ClientToScreen(wxPoint(20, y + 4)));
                 ASSERT_TRUE(WaitForCondition([&] { return list->GetSelection() == line; }, 1000));
                 ClickWindow(dialog.FindWindow(CDlgLibraryBox::kConvertId));
                 PressKey(WXK_ESCAPE, wxMOD_NONE);
             });
             Menu(ID_LIBRARIES);
         }},
        {"Ctrl+I of a design cut after its options", true, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("cut.dsn"))});
             Press('i', wxMOD_CONTROL);
         }},
        {"Ctrl+I of a legacy design of a title block alone", false, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("legacy.dsn"))});
             Press('i', wxMOD_CONTROL);
         }},
        {"Файл > Открыть of a file that is no design", true, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("junk.dsn"))});
             Menu(ID_FILE_OPEN);
         }},
        {"Файл > Открыть of a design that cannot be read", true, [&] {
             FileDialogAnswers dialogs({folder.File(wxS("folder.dsn"))});
             Menu(ID_FILE_OPEN);
         }},
        {"Ctrl+V of a design cut after its options, put on the clipboard elsewhere", true, [&] {
             {
                 wxClipboardLocker open;
                 ASSERT_TRUE(!!open);
                 CStreamClipboard bytes;
                 bytes.Write(cut.data(), static_cast<UINT>(cut.size()));
                 ASSERT_TRUE(bytes.PutOnClipboard(CStreamClipboard::DesignFormat()));
             }
             Press('v', wxMOD_CONTROL);
         }},
        {"Файл > Сохранить как... into a folder that takes no file", true, [&] {
             FileDialogAnswers dialogs({unwritable});
             Menu(ID_FILE_SAVE_AS);
         }},
        {"Ctrl+E of R1 into a folder that takes no file", true, [&] {
             SelectByClick(Symbol(wxS("R1")));
             FileDialogAnswers dialogs({unwritable});
             Press('e', wxMOD_CONTROL);
             Press(WXK_ESCAPE);
         }},
        {"Файл > Экспорт в виде рисунка... into a folder that takes no file", true, [&] {
             DialogAnswer<CDlgExportPNG> answer([](CDlgExportPNG& dialog) {
                 dialog.GetFileEdit()->SetValue(wxS("/proc/sheet.png"));
                 return dialog.Confirm() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_EXPORT_PICTURE);
         }},
        {"Экспорт > Создать файл для PCB программ into a folder that takes no file", true, [&] {
             DialogAnswer<CDlgPCBExport> answer([](CDlgPCBExport& dialog) {
                 dialog.GetFileNameCtrl()->SetValue(wxS("/proc/board.net"));
                 return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_PCB_NETLIST);
         }},
        {"Экспорт > Создать перечень элементов into a folder that takes no file", true, [&] {
             DialogAnswer<CDlgBOMExport> answer([](CDlgBOMExport& dialog) {
                 dialog.GetFileNameCtrl()->SetValue(wxS("/proc/board.csv"));
                 return dialog.Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
             });
             Menu(ID_PARTS_LIST);
         }},
    };
    // Without the superuser's immutable flag a read-only index still moves.
    if (!olderIndex.Unmovable()) {
        std::fprintf(stderr, "Not run without the superuser: %s\n", conversion);
        std::erase_if(rows, [&](const FailureRow& row) { return row.what == conversion; });
    }
    const wxString path = Current()->GetFilename();
    const std::string file = Written();
    const std::map<wxString, std::string> files = FolderFiles(folder.Path());
    CDesignDocument* const front = Current();
    const std::size_t documents = Manager().GetDocumentsVector().size();
    // The design windows, each a page of the main window's area.
    const auto designWindows = [&] { return Frame().GetClientWindow()->GetChildren().size(); };
    const std::size_t windows = designWindows();
    const std::vector<wxString> libraries = LibrariesShown(Frame(), Manager());
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.what);
        pelmar::MessageCapture messages;
        row.run();
        if (::testing::Test::HasFatalFailure())
            return;
        Press(WXK_ESCAPE);
        EXPECT_EQ(!messages.Messages().empty(), row.says);
        EXPECT_EQ(Current(), front) << "another design came in front";
        EXPECT_EQ(Manager().GetDocumentsVector().size(), documents) << "a half-open design was left behind";
        EXPECT_EQ(designWindows(), windows) << "a design window was left behind";
        EXPECT_TRUE(OptionsIn(Written()) == OptionsIn(file)) << "the failed command changed the options";
        EXPECT_TRUE(Written() == file) << "the failed command changed the sheet";
        EXPECT_EQ(Current()->GetFilename(), path);
        ExpectMarked(false, "after the failure");
        EXPECT_TRUE(FolderFiles(folder.Path()) == files) << "the files on disk changed";
        EXPECT_TRUE(LibrariesShown(Frame(), Manager()) == libraries) << "the libraries changed";
        EXPECT_EQ(RegReadInt(wxS("HorizRulerSize"), -1), 3) << "the user's zone frame changed";
        EXPECT_EQ(RegReadInt(wxS("VertRulerSize"), -1), 3);
        EXPECT_EQ(RegReadInt(wxS("ShowDesignRulers"), -1), 0);
    }
}

// An element of the elements bar placed on a sub-circuit sheet is copied
// there as a drawing: one step of its own, after a rectangle drawn.
class SubCircuitSheetTest : public LibrarySessionTest {};

TEST_F(SubCircuitSheetTest, AnElementPlacedAsADrawingIsOneUndoStep)
{
    ASSERT_NE(OpenStarterLibrary(), nullptr);
    SetStudyAdviceShown(*m_editor, true);
    Command(ID_FILE_NEW);
    ASSERT_NE(Sheet(), nullptr);
    Frame().Raise();
    SettleEvents();
    Command(ID_NEW_HIERARCHICAL_SHEET);
    SettleEvents();
    ASSERT_TRUE(Sheet()->IsHierarchicalSymbol()) << "the new sub-circuit sheet is not in front";
    CTavrinDoc& sheet = *Sheet();
    // As a save writes the sheet: only the resources its objects use.
    const auto written = [&] {
        sheet.GetOptions().ClearUsedFlags();
        return SavedXml();
    };

    Command(ID_TOOL_RECTANGLE);
    View()->CenterOn(300, 300);
    SettleEvents();
    DragOnSheet({200, 200}, {350, 300});
    PressKey(WXK_ESCAPE, wxMOD_NONE);
    const std::string before = written();
    ASSERT_EQ(sheet.GetObjectCount(), 1u) << "no rectangle drawn";

    // VDC typed into the bar's search field, its line clicked, a click on the sheet.
    CSymbolChooserBar& bar = *Frame().GetElementsBar();
    ClickScreen(ScreenCentre(*bar.GetFilterCtrl()));
    TypeText("vdc");
    wxTreeCtrl* tree = bar.GetTree();
    const wxTreeItemId line = ElementLine(*tree, wxS("VDC"));
    ASSERT_TRUE(line.IsOk()) << "VDC is not listed";
    wxRect box;
    ASSERT_TRUE(tree->GetBoundingRect(line, box, true));
    ClickScreen(tree->ClientToScreen(box.GetPosition() + wxPoint(box.width / 2, box.height / 2)));
    ASSERT_TRUE(WaitForCondition([&] { return sheet.GetTool()->GetKind() == KIND_BLOCK_TOOL; }, 2000))
        << "the element is not carried";
    wxUIActionSimulator sim;
    sim.MouseMove(SheetPointOnScreen({500, 400}));
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
    PressKey(WXK_ESCAPE, wxMOD_NONE);
    const std::string placed = written();
    ASSERT_FALSE(placed == before) << "nothing placed";

    PressKey('z', wxMOD_CONTROL);
    EXPECT_TRUE(written() == before) << "one undo did not take back exactly the placement";
    EXPECT_EQ(sheet.GetObjectCount(), 1u);

    PressKey('y', wxMOD_CONTROL);
    EXPECT_TRUE(written() == placed);
    CloseWithoutSaving();
}

}  // namespace
