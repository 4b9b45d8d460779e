// What a paste, an import or a picture insertion leaves when it is never
// dropped, as a person meets it with two designs open: Ctrl+V, Ctrl+I or
// Вставить рисунок, the block carried with the mouse, then Esc, a right
// click, the other design brought to the front and back, or Ctrl+Z. The
// design is left exactly as before: its sheet, its options (the other
// design's units and analysis step go again), its mark and its undo history.
//
// Also here: a block pasted or imported into a symbol drawing keeps the
// drawing's origin, through undo and redo; a copy from a symbol drawing
// carries the origin only with its marker, and a marker pasted into a design
// sheet leaves no marker there.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/docmdi.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "app/AppEditorServices.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "model/PictureSamples.h"
#include "model/StreamClipboard.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"

namespace {

// Input on the sheet in front, as a person gives it.
class SheetHands {
public:
    explicit SheetHands(std::function<wxPoint(const CDoublePoint&)> toScreen) : m_toScreen(std::move(toScreen)) {}
    void MoveTo(const CDoublePoint& p) const
    {
        wxUIActionSimulator sim;
        sim.MouseMove(m_toScreen(p));
        SettleEvents();
    }
    void Click(const CDoublePoint& p, wxMouseButton button = wxMOUSE_BTN_LEFT) const
    {
        MoveTo(p);
        wxUIActionSimulator sim;
        sim.MouseClick(button);
        SettleEvents();
    }

private:
    std::function<wxPoint(const CDoublePoint&)> m_toScreen;
};

// The place of the document's window in the Окно menu: the tabs in the order they opened.
int WindowPlace(CMainFrame& frame, wxDocument* document)
{
    int place = 0;
    for (wxWindow* child : frame.GetClientWindow()->GetChildren()) {
        auto* window = dynamic_cast<wxMDIChildFrame*>(child);
        if (!window)
            continue;
        if (document && document->GetFirstView() && window == document->GetFirstView()->GetFrame())
            return place;
        ++place;
    }
    ADD_FAILURE() << "the document has no window";
    return 0;
}

class CarriedBlockTest : public ScratchSessionTest {
protected:
    void TearDown() override
    {
        m_editor->GetServices().SetContextMenuAnswer(nullptr);
        ScratchSessionTest::TearDown();
    }

    SheetHands Hands()
    {
        return SheetHands([this](const CDoublePoint& p) { return SheetPointOnScreen(p); });
    }
    static void Press(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }

    // The sheet as a save writes it (only the resources its objects use),
    // and its place in the undo history.
    struct Kept {
        std::string written;
        std::size_t levels = 0;
        unsigned current = 0;
        bool canUndo = false;
        bool operator==(const Kept&) const = default;
    };
    Kept Now()
    {
        Sheet()->GetOptions().ClearUsedFlags();
        return {SavedXml(), Sheet()->GetUndoLevelCount(), Sheet()->GetCurrentUndoLevel(), Sheet()->CanUndo()};
    }
    bool Carrying()
    {
        return Sheet()->GetTool() && Sheet()->GetTool()->GetKind() == KIND_BLOCK_TOOL && Sheet()->HasSelection();
    }
    // The design's window brought in front by its item of the Окно menu.
    void WindowInFront(CDesignDocument* expected)
    {
        Command(ID_WINDOW_FIRST + WindowPlace(Frame(), expected));
        ASSERT_TRUE(WaitForCondition([&] { return Current() == expected; }, 3000)) << "the window did not come in front";
        Frame().Raise();
        SettleEvents();
    }
    // F2, a click at each end, Esc.
    void DrawWire(const CDoublePoint& from, const CDoublePoint& to)
    {
        View()->CenterOn((from.x + to.x) / 2, (from.y + to.y) / 2);
        SettleEvents();
        const std::size_t before = Sheet()->GetObjectCount();
        Press(WXK_F2);
        Hands().Click(from);
        Hands().Click(to);
        Press(WXK_ESCAPE);
        ASSERT_GT(Sheet()->GetObjectCount(), before) << "no wire drawn";
    }
};

// A copy of a design in inches and with another analysis step.
std::string InOtherUnits(std::string design)
{
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<UNITS>0</UNITS>", "<UNITS>1</UNITS>"},
                                   {"<mTSTEP>5.000000000000e-08</mTSTEP>", "<mTSTEP>7.000000000000e-08</mTSTEP>"}}) {
        const std::size_t at = design.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            design.replace(at, from.size(), to);
    }
    return design;
}

