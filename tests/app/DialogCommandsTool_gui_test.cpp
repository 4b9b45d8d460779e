// The design commands that open a dialog over the sheet end the tool in use
// first: Правка > Проверить схему and Правка > Переобозначить элементы схемы
// put the select tool on the sheet before their dialog shows, so a wire being
// drawn is ended and Cancel leaves the select tool. On each example, the wire
// tool taken with F2 and a wire started with a click, as a person does.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <functional>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"

namespace {

class DialogCommandsToolTest : public ScratchSessionTest {
protected:
    SettingsSnapshot settings;

    int ToolKind() { return Sheet() && Sheet()->GetTool() ? Sheet()->GetTool()->GetKind() : -1; }
};

TEST_F(DialogCommandsToolTest, TheSelectToolIsOnTheSheetBeforeTheDialogAndAfterItsCancel)
{
    // Runs the command from the menu with its dialog cancelled; the kind of
    // the sheet's tool while the dialog was up.
    const struct {
        const char* what;
        std::function<int()> cancel;
    } commands[] = {
        {"Правка > Проверить схему",
         [this] {
             int during = -1;
             DialogAnswer<CDlgERCBox> answer([&](CDlgERCBox&) {
                 during = ToolKind();
                 return static_cast<int>(wxID_CANCEL);
             });
             Command(ID_CHECK_DESIGN);
             return during;
         }},
        {"Правка > Переобозначить элементы схемы",
         [this] {
             int during = -1;
             DialogAnswer<CDlgAnnotateBox> answer([&](CDlgAnnotateBox&) {
                 during = ToolKind();
                 return static_cast<int>(wxID_CANCEL);
             });
             Command(ID_REANNOTATE);
             return during;
         }},
    };
    for (const char* example : {"filter.dsn", "amplifier.dsn", "opamp.dsn"}) {
        OpenExampleCopy(wxString::FromUTF8(example), folder.File(wxString::FromUTF8(example)));
        ASSERT_NE(View(), nullptr);
        ASSERT_TRUE(WaitForCondition([&] { return View()->GetWindow()->IsShownOnScreen(); }, 2000));
        for (const auto& command : commands) {
            SCOPED_TRACE(testing::Message() << example << ", " << command.what);
            wxWindow* window = View()->GetWindow();
            ClickScreen(ScreenCentre(*window));
            wxUIActionSimulator sim;
            sim.Char(WXK_F2);
            ASSERT_TRUE(WaitForCondition([&] { return ToolKind() == KIND_WIRE; }, 2000));
            ClickScreen(ScreenCentre(*window) + wxPoint(-40, -40));
            ASSERT_EQ(ToolKind(), KIND_WIRE);
            ASSERT_TRUE(State(ID_TOOL_WIRE).checked);

            EXPECT_EQ(command.cancel(), KIND_EDIT_TOOL) << "the select tool before the dialog";
            EXPECT_EQ(ToolKind(), KIND_EDIT_TOOL) << "and after its Cancel";
            EXPECT_TRUE(State(ID_TOOL_EDIT).checked);
            EXPECT_FALSE(State(ID_TOOL_WIRE).checked);
        }
        CloseWithoutSaving();
    }
}

}  // namespace
