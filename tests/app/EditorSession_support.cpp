/*
 * Implements the session fixtures: Start makes a headless CEditor, waits until its main window is
 * mapped and drawn, and Stop destroys it and runs what that leaves. Current, View and Sheet follow
 * the document manager's current document down to its shown sheet, each null when the step before
 * is, so helpers that dereference them, such as SheetNow, need an open sheet. Screen helpers turn
 * design points into screen points through the view's active transform and drive real pointer
 * input. Each fixture's TearDown clears every modified mark before closing, so no save question
 * appears.
 */
#include "EditorSession.h"

#include "app/windows/EditorRun.h"
#include "app/windows/TavrinDocManager.h"

#include "DialogAnswer.h"
#include "EditorWindows.h"
#include "WindowManagerRun.h"
#include "WindowStacking.h"

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/dialogs/DlgLibraryBox.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/TavrinRegistry.h"
#include "model/Transform.h"
#include "objects/DrawingObject.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "objects/SheetTestSupport.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

void EditorSessionTest::Start(const wxString& design)
{
    // Assigning destroys any editor left from an earlier Start after the new one is made.
    m_editor = std::make_unique<CEditor>();
    CStartOptions options;
    options.design = design;
    options.headless = true;
    ASSERT_TRUE(m_editor->Start(options));
    // Runs the pending and idle events the start queued before the window checks below.
    Idle();
    // A window manager maps the main window and gives it its size in its own
    // time: a test begins once the window is on the display as the window
    // manager left it. (Earlier, a press could not take the mouse, and the
    // sheet's size changed under a test that had measured it.)
    if (Frame().IsShown()) {
        // WaitForCondition multiplies its limit by five, so this waits up to 10 s before failing.
        ASSERT_TRUE(WaitForCondition([this] { return MappedOnDisplay(Frame()); }, 2000))
            << "the main window did not come on the display";
        ASSERT_TRUE(WaitForWindowManager()) << "the window manager did not answer";
        Idle();
        // The size the window manager gave is laid out and painted at the next frame; waiting for
        // it keeps later measurements of the sheet stable.
        WaitForFrame(Frame());
    }
}

void EditorSessionTest::Stop()
{
    m_editor.reset();
    // Idle runs after the reset so windows the editor's destruction scheduled for deletion are
    // gone before the next test.
    Idle();
}

void EditorSessionTest::Idle() { HandleOwnEvents(); }

void EditorSessionTest::OpenExampleCopy(const wxString& name, const wxString& copyPath)
{
    // The bytes are copied first, so the document opened is the copy and saving it never touches
    // the example.
    WriteBytes(copyPath, ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + name));
    ASSERT_NE(Manager().CreateDocument(copyPath, wxDOC_SILENT), nullptr);
    Idle();
}

CTavrinView* EditorSessionTest::OpenExample(const char* name)
{
    const wxString path = wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString::FromUTF8(name);
    if (!Manager().CreateDocument(path, wxDOC_SILENT))
        return nullptr;
    Idle();
    // Null also when the opened document is not a CDesignDocument or its first view is not a
    // CTavrinView.
    return View();
}

CDesignDocument* EditorSessionTest::Current()
{
    return dynamic_cast<CDesignDocument*>(Manager().GetCurrentDocument());
}

void EditorSessionTest::ExpectMarked(bool marked, const char* when)
{
    SCOPED_TRACE(when);
    Idle();
    const wxString name = Current()->GetUserReadableName();
    // For a design named "filter.dsn" that is marked, the expected title is "filter.dsn * -
    // Pelmar"; unmarked, "filter.dsn - Pelmar".
    EXPECT_EQ(Frame().GetTitle(), name + (marked ? wxS(" *") : wxS("")) + wxS(" - Pelmar"));
    auto* child = dynamic_cast<wxDocMDIChildFrame*>(View()->GetFrame());
    // A failed assertion ends this function before the modified flag is checked.
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTitle().EndsWith(wxS(" *")), marked) << child->GetTitle();
    EXPECT_EQ(Current()->IsModified(), marked);
}

