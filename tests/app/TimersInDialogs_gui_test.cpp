// Timers keep firing while a dialog or message box runs its own loop. Every
// timer of the program (the autosave, the sheet-tab arrows' repeat) ticks
// inside every modal dialog and message box the user's roads open: nothing a
// tick could touch changes under the dialog (no design is saved, no report a
// box is walking is cleared, no sheet or tab moves), every message of a
// report is shown whole, and the autosave the tick held back comes at the
// next tick after the dialog.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "app/widgets/FolderFrame.h"
#include "app/widgets/FolderTabCtrl.h"
#include "app/widgets/MessageBoxes.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "objects/AutoSave.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

// Every modal dialog and message box that opens while it lives is shown and
// runs its own loop; inside it `tick` runs, then the dialog is answered: a
// message box with Cancel, No or OK (the first its buttons offer), any other
// dialog with Cancel. File dialogs are left to a FileDialogAnswers.
class TickInEveryDialog : public wxModalDialogHook {
public:
    explicit TickInEveryDialog(std::function<void()> tick) : m_tick(std::move(tick))
    {
        m_previous = pelmar::SetMessageHandler({});
        InstallMessageBoxes();
        Register();
    }
    ~TickInEveryDialog() override
    {
        Unregister();
        pelmar::SetMessageHandler(m_previous);
    }

