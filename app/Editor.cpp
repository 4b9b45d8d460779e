#include "app/Editor.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <clocale>
#include <csignal>

#include "app/AppCommands.h"
#include "app/windows/TavrinDocManager.h"
#include "app/SpiceCommands.h"
#include "app/windows/SheetViewTemplate.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/TavrinView.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/TextEditDoc.h"
#include "app/windows/TextEditView.h"
#include "app/windows/MainFrame.h"
#include "app/widgets/ToolkitTexts.h"
#include "app/widgets/ToolkitWindow.h"
#include "app/widgets/MessageBoxes.h"
#include "model/AppProfile.h"
#include "model/TavrinRegistry.h"
#include "model/WxTextMeasurer.h"
#include "objects/AutoSave.h"
#include "objects/ObjectFactory.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/AppServices.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/LibraryStore.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolLibrary.h"

// ---- start and stop --------------------------------------------------------------------------

namespace {
constexpr unsigned kSettingsNotSaved = 2696;  // "Настройки не сохранены.\n%s"
}  // namespace

CEditor::CEditor() = default;

CEditor::~CEditor() { Stop(); }

bool CEditor::Start(const CStartOptions& options)
{
    // Messages first: whatever start-up has to say must reach somebody, and a
    // run without a person at the screen must never wait for one.
    if (options.headless) {
        InstallHeadlessMessages();
        delete wxLog::SetActiveTarget(new wxLogStderr);
    } else {
        InstallMessageBoxes();
    }
    // Dates and texts in the user's language; numbers keep the C form so that
    // nothing written to a file or setting depends on the locale.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // A file that reaches the user's size limit fails its write, which the
    // writer reports, instead of ending the program with the work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // wx's own windows (the print preview's bar, the log's captions) speak
    // the program's language too.
    InstallToolkitTexts();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();

    // What the libraries ask of the editor, and the symbol library's classes
    // and services, are installed once here: the libraries cannot name them.
    m_services.SetHeadless(options.headless);
    CEditorServices::Install(&m_services);
    RegisterSymbolLibrary(CObjectFactory::Get());
    // Objects measure text with the fonts they are drawn with.
    m_textMeasurer = std::make_unique<CWxTextMeasurer>();
    CTextMeasurer::Install(m_textMeasurer.get());

    CAppProfile::Open();
    m_registry = std::make_unique<CTavrinRegistry>(GetExeFolder());
    // A settings file read only in part is left as it is; the user is told once.
    for (const wxString& file : {CAppProfile::UnreadableFile(), CRegistry::UnreadableProgramKeyFile()})
        if (!file.empty())
            ShowResourceMessage(1940, MB_ICONWARNING, file);
    // The libraries of the last run; one that cannot be opened stays listed,
    // so that saving the list keeps it. What they met is shown once the main
    // window is up.
    const CFileReport libraryReport = OpenLibrariesFromSettings();
    m_recentFiles.Load();

    m_docManager = std::make_unique<CTavrinDocManager>(&m_recentFiles, [this] {
        if (CMainFrame* frame = m_frame.get())
            frame->RefreshRecentFileMenus();
    });
    m_services.SetRun(&m_docManager->GetRun());
    m_designTemplate = new CSheetViewTemplate(m_docManager.get(), pelmar::LoadResourceString(3183),
                                              CLASSINFO(CDesignDocument), CLASSINFO(CTavrinView));
    // The commands above the sheet views join them here.
    AddSpiceCommands(*m_designTemplate);
    m_designTemplate->SetPaintListener(options.sheetPainted);
    // Parts lists and decks open in the read-only text viewer; it is not offered
    // in the Open dialog.
    m_textTemplate = new wxDocTemplate(m_docManager.get(), wxS("Text"), wxS("*.txt"), wxString(), wxS("txt"),
                                       wxS("text"), wxS("text"), CLASSINFO(CTextEditDoc), CLASSINFO(CTextEditView),
                                       wxTEMPLATE_INVISIBLE);
    // Library windows open only through the library list (OpenLibraryWindow).
    m_libraryTemplate = new wxDocTemplate(m_docManager.get(), wxS("Library"), wxS("*.mdb"), wxString(), wxS("mdb"),
                                          wxS("library"), wxS("library"), CLASSINFO(CLibraryDocument),
                                          CLASSINFO(CLibraryView), wxTEMPLATE_INVISIBLE);

    m_frame = new CMainFrame(m_docManager.get(), m_recentFiles, [this] { AutoSaveAll(); });
    BindAppCommands(m_frame);
    m_services.SetMainFrame(m_frame);
    wxTheApp->SetTopWindow(m_frame);
    libraryReport.Show();
    // A library may be converted or removed only while no open document
    // edits one of its elements.
    SetLibraryInUseQuery(this);
    CFilesInUse::Install(this);
    m_frame->DragAcceptFiles(true);
    m_frame->Bind(wxEVT_DROP_FILES, [](wxDropFilesEvent& event) {
        for (int i = 0; i < event.GetNumberOfFiles(); ++i)
            OpenDocumentFileByApp(event.GetFiles()[i]);
    });

    if (options.print) {
        // "-p design": the design is printed on the default printer, every
        // sheet at the stored scale, and the program ends; a design that
        // cannot be opened or printed says so and ends it with a failure.
        bool printed = false;
        if (!options.design.empty())
            if (wxDocument* document = OpenDocumentFileByApp(options.design))
                if (auto* view = dynamic_cast<CTavrinView*>(document->GetFirstView()))
                    printed = view->PrintSheets(ID_FILE_PRINT_DIRECT);
        if (!printed)
            ShowResourceMessage(1905, MB_ICONEXCLAMATION,
                                options.design.empty() ? wxString(wxS("-")) : options.design);
        m_printRun = true;
        return printed;
    }
    // A design that cannot be opened leaves the program running without it,
    // after its message, so the user can open another.
    if (!options.design.empty()) {
        if (wxDocument* document = OpenDocumentFileByApp(options.design))
            document->UpdateAllViews();
    } else if (wxDocument* document = m_docManager->CreateNewDocument()) {
        document->UpdateAllViews();
    }

    m_frame->RestorePlacement();
    if (CTavrinRegistry::GetMaximize())
        m_frame->Maximize(true);
    MakeReadyAtItsSize(*m_frame);
    m_frame->Show(true);
    m_frame->Update();
    SetAutoSaveTimer(&m_frame->GetAutoSaveTimer());
    StartAutoSaveTimer();
    return true;
}

