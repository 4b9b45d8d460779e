#include "FileDialogAnswers.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/time.h>

#include "EditorWindows.h"

int FileDialogAnswers::Enter(wxDialog* dialog)
{
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    // The dialog being answered comes here again from the toolkit's own
    // modal call.
    if (!files || files == m_onScreen)
        return wxID_NONE;
    offered.push_back({files->GetWildcard(), files->GetFilename()});
    const size_t at = offered.size() - 1;
    const wxString path = at < m_answers.size() ? m_answers[at] : wxString();
    m_onScreen = files;
    // The toolkit's chooser reads its folder while it is shown, and takes
    // a path only then. When the reading ends it may select a row of its own
    // over the path given meanwhile, so the path is given again until it
    // holds, as a person types it again.
    wxTheApp->CallAfter([files, path] {
        WaitForCondition([files] { return files->IsShownOnScreen(); }, 3000);
        bool taken = false;
        if (!path.empty()) {
            const wxLongLong end = wxGetLocalTimeMillis() + 15000;
            wxLongLong given = 0;
            int held = 0;  // checks in a row that found the path
            while (held < 3 && wxGetLocalTimeMillis() < end) {
                if (files->GetPath() == path) {
                    ++held;
                } else {
                    held = 0;
                    if (wxGetLocalTimeMillis() - given >= 1000) {
                        files->SetPath(path);
                        given = wxGetLocalTimeMillis();
                    }
                }
                SettleEvents();
            }
            taken = held >= 3;
            if (!taken)
                ADD_FAILURE() << "the file dialog did not take " << path << "; it holds " << files->GetPath();
        } else {
            SettleEvents();  // the chooser settles, as it has when a person cancels
        }
        files->EndModal(taken ? wxID_OK : wxID_CANCEL);
    });
    return wxID_NONE;
}

void FileDialogAnswers::Exit(wxDialog* dialog)
{
    if (dialog == m_onScreen)
        m_onScreen = nullptr;
}
