// The library window: opened from "Библиотеки" with "Изменить", its rows in
// name order with previews, a click selecting a row, and the row commands
// (delete, copy into another library, export, import) as a person uses them.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "PdfPages.h"
#include "PreviewLibrary.h"
#include "PrintToFile.h"
#include "ScreenPicture.h"
#include "WindowManagerRun.h"
#include "app/AppEditorServices.h"
#include "app/Editor.h"
#include "app/dialogs/DlgLibraryBox.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "app/printing/LibraryPrintout.h"
#include "app/widgets/LibraryRowNames.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TextEditDoc.h"
#include "model/TavrinRegistry.h"
#include "objects/FakeEditor.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

TEST(LibraryRowHeight, AboutAnEighthOfTheWindowBetween50And125)
{
    const struct {
        int client, height, rows;
    } cases[] = {{720, 100, 8}, {1800, 125, 16}, {180, 50, 4}, {40, 50, 1}};
    for (const auto& c : cases) {
        int rows = 0;
        EXPECT_EQ(LibraryRowHeight(c.client, &rows), c.height) << c.client;
        EXPECT_EQ(rows, c.rows) << c.client;
    }
}

class LibraryViewTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        // The starter library's parts, so that the rows have real drawings.
        ASSERT_NE(store = OpenStarterLibrary(), nullptr);
        auto other = std::make_unique<CLibraryDb>();
        ASSERT_TRUE(other->Create(folder.File(wxS("other"))));
        second = AddOpenLibrary(std::move(other));
    }

    CLibraryDocument* Window()
    {
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (auto* library = dynamic_cast<CLibraryDocument*>(document))
                return library;
        return nullptr;
    }

    // Opens the library's window and waits until its rows are on the screen;
    // the window's document, null (a failure) when it did not open.
    CLibraryDocument* ShowLibrary(CLibraryStore* library)
    {
        CLibraryDocument* document = OpenLibraryWindow(m_editor->GetLibraryTemplate(), library);
        CLibraryView* view = document ? View(*document) : nullptr;
        EXPECT_NE(view, nullptr) << "the library's window opens";
        if (!view)
            return nullptr;
        EXPECT_TRUE(WaitForCondition([&] { return view->GetRowsWindow()->IsShownOnScreen(); }, 2000));
        SettleEvents();
        return document;
    }
    static CLibraryView* View(CLibraryDocument& document)
    {
        return dynamic_cast<CLibraryView*>(document.GetFirstView());
    }

    CLibraryStore* store = nullptr;
    CLibraryStore* second = nullptr;
};

