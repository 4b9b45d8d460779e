// The elements bar as a person uses it: it lists the open libraries, filters
// as the user types, previews the chosen symbol, keeps the names placed lately,
// and the chosen symbol lands on the sheet where the user clicks.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "PreviewLibrary.h"
#include "ScreenPicture.h"
#include "app/windows/DesignDocument.h"
#include "app/Editor.h"
#include "app/windows/MainFrame.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/TavrinView.h"
#include "model/StreamMemory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "symbols/DrawMethod.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryStoreName.h"
#include "symbols/TavrinMultiSymbolDoc.h"
#include "symbols/OpenLibraries.h"

namespace {

class ChooserBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_editor = std::make_unique<CEditor>();
        CStartOptions options;
        options.headless = true;
        ASSERT_TRUE(m_editor->Start(options));
        SetStudyAdviceShown(*m_editor, true);
        SettleEvents();
    }
    void TearDown() override
    {
        // The placed symbols are not to be saved: no question at closing.
        for (wxDocument* document : m_editor->GetDocManager()->GetDocumentsVector()) {
            if (auto* design = dynamic_cast<CDesignDocument*>(document))
                for (CTavrinDoc* sheet : design->GetDesign().GetSheets())
                    sheet->MarkSaved();
            document->Modify(false);
        }
        m_editor.reset();
        DeleteOpenLibraries();
        SettleEvents();
    }

    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 3000)
    {
        return WaitForCondition(condition, milliseconds);
    }

    // A database library "parts" with the given names over one drawing.
    void OpenLibrary(const std::vector<std::pair<const char*, const char*>>& names)
    {
        std::vector<std::pair<wxString, wxString>> texts;
        for (const auto& [name, description] : names)
            texts.emplace_back(wxString::FromUTF8(name), wxString::FromUTF8(description));
        ASSERT_NE(OpenPinAndBoxLibrary(m_folder.File(wxS("parts")), texts), nullptr);
    }

    CMainFrame& Frame() { return *m_editor->GetMainFrame(); }
    CSymbolChooserBar& Bar() { return *Frame().GetElementsBar(); }
    CTavrinView* View() { return dynamic_cast<CTavrinView*>(m_editor->GetDocManager()->GetCurrentView()); }

    // The lines under each top item of the tree: "label: line, line".
    std::vector<wxString> TreeLines()
    {
        std::vector<wxString> lines;
        wxTreeCtrl* tree = Bar().GetTree();
        wxTreeItemIdValue nodes;
        for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), nodes); node.IsOk();
             node = tree->GetNextChild(tree->GetRootItem(), nodes)) {
            wxString line = tree->GetItemText(node) + wxS(":");
            wxTreeItemIdValue leaves;
            for (wxTreeItemId leaf = tree->GetFirstChild(node, leaves); leaf.IsOk();
                 leaf = tree->GetNextChild(node, leaves))
                line += wxS(" ") + tree->GetItemText(leaf).BeforeFirst(' ');
            lines.push_back(line);
        }
        return lines;
    }
    wxTreeItemId Leaf(const wxString& name)
    {
        wxTreeCtrl* tree = Bar().GetTree();
        wxTreeItemIdValue nodes;
        for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), nodes); node.IsOk();
             node = tree->GetNextChild(tree->GetRootItem(), nodes)) {
            wxTreeItemIdValue leaves;
            for (wxTreeItemId leaf = tree->GetFirstChild(node, leaves); leaf.IsOk();
                 leaf = tree->GetNextChild(node, leaves))
                if (tree->GetItemText(leaf).BeforeFirst(' ') == name)
                    return leaf;
        }
        return {};
    }
    void ClickScreen(const wxPoint& point)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(point);
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    }
    void Screenshot(const wxString& name)
    {
        wxString folder;
        if (!wxGetEnv(wxS("PELMAR_SCREENSHOTS"), &folder) || folder.empty())
            return;
        Frame().Refresh();
        Frame().Update();
        SettleEvents();
        const wxRect rect = Frame().GetScreenRect();
        wxScreenDC screen;
        wxBitmap bitmap(rect.width, rect.height, 24);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        bitmap.SaveFile(folder + wxS("/") + name + wxS(".png"), wxBITMAP_TYPE_PNG);
    }

    TempFolder m_folder;
    std::unique_ptr<CEditor> m_editor;
};

