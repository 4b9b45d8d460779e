// What the commands remember lasts for the editor's run: the start number
// typed into "Перенумеровать" comes back at the command's next use from the
// menu, and a new run starts afresh.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "SettingsSnapshot.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "res/CommandIds.h"

namespace {

class CommandMemoryTest : public FilterSessionTest {
protected:
    SettingsSnapshot settings;  // the scope the dialog stores is put back

    // Runs "Перенумеровать" as the menu does and answers OK, after typing
    // the start number when one is given; answers the number the dialog showed.
    wxString Reannotate(const wxString& typed)
    {
        wxString shown;
        {
            DialogAnswer<CDlgAnnotateBox> answer([&](CDlgAnnotateBox& dialog) {
                auto* start = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgAnnotateBox::ID_START_NUMBER));
                if (!start)
                    return wxID_CANCEL;
                shown = start->GetValue();
                if (!typed.empty())
                    start->SetValue(typed);
                return wxID_OK;
            });
            Command(ID_REANNOTATE);
            Idle();
        }
        return shown;
    }
};

TEST_F(CommandMemoryTest, TheReannotateStartNumberLastsForTheEditorsRun)
{
    EXPECT_EQ(Reannotate(wxS("100")), wxS("1"));
    EXPECT_EQ(Reannotate(wxString()), wxS("100")) << "the run remembers it";

    CloseWithoutSaving();
    Stop();
    Start();
    SetStudyAdviceShown(*m_editor, true);
    OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("again.dsn")));
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Reannotate(wxString()), wxS("1")) << "a new run remembers nothing";
}

}  // namespace
