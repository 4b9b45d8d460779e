#pragma once
// The editor started headless on a generated design of one sheet, for the
// benchmarks that time what the editor's windows do. Run under a display
// (xvfb-run -a). The design is unmodified and its file removed at the end,
// so stopping asks nothing.
#include <wx/app.h>
#include <wx/filename.h>

#include "DesignGenerator.h"
#include "app/Editor.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/EditorRun.h"
#include "app/windows/TavrinDocManager.h"
#include "app/windows/TavrinView.h"

namespace bench {

class EditorOnDesign {
public:
    EditorOnDesign(int symbols, int wires)
    {
        path = wxFileName::CreateTempFileName(wxS("pelmar-bench")) + wxS(".dsn");
        DesignSize size;
        size.sheets = 1;
        size.symbolsPerSheet = symbols;
        size.wiresPerSheet = wires;
        wxString error;
        if (!WriteGeneratedDesign(path, size, &error))
            return;
        CStartOptions options;
        options.headless = true;
        options.design = path;
        if (!editor.Start(options))
            return;
        if (CEditorRun* run = CTavrinDocManager::RunOf(editor.GetDocManager()))
            run->SetStudyAdviceShown(true);
        Settle();
        if (wxDocument* document = editor.GetDocManager()->GetCurrentDocument())
            view = dynamic_cast<CTavrinView*>(document->GetFirstView());
    }
    ~EditorOnDesign()
    {
        if (wxDocument* document = editor.GetDocManager()->GetCurrentDocument()) {
            if (auto* design = dynamic_cast<CDesignDocument*>(document))
                for (CTavrinDoc* sheet : design->GetDesign().GetSheets())
                    sheet->MarkSaved();
            document->Modify(false);
        }
        editor.Stop();
        wxRemoveFile(path);
    }
    EditorOnDesign(const EditorOnDesign&) = delete;
    EditorOnDesign& operator=(const EditorOnDesign&) = delete;

    // Lets the events the last step queued run, as the event loop would.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }

    wxString path;
    CEditor editor;
    CTavrinView* view = nullptr;  // the design's view; null when it did not open
};

}  // namespace bench
