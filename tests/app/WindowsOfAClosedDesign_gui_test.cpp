// The windows that serve a design while two designs are open: the findings
// list, the property window and the panel of a tool in use, a text viewer of
// the design's output, the elements bar and its preview, the print preview,
// and the library and symbol-editor windows beside them. Each design is closed by every road a person has (Файл >
// Закрыть, Ctrl+W, Ctrl+F4, the window's own close, exit), in either order,
// and every window left is used after each close: nothing may reach the
// closed design, nothing may act on the design left open in its place. Real
// keys and clicks; one session for every road but exit.
#include <gtest/gtest.h>

#include <wx/docmdi.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/dialogs/DlgPCBExport.h"
#include "app/panels/EditDlg.h"
#include "app/panels/EditToolbar.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "app/widgets/LibraryRowNames.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "app/windows/TextEditView.h"
#include "netlist/FindingsList.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawError.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/DrawMethod.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/OpenLibraries.h"

namespace {

class WindowsOfAClosedDesignTest : public LibrarySessionTest {
protected:
    SettingsSnapshot settings;  // the check and the export store their choices

    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        OpenLibraryWindows();
    }
    void TearDown() override
    {
        if (m_editor && m_editor->GetMainFrame())
            CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    // The windows that serve no design: the starter library's window and its
    // first element in the symbol editor.
    void OpenLibraryWindows()
    {
        CloseWithoutSaving();  // the new design the program starts with
        SetStudyAdviceShown(*m_editor, true);
        Frame().Raise();
        if (!library)
            library = OpenStarterLibrary();
        ASSERT_NE(library, nullptr);
        CLibraryDocument* rows = OpenLibraryWindow(m_editor->GetLibraryTemplate(), library);
        ASSERT_NE(rows, nullptr);
        libraryWindow = rows;
        Idle();
        ClickRow(0);
        Command(ID_LIBRARY_EDIT_ELEMENT);
        symbolEditor = Current();
        ASSERT_NE(symbolEditor, nullptr);
        ASSERT_NE(symbolEditor->FindSymbol(), nullptr) << "the element opened in the symbol editor";
    }

    bool IsOpen(const wxDocument* document)
    {
        const auto documents = Manager().GetDocumentsVector();
        return document && std::find(documents.begin(), documents.end(), document) != documents.end();
    }
    static wxMDIChildFrame* FrameOf(wxDocument* document)
    {
        return dynamic_cast<wxMDIChildFrame*>(document->GetFirstView()->GetFrame());
    }
    // Brings the document's window in front, as a click on its tab does,
    // and gives its keyboard control the keyboard.
    void Front(wxDocument* document)
    {
        wxMDIChildFrame* frame = FrameOf(document);
        ASSERT_NE(frame, nullptr);
        frame->Activate();
        document->GetFirstView()->Activate(true);
        Idle();
        ASSERT_EQ(Manager().GetCurrentDocument(), document);
        if (auto* view = dynamic_cast<CTavrinView*>(document->GetFirstView()))
            view->GetWindow()->SetFocus();
        SettleEvents();
    }
    // A key pressed, then the events until what it does has happened.
    static void Key(int key, int modifiers, const std::function<bool()>& done)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        EXPECT_TRUE(WaitForCondition(done, 2000)) << "the key did its work";
    }
    // A click on a row of the library window, in front.
    void ClickRow(int row)
    {
        auto* view = dynamic_cast<CLibraryView*>(libraryWindow->GetFirstView());
        ASSERT_NE(view, nullptr);
        Front(libraryWindow);
        ASSERT_TRUE(WaitForCondition([&] { return view->GetRowsWindow()->IsShownOnScreen(); }, 2000));
        wxScrolledCanvas* rows = view->GetRowsWindow();
        const int h = LibraryRowHeight(rows->GetClientSize().y);
        ClickScreen(rows->ClientToScreen(wxPoint(40, row * h + h / 2)));
    }
    // Whether the sheet belongs to a document still open.
    bool SheetIsOpen(const CTavrinDoc* sheet)
    {
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (auto* design = dynamic_cast<CDesignDocument*>(document))
                for (int i = 0; i < design->GetSheets().GetSheetCount(); ++i)
                    if (design->GetSheets().GetSheet(i) == sheet)
                        return true;
        return false;
    }
    // No panel of the property window is attached to an object or tool of a
    // closed design.
    void ExpectNoPanelOfAClosedDesign()
    {
        CEditToolbar* window = Frame().GetPropertyWindow();
        for (int i = 0; i < static_cast<int>(EditPanel::Count); ++i)
            if (CEditDlg* panel = window->FindPanel(static_cast<EditPanel>(i)); panel && panel->GetObject()) {
                EXPECT_TRUE(SheetIsOpen(panel->GetSheet())) << "panel " << i << " serves a closed design";
            }
    }
    // A click on the first placed symbol of the current sheet of the design
    // in front; false when it has none or its panel did not come.
    bool ClickASymbol()
    {
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object)) {
                // A point of its body: between its first and last pins.
                std::vector<CDoublePoint> pins;
                symbol->ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
                if (pins.empty())
                    continue;
                const CDoublePoint at((pins.front().x + pins.back().x) / 2, (pins.front().y + pins.back().y) / 2);
                View()->CenterOn(at.x, at.y);
                SettleEvents();
                ClickScreen(SheetPointOnScreen(at));
                CEditToolbar* window = Frame().GetPropertyWindow();
                return WaitForCondition(
                    [&] { return window->GetShownPanel() && window->GetShownPanel()->GetObject() == symbol; }, 2000);
            }
        return false;
    }
    // The element's leaf in the elements bar clicked, as a person chooses it.
    bool ChooseInTheBar(int index)
    {
        wxTreeCtrl* tree = Frame().GetElementsBar()->GetTree();
        wxTreeItemIdValue nodes;
        const wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), nodes);
        if (!node.IsOk())
            return false;
        tree->Expand(node);
        wxTreeItemIdValue leaves;
        wxTreeItemId leaf = tree->GetFirstChild(node, leaves);
        for (int i = 0; i < index && leaf.IsOk(); ++i)
            leaf = tree->GetNextChild(node, leaves);
        if (!leaf.IsOk())
            return false;
        tree->EnsureVisible(leaf);
        SettleEvents();
        wxRect line;
        if (!tree->GetBoundingRect(leaf, line, true))
            return false;
        ClickScreen(tree->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
        return true;
    }
    // The design in front, or null when the window in front is no design.
    CDesignDocument* FrontDesign()
    {
        auto* design = dynamic_cast<CDesignDocument*>(Manager().GetCurrentDocument());
        return design && design->IsDesign() ? design : nullptr;
    }

    // The design left open after a close: the served one or the other.
    CDesignDocument* Remaining(CDesignDocument* open) { return IsOpen(served) ? served : open; }

    // A window that serves a design: made for the design `served` (in front
    // when it is made), then used after each close; servedOpen tells whether
    // its design is still open, open is the other design or null.
    struct Row {
        const char* what;
        std::function<void()> make;
        std::function<void(bool servedOpen, CDesignDocument* open)> use;
    };
    std::vector<Row> Rows();
    // Opens the two designs (the served one first) and makes every row's
    // window for the served design.
    CDesignDocument* OpenTwoAndMake(const std::vector<Row>& rows);

    CLibraryStore* library = nullptr;
    wxDocument* libraryWindow = nullptr;
    CDesignDocument* symbolEditor = nullptr;
    CDesignDocument* served = nullptr;
    wxString viewerPath;
    int chosen = 0;  // elements chosen in the bar so far
};

