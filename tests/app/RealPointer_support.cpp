#include "RealPointer.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include "app/windows/TavrinView.h"
#include "model/DoublePoint.h"
#include "model/Transform.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// The test extension itself, looked up in the library the toolkit loads (its
// development files need not be installed). The toolkit's simulator yields to
// the program and then sleeps 20 ms after each button and key; the pointer
// waits for what each event is for instead.
class FakeInput {
public:
    static FakeInput& Get()
    {
        static FakeInput input;
        return input;
    }
    // Each false without a display or the extension.
    bool Move(const wxPoint& screen)
    {
        return Send(m_display && m_motion && m_motion(m_display, -1, screen.x, screen.y, CurrentTime));
    }
    bool Button(unsigned button, bool down)
    {
        return Send(m_display && m_button && m_button(m_display, button, down, CurrentTime));
    }
    bool Key(KeySym sym, bool down)
    {
        return Send(m_display && m_key && m_key(m_display, XKeysymToKeycode(m_display, sym), down, CurrentTime));
    }

private:
    FakeInput()
        : m_display(XOpenDisplay(nullptr)),
          m_motion(reinterpret_cast<decltype(m_motion)>(dlsym(RTLD_DEFAULT, "XTestFakeMotionEvent"))),
          m_button(reinterpret_cast<decltype(m_button)>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"))),
          m_key(reinterpret_cast<decltype(m_key)>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent")))
    {
    }
    bool Send(bool sent)
    {
        if (sent)
            XSync(m_display, False);
        return sent;
    }

    Display* m_display;
    int (*m_motion)(Display*, int, int, int, unsigned long);
    int (*m_button)(Display*, unsigned, Bool, unsigned long);
    int (*m_key)(Display*, unsigned, Bool, unsigned long);
};

constexpr unsigned kLeftButton = 1;
constexpr unsigned kRightButton = 3;
constexpr unsigned kUnusedButton = 9;

}  // namespace

RealPointer::RealPointer(std::function<CTavrinView*()> view) : m_view(std::move(view)) {}

RealPointer::~RealPointer() { LetGo(); }

void RealPointer::LetGo()
{
    LetGoOfTheButton();
    HoldModifiers(0);
}

void RealPointer::LetGoOfTheButton()
{
    if (m_pressed)
        FakeInput::Get().Button(kLeftButton, false);
    m_pressed = false;
}

wxPoint RealPointer::ScreenOf(const CDoublePoint& p) const
{
    CTavrinView* view = View();
    if (!view || !view->GetWindow())
        return wxPoint(-1, -1);
    const CPoint d = view->GetActiveTransform()->DesignToDevice(p);
    return view->GetWindow()->ClientToScreen(wxPoint(d.x, d.y));
}

bool RealPointer::ViewSees(const wxPoint& client) const
{
    CTavrinView* view = View();
    if (!view || !view->GetActiveTransform())
        return false;
    // Compared as the view converts the pixel: back from the design a point
    // may land a pixel off.
    return view->GetLastPoint() == view->GetActiveTransform()->DeviceToDesign(client.x, client.y);
}

bool RealPointer::WaitUntil(const std::function<bool()>& condition, int limitMs, bool say) const
{
    const wxLongLong end = wxGetLocalTimeMillis() + limitMs;
    while (!condition()) {
        if (wxGetLocalTimeMillis() >= end) {
            if (say)
                std::fprintf(stderr, "The view did not handle the pointer's step in %d ms.\n", limitMs);
            return false;
        }
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(1);
    }
    wxTheApp->ProcessPendingEvents();
    return true;
}

bool RealPointer::MoveTo(const CDoublePoint& p, int limitMs)
{
    CTavrinView* view = View();
    if (!view || !view->GetWindow())
        return false;
    const wxPoint screen = ScreenOf(p);
    // The server sends no move to where the pointer already is: a pixel
    // aside first.
    if (screen == m_at && !Settle())
        return false;
    return SendMove(screen, limitMs);
}

bool RealPointer::SendMove(const wxPoint& screen, int limitMs)
{
    const wxPoint client = View()->GetWindow()->ScreenToClient(screen);
    m_at = screen;
    if (!FakeInput::Get().Move(screen)) {
        std::fprintf(stderr, "The X server takes no test input (no display, or no XTEST extension).\n");
        return false;
    }
    // Now and then the toolkit holds a pointer's last move back (it merges
    // moves, and waits for the next event or frame to deliver the last): a
    // click of a button the program does not use (the ninth, "forward") lets
    // it through. After that the move is sent again, from a pixel aside so
    // that the server sends it at all.
    const wxLongLong end = wxGetLocalTimeMillis() + limitMs;
    for (int retry = 0, waitMs = 250;; ++retry, waitMs *= 2) {
        const int left = int((end - wxGetLocalTimeMillis()).GetValue());
        if (left <= 0)
            break;
        if (WaitUntil([&] { return ViewSees(client); }, std::min(left, waitMs), false))
            return true;
        if (retry % 2 == 1) {
            FakeInput::Get().Move(screen + wxPoint(1, 0));
            FakeInput::Get().Move(screen);
        }
        FakeInput::Get().Button(kUnusedButton, true);
        FakeInput::Get().Button(kUnusedButton, false);
    }
    if (limitMs == kStepLimitMs) {
        // What took the move instead, for the log of a failed run.
        CTavrinView* view = View();
        wxWindow* window = view ? view->GetWindow() : nullptr;
        const CTransform* t = view ? view->GetActiveTransform() : nullptr;
        const CPoint seen = t && view->GetLastPoint().IsValid() ? t->DesignToDevice(view->GetLastPoint()) : CPoint();
        const wxPoint at = wxGetMousePosition();
        const wxWindow* under = wxFindWindowAtPoint(at);
        const wxWindow* capture = wxWindow::GetCapture();
        std::fprintf(stderr,
                     "The view did not see the pointer's move to %d,%d (client %d,%d) in %d ms: the pointer is at "
                     "%d,%d over %s, the view last saw client %d,%d, the mouse is %s, the left button is %s.\n",
                     screen.x, screen.y, client.x, client.y, limitMs, at.x, at.y,
                     !under ? "no window" : under == window ? "the view" : "another window", seen.x, seen.y,
                     !capture ? "held by no window" : capture == window ? "the view's" : "another window's",
                     !view ? "-" : view->GetLeftState() == CTavrinView::kLeftIdle ? "up" : "down");
    }
    return false;
}

bool RealPointer::Settle()
{
    CTavrinView* view = View();
    if (!view || !view->GetWindow())
        return false;
    // The button held, a nudge could move what it drags: the view's state
    // tells instead.
    if (m_pressed)
        return WaitUntil([&] { return View() && View()->GetLeftState() != CTavrinView::kLeftIdle; });
    // A move a pixel aside and back reaches the view after everything sent before it.
    m_nudge = -m_nudge;
    return SendMove(wxPoint(m_at.x + m_nudge, m_at.y), kStepLimitMs);
}

bool RealPointer::Press()
{
    // The toolkit drops a third press made quickly near the first (it has no
    // triple click): a press that could be one waits until it cannot. The
    // times are taken when the view had seen each press, after the server.
    const auto near = [&](const wxPoint& p) { return std::abs(p.x - m_at.x) <= 8 && std::abs(p.y - m_at.y) <= 8; };
    const SentPress& first = m_presses[0];
    const SentPress& second = m_presses[1];
    const bool twoQuick = near(first.at) && near(second.at) && second.sent - first.seen < kDoubleClickMs;
    if (const wxLongLong wait = first.seen + kTripleClickMs - wxGetLocalTimeMillis(); twoQuick && wait > 0)
        wxMilliSleep(int(wait.GetValue()));
    const wxLongLong sent = wxGetLocalTimeMillis();
    FakeInput::Get().Button(kLeftButton, true);
    m_pressed = true;
    if (!WaitUntil([&] { return View() && View()->GetLeftState() != CTavrinView::kLeftIdle; }))
        return false;
    m_presses[0] = second;
    m_presses[1] = {m_at, sent, wxGetLocalTimeMillis()};
    return true;
}

bool RealPointer::Release()
{
    const bool held = View() && View()->GetLeftState() != CTavrinView::kLeftIdle;
    FakeInput::Get().Button(kLeftButton, false);
    m_pressed = false;
    if (held)
        return WaitUntil([&] { return View() && View()->GetLeftState() == CTavrinView::kLeftIdle; });
    return Settle();
}

bool RealPointer::Click(const CDoublePoint& p) { return MoveTo(p) && Press() && Release(); }

bool RealPointer::Drag(const CDoublePoint& from, const CDoublePoint& to)
{
    if (MoveTo(from) && Press() && MoveTo(CDoublePoint((from.x + to.x) / 2, (from.y + to.y) / 2)) && MoveTo(to) &&
        Release())
        return true;
    // A drag that failed half-way holds no button into the steps after it.
    LetGoOfTheButton();
    return false;
}

bool RealPointer::RightClick()
{
    const bool held = View() && View()->GetLeftState() != CTavrinView::kLeftIdle;
    FakeInput::Get().Button(kRightButton, true);
    FakeInput::Get().Button(kRightButton, false);
    if (held) {
        // It takes back the left press, which the view then forgets.
        m_pressed = false;
        const bool cancelled = WaitUntil([&] { return View() && View()->GetLeftState() == CTavrinView::kLeftIdle; });
        FakeInput::Get().Button(kLeftButton, false);
        return cancelled && Settle();
    }
    return Settle();
}

bool RealPointer::Esc()
{
    CTavrinView* view = View();
    CTavrinDoc* sheet = view ? view->GetCurrentSheet() : nullptr;
    const CDrawingObject* tool = sheet ? sheet->GetTool() : nullptr;
    if (!FakeInput::Get().Key(XK_Escape, true) || !FakeInput::Get().Key(XK_Escape, false))
        return false;
    // Esc replaces the sheet's tool, whatever the button does.
    if (sheet)
        return WaitUntil([&] { return sheet->GetTool() != tool; });
    return Settle();
}

bool RealPointer::HoldModifiers(int modifiers)
{
    static constexpr struct {
        int flag;
        wxKeyCode key;
        KeySym sym;
    } kKeys[] = {{wxMOD_CONTROL, WXK_CONTROL, XK_Control_L}, {wxMOD_SHIFT, WXK_SHIFT, XK_Shift_L}};
    for (const auto& k : kKeys) {
        const bool want = (modifiers & k.flag) != 0;
        if (want != ((m_modifiers & k.flag) != 0) && !FakeInput::Get().Key(k.sym, want))
            return false;
    }
    m_modifiers = modifiers;
    return WaitUntil([&] {
        for (const auto& k : kKeys)
            if (wxGetKeyState(k.key) != ((modifiers & k.flag) != 0))
                return false;
        return true;
    });
}