TEST_F(ChooserBarTest, ListsFiltersPreviewsAndPlacesTheChosenSymbolWhereTheUserClicks)
{
    EXPECT_FALSE(Bar().IsEnabled()) << "nothing to choose before a library is open";
    EXPECT_TRUE(TreeLines().empty());
    OpenLibrary({{"LM358", "Dual op amp"}, {"7400", "Quad NAND"}, {"74LS00", "Quad nand"}, {"R", "Resistor"}});
    ASSERT_TRUE(Bar().IsEnabled());
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (4): 7400 74LS00 LM358 R")}));

    // Typing filters at each key.
    Bar().GetFilterCtrl()->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.Text("nand");
    ASSERT_TRUE(WaitFor([&] { return Bar().GetFilterCtrl()->GetValue() == wxS("nand"); }));
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (2): 7400 74LS00")}));

    // A click on a line chooses it: preview, recent names, the sheet's tool.
    const wxTreeItemId leaf = Leaf(wxS("74LS00"));
    ASSERT_TRUE(leaf.IsOk());
    wxRect line;
    ASSERT_TRUE(Bar().GetTree()->GetBoundingRect(leaf, line, true));
    ClickScreen(Bar().GetTree()->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
    ASSERT_TRUE(WaitFor([&] { return Frame().GetChosenSymbol() != nullptr; }));
    EXPECT_EQ(Frame().GetChosenSymbol()->m_name, wxS("74LS00"));
    CTavrinView* view = View();
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()) != nullptr; }));
    Screenshot(wxS("chooser-chosen"));

    // The preview shows the drawing: not all white.
    {
        wxWindow* preview = Bar().GetPreview();
        const wxSize size = preview->GetClientSize();
        wxBitmap picture(size);
        wxMemoryDC memory(picture);
        wxClientDC client(preview);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
        memory.SelectObject(wxNullBitmap);
        const wxImage image = picture.ConvertToImage();
        int dark = 0;
        for (int y = 2; y < size.y - 2; ++y)
            for (int x = 2; x < size.x - 2; ++x)
                dark += image.GetRed(x, y) < 128 ? 1 : 0;
        EXPECT_GT(dark, 20) << "the preview draws the symbol";
    }

    // A click on the sheet drops the symbol there.
    const size_t before = sheet->GetObjects().size();
    wxWindow* window = view->GetWindow();
    const wxPoint click(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
    ClickScreen(window->ClientToScreen(click));
    ASSERT_TRUE(WaitFor([&] { return sheet->GetObjects().size() == before + 1; }));
    // Where the user clicked (on the grid): the symbol's point is the click's.
    const CDoublePoint expected = view->GetActiveTransform()->DeviceToDesign(CPoint(click.x, click.y));
    auto* placed = dynamic_cast<CDrawMethod*>(sheet->GetObjects().back());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetSymbol()->m_name, wxS("74LS00"));
    // Snapped to the grid, the symbol stands at the click.
    EXPECT_LE(std::abs(placed->a.x - expected.x), 50.0) << placed->a.x << " " << expected.x;
    EXPECT_LE(std::abs(placed->a.y - expected.y), 50.0) << placed->a.y << " " << expected.y;
    Screenshot(wxS("chooser-placed"));

    // The placed name is among the recent ones, shown when the filter allows.
    Bar().GetFilterCtrl()->SetFocus();
    Bar().GetFilterCtrl()->SelectAll();
    sim.Char(WXK_BACK);
    ASSERT_TRUE(WaitFor([&] { return Bar().GetFilterCtrl()->GetValue().empty(); }));
    EXPECT_EQ(TreeLines(),
              (std::vector<wxString>{wxS("(recent) (1): 74LS00"), wxS("parts (4): 7400 74LS00 LM358 R")}));

    // The library leaves: nothing chosen, nothing listed.
    DeleteOpenLibraries();
    EXPECT_EQ(Frame().GetChosenSymbol(), nullptr);
    EXPECT_TRUE(TreeLines().empty());
}