TEST_F(LibraryViewTest, OpenedFromTheListItShowsSelectsAndRunsTheRowCommands)
{
    // "Библиотеки": the first line selected with the keyboard, then "Изменить".
    DialogOnScreen<CDlgLibraryBox> onScreen([&](CDlgLibraryBox& box) {
        wxUIActionSimulator sim;
        const wxRect list = box.GetList()->GetScreenRect();
        sim.MouseMove(list.GetPosition() + wxPoint(30, 12));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
        WaitForCondition([&] { return box.GetList()->GetSelection() == 0; }, 1000);
        ASSERT_TRUE(box.FindWindow(CDlgLibraryBox::kEditId)->IsEnabled());
        const wxRect edit = box.FindWindow(CDlgLibraryBox::kEditId)->GetScreenRect();
        sim.MouseMove(edit.GetPosition() + wxPoint(edit.width / 2, edit.height / 2));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
    });
    RegWriteString(RegistryValue::Libraries, wxString());
    Command(ID_LIBRARIES);
    CLibraryDocument* document = Window();
    ASSERT_NE(document, nullptr) << "Изменить opens the library window";
    EXPECT_FALSE(RegReadString(RegistryValue::Libraries, wxString()).empty()) << "and saves the list";
    CLibraryDoc& library = document->GetLibrary();
    EXPECT_TRUE(library.UsesStore(store));
    EXPECT_TRUE(IsLibraryStoreInUse(*store)) << "a shown library is not removed or converted";
    EXPECT_EQ(library.GetCount(), 15);
    EXPECT_EQ(library.GetNameAt(0), wxS("C"));
    auto* view = dynamic_cast<CLibraryView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxScrolledCanvas* rows = view->GetRowsWindow();
    ASSERT_NE(rows, nullptr);
    WaitForCondition([&] { return rows->IsShownOnScreen(); }, 2000);
    SettleEvents();

    // A click on the second row selects it; it is painted grey.
    const int h = LibraryRowHeight(rows->GetClientSize().y);
    wxUIActionSimulator sim;
    sim.MouseMove(rows->ClientToScreen(wxPoint(20, h + h / 2)));
    SettleEvents();
    sim.MouseClick();
    ASSERT_TRUE(WaitForCondition([&] { return library.GetCurrentElement() == 1; }, 1000));
    SettleEvents();
    {
        wxClientDC client(rows);
        wxColour colour;
        ASSERT_TRUE(client.GetPixel(100, h + h / 2, &colour));
        EXPECT_EQ(colour, wxColour(0xC0, 0xC0, 0xC0));
        ASSERT_TRUE(client.GetPixel(100, h / 2, &colour));
        EXPECT_EQ(colour, *wxWHITE);
    }
    SaveScreenshot(&Frame(), wxS("library-window"));

    // A second request shows the same window.
    EXPECT_EQ(OpenLibraryWindow(m_editor->GetLibraryTemplate(), store), document);

    CFakeEditor services;
    wxString chosen;
    services.chooseFile = [&](const CEditorServices::FileRequest& request) {
        EXPECT_EQ(request.extension, wxS("xml"));
        return chosen;
    };
    pelmar::MessageCapture yes(IDYES);
    const wxString selectedName = library.GetNameAt(1);

    // Export of the selected element and of all, copy into the other library.
    chosen = folder.File(wxS("one.xml"));
    view->RunCommand(CLibraryView::kExportElement);
    EXPECT_NE(ReadBytes(chosen).find(">" + selectedName.utf8_string() + "</NAME>"), std::string::npos);
    chosen = folder.File(wxS("all.xml"));
    view->RunCommand(CLibraryView::kExportAll);
    EXPECT_TRUE(wxFileExists(chosen));
    // The copy is stored through the element's properties dialog, saved as shown.
    bool asked = false;
    wxTheApp->CallAfter([&] {
        CDlgUpdateBox* box = nullptr;
        WaitForCondition([&] { return (box = LastTopLevel<CDlgUpdateBox>()) && box->IsShownOnScreen(); }, 3000);
        if (!box)
            return;
        asked = true;
        wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
        save.SetEventObject(box->FindWindow(wxID_OK));
        box->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(save);
        if (box->IsModal())
            box->EndModal(wxID_CANCEL);
    });
    view->RunCommand(CLibraryView::kCopyToFirst + 1);
    EXPECT_TRUE(asked);
    ASSERT_EQ(second->GetElementCount(), 1);
    EXPECT_EQ(second->GetElements().begin()->second.GetEntries().front().m_name, selectedName);

    // Delete asks first (answered Yes); the rows follow.
    view->RunCommand(CLibraryView::kDeleteElement);
    EXPECT_EQ(library.GetCount(), 14);
    EXPECT_EQ(store->FindNameSetByName(selectedName), nullptr);

    // Import the whole export back: every element again.
    chosen = folder.File(wxS("all.xml"));
    view->RunCommand(CLibraryView::kImport);
    EXPECT_EQ(library.GetCount(), 29);
    EXPECT_TRUE(yes.Messages().size() == 1u) << "only the delete question was asked";

    // Closed, the library may go again.
    ASSERT_TRUE(Manager().CloseDocument(document));
    Idle();
    EXPECT_FALSE(IsLibraryStoreInUse(*store));
}

