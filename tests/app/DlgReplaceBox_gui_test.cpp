// "Найти и заменить" from a placed symbol's replace command: the filter typed
// as a person types it, a name clicked, every symbol of the sheet replaced
// with the old field values kept, and undo bringing the old symbols back.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "PreviewLibrary.h"
#include "ScreenPicture.h"
#include "app/dialogs/DlgReplaceBox.h"
#include "app/windows/DesignDocument.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolPlacement.h"

namespace {

// Fixture for the replace dialog: SetUp opens the starter library into store and sets both
// registry defaults to 0, so each test starts with scope 0 and the keep-fields box off; each test
// places symbols with Place and opens the dialog through a placed symbol's replace command.
class ReplaceBoxTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        // The assignment sits inside the assertion, so a library that fails to open ends SetUp
        // here, before the registry values are reset.
        ASSERT_NE(store = OpenStarterLibrary(), nullptr);
        // Starting from 0 is what lets the first test see the dialog write 1 to both values on OK.
        RegWriteInt(RegistryValue::ReplaceDefault, 0);
        RegWriteInt(RegistryValue::KeepOldFields, 0);
    }
    void TearDown() override
    {
        // Symbols placed or replaced by a test are discarded before the base fixture's own
        // teardown.
        DiscardChanges();
        LibrarySessionTest::TearDown();
    }

    // Makes the symbol through the placement tool for the element's first entry, adds it to the
    // sheet, then writes reference into field 0 and lays the fields out again, since the text
    // changed after the symbol was built.
    CDrawMethod* Place(CTavrinDoc& sheet, const char* name, double x, const char* reference)
    {
        CLibraryStoreNameSet* element = store->FindNameSetByName(wxString::FromUTF8(name));
        EXPECT_NE(element, nullptr);
        std::unique_ptr<CDrawingObject> tool = MakePlacementTool(sheet, *element->GetEntry(0));
        auto* symbol = dynamic_cast<CDrawMethod*>(tool.release());
        std::unique_ptr<CDrawMethod> owned(symbol);
        owned->placing = 0;
        // Moving by the difference puts the anchor a exactly at (x, 200): an anchor at (10, -5)
        // with x 100 moves by (90, 205).
        owned->Offset(x - owned->a.x, 200 - owned->a.y);
        CDrawMethod* placed = sheet.Add(std::move(owned));
        placed->GetFields()[0].value = wxString::FromUTF8(reference);
        placed->LayoutFields();
        return placed;
    }

    // Names in the sheet's object order, with objects that are not symbols skipped; the tests
    // compare whole vectors, so a replacement must keep each symbol at its place in the list.
    static std::vector<wxString> PlacedNames(CTavrinDoc& sheet)
    {
        std::vector<wxString> names;
        for (CDrawingObject* object : sheet.GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                names.push_back(symbol->GetSymbol()->GetName());
        return names;
    }

    static void ClickAt(const wxPoint& screen) { ClickScreen(screen); }
    static void Click(wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        ClickAt(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }

    CLibraryStore* store = nullptr;
};

TEST_F(ReplaceBoxTest, EverySymbolOfTheSheetTakesTheChosenNameKeepingItsFieldsAndUndoRestores)
{
    ASSERT_NE(Current(), nullptr);
    CTavrinDoc& sheet = *Current()->GetDesign().GetSheet(0);
    // The first resistor gets its own Value, and the replace command is run from it.
    CDrawMethod* first = Place(sheet, "R", 100, "R1");
    Place(sheet, "R", 300, "R2");
    Place(sheet, "C", 500, "C1");
    for (CDrawMethodField& field : first->GetFields())
        if (field.description == wxS("Value"))
            field.value = wxS("4k7");

    bool ran = false;
    // The callback runs once the dialog opened by the replace command below is on screen; ran
    // shows that it got that far.
    DialogOnScreen<CDlgReplaceBox> onScreen([&](CDlgReplaceBox& box) {
        // The symbol's own name is the filter, and its line is chosen.
        EXPECT_EQ(box.GetFilterCtrl()->GetValue(), wxS("R"));
        ASSERT_NE(box.GetChosenName(), nullptr);
        EXPECT_EQ(box.GetChosenName()->m_name, wxS("R"));

        // Typing a filter the chosen name does not match forgets it.
        box.GetFilterCtrl()->SetFocus();
        // Selecting the whole filter makes the typed text replace "R" instead of being added to
        // it.
        box.GetFilterCtrl()->SelectAll();
        wxUIActionSimulator sim;
        sim.Text("cpol");
        // Simulated keys arrive as events, so the test waits up to 2000 ms for the whole filter
        // before reading the list.
        ASSERT_TRUE(WaitForCondition([&] { return box.GetFilterCtrl()->GetValue() == wxS("cpol"); }, 2000));
        ASSERT_EQ(box.GetList()->GetCount(), 1u);
        EXPECT_EQ(box.GetChosenName(), nullptr);

        // Its line clicked, the scope and the box set with the mouse.
        ClickAt(box.GetList()->GetScreenRect().GetPosition() + wxPoint(30, 12));
        ASSERT_TRUE(WaitForCondition([&] { return box.GetChosenName() != nullptr; }, 1000));
        EXPECT_EQ(box.GetChosenName()->m_name, wxS("CPOL"));
        Click(box.FindWindow(CDlgReplaceBox::kAllId));
        Click(box.FindWindow(CDlgReplaceBox::kKeepFieldsId));
        EXPECT_EQ(box.GetReplaceScope(), 1);
        EXPECT_TRUE(box.GetKeepOldFields());
        SettleEvents();
        SaveScreenshot(&box, wxS("replace-dialog"));
        ran = true;
        Click(box.FindWindow(wxID_OK));
    });
    // Opens the dialog modally from the first symbol's anchor; the call returns after OK.
    first->OnContextCommand(CDrawMethod::kReplaceCommand, first->a);
    ASSERT_TRUE(ran);

    // The capacitor keeps its name while both resistors take CPOL, in their old order.
    EXPECT_EQ(PlacedNames(sheet), (std::vector<wxString>{wxS("CPOL"), wxS("CPOL"), wxS("C")}));
    auto* replaced = dynamic_cast<CDrawMethod*>(sheet.GetObjects().front());
    ASSERT_NE(replaced, nullptr);
    // The front object is the replaced first resistor, so "4k7" can only come from its own old
    // field.
    EXPECT_EQ(replaced->FindFieldValue(wxS("Value"), false), wxS("4k7")) << "the old value is kept";
    // The scope and the keep-fields box chosen in the dialog are stored as the next defaults.
    EXPECT_EQ(RegReadInt(RegistryValue::ReplaceDefault, 0), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::KeepOldFields, 0), 1);

    // One undo brings back both resistors, so the whole replacement is a single undo step.
    sheet.Undo(true);
    EXPECT_EQ(PlacedNames(sheet), (std::vector<wxString>{wxS("R"), wxS("R"), wxS("C")}));
}

