/*
 * Implements the design's sheet view. CSheetWindow is a bare child window that receives paint,
 * size, key and mouse events and passes each one to its CTavrinView while a view is attached. The
 * view applies them to the document's current sheet. Painting goes through a back buffer that is
 * invalidated by rectangle or as a whole, and scrolling either shifts that buffer by whole pixels
 * or repaints everything. Each sheet carries its own transform, so origin and zoom are read from
 * and written to the current sheet. Until OnCreate has made the window, scrolling, zooming and
 * painting calls return without effect.
 */
#include "app/windows/TavrinView.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/sheet/FolderTabCtrl.h"
#include "app/sheet/Ruler.h"
#include "app/sheet/SheetPainter.h"
#include "app/sheet/SheetViewGeometry.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/EditorRun.h"
#include "app/windows/SheetViewTemplate.h"
#include "app/windows/TavrinDocManager.h"
#include "model/Context.h"
#include "model/DesignDetails.h"
#include "model/WxDrawDevice.h"
#include "objects/DrawEditItem.h"
#include "objects/DrawingObject.h"
#include "objects/DrawingOnPage.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "res/CommandIds.h"
#include "res/Menus.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTavrinView, CFolderView);

// Commands the view answers itself; commands registered on the sheet view template are bound per
// view in BindTemplateCommands.
wxBEGIN_EVENT_TABLE(CTavrinView, CFolderView)
    EVT_MENU(ID_ZOOM_IN, CTavrinView::OnZoomCommand)
    EVT_MENU(ID_ZOOM_OUT, CTavrinView::OnZoomCommand)
    EVT_MENU(ID_ZOOM_100, CTavrinView::OnZoomCommand)
    EVT_UPDATE_UI(ID_ZOOM_IN, CTavrinView::OnUpdateZoomCommand)
    EVT_UPDATE_UI(ID_ZOOM_OUT, CTavrinView::OnUpdateZoomCommand)
    EVT_UPDATE_UI(ID_ZOOM_100, CTavrinView::OnUpdateZoomCommand)
    EVT_MENU(ID_CHECK_DESIGN, CTavrinView::OnCheckDesign)
    EVT_MENU(ID_REANNOTATE, CTavrinView::OnReannotate)
    EVT_MENU(ID_NUMBER_ELEMENTS, CTavrinView::OnNumberElements)
    EVT_UPDATE_UI(ID_CHECK_DESIGN, CTavrinView::OnUpdateDesignCommand)
    EVT_UPDATE_UI(ID_REANNOTATE, CTavrinView::OnUpdateDesignCommand)
    EVT_UPDATE_UI(ID_NUMBER_ELEMENTS, CTavrinView::OnUpdateDesignCommand)
    EVT_MENU(ID_PCB_NETLIST, CTavrinView::OnExportPcbNetlist)
    EVT_MENU(ID_PARTS_LIST, CTavrinView::OnPartsList)
    EVT_UPDATE_UI(ID_PCB_NETLIST, CTavrinView::OnUpdateDesignCommand)
    EVT_UPDATE_UI(ID_PARTS_LIST, CTavrinView::OnUpdateDesignCommand)
    EVT_MENU(ID_SELECT_ALL, CTavrinView::OnSelectAll)
    EVT_MENU(ID_BRING_TO_FRONT, CTavrinView::OnDrawingOrder)
    EVT_MENU(ID_SEND_TO_BACK, CTavrinView::OnDrawingOrder)
    EVT_UPDATE_UI(ID_SELECT_ALL, CTavrinView::OnUpdateSelectionCommand)
    EVT_UPDATE_UI(ID_BRING_TO_FRONT, CTavrinView::OnUpdateSelectionCommand)
    EVT_UPDATE_UI(ID_SEND_TO_BACK, CTavrinView::OnUpdateSelectionCommand)
    EVT_MENU(ID_COPY, CTavrinView::OnClipboardCommand)
    EVT_MENU(ID_CUT, CTavrinView::OnClipboardCommand)
    EVT_MENU(ID_PASTE, CTavrinView::OnClipboardCommand)
    EVT_MENU(ID_DUPLICATE, CTavrinView::OnClipboardCommand)
    EVT_UPDATE_UI(ID_COPY, CTavrinView::OnUpdateSelectionCommand)
    EVT_UPDATE_UI(ID_CUT, CTavrinView::OnUpdateSelectionCommand)
    EVT_UPDATE_UI(ID_DUPLICATE, CTavrinView::OnUpdateSelectionCommand)
    EVT_UPDATE_UI(ID_PASTE, CTavrinView::OnUpdatePaste)
    EVT_MENU(ID_EXPORT_PICTURE, CTavrinView::OnExportPicture)
    EVT_UPDATE_UI(ID_EXPORT_PICTURE, CTavrinView::OnUpdateSheetCommand)
    EVT_MENU(ID_FILE_PRINT, CTavrinView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_DIRECT, CTavrinView::OnPrintCommand)
    EVT_MENU(ID_FILE_PRINT_PREVIEW, CTavrinView::OnPrintCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT, CTavrinView::OnUpdateSheetCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_DIRECT, CTavrinView::OnUpdateSheetCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, CTavrinView::OnUpdateSheetCommand)
    EVT_MENU(ID_FIND, CTavrinView::OnFind)
    EVT_MENU(ID_IMPORT, CTavrinView::OnImport)
    EVT_MENU(ID_INSERT_PICTURE, CTavrinView::OnInsertPicture)
    EVT_UPDATE_UI(ID_FIND, CTavrinView::OnUpdateDesignCommand)
    EVT_UPDATE_UI(ID_IMPORT, CTavrinView::OnUpdateInsertCommand)
    EVT_UPDATE_UI(ID_INSERT_PICTURE, CTavrinView::OnUpdateInsertCommand)