struct Way {
    const char* what;
    std::function<void()> run;
};

TEST_F(CarriedBlockTest, WhatIsNeverDroppedLeavesTheDesignAsItWas)
{
    OpenExampleInFolder(wxS("filter.dsn"));
    CDesignDocument* mine = Current();
    const wxString inches = folder.File(wxS("inches.dsn"));
    WriteBytes(inches, InOtherUnits(ReadBytes(folder.File(wxS("filter.dsn")))));
    WriteBytes(folder.File(wxS("photo.png")), [] {
        const std::vector<BYTE> png = picture_samples::MakePng(40, 30);
        return std::string(png.begin(), png.end());
    }());
    // The other design, in the window after this one: its objects on the clipboard.
    ASSERT_NE(Manager().CreateDocument(inches, wxDOC_SILENT), nullptr);
    Idle();
    CDesignDocument* other = Current();
    ASSERT_NE(other, mine);
    Frame().Raise();
    SettleEvents();
    Press('a', wxMOD_CONTROL);
    Press('c', wxMOD_CONTROL);
    WindowInFront(mine);
    ASSERT_EQ(Sheet()->GetOptions().GetUnits(), 0);

    const CDoublePoint away(1300, 800);
    const std::vector<Way> starts = {
        {"Ctrl+V", [&] { Press('v', wxMOD_CONTROL); }},
        {"Ctrl+I of the other design", [&] {
             FileDialogAnswers dialogs({inches});
             Press('i', wxMOD_CONTROL);
         }},
        {"Правка > Вставить рисунок", [&] {
             FileDialogAnswers dialogs({folder.File(wxS("photo.png"))});
             Command(ID_INSERT_PICTURE);
         }},
    };
    int menus = 0;
    m_editor->GetServices().SetContextMenuAnswer([&](int, wxMenu&) {
        ++menus;
        return 0;
    });
    const std::vector<Way> ends = {
        {"Esc", [&] { Press(WXK_ESCAPE); }},
        {"a right click", [&] { Hands().Click(away, wxMOUSE_BTN_RIGHT); }},
        {"the other design in front and back", [&] {
             WindowInFront(other);
             WindowInFront(mine);
         }},
        {"Ctrl+Z", [&] { Press('z', wxMOD_CONTROL); }},
    };

    View()->CenterOn(away.x, away.y);
    SettleEvents();
    const Kept before = Now();
    ExpectMarked(false, "opened");
    ASSERT_FALSE(before.canUndo);
    for (const Way& start : starts)
        for (const Way& end : ends) {
            SCOPED_TRACE(std::string(start.what) + ", carried, " + end.what);
            const std::size_t objects = Sheet()->GetObjectCount();
            start.run();
            ASSERT_TRUE(WaitForCondition([&] { return Carrying(); }, 3000)) << "nothing carried";
            Hands().MoveTo(away);
            ASSERT_GT(Sheet()->GetObjectCount(), objects);
            end.run();
            ASSERT_TRUE(WaitForCondition([&] { return !Carrying(); }, 3000)) << "still carried";
            EXPECT_EQ(Sheet()->GetObjectCount(), objects);
            EXPECT_EQ(Sheet()->GetOptions().GetUnits(), 0) << "the other design's units stayed";
            EXPECT_TRUE(Now() == before) << "the sheet, its options or its history changed";
            ExpectMarked(false, "never dropped");
        }

    // After an edit: one Ctrl+Z after a paste never dropped takes back the edit;
    // Ctrl+Z while the paste is carried takes back the paste alone.
    DrawWire({1250, 700}, {1400, 700});
    const Kept edited = Now();
    for (const Way& end : {ends[0], ends[3]}) {
        SCOPED_TRACE(end.what);
        Press('v', wxMOD_CONTROL);
        ASSERT_TRUE(WaitForCondition([&] { return Carrying(); }, 3000)) << "nothing carried";
        Hands().MoveTo(away);
        end.run();
        EXPECT_TRUE(Now() == edited) << "the edit before the paste went with it";
        ExpectMarked(true, "the wire drawn");
    }
    Press('z', wxMOD_CONTROL);
    const Kept back = Now();
    EXPECT_TRUE(back.written == before.written && back.current == before.current) << "one Ctrl+Z did not take back the wire";
    ExpectMarked(false, "the wire taken back");
}

