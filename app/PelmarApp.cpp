// The application object and its main window. The window shows the design given
// on the command line (or a new one), one tab per sheet.
#include <wx/cmdline.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/DesignDocument.h"
#include "app/EditorServices.h"
#include "app/MessageBoxes.h"
#include "app/SheetCanvas.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/AppServices.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolLibrary.h"

namespace {

// The main window: one tab per sheet of the design. It follows the design
// (tabs again when sheets come and go, repaints on its hints), passes the
// commands of the sheet tabs' menu to the design's document and runs the
// autosave timer.
class CMainFrame : public wxFrame, public CDesignObserver {
public:
    CMainFrame(CDesignDocument* document, std::function<void()> autoSaveAll)
        : wxFrame(nullptr, wxID_ANY, "Pelmar", wxPoint(150, 50), wxSize(1100, 800)),
          m_document(document),
          m_autoSaveAll(std::move(autoSaveAll)),
          m_timer(this)
    {
        const wxString path = Design().GetDesignPath();
        SetTitle((path.empty() ? wxString("Новая схема") : wxFileName(path).GetFullName()) + " - Pelmar");
        m_tabs = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
        FillTabs();
        CreateStatusBar();
        SetStatusText(path.empty() ? GetVersionText() : path);

        Design().AddObserver(this);
        m_tabs->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { m_document->ShowSheetMenu(this); });
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (!m_document->ProcessEvent(event))
                event.Skip();
        });
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnAutoSaveTick(m_autoSaveAll); }, kAutoSaveTimerId);
        SetAutoSaveTimer(&m_timer);
        StartAutoSaveTimer();
    }

    ~CMainFrame() override
    {
        StopAutoSaveTimer();
        SetAutoSaveTimer(nullptr);
        Design().RemoveObserver(this);
    }

    void OnDesignUpdate(int hint, const doc_invalidrect*) override
    {
        if (hint == HINT_SHEETS_CHANGED)
            FillTabs();
        else if (wxWindow* page = m_tabs->GetCurrentPage())
            page->Refresh(false);
    }

private:
    CTavrinMultiDoc& Design() const { return m_document->GetDesign(); }

    void FillTabs()
    {
        m_tabs->DeleteAllPages();
        for (int i = 0; i < Design().GetSheetCount(); ++i)
            m_tabs->AddPage(new CSheetCanvas(m_tabs, Design().GetSheet(i)), Design().GetSheetTitle(i));
        if (Design().GetSheetCount() > 0)
            m_tabs->ChangeSelection(static_cast<size_t>(Design().GetCurrentIndex()));
    }

    CDesignDocument* m_document;
    std::function<void()> m_autoSaveAll;
    CAutoSaveWxTimer m_timer;
    wxNotebook* m_tabs = nullptr;
};

class CTavrinApp : public wxApp {
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        wxInitAllImageHandlers();
        InstallMessageBoxes();
        // What the libraries ask of the editor, and the symbol library's
        // classes and services, are installed once here: the libraries below
        // cannot name them.
        CEditorServices::Install(&m_editor);
        RegisterSymbolLibrary(CObjectFactory::Get());
        m_registry = std::make_unique<CTavrinRegistry>(GetExeFolder());

        auto document = std::make_unique<CDesignDocument>();
        document->SetKeepWithoutViews(true);
        // The document shows what the load reported; a file that cannot be
        // opened leaves a new design, which never overwrites the file it failed on.
        if (m_path.empty() || !document->OnOpenDocument(m_path))
            document->OnNewDocument();
        m_documents.push_back(std::move(document));
        auto* frame = new CMainFrame(m_documents.front().get(), [this] { AutoSaveOpenDesigns(); });
        frame->Show();
        if (!m_screenshot.empty())
            CallAfter([this, frame] { SaveScreenshot(frame); });
        return true;
    }

    int OnExit() override
    {
        m_documents.clear();
        DeleteOpenLibraries();
        m_registry.reset();
        CEditorServices::Install(nullptr);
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
    // Every open design writes its autosave copy.
    void AutoSaveOpenDesigns()
    {
        for (const auto& document : m_documents)
            document->AutoSave();
    }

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

    CAppEditorServices m_editor;
    std::unique_ptr<CTavrinRegistry> m_registry;
    std::vector<std::unique_ptr<CDesignDocument>> m_documents;
    wxString m_path;
    wxString m_screenshot;
};

}  // namespace

wxIMPLEMENT_APP(CTavrinApp);