wxEND_EVENT_TABLE()

namespace {

// The top-left corner shown by a fresh view and after a zoom without selection.
constexpr double kHomeX = 0;
constexpr double kHomeY = -15;

void SelectEditTool(CTavrinDoc* sheet)
{
    if (sheet)
        sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
}

bool IsWholePixel(double v) { return std::abs(v - std::round(v)) < 1e-6; }

}  // namespace

// ---- the window -------------------------------------------------------------------------

CSheetWindow::CSheetWindow(wxWindow* parent, CTavrinView* view)
    : wxWindow(parent, ID_FOLDER_VIEW, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS),
      m_view(view)
{
    // The view covers every pixel it is asked to paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Colours and font of its own: every paint's device context takes them
    // from the window, and asking the theme for them costs more than a
    // small repaint.
    SetOwnBackgroundColour(*wxWHITE);
    SetOwnForegroundColour(*wxBLACK);
    SetOwnFont(*wxNORMAL_FONT);
    // Without a view, a wxPaintDC is still created, because a wx paint handler has to make one for
    // the paint event to count as handled.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        if (m_view)
            m_view->OnPaintWindow();
        else
            wxPaintDC dc(this);
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (m_view)
            m_view->OnSizeWindow();
        // Skip lets the default size handling run after the view's.
        event.Skip();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (m_view)
            m_view->OnKeyDown(event);
        else
            event.Skip();
    });
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        // Alt released: the tool's cursor again, or the arrow.
        if (!(m_view && event.GetKeyCode() == WXK_ALT && m_view->OnAltKey(false)))
            event.Skip();
    });
    // Each mouse event goes to the view while it has one.
    const auto forward = [this](const wxEventTypeTag<wxMouseEvent>& type, void (CTavrinView::*handler)(wxMouseEvent&)) {
        // The member pointer is applied to m_view at event time, so once the view is forgotten its
        // handlers are no longer reached.
        Bind(type, [this, handler](wxMouseEvent& event) {
            if (m_view)
                (m_view->*handler)(event);
            else
                event.Skip();
        });
    };
    forward(wxEVT_MOTION, &CTavrinView::OnMouseMove);
    // Double clicks are second presses: tools count their own clicks.
    forward(wxEVT_LEFT_DOWN, &CTavrinView::OnLeftDown);
    forward(wxEVT_LEFT_DCLICK, &CTavrinView::OnLeftDown);
    forward(wxEVT_LEFT_UP, &CTavrinView::OnLeftUp);
    forward(wxEVT_RIGHT_DOWN, &CTavrinView::OnRightDown);
    forward(wxEVT_RIGHT_DCLICK, &CTavrinView::OnRightDown);
    forward(wxEVT_RIGHT_UP, &CTavrinView::OnRightUp);
    forward(wxEVT_MIDDLE_DOWN, &CTavrinView::OnMiddleDown);
    forward(wxEVT_MIDDLE_DCLICK, &CTavrinView::OnMiddleDown);
    forward(wxEVT_MIDDLE_UP, &CTavrinView::OnMiddleUp);
    forward(wxEVT_MOUSEWHEEL, &CTavrinView::OnWheel);
    Bind(wxEVT_SET_CURSOR, [this](wxSetCursorEvent& event) {
        if (m_view)
            m_view->OnSetCursor(event);
        else
            event.Skip();
    });
    // A lost capture is passed to the view so a press in progress can end; the event is not
    // skipped.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        if (m_view)
            m_view->OnCaptureLost();
    });
}

