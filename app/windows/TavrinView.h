#pragma once
// The sheet view: shows the current sheet of a multi-sheet document (a design,
// or a symbol being edited) in a child frame with sheet tabs. It keeps the
// picture of its window in a back buffer (CSheetBackBuffer) and paints into
// it only what changed. It keeps each sheet's scroll position and zoom in the
// sheet's own transform (clamped to the sheet and a margin of a tenth of each
// side), zooms in fixed steps and carries two rulers. Its commands are its
// own where they act on the window, and handed to workers named after their
// job otherwise (the clipboard, the design's checks, pictures and printing).
#include <wx/cursor.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include <functional>
#include <limits>
#include <type_traits>

#include "app/sheet/FolderFrame.h"
#include "app/sheet/SheetBackBuffer.h"
#include "app/windows/DesignDocument.h"
#include "model/DoublePoint.h"
#include "model/Transform.h"

class CEditorRun;
class CMultiSheetDoc;
class CTavrinDoc;
class CTavrinMultiDoc;
class CTavrinView;
class Ruler;

// The window of a sheet view: it passes paint, size, keys and the mouse on.
class CSheetWindow : public wxWindow {
public:
    CSheetWindow(wxWindow* parent, CTavrinView* view);

    CTavrinView* GetView() const { return m_view; }
    void ForgetView() { m_view = nullptr; }

private:
    CTavrinView* m_view;
};

class CTavrinView : public CFolderView, public CSheetViewSink {
public:
    // Left-button and pan states of the mouse input.
    enum LeftState { kLeftIdle = 0, kLeftDragged = 1, kLeftPressed = 2 };
    enum PanState { kPanIdle = 0, kPanning = 1, kPanArmed = 2 };
    // A press further than this from where it began (pixels, in x or in y)
    // is a drag, and a right press a pan.
    static constexpr int kDragThreshold = 1;
    static constexpr int kPanThreshold = 3;
    // A design whose first sheet has more placed symbols than this gets a
    // one-time advice on the first left press of the run.
    static constexpr int kStudySymbolLimit = 33;
    // The number of cursors a tool can ask for (GetCursor's indices).
    static constexpr int kCursorCount = 13;

    CTavrinView();
    ~CTavrinView() override;

    // ---- framework ------------------------------------------------------------------
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnChangeFilename() override;

    // ---- document and sheet --------------------------------------------------------------
    CMultiSheetDoc* GetSheets() const;
    CTavrinDoc* GetCurrentSheet() const;
    CTransform* GetActiveTransform() const;
    CSheetWindow* GetWindow() const { return m_window; }
    // The first look at a design: its top-left corner and its tabs; a symbol
    // being edited is brought onto the page and shown in the middle.
    void InitialUpdate();

    void ShowSheet(int index) override;
    void ShowSheetAt(int index, CDrawingObject* object) override;
    // The window takes up the document's current sheet when it shows another
    // (the current sheet changed underneath: a sheet inserted or deleted):
    // its tab, its scroll position and zoom, its picture.
    void FollowCurrentSheet();
    void RebuildSheetTabs();
    void OnTabSelected(int index) override;
    void OnTabContextMenu() override;

    // ---- scrolling and zoom ----------------------------------------------------------------
    void SetScrollPosition(double x, double y, bool force);
    void CenterOn(double x, double y);
    void SetZoom(double zoom);
    void ZoomIn();
    void ZoomOut();
    void Zoom100();
    int GetZoomPercent() const { return m_zoomPercent; }
    double GetBaseScale() const { return m_baseScale; }
    void OnScrollBar(wxScrollEvent& event) override;
    // A scroll bar step as the bars send it (wxEVT_SCROLL_LINEUP ...).
    void Scroll(int orientation, wxEventType type, int position = 0);

    Ruler* GetRuler(bool horizontal) const { return horizontal ? m_horizontalRuler : m_verticalRuler; }
    CDoublePoint GetLastPoint() const { return m_lastPoint; }

