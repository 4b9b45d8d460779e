#include "RealPointer.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdio>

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

// The test extension's function, looked up in the library the toolkit loads
// (its development files need not be installed).
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);


}  // namespace

RealPointer::RealPointer(std::function<CTavrinView*()> view) : m_view(std::move(view)) {}

RealPointer::~RealPointer() { LetGo(); }

void RealPointer::LetGo()
{
    if (m_pressed)
        m_sim.MouseUp();
    m_pressed = false;
    HoldModifiers(0);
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

bool RealPointer::WaitUntil(const std::function<bool()>& condition, int limitMs) const
{
    const wxLongLong end = wxGetLocalTimeMillis() + limitMs;
    while (!condition()) {
        if (wxGetLocalTimeMillis() >= end) {
            if (limitMs == kStepLimitMs)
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
    const wxPoint client = view->GetWindow()->ScreenToClient(screen);
    m_at = screen;
    m_sim.MouseMove(screen);
    if (WaitUntil([&] { return ViewSees(client); }, limitMs))
        return true;
    // A loaded machine has been seen to lose a move: it is sent again, from a
    // pixel aside so that the server sends it at all.
    m_sim.MouseMove(screen + wxPoint(1, 0));
    m_sim.MouseMove(screen);
    return WaitUntil([&] { return ViewSees(client); }, limitMs);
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
    const wxPoint screen(m_at.x + m_nudge, m_at.y);
    const wxPoint client = view->GetWindow()->ScreenToClient(screen);
    m_sim.MouseMove(screen);
    m_at = screen;
    return WaitUntil([&] { return ViewSees(client); });
}

bool RealPointer::Press()
{
    m_sim.MouseDown();
    m_pressed = true;
    return WaitUntil([&] { return View() && View()->GetLeftState() != CTavrinView::kLeftIdle; });
}

bool RealPointer::Release()
{
    const bool held = View() && View()->GetLeftState() != CTavrinView::kLeftIdle;
    m_sim.MouseUp();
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
    if (m_pressed) {
        m_sim.MouseUp();
        m_pressed = false;
    }
    return false;
}

bool RealPointer::RightClick()
{
    const bool held = View() && View()->GetLeftState() != CTavrinView::kLeftIdle;
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    if (held) {
        // It takes back the left press, which the view then forgets.
        m_pressed = false;
        const bool cancelled = WaitUntil([&] { return View() && View()->GetLeftState() == CTavrinView::kLeftIdle; });
        m_sim.MouseUp();
        return cancelled && Settle();
    }
    return Settle();
}

bool RealPointer::Key(int keyCode)
{
    CTavrinView* view = View();
    CTavrinDoc* sheet = view ? view->GetCurrentSheet() : nullptr;
    const CDrawingObject* tool = sheet ? sheet->GetTool() : nullptr;
    m_sim.Char(keyCode);
    // Esc replaces the sheet's tool, whatever the button does.
    if (keyCode == WXK_ESCAPE && sheet)
        return WaitUntil([&] { return sheet->GetTool() != tool; });
    return Settle();
}

bool RealPointer::HoldModifiers(int modifiers)
{
    // The X test extension itself: the toolkit's simulator waits a frame for
    // each key, and the program asks the display for the keys held anyway.
    static Display* display = XOpenDisplay(nullptr);
    static const auto fake = reinterpret_cast<FakeKey>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent"));
    if (!display || !fake)
        return false;
    static constexpr struct {
        int flag;
        wxKeyCode key;
        KeySym sym;
    } kKeys[] = {{wxMOD_CONTROL, WXK_CONTROL, XK_Control_L}, {wxMOD_SHIFT, WXK_SHIFT, XK_Shift_L}};
    for (const auto& k : kKeys) {
        const bool want = (modifiers & k.flag) != 0;
        if (want != ((m_modifiers & k.flag) != 0))
            fake(display, XKeysymToKeycode(display, k.sym), want ? True : False, CurrentTime);
    }
    XSync(display, False);
    m_modifiers = modifiers;
    return WaitUntil([&] {
        for (const auto& k : kKeys)
            if (wxGetKeyState(k.key) != ((modifiers & k.flag) != 0))
                return false;
        return true;
    });
}