// ---- creation and end ---------------------------------------------------------------------

CTavrinView::CTavrinView() { BindCommands(); }

CTavrinView::~CTavrinView()
{
    // Any view's end forgets the view activated last.
    if (m_run)
        m_run->SetActiveSheetView(nullptr);
    // ForgetView detaches the window, so its bound handlers fall back to skipping instead of
    // reaching this view.
    if (m_window)
        m_window->ForgetView();
}

// The order matters: the run is looked up before the template commands are bound, the child frame
// opens before the sheet window is made inside its folder frame, and the rulers need that window's
// client size. InitialUpdate comes last, after the frame is shown. If the frame cannot open, the
// view fails with no window made.
bool CTavrinView::OnCreate(wxDocument* doc, long flags)
{
    if (!CFolderView::OnCreate(doc, flags))
        return false;
    // Null when the manager is not a CTavrinDocManager; every later use of m_run checks for this.
    m_run = CTavrinDocManager::RunOf(doc->GetDocumentManager());
    BindTemplateCommands();
    CChildFrame* frame = CChildFrame::Open(doc, this, pelmar::res::kDesignMenu);
    if (!frame)
        return false;
    m_window = new CSheetWindow(GetFolderFrame(), this);
    frame->SetKeyboardWindow(m_window);
    // Under GTK a repaint of the sheet window reaches every window around it,
    // and each makes a device context that asks the theme for the window's
    // colours and font unless the window has its own: they are fixed here,
    // as the theme gives them, so that a mouse move's repaint asks nothing.
    for (wxWindow* around = m_window->GetParent(); around; around = around->GetParent()) {
        // Setting each attribute to the value it already has makes it the window's own, and that
        // is what stops the later theme lookups.
        around->SetOwnFont(around->GetFont());
        around->SetOwnBackgroundColour(around->GetBackgroundColour());
        around->SetOwnForegroundColour(around->GetForegroundColour());
        // The walk ends at the first top-level window, after fixing that window too.
        if (around->IsTopLevel())
            break;
    }
    const wxRect client(wxPoint(0, 0), m_window->GetClientSize());
    m_verticalRuler = new Ruler(GetSheets(), Ruler::kVertical, client, m_window);
    m_horizontalRuler = new Ruler(GetSheets(), Ruler::kHorizontal, client, m_window);
    LoadCursors();
    // ApplyZoomStep passes the current percent and this base scale to ZoomForPercent.
    m_baseScale = 0.9;
    m_zoomPercent = 100;
    GetFolderFrame()->LayoutChildren();
    CChildFrame::UpdateFrameTitles(doc);
    frame->Show(true);
    // With no current sheet yet, InitialUpdate does nothing here and is tried again on the
    // framework's first update.
    InitialUpdate();
    return true;
}