    // Marks a part of the window for painting. toolOnly: the objects there
    // are unchanged and only the tool drawn over them is painted again.
    void Invalidate(const wxRect& rect, bool toolOnly = false);
    // The whole window, after a change the view cannot name (a command, a
    // dialog, another sheet shown): the sheet measures its objects again.
    void InvalidateAll();
    // The whole window when only the view moved (scroll, zoom) or the sheet
    // has remeasured already: the objects' boxes still hold.
    void RepaintAll();
    // The picture of the window kept between paints.
    const CSheetBackBuffer& GetBackBuffer() const { return m_backBuffer; }

    // ---- window messages (from CSheetWindow) -------------------------------------------------
    void OnPaintWindow();
    void OnSizeWindow();
    void OnKeyDown(wxKeyEvent& event);
    // Mouse input for the current sheet's tool (TavrinViewInput.cpp). A double
    // click arrives as a second press.
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
    void OnCaptureLost();
    // Alt pressed or released: the tool may show another cursor meanwhile;
    // true when it gave one.
    bool OnAltKey(bool down);

    int GetLeftState() const { return m_leftState; }
    int GetPanState() const { return m_panState; }
    // The cursor the current tool asks for at a design point, -1 for the arrow.
    int ToolCursorAt(const CDoublePoint& raw) const;
    // The cursor shown for a tool's cursor index.
    const wxCursor& GetToolCursor(int index) const { return m_cursors[index]; }

    // ---- tool commands (TavrinViewTools.cpp) ------------------------------------------------
    // Installs the tool of a tool command on the current sheet, as the menu does.
    void RunToolCommand(int command);

    // ---- the design's commands (TavrinViewDesign.cpp) -----------------------------------------
    // The rules check of the design with the stored rules; with showAlways the
    // findings list opens even when nothing was found. Answers the markers placed.
    int RunERC(bool showAlways);
    // Automatic numbering of the unnumbered symbols, without undo; always 1.
    int NumberSymbols();

    // ---- pictures and printing (TavrinViewOutput.cpp) -------------------------------------
    // Prints the design: the print dialog first (interactive), the printer's
    // dialog (interactive) or the default printer (direct), or the preview
    // window. False when nothing was printed.
    bool PrintSheets(int command);

    // ---- files brought in (TavrinViewInsert.cpp) ----------------------------------------------
    // Reads a picture file into a new picture that follows the mouse; false
    // (after the picture's own message) when the file cannot be taken.
    bool InsertPictureFile(const wxString& path);

private:
    // Brings the drawing of each part of a symbol onto the page and centres
    // the window on the current one.
    void ShowSymbolDrawing();
    // The snapped and the raw design point of a window point.
    struct ToolPoints {
        CDoublePoint snapped;
        CDoublePoint raw;
    };
    ToolPoints ToDesign(const wxPoint& p) const;
    // Whether tool input begun on a sheet may go on: the sheet is still the
    // current one (a tab or another window may have changed it meanwhile).
    bool IsInputSheet(const CTavrinDoc* sheet) const { return sheet && sheet == m_inputSheet; }
    // A tool just made current goes to the pointer when the pointer is over
    // the window, as if it had moved there: the tool shows first where the
    // pointer is. Elsewhere it shows nothing until the pointer comes.
    void PlaceToolAtPointer();
    bool ShowStudyAdvice();
    void ShowPosition(const CTavrinDoc& sheet, const CDoublePoint& snapped);
    void CaptureMouse();
    void ReleaseMouse();
    // A plain letter key runs its command as the accelerator would.
    bool RunKeyCommand(int command);
    void LoadCursors();
    void BindCommands();
    // The commands the view's template carries (added from above the views),
    // and its paint listener.
    void BindTemplateCommands();
    void TellSheetPainted();
    void OnToolCommand(wxCommandEvent& event);
    void OnUpdateToolCommand(wxUpdateUIEvent& event);
    void OnSettingCommand(wxCommandEvent& event);
    void OnUpdateSettingCommand(wxUpdateUIEvent& event);
    void OnContextCommand(wxCommandEvent& event);
    void OnUpdateContextCommand(wxUpdateUIEvent& event);
    void OnCheckDesign(wxCommandEvent& event);
    void OnReannotate(wxCommandEvent& event);
    void OnNumberElements(wxCommandEvent& event);
    void OnUpdateDesignCommand(wxUpdateUIEvent& event);
    // Undo, redo and the turns and mirror of the selection (TavrinViewEdit.cpp).
    void BindEditCommands();
    void OnEditCommand(wxCommandEvent& event);
    void OnUpdateEditCommand(wxUpdateUIEvent& event);
    // The options, colours, page size and drawing details dialogs (TavrinViewSettings.cpp).
    void BindSettingsDialogs();
    void OnSettingsDialog(wxCommandEvent& event);
    void OnUpdateSettingsDialog(wxUpdateUIEvent& event);

