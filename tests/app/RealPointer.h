#pragma once
// A person's pointer, buttons and keys over a sheet view, through the X
// server as a real mouse and keyboard send them (its test extension). Each
// event is waited for until the view has handled it, never for a fixed time:
// a step ends once the pointer's next move has reached the view, which comes
// after everything sent before it. So thousands of gestures run in seconds
// and hold on a busy machine.
#include <wx/gdicmn.h>
#include <wx/longlong.h>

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
    // Esc pressed and let go, into what has the focus.
    bool Esc();
    // Holds exactly these modifiers (wxMOD_CONTROL, wxMOD_SHIFT) down until
    // the next call; 0 lets go of them.
    bool HoldModifiers(int modifiers);
    // Waits until the view has handled everything sent so far.
    bool Settle();

private:
    CTavrinView* View() const { return m_view(); }
    // The left button up when this pointer holds it down.
    void LetGoOfTheButton();
    // The view's last pointer position is at the client pixel.
    bool ViewSees(const wxPoint& client) const;
    // The pointer to the screen pixel, seen there by the view within limitMs.
    bool SendMove(const wxPoint& screen, int limitMs);
    // say: a condition not met within the limit is said on the error output.
    bool WaitUntil(const std::function<bool()>& condition, int limitMs = kStepLimitMs, bool say = true) const;

    std::function<CTavrinView*()> m_view;
    wxPoint m_at{-1, -1};  // the screen pixel the pointer was sent to last
    int m_modifiers = 0;
    bool m_pressed = false;
    int m_nudge = 1;
    // The last two presses, the older first: where, when sent and when the
    // view had seen them.
    struct SentPress {
        wxPoint at{-100, -100};
        wxLongLong sent = 0;
        wxLongLong seen = 0;
    };
    SentPress m_presses[2];
    // The toolkit's times for a double and a triple click (400 ms and twice
    // that by default), with a margin.
    static constexpr int kDoubleClickMs = 450;
    static constexpr int kTripleClickMs = 850;
};
