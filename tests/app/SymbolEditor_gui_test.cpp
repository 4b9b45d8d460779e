// The symbol editor as a person uses it from a library window: a new element
// drawn (a rectangle and two pins) in a window of its own, saved through
// "Библиотечный элемент" with a prefix, a value attribute and a SPICE line,
// seen in the library window and the elements bar, placed on a design,
// opened again with a double click, given a third pin and saved; and the
// window's parts, drawing modes and closing question.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "ScreenPicture.h"
#include "UpdateBoxControls.h"
#include "app/AppEditorServices.h"
#include "app/dialogs/DlgPartsInPackage.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/sheet/SheetViewGeometry.h"
#include "app/widgets/SymbolChooserBar.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DoublePoint.h"
#include "model/StreamMemory.h"
#include "model/TavrinRegistry.h"
#include "model/UserColor.h"
#include "objects/AutoSave.h"
#include "objects/DrawingObject.h"
#include "objects/DrawingOnPage.h"
#include "objects/FakeEditor.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

using UpdateBox = CDlgUpdateBox;

// The pins of a placed symbol's definition (part A, power pins included).
int DefinitionPins(CDrawMethod& placed)
{
    SymbolDrawingView drawing;
    placed.GetSymbol()->GetPartDrawing(0, true, drawing);
    int pins = 0;
    for (CDrawingObject* object : drawing)
        pins += object->GetKind() == KIND_PIN ? 1 : 0;
    return pins;
}

class SymbolEditorTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        store = OpenNewLibrary(wxS("mine"));
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

    // The library window on the store, shown.
    CLibraryView* LibraryWindow()
    {
        CLibraryDocument* document = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
        auto* view = document ? dynamic_cast<CLibraryView*>(document->GetFirstView()) : nullptr;
        if (view) {
            WaitForCondition([&] { return view->GetRowsWindow()->IsShownOnScreen(); }, 2000);
            SettleEvents();
        }
        return view;
    }
    // A row of the library window, where a person points at it.
    static wxPoint RowOnScreen(CLibraryView& view, int row)
    {
        wxScrolledCanvas* rows = view.GetRowsWindow();
        const int h = LibraryRowHeight(rows->GetClientSize().y);
        return rows->ClientToScreen(wxPoint(40, row * h + h / 2));
    }

    // Runs the command; once the dialog of type D it opens is on the screen,
    // act works it. A dialog act leaves open is cancelled, so a failing test
    // never hangs. False when no such dialog came.
    template <class D>
    bool WithDialog(int command, const std::function<void(D&)>& act)
    {
        bool seen = false;
        wxTheApp->CallAfter(DialogWorker<D>(act, seen));
        Command(command);
        return seen;
    }
    // What works the dialog once it is on the screen; to be queued (CallAfter)
    // just before the dialog's modal loop starts, which then runs it.
    template <class D>
    static std::function<void()> DialogWorker(const std::function<void(D&)>& act, bool& seen)
    {
        return [act, &seen] {
            D* dialog = nullptr;
            WaitForCondition([&] { return (dialog = LastTopLevel<D>()) && dialog->IsShownOnScreen(); }, 3000);
            if (!dialog)
                return;
            seen = true;
            SettleEvents();
            act(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        };
    }

    // A click on the current sheet, with real input.
    void ClickOnSheet(const CDoublePoint& at) { ClickScreen(SheetPointOnScreen(at)); }

    // The element's leaf in the elements bar, clicked as a person chooses it.
    bool ChooseInTheBar(const wxString& name)
    {
        wxTreeCtrl* tree = Frame().GetElementsBar()->GetTree();
        wxTreeItemIdValue nodes;
        for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), nodes); node.IsOk();
             node = tree->GetNextChild(tree->GetRootItem(), nodes)) {
            tree->Expand(node);
            wxTreeItemIdValue leaves;
            for (wxTreeItemId leaf = tree->GetFirstChild(node, leaves); leaf.IsOk();
                 leaf = tree->GetNextChild(node, leaves)) {
                if (tree->GetItemText(leaf).BeforeFirst(' ') != name)
                    continue;
                tree->EnsureVisible(leaf);
                SettleEvents();
                wxRect line;
                if (!tree->GetBoundingRect(leaf, line, true))
                    return false;
                ClickScreen(tree->ClientToScreen(line.GetPosition() + wxPoint(line.width / 2, line.height / 2)));
                return true;
            }
        }
        return false;
    }
    // Chooses the element in the bar and drops it on the current design sheet.
    CDrawMethod* PlaceFromTheBar(const wxString& name, const CDoublePoint& at)
    {
        CTavrinDoc* sheet = Sheet();
        if (!sheet || !ChooseInTheBar(name))
            return nullptr;
        if (!WaitForCondition([&] { return dynamic_cast<CDrawMethod*>(sheet->GetTool()) != nullptr; }, 2000)) {
            ADD_FAILURE() << "no placement tool; tool kind " << (sheet->GetTool() ? sheet->GetTool()->GetKind() : -1);
            return nullptr;
        }
        const size_t before = sheet->GetObjects().size();
        ClickOnSheet(at);
        if (!WaitForCondition([&] { return sheet->GetObjects().size() == before + 1; }, 2000))
            return nullptr;
        Command(ID_TOOL_EDIT);
        return dynamic_cast<CDrawMethod*>(sheet->GetObjects().back());
    }

    CLibraryDb* store = nullptr;
};