    // Editing commands that work on the sheet's selection (TavrinViewEdit.cpp).
    void OnSelectAll(wxCommandEvent& event);
    void OnDrawingOrder(wxCommandEvent& event);
    void OnUpdateSelectionCommand(wxUpdateUIEvent& event);
    // Copy, cut, paste and duplicate (TavrinViewClipboard.cpp).
    void OnClipboardCommand(wxCommandEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void PasteClipboard(CTavrinDoc& sheet);
    void OnExportPicture(wxCommandEvent& event);
    void OnPrintCommand(wxCommandEvent& event);
    void OnUpdateSheetCommand(wxUpdateUIEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnInsertPicture(wxCommandEvent& event);
    void OnUpdateInsertCommand(wxUpdateUIEvent& event);
    void ApplyZoomStep(int percent);
    void OnZoomCommand(wxCommandEvent& event);
    void OnUpdateZoomCommand(wxUpdateUIEvent& event);
    // "Создать файл для PCB программ" and "Создать перечень элементов" (TavrinViewDesign.cpp).
    void OnExportPcbNetlist(wxCommandEvent& event);
    void OnPartsList(wxCommandEvent& event);
    void RefreshRulers();
    void InvalidateDesignRect(const doc_invalidrect& rect);
    CDesignDocument* GetDesignDocument() const;
    // The view's design; null when its document is not one (a symbol being
    // edited), and then the design's commands are off.
    CTavrinMultiDoc* GetDesign() const;

    wxWeakRef<CSheetWindow> m_window;
    double m_lastZoom = std::numeric_limits<double>::quiet_NaN();
    int m_zoomPercent = 100;
    double m_baseScale = 0.9;
    CDoublePoint m_lastPoint;
    ToolPoints m_toolPoints;  // where the tool last met the pointer, for a release the mouse never sent
    // The point a symbol's window opens centred on, until it first paints
    // (unset otherwise).
    CDoublePoint m_centreWhenShown;
    int m_leftState = kLeftIdle;
    int m_panState = kPanIdle;
    wxPoint m_pressPoint{0, 0};
    // The sheet the last press went to; compared, never followed.
    const CTavrinDoc* m_inputSheet = nullptr;
    // The sheet whose picture the window holds; compared, never followed.
    const CTavrinDoc* m_shownSheet = nullptr;
    wxCursor m_cursors[kCursorCount];
    Ruler* m_verticalRuler = nullptr;
    Ruler* m_horizontalRuler = nullptr;
    CSheetBackBuffer m_backBuffer;
    // What the windows of the run share; none for a view of a plain manager.
    CEditorRun* m_run = nullptr;
    bool m_initialised = false;
    std::function<void()> m_sheetPainted;

    wxDECLARE_DYNAMIC_CLASS(CTavrinView);
    wxDECLARE_EVENT_TABLE();
};
