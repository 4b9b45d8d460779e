#pragma once
#include <wx/docview.h>
#include <wx/string.h>

#include <functional>

#include "app/windows/EditorRun.h"

class CRecentFiles;

// The framework's document manager with the program's recent-file list, its
// names for new designs ("tavro1", "tavro2", ...) and what the windows of the
// run share (CEditorRun).
class CTavrinDocManager : public wxDocManager {
public:
    // historyChanged: the list changed (the menus show it again). Without a
    // list (window tests) no history is kept.
    explicit CTavrinDocManager(CRecentFiles* recentFiles = nullptr, std::function<void()> historyChanged = {});
    // The documents close while the run they share is still there.
    ~CTavrinDocManager() override;

    CEditorRun& GetRun() { return m_run; }
    // The run of the manager; null when the manager is not the editor's.
    static CEditorRun* RunOf(wxDocManager* manager);

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    size_t GetHistoryFilesCount() const override;
    wxString GetHistoryFile(size_t i) const override;
    wxString MakeNewDocumentName() override;

private:
    CRecentFiles* m_recentFiles;
    std::function<void()> m_historyChanged;
    int m_newDocuments = 0;
    CEditorRun m_run;
};