// A library of the test's own, opened in its window; the new element's window in front.
class SymbolDrawingBlockTest : public LibrarySessionTest {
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
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }
    SheetHands Hands()
    {
        return SheetHands([this](const CDoublePoint& p) { return SheetPointOnScreen(p); });
    }
    static void Press(int key, int modifiers = wxMOD_NONE) { PressKey(key, modifiers); }
    CDrawingObject* FirstOfKind(int kind)
    {
        for (CDrawingObject* o : Sheet()->GetObjects())
            if (o->GetKind() == kind)
                return o;
        return nullptr;
    }
    bool Carrying() { return Sheet()->GetTool() && Sheet()->GetTool()->GetKind() == KIND_BLOCK_TOOL; }
    // The document's window brought in front by its item of the Окно menu.
    void WindowInFront(wxDocument* expected)
    {
        Command(ID_WINDOW_FIRST + WindowPlace(Frame(), expected));
        ASSERT_TRUE(WaitForCondition([&] { return Manager().GetCurrentDocument() == expected; }, 3000))
            << "the window did not come in front";
        Frame().Raise();
        SettleEvents();
    }
    // The design bytes the clipboard holds.
    static std::string ClipboardDesign()
    {
        wxClipboardLocker open;
        if (!open)
            return {};
        CStreamClipboard stream;
        if (!stream.GetFromClipboard(CStreamClipboard::DesignFormat()))
            return {};
        return std::string(stream.View());
    }
    // The drawing's origin as its rulers measure from it, and its marker.
    struct Origin {
        bool set = false;
        CDoublePoint at;
        int markers = 0;
        bool operator==(const Origin&) const = default;
    };
    Origin OriginNow()
    {
        Origin origin;
        origin.set = Sheet()->GetOptions().IsOriginSet();
        origin.at = Sheet()->GetOptions().GetOrigin();
        origin.markers = CountOfKind(*Sheet(), KIND_ORIGIN);
        return origin;
    }

    CLibraryStore* store = nullptr;
};