int EditorSessionTest::FindingMarkers(CDesignDocument* document)
{
    int count = 0;
    for (CTavrinDoc* sheet : document->GetDesign().GetSheets())
        for (CDrawingObject* object : sheet->GetObjects())
            count += object->GetKind() == KIND_ERROR;
    return count;
}

CTavrinView* EditorSessionTest::View()
{
    return Current() ? dynamic_cast<CTavrinView*>(Current()->GetFirstView()) : nullptr;
}

CTavrinDoc* EditorSessionTest::Sheet()
{
    return View() ? View()->GetCurrentSheet() : nullptr;
}

EditorSessionTest::SheetState EditorSessionTest::SheetNow()
{
    // Needs a current sheet: Sheet() is dereferenced without a check.
    return {SavedXml(), Sheet()->GetSelection().size(), Sheet()->GetUndoLevelCount(), Sheet()->GetCurrentUndoLevel()};
}

std::string EditorSessionTest::SavedXml() { return SheetXml(*Sheet()); }

wxPoint EditorSessionTest::SheetPointOnScreen(const CDoublePoint& p)
{
    const CPoint d = View()->GetActiveTransform()->DesignToDevice(p);
    // The transform gives coordinates relative to the view window's client area, hence
    // ClientToScreen.
    return View()->GetWindow()->ClientToScreen(wxPoint(d.x, d.y));
}

void EditorSessionTest::DragOnSheet(const CDoublePoint& from, const CDoublePoint& to)
{
    DragDesignPoints(from, to, [this](const CDoublePoint& p) { return SheetPointOnScreen(p); });
}

bool EditorSessionTest::IsOnShownSheet(const CDoublePoint& p)
{
    const wxPoint screen = SheetPointOnScreen(p);
    if (!View()->GetWindow()->GetScreenRect().Contains(screen))
        return false;
    // Not under a window in front of the sheet (the property window).
    for (wxWindow* top : wxTopLevelWindows)
        if (top != &Frame() && top->IsShown() && top->GetScreenRect().Contains(screen))
            return false;
    return true;
}

CDoublePoint EditorSessionTest::EmptySheetPointNear(const CDoublePoint& p)
{
    // Picking reaches some pixels whatever the zoom: the distance is measured on the screen.
    const double pixelsPerUnit = std::abs(SheetPointOnScreen(CDoublePoint(p.x + 100, p.y)).x -
                                          SheetPointOnScreen(p).x) / 100.0;
    // Rings of 30, 45 ... 285 pixels (18 rings) in six directions give 108 candidates, nearest
    // rings first; at 2.5 pixels per unit the first ring lies 12 units away.
    for (double pixels = 30; pixels < 300; pixels += 15)
        for (const CDoublePoint step : {CDoublePoint(0, -1), CDoublePoint(0, 1), CDoublePoint(-1, 0),
                                        CDoublePoint(1, 0), CDoublePoint(1, 1), CDoublePoint(-1, -1)}) {
            // The lower bound keeps the division finite when a zoom maps 100 units to no pixels.
            const double d = pixels / std::max(pixelsPerUnit, 1e-6);
            const CDoublePoint q(p.x + step.x * d, p.y + step.y * d);
            // Nothing near, nor any object's box around it (a symbol takes a
            // click anywhere in its box).
            double nearest = std::numeric_limits<double>::max();
            for (CDrawingObject* object : Sheet()->GetObjects()) {
                nearest = std::min(nearest, object->Distance(q));
                const CDoubleRect box = object->ComputeBounds();
                // min and max accept a box whose corners come in either order.
                if (q.x >= std::min(box.left, box.right) && q.x <= std::max(box.left, box.right) &&
                    q.y >= std::min(box.top, box.bottom) && q.y <= std::max(box.top, box.bottom))
                    nearest = 0;
            }
            // The point must be more than 25 screen pixels from every object; at 2.5 pixels per
            // unit that is more than 10 design units.
            if (nearest * pixelsPerUnit > 25 && IsOnShownSheet(q))
                return q;
        }
    ADD_FAILURE() << "no empty point of the sheet near " << p.x << "," << p.y << " on the screen";
    // After the non-fatal failure the caller gets p itself back and goes on.
    return p;
}

