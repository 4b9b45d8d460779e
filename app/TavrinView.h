#pragma once
// The sheet view: shows the current sheet of a design in a child frame with
// sheet tabs. It keeps the picture of its window in a back buffer and paints
// into it only what changed (GTK 3 repaints whole windows on every scroll, so
// a scroll shifts the buffer and paints only the strip that comes into
// view). It keeps each sheet's scroll position and zoom in the sheet's own
// transform (clamped to the sheet and a margin of a tenth of each side),
// zooms in fixed steps and carries two rulers.
#include <wx/bitmap.h>
#include <wx/region.h>
#include <wx/window.h>
#include <wx/weakref.h>

#include <limits>
#include <type_traits>

#include "app/DesignDocument.h"
#include "app/FolderFrame.h"
#include "model/DoublePoint.h"
#include "model/Transform.h"

class CMultiSheetDoc;
class CTavrinDoc;
class CTavrinView;
class Ruler;

// The window of a sheet view: it passes paint, size, keys and mouse moves on.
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
    // The zoom commands (menu and keys).
    static constexpr int kZoomInCommand = 32789;
    static constexpr int kZoomOutCommand = 32790;
    static constexpr int kZoom100Command = 32934;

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
    // The first look at a design: its top-left corner and its tabs.
    void InitialUpdate();
    static CTavrinView* GetActiveSheetView();

    void ShowSheet(int index) override;
    void ShowSheetAt(int index, CDrawingObject* object) override;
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

    // The largest window that keeps a back buffer; larger ones paint straight.
    static constexpr long kMaxBufferPixels = 4194304;
    static bool CanBuffer(wxSize size) { return static_cast<long>(size.x) * size.y <= kMaxBufferPixels; }
    // Marks a part of the window (all of it without an argument) for painting.
    void Invalidate(const wxRect& rect);
    void InvalidateAll();

    // The last area painted anew (client pixels) and how many objects that
    // paint drew; for checks of the painting economy.
    wxRect GetLastPaintArea() const { return m_lastPaintArea; }
    int GetLastPaintedObjects() const { return m_lastPaintedObjects; }

    // ---- window messages (from CSheetWindow) -------------------------------------------------
    void OnPaintWindow();
    void OnSizeWindow();
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseMove(wxMouseEvent& event);

private:
    void ApplyZoomStep(int percent);
    void OnZoomCommand(wxCommandEvent& event);
    void OnUpdateZoomCommand(wxUpdateUIEvent& event);
    // Paints the area of the window; offset is where the window's corner lies on the device.
    void PaintArea(wxDC& dc, const wxRect& area, wxPoint offset);
    // Moves the picture by whole pixels and marks the uncovered strips.
    bool ShiftPicture(int dx, int dy);
    void RefreshRulers();
    void InvalidateDesignRect(const doc_invalidrect& rect);
    CDesignDocument* GetDesignDocument() const;

    wxWeakRef<CSheetWindow> m_window;
    double m_lastZoom = std::numeric_limits<double>::quiet_NaN();
    int m_zoomPercent = 100;
    double m_baseScale = 0.9;
    CDoublePoint m_lastPoint;
    Ruler* m_verticalRuler = nullptr;
    Ruler* m_horizontalRuler = nullptr;
    wxBitmap m_buffer;
    wxRegion m_stale;  // parts of the buffer to paint again
    wxRect m_lastPaintArea;
    int m_lastPaintedObjects = 0;
    bool m_initialised = false;

    wxDECLARE_DYNAMIC_CLASS(CTavrinView);
    wxDECLARE_EVENT_TABLE();
};