std::vector<WindowsOfAClosedDesignTest::Row> WindowsOfAClosedDesignTest::Rows()
{
    return {
        {"the findings list",
         [this] {
             DialogAnswer<CDlgERCBox> ok([](CDlgERCBox&) { return wxID_OK; });
             Command(ID_CHECK_DESIGN);
             CFindingsWindow* window = Findings().GetWindow();
             ASSERT_NE(window, nullptr);
             // Moved aside, as a person does, off the middle of the sheet.
             const wxRect main = Frame().GetScreenRect();
             window->Move(main.GetLeft(), main.GetBottom() - window->GetSize().y);
             SettleEvents();
             ASSERT_GT(FindingMarkers(served), 0);
         },
         [this](bool servedOpen, CDesignDocument*) {
             CFindingsWindow* window = Findings().GetWindow();
             if (!servedOpen) {
                 EXPECT_EQ(window, nullptr) << "the list closed with its design";
                 EXPECT_FALSE(Findings().GetList().IsOpen());
                 return;
             }
             ASSERT_NE(window, nullptr) << "another design's close left the list";
             EXPECT_EQ(Findings().GetList().GetDesign(), &served->GetDesign());
             ASSERT_GT(FindingMarkers(served), 0);
             window->Raise();
             SettleEvents();
             ClickScreen(window->GetList()->ClientToScreen(wxPoint(30, 10)));
             CTavrinDoc* sheet = served->GetDesign().GetCurrentSheet();
             ASSERT_TRUE(WaitForCondition([&] { return sheet->IsSingleSelection(); }, 2000))
                 << "the line leads to its marker";
             EXPECT_NE(dynamic_cast<CDrawError*>(sheet->GetSingleSelection()), nullptr);
         }},
        {"a text viewer of the design's PCB netlist",
         [this] {
             DialogAnswer<CDlgPCBExport> ok([](CDlgPCBExport&) { return wxID_OK; });
             Command(ID_PCB_NETLIST);
             viewerPath = wxFileName(served->GetFilename()).GetPath() + wxS("/") +
                          wxFileName(served->GetFilename()).GetName() + wxS(".net");
             ASSERT_NE(CTextEditDoc::FindInViewer(m_editor->GetTextTemplate(), viewerPath), nullptr);
             Front(served);
         },
         [this](bool, CDesignDocument*) {
             CTextEditDoc* viewer = CTextEditDoc::FindInViewer(m_editor->GetTextTemplate(), viewerPath);
             ASSERT_NE(viewer, nullptr) << "the viewer is a window of its own";
             Front(viewer);
             auto* view = dynamic_cast<CTextEditView*>(viewer->GetFirstView());
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->GetTextCtrl()->GetValue(), wxString::FromUTF8(ReadBytes(viewerPath)));
             EXPECT_TRUE(State(ID_FILE_PRINT_PREVIEW).enabled);
         }},
        {"the property window",
         [this] {
             ASSERT_TRUE(ClickASymbol());
             CEditDlg* panel = Frame().GetPropertyWindow()->GetShownPanel();
             ASSERT_NE(panel, nullptr);
             EXPECT_EQ(panel->GetSheet(), Sheet());
         },
         [this](bool, CDesignDocument* open) {
             ExpectNoPanelOfAClosedDesign();
             CDesignDocument* front = Remaining(open);
             if (!front)
                 return;
             Front(front);
             ASSERT_TRUE(ClickASymbol());
             CEditDlg* panel = Frame().GetPropertyWindow()->GetShownPanel();
             ASSERT_NE(panel, nullptr);
             EXPECT_EQ(panel->GetSheet(), front->GetDesign().GetCurrentSheet());
             ASSERT_NE(panel->GetObject(), nullptr);
             Command(ID_TOOL_EDIT);
         }},
        {"the elements bar's preview",
         [this] {
             // Another element each time: a click on the leaf already chosen chooses nothing new.
             ASSERT_TRUE(ChooseInTheBar(++chosen % 4 + 1));
             CTavrinDoc* sheet = Sheet();
             ASSERT_TRUE(WaitForCondition([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()); }, 2000));
             Key(WXK_ESCAPE, wxMOD_NONE, [&] { return sheet->GetTool()->GetKind() == KIND_EDIT_TOOL; });
         },
         [this](bool, CDesignDocument* open) {
             CDesignDocument* front = Remaining(open);
             if (front)
                 Front(front);
             ClickScreen(ScreenCentre(*Frame().GetElementsBar()->GetPreview()));
             if (CDesignDocument* design = FrontDesign()) {
                 EXPECT_EQ(design, front);
                 CTavrinDoc* sheet = design->GetSheets().GetCurrentSheet();
                 EXPECT_TRUE(WaitForCondition([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()); }, 2000))
                     << "the click carries the element on the design in front";
                 sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
             }
         }},
        {"the panel of a tool in use",
         [this] {
             Command(ID_TOOL_WIRE);
             CEditDlg* lines = Frame().GetPropertyWindow()->FindPanel(EditPanel::DrawLineEdit);
             ASSERT_NE(lines, nullptr);
             ASSERT_EQ(lines->GetObject(), Sheet()->GetTool()) << "the wire tool's panel";
         },
         [this](bool, CDesignDocument* open) {
             ExpectNoPanelOfAClosedDesign();
             CDesignDocument* front = Remaining(open);
             if (!front)
                 return;
             Front(front);
             Command(ID_TOOL_WIRE);
             CEditDlg* lines = Frame().GetPropertyWindow()->FindPanel(EditPanel::DrawLineEdit);
             ASSERT_NE(lines, nullptr);
             EXPECT_EQ(lines->GetObject(), front->GetDesign().GetCurrentSheet()->GetTool());
             Command(ID_TOOL_EDIT);
         }},
        // The preview holds the whole program while it is open, so no road
        // can close a design under it: it is opened once the served design
        // closed first, and shows the design left, never the closed one (only
        // then: a preview costs a second).
        {"the print preview",
         [] {},
         [this](bool servedOpen, CDesignDocument* open) {
             CDesignDocument* front = open;
             if (servedOpen || !front)
                 return;
             Front(front);
             Command(ID_FILE_PRINT_PREVIEW);
             wxPreviewFrame* preview = LastTopLevel<wxPreviewFrame>();
             ASSERT_NE(preview, nullptr);
             wxPrintout* printout = nullptr;
             for (wxWindow* child : preview->GetChildren())
                 if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
                     printout = bar->GetPrintPreview()->GetPrintout();
             ASSERT_NE(printout, nullptr);
             EXPECT_EQ(printout->GetTitle(), front->GetUserReadableName()) << "the preview shows the design in front";
             preview->Close();
             EXPECT_TRUE(WaitForCondition([] { return LastTopLevel<wxPreviewFrame>() == nullptr; }, 2000));
         }},
        {"the library window",
         [] {},
         [this](bool, CDesignDocument*) {
             ASSERT_TRUE(IsOpen(libraryWindow));
             Front(libraryWindow);
             auto* view = dynamic_cast<CLibraryView*>(libraryWindow->GetFirstView());
             EXPECT_EQ(view->GetLibrary()->GetCount(), 15);
             EXPECT_TRUE(State(ID_LIBRARY_EDIT_ELEMENT).enabled) << "its chosen row can be opened";
         }},
        {"the symbol editor",
         [] {},
         [this](bool, CDesignDocument*) {
             ASSERT_TRUE(IsOpen(symbolEditor));
             Front(symbolEditor);
             Command(ID_SELECT_ALL);
             EXPECT_FALSE(Sheet()->GetSelection().empty());
             Command(ID_TOOL_EDIT);
         }},
    };
}