void CTavrinView::BindTemplateCommands()
{
    // Views made by any other template get no extra commands and no paint listener.
    auto* made = dynamic_cast<CSheetViewTemplate*>(GetDocument() ? GetDocument()->GetDocumentTemplate() : nullptr);
    if (!made)
        return;
    for (const CSheetViewTemplate::Command& command : made->GetCommands()) {
        // A key sends the command whether its menu item is greyed or not.
        Bind(wxEVT_MENU,
             [this, run = command.run, enabled = command.enabled](wxCommandEvent&) {
                 // A key can send the command while its item is disabled, so the test is repeated
                 // here; a command without a test always runs.
                 if (!enabled || enabled(*this))
                     run(*this);
             },
             command.id);
        Bind(wxEVT_UPDATE_UI, [this, enabled = command.enabled](wxUpdateUIEvent& event) { event.Enable(enabled(*this)); },
             command.id);
    }
    // The listener is copied when the view is made, so a listener set on the template later
    // reaches only views made after that.
    m_sheetPainted = made->GetPaintListener();
}

void CTavrinView::TellSheetPainted()
{
    if (m_sheetPainted)
        m_sheetPainted();
}

void CTavrinView::InitialUpdate()
{
    // Runs at most once per view, and only once the document has a current sheet.
    if (m_initialised || !GetCurrentSheet())
        return;
    m_initialised = true;
    m_shownSheet = GetCurrentSheet();
    // force updates the scroll bars and repaints even when the origin is already at the home
    // point.
    SetScrollPosition(kHomeX, kHomeY, true);
    RebuildSheetTabs();
    if (m_shownSheet->IsSymbolSheet())
        ShowSymbolDrawing();
}

void CTavrinView::ShowSymbolDrawing()
{
    // Every part's drawing comes onto the page, so that no tab shows one half
    // under the frame; the window opens on the current part's drawing.
    CMultiSheetDoc* sheets = GetSheets();
    // The loop condition also guards against a null sheet container.
    for (int i = 0; sheets && i < sheets->GetSheetCount(); ++i)
        if (CTavrinDoc* sheet = sheets->GetSheet(i); sheet && sheet->IsSymbolSheet())
            BringDrawingOntoPage(*sheet);
    const CDoubleRect box = DrawingBox(*GetCurrentSheet());
    // Without a valid box the view stays at the home position, and nothing is re-centred on
    // resize.
    if (!box.IsValid())
        return;
    // The window takes its final size only as it comes on the screen: until
    // it first paints, each new size centres the drawing again.
    m_centreWhenShown = CDoublePoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    CenterOn(m_centreWhenShown.x, m_centreWhenShown.y);
}

bool CTavrinView::OnClose(bool deleteWindow)
{
    // A window closed with a button held (Ctrl+F4 during a drag) lets go of
    // the mouse first, which the toolkit requires of a window that goes, and
    // the press ends as when another window takes the mouse.
    if (m_window && m_window->HasCapture()) {
        m_window->ReleaseMouse();
        OnCaptureLost();
    }
    // A document's view list includes this view, so a size of 1 means it is the last one. Only
    // then does the base close run, which may ask to save and can refuse; other views close
    // without asking.
    wxDocument* document = GetDocument();
    // Another window on the same design keeps the design open.
    if (document && document->GetViewsVector().size() <= 1 && !CFolderView::OnClose(deleteWindow))
        return false;
    // Any window of the design closes its findings list, which its markers
    // leave with; a list of another design stays.
    if (m_run)
        m_run->GetFindings().CloseFor(GetDesign());
    // The view is detached before CloseView, so no event reaches it while the frame is being taken
    // down.
    if (m_window)
        m_window->ForgetView();
    CChildFrame::CloseView(this, deleteWindow);
    return true;
}

void CTavrinView::OnChangeFilename() { CChildFrame::UpdateFrameTitles(GetDocument()); }

// ---- document and sheet -------------------------------------------------------------------

CDesignDocument* CTavrinView::GetDesignDocument() const { return dynamic_cast<CDesignDocument*>(GetDocument()); }

// These accessors return null when the document is not a CDesignDocument or has nothing current,
// and their callers check for that.
CMultiSheetDoc* CTavrinView::GetSheets() const
{
    CDesignDocument* document = GetDesignDocument();
    return document ? &document->GetSheets() : nullptr;
}

CTavrinMultiDoc* CTavrinView::GetDesign() const
{
    CDesignDocument* document = GetDesignDocument();
    return document ? document->FindDesign() : nullptr;
}