TEST_F(SymbolEditorTest, ANewElementIsDrawnStoredPlacedAndEditedAgain)
{
    CLibraryView* library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    CLibraryDoc& rows = *library->GetLibrary();
    ASSERT_EQ(rows.GetCount(), 0);

    // "Создать элемент" from the row menu of the empty library.
    m_editor->GetServices().SetContextMenuAnswer([](int, wxMenu&) { return int(ID_LIBRARY_NEW_ELEMENT); });
    wxUIActionSimulator sim;
    sim.MouseMove(RowOnScreen(*library, 0));
    SettleEvents();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    SettleEvents();
    m_editor->GetServices().SetContextMenuAnswer(nullptr);
    CDesignDocument* editor = Current();
    ASSERT_NE(editor, nullptr);
    CTavrinMultiSymbolDoc* symbol = editor->FindSymbol();
    ASSERT_NE(symbol, nullptr) << "a symbol-editor window opened";
    EXPECT_TRUE(symbol->UsesLibraryStore(store));
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
    ASSERT_EQ(tabs->GetItemCount(), 1);
    EXPECT_EQ(tabs->GetItem(0)->GetText(), wxS("Part A"));
    EXPECT_TRUE(State(ID_PIN_TOOL).enabled);
    EXPECT_TRUE(State(ID_FILE_SAVE).enabled);
    EXPECT_FALSE(State(ID_INSERT_SHEET).enabled);

    // A rectangle and two pins, drawn with the mouse.
    CTavrinDoc& sheet = *Sheet();
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet(CDoublePoint(100, 100), CDoublePoint(200, 160));
    Command(ID_PIN_TOOL);
    ClickOnSheet(CDoublePoint(100, 130));
    ClickOnSheet(CDoublePoint(200, 130));
    Command(ID_TOOL_EDIT);
    EXPECT_EQ(CountOfKind(sheet, KIND_RECTANGLE), 1);
    ASSERT_EQ(CountOfKind(sheet, KIND_PIN), 2);
    EXPECT_TRUE(editor->IsModified());
    SaveScreenshot(&Frame(), wxS("symbol-editor-drawn"));

    // Saved: the name, a prefix, a value attribute and a SPICE line.
    const bool asked = WithDialog<UpdateBox>(ID_FILE_SAVE, [&](UpdateBox& box) {
        ClickCell(box, UpdateBox::kNameRow, UpdateBox::kValueColumn);
        TypeText("RX1");
        ClickCell(box, UpdateBox::kReferenceRow, UpdateBox::kValueColumn);
        TypeText("R");
        ClickWindow(box.FindWindow(UpdateBox::kAddRowId));
        const int row = box.GetParameterList()->GetItemCount() - 1;
        ClickCell(box, row, UpdateBox::kNameColumn);
        TypeText("Value");
        ClickCell(box, row, UpdateBox::kValueColumn);
        TypeText("10k");
        ClickWindow(box.FindWindow(UpdateBox::kDescriptionId));
        ClickTab(box, 1);
        ClickWindow(box.FindWindow(UpdateBox::kSpiceId));
        TypeText("R%r %1 %2 %Value");
        EXPECT_EQ(Control<wxTextCtrl>(box, UpdateBox::kSpiceId)->GetValue(), wxS("R%r %1 %2 %Value"));
        SaveScreenshot(&box, wxS("symbol-editor-properties"));
        ClickWindow(box.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(asked) << "saving asks the element's properties";
    ASSERT_EQ(store->GetElementCount(), 1) << "and stores it";
    CLibraryStoreNameSet* element = store->FindNameSetByName(wxS("RX1"));
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(editor->IsModified());
    {
        // Read back as the library holds it (the attributes come with the drawing).
        CTavrinMultiSymbolDoc stored(store, *element);
        EXPECT_EQ(CountOfKind(*stored.GetSheet(0), KIND_PIN), 2);
        EXPECT_EQ(CountOfKind(*stored.GetSheet(0), KIND_RECTANGLE), 1);
        const CLibraryStoreName& name = stored.GetElement().GetEntries().front();
        EXPECT_EQ(name.m_reference, wxS("R"));
        bool value = false;
        bool spice = false;
        for (const CSymbolField& field : name.m_attributes) {
            value |= field.NAME == wxS("Value") && field.DEFAULT == wxS("10k");
            spice |= field.NAME == wxS("$$SPICE") && field.DEFAULT == wxS("R%r %1 %2 %Value");
        }
        EXPECT_TRUE(value) << "the value attribute";
        EXPECT_TRUE(spice) << "the SPICE line";
    }
    // In the library window (current, as stored last) and in the elements bar.
    ASSERT_EQ(rows.GetCount(), 1);
    EXPECT_EQ(rows.GetNameAt(0), wxS("RX1"));
    EXPECT_EQ(rows.GetCurrentElement(), 0);
    auto* frame = dynamic_cast<CChildFrame*>(editor->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().StartsWith(wxS("Symbol - RX1"))) << "the window is titled by the element's new name";
    ASSERT_TRUE(Manager().CloseDocument(editor));
    Idle();

    // Placed on a new design from the elements bar.
    Command(ID_FILE_NEW);
    ASSERT_TRUE(Current() && Current()->IsDesign());
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    CDrawMethod* first = PlaceFromTheBar(wxS("RX1"), CDoublePoint(300, 300));
    ASSERT_NE(first, nullptr) << "the element is listed in the bar and placed";
    EXPECT_EQ(DefinitionPins(*first), 2);
    CTavrinDoc* design = Sheet();

    // Opened again with a double click on its row, given a third pin, saved.
    library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    ClickScreen(RowOnScreen(*library, 0), true);
    ASSERT_TRUE(WaitForCondition([&] { return Current() && Current()->FindSymbol(); }, 2000))
        << "a double click opens the element";
    editor = Current();
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    ASSERT_EQ(CountOfKind(*Sheet(), KIND_PIN), 2) << "its drawing as stored";
    Command(ID_PIN_TOOL);
    ClickOnSheet(CDoublePoint(150, 100));
    Command(ID_TOOL_EDIT);
    ASSERT_EQ(CountOfKind(*Sheet(), KIND_PIN), 3);
    ASSERT_TRUE(WithDialog<UpdateBox>(ID_FILE_SAVE, [&](UpdateBox& box) { ClickWindow(box.FindWindow(wxID_OK)); }));
    ASSERT_EQ(store->GetElementCount(), 1) << "stored again in its place";
    element = store->FindNameSetByName(wxS("RX1"));
    ASSERT_NE(element, nullptr);
    {
        CTavrinMultiSymbolDoc stored(store, *element);
        EXPECT_EQ(CountOfKind(*stored.GetSheet(0), KIND_PIN), 3);
    }
    EXPECT_EQ(rows.GetCount(), 1);
    EXPECT_EQ(rows.GetCurrentElement(), 0);
    SaveScreenshot(&Frame(), wxS("symbol-editor-edited"));
    ASSERT_TRUE(Manager().CloseDocument(editor));
    Idle();

    // The design: a new placement takes the new drawing; the one placed
    // before keeps the design's copy.
    CDesignDocument* designDocument = nullptr;
    for (wxDocument* document : Manager().GetDocumentsVector())
        if (auto* candidate = dynamic_cast<CDesignDocument*>(document); candidate && candidate->IsDesign())
            designDocument = candidate;
    ASSERT_NE(designDocument, nullptr);
    designDocument->GetFirstView()->Activate(true);
    designDocument->GetFirstView()->GetFrame()->Raise();
    SettleEvents();
    ASSERT_EQ(Sheet(), design);
    CDrawMethod* second = PlaceFromTheBar(wxS("RX1"), CDoublePoint(300, 500));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(DefinitionPins(*second), 3);
    EXPECT_EQ(DefinitionPins(*first), 2);
}

// An element of the starter library, drawn about its own (0, 0), opens on
// the page, clear of the frame, with the window centred on it; opening it
// changes nothing of the element. It is opened as a person does: a double
// click on its row, or Изменить элемент on the chosen row.
TEST_F(SymbolEditorTest, AStarterElementOpensOnThePageInTheMiddleOfTheWindow)
{
    store = dynamic_cast<CLibraryDb*>(OpenStarterLibrary());
    ASSERT_NE(store, nullptr);
    const struct {
        const char* name;
        bool byMenu;
    } cases[] = {{"C", false}, {"CPOL", false}, {"OPAMP2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The library's window in front again.
        CLibraryView* library = LibraryWindow();
        ASSERT_NE(library, nullptr);
        CLibraryDoc& rows = *library->GetLibrary();
        int row = -1;
        for (int i = 0; i < rows.GetCount(); ++i)
            if (rows.GetNameAt(i) == wxString::FromUTF8(c.name))
                row = i;
        ASSERT_GE(row, 0);
        if (c.byMenu) {
            rows.SetCurrentElement(row);
            Command(ID_LIBRARY_EDIT_ELEMENT);
        } else {
            ClickScreen(RowOnScreen(*library, row), true);
        }
        ASSERT_TRUE(WaitForCondition([&] { return Current() && Current()->FindSymbol(); }, 2000));
        CDesignDocument* editor = Current();
        ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
        SettleEvents();
        ASSERT_EQ(editor->FindSymbol()->GetElementName(), wxString::FromUTF8(c.name));

        // On the page: each edge that lay off it is 100 units in.
        CTavrinDoc& sheet = *Sheet();
        const CDoubleRect box = DrawingBox(sheet);
        ASSERT_TRUE(box.IsValid());
        EXPECT_DOUBLE_EQ(box.left, 100);
        EXPECT_DOUBLE_EQ(box.top, 100);
        const CSize page = sheet.GetDetails().GetSheetSize();
        EXPECT_LT(box.right, page.cx);
        EXPECT_LT(box.bottom, page.cy);
        EXPECT_FALSE(editor->IsModified()) << "opening is no edit";

        // The window is centred on it as far as the sheet's scroll range
        // goes (its margins), within the grid step the centring snaps to.
        const wxSize client = View()->GetWindow()->GetClientSize();
        const CTransform& t = *View()->GetActiveTransform();
        const double zoom = t.GetZoomValue();
        const CDoublePoint centred = sheetview::ClampOrigin((box.left + box.right) / 2 - client.x / 2 / zoom,
                                                            (box.top + box.bottom) / 2 - client.y / 2 / zoom,
                                                            CSize(client.x, client.y), zoom, page);
        const double snap = sheet.GetGrid().GetSpacing() / 2 + 1;
        EXPECT_NEAR(t.GetOrigin().x, centred.x, snap);
        EXPECT_NEAR(t.GetOrigin().y, centred.y, snap);
        // And drawn there.
        const CRect shown = t.DesignRectToDevice(box);
        const wxRect area(wxPoint(shown.left, shown.top), wxPoint(shown.right, shown.bottom));
        const wxImage picture = ClientPicture(View()->GetWindow());
        ASSERT_TRUE(wxRect(picture.GetSize()).Contains(area));
        const wxImage part = picture.GetSubImage(area);
        const long ink = long(part.GetWidth()) * part.GetHeight() - PixelsOfColour(part, *wxWHITE, 8) -
                         PixelsOfColour(part, wxColour(196, 196, 196), 8);
        EXPECT_GT(ink, 20) << "the drawing shows in the middle";
        SaveScreenshot(&Frame(), wxS("symbol-editor-starter-") + wxString::FromUTF8(c.name));
        ASSERT_TRUE(Manager().CloseDocument(editor));
        Idle();
    }
}

// Duplicate and properties from the library window's menu go through the
// properties dialog: OK stores (the copy becomes the current element),
// Cancel stores nothing.
TEST_F(SymbolEditorTest, DuplicateAndPropertiesStoreThroughTheDialog)
{
    StoreOneElement(*store);
    CLibraryView* library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    CLibraryDoc& rows = *library->GetLibrary();
    ClickScreen(RowOnScreen(*library, 0));
    ASSERT_EQ(rows.GetCurrentElement(), 0);

    // Properties, cancelled: nothing changes.
    ASSERT_TRUE(WithDialog<UpdateBox>(ID_LIBRARY_ELEMENT_PROPERTIES, [&](UpdateBox& box) {
        EXPECT_EQ(box.GetParameterList()->GetItemText(UpdateBox::kNameRow, UpdateBox::kValueColumn), wxS("D1"));
        ClickWindow(box.FindWindow(wxID_CANCEL));
    }));
    EXPECT_EQ(store->GetElementCount(), 1);
    EXPECT_EQ(store->FindNameSetByName(wxS("D1"))->GetEntries().front().m_reference, wxS("D?"));

    // Duplicate, saved as proposed: "Copy of D1", now the current row.
    ASSERT_TRUE(WithDialog<UpdateBox>(ID_LIBRARY_DUPLICATE_ELEMENT, [&](UpdateBox& box) {
        EXPECT_EQ(box.GetParameterList()->GetItemText(UpdateBox::kNameRow, UpdateBox::kValueColumn), wxS("Copy of D1"));
        ClickWindow(box.FindWindow(wxID_OK));
    }));
    ASSERT_EQ(store->GetElementCount(), 2);
    ASSERT_NE(store->FindNameSetByName(wxS("Copy of D1")), nullptr);
    EXPECT_EQ(rows.GetNameAt(rows.GetCurrentElement()), wxS("Copy of D1"));

    // Properties, saved with a new prefix: stored again in its place.
    ASSERT_TRUE(WithDialog<UpdateBox>(ID_LIBRARY_ELEMENT_PROPERTIES, [&](UpdateBox& box) {
        ClickCell(box, UpdateBox::kReferenceRow, UpdateBox::kValueColumn);
        TypeText("VD");
        ClickWindow(box.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(store->GetElementCount(), 2);
    EXPECT_EQ(store->FindNameSetByName(wxS("Copy of D1"))->GetEntries().front().m_reference, wxS("VD"));
}

// An element made in the editor travels on: copied into a second library
// from the row menu, the library exported to XML and imported into a third,
// where it is equal by value (names, attributes, drawing).
TEST_F(SymbolEditorTest, AnElementIsCopiedExportedAndImportedEqualByValue)
{
    auto second = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(second->Create(folder.File(wxS("second"))));
    CLibraryStore* copies = AddOpenLibrary(std::move(second));
    auto third = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(third->Create(folder.File(wxS("third"))));
    CLibraryStore* imported = AddOpenLibrary(std::move(third));

    // Drawn and saved in the editor.
    CLibraryView* library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    Command(ID_LIBRARY_NEW_ELEMENT);
    CDesignDocument* editor = Current();
    ASSERT_TRUE(editor && editor->FindSymbol());
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet(CDoublePoint(100, 100), CDoublePoint(200, 160));
    Command(ID_PIN_TOOL);
    ClickOnSheet(CDoublePoint(100, 130));
    Command(ID_TOOL_EDIT);
    ASSERT_TRUE(WithDialog<UpdateBox>(ID_FILE_SAVE, [&](UpdateBox& box) {
        ClickCell(box, UpdateBox::kNameRow, UpdateBox::kValueColumn);
        TypeText("LAMP");
        ClickWindow(box.FindWindow(wxID_OK));
    }));
    ASSERT_EQ(store->GetElementCount(), 1);
    ASSERT_TRUE(Manager().CloseDocument(editor));
    Idle();

    // Copied into the second library from the row menu, through the
    // properties dialog, which shows the element's names unchanged.
    library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    wxUIActionSimulator sim;
    sim.MouseMove(RowOnScreen(*library, 0));
    SettleEvents();
    bool asked = false;
    const std::function<void(UpdateBox&)> keepNames = [](UpdateBox& box) {
        EXPECT_EQ(box.GetParameterList()->GetItemText(UpdateBox::kNameRow, UpdateBox::kValueColumn), wxS("LAMP"));
        ClickWindow(box.FindWindow(wxID_OK));
    };
    m_editor->GetServices().SetContextMenuAnswer([&](int, wxMenu&) {
        wxTheApp->CallAfter(DialogWorker<UpdateBox>(keepNames, asked));
        return int(ID_LIBRARY_COPY_TO_FIRST + 1);
    });
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    SettleEvents();
    m_editor->GetServices().SetContextMenuAnswer(nullptr);
    ASSERT_TRUE(asked);
    ASSERT_EQ(copies->GetElementCount(), 1);
    ASSERT_NE(copies->FindNameSetByName(wxS("LAMP")), nullptr);

    // Exported from the first, imported into the third.
    const wxString xml = folder.File(wxS("mine.xml"));
    {
        CFakeEditor services;
        services.chooseFile = [&](const CEditorServices::FileRequest&) { return xml; };
        Command(ID_LIBRARY_EXPORT_ALL);
    }
    ASSERT_TRUE(wxFileExists(xml));
    CLibraryDocument* thirdWindow = OpenLibraryWindow(m_editor->GetLibraryTemplate(), imported);
    ASSERT_NE(thirdWindow, nullptr);
    SettleEvents();
    {
        CFakeEditor services;
        services.chooseFile = [&](const CEditorServices::FileRequest&) { return xml; };
        Command(ID_LIBRARY_IMPORT);
    }
    ASSERT_EQ(imported->GetElementCount(), 1);
    EXPECT_EQ(thirdWindow->GetLibrary().GetNameAt(0), wxS("LAMP"));

    // Equal by value in all three.
    CTavrinMultiSymbolDoc original(store, *store->FindNameSetByName(wxS("LAMP")));
    const std::vector<BYTE> drawing = original.ToBytes();
    const CLibraryStoreName& names = original.GetElement().GetEntries().front();
    for (CLibraryStore* other : {copies, imported}) {
        SCOPED_TRACE(other->GetPath().utf8_string());
        CLibraryStoreNameSet* element = other->FindNameSetByName(wxS("LAMP"));
        ASSERT_NE(element, nullptr);
        CTavrinMultiSymbolDoc copy(other, *element);
        EXPECT_EQ(copy.ToBytes(), drawing);
        const CLibraryStoreName& copied = copy.GetElement().GetEntries().front();
        EXPECT_EQ(copied.m_reference, names.m_reference);
        EXPECT_EQ(copied.m_description, names.m_description);
        EXPECT_EQ(copied.m_attributes, names.m_attributes);
        EXPECT_EQ(CountOfKind(*copy.GetSheet(0), KIND_PIN), 1);
    }
}

// Every properties dialog that opens while it lives is counted and answered
// at once, unseen: Save or Cancel.
class PropertiesAnswer : public wxModalDialogHook {
public:
    explicit PropertiesAnswer(int answer) : m_answer(answer) { Register(); }
    ~PropertiesAnswer() override { Unregister(); }
    int opened = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<UpdateBox*>(dialog))
            return wxID_NONE;
        ++opened;
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

// An element whose drawing is cut short in its database: opened in the
// editor, the reader's message comes once, when it opens, and never with
// the autosave. Nothing stores what was read without the user's yes: Ctrl+S
// in the editor, and Свойства элемента, Дублировать and copy-to from the
// library window, each ask first; No stores nothing, Yes goes on to the
// properties dialog and stores; once stored, the element is asked about no
// more.
TEST_F(SymbolEditorTest, AnElementReadWithErrorsSaysSoOnceAndIsStoredOnlyWhenConfirmed)
{
    StoreOneElement(*store);
    const std::string cut = "<Tavro><PIN a='10,10' b='30,10' which='1'>1</PIN><PIN a='10,";
    auto drawingBytes = [&] {
        sqlite3* db = nullptr;
        std::string bytes;
        EXPECT_EQ(sqlite3_open(folder.File(wxS("mine.mdb")).utf8_str(), &db), SQLITE_OK);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT s.Data FROM [Symbol] s JOIN [Name] n ON n.SymbolID = s.SymbolID "
                           "WHERE n.Name = 'D1'",
                           -1, &row, nullptr);
        if (row && sqlite3_step(row) == SQLITE_ROW)
            bytes.assign(static_cast<const char*>(sqlite3_column_blob(row, 0)), sqlite3_column_bytes(row, 0));
        sqlite3_finalize(row);
        sqlite3_close(db);
        return bytes;
    };
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.File(wxS("mine.mdb")).utf8_str(), &db), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE [Symbol] SET Data = ?", -1, &update, nullptr), SQLITE_OK);
        sqlite3_bind_blob(update, 1, cut.data(), static_cast<int>(cut.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        sqlite3_close(db);
    }
    ASSERT_EQ(drawingBytes(), cut);
    auto target = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(target->Create(folder.File(wxS("other"))));
    CLibraryStore* other = AddOpenLibrary(std::move(target));
    auto question = [](const char* name) { return pelmar::ResourceText(1908, {wxString::FromUTF8(name)}); };

    CLibraryView* library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    ClickScreen(RowOnScreen(*library, 0));
    ASSERT_EQ(library->GetLibrary()->GetCurrentElement(), 0);
    wxUIActionSimulator sim;
    const struct {
        const char* road;
        const char* name;  // of the element to be stored
        std::function<void()> run;
        std::function<int()> elements;  // where a store would add one
    } roads[] = {
        {"Свойства элемента", "D1", [&] { Command(ID_LIBRARY_ELEMENT_PROPERTIES); },
         [&] { return store->GetElementCount(); }},
        {"Дублировать", "Copy of D1", [&] { Command(ID_LIBRARY_DUPLICATE_ELEMENT); },
         [&] { return store->GetElementCount(); }},
        {"Копировать в", "D1",
         [&] {
             sim.MouseMove(RowOnScreen(*library, 0));
             SettleEvents();
             m_editor->GetServices().SetContextMenuAnswer([](int, wxMenu&) { return int(ID_LIBRARY_COPY_TO_FIRST + 1); });
             sim.MouseClick(wxMOUSE_BTN_RIGHT);
             SettleEvents();
             m_editor->GetServices().SetContextMenuAnswer(nullptr);
         },
         [&] { return other->GetElementCount(); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const int before = road.elements();
        pelmar::MessageCapture no(IDNO);
        PropertiesAnswer properties(wxID_OK);
        road.run();
        ASSERT_EQ(no.Messages().size(), 1u);
        EXPECT_TRUE(no.Messages()[0].text.EndsWith(question(road.name))) << no.Messages()[0].text;
        EXPECT_NE(no.Messages()[0].text, question(road.name)) << "what the reader met comes first";
        EXPECT_EQ(properties.opened, 0);
        EXPECT_EQ(road.elements(), before);
        EXPECT_EQ(drawingBytes(), cut);
    }
    {
        // Yes: the copy is stored.
        pelmar::MessageCapture yes(IDYES);
        PropertiesAnswer properties(wxID_OK);
        Command(ID_LIBRARY_DUPLICATE_ELEMENT);
        EXPECT_EQ(yes.Messages().size(), 1u);
        EXPECT_EQ(properties.opened, 1);
        EXPECT_EQ(store->GetElementCount(), 2);
    }

    // Opened in the editor: the message once, none from the autosave.
    CDesignDocument* editor = nullptr;
    {
        pelmar::MessageCapture shown(IDOK);
        library = LibraryWindow();
        ASSERT_NE(library, nullptr);
        CLibraryDoc& rows = *library->GetLibrary();
        for (int i = 0; i < rows.GetCount(); ++i)
            if (rows.GetNameAt(i) == wxS("D1"))
                rows.SetCurrentElement(i);
        Command(ID_LIBRARY_EDIT_ELEMENT);
        ASSERT_TRUE(WaitForCondition([&] { return Current() && Current()->FindSymbol(); }, 2000));
        editor = Current();
        SettleEvents();
        ASSERT_EQ(shown.Messages().size(), 1u);
        EXPECT_EQ(shown.Messages()[0].text, editor->FindSymbol()->GetFileReport().AllText());
        Command(ID_TOOL_RECTANGLE);
        DragOnSheet(CDoublePoint(100, 100), CDoublePoint(200, 160));
        ASSERT_TRUE(editor->IsModified());
        for (int tick = 0; tick < 3; ++tick) {
            wxTimer autoSave(&Frame(), kAutoSaveTimerId);
            autoSave.Notify();
        }
        EXPECT_EQ(shown.Messages().size(), 1u) << "the autosave says nothing";
    }
    // Ctrl+S: No stores nothing; Yes stores through the properties dialog;
    // then no more question.
    const struct {
        const char* step;
        int answer;
        int questions;
        int dialogs;
        bool stored;
    } saves[] = {{"No", IDNO, 1, 0, false}, {"Yes", IDYES, 1, 1, true}, {"stored since", IDYES, 0, 1, true}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.step);
        pelmar::MessageCapture answer(save.answer);
        PropertiesAnswer properties(wxID_OK);
        PressKey('S', wxMOD_CONTROL);
        EXPECT_EQ(answer.Messages().size(), static_cast<size_t>(save.questions));
        if (save.questions > 0) {
            EXPECT_TRUE(answer.Messages()[0].text.EndsWith(question("D1")));
        }
        EXPECT_EQ(properties.opened, save.dialogs);
        EXPECT_EQ(drawingBytes() != cut, save.stored);
        EXPECT_EQ(editor->IsModified(), !save.stored);
    }
}

// An element with one drawing per part: part A a box and pin 1, part B a box
// and pins 3 and 4 of part B. On part B's tab its pins show and a click picks
// them, and a pin drawn there is part B's, also once stored.
TEST_F(SymbolEditorTest, PartBsTabShowsAndPicksItsPinsAndGivesADrawnPinPartB)
{
    const auto pin = [](int part, int number, const char* y) {
        return "<PIN pos='-18.00000," + std::string(y) + "' which='0' elec='0' direction='2' part='" +
               std::to_string(part) + "' number='" + std::to_string(number) +
               "' show='3' length='40' number_pos='0' centre_name='0'>P" + std::to_string(number) + "</PIN>\n";
    };
    const std::string box = "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n";
    const std::string drawing = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavroSheets>\n<Tavro>\n" + box +
                                pin(0, 1, "-4.00000") + "</Tavro>\n<Tavro>\n" + box + pin(1, 3, "0.00000") +
                                pin(1, 4, "-10.00000") + "</Tavro>\n</TavroSheets>\n";
    {
        CStreamMemory stream;
        stream.Write(drawing.data(), static_cast<UINT>(drawing.size()));
        stream.SetPosition(0);
        CTavrinMultiSymbolDoc parts;
        ASSERT_TRUE(parts.ReadStream(stream));
        ASSERT_TRUE(parts.HasDrawingPerPart());
        CLibraryStoreName entry;
        entry.m_name = wxS("GATE");
        entry.m_reference = wxS("D?");
        CLibraryStoreNameSet gate;
        gate.SetEntries({entry});
        gate.PPP = 2;
        ASSERT_TRUE(store->StoreSymbol(gate, parts));
    }

    // Opened with a double click on its row; part B's tab clicked.
    CLibraryView* library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    ClickScreen(RowOnScreen(*library, 0), true);
    ASSERT_TRUE(WaitForCondition([&] { return Current() && Current()->FindSymbol(); }, 2000));
    CTavrinMultiSymbolDoc& symbol = *Current()->FindSymbol();
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
    ASSERT_EQ(tabs->GetItemCount(), 2);
    const wxRect second = tabs->GetTabRect(1);
    ClickScreen(tabs->ClientToScreen(second.GetPosition() + wxPoint(second.width / 2, 4)));
    ASSERT_EQ(symbol.GetCurrentIndex(), 1);
    CTavrinDoc& partB = *Sheet();
    ASSERT_EQ(&partB, symbol.GetSheet(1));
    std::vector<CDrawingObject*> pins;
    for (CDrawingObject* object : partB.GetObjects())
        if (object->GetKind() == KIND_PIN)
            pins.push_back(object);
    ASSERT_EQ(pins.size(), 2u);

    // Shown: the pins' colour is on the screen.
    const COLORREF pinColour = partB.GetOptions().GetColorTable().Get(CUserColor::COLOR_PIN);
    const wxColour shown(GetRValue(pinColour), GetGValue(pinColour), GetBValue(pinColour));
    ASSERT_TRUE(WaitForCondition([&] { return PixelsOfColour(ScreenPicture(View()->GetWindow()), shown, 40) > 30; },
                                 2000))
        << "part B's pins are drawn";
    // Picked: a click on each pin's end selects it.
    for (CDrawingObject* each : pins) {
        ClickOnSheet(each->a);
        EXPECT_TRUE(partB.IsSelected(each)) << "a click on pin " << each->a.x << "," << each->a.y;
    }

    // A pin drawn on the tab belongs to part B, and is stored so.
    Command(ID_PIN_TOOL);
    ClickOnSheet(CDoublePoint(pins[0]->a.x, pins[0]->a.y + 60));
    Command(ID_TOOL_EDIT);
    auto* drawn = dynamic_cast<CDrawPin*>(partB.GetObjects().back());
    ASSERT_NE(drawn, nullptr) << "a pin was drawn";
    EXPECT_EQ(drawn->GetPart(), 1);
    EXPECT_FALSE(drawn->IsHidden());
    ASSERT_TRUE(WithDialog<UpdateBox>(ID_FILE_SAVE, [&](UpdateBox& box) { ClickWindow(box.FindWindow(wxID_OK)); }));
    CLibraryStoreNameSet* element = store->FindNameSetByName(wxS("GATE"));
    ASSERT_NE(element, nullptr);
    CTavrinMultiSymbolDoc stored(store, *element);
    ASSERT_TRUE(stored.HasDrawingPerPart());
    std::vector<int> storedParts;
    for (CDrawingObject* object : stored.GetSheet(1)->GetObjects())
        if (auto* storedPin = dynamic_cast<CDrawPin*>(object))
            storedParts.push_back(storedPin->GetPart());
    EXPECT_EQ(storedParts, (std::vector<int>{1, 1, 1}));
}

TEST_F(SymbolEditorTest, PartsTabsDrawingModesAndTheClosingQuestion)
{
    CLibraryView* library = LibraryWindow();
    ASSERT_NE(library, nullptr);
    Command(ID_LIBRARY_NEW_ELEMENT);
    CDesignDocument* editor = Current();
    ASSERT_TRUE(editor && editor->FindSymbol());
    CTavrinMultiSymbolDoc& symbol = *editor->FindSymbol();
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();

    // The tabs' menu: three parts of one shared drawing.
    std::vector<int> offered;
    m_editor->GetServices().SetContextMenuAnswer([&](int menuId, wxMenu& menu) {
        EXPECT_EQ(menuId, pelmar::res::kSymbolTabsContextMenu);
        for (wxMenuItem* item : menu.GetMenuItems())
            offered.push_back(item->GetId());
        EXPECT_TRUE(menu.FindItem(ID_SHARED_DRAWING)->IsChecked());
        EXPECT_FALSE(menu.FindItem(ID_DRAWING_PER_PART)->IsChecked());
        return int(wxID_NONE);
    });
    CFolderTabCtrl* tabs = View()->GetFolderFrame()->GetTabCtrl();
    const wxRect tab = tabs->GetTabRect(0);
    wxUIActionSimulator sim;
    sim.MouseMove(tabs->ClientToScreen(tab.GetPosition() + wxPoint(tab.width / 2, 4)));
    SettleEvents();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    SettleEvents();
    m_editor->GetServices().SetContextMenuAnswer(nullptr);
    EXPECT_EQ(offered, (std::vector<int>{ID_PARTS_IN_PACKAGE, ID_SHARED_DRAWING, ID_DRAWING_PER_PART}));

    ASSERT_TRUE(WithDialog<CDlgPartsInPackage>(ID_PARTS_IN_PACKAGE, [&](CDlgPartsInPackage& dialog) {
        auto* field = Control<wxTextCtrl>(dialog, CDlgPartsInPackage::kNumberId);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue(), wxS("1"));
        ClickWindow(field);
        field->SelectAll();
        TypeText("3");
        ClickWindow(dialog.FindWindow(wxID_OK));
    }));
    ASSERT_EQ(symbol.GetPartCount(), 3);
    ASSERT_EQ(tabs->GetItemCount(), 3);
    EXPECT_EQ(tabs->GetItem(2)->GetText(), wxS("Part C"));

    // With three parts the mode cannot change: message 1025.
    {
        pelmar::MessageCapture ok(IDOK);
        Command(ID_DRAWING_PER_PART);
        ASSERT_EQ(ok.Messages().size(), 1u);
        EXPECT_EQ(ok.Messages()[0].text, pelmar::LoadResourceString(1025));
        EXPECT_FALSE(symbol.HasDrawingPerPart());
        EXPECT_TRUE(State(ID_PIN_TOOL).enabled);
    }

    // A pin on part A; part B picked on its tab asks whether to copy the pins.
    Command(ID_PIN_TOOL);
    ClickOnSheet(CDoublePoint(100, 130));
    Command(ID_TOOL_EDIT);
    ASSERT_EQ(CountOfKind(*Sheet(), KIND_PIN), 1);
    {
        pelmar::MessageCapture yes(IDYES);
        const wxRect second = tabs->GetTabRect(1);
        ClickScreen(tabs->ClientToScreen(second.GetPosition() + wxPoint(second.width / 2, 4)));
        ASSERT_EQ(yes.Messages().size(), 1u);
        EXPECT_EQ(yes.Messages()[0].text, pelmar::LoadResourceString(1012));
    }
    EXPECT_EQ(symbol.GetCurrentIndex(), 1);
    EXPECT_EQ(CountOfKind(*Sheet(), KIND_PIN), 2) << "part A's pin copied for part B";

    // One part in the package drops part B's pin; Ctrl+Z brings back the pin
    // and the three parts together, Ctrl+Y takes both again.
    ASSERT_TRUE(WithDialog<CDlgPartsInPackage>(ID_PARTS_IN_PACKAGE, [&](CDlgPartsInPackage& dialog) {
        auto* field = Control<wxTextCtrl>(dialog, CDlgPartsInPackage::kNumberId);
        ASSERT_NE(field, nullptr);
        ClickWindow(field);
        field->SelectAll();
        TypeText("1");
        ClickWindow(dialog.FindWindow(wxID_OK));
    }));
    const struct {
        const char* step;
        int key;  // 0: the state the dialog left
        int parts;
        int pins;
    } steps[] = {{"lowered to one part", 0, 1, 1}, {"Ctrl+Z", 'Z', 3, 2}, {"Ctrl+Y", 'Y', 1, 1}, {"Ctrl+Z again", 'Z', 3, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.key)
            PressKey(step.key, wxMOD_CONTROL);
        EXPECT_EQ(symbol.GetPartCount(), step.parts);
        EXPECT_EQ(tabs->GetItemCount(), step.parts);
        EXPECT_EQ(CountOfKind(*Sheet(), KIND_PIN), step.pins);
    }

    // A changed element: closing asks with its name; Yes, then Cancel in the
    // properties dialog, keeps the window; No closes it and stores nothing.
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet(CDoublePoint(100, 100), CDoublePoint(200, 160));
    ASSERT_TRUE(editor->IsModified());
    {
        pelmar::MessageCapture yes(IDYES);
        bool cancelled = false;
        wxTheApp->CallAfter([&] {
            UpdateBox* box = nullptr;
            WaitForCondition([&] { return (box = LastTopLevel<UpdateBox>()) && box->IsShownOnScreen(); }, 3000);
            if (box && box->IsModal()) {
                ClickWindow(box->FindWindow(wxID_CANCEL));
                cancelled = !box->IsModal();
            }
        });
        Command(ID_FILE_CLOSE);
        ASSERT_EQ(yes.Messages().size(), 1u);
        EXPECT_EQ(yes.Messages()[0].text, wxS("Сохранить изменения в New symbol?"));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(Current(), editor) << "the window stays";
    }
    {
        pelmar::MessageCapture no(IDNO);
        Command(ID_FILE_CLOSE);
        ASSERT_EQ(no.Messages().size(), 1u);
    }
    Idle();
    EXPECT_EQ(Current(), nullptr) << "only the library window is left";
    EXPECT_EQ(store->GetElementCount(), 0);
}

}  // namespace
