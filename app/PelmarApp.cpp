// The application object and its main window. The window shows the design given
// on the command line (or a new one), one tab per sheet.
#include <wx/cmdline.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include <memory>

#include "app/MessageBoxes.h"
#include "app/SheetCanvas.h"
#include "model/TavrinRegistry.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/AppServices.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolLibrary.h"

namespace {

class CMainFrame : public wxFrame {
public:
    CMainFrame(CTavrinMultiDoc* design, const wxString& path)
        : wxFrame(nullptr, wxID_ANY, "Pelmar", wxPoint(150, 50), wxSize(1100, 800))
    {
        SetTitle((path.empty() ? wxString("Новая схема") : wxFileName(path).GetFullName()) + " - Pelmar");
        auto* tabs = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
        for (int i = 0; i < design->GetSheetCount(); ++i) {
            CTavrinDoc* sheet = design->GetSheet(i);
            tabs->AddPage(new CSheetCanvas(tabs, sheet), sheet->GetSheetName());
        }
        CreateStatusBar();
        SetStatusText(path.empty() ? GetVersionText() : path);
    }
};

class CTavrinApp : public wxApp {
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        wxInitAllImageHandlers();
        InstallMessageBoxes();
        // The symbol library's classes and services are installed here: the
        // libraries below it cannot name them.
        RegisterSymbolLibrary(CObjectFactory::Get());
        m_registry = std::make_unique<CTavrinRegistry>(GetExeFolder());

        m_design = std::make_unique<CTavrinMultiDoc>();
        m_design->SetKeepWithoutViews(true);
        if (!m_path.empty()) {
            m_design->LoadDesignFile(m_path);
            m_design->GetFileReport().Show();
        }
        if (m_path.empty() || m_design->GetReadResult() != CTavrinMultiDoc::READ_OK) {
            // The report has told the user what went wrong; an unreadable file
            // leaves a new design, which never overwrites the file it failed on.
            if (m_design->GetSheetCount() == 0)
                m_design->OnNewDocument();
        }
        auto* frame = new CMainFrame(m_design.get(), m_path);
        frame->Show();
        if (!m_screenshot.empty())
            CallAfter([this, frame] { SaveScreenshot(frame); });
        return true;
    }

    int OnExit() override
    {
        m_design.reset();
        DeleteOpenLibraries();
        m_registry.reset();
        return wxApp::OnExit();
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
            m_path = wxFileName(parser.GetParam(0)).GetAbsolutePath();
        return true;
    }

private:
    // Used where there is no person at the screen (README, CI): save what the
    // window shows, then quit.
    void SaveScreenshot(wxFrame* frame)
    {
        wxYield();
        frame->Update();
        const wxRect rect = frame->GetScreenRect();
        wxScreenDC screen;
        wxBitmap bitmap(rect.width, rect.height, 24);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        bitmap.SaveFile(m_screenshot, wxBITMAP_TYPE_PNG);
        frame->Close();
    }

    std::unique_ptr<CTavrinRegistry> m_registry;
    std::unique_ptr<CTavrinMultiDoc> m_design;
    wxString m_path;
    wxString m_screenshot;
};

}  // namespace

wxIMPLEMENT_APP(CTavrinApp);