// The window's menu 130 and the row menu 140 offer the element commands only
// while the selection names an element; the right button selects its row
// first and lists the other open libraries to copy into.
TEST_F(LibraryViewTest, TheMenusFollowTheSelection)
{
    CLibraryDocument* document = ShowLibrary(store);
    ASSERT_NE(document, nullptr);
    CLibraryView* view = View(*document);
    wxScrolledCanvas* rows = view->GetRowsWindow();
    ASSERT_EQ(Manager().GetCurrentDocument(), document);
    CLibraryDoc& library = document->GetLibrary();
    ASSERT_EQ(library.GetCurrentElement(), -1);

    const struct {
        int id;
        bool withElement;
        bool without;
    } cases[] = {
        {ID_LIBRARY_DELETE_ELEMENT, true, false},
        {ID_LIBRARY_EXPORT_ELEMENT, true, false},
        {ID_LIBRARY_EXPORT_ALL, true, true},
        {ID_LIBRARY_IMPORT, true, true},
        {ID_LIBRARIES, true, true},
        {ID_FILE_PRINT, true, true},
        {ID_FILE_CLOSE, true, true},
        {ID_LIBRARY_NEW_ELEMENT, true, true},
        {ID_LIBRARY_EDIT_ELEMENT, true, false},
        {ID_LIBRARY_ELEMENT_PROPERTIES, true, false},
        {ID_LIBRARY_DUPLICATE_ELEMENT, true, false},
    };
    const auto expectStates = [&](bool element) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "command " << DocumentedCommandId(c.id) << (element ? " on " : " off"));
            const ItemState state = State(c.id);
            ASSERT_TRUE(state.found) << "in the window's menu";
            EXPECT_EQ(state.enabled, element ? c.withElement : c.without);
        }
    };
    expectStates(false);

    // The right button on the third row: selected, then the row menu.
    std::vector<std::map<int, bool>> shown;
    m_editor->GetServices().SetContextMenuAnswer([&](int menuId, wxMenu& menu) {
        EXPECT_EQ(menuId, pelmar::res::kLibraryContextMenu);
        std::map<int, bool> items;
        for (wxMenuItem* item : menu.GetMenuItems())
            items[item->GetId()] = item->IsEnabled();
        if (wxMenuItem* copyTo = menu.FindItem(ID_LIBRARY_COPY_TO_MENU); copyTo && copyTo->GetSubMenu())
            for (wxMenuItem* item : copyTo->GetSubMenu()->GetMenuItems())
                items[item->GetId()] = item->IsEnabled();
        shown.push_back(items);
        return int(wxID_NONE);
    });
    const int h = LibraryRowHeight(rows->GetClientSize().y);
    wxUIActionSimulator sim;
    sim.MouseMove(rows->ClientToScreen(wxPoint(40, 2 * h + h / 2)));
    SettleEvents();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    SettleEvents();
    m_editor->GetServices().SetContextMenuAnswer(nullptr);
    EXPECT_EQ(library.GetCurrentElement(), 2);
    ASSERT_EQ(shown.size(), 1u);
    std::map<int, bool>& items = shown.front();
    EXPECT_TRUE(items[ID_LIBRARY_DELETE_ELEMENT]);
    EXPECT_TRUE(items[ID_LIBRARY_EXPORT_ELEMENT]);
    EXPECT_TRUE(items[ID_LIBRARY_COPY_TO_MENU]);
    EXPECT_TRUE(items[ID_LIBRARY_EDIT_ELEMENT]);
    EXPECT_TRUE(items[ID_LIBRARY_NEW_ELEMENT]);
    // One item per open library, the library shown not among the targets.
    ASSERT_EQ(items.count(ID_LIBRARY_COPY_TO_FIRST), 1u);
    ASSERT_EQ(items.count(ID_LIBRARY_COPY_TO_FIRST + 1), 1u);
    EXPECT_EQ(items.count(ID_LIBRARY_COPY_TO_FIRST + 2), 0u);
    EXPECT_FALSE(items[ID_LIBRARY_COPY_TO_FIRST]);
    EXPECT_TRUE(items[ID_LIBRARY_COPY_TO_FIRST + 1]);
    std::unique_ptr<wxMenu> menu = view->BuildRowMenu();
    EXPECT_EQ(menu->FindItem(ID_LIBRARY_COPY_TO_FIRST + 1)->GetItemLabelText(), second->GetPath());
    expectStates(true);

    // A selection past the last row names nothing: nothing to run.
    library.SetCurrentElement(library.GetCount());
    expectStates(false);
    ASSERT_TRUE(Manager().CloseDocument(document));
    Idle();
}