TEST_F(SymbolDrawingBlockTest, ABlockBroughtInKeepsTheOriginAndTheOriginTravelsOnlyWithItsMarker)
{
    // A design with a wire on the clipboard, and another to import.
    OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
    CDesignDocument* design = Current();
    ASSERT_NE(design, nullptr);
    const std::size_t designObjects = Sheet()->GetObjectCount();
    WriteBytes(folder.File(wxS("other.dsn")), ReadBytes(folder.File(wxS("filter.dsn"))));

    CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
    auto* libraryView = library ? dynamic_cast<CLibraryView*>(library->GetFirstView()) : nullptr;
    ASSERT_NE(libraryView, nullptr);
    ASSERT_TRUE(WaitForCondition([&] { return libraryView->GetRowsWindow()->IsShownOnScreen(); }, 3000));
    Command(ID_LIBRARY_NEW_ELEMENT);
    ASSERT_TRUE(Current() && Current()->FindSymbol()) << "no element window";
    wxDocument* element = Current();
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 3000));
    SettleEvents();

    // A box, and the origin set at its corner.
    Command(ID_TOOL_RECTANGLE);
    DragOnSheet({100, 100}, {200, 160});
    Press(WXK_ESCAPE);
    ASSERT_NE(FirstOfKind(KIND_RECTANGLE), nullptr) << "no box drawn";
    Command(ID_TOOL_ORIGIN);
    Hands().Click({200, 160});
    Press(WXK_ESCAPE);
    const Origin origin = OriginNow();
    ASSERT_TRUE(origin.set) << "no origin set";
    ASSERT_EQ(origin.markers, 1);

    // A wire of the design pasted, and a design imported, each dropped: the
    // origin stays, and undo and redo keep it.
    const std::vector<Way> blocks = {
        {"a wire of the design, Ctrl+C, Ctrl+V here", [&] {
             WindowInFront(design);
             Sheet()->UnselectAll();
             CDrawingObject* wire = FirstOfKind(KIND_WIRE);
             ASSERT_NE(wire, nullptr);
             View()->CenterOn((wire->a.x + wire->b.x) / 2, (wire->a.y + wire->b.y) / 2);
             SettleEvents();
             Hands().Click({(wire->a.x + wire->b.x) / 2, (wire->a.y + wire->b.y) / 2});
             ASSERT_EQ(Sheet()->GetSelection().size(), 1u) << "the click did not pick the wire";
             Press('c', wxMOD_CONTROL);
             WindowInFront(element);
             Press('v', wxMOD_CONTROL);
         }},
        {"Файл > Импорт of a design without an origin", [&] {
             FileDialogAnswers dialogs({folder.File(wxS("other.dsn"))});
             Command(ID_IMPORT);
         }},
    };
    for (const Way& block : blocks) {
        SCOPED_TRACE(block.what);
        block.run();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitForCondition([&] { return Carrying(); }, 3000)) << "nothing carried";
        Hands().MoveTo({300, 250});
        Hands().Click({300, 250});
        ASSERT_FALSE(Carrying()) << "not dropped";
        EXPECT_TRUE(OriginNow() == origin) << "the block moved the origin";
        Press('z', wxMOD_CONTROL);
        EXPECT_TRUE(OriginNow() == origin) << "undo lost the origin";
        Press('y', wxMOD_CONTROL);
        EXPECT_TRUE(OriginNow() == origin) << "redo lost the origin";
        Press('z', wxMOD_CONTROL);
        EXPECT_TRUE(OriginNow() == origin);
    }

    // A copy of the box alone carries no origin; with everything selected it does.
    Press(WXK_ESCAPE);
    Sheet()->UnselectAll();
    CDrawingObject* box = FirstOfKind(KIND_RECTANGLE);
    ASSERT_NE(box, nullptr);
    View()->CenterOn(100, 130);
    SettleEvents();
    Hands().Click({100, 130});
    ASSERT_EQ(Sheet()->GetSelection().size(), 1u) << "the click did not pick the box's side";
    Press('c', wxMOD_CONTROL);
    EXPECT_EQ(ClipboardDesign().find("<ORIGIN"), std::string::npos) << "the box alone carried the origin";
    Press('a', wxMOD_CONTROL);
    Press('c', wxMOD_CONTROL);
    EXPECT_NE(ClipboardDesign().find("<ORIGIN"), std::string::npos) << "the marker did not carry the origin";

    // Pasted into a design sheet, the marker stays behind: none there to see or pick.
    WindowInFront(design);
    Press('v', wxMOD_CONTROL);
    ASSERT_TRUE(WaitForCondition([&] { return Carrying(); }, 3000)) << "nothing carried";
    Hands().MoveTo({1300, 800});
    Hands().Click({1300, 800});
    EXPECT_GT(Sheet()->GetObjectCount(), designObjects) << "nothing pasted";
    EXPECT_EQ(CountOfKind(*Sheet(), KIND_ORIGIN), 0) << "a marker nobody sees joined the design sheet";
}

}  // namespace