// The bar made at start-up with a library already open (as the settings open
// the last run's): every library node is open when all the lines fit the
// tree, all stay closed when they do not.
TEST_F(ChooserBarTest, AtStartUpTheLibrariesAreOpenExactlyWhenAllTheirNamesFit)
{
    std::vector<std::string> many;
    for (int i = 0; i < 120; ++i)
        many.push_back("P" + std::to_string(i));
    const struct {
        const char* file;
        size_t names;
        bool expanded;
    } cases[] = {{"parts", 3, true}, {"many", many.size(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_editor.reset();
        DeleteOpenLibraries();
        SettleEvents();
        std::vector<std::pair<wxString, wxString>> names;
        for (size_t i = 0; i < c.names; ++i)
            names.emplace_back(wxString(many[i]), wxS("part"));
        ASSERT_NE(OpenPinAndBoxLibrary(m_folder.File(wxString::FromUTF8(c.file)), names), nullptr);
        m_editor = std::make_unique<CEditor>();
        CStartOptions options;
        options.headless = true;
        ASSERT_TRUE(m_editor->Start(options));
        SetStudyAdviceShown(*m_editor, true);
        wxTreeCtrl* tree = Bar().GetTree();
        ASSERT_TRUE(WaitFor([&] { return Frame().IsShownOnScreen() && tree->GetClientSize().y > 0; }));
        SettleEvents();
        wxTreeItemIdValue nodes;
        const wxTreeItemId library = tree->GetFirstChild(tree->GetRootItem(), nodes);
        ASSERT_TRUE(library.IsOk());
        EXPECT_EQ(tree->IsExpanded(library), c.expanded) << "tree height " << tree->GetClientSize().y;
        if (c.expanded) {
            EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (3): P0 P1 P2")}));
        }
        DeleteOpenLibraries();
    }
}

TEST_F(ChooserBarTest, KeysTypedIntoTheFilterStayThereWhileTheChosenNameIsChosenAgain)
{
    OpenLibrary({{"R", "Resistor"}, {"VDC", "DC supply"}, {"VSIN", "Sine wave"}});
    // "r" typed, R clicked in the tree: R is carried over the sheet.
    wxTextCtrl* filter = Bar().GetFilterCtrl();
    ClickScreen(filter->ClientToScreen(wxPoint(10, filter->GetClientSize().y / 2)));
    wxUIActionSimulator sim;
    sim.Text("r");
    ASSERT_TRUE(WaitFor([&] { return TreeLines() == std::vector<wxString>{wxS("parts (1): R")}; }));
    wxRect line;
    ASSERT_TRUE(Bar().GetTree()->GetBoundingRect(Leaf(wxS("R")), line, true));
    ClickScreen(Bar().GetTree()->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
    ASSERT_TRUE(WaitFor([&] { return View() && dynamic_cast<CDrawMethod*>(View()->GetCurrentSheet()->GetTool()); }));

    // Back to the filter: the letter rubbed out (R is still listed and chosen
    // again), then "vdc" typed: every key reaches the filter.
    ClickScreen(filter->ClientToScreen(wxPoint(filter->GetClientSize().x - 10, filter->GetClientSize().y / 2)));
    sim.Char(WXK_BACK);
    SettleEvents();
    EXPECT_EQ(wxWindow::FindFocus(), filter) << "the keys stay in the filter";
    sim.Text("vdc");
    EXPECT_TRUE(WaitFor([&] { return filter->GetValue() == wxS("vdc"); })) << filter->GetValue().utf8_str();
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (1): VDC")}));
}

// R, L and F pressed while a symbol is carried turn it where it is: it stays
// under the pointer and on the screen, turned, and the next click drops it
// there as it shows.
TEST_F(ChooserBarTest, RLAndFTurnTheCarriedSymbolUnderThePointer)
{
    OpenLibrary({{"R", "Resistor"}});
    wxRect line;
    ASSERT_TRUE(Bar().GetTree()->GetBoundingRect(Leaf(wxS("R")), line, true));
    ClickScreen(Bar().GetTree()->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
    CTavrinView* view = View();
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()) != nullptr; }));
    auto* tool = dynamic_cast<CDrawMethod*>(sheet->GetTool());
    // One copy dropped first, as a person places one before turning the
    // next: the click gives the sheet the keys.
    wxWindow* window = view->GetWindow();
    const wxSize client = window->GetClientSize();
    ClickScreen(window->ClientToScreen(wxPoint(client.x / 4, client.y / 3)));
    ASSERT_TRUE(WaitFor([&] { return sheet->GetObjects().size() == 1; }));
    ASSERT_EQ(sheet->GetTool(), tool);

    wxUIActionSimulator sim;
    const wxPoint pointer(client.x * 2 / 3, client.y / 2);
    sim.MouseMove(window->ClientToScreen(pointer));
    ASSERT_TRUE(WaitFor([&] { return view->GetActiveTransform()->DesignToDevice(tool->a).x > client.x / 2; }));
    SettleEvents();
    const CDoublePoint at = tool->a;
    const CPoint shownAt = view->GetActiveTransform()->DesignToDevice(at);
    ASSERT_LE(std::abs(shownAt.x - pointer.x) + std::abs(shownAt.y - pointer.y), 40) << "carried under the pointer";

    int orientation = tool->GetOrientation();
    const struct {
        char key;
        int mode;
    } presses[] = {{'r', TRANSFORM_ROTATE_CW}, {'l', TRANSFORM_ROTATE_CCW}, {'f', TRANSFORM_MIRROR},
                   {'r', TRANSFORM_ROTATE_CW}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        sim.Char(press.key);
        orientation = CDrawMethod::TransformOrientation(orientation, press.mode);
        ASSERT_TRUE(WaitFor([&] { return tool->GetOrientation() == orientation; }, 2000));
        SettleEvents();
        ASSERT_EQ(sheet->GetTool(), tool) << "still carried";
        EXPECT_EQ(tool->a, at) << "it turns where it is, under the pointer";
        // On the screen where its box is: drawn there, the grid aside.
        CRect box = view->GetActiveTransform()->DesignRectToDevice(CDoubleRect(tool->a, tool->b));
        const wxRect drawn = wxRect(wxPoint(std::min(box.left, box.right), std::min(box.top, box.bottom)),
                                    wxPoint(std::max(box.left, box.right), std::max(box.top, box.bottom)));
        ASSERT_TRUE(wxRect(client).Contains(drawn)) << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                                                    << drawn.height;
        const wxImage shown = ClientPicture(window);
        ASSERT_TRUE(wxRect(shown.GetSize()).Contains(drawn));
        const wxImage part = shown.GetSubImage(drawn);
        const long ink = long(part.GetWidth()) * part.GetHeight() - PixelsOfColour(part, *wxWHITE, 8) -
                         PixelsOfColour(part, wxColour(196, 196, 196), 8);
        EXPECT_GT(ink, 20) << "the turned symbol is drawn under the pointer";
    }
    EXPECT_EQ(sheet->GetObjects().size(), 1u) << "turning places nothing";

    // The click drops it as it shows.
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return sheet->GetObjects().size() == 2; }));
    auto* placed = dynamic_cast<CDrawMethod*>(sheet->GetObjects().back());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetOrientation(), orientation);
    EXPECT_EQ(placed->a, at);
}