void CEditor::Stop()
{
    if (m_docManager)
        m_docManager->Clear(true);
    // The frame refers to the document manager: it goes first, with the
    // autosave timer it receives.
    if (CMainFrame* frame = m_frame.get()) {
        StopAutoSaveTimer();
        SetAutoSaveTimer(nullptr);
        delete frame;
    }
    m_services.SetRun(nullptr);
    m_docManager.reset();
    m_designTemplate = nullptr;
    m_textTemplate = nullptr;
    m_libraryTemplate = nullptr;
    SetLibraryInUseQuery(nullptr);
    if (&CFilesInUse::Get() == this)
        CFilesInUse::Install(nullptr);
    DeleteOpenLibraries();
    // Everything is closed and has written what it keeps: a settings file
    // that took no write this run is named now, with why (what the run
    // changed in it is lost).
    for (const wxString& failure : {CAppProfile::TakeWriteFailure(), CRegistry::TakeWriteFailure()})
        if (!failure.empty())
            ShowResourceMessage(kSettingsNotSaved, MB_ICONEXCLAMATION, failure);
    m_registry.reset();
    CEditorServices::Install(nullptr);
    if (m_textMeasurer) {
        CTextMeasurer::Install(nullptr);
        m_textMeasurer.reset();
    }
}

bool CEditor::IsLibraryInUse(const CLibraryStore& store) const
{
    if (!m_docManager)
        return false;
    for (wxDocument* document : m_docManager->GetDocumentsVector()) {
        auto* design = dynamic_cast<CDesignDocument*>(document);
        if (design && design->GetSheets().UsesLibraryStore(&store))
            return true;
        auto* library = dynamic_cast<CLibraryDocument*>(document);
        if (library && library->UsesStore(&store))
            return true;
    }
    return false;
}

std::vector<wxString> CEditor::Files(bool viewerFiles) const
{
    std::vector<wxString> files;
    const auto addStore = [&files](const CLibraryStore* store) {
        if (!store)
            return;
        const std::vector<wxString> held = store->GetFiles();
        files.insert(files.end(), held.begin(), held.end());
    };
    if (m_docManager) {
        for (wxDocument* document : m_docManager->GetDocumentsVector()) {
            // A library window shows a store of the open list, below.
            if (auto* design = dynamic_cast<CDesignDocument*>(document)) {
                files.push_back(design->GetFilename());
                m_subDesigns.Add(design->GetSheets(), design->GetFilename(), files);
            } else if (viewerFiles && dynamic_cast<CTextEditDoc*>(document)) {
                files.push_back(document->GetFilename());
            }
        }
    }
    for (int i = 0; i < GetOpenLibraryCount(); ++i)
        addStore(GetOpenLibraryAt(i));
    return files;
}

void CEditor::AutoSaveAll()
{
    if (!m_docManager)
        return;
    for (wxDocument* document : m_docManager->GetDocumentsVector()) {
        if (auto* design = dynamic_cast<CDesignDocument*>(document))
            design->AutoSave();
    }
}
