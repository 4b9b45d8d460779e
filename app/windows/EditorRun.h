#pragma once
// What the windows of one run of the editor share: the findings list and its
// window, the clipboard's worker, what the commands remember, the sheet view
// activated last and whether the advice about large designs was given. The
// run's document manager (CTavrinDocManager) holds it for as long as
// documents are open, and every document window reaches it through the
// manager it was made by (CTavrinDocManager::RunOf).
#include "app/widgets/FindingsDisplay.h"
#include "app/workers/ClipboardWorker.h"
#include "app/workers/CommandMemory.h"

class CTavrinView;

class CEditorRun {
public:
    CFindingsDisplay& GetFindings() { return m_findings; }
    CClipboardWorker& GetClipboard() { return m_clipboard; }
    // What the commands remember from one use to the next.
    CCommandMemory& GetCommandMemory() { return m_commandMemory; }

    // The sheet view activated last, or none; any view's end forgets it.
    CTavrinView* GetActiveSheetView() const { return m_activeSheetView; }
    void SetActiveSheetView(CTavrinView* view) { m_activeSheetView = view; }
    // Whether the advice about the number of symbols was given (once a run).
    bool IsStudyAdviceShown() const { return m_studyAdviceShown; }
    void SetStudyAdviceShown(bool shown) { m_studyAdviceShown = shown; }

private:
    CFindingsDisplay m_findings;
    CClipboardWorker m_clipboard;
    CCommandMemory m_commandMemory;
    CTavrinView* m_activeSheetView = nullptr;
    bool m_studyAdviceShown = false;
};
