#include "FileDialogAnswers.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>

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
    // a path only then.
    wxTheApp->CallAfter([files, path] {
        WaitForCondition([files] { return files->IsShownOnScreen(); }, 3000);
        if (!path.empty()) {
            files->SetPath(path);
            WaitForCondition([files, path] { return files->GetPath() == path; }, 3000);
        }
        // The chooser has settled, as it has by the time a person answers.
        FlushEvents(250);
        const bool taken = !path.empty() && files->GetPath() == path;
        if (!path.empty() && !taken)
            ADD_FAILURE() << "the file dialog did not take " << path << "; it holds " << files->GetPath();
        files->EndModal(taken ? wxID_OK : wxID_CANCEL);
    });
    return wxID_NONE;
}

void FileDialogAnswers::Exit(wxDialog* dialog)
{
    if (dialog == m_onScreen)
        m_onScreen = nullptr;
}