    std::vector<wxString> boxTexts;
    int ticked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // A file dialog comes here again from the toolkit's own modal call.
        if (!m_entered.insert(dialog).second)
            return wxID_NONE;
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box)
            boxTexts.push_back(box->GetMessage());
        const bool file = dynamic_cast<wxFileDialog*>(dialog) != nullptr;
        wxTheApp->CallAfter([this, dialog, box, file] {
            if (box)
                FlushEvents(100);  // the toolkit's own box tells nobody when it is up
            else
                WaitForCondition([dialog] { return dialog->IsShownOnScreen(); }, 3000);
            m_tick();
            ++ticked;
            if (box) {
                using Response = void (*)(void*, int);
                const auto respond = reinterpret_cast<Response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
                const long style = box->GetMessageDialogStyle();
                const int answer = (style & wxCANCEL) ? -6 : (style & wxYES_NO) ? -9 : -5;  // GTK_RESPONSE_*
                ASSERT_NE(respond, nullptr);
                respond(box->GetHandle(), answer);
            } else if (!file && dialog->IsModal()) {
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { m_entered.erase(dialog); }

private:
    std::function<void()> m_tick;
    std::set<wxDialog*> m_entered;
    pelmar::MessageHandler m_previous;
};

class TimersInDialogsTest : public ScratchSessionTest {
protected:
    // What a tick could change, everywhere it could change it.
    struct Seen {
        bool backup = false;
        SheetState sheet;
        int firstVisible = 0;
        std::vector<std::size_t> reports;  // each open design's report
        bool operator==(const Seen&) const = default;
    };

    Seen Now()
    {
        Seen seen;
        seen.backup = wxFileName::Exists(watched->GetFilename() + wxS(".backup"));
        seen.sheet = SheetNow();
        seen.firstVisible = tabs ? tabs->GetFirstVisible() : -1;
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (auto* design = dynamic_cast<CDesignDocument*>(document))
                seen.reports.push_back(design->GetDesign().GetFileReport().Count());
        return seen;
    }

    // Each timer's tick, as the toolkit delivers it to its owner.
    void TickEveryTimer()
    {
        wxTimer autoSave(&Frame(), kAutoSaveTimerId);
        autoSave.Notify();
        if (tabs) {
            wxTimer arrow(tabs->GetButton(CFolderTabCtrl::kRightButton));
            arrow.Notify();
        }
    }

    CDesignDocument* watched = nullptr;
    CFolderTabCtrl* tabs = nullptr;
};

// amplifier.dsn with both sheets sized out of bounds: four messages on open.
std::string FourSizeMessagesDesign()
{
    std::string text = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/amplifier.dsn"));
    for (std::size_t at = text.find("<Size "); at != std::string::npos; at = text.find("<Size ", at + 1))
        text.replace(at, text.find("/>", at) + 2 - at, "<Size width='-100' height='-100'/>");
    return text;
}

}  // namespace

TEST_F(TimersInDialogsTest, NoTimerChangesAnythingUnderADialogAndAutosaveComesAfterIt)
{
    // A saved design of fourteen sheets, changed since: the autosave has a
    // copy to write, and the tabs do not all fit, so the arrow can scroll.
    ASSERT_NE(Manager().CreateDocument(wxString(), wxDOC_NEW), nullptr);
    Idle();
    watched = Current();
    ASSERT_NE(watched, nullptr);
    for (int i = 1; i < 14; ++i)
        Command(ID_INSERT_SHEET);
    const wxString path = folder.File(wxS("many.dsn"));
    ASSERT_TRUE(watched->OnSaveDocument(path));
    Command(ID_INSERT_SHEET);
    ASSERT_TRUE(watched->IsModified());
    tabs = View()->GetFolderFrame()->GetTabCtrl();
    View()->GetFolderFrame()->ShowControls(tabs->GetButtonsWidth() + 60);
    FlushEvents(50);
    ASSERT_TRUE(tabs->GetButton(CFolderTabCtrl::kRightButton)->IsEnabled());

    const wxString sizes = folder.File(wxS("sizes.dsn"));
    WriteBytes(sizes, FourSizeMessagesDesign());
    const std::string example = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
    const wxString cut = folder.File(wxS("cut.dsn"));
    WriteBytes(cut, example.substr(0, example.size() / 2));
    const wxString sizeMessage = wxS("Ширина листа в файле, -20 мм, вне пределов от 2 до 10000 мм; лист открыт шириной 2 мм.");
    const wxString heightMessage = wxS("Высота листа в файле, -20 мм, вне пределов от 2 до 10000 мм; лист открыт высотой 2 мм.");

    const struct Road {
        const char* name;
        std::function<void()> before;
        std::function<void()> run;
        int dialogs;                      // how many open, at least
        std::vector<wxString> boxTexts;   // every box, in order; empty: not checked
    } roads[] = {
        {"Файл > Параметры страницы, Отмена", {}, [&] { Command(ID_PAGE_SIZE); }, 1, {}},
        {"Правка > Настройки, Отмена", {}, [&] { Command(ID_EDIT_OPTIONS); }, 1, {}},
        {"Параметры чертежа, Отмена", {}, [&] { Command(ID_DRAWING_DETAILS); }, 1, {}},
        {"Переименовать лист, Отмена", {}, [&] { Command(ID_RENAME_SHEET); }, 1, {}},
        {"Опции анализа, Отмена", {}, [&] { Command(ID_ANALYSIS_OPTIONS); }, 1, {}},
        {"Удалить лист, Нет", {}, [&] { Command(ID_DELETE_SHEET); }, 1, {ResourceText(1115)}},
        {"Ctrl+W of the changed design, Отмена", {}, [&] { Command(ID_FILE_CLOSE); }, 1, {}},
        {"Ctrl+S where its file became a folder",
         [&] {
             wxRemoveFile(path);
             wxMkdir(path);
         },
         [&] { Command(ID_FILE_SAVE); }, 1, {}},
        {"Файл > Импорт of a design cut short",
         [&] { wxRmdir(path); },
         [&] {
             FileDialogAnswers files({cut});
             Command(ID_IMPORT);
             FlushEvents(100);
         },
         2, {}},
        {"Файл > Сохранить как onto a folder's name",
         [&] { wxMkdir(folder.File(wxS("taken.dsn"))); },
         [&] {
             FileDialogAnswers files({folder.File(wxS("taken.dsn"))});
             Command(ID_FILE_SAVE_AS);
             FlushEvents(100);
         },
         2, {}},
        {"Файл > Сохранить как", {},
         [&] {
             FileDialogAnswers files({folder.File(wxS("renamed.dsn"))});
             Command(ID_FILE_SAVE_AS);
             FlushEvents(100);
             Command(ID_INSERT_SHEET);  // changed again, for the next autosave
         },
         1, {}},
        {"Файл > Открыть a design with four messages",
         {},
         [&] {
             FileDialogAnswers files({sizes});
             Command(ID_FILE_OPEN);
             FlushEvents(100);
         },
         5, {sizeMessage, heightMessage, sizeMessage, heightMessage}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.before)
            road.before();
        if (wxFileName::FileExists(watched->GetFilename() + wxS(".backup")))
            wxRemoveFile(watched->GetFilename() + wxS(".backup"));
        TickInEveryDialog dialogs([&] {
            const Seen before = Now();
            TickEveryTimer();
            EXPECT_TRUE(Now() == before) << "changed under a dialog";
        });
        road.run();
        Idle();
        EXPECT_GE(dialogs.ticked, road.dialogs);
        if (!road.boxTexts.empty()) {
            EXPECT_EQ(dialogs.boxTexts, road.boxTexts);
        }
        ASSERT_TRUE(watched->IsModified());
        EXPECT_FALSE(wxFileName::Exists(watched->GetFilename() + wxS(".backup"))) << "saved by a tick under a dialog";
        // The autosave held back comes with the next tick.
        const int visible = tabs->GetFirstVisible();
        wxTimer autoSave(&Frame(), kAutoSaveTimerId);
        autoSave.Notify();
        EXPECT_TRUE(wxFileName::FileExists(watched->GetFilename() + wxS(".backup"))) << "no autosave after the dialog";
        EXPECT_EQ(tabs->GetFirstVisible(), visible);
        PressKey(WXK_ESCAPE, 0, 50);  // an imported block is carried no further
    }
}
