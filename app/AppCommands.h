#pragma once
// The application's commands (file new, open, close, save, the recent files,
// page set-up, exit, help, the program's README and the About box) and the helpers the rest of the
// editor calls to open documents. They act on the running editor's document manager.
#include <wx/string.h>

#include <initializer_list>

class CMainFrame;
class wxDocManager;
class wxDocument;
class wxWindow;

// Binds the application's commands on the main window.
void BindAppCommands(CMainFrame* frame);

// Opens a file as a document (an open document of that path is brought
// forward); null when it cannot be opened, after its messages.
wxDocument* OpenDocumentFileByApp(const wxString& path);

// The first of the named files beside the executable that exists, opened with
// the desktop's viewer; when none exists a message names the first. When the
// desktop's opener is missing, or ends with a failure, a message names the
// file, why, and where the README lies. Returns the file handed to the
// opener, empty when none.
wxString OpenHelpDocument(std::initializer_list<const char*> names);

// The README the program comes with: beside the executable where an install
// put it, else the one of the source tree the program was built from; the
// first path when neither exists.
wxString ProgramReadmePath();
// Справка > Посетить сайт программы: the program has no site of its own, so its
// README opens in the desktop's viewer (a message names it when it is missing,
// or when the opener is missing or fails, as for the help documents).
// Returns the file handed to the opener, empty when none.
wxString OpenProgramReadme();

// "Pelmar Версия 4.12.00", the About box's line 1021.
wxString GetAboutLine();
// The About box (modal).
void ShowAboutBox();
