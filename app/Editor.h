#pragma once
// The running editor: what the application object starts in its fixed order
// (message boxes, locale, profile and settings, recent files, the document
// templates, the main window, the command line, the window placement, the
// autosave timer) and tears down at exit. The application object (PelmarApp.cpp)
// holds one; tests start and stop one the same way.
#include <wx/docview.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "app/AppEditorServices.h"
#include "app/windows/SheetViewTemplate.h"
#include "app/windows/TavrinDocManager.h"
#include "app/widgets/RecentFiles.h"
#include "platform/FilesInUse.h"
#include "symbols/SubDesignFiles.h"
#include "symbols/OpenLibraries.h"

class CLibraryStore;
class CMainFrame;
class CTavrinRegistry;
class CWxTextMeasurer;
class wxDocTemplate;

struct CStartOptions {
    wxString design;      // a design file to open; empty: a new design
    bool print = false;   // print the design and end (-p)
    bool headless = false;  // nobody at the screen: messages go to standard error
    std::function<void()> sheetPainted;  // told of each paint of a sheet view (--time-first-paint)
};

class CEditor : private CLibraryUseQuery, private CFilesInUse {
public:
    CEditor();
    ~CEditor();
    CEditor(const CEditor&) = delete;
    CEditor& operator=(const CEditor&) = delete;

    // Runs start-up; false ends the program.
    bool Start(const CStartOptions& options);
    // Start-up printed a design (-p): the program ends without showing itself.
    bool IsPrintRun() const { return m_printRun; }
    // What exit leaves: the documents, the open libraries, the services.
    void Stop();

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    wxDocManager* GetDocManager() const { return m_docManager.get(); }
    CSheetViewTemplate* GetDesignTemplate() const { return m_designTemplate; }
    wxDocTemplate* GetTextTemplate() const { return m_textTemplate; }
    wxDocTemplate* GetLibraryTemplate() const { return m_libraryTemplate; }
    CRecentFiles& GetRecentFiles() { return m_recentFiles; }
    // What the libraries ask of the editor, installed while it runs.
    CAppEditorServices& GetServices() { return m_services; }

    // Every open design writes its autosave copy.
    void AutoSaveAll();
    // Whether an open document uses the library (edits one of its elements,
    // or shows it in a library window); the editor is the libraries' in-use
    // query while it runs.
    bool IsLibraryInUse(const CLibraryStore& store) const;
    bool IsStoreInUse(const CLibraryStore& store) const override { return IsLibraryInUse(store); }
    // What no output may replace: the files of the open designs (and of the
    // sub-designs their symbols read), symbol editors and open libraries, and
    // with viewerFiles the files the text windows show. The editor answers
    // while it runs.
    std::vector<wxString> Files(bool viewerFiles) const override;

private:
    CAppEditorServices m_services;
    std::unique_ptr<CWxTextMeasurer> m_textMeasurer;
    CRecentFiles m_recentFiles;
    std::unique_ptr<CTavrinRegistry> m_registry;
    std::unique_ptr<CTavrinDocManager> m_docManager;
    CSheetViewTemplate* m_designTemplate = nullptr;  // owned by the document manager
    wxDocTemplate* m_textTemplate = nullptr;    // owned by the document manager
    wxDocTemplate* m_libraryTemplate = nullptr;  // owned by the document manager
    wxWeakRef<CMainFrame> m_frame;
    bool m_printRun = false;
    // What Files reads of the sub-designs, kept while their files stay as
    // they are.
    mutable CSubDesignFiles m_subDesigns;
};