// A click on the preview above the tree starts placing the element it shows
// again (after Esc ended the placing, say), and the next click on the sheet
// drops it; with nothing chosen the click starts nothing.
TEST_F(ChooserBarTest, AClickOnThePreviewPlacesTheElementItShows)
{
    OpenLibrary({{"R", "Resistor"}, {"VDC", "DC supply"}});
    CTavrinView* view = View();
    ASSERT_NE(view, nullptr);
    CTavrinDoc* sheet = view->GetCurrentSheet();
    wxWindow* preview = Bar().GetPreview();
    wxWindow* window = view->GetWindow();
    const wxSize client = window->GetClientSize();
    ClickScreen(window->ClientToScreen(wxPoint(client.x / 2, client.y / 2)));
    ASSERT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL);

    ClickScreen(ScreenCentre(*preview));
    SettleEvents();
    EXPECT_EQ(sheet->GetTool()->GetKind(), KIND_EDIT_TOOL) << "nothing chosen, nothing placed";
    EXPECT_TRUE(sheet->GetObjects().empty());

    wxRect line;
    ASSERT_TRUE(Bar().GetTree()->GetBoundingRect(Leaf(wxS("VDC")), line, true));
    ClickScreen(Bar().GetTree()->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()) != nullptr; }));
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return sheet->GetTool()->GetKind() == KIND_EDIT_TOOL; }));

    const size_t before = sheet->GetObjects().size();
    for (const wxPoint at : {wxPoint(client.x / 3, client.y / 3), wxPoint(client.x * 2 / 3, client.y / 2)}) {
        ClickScreen(ScreenCentre(*preview));
        ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()) != nullptr; }))
            << "the click on the preview carries the element";
        EXPECT_EQ(dynamic_cast<CDrawMethod*>(sheet->GetTool())->GetSymbol()->m_name, wxS("VDC"));
        ClickScreen(window->ClientToScreen(at));
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return sheet->GetTool()->GetKind() == KIND_EDIT_TOOL; }));
    }
    ASSERT_EQ(sheet->GetObjects().size(), before + 2);
    size_t placed = 0;
    for (CDrawingObject* object : sheet->GetObjects())
        if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
            placed += symbol->GetSymbol()->m_name == wxS("VDC");
    EXPECT_EQ(placed, 2u);
}