TEST_F(LibraryViewTest, TheLibraryPrintsTenElementsToAPage)
{
    // 25 elements: the 15 parts and ten more.
    for (int i = 0; i < 10; ++i) {
        CLibraryStoreName entry;
        entry.m_name = wxString::Format(wxS("EXTRA%d"), i);
        CLibraryStoreNameSet element;
        element.SetEntries({entry});
        CTavrinMultiSymbolDoc emptyDrawing;
        ASSERT_TRUE(store->StoreSymbol(element, emptyDrawing));
    }
    CLibraryDocument* document = ShowLibrary(store);
    ASSERT_NE(document, nullptr);
    CLibraryView* view = View(*document);
    const ItemState print = State(ID_FILE_PRINT);
    EXPECT_TRUE(print.found && print.enabled) << "the window's menu offers printing";
    std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
    auto* pages = dynamic_cast<CLibraryPrintout*>(printout.get());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetPageCount(), 3);
    // Файл > Печать into a PDF file on A4: each page with its foot line, and
    // nothing on the margins.
    const wxString pdf = folder.File(wxS("library.pdf"));
    PrintToFileAnswer::Page paper;
    {
        PrintToFileAnswer system(pdf, wxPAPER_A4, wxSize(), wxPORTRAIT);
        Command(ID_FILE_PRINT);
        paper = system.GetPage();
    }
    ASSERT_EQ(PdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<wxString> lines =
            PdfPageLines(pdf, page, folder.File(wxString::Format(wxS("library%d.txt"), page)));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), wxString::Format(pelmar::ResourceText(3420), page, 3)) << page;
        constexpr int kDpi = 100;
        const wxImage image = PdfPageImage(pdf, page, folder.File(wxString::Format(wxS("library%d"), page)), kDpi);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(DarkDotsOutside(image, paper.PrintableDots(kDpi / 25.4), 1), 0) << page;
    }
    ASSERT_TRUE(Manager().CloseDocument(document));
    Idle();
}

// A library of elements stored turned, upside down or mirrored: each row's
// picture is centred in what the names leave and turned as the element will
// be placed, in the window (scrolled with the arrow key) and on the printed
// pages.
TEST_F(LibraryViewTest, EveryStoredOrientationIsCentredInItsRowOnTheScreenAndOnPaper)
{
    const std::string resistor = StarterLibraryDrawing(wxS("R"));
    ASSERT_FALSE(resistor.empty());
    CLibraryStore* turned =
        OpenOrientedLibrary(folder.File(wxS("turned")), {{wxS("R"), resistor}, {wxS("L"), kLDrawing}});
    ASSERT_NE(turned, nullptr);
    Frame().SetSize(wxRect(0, 0, 1200, 980));
    CLibraryDocument* document = ShowLibrary(turned);
    ASSERT_NE(document, nullptr);
    CLibraryView* view = View(*document);
    wxScrolledCanvas* rows = view->GetRowsWindow();
    CLibraryDoc& library = document->GetLibrary();
    const int count = library.GetCount();
    ASSERT_EQ(count, 2 * kOrientationCount);
    // Which drawing and orientation a row shows, from its name ("R-3").
    const auto shown = [&](int index, wxString& drawing, int& orientation) {
        const wxString name = library.GetNameAt(index);
        drawing = name.BeforeFirst('-');
        orientation = wxAtoi(name.AfterFirst('-'));
    };
    const wxSize client = rows->GetClientSize();
    const int h = LibraryRowHeight(client.y);
    wxBitmap scratch(client.x, h);
    wxMemoryDC names(scratch);

    // The first row clicked takes the keyboard; each Down scrolls a row.
    ClickScreen(rows->ClientToScreen(wxPoint(20, h / 2)));
    std::vector<bool> seen(static_cast<size_t>(count));
    wxUIActionSimulator sim;
    for (int press = 0; press <= count && std::find(seen.begin(), seen.end(), false) != seen.end(); ++press) {
        const wxImage picture = ClientPicture(rows);
        const int scrolled = rows->CalcUnscrolledPosition(wxPoint(0, 0)).y;
        for (int index = 0; index < count; ++index) {
            const int y = index * h - scrolled;
            if (seen[index] || y < 0 || y + h > client.y)
                continue;
            wxString drawing;
            int orientation = 0;
            shown(index, drawing, orientation);
            const int pictureAt = PaintLibraryRowNames(names, *library.FindElementByIndex(index), 0, h, 1);
            // Inside the row's black frame; the middle is the picture area's.
            ExpectCentredAndTurned(picture, wxRect(pictureAt + 2, y + 2, client.x - pictureAt - 4, h - 4), drawing,
                                   orientation, wxS("library window"));
            seen[index] = true;
        }
        sim.Char(WXK_DOWN);
        SettleEvents();
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), count) << "the arrow key scrolls every row into sight";

    // The printed pages at 10 dots a millimetre (unit: dots per screen pixel):
    // ten rows a page below the header, each picture after its names.
    CLibraryPrintout printout(library);
    ASSERT_EQ(printout.GetPageCount(), 2);
    const int dpi = 254;
    const wxSize a4(2100, 2970);
    const double unit = dpi / 96.0;
    const auto u = [unit](double v) { return static_cast<int>(v * unit); };
    const int rowHeight = (a4.y - u(100)) / 10;
    for (int page = 1; page <= 2; ++page) {
        const wxImage picture = PrintedPage(printout, page, a4, dpi, a4);
        for (int row = 0; row < 10 && (page - 1) * 10 + row < count; ++row) {
            const int index = (page - 1) * 10 + row;
            wxString drawing;
            int orientation = 0;
            shown(index, drawing, orientation);
            const int y = u(50) + row * rowHeight;
            const int pictureAt = PaintLibraryRowNames(names, *library.FindElementByIndex(index), 0, rowHeight, unit);
            ExpectCentredAndTurned(picture, wxRect(pictureAt + 2, y + 3, a4.x - pictureAt - 4, rowHeight - 4),
                                   drawing, orientation, wxString::Format(wxS("printed page %d"), page));
        }
    }
    ASSERT_TRUE(Manager().CloseDocument(document));
    Idle();
}

