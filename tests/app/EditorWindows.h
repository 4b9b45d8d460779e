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

// Runs pending and idle events for so long.
void FlushEvents(int milliseconds);
// Runs pending events until the condition holds or the time is up: the
// time an idle machine takes, which a loaded one gets several times over.
bool WaitForCondition(const std::function<bool()>& condition, int milliseconds);
// A person's click (or double click) at a point of the screen: the pointer
// moves there first, then the events of the click run for settle ms.
void ClickScreen(const wxPoint& screen, int settle, bool twice = false);
// A person's drag with the left button between two design points: a press at
// from, moves with the button held through the midpoint to to, a release;
// toScreen places a design point on the screen. The events of the release
// run for settle ms.
void DragDesignPoints(const CDoublePoint& from, const CDoublePoint& to,
                      const std::function<wxPoint(const CDoublePoint&)>& toScreen, int settle);
// Types the text with real keys into what has the focus, then runs the
// events for settle ms.
void TypeText(const char* text, int settle);
// A person's key press (with the modifiers held) into what has the focus,
// then the events for settle ms.
void PressKey(int key, int modifiers, int settle);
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
    static void Flush(int milliseconds = 50);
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
