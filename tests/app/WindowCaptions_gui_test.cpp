// The windows the design window's commands open are captioned with what they
// are: each dialog as its command names it, and the findings window by what
// filled it (a rules check, or a find), however often it is filled again.
#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "app/widgets/DlgERCBox.h"
#include "app/widgets/DlgFindBox.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "res/CommandIds.h"
#include "Utf8Text.h"

namespace {

// The caption of every modal dialog that opens while it lives; each is cancelled.
class CaptionsOfDialogs : public wxModalDialogHook {
public:
    CaptionsOfDialogs() { Register(); }
    ~CaptionsOfDialogs() override { Unregister(); }
    std::vector<std::string> captions;

protected:
    int Enter(wxDialog* dialog) override
    {
        captions.push_back(dialog->GetTitle().utf8_string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class WindowCaptionsTest : public FilterSessionTest {
protected:
    SettingsSnapshot settings;  // the dialogs store their choices
};

TEST_F(WindowCaptionsTest, DialogsAndTheFindingsWindowAreCaptionedWithWhatTheyAre)
{
    const struct {
        int command;
        const char* caption;
    } dialogs[] = {
        {ID_EDIT_OPTIONS, "Установки редактирования"},
        {ID_ANALYSIS_OPTIONS, "Опции анализа"},
        {ID_CHECK_DESIGN, "Проверка схемы"},
        {ID_FIND, "Поиск"},
        {ID_REANNOTATE, "Обозначения элементов"},
        {ID_EXPORT_PICTURE, "Экспорт схемы в рисунок"},
        {ID_PARTS_LIST, "Экспорт"},
        {ID_PCB_NETLIST, "Экспорт"},
        {ID_DRAWING_DETAILS, "Параметры"},
        {ID_LIBRARIES, "Библиотеки"},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.caption);
        CaptionsOfDialogs opened;
        Command(dialog.command);
        EXPECT_EQ(opened.captions, std::vector<std::string>{dialog.caption});
    }

    // The findings window of a check, then of a find, then of a check again.
    const auto check = [&] {
        DialogAnswer<CDlgERCBox> answer([](CDlgERCBox&) { return static_cast<int>(wxID_OK); });
        Command(ID_CHECK_DESIGN);
    };
    const auto find = [&] {
        DialogAnswer<CDlgFindBox> answer([](CDlgFindBox& box) {
            box.GetTextCtrl()->SetValue(wxS("R"));
            return static_cast<int>(wxID_OK);
        });
        Command(ID_FIND);
    };
    const struct {
        const char* what;
        std::function<void()> fill;
        const char* caption;
    } fillings[] = {
        {"a check", check, "Проверка схемы"},
        {"a find", find, "Поиск"},
        {"a check after the find", check, "Проверка схемы"},
    };
    for (const auto& filling : fillings) {
        SCOPED_TRACE(filling.what);
        filling.fill();
        CFindingsWindow* window = Findings().GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetTitle().utf8_string(), filling.caption);
    }
}

}  // namespace