TEST_F(ReplaceBoxTest, CancelChangesNothing)
{
    CTavrinDoc& sheet = *Current()->GetDesign().GetSheet(0);
    CDrawMethod* symbol = Place(sheet, "R", 100, "R1");
    // Counted after placing, so an equal count afterwards shows that Cancel added no undo level.
    const size_t levels = sheet.GetUndoLevelCount();
    // Queued before the modal loop starts, the call runs inside it, finds the open dialog among
    // the top-level windows and cancels it.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* box = dynamic_cast<CDlgReplaceBox*>(window))
                box->EndModal(wxID_CANCEL);
    });
    symbol->OnContextCommand(CDrawMethod::kReplaceCommand, symbol->a);
    EXPECT_EQ(PlacedNames(sheet), std::vector<wxString>{wxS("R")});
    EXPECT_EQ(sheet.GetUndoLevelCount(), levels);
}

// The preview shows the chosen name's drawing on white inside the window's
// own border, with no frame of its own, and never enlarges a small symbol
// beyond one pixel per unit.
TEST_F(ReplaceBoxTest, ThePreviewShowsASmallSymbolAtItsOwnSizeWithoutAFrame)
{
    // One element, A-SMALL, drawn as a 40 by 20 rectangle.
    OpenRectangleLibrary(folder.File(wxS("rectangles")), {{{{wxS("A-SMALL"), wxS("small")}}, 40, 20}});
    CTavrinDoc& sheet = *Current()->GetDesign().GetSheet(0);
    CDrawMethod* symbol = Place(sheet, "R", 100, "R1");
    bool ran = false;
    const auto look = [&](CDlgReplaceBox* box) {
        box->GetFilterCtrl()->SetFocus();
        box->GetFilterCtrl()->SelectAll();
        wxUIActionSimulator sim;
        sim.Text("a-small");
        ASSERT_TRUE(WaitForCondition([&] { return box->GetList()->GetCount() == 1u; }, 2000));
        ClickAt(box->GetList()->GetScreenRect().GetPosition() + wxPoint(30, 12));
        ASSERT_TRUE(WaitForCondition([&] { return box->GetChosenName() != nullptr; }, 1000));
        wxWindow* preview = box->GetPreview();
        const wxSize size = preview->GetClientSize();
        const wxImage picture = ClientPicture(preview);
        SaveScreenshot(box, wxS("replace-dialog-small"));
        // The search skips the client area's outermost pixel on each side.
        const wxRect drawn = BoxOfColour(picture, wxRect(1, 1, size.x - 2, size.y - 2), *wxBLACK);
        // At one pixel per unit a 40-unit rectangle covers 41 pixels, counting both edges; 20
        // units cover 21.
        EXPECT_NEAR(drawn.width, 41, 2);
        EXPECT_NEAR(drawn.height, 21, 2);
        // The drawing's horizontal middle must sit within 3 pixels of the client area's.
        EXPECT_NEAR(drawn.GetLeft() + drawn.width / 2, size.x / 2, 3);
        // The client area's edge is white (its corners are the border's round ones).
        for (const wxRect& edge : {wxRect(4, 0, size.x - 8, 1), wxRect(0, 4, 1, size.y - 8),
                                   wxRect(4, size.y - 1, size.x - 8, 1), wxRect(size.x - 1, 4, 1, size.y - 8)})
            EXPECT_EQ(PixelsOfColour(picture.GetSubImage(edge), *wxWHITE, 8), edge.width * edge.height);
        ran = true;
    };
    DialogOnScreen<CDlgReplaceBox> onScreen([&](CDlgReplaceBox& box) {
        look(&box);
    });
    symbol->OnContextCommand(CDrawMethod::kReplaceCommand, symbol->a);
    ASSERT_TRUE(ran);
}

