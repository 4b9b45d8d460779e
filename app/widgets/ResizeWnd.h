#pragma once
// A splitter strip: a thin raised bar the user drags to move the border
// between neighbouring windows. A strip of direction 0 lies across and is
// dragged up or down: on release it remembers how far and sends command 32864.
// A strip of another direction stands upright and is dragged sideways: it
// remembers where its new left edge lies (in its parent) and sends command
// 32841, which the main window answers by laying its bars out again. Either
// command goes to the window the strip was given, else to its parent.
// The toolkit's weak reference header uses the type traits without including them.
#include <type_traits>

#include <wx/weakref.h>
#include <wx/window.h>

class CResizeWnd : public wxWindow {
public:
    // The strip's thickness in pixels.
    static constexpr int kThickness = 6;

    CResizeWnd(wxWindow* parent, int direction, wxWindow* target = nullptr, wxWindowID id = wxID_ANY);
    ~CResizeWnd() override { HideTrack(); }

    bool IsUpright() const { return m_direction != 0; }
    // After a sideways drag: the strip's new left edge in its parent.
    int GetNewLeft() const { return m_newLeft; }
    bool HasNewLeft() const { return m_hasNewLeft; }
    void ForgetNewLeft() { m_hasNewLeft = false; }
    // After a drag up or down: how far, in pixels (down is positive).
    int GetVerticalShift() const { return m_verticalShift; }
    // The cursor resource shown over the strip (30986 upright, else 30985).
    int GetCursorResource() const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void Finish(const wxPoint& at);
    // The band that follows the pointer while the strip is dragged.
    void ShowTrack(const wxPoint& at);
    void HideTrack();

    int m_direction;
    wxWeakRef<wxWindow> m_target;
    int m_newLeft = 0;
    bool m_hasNewLeft = false;
    int m_verticalShift = 0;
    bool m_tracking = false;
    wxPoint m_pressed;
    wxWeakRef<wxWindow> m_track;  // a child of the window resized, while dragging
};