void EditorSessionTest::DiscardChanges()
{
    // Each sheet's own saved mark is cleared as well as the document's modified flag.
    for (wxDocument* document : Manager().GetDocumentsVector()) {
        if (auto* design = dynamic_cast<CDesignDocument*>(document))
            for (int i = 0; i < design->GetSheets().GetSheetCount(); ++i)
                if (CTavrinDoc* sheet = design->GetSheets().GetSheet(i))
                    sheet->MarkSaved();
        document->Modify(false);
    }
}

void EditorSessionTest::CloseWithoutSaving()
{
    DiscardChanges();
    // true forces the close.
    Manager().CloseDocuments(true);
    Idle();
}

void EditorSessionTest::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&Frame());
    // The event goes through the main frame's handler, as a menu item or a key sends it.
    Frame().GetEventHandler()->ProcessEvent(event);
    Idle();
}

EditorSessionTest::ItemState EditorSessionTest::State(int id)
{
    wxFrame* window = &Frame();
    if (wxDocument* document = Manager().GetCurrentDocument()) {
        // With a document open, the menus of its first view's frame are the ones shown; the
        // document must have a view.
        if (auto* child = dynamic_cast<wxFrame*>(document->GetFirstView()->GetFrame()))
            window = child;
    }
    // Runs the update handlers recursively, so the item's enabled and checked states are current
    // when read below.
    window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ItemState state;
    if (wxMenuItem* item = window->GetMenuBar()->FindItem(id)) {
        state.found = true;
        state.enabled = item->IsEnabled();
        // A plain item never counts as checked.
        state.checked = item->IsCheckable() && item->IsChecked();
    }
    return state;
}

// Needs the manager to hold a run; SetStudyAdviceShown below checks for null instead.
CEditorRun& EditorSessionTest::Run() { return *CTavrinDocManager::RunOf(m_editor->GetDocManager()); }

CFindingsDisplay& EditorSessionTest::Findings() { return Run().GetFindings(); }

void SetStudyAdviceShown(CEditor& editor, bool shown)
{
    if (CEditorRun* run = CTavrinDocManager::RunOf(editor.GetDocManager()))
        run->SetStudyAdviceShown(shown);
}

std::vector<wxString> ExampleDesigns()
{
    wxArrayString files;
    wxDir::GetAllFiles(wxS(PELMAR_SOURCE_DIR "/examples"), &files, wxS("*.dsn"), wxDIR_FILES);
    std::vector<wxString> names;
    for (const wxString& file : files)
        names.push_back(wxFileName(file).GetFullName());
    std::sort(names.begin(), names.end());
    return names;
}

void ScratchSessionTest::SetUp()
{
    EditorSessionTest::SetUp();
    SetStudyAdviceShown(*m_editor, true);
    // In front, so clicks on the screen reach the editor's windows.
    Frame().Raise();
}

void ScratchSessionTest::TearDown()
{
    CloseWithoutSaving();
    EditorSessionTest::TearDown();
}

void ScratchSessionTest::OpenExampleInFolder(const wxString& name)
{
    OpenExampleCopy(name, folder.File(name));
    // OpenExampleCopy's assertions end only that function; this fatal check ends the test when
    // nothing opened.
    ASSERT_NE(Sheet(), nullptr);
    Frame().Raise();
    // After the raise, so screen places hold when the test begins.
    SettleLayout();
}

void FilterSessionTest::SetUp()
{
    ScratchSessionTest::SetUp();
    OpenExampleInFolder(wxS("filter.dsn"));
}

