#include "EditorWindows.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <dlfcn.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/windows/ChildFrame.h"
#include "app/SpiceCommands.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/SheetViewTemplate.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinDocManager.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "app/windows/TextEditView.h"
#include "model/DoublePoint.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "model/WxTextMeasurer.h"
#include "objects/ObjectFactory.h"
#include "symbols/SymbolLibrary.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>

wxDocManager* EditorWindowsTest::s_manager = nullptr;
wxDocMDIParentFrame* EditorWindowsTest::s_frame = nullptr;
wxDocTemplate* EditorWindowsTest::s_designTemplate = nullptr;
wxDocTemplate* EditorWindowsTest::s_textTemplate = nullptr;
CTextMeasurer* EditorWindowsTest::s_measurer = nullptr;
CTextMeasurer* EditorWindowsTest::s_previousMeasurer = nullptr;

void EditorWindowsTest::SetUpTestSuite()
{
    static bool registered = false;
    if (!registered) {
        RegisterSymbolLibrary(CObjectFactory::Get());
        registered = true;
    }
    // As in the program: objects measure text with the real fonts.
    s_measurer = new CWxTextMeasurer;
    s_previousMeasurer = CTextMeasurer::Install(s_measurer);
    // The program's manager: its windows share the run it holds.
    s_manager = new CTavrinDocManager;
    // The design template as the editor makes it, with the commands it adds.
    auto* designTemplate = new CSheetViewTemplate(s_manager, wxS("Pelmar Document"), CLASSINFO(CDesignDocument),
                                                  CLASSINFO(CTavrinView));
    AddSpiceCommands(*designTemplate);
    s_designTemplate = designTemplate;
    s_textTemplate = new wxDocTemplate(s_manager, wxS("Text"), wxS("*.txt"), wxString(), wxS("txt"), wxS("text"),
                                       wxS("text"), CLASSINFO(CTextEditDoc), CLASSINFO(CTextEditView),
                                       wxTEMPLATE_INVISIBLE);
    s_frame = new wxDocMDIParentFrame(s_manager, nullptr, wxID_ANY, wxS("Pelmar"), wxPoint(0, 0), wxSize(1000, 740));
    wxTheApp->SetTopWindow(s_frame);
    s_frame->Show();
    SettleEvents();
}

CEditorRun& EditorWindowsTest::Run() { return *CTavrinDocManager::RunOf(s_manager); }

void EditorWindowsTest::TearDownTestSuite()
{
    s_manager->CloseDocuments(true);
    s_frame->Destroy();
    SettleEvents();
    wxTheApp->SetTopWindow(nullptr);
    delete s_manager;
    s_manager = nullptr;
    CTextMeasurer::Install(s_previousMeasurer);
    delete s_measurer;
    s_measurer = nullptr;
    s_frame = nullptr;
}

void HandleOwnEvents()
{
    constexpr int kEndless = 30000;
    const wxLongLong end = wxGetLocalTimeMillis() + kEndless;
    for (;;) {
        wxTheApp->ProcessPendingEvents();
        // Closed windows go, and update rules run, at idle time.
        const bool more = wxTheApp->ProcessIdle();
        if (!more && !wxTheApp->HasPendingEvents())
            return;
        if (wxGetLocalTimeMillis() >= end) {
            ADD_FAILURE() << "Events kept coming for " << kEndless << " ms.";
            return;
        }
    }
}

void EditorWindowsTest::TearDown()
{
    // Nothing asks about saving: what the tests changed is thrown away.
    for (wxDocument* document : s_manager->GetDocumentsVector()) {
        if (auto* design = dynamic_cast<CDesignDocument*>(document))
            for (int i = 0; i < design->GetSheets().GetSheetCount(); ++i)
                if (CTavrinDoc* sheet = design->GetSheets().GetSheet(i))
                    sheet->MarkSaved();
        document->Modify(false);
    }
    s_manager->CloseDocuments(true);
    SettleLayout();
    EXPECT_TRUE(s_manager->GetDocumentsVector().empty());
    EXPECT_EQ(s_frame->GetActiveChild(), nullptr);
    // The next test's commands remember what a new run's do: nothing.
    Run().GetCommandMemory() = CCommandMemory();
}

CTavrinView* EditorWindowsTest::OpenExample(const char* name)
{
    const wxString path = wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString::FromUTF8(name);
    wxDocument* document = s_manager->CreateDocument(path, wxDOC_SILENT);
    if (!document)
        return nullptr;
    SettleLayout();
    return dynamic_cast<CTavrinView*>(document->GetFirstView());
}

CTavrinView* EditorWindowsTest::NewDesign()
{
    wxDocument* document = s_designTemplate->CreateDocument(wxString(), wxDOC_NEW);
    if (!document)
        return nullptr;
    document->OnNewDocument();
    SettleLayout();
    return dynamic_cast<CTavrinView*>(document->GetFirstView());
}