// The previews of the text viewer and of a library window open alike: over
// the middle of the program's window, whole on the screen, big enough for a
// page, wherever the window was left, and again so when a preview opens a
// second time. The same again under a window manager, in a display of its
// own, when one is installed.
TEST_F(LibraryViewTest, TheTextViewersPreviewOpensWhereTheLibrarysDoes)
{
    if (UnderWindowManager()) {
        ASSERT_TRUE(WaitForCondition(WindowManagerRuns, 5000)) << "the window manager did not start";
    }
    Frame().SetSize(420, 40, 860, 640);
    Idle();
    WaitForCondition([&] { return Frame().GetScreenRect().x > 200; }, 2000);
    const int display = wxDisplay::GetFromWindow(&Frame());
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxRect window = Frame().GetScreenRect();
    const wxPoint middle = window.GetPosition() + window.GetSize() / 2;
    auto previewRect = [&](const char* what) {
        SCOPED_TRACE(what);
        Command(ID_FILE_PRINT_PREVIEW);
        wxPreviewFrame* preview = LastTopLevel<wxPreviewFrame>();
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return wxRect();
        WaitForCondition([&] { return preview->IsShownOnScreen(); }, 2000);
        SettleEvents();
        const wxRect rect = preview->GetScreenRect();
        EXPECT_TRUE(screen.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_TRUE(rect.Contains(middle)) << "over the program's window, " << rect.x << "," << rect.y;
        EXPECT_GE(rect.width, screen.width / 2);
        EXPECT_GE(rect.height, screen.height / 2);
        preview->Close(true);
        SettleEvents();
        return rect;
    };

    const wxString deck = folder.File(wxS("deck.cir"));
    WriteBytes(deck, "* deck\r\nR1 1 0 1k\r\n.end\r\n");
    ASSERT_NE(CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), deck), nullptr);
    Idle();
    // Alike: the frames a window manager adds, known once a first window
    // showed them, may move a window by their width.
    auto expectAlike = [](const wxRect& a, const wxRect& b) {
        EXPECT_NEAR(a.x + a.width / 2, b.x + b.width / 2, 32);
        EXPECT_NEAR(a.y + a.height / 2, b.y + b.height / 2, 32);
    };
    const wxRect text = previewRect("text viewer");
    expectAlike(previewRect("text viewer again"), text);
    CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
    ASSERT_NE(library, nullptr);
    Idle();
    expectAlike(previewRect("library"), text);
    ASSERT_TRUE(Manager().CloseDocument(library));
    Idle();
}

TEST(PreviewPlacementUnderWindowManager, TheTextViewersPreviewOpensWhereTheLibrarysDoes)
{
    RunUnderWindowManager("LibraryViewTest.TheTextViewersPreviewOpensWhereTheLibrarysDoes",
                          {"LibraryViewTest.TheTextViewersPreviewOpensWhereTheLibrarysDoes"});
}