CTavrinDoc* CTavrinView::GetCurrentSheet() const
{
    CMultiSheetDoc* sheets = GetSheets();
    return sheets ? sheets->GetCurrentSheet() : nullptr;
}

// The transform belongs to the sheet, not the view, so views of the same document share each
// sheet's origin and zoom.
CTransform* CTavrinView::GetActiveTransform() const
{
    CTavrinDoc* sheet = GetCurrentSheet();
    return sheet ? &sheet->GetViewTransform() : nullptr;
}

void CTavrinView::RebuildSheetTabs()
{
    CMultiSheetDoc* sheets = GetSheets();
    CFolderFrame* folder = GetFolderFrame();
    // With no sheets, the tabs keep whatever they show now.
    if (!sheets || !folder || sheets->GetSheetCount() == 0)
        return;
    CFolderTabCtrl* tabs = folder->GetTabCtrl();
    tabs->RemoveAll();
    for (int i = 0; i < sheets->GetSheetCount(); ++i)
        tabs->AddItem(sheets->GetSheetTitle(i));
    folder->ShowControls(-1);
    tabs->SelectItem(sheets->GetCurrentIndex());
}

void CTavrinView::ShowSheet(int index)
{
    CMultiSheetDoc* sheets = GetSheets();
    if (!sheets)
        return;
    sheets->SetCurrentIndex(index);
    // Clearing m_shownSheet makes FollowCurrentSheet do its work even when the index did not
    // change.
    m_shownSheet = nullptr;
    FollowCurrentSheet();
}

void CTavrinView::FollowCurrentSheet()
{
    CMultiSheetDoc* sheets = GetSheets();
    CTavrinDoc* sheet = GetCurrentSheet();
    // Nothing happens when the current sheet is already the one shown, so repeated updates are
    // cheap.
    if (!sheets || sheet == m_shownSheet)
        return;
    m_shownSheet = sheet;
    if (CFolderFrame* folder = GetFolderFrame())
        folder->GetTabCtrl()->SelectItem(sheets->GetCurrentIndex());
    // Each sheet keeps its own transform: its scroll position and zoom come back.
    if (CTransform* t = GetActiveTransform())
        SetScrollPosition(t->GetOrigin().x, t->GetOrigin().y, true);
    // InvalidateAll marks the new sheet's index stale as well as repainting.
    if (m_window)
        InvalidateAll();
}

void CTavrinView::ShowSheetAt(int index, CDrawingObject* object)
{
    ShowSheet(index);
    // The view centres on the object's point a.
    if (object)
        CenterOn(object->a.x, object->a.y);
    if (m_window) {
        InvalidateAll();
        // Update paints at once instead of waiting for the next paint event.
        m_window->Update();
    }
}

void CTavrinView::OnTabSelected(int index)
{
    CMultiSheetDoc* sheets = GetSheets();
    if (!sheets || index < 0 || index >= sheets->GetSheetCount())
        return;
    // The sheet being left gets the edit tool before the index changes.
    SelectEditTool(GetCurrentSheet());
    sheets->SetCurrentIndex(index);
    m_shownSheet = nullptr;
    FollowCurrentSheet();
    if (m_window)
        m_window->Update();
}

void CTavrinView::OnTabContextMenu()
{
    if (CDesignDocument* document = GetDesignDocument())
        document->ShowSheetMenu(GetFrame());
}

// ---- notices ---------------------------------------------------------------------------------

void CTavrinView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView)
{
    if (activate) {
        if (m_run) {
            // Moving to another view ends the tool on the sheet of the view that was active
            // before.
            CTavrinView* last = m_run->GetActiveSheetView();
            if (last && last != this)
                SelectEditTool(last->GetCurrentSheet());
            m_run->SetActiveSheetView(this);
        }
    } else if (CTavrinDoc* sheet = GetCurrentSheet()) {
        // Placement and block tools end when their window is left.
        if (sheet->GetTool() && sheet->GetTool()->GetKind() != KIND_EDIT_TOOL)
            SelectEditTool(sheet);
    }
    // The base class is told last, after the run knows the active view.
    CFolderView::OnActivateView(activate, activeView, deactiveView);
}

