/*
 * Binds the main window's file, exit, help, library and page set-up menu commands, and opens
 * documents through the wxWidgets document manager. File commands look up the manager each time
 * and do nothing when there is none. Help and README files are handed to the desktop's xdg-open
 * without waiting. A HelpFileOpening object watches that process and reports a non-zero exit
 * status. Opening a path that is already open brings its window forward instead of loading the
 * file a second time.
 */
#include "app/AppCommands.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <utility>
#include <vector>

#include "app/widgets/DialogParent.h"
#include "app/windows/DesignDocument.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/WindowMenu.h"
#include "app/windows/LibraryDocument.h"
#include "app/widgets/DlgLibraryBox.h"
#include "app/windows/MainFrame.h"
#include "app/widgets/PrintSetup.h"
#include "app/widgets/RecentFiles.h"
#include "platform/AppServices.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

wxDocManager* Manager() { return wxDocManager::GetDocumentManager(); }

void OnFileNew(wxCommandEvent&)
{
    if (wxDocManager* manager = Manager())
        manager->CreateNewDocument();
}

void OpenAskedFile()
{
    // mustExist restricts the choice to existing files; a cancelled dialog gives an empty path,
    // and then nothing is opened.
    CEditorServices::FileRequest request;
    request.title = pelmar::LoadResourceString(3071);
    request.extension = wxS("dsn");
    request.wildcard = pelmar::LoadResourceString(3072);
    request.mustExist = true;
    const wxString path = ChooseFileInDialog(DialogParent(), request);
    if (!path.empty())
        OpenDocumentFileByApp(path);
}

void OnFileClose(wxCommandEvent&)
{
    wxDocManager* manager = Manager();
    if (wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr)
        manager->CloseDocument(document);
}

void OnFileSave(wxCommandEvent& event)
{
    wxDocManager* manager = Manager();
    // Only a design (or an element, stored into its library) has something to
    // write: a library window's or text viewer's document would leave an
    // empty file. The key comes here however the menu shows the command.
    auto* document = manager ? dynamic_cast<CDesignDocument*>(manager->GetCurrentDocument()) : nullptr;
    if (!document)
        return;
    // Save and Save As are both bound to this handler, so the event's id picks which one runs.
    if (event.GetId() == ID_FILE_SAVE_AS)
        document->SaveAs();
    else
        document->Save();
}

void OnRecentFile(wxCommandEvent& event)
{
    wxDocManager* manager = Manager();
    if (!manager)
        return;
    // The recent-file ids form a range, so the offset from the first id is the history index:
    // ID_FILE_MRU_FILE1 + 2 gives index 2.
    const size_t index = static_cast<size_t>(event.GetId() - ID_FILE_MRU_FILE1);
    // An id whose slot holds no file, when the history is shorter than the range, is ignored.
    if (index >= manager->GetHistoryFilesCount())
        return;
    const wxString path = manager->GetHistoryFile(index);
    // A file that is gone leaves the list after its message.
    if (!OpenDocumentFileByApp(path) && !wxFileName::FileExists(path))
        manager->RemoveFileFromHistory(index);
}

// The desktop's opener (xdg-open) at work on a file: when it ends with a
// failure, a message names the file, why, and where the README lies.
class HelpFileOpening : public wxProcess {
public:
    explicit HelpFileOpening(const wxString& path) : m_path(path) {}

    // status is the opener's exit code; only a non-zero code produces the message.
    void OnTerminate(int, int status) override
    {
        if (status != 0)
            SayNotOpened(m_path, pelmar::ResourceText(1917, {wxString::Format(wxS("%d"), status)}));
        // The object was allocated in OpenWithDesktop and nothing else frees it, so it deletes
        // itself once the process has ended.
        delete this;
    }

    static void SayNotOpened(const wxString& path, const wxString& reason)
    {
        pelmar::ShowMessageText(pelmar::ResourceText(1915, {path, reason, ProgramReadmePath()}), MB_ICONEXCLAMATION);
    }

private:
    wxString m_path;
};

// Hands the file to the desktop's opener without waiting for it; false, after
// the message, when there is no opener to start.
bool OpenWithDesktop(const wxString& path)
{
    wxString searched;
    wxString opener;
    // The opener is found only by searching the PATH environment variable; no other location is
    // tried.
    if (wxGetEnv(wxS("PATH"), &searched) && wxFindFileInPath(&opener, searched, wxS("xdg-open"))) {
        auto* opening = new HelpFileOpening(path);
        // wxExecute takes a null-terminated argument array; opener and path outlive this call, so
        // their wide buffers remain valid.
        const wchar_t* argv[] = {opener.wc_str(), path.wc_str(), nullptr};
        // With wxEXEC_ASYNC, wxExecute returns the child's process id, or 0 when the process could
        // not start.
        if (wxExecute(argv, wxEXEC_ASYNC, opening) != 0)
            return true;
        // No termination notice will come for a process that never started, so the watcher is
        // freed here.
        delete opening;
    }
    // Reached both when xdg-open is not on PATH and when it failed to start.
    HelpFileOpening::SayNotOpened(path, pelmar::ResourceText(1916));
    return false;
}