// An element stored turned, upside down or mirrored is previewed centred and
// turned as it will be placed: the names found by typing, each chosen in turn
// with the arrow key as a person goes down the list.
TEST_F(ReplaceBoxTest, EveryStoredOrientationIsPreviewedCentred)
{
    // The resistor's drawing from the starter library and kLDrawing are each stored in every
    // orientation in a library named turned.
    const std::string resistor = StarterLibraryDrawing(wxS("R"));
    ASSERT_FALSE(resistor.empty());
    ASSERT_NE(OpenOrientedLibrary(folder.File(wxS("turned")), {{wxS("R"), resistor}, {wxS("L"), kLDrawing}}),
              nullptr);
    CTavrinDoc& sheet = *Current()->GetDesign().GetSheet(0);
    CDrawMethod* symbol = Place(sheet, "R", 100, "R1");
    int looked = 0;
    DialogOnScreen<CDlgReplaceBox> onScreen([&](CDlgReplaceBox& box) {
        box.GetFilterCtrl()->SetFocus();
        box.GetFilterCtrl()->SelectAll();
        wxUIActionSimulator sim;
        sim.Text("turned");
        // Each drawing gives kOrientationCount names, so the list must hold twice that many.
        ASSERT_TRUE(WaitForCondition([&] { return box.GetList()->GetCount() == 2u * kOrientationCount; }, 2000));
        // The list is sorted: the L's eight, then the resistor's.
        ClickAt(box.GetList()->GetScreenRect().GetPosition() + wxPoint(30, 12));
        for (const wxString drawing : {wxS("L"), wxS("R")})
            for (int orientation = 0; orientation < kOrientationCount; ++orientation) {
                const wxString name = OrientedName(drawing, orientation);
                // The click selects the first line; every later name is reached with one press of
                // the down arrow.
                if (looked > 0) {
                    sim.Char(WXK_DOWN);
                    SettleEvents();
                }
                ASSERT_TRUE(WaitForCondition(
                    [&] { return box.GetChosenName() && box.GetChosenName()->m_name == name; }, 1000))
                    << name;
                wxWindow* preview = box.GetPreview();
                const wxSize size = preview->GetClientSize();
                // The check leaves out a 4-pixel margin on each side.
                ExpectCentredAndTurned(ClientPicture(preview), wxRect(4, 4, size.x - 8, size.y - 8), drawing,
                                       orientation, wxS("replace dialog"));
                ++looked;
            }
        // Cancel, so only the previews were looked at and nothing is replaced.
        box.EndModal(wxID_CANCEL);
    });
    symbol->OnContextCommand(CDrawMethod::kReplaceCommand, symbol->a);
    // Every line of both drawings was chosen and checked.
    EXPECT_EQ(looked, 2 * kOrientationCount);
}

}  // namespace