void CTavrinView::OnUpdate(wxView*, wxObject* hint)
{
    // Whatever changed, the commands act on the current sheet: the window shows it.
    if (m_initialised)
        FollowCurrentSheet();
    // Any hint that is not a CSheetUpdateHint, null included, takes the first-update branch.
    auto* update = dynamic_cast<CSheetUpdateHint*>(hint);
    if (!update) {
        // The framework's own update after a new or opened document.
        InitialUpdate();
        RebuildSheetTabs();
        if (m_window)
            InvalidateAll();
        return;
    }
    switch (update->GetHint()) {
    case HINT_REPAINT_ALL:
        if (m_window)
            RepaintAll();
        break;
    case HINT_INVALIDATE_ERASE:
    case HINT_INVALIDATE:
        // HINT_INVALIDATE_ERASE and HINT_INVALIDATE are handled alike, and a hint without a
        // rectangle invalidates nothing.
        if (update->GetRect())
            InvalidateDesignRect(*update->GetRect());
        break;
    case HINT_SHEETS_CHANGED:
        RebuildSheetTabs();
        break;
    case HINT_CONTENT_CHANGED:
        // Content changes refresh only the rulers here; the sheet is repainted through the
        // invalidate hints.
        RefreshRulers();
        break;
    case HINT_TOOL_CHANGED:
        // Once the command that made it current has finished.
        if (m_window)
            CallAfter(&CTavrinView::PlaceToolAtPointer);
        break;
    // A negative cursor index means the tool offers no cursor there, and the current cursor stays.
    case HINT_SELECTION_CHANGED:
        // The tool may show another cursor over what is selected now.
        if (m_window && m_lastPoint.IsValid())
            if (const int cursor = ToolCursorAt(m_lastPoint); cursor >= 0)
                m_window->SetCursor(m_cursors[cursor]);
        break;
    default:
        break;
    }
}

void CTavrinView::InvalidateDesignRect(const doc_invalidrect& hint)
{
    CTransform* t = GetActiveTransform();
    if (!t || !m_window)
        return;
    CDoubleRect r = hint.m_rect;
    r.Normalize();
    r.Inflate(hint.m_margin, hint.m_margin, hint.m_margin, hint.m_margin);
    CRect box = t->DesignRectToDevice(r);
    // For a device box with left 10, top 20, width 30 and height 40, the invalidated rectangle
    // starts at 9,19 with size 33×43, one pixel before the box and two past its far edge.
    box.NormalizeRect();
    // One pixel more on each side covers the rounding of the edges.
    Invalidate(wxRect(box.left - 1, box.top - 1, box.Width() + 3, box.Height() + 3), hint.m_toolOnly);
}

void CTavrinView::RefreshRulers()
{
    // Refresh(false) redraws the rulers without erasing their background first.
    for (Ruler* ruler : {m_verticalRuler, m_horizontalRuler})
        if (ruler)
            ruler->Refresh(false);
}

// ---- painting ----------------------------------------------------------------------------------

void CTavrinView::Invalidate(const wxRect& rect, bool toolOnly)
{
    // toolOnly is passed on to the back buffer with the rectangle.
    if (m_window)
        m_backBuffer.Invalidate(*m_window, rect, toolOnly);
}

void CTavrinView::InvalidateAll()
{
    // The sheet's index is marked stale before the whole window is invalidated.
    if (CTavrinDoc* sheet = GetCurrentSheet())
        sheet->GetIndex().MarkAllStale();
    RepaintAll();
}

void CTavrinView::RepaintAll()
{
    if (m_window)
        m_backBuffer.InvalidateAll(*m_window);
}

void CTavrinView::OnPaintWindow()
{
    // The listener is told only when Paint reports that it drew the sheet; each paint also ends
    // the re-centring on resize.
    if (m_backBuffer.Paint(*m_window, GetCurrentSheet(), GetActiveTransform()))
        TellSheetPainted();
    m_centreWhenShown = CDoublePoint();
}