void OnHelp(wxCommandEvent& event)
{
    // The contents command has no file of its own, so the default case tries the manual first,
    // then the user guide.
    switch (event.GetId()) {
    case ID_HELP_MANUAL: OpenHelpDocument({"Manual.pdf"}); break;
    case ID_HELP_USER_GUIDE: OpenHelpDocument({"UserGuide.pdf"}); break;
    default: OpenHelpDocument({"Manual.pdf", "UserGuide.pdf"}); break;
    }
}

}  // namespace

void BindAppCommands(CMainFrame* frame)
{
    frame->Bind(wxEVT_MENU, &OnFileNew, ID_FILE_NEW);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { OpenAskedFile(); }, ID_FILE_OPEN);
    frame->Bind(wxEVT_MENU, &OnFileClose, ID_FILE_CLOSE);
    frame->Bind(wxEVT_MENU, &OnFileSave, ID_FILE_SAVE);
    frame->Bind(wxEVT_MENU, &OnFileSave, ID_FILE_SAVE_AS);
    // A single binding covers every id from the first recent-file id through the last one.
    frame->Bind(wxEVT_MENU, &OnRecentFile, ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST);
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { frame->Close(); }, ID_APP_EXIT);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { ShowAboutBox(); }, ID_APP_ABOUT);
    frame->Bind(wxEVT_MENU, &OnHelp, ID_HELP_CONTENTS);
    frame->Bind(wxEVT_MENU, &OnHelp, ID_HELP_MANUAL);
    frame->Bind(wxEVT_MENU, &OnHelp, ID_HELP_USER_GUIDE);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { OpenProgramReadme(); }, ID_HELP_WEB_SITE);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) {
        // The chosen library store opens in a library window; without a document manager the
        // callback returns false.
        RunLibraryListDialog([](CLibraryStore* store) {
            wxDocManager* manager = Manager();
            return manager && OpenLibraryWindow(manager->FindTemplate(CLASSINFO(CLibraryDocument)), store);
        });
    }, ID_LIBRARIES);
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { RunPageSetup(); }, ID_FILE_PRINT_SETUP);
}

wxDocument* OpenDocumentFileByApp(const wxString& path)
{
    wxDocManager* manager = Manager();
    if (!manager || path.empty())
        return nullptr;
    // The path is made absolute, so the same file reached through different relative paths matches
    // the document that is already open.
    const wxString full = wxFileName(path).GetAbsolutePath();
    if (wxDocument* open = manager->FindDocumentByPath(full)) {
        CWindowMenu::BringForward(open->GetFirstView());
        return open;
    }
    // Silent: the document shows its own messages about the file.
    return manager->CreateDocument(full, wxDOC_SILENT);
}

wxString OpenHelpDocument(std::initializer_list<const char*> names)
{
    const wxString folder = GetExeFolder();
    // The first name that exists beside the executable wins.
    for (const char* name : names) {
        const wxString path = folder + wxString::FromUTF8(name);
        if (wxFileName::FileExists(path))
            return OpenWithDesktop(path) ? path : wxString();
    }
    // names must hold at least one entry: the missing-file message always names the first one.
    const wxString first = folder + wxString::FromUTF8(*names.begin());
    ShowResourceMessage(1906, MB_ICONEXCLAMATION, first);
    return wxString();
}

wxString OpenProgramReadme()
{
    const wxString path = ProgramReadmePath();
    if (!wxFileName::FileExists(path)) {
        ShowResourceMessage(1906, MB_ICONEXCLAMATION, path);
        return wxString();
    }
    return OpenWithDesktop(path) ? path : wxString();
}

wxString GetAboutLine() { return wxS("Pelmar ") + GetVersionText(); }

void ShowAboutBox()
{
    wxDialog dialog(DialogParent(), wxID_ANY, pelmar::LoadResourceString(3073));
    auto* text = new wxBoxSizer(wxVERTICAL);
    // The About line's control is given id 1021.
    text->Add(new wxStaticText(&dialog, 1021, GetAboutLine()), 0, wxBOTTOM, 8);
    // Find returns null when the table lacks the string; the second label is then empty.
    const wxString* second = pelmar::StringTable::Program().Find(1907);
    text->Add(new wxStaticText(&dialog, wxID_ANY, second ? *second : wxString()));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(&dialog, wxID_ANY, wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_MESSAGE_BOX)),
             0, wxALL, 10);
    row->Add(text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    top->Add(dialog.CreateButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 10);
    // The dialog takes its size from the sizer's content; the controls are its children and are
    // destroyed with the stack-allocated dialog.
    dialog.SetSizerAndFit(top);
    dialog.CentreOnParent();
    dialog.ShowModal();
}