// The bar keeps its own rule: a small symbol at no more than 90 %, on white,
// inside the window's border with no frame of its own.
TEST_F(ChooserBarTest, ThePreviewShowsASmallSymbolAtNinetyPercentWithoutAFrame)
{
    OpenRectangleLibrary(m_folder.File(wxS("rectangles")), {{{{wxS("A-SMALL"), wxS("small")}}, 40, 20}});
    const wxTreeItemId leaf = Leaf(wxS("A-SMALL"));
    ASSERT_TRUE(leaf.IsOk());
    Bar().GetTree()->EnsureVisible(leaf);
    wxRect line;
    ASSERT_TRUE(Bar().GetTree()->GetBoundingRect(leaf, line, true));
    ClickScreen(Bar().GetTree()->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
    ASSERT_TRUE(WaitFor([&] { return Frame().GetChosenSymbol() != nullptr; }));
    wxWindow* preview = Bar().GetPreview();
    const wxSize size = preview->GetClientSize();
    const wxImage picture = ClientPicture(preview);
    const wxRect drawn = BoxOfColour(picture, wxRect(1, 1, size.x - 2, size.y - 2), *wxBLACK);
    EXPECT_NEAR(drawn.width, 37, 2);
    EXPECT_NEAR(drawn.height, 19, 2);
    // The client area's edge is white (its corners are the border's round ones).
    for (const wxRect& edge : {wxRect(4, 0, size.x - 8, 1), wxRect(0, 4, 1, size.y - 8),
                               wxRect(4, size.y - 1, size.x - 8, 1), wxRect(size.x - 1, 4, 1, size.y - 8)})
        EXPECT_EQ(PixelsOfColour(picture.GetSubImage(edge), *wxWHITE, 8), edge.width * edge.height);
}

// An element stored turned, upside down or mirrored is previewed centred and
// turned as it will be placed, chosen with a click as a person chooses it.
TEST_F(ChooserBarTest, EveryStoredOrientationIsPreviewedCentred)
{
    const std::string resistor = StarterLibraryDrawing(wxS("R"));
    ASSERT_FALSE(resistor.empty());
    ASSERT_NE(OpenOrientedLibrary(m_folder.File(wxS("turned")), {{wxS("R"), resistor}, {wxS("L"), kLDrawing}}),
              nullptr);
    wxTreeCtrl* tree = Bar().GetTree();
    for (const wxString drawing : {wxS("R"), wxS("L")})
        for (int orientation = 0; orientation < kOrientationCount; ++orientation) {
            const wxString name = OrientedName(drawing, orientation);
            const wxTreeItemId leaf = Leaf(name);
            ASSERT_TRUE(leaf.IsOk()) << name;
            tree->EnsureVisible(leaf);
            SettleEvents();
            wxRect line;
            ASSERT_TRUE(tree->GetBoundingRect(leaf, line, true)) << name;
            ClickScreen(tree->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
            ASSERT_TRUE(WaitFor([&] {
                return Frame().GetChosenSymbol() && Frame().GetChosenSymbol()->m_name == name;
            })) << name;
            wxWindow* preview = Bar().GetPreview();
            const wxSize size = preview->GetClientSize();
            // Inside the border's round corners; the middle is the client area's.
            ExpectCentredAndTurned(ClientPicture(preview), wxRect(4, 4, size.x - 8, size.y - 8), drawing, orientation,
                                   wxS("elements bar"));
        }
}

TEST_F(ChooserBarTest, TheBarFollowsEveryChangeOfItsLibrariesWithoutBeingAsked)
{
    OpenLibrary({{"R", "Resistor"}});
    auto* parts = dynamic_cast<CLibraryDb*>(GetOpenLibraryAt(0));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (1): R")}));

    // An element stored into an open library shows at once; a deleted one goes.
    CLibraryStoreName entry;
    entry.m_name = wxS("C");
    entry.m_reference = wxS("C?");
    CLibraryStoreNameSet element;
    element.SetEntries({entry});
    CTavrinMultiSymbolDoc emptyDrawing;
    ASSERT_TRUE(parts->StoreSymbol(element, emptyDrawing));
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (2): C R")}));
    ASSERT_TRUE(parts->DeleteSymbol(*parts->FindNameSetByName(wxS("R"))));
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (1): C")}));

    // A library added later is watched as well; a removed one leaves the tree.
    auto more = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(more->Create(m_folder.File(wxS("more"))));
    CLibraryDb* added = more.get();
    AddOpenLibrary(std::move(more));
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (1): C")})) << "an empty library shows no node";
    CLibraryStoreNameSet diode;
    entry.m_name = wxS("D");
    diode.SetEntries({entry});
    ASSERT_TRUE(added->StoreSymbol(diode, emptyDrawing));
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("parts (1): C"), wxS("more (1): D")}));
    RemoveOpenLibrary(parts);
    EXPECT_EQ(TreeLines(), (std::vector<wxString>{wxS("more (1): D")}));
}

}  // namespace
