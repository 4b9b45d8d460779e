#pragma once
// A thin bar between two members of a layout group that the user drags to
// trade space between them. Each drag step goes to the owner as a movement;
// the bar never lets either neighbour fall outside its minimum and maximum.
#include <type_traits>

#include <wx/window.h>
#include <wx/weakref.h>

class CWinMgr;

// The window that lays out the bar's neighbours.
class CSizerBarOwner {
public:
    virtual ~CSizerBarOwner() = default;
    virtual void OnSizerMoved(int id, wxPoint movement) = 0;
};

class CSizerBar : public wxWindow {
public:
    CSizerBar(wxWindow* parent, CWinMgr* manager, int id);

    // True for a bar wider than high (it moves up and down).
    bool IsHorizontal() const;
    bool IsDragging() const { return m_dragging; }
    void CancelDrag();
    // While a drag lasts the keys are the bar's (Escape ends the drag): the
    // document window's accelerators around it must not take them first.
    bool IsTopNavigationDomain(NavigationKind kind) const override
    {
        return (kind == Navigation_Accel && m_dragging) || wxWindow::IsTopNavigationDomain(kind);
    }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void StopListening();
    // The screen point limited to the range the neighbours allow.
    wxPoint Limit(const wxPoint& screen) const;
    void NotifyMoved(wxPoint movement);

    CWinMgr* m_manager;
    mutable int m_horizontal = -1;
    bool m_dragging = false;
    wxPoint m_last;
    // Allowed cursor positions along the bar's direction during a drag.
    int m_low = 0;
    int m_high = 0;
    wxWeakRef<wxWindow> m_focusBefore;
};