void CTavrinView::OnDraw(wxDC* dc)
{
    // Printing and pictures: the whole sheet, no screen background.
    CTavrinDoc* sheet = GetCurrentSheet();
    // Nothing is drawn without a current sheet or a device context.
    if (!sheet || !dc)
        return;
    CWxDrawDevice device(*dc);
    CContext context(&device, *GetActiveTransform());
    const CSize size = sheet->GetDetails().GetSheetSize();
    // The rectangle comes from the sheet size, not the window, so the output does not depend on
    // what the screen shows.
    PaintSheetObjects(context, *sheet, CDoubleRect(-size.cx, -size.cy, 2.0 * size.cx, 2.0 * size.cy));
}

// ---- scrolling and zoom -------------------------------------------------------------------------

void CTavrinView::SetScrollPosition(double x, double y, bool force)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CTransform* t = GetActiveTransform();
    if (!sheet || !t || !m_window)
        return;
    const double zoom = t->GetZoomValue();
    const wxSize client = m_window->GetClientSize();
    const CSize size = sheet->GetDetails().GetSheetSize();
    // ClampOrigin keeps the origin within the limits for this client size, zoom and sheet size.
    const CDoublePoint p = sheetview::ClampOrigin(x, y, CSize(client.x, client.y), zoom, size);
    const CDoublePoint old = t->GetOrigin();
    // After a resize m_lastZoom is NaN, which never compares equal, so neither the early return
    // nor the shift is taken.
    const bool sameZoom = m_lastZoom == zoom;
    if (!force && p == old && sameZoom)
        return;
    t->SetOriginX(p.x);
    t->SetOriginY(p.y);

    if (CFolderFrame* folder = GetFolderFrame()) {
        const sheetview::ScrollBarSetting across = sheetview::ScrollBarFor(p.x, client.x, zoom, size.cx);
        const sheetview::ScrollBarSetting down = sheetview::ScrollBarFor(p.y, client.y, zoom, size.cy);
        // The thumb size is also passed as the page size.
        folder->GetScrollBar(wxHORIZONTAL)->SetScrollbar(across.position, across.thumb, across.range, across.thumb);
        folder->GetScrollBar(wxVERTICAL)->SetScrollbar(down.position, down.thumb, down.range, down.thumb);
    }
    RefreshRulers();

    // A move by whole pixels keeps the picture and paints only the strip
    // that comes into view.
    const double dx = (old.x - p.x) * zoom;
    const double dy = (old.y - p.y) * zoom;
    // At zoom 2, moving origin x from 10 to 7 gives dx = 6 pixels, which is whole and smaller than
    // the client width, so the buffer shifts by 6 and only the uncovered strip is painted. At zoom
    // 1.5 the same move gives 4.5 pixels, so everything is repainted, as it is when Shift fails.
    const bool shifted = !force && sameZoom && IsWholePixel(dx) && IsWholePixel(dy) && std::abs(dx) < client.x &&
                         std::abs(dy) < client.y &&
                         m_backBuffer.Shift(*m_window, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    if (!shifted)
        RepaintAll();
    // Recorded for the zoom test on the next call.
    m_lastZoom = zoom;
}

void CTavrinView::CenterOn(double x, double y)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CTransform* t = GetActiveTransform();
    if (!sheet || !t || !m_window)
        return;
    const wxSize client = m_window->GetClientSize();
    // The window centre is mapped to a grid-snapped design point, and the origin moves by the
    // difference: with origin (0,0), centre (50,40) and target (80,60), the new origin is (30,20).
    const CDoublePoint d = t->DeviceToDesignSnap(sheet->GetGrid(), client.x / 2, client.y / 2);
    const CDoublePoint origin = t->GetOrigin();
    SetScrollPosition(origin.x + x - d.x, origin.y + y - d.y, false);
}

void CTavrinView::SetZoom(double zoom)
{
    CTransform* t = GetActiveTransform();
    if (!t)
        return;
    t->SetZoom(zoom);
    SetScrollPosition(t->GetOrigin().x, t->GetOrigin().y, false);
    if (m_window)
        RepaintAll();
}

