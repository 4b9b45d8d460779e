#pragma once
// A main window with the design and text templates, as the program makes
// them, for tests that open real document windows under Xvfb. Everything
// opened is closed again at the end of each test.
#include <gtest/gtest.h>

#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <functional>

class CDoublePoint;
class CEditorRun;
class CTavrinView;
class CTextMeasurer;
class CTextEditDoc;

// Runs the events the display has sent so far and everything they set off,
// until none is left: a round trip to the X server first (the input a test
// faked has reached this program then), then every toolkit, pending and idle
// event, again after each round trip until one brings nothing new; after a
// window was shown, hidden, moved or resized, frames of every window until
// the toolkit has laid them out; after the pointer moved, a frame of the
// window under it too (the toolkit hands on its last move there at its next
// frame) and what that set off. So it
// takes as long as the machine needs, however busy. What comes later by
// itself (a timer, another process, the window manager's answer) is waited
// for by its condition (WaitForCondition).
void SettleEvents();
// SettleEvents, then a frame of every window shown: what opened, closed or
// changed size is laid out and painted then, so that places on the screen
// hold.
void SettleLayout();
// Waits until the toolkit has drawn a frame of the window's top-level window
// after now: it sizes and paints what a change asked for at its next frame,
// not at once. False when the window is not on the display.
bool WaitForFrame(wxWindow& window);
// The same for every top-level window shown.
void WaitForEveryFrame();
// Runs the program's own pending events and idle time's work, and what they
// set off, until none is left; not the toolkit's (no input, no paint): for
// events a test sends to a window itself.
void HandleOwnEvents();
// Runs pending events until the condition holds or the time is up: the
// time an idle machine takes, which a loaded one gets several times over.
bool WaitForCondition(const std::function<bool()>& condition, int milliseconds);
// A person's click (or double click) at a point of the screen: the pointer
// moves there first, then the events of the click are settled.
void ClickScreen(const wxPoint& screen, bool twice = false);
// A person's drag with the left button between two design points: a press at
// from, moves with the button held through the midpoint to to, a release;
// toScreen places a design point on the screen. Each step's events are
// settled before the next.
void DragDesignPoints(const CDoublePoint& from, const CDoublePoint& to,
                      const std::function<wxPoint(const CDoublePoint&)>& toScreen);
// Types the text with real keys into what has the focus; its events settled.
void TypeText(const char* text);
// A person's key press (with the modifiers held) into what has the focus;
// its events settled.
void PressKey(int key, int modifiers = wxMOD_NONE);
// The forms that ran the events for a fixed time are gone: a call with a time
// would otherwise turn into another overload's flag.
void ClickScreen(const wxPoint& screen, int milliseconds, bool twice = false) = delete;
void TypeText(const char* text, int milliseconds) = delete;
void PressKey(int key, int modifiers, int milliseconds) = delete;
// The middle of the window's client area, in screen coordinates.
wxPoint ScreenCentre(wxWindow& window);
// The top-level window of type W opened last; null with none.
template <class W>
W* LastTopLevel()
{
    W* last = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<W*>(window))
            last = found;
    return last;
}
// Saves a picture of the window (as the screen shows it) as <name>.png in the
// folder PELMAR_SCREENSHOTS names; nothing without it.
void SaveScreenshot(wxWindow* window, const wxString& name);

class EditorWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    // Opens a design file of the examples folder in a new window.
    CTavrinView* OpenExample(const char* name);
    // A new, unsaved design in a new window.
    CTavrinView* NewDesign();
    // A new design of so many sheets, showing the first.
    CTavrinView* NewDesignOfSheets(int count);
    // Runs pending events until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 2000);
    // Saves a picture of the main window when PELMAR_SCREENSHOTS names a folder.
    static void Screenshot(const wxString& name);
    // What the windows of the manager share (findings, active sheet view).
    static CEditorRun& Run();

    static wxDocManager* s_manager;
    static wxDocMDIParentFrame* s_frame;
    static wxDocTemplate* s_designTemplate;
    static wxDocTemplate* s_textTemplate;
    static CTextMeasurer* s_measurer;
    static CTextMeasurer* s_previousMeasurer;
};
