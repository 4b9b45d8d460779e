// The application object: for now one main window that names the design it was started on.
#include <wx/cmdline.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/wx.h>

namespace {

class CMainFrame : public wxFrame {
public:
    explicit CMainFrame(const wxString& design)
        : wxFrame(nullptr, wxID_ANY, "Pelmar", wxPoint(150, 50), wxSize(1000, 700))
    {
        wxString title = "Pelmar";
        if (!design.empty())
            title = wxFileName(design).GetFullName() + " - Pelmar";
        SetTitle(title);
        CreateStatusBar();
        SetStatusText(design.empty() ? wxString("Готов") : design);
    }
};

class CTavrinApp : public wxApp {
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        auto* frame = new CMainFrame(m_design);
        frame->Show();
        if (!m_screenshot.empty()) {
            // Used where there is no person at the screen (README, CI): save what the
            // window shows, then quit.
            CallAfter([this, frame] {
                wxTheApp->Yield();
                wxClientDC dc(frame);
                wxSize size = frame->GetClientSize();
                wxBitmap bmp(size);
                wxMemoryDC mem(bmp);
                mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
                mem.SelectObject(wxNullBitmap);
                bmp.SaveFile(m_screenshot, wxBITMAP_TYPE_PNG);
                frame->Close();
            });
        }
        return true;
    }

    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxApp::OnInitCmdLine(parser);
        parser.AddOption("", "screenshot", "save a picture of the window to this PNG file and quit");
        parser.AddSwitch("p", "", "print the design");
        parser.AddParam("design", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    }

    bool OnCmdLineParsed(wxCmdLineParser& parser) override
    {
        if (!wxApp::OnCmdLineParsed(parser))
            return false;
        parser.Found("screenshot", &m_screenshot);
        if (parser.GetParamCount() > 0)
            m_design = parser.GetParam(0);
        return true;
    }

private:
    wxString m_design;
    wxString m_screenshot;
};

}  // namespace

wxIMPLEMENT_APP(CTavrinApp);