void CTavrinView::ApplyZoomStep(int percent)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    m_zoomPercent = percent;
    SetZoom(sheetview::ZoomForPercent(percent, m_baseScale));
    // With a selection and a known pointer point, the zoom centres on that point; otherwise the
    // view goes back to the home position.
    if (sheet->HasSelection() && m_lastPoint.IsValid())
        CenterOn(m_lastPoint.x, m_lastPoint.y);
    else
        SetScrollPosition(kHomeX, kHomeY, true);
}

void CTavrinView::ZoomIn() { ApplyZoomStep(sheetview::ZoomInPercent(m_zoomPercent)); }
void CTavrinView::ZoomOut() { ApplyZoomStep(sheetview::ZoomOutPercent(m_zoomPercent)); }
void CTavrinView::Zoom100() { ApplyZoomStep(100); }

void CTavrinView::OnZoomCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_ZOOM_IN: ZoomIn(); break;
    case ID_ZOOM_OUT: ZoomOut(); break;
    case ID_ZOOM_100: Zoom100(); break;
    default: event.Skip(); break;
    }
}

void CTavrinView::OnUpdateZoomCommand(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }

void CTavrinView::OnScrollBar(wxScrollEvent& event)
{
    Scroll(event.GetOrientation(), event.GetEventType(), event.GetPosition());
}

void CTavrinView::Scroll(int orientation, wxEventType type, int position)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CTransform* t = GetActiveTransform();
    if (!sheet || !t || !m_window)
        return;
    const bool horizontal = orientation == wxHORIZONTAL;
    const wxSize client = m_window->GetClientSize();
    const double zoom = t->GetZoomValue();
    // StepsFor gives the line and page steps in design units for this client length and zoom.
    const sheetview::ScrollSteps steps = sheetview::StepsFor(horizontal ? client.x : client.y, zoom);
    const CDoublePoint origin = t->GetOrigin();
    const double now = horizontal ? origin.x : origin.y;
    // Line and page steps are taken from the integer part of the origin.
    const double v0 = std::trunc(now);
    const CSize margin = sheetview::SheetMargin(sheet->GetDetails().GetSheetSize());
    double v;
    bool step = true;
    if (type == wxEVT_SCROLL_LINEUP)
        v = v0 - steps.line;
    else if (type == wxEVT_SCROLL_LINEDOWN)
        v = v0 + steps.line;
    else if (type == wxEVT_SCROLL_PAGEUP)
        v = v0 - steps.page;
    else if (type == wxEVT_SCROLL_PAGEDOWN)
        v = v0 + steps.page;
    else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE) {
        // Thumb positions count from the start of the margin, so the margin is subtracted: with a
        // margin of 100, position 250 gives an origin of 150.
        v = position - (horizontal ? margin.cx : margin.cy);
        step = false;
    } else {
        return;
    }
    // Steps move the picture by whole pixels, so the window keeps what it shows.
    if (step && m_lastZoom == zoom)
        v = now + std::round((v - now) * zoom) / zoom;
    // A step's distance has been rounded to whole pixels: at zoom 1.5, a line step of 10 from 10.4
    // gives v = 20, which is 9.6 units or 14.4 pixels; this rounds to 14 pixels, so v becomes
    // about 19.73.
    if (horizontal)
        SetScrollPosition(v, origin.y, false);
    else
        SetScrollPosition(origin.x, v, false);
}

void CTavrinView::OnSizeWindow()
{
    if (!m_window)
        return;
    // Both rulers get the full client rectangle.
    const wxRect rect(wxPoint(0, 0), m_window->GetClientSize());
    if (m_verticalRuler)
        m_verticalRuler->SetPosition(rect);
    if (m_horizontalRuler)
        m_horizontalRuler->SetPosition(rect);
    if (CTransform* t = GetActiveTransform()) {
        // The scroll bars always follow the new page size.
        m_lastZoom = std::numeric_limits<double>::quiet_NaN();
        SetScrollPosition(t->GetOrigin().x, t->GetOrigin().y, false);
    }
    // Until the first paint clears m_centreWhenShown, each resize centres the symbol drawing
    // again.
    if (m_centreWhenShown.IsValid())
        CenterOn(m_centreWhenShown.x, m_centreWhenShown.y);
}
