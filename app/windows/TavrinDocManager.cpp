/*
 * Replaces the framework's file history with the program's recent-file list: each history call is
 * forwarded to CRecentFiles, and the history-changed callback runs after each change. Without a
 * list every history call does nothing and the count is zero. New documents are named from a
 * counter kept by each manager.
 */
#include "app/windows/TavrinDocManager.h"

#include <utility>

#include "app/widgets/RecentFiles.h"

CTavrinDocManager::CTavrinDocManager(CRecentFiles* recentFiles, std::function<void()> historyChanged)
    : wxDocManager(0, false), m_recentFiles(recentFiles), m_historyChanged(std::move(historyChanged))
{
}

// Members are destroyed before the base destructor runs, so the documents are closed here while
// m_run still exists.
CTavrinDocManager::~CTavrinDocManager() { Clear(true); }

CEditorRun* CTavrinDocManager::RunOf(wxDocManager* manager)
{
    auto* editorManager = dynamic_cast<CTavrinDocManager*>(manager);
    return editorManager ? &editorManager->GetRun() : nullptr;
}

void CTavrinDocManager::AddFileToHistory(const wxString& file)
{
    if (!m_recentFiles)
        return;
    m_recentFiles->Add(file);
    if (m_historyChanged)
        m_historyChanged();
}

void CTavrinDocManager::RemoveFileFromHistory(size_t i)
{
    if (!m_recentFiles)
        return;
    // An index past the end is ignored, but the callback still runs.
    if (i < m_recentFiles->Paths().size())
        m_recentFiles->Remove(m_recentFiles->Paths()[i]);
    if (m_historyChanged)
        m_historyChanged();
}

size_t CTavrinDocManager::GetHistoryFilesCount() const { return m_recentFiles ? m_recentFiles->Paths().size() : 0; }

wxString CTavrinDocManager::GetHistoryFile(size_t i) const
{
    return m_recentFiles && i < m_recentFiles->Paths().size() ? m_recentFiles->Paths()[i] : wxString();
}

// The counter is incremented before use, so the first name is "tavro1", and it is never reset
// while the manager lives.
wxString CTavrinDocManager::MakeNewDocumentName() { return wxString::Format("tavro%d", ++m_newDocuments); }