void NewDesignSessionTest::SetUp()
{
    Start();
    SetStudyAdviceShown(*m_editor, true);
    // An empty path with wxDOC_NEW makes a new, unsaved design.
    ASSERT_NE(Manager().CreateDocument(wxString(), wxDOC_NEW), nullptr);
    Idle();
    ASSERT_NE(Sheet(), nullptr);
}

void NewDesignSessionTest::TearDown()
{
    // Nothing asks about saving: what the tests changed is thrown away.
    DiscardChanges();
    // No Idle here: Stop runs the events left after the editor is gone.
    Manager().CloseDocuments(true);
    Stop();
}

void LibrarySessionTest::SetUp()
{
    CRegistry::CloseProgramKey();
    // Reopening the settings key makes the editor read its values afresh rather than what an
    // earlier test left.
    CRegistry::OpenProgramKey();
    EditorSessionTest::SetUp();
    // Libraries the editor opened at start are dropped after it starts, so only the test's own
    // count.
    DeleteOpenLibraries();
    saved = RegReadString(RegistryValue::Libraries, wxString());
}

void LibrarySessionTest::TearDown()
{
    // Written back while the editor still runs, before TearDown stops it.
    RegWriteString(RegistryValue::Libraries, saved);
    EditorSessionTest::TearDown();
    DeleteOpenLibraries();
}

CLibraryStore* LibrarySessionTest::OpenStarterLibrary()
{
    auto basic = std::make_unique<CLibraryDb>();
    const bool created = basic->Create(folder.File(wxS("basic")));
    EXPECT_TRUE(created);
    if (!created)
        return nullptr;
    const int imported = basic->ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml"));
    // Basic.xml is expected to give 15 parts; any other count returns null, and the library is
    // destroyed with its pointer, never added.
    EXPECT_EQ(imported, 15);
    return imported == 15 ? AddOpenLibrary(std::move(basic)) : nullptr;
}

CLibraryDb* LibrarySessionTest::OpenNewLibrary(const wxString& name)
{
    auto made = std::make_unique<CLibraryDb>();
    const bool created = made->Create(folder.File(name));
    EXPECT_TRUE(created);
    if (!created)
        return nullptr;
    return dynamic_cast<CLibraryDb*>(AddOpenLibrary(std::move(made)));
}

void StoreOneElement(CLibraryStore& store)
{
    CLibraryStoreName entry;
    entry.m_name = wxS("D1");
    entry.m_reference = wxS("D?");
    CLibraryStoreNameSet diode;
    diode.SetEntries({entry});
    CTavrinMultiSymbolDoc drawing;
    ASSERT_TRUE(store.StoreSymbol(diode, drawing));
}

void MakeOneElementLibrary(const wxString& path)
{
    CLibraryDb made;
    ASSERT_TRUE(made.Create(path));
    // made goes out of scope at return, which closes the library; a failed store ends only
    // StoreOneElement.
    StoreOneElement(made);
}

wxDocument* LibrarySessionTest::OpenLibraryFromTheList()
{
    // The handler is set before the command opens the dialog; it chooses the first line and lets
    // UpdateButtons enable the edit button, then clicks it only when enabled.
    DialogOnScreen<CDlgLibraryBox> list([](CDlgLibraryBox& dialog) {
        dialog.GetList()->SetSelection(0);
        dialog.UpdateButtons(false);
        wxWindow* edit = dialog.FindWindow(CDlgLibraryBox::kEditId);
        if (edit && edit->IsEnabled())
            ClickScreen(ScreenCentre(*edit));
    });
    Command(ID_LIBRARIES);
    // Current once the toolkit has activated its window.
    WaitForCondition([&] { return dynamic_cast<CLibraryDocument*>(Manager().GetCurrentDocument()); }, 2000);
    return dynamic_cast<CLibraryDocument*>(Manager().GetCurrentDocument());
}