// The rows as the library window paints them: the current row's grey lies
// under its picture (no white box, no frame of the picture's own), a small
// symbol is shown at one pixel per unit and never enlarged, a very tall one
// at no less than 2 %, and names stand in columns of two in a row of 100 (a
// new column once the next line would stand below the row less 40), their
// widths measured with the description's font. The window also registers
// the clipboard format of library elements.
TEST_F(LibraryViewTest, RowsShowTheirPicturesOverTheRowScaledAsTheWindowsRuleSays)
{
    const wxString longName = wxS("ABCDEFGHIJKL");
    RectangleElement six;
    for (int i = 1; i <= 6; ++i)
        six.names.emplace_back(longName + wxString::Format(wxS("%d"), i), wxS("d"));
    six.width = 30;
    six.height = 10;
    CLibraryStore* rectangles = OpenRectangleLibrary(
        folder.File(wxS("rectangles")),
        {{{{wxS("A-SMALL"), wxS("small")}}, 40, 20}, six, {{{wxS("C-TALL"), wxS("tall")}}, 10, 10000}});
    // Rows of about 100 pixels, whatever place an earlier test left the window in.
    Frame().SetSize(wxRect(0, 0, 1200, 980));
    CLibraryDocument* document = ShowLibrary(rectangles);
    ASSERT_NE(document, nullptr);
    CLibraryView* view = View(*document);
    EXPECT_EQ(view->GetClipboardFormat().GetType(), wxDF_PRIVATE);
    EXPECT_EQ(view->GetClipboardFormat().GetId(), wxS("Tavro Symbol"));
    wxScrolledCanvas* rows = view->GetRowsWindow();
    CLibraryDoc& library = document->GetLibrary();
    ASSERT_EQ(library.GetCount(), 3);
    const int h = LibraryRowHeight(rows->GetClientSize().y);
    ASSERT_GE(h, 95) << "the window is tall enough for rows of about 100";
    const int width = rows->GetClientSize().x;

    // The first row chosen with a click: grey under and around its picture.
    ClickScreen(rows->ClientToScreen(wxPoint(20, h / 2)));
    ASSERT_EQ(library.GetCurrentElement(), 0);
    const wxImage picture = ClientPicture(rows);
    SaveScreenshot(rows, wxS("library-rows"));
    const wxColour grey(0xC0, 0xC0, 0xC0);
    for (const wxPoint& point : {wxPoint(250, h / 2), wxPoint(251, h / 2), wxPoint(width - 12, h / 2),
                                 wxPoint(300, h - 4)}) {
        const wxColour shown(picture.GetRed(point.x, point.y), picture.GetGreen(point.x, point.y),
                             picture.GetBlue(point.x, point.y));
        EXPECT_EQ(shown, grey) << point.x << "," << point.y;
    }
    // The 40 x 20 rectangle at 100 %, in the middle of what the names leave.
    const wxRect small = BoxOfColour(picture, wxRect(252, 2, width - 256, h - 4), *wxBLACK);
    EXPECT_NEAR(small.width, 41, 2);
    EXPECT_NEAR(small.height, 21, 2);
    EXPECT_NEAR(small.GetLeft() + small.width / 2, 250 + (width - 250) / 2, 3);

    // Six names, two to a column: nothing stands in the row's lowest quarter.
    const int sixTop = h;
    EXPECT_TRUE(BoxOfColour(picture, wxRect(2, sixTop + 76, 400, h - 79), *wxBLACK).IsEmpty());
    // The second column begins 30 after the widest name, measured as a description.
    wxBitmap scratch(10, 10);
    wxMemoryDC measure(scratch);
    measure.SetFont(LibraryRowFont(measure, false, 1));
    const int described = measure.GetTextExtent(longName + wxS("1")).x;
    measure.SetFont(LibraryRowFont(measure, true, 1));
    const int named = measure.GetTextExtent(longName + wxS("1")).x;
    ASSERT_GT(named - described, 6) << "the two fonts tell the rules apart";
    const wxRect second = BoxOfColour(picture, wxRect(5 + named + 2, sixTop + 2, 60, 40), *wxBLACK);
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NEAR(second.GetLeft(), 5 + described + 30, 3);

    // The tall one (10000 high) at 2 %: 200 pixels, more than its row.
    const int tallTop = 2 * h;
    const int middle = 250 + (width - 250) / 2;
    const wxRect tall = BoxOfColour(picture, wxRect(middle - 4, tallTop + 2, 9, h - 4), *wxBLACK);
    EXPECT_EQ(tall.height, h - 4) << "the line crosses the whole row";

    ASSERT_TRUE(Manager().CloseDocument(document));
    Idle();
}

}  // namespace