CTavrinView* EditorWindowsTest::NewDesignOfSheets(int count)
{
    CTavrinView* view = NewDesign();
    if (!view)
        return nullptr;
    CTavrinMultiDoc& design = dynamic_cast<CDesignDocument*>(view->GetDocument())->GetDesign();
    while (design.GetSheetCount() < count)
        design.OnInsertSheet();
    design.SetCurrentIndex(0);
    view->ShowSheet(0);
    SettleEvents();
    return view;
}

namespace {

// Whether the toolkit holds events not yet handled: asked of the loop that
// runs, or of one made for the question when none does (a test's own code).
bool ToolkitEventsPending()
{
    if (wxEventLoopBase* running = wxEventLoopBase::GetActive())
        return running->Pending();
    wxGUIEventLoop asked;
    wxEventLoopActivator activate(&asked);
    return asked.Pending();
}

// Runs the events the toolkit holds now and everything they set off, until
// none is left (SettleEvents without the frame).
void HandleQueuedEvents()
{
    // Only a program that never stops making events ends this way: a test
    // that hangs here fails instead, and says so.
    constexpr int kEndless = 30000;
    const wxLongLong end = wxGetLocalTimeMillis() + kEndless;
    bool idle = false;  // the idle time's work done since the last event
    for (;;) {
        // The simulator syncs each faked event with the server; this round
        // trip then reads every event the server made for this program
        // before it answers, and sends what the program asked of it.
        if (_XDisplay* display = wxGetX11Display())
            XSync(display, False);
        bool handled = false;
        while (ToolkitEventsPending()) {
            wxYield();
            handled = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            handled = true;
        }
        if (!handled) {
            if (idle)
                return;
            // Nothing left: closed windows go, and update rules run, at idle
            // time, which may set off more.
            idle = !wxTheApp->ProcessIdle();
        } else {
            idle = false;
        }
        if (wxGetLocalTimeMillis() >= end) {
            ADD_FAILURE() << "Events kept coming for " << kEndless << " ms.";
            return;
        }
    }
}

// The toolkit's calls, found at run time: the tests are not built against GTK.
template <class F>
F ToolkitFunction(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

void CountFrame(void* /*clock*/, void* frames) { ++*static_cast<int*>(frames); }

// Which windows are shown, and the place and size the program gave each: the
// toolkit lays out what changed at its next frame, not when it is asked.
// Read from the program's own records, with no round trip to the display.
std::size_t LayoutAsked()
{
    std::size_t sum = 0;
    const auto mix = [&sum](std::size_t value) { sum ^= value + 0x9e3779b97f4a7c15ULL + (sum << 6) + (sum >> 2); };
    std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    while (!windows.empty()) {
        wxWindow* window = windows.back();
        windows.pop_back();
        if (!window->IsShown())
            continue;
        const wxRect rect = window->GetRect();
        mix(reinterpret_cast<std::uintptr_t>(window));
        for (const int number : {rect.x, rect.y, rect.width, rect.height})
            mix(static_cast<std::size_t>(number));
        windows.insert(windows.end(), window->GetChildren().begin(), window->GetChildren().end());
    }
    return sum;
}

}  // namespace

bool WaitForFrame(wxWindow& window)
{
    using FrameClockOf = void* (*)(void*);
    using Connect = unsigned long (*)(void*, const char*, void (*)(void*, void*), void*, void*, int);
    using Disconnect = void (*)(void*, unsigned long);
    using RequestPhase = void (*)(void*, int);
    using Mapped = int (*)(void*);
    static const auto clockOf = ToolkitFunction<FrameClockOf>("gtk_widget_get_frame_clock");
    static const auto connect = ToolkitFunction<Connect>("g_signal_connect_data");
    static const auto disconnect = ToolkitFunction<Disconnect>("g_signal_handler_disconnect");
    static const auto request = ToolkitFunction<RequestPhase>("gdk_frame_clock_request_phase");
    static const auto mapped = ToolkitFunction<Mapped>("gtk_widget_get_mapped");
    wxWindow* top = wxGetTopLevelParent(&window);
    // A window the toolkit has not mapped (whatever the program thinks of
    // it) draws no frame.
    if (!top || !top->GetHandle() || !mapped || !mapped(top->GetHandle()))
        return false;
    void* clock = clockOf ? clockOf(top->GetHandle()) : nullptr;
    if (!clock || !connect || !disconnect || !request)
        return false;
    int frames = 0;
    const unsigned long handler = connect(clock, "after-paint", CountFrame, &frames, nullptr, 0);
    constexpr int kAfterPaint = 1 << 6;  // GDK_FRAME_CLOCK_PHASE_AFTER_PAINT
    request(clock, kAfterPaint);
    const bool drawn = WaitForCondition([&] { return frames > 0; }, 2000);
    disconnect(clock, handler);
    return drawn;
}

void WaitForEveryFrame()
{
    static const auto mapped = ToolkitFunction<int (*)(void*)>("gtk_widget_get_mapped");
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShownOnScreen() && window->GetHandle() && mapped && mapped(window->GetHandle()) &&
            !WaitForFrame(*window))
            std::fprintf(stderr, "A window shown drew no frame.\n");
}

