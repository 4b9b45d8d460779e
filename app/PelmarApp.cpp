// The application object: it parses the command line and runs the editor's
// start-up (app/Editor.h); a run with --screenshot saves a picture of the main
// window and quits, answering every message on standard error meanwhile; a run
// with --time-first-paint reports when its sheet was first painted and quits.
#include <wx/cmdline.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/mdi.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>
#include <wx/strconv.h>
#include <wx/wx.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "app/Editor.h"
#include "app/windows/MainFrame.h"
#include "app/StartupTiming.h"
#include "platform/AtomicFile.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "symbols/OpenLibraries.h"

namespace {

class CTavrinApp : public wxApp {
public:
    CTavrinApp() : m_glSetHere(std::getenv("GDK_GL") == nullptr)
    {
        // The editor draws with cairo alone. Unless told otherwise, the toolkit
        // loads the OpenGL driver as it starts, to pick its visuals: tens of
        // milliseconds of every start-up. The toolkit reads the setting once,
        // as it starts (before OnInit); a user's own value is kept.
        if (m_glSetHere)
            setenv("GDK_GL", "disable", 1);
    }

    bool OnInit() override
    {
        // Programs the editor starts do not inherit it.
        if (m_glSetHere)
            unsetenv("GDK_GL");
        if (!wxApp::OnInit())
            return false;
        m_editor = std::make_unique<CEditor>();
        if (m_timeFirstPaint) {
            m_timing = std::make_unique<CStartupTiming>([this] {
                CallAfter([this] {
                    if (CMainFrame* frame = m_editor ? m_editor->GetMainFrame() : nullptr)
                        frame->Close(true);
                });
            });
            m_options.sheetPainted = [this] { m_timing->SheetPainted(); };
        }
        // A refused start-up (a design that could not be printed) ends the
        // program with a failure code after its message.
        if (!m_editor->Start(m_options)) {
            m_editor.reset();
            return false;
        }
        // A printed design ends the program at once, with success.
        if (m_editor->IsPrintRun()) {
            CallAfter([this] { ExitMainLoop(); });
            return true;
        }
        // A timed run whose design did not open has no sheet to paint.
        if (m_timing && m_editor->GetDocManager()->GetDocumentsVector().empty())
            m_timing->NothingToPaint();
        // Library data files are released whenever the program waits for the user.
        Bind(wxEVT_IDLE, [](wxIdleEvent& event) {
            CloseOpenLibraryFiles();
            event.Skip();
        });
        if (!m_screenshot.empty()) {
            CMainFrame* frame = m_editor->GetMainFrame();
            CallAfter([this, frame] { SaveScreenshot(frame); });
        }
        return true;
    }

    int OnExit() override
    {
        m_editor.reset();
        return wxApp::OnExit();
    }

    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxApp::OnInitCmdLine(parser);
        parser.AddOption("", "screenshot", pelmar::LoadResourceString(2745));
        parser.AddSwitch("", "time-first-paint", pelmar::LoadResourceString(3990));
        parser.AddSwitch("p", "", pelmar::LoadResourceString(2746));
        parser.AddParam(pelmar::LoadResourceString(2747), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    }

    bool OnCmdLineParsed(wxCmdLineParser& parser) override
    {
        if (!wxApp::OnCmdLineParsed(parser))
            return false;
        parser.Found("screenshot", &m_screenshot);
        // A timed run reports its first sheet paint and ends; nobody answers
        // its messages either.
        m_timeFirstPaint = parser.Found("time-first-paint");
        m_options.headless = !m_screenshot.empty() || m_timeFirstPaint;
        m_options.print = parser.Found("p");
        if (parser.GetParamCount() > 0)
            m_options.design = wxFileName(parser.GetParam(0)).GetAbsolutePath();
        return true;
    }

private:
    // Whether the menu bar the main window shows (the active document
    // window's, else its own) is in place.
    static bool IsMenuBarShown(wxFrame* frame)
    {
        const auto* parent = dynamic_cast<wxMDIParentFrame*>(frame);
        const wxMDIChildFrame* child = parent ? parent->GetActiveChild() : nullptr;
        const wxMenuBar* bar = child && child->GetMenuBar() ? child->GetMenuBar() : frame->GetMenuBar();
        return bar && bar->IsShown() && bar->GetSize().y > 0;
    }

    // Used where there is no person at the screen (README, CI): save what the
    // window shows, then quit.
    void SaveScreenshot(wxFrame* frame)
    {
        // The windows settle first. A document window's menu bar replaces the
        // main one at idle time, and the toolkit lays the new bar out and
        // paints it on its next frames, which idle rounds run back to back
        // never reach: the rounds go on, with pauses, until the bar has been
        // in place for a while.
        wxStopWatch watch;
        int shownRounds = 0;
        while (shownRounds < 10 && watch.Time() < 5000) {
            wxYield();
            ProcessIdle();
            wxMilliSleep(20);
            shownRounds = IsMenuBarShown(frame) ? shownRounds + 1 : 0;
        }
        frame->Update();
        const wxRect rect = frame->GetScreenRect();
        wxScreenDC screen;
        wxBitmap bitmap(rect.width, rect.height, 24);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        // Written as every file of the program is: through links, whole or not at all.
        wxMemoryOutputStream png;
        wxString error;
        if (!bitmap.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG) ||
            !pelmar::WriteFileAtomically(m_screenshot,
                                         std::string_view(static_cast<const char*>(png.GetOutputStreamBuffer()->GetBufferStart()),
                                                          png.GetSize()),
                                         &error))
            pelmar::ShowMessageText(error.empty() ? pelmar::ResourceText(2602, {m_screenshot}) : error,
                                    MB_ICONEXCLAMATION);
        frame->Close(true);
    }

    std::unique_ptr<CEditor> m_editor;
    // A timed run's timing: told of the sheet's paints, it ends the run.
    std::unique_ptr<CStartupTiming> m_timing;
    bool m_timeFirstPaint = false;
    CStartOptions m_options;
    wxString m_screenshot;
    bool m_glSetHere;
};

// An argument as the file system spells it. The toolkit would decode the
// arguments by the locale's character set, and under LANG=C or LC_ALL=C (a
// bare terminal, a service) a name in Cyrillic letters would come out as one
// no file has: bytes the locale cannot read are taken as UTF-8, as the
// toolkit then spells file names (any byte no UTF-8 holds kept, as it keeps them).
wxString DecodeArgument(const char* bytes)
{
    if (const wxWCharBuffer local = wxConvLibc.cMB2WC(bytes); local.data())
        return wxString(local);
    return wxString(bytes, wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA));
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(CTavrinApp);

int main(int argc, char** argv)
{
    // The user's character set, which the arguments are written in.
    std::setlocale(LC_CTYPE, "");
    std::vector<wxString> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(DecodeArgument(argv[i]));
    std::vector<wxChar*> wide;
    for (wxString& argument : arguments)
        wide.push_back(const_cast<wxChar*>(argument.wc_str()));
    wide.push_back(nullptr);
    return wxEntry(argc, wide.data());
}