CDesignDocument* WindowsOfAClosedDesignTest::OpenTwoAndMake(const std::vector<Row>& rows)
{
    OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
    served = Current();
    OpenExampleCopy(wxS("opamp.dsn"), folder.File(wxS("opamp.dsn")));
    CDesignDocument* other = Current();
    if (!served || !other || served == other)
        return nullptr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Front(served);
        row.make();
        if (HasFatalFailure())
            return nullptr;
    }
    return other;
}

TEST_F(WindowsOfAClosedDesignTest, EveryWindowWorksAfterEitherDesignClosesByAnyRoad)
{
    const struct {
        const char* what;
        std::function<void(CDesignDocument*)> close;
    } roads[] = {
        {"Файл > Закрыть",
         [this](CDesignDocument* design) {
             Front(design);
             auto* frame = dynamic_cast<wxFrame*>(design->GetFirstView()->GetFrame());
             wxMenu* menu = nullptr;
             ASSERT_TRUE(frame->GetMenuBar()->FindItem(ID_FILE_CLOSE, &menu));
             menu->SendEvent(ID_FILE_CLOSE);
         }},
        {"Ctrl+W",
         [this](CDesignDocument* design) {
             Front(design);
             Key('W', wxMOD_CONTROL, [&] { return !IsOpen(design); });
         }},
        {"Ctrl+F4",
         [this](CDesignDocument* design) {
             Front(design);
             Key(WXK_F4, wxMOD_CONTROL, [&] { return !IsOpen(design); });
         }},
        {"the window's close", [](CDesignDocument* design) { FrameOf(design)->Close(); }},
    };
    const std::vector<Row> rows = Rows();
    for (const auto& road : roads) {
        for (const bool servedFirst : {true, false}) {
            SCOPED_TRACE(std::string(road.what) + (servedFirst ? ", the served design first" : ", the other first"));
            CDesignDocument* other = OpenTwoAndMake(rows);
            ASSERT_NE(other, nullptr);
            CDesignDocument* order[] = {servedFirst ? served : other, servedFirst ? other : served};
            for (CDesignDocument* closing : order) {
                DiscardChanges();
                road.close(closing);
                Idle();
                ASSERT_FALSE(IsOpen(closing)) << "the road closed the design";
                const bool servedOpen = IsOpen(served);
                CDesignDocument* open = IsOpen(other) ? other : nullptr;
                for (const Row& row : rows) {
                    SCOPED_TRACE(row.what);
                    row.use(servedOpen, open);
                }
            }
            if (CTextEditDoc* viewer = CTextEditDoc::FindInViewer(m_editor->GetTextTemplate(), viewerPath))
                Manager().CloseDocument(viewer, true);
            Idle();
        }
    }

    // Exit, with either design in front: both close with every window, which
    // none of them outlives; the program starts again for the next order.
    for (const bool servedInFront : {true, false}) {
        SCOPED_TRACE(servedInFront ? "exit, the served design in front" : "exit, the other in front");
        CDesignDocument* other = OpenTwoAndMake(rows);
        ASSERT_NE(other, nullptr);
        Front(servedInFront ? served : other);
        DiscardChanges();
        Command(ID_APP_EXIT);
        Idle();
        EXPECT_EQ(m_editor->GetMainFrame(), nullptr) << "the program ended";
        // The next start, with the starter library made again beside the first.
        Stop();
        Start();
        if (!servedInFront)
            break;
        auto again = std::make_unique<CLibraryDb>();
        ASSERT_TRUE(again->Create(folder.File(wxS("basic2"))));
        ASSERT_EQ(again->ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml")), 15);
        library = AddOpenLibrary(std::move(again));
        OpenLibraryWindows();
    }
}

}  // namespace