void SettleLayout()
{
    SettleEvents();
    // Windows opened, closed or resized are laid out at the next frame.
    WaitForEveryFrame();
    HandleQueuedEvents();
}

void SettleEvents()
{
    HandleQueuedEvents();
    // A window shown, hidden, moved or resized is laid out at the next frame,
    // which may size others in turn: frames until the layout holds.
    static std::size_t laidOut = 0;
    for (int frames = 0; frames < 10; ++frames) {
        const std::size_t asked = LayoutAsked();
        if (asked == laidOut)
            break;
        laidOut = asked;
        WaitForEveryFrame();
        HandleQueuedEvents();
    }
    // The toolkit hands on the pointer's last move at the next frame of the
    // window under it, not at once: after a move, that frame too.
    static wxPoint lastPointer(-1, -1);
    const wxPoint pointer = wxGetMousePosition();
    if (pointer == lastPointer)
        return;
    lastPointer = pointer;
    // Asked of the few top-level windows, not of every control: each
    // control's place on the screen is a round trip to the server.
    bool framed = false;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShownOnScreen() && window->GetScreenRect().Contains(pointer))
            framed = WaitForFrame(*window) || framed;
    if (framed)
        HandleQueuedEvents();
}

bool EditorWindowsTest::WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    return WaitForCondition(condition, milliseconds);
}

bool WaitForCondition(const std::function<bool()>& condition, int milliseconds)
{
    // The times the tests give are an idle machine's. CI runs every test
    // process side by side with a build, where a window or the file chooser
    // can take several times as long; a condition that comes ends the wait at
    // once, so the longer limit costs only a failing test.
    constexpr int kLoadedMachine = 5;
    const wxLongLong end = wxGetLocalTimeMillis() + wxLongLong(milliseconds) * kLoadedMachine;
    while (!condition()) {
        if (wxGetLocalTimeMillis() >= end) {
            std::fprintf(stderr, "A wait for the windows ran out after %d ms.\n", milliseconds * kLoadedMachine);
            return false;
        }
        HandleQueuedEvents();
        if (condition())
            break;
        // What is awaited comes from elsewhere (a timer, another process, the
        // window manager): a short sleep leaves the processor to it.
        wxMilliSleep(5);
    }
    return true;
}

void ClickScreen(const wxPoint& screen, bool twice)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    SettleEvents();
    if (twice)
        sim.MouseDblClick();
    else
        sim.MouseClick();
    SettleEvents();
}

void DragDesignPoints(const CDoublePoint& from, const CDoublePoint& to,
                      const std::function<wxPoint(const CDoublePoint&)>& toScreen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(toScreen(from));
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    sim.MouseMove(toScreen(CDoublePoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
    SettleEvents();
    sim.MouseMove(toScreen(to));
    SettleEvents();
    sim.MouseUp();
    SettleEvents();
}

void TypeText(const char* text)
{
    wxUIActionSimulator sim;
    sim.Text(text);
    SettleEvents();
}

void PressKey(int key, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    SettleEvents();
}

wxPoint ScreenCentre(wxWindow& window)
{
    return window.ClientToScreen(wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
}

void SaveScreenshot(wxWindow* window, const wxString& name)
{
    wxString folder;
    if (!wxGetEnv(wxS("PELMAR_SCREENSHOTS"), &folder) || folder.empty())
        return;
    window->Refresh();
    window->Update();
    SettleEvents();
    // What the X server shows, read by ImageMagick's import: a screen device
    // context of the toolkit may hand back a picture taken earlier.
    const wxRect rect = window->GetScreenRect();
    const wxString crop = wxString::Format(wxS("%dx%d+%d+%d"), rect.width, rect.height, rect.x, rect.y);
    const wxString file = folder + wxS("/") + name + wxS(".png");
    const wxString args[] = {wxS("import"), wxS("-window"), wxS("root"), wxS("-crop"), crop, wxS("+repage"), file};
    std::vector<const wchar_t*> argv;
    for (const wxString& arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    if (wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS) == 0)
        return;
    wxScreenDC screen;
    wxBitmap bitmap(rect.width, rect.height, 24);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    bitmap.SaveFile(file, wxBITMAP_TYPE_PNG);
}

void EditorWindowsTest::Screenshot(const wxString& name) { SaveScreenshot(s_frame, name); }
