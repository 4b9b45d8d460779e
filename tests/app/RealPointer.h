#pragma once
// A person's pointer, buttons and keys over a sheet view, through the X
// server as a real mouse and keyboard send them (the toolkit's input
// simulator). Each event is waited for until the view has handled it, never
// for a fixed time: a step ends once the pointer's next move has reached the
// view, which comes after everything sent before it. So thousands of gestures
// run in seconds and hold on a busy machine.
#include <wx/gdicmn.h>
#include <wx/uiaction.h>

#include <functional>

class CDoublePoint;
class CTavrinView;

class RealPointer {
public:
    // An idle machine handles an event in a few milliseconds; a loaded one
    // gets this long before a step counts as lost.
    static constexpr int kStepLimitMs = 10000;

    // view: the view the pointer works on, asked for at every step.
    explicit RealPointer(std::function<CTavrinView*()> view);
    // Lets go of whatever is still held.
    ~RealPointer();
    void LetGo();
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;

    // The screen pixel of a design point of the view's sheet.
    wxPoint ScreenOf(const CDoublePoint& p) const;
    // The pointer onto the design point; false when the view did not see it
    // there within limitMs (the default: what a loaded machine may take).
    bool MoveTo(const CDoublePoint& p, int limitMs = kStepLimitMs);
    // The left button down or up where the pointer is.
    bool Press();
    bool Release();
    bool Click(const CDoublePoint& p);
    // A press at from, moves through the midpoint to to, a release.
    bool Drag(const CDoublePoint& from, const CDoublePoint& to);
    // The right button pressed and let go where the pointer is.
    bool RightClick();
    // A key pressed and let go (Esc), into what has the focus.
    bool Key(int keyCode);
    // Holds exactly these modifiers (wxMOD_CONTROL, wxMOD_SHIFT) down until
    // the next call; 0 lets go of them.
    bool HoldModifiers(int modifiers);
    // Waits until the view has handled everything sent so far.
    bool Settle();

private:
    CTavrinView* View() const { return m_view(); }
    // The view's last pointer position is at the client pixel.
    bool ViewSees(const wxPoint& client) const;
    bool WaitUntil(const std::function<bool()>& condition, int limitMs = kStepLimitMs) const;

    std::function<CTavrinView*()> m_view;
    wxUIActionSimulator m_sim;
    wxPoint m_at{-1, -1};  // the screen pixel the pointer was sent to last
    int m_modifiers = 0;
    bool m_pressed = false;
    int m_nudge = 1;
};
