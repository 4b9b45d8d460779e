// Timers keep firing while a dialog or message box runs its own loop. Every
// timer of the program (the autosave, the sheet-tab arrows' repeat) ticks
// inside every modal dialog and message box the user's roads open (the
// program's own, the library and analysis dialogs, and the toolkit's print
// and page set-up dialogs): nothing a tick could touch changes under the
// dialog (no design is saved, no report a box is walking is cleared, no
// sheet or tab moves), every message of a report is shown whole, and the
// autosave the tick held back comes at the next tick after the dialog.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "WindowStacking.h"
#include "app/printing/SpecialPrintDlg.h"
#include "app/sheet/FolderFrame.h"
#include "app/sheet/FolderTabCtrl.h"
#include "app/widgets/MessageBoxes.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/SheetTestSupport.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/OpenLibraries.h"

namespace {

// A node of the toolkit's window list, laid out as glib lays it out (named
// apart from glib's own, which a file of the same batch may include).
struct ToolkitListNode {
    void* data;
    ToolkitListNode* next;
    ToolkitListNode* prev;
};

// The toolkit's own print or page set-up dialog of that GTK type (the name
// of its type function), once it is on the screen; null before.
void* NativeDialogOnScreen(const char* typeFunction)
{
    using Toplevels = ToolkitListNode* (*)();
    using Type = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using Mapped = int (*)(void*);
    using Free = void (*)(ToolkitListNode*);
    const auto toplevels = reinterpret_cast<Toplevels>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    const auto type = reinterpret_cast<Type>(dlsym(RTLD_DEFAULT, typeFunction));
    const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    const auto mapped = reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    const auto freeList = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_list_free"));
    if (!toplevels || !type || !isA || !mapped || !freeList)
        return nullptr;
    ToolkitListNode* windows = toplevels();
    void* found = nullptr;
    for (ToolkitListNode* w = windows; w && !found; w = w->next)
        if (isA(w->data, type()) && mapped(w->data))
            found = w->data;
    freeList(windows);
    return found;
}

// The GTK type function of a toolkit dialog that wxWidgets runs natively;
// null for any other dialog.
const char* NativeDialogType(wxDialog* dialog)
{
    const wxString name = dialog->GetClassInfo()->GetClassName();
    if (name == wxS("wxGtkPrintDialog"))
        return "gtk_print_unix_dialog_get_type";
    if (name == wxS("wxGtkPageSetupDialog"))
        return "gtk_page_setup_unix_dialog_get_type";
    return nullptr;
}

// Every modal dialog and message box that opens while it lives is shown and
// runs its own loop; inside it `tick` runs, then the dialog is answered: a
// message box with Cancel, No or OK (the first its buttons offer), the
// toolkit's print and page set-up dialogs with Cancel, any other dialog with
// Cancel, or OK where `takeOk` says so. File dialogs are left to a
// FileDialogAnswers.
class TickInEveryDialog : public wxModalDialogHook {
public:
    explicit TickInEveryDialog(std::function<void()> tick, std::function<bool(wxDialog&)> takeOk = {})
        : m_tick(std::move(tick)), m_takeOk(std::move(takeOk))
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
    std::vector<const char*> nativeDialogs;  // the toolkit's own dialogs met, by GTK type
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
        const char* native = NativeDialogType(dialog);
        if (native)
            nativeDialogs.push_back(native);
        wxTheApp->CallAfter([this, dialog, box, file, native] {
            using Response = void (*)(void*, int);
            const auto respond = reinterpret_cast<Response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
            ASSERT_NE(respond, nullptr);
            void* nativeDialog = nullptr;
            if (box)
                WaitForCondition([box] { return MappedOnDisplay(*box); }, 3000);
            else if (native)
                WaitForCondition([&] { return (nativeDialog = NativeDialogOnScreen(native)) != nullptr; }, 5000);
            else
                WaitForCondition([dialog] { return dialog->IsShownOnScreen(); }, 3000);
            if (native && !nativeDialog) {
                ADD_FAILURE() << native << ": the dialog never came on the screen";
                return;
            }
            m_tick();
            ++ticked;
            if (box) {
                const long style = box->GetMessageDialogStyle();
                const int answer = (style & wxCANCEL) ? -6 : (style & wxYES_NO) ? -9 : -5;  // GTK_RESPONSE_*
                respond(box->GetHandle(), answer);
            } else if (native) {
                respond(nativeDialog, -6);  // GTK_RESPONSE_CANCEL
            } else if (!file && dialog->IsModal()) {
                dialog->EndModal(m_takeOk && m_takeOk(*dialog) ? wxID_OK : wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { m_entered.erase(dialog); }

private:
    std::function<void()> m_tick;
    std::function<bool(wxDialog&)> m_takeOk;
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
        // The watched design's sheet, whichever window is in front.
        CTavrinDoc* sheet = watchedView->GetCurrentSheet();
        seen.sheet = {SheetXml(*sheet), sheet->GetSelection().size(), sheet->GetUndoLevelCount(),
                      sheet->GetCurrentUndoLevel()};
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
    CTavrinView* watchedView = nullptr;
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
    watchedView = View();
    tabs = View()->GetFolderFrame()->GetTabCtrl();
    View()->GetFolderFrame()->ShowControls(tabs->GetButtonsWidth() + 60);
    SettleEvents();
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
        const char* native = nullptr;     // the toolkit's own dialog the road must meet (its GTK type)
        std::function<bool(wxDialog&)> takeOk = {};  // the program's dialogs answered with OK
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
             SettleEvents();
         },
         2, {}},
        {"Файл > Сохранить как onto a folder's name",
         [&] { wxMkdir(folder.File(wxS("taken.dsn"))); },
         [&] {
             FileDialogAnswers files({folder.File(wxS("taken.dsn"))});
             Command(ID_FILE_SAVE_AS);
             SettleEvents();
         },
         2, {}},
        {"Файл > Сохранить как", {},
         [&] {
             FileDialogAnswers files({folder.File(wxS("renamed.dsn"))});
             Command(ID_FILE_SAVE_AS);
             SettleEvents();
             Command(ID_INSERT_SHEET);  // changed again, for the next autosave
         },
         1, {}},
        {"Файл > Открыть a design with four messages",
         {},
         [&] {
             FileDialogAnswers files({sizes});
             Command(ID_FILE_OPEN);
             SettleEvents();
         },
         5, {sizeMessage, heightMessage, sizeMessage, heightMessage}},
        {"Библиотека > Библиотеки элементов..., Отмена", {}, [&] { Command(ID_LIBRARIES); }, 1, {}},
        {"Анализ > Переходной процесс (Tran), Отмена", {}, [&] { Command(ID_ANALYSIS_TRAN); }, 1, {}},
        {"Анализ > Частотные характеристики (AC), Отмена", {}, [&] { Command(ID_ANALYSIS_AC); }, 1, {}},
        {"Анализ > Режим по постоянному току (OP), Отмена", {}, [&] { Command(ID_ANALYSIS_OP); }, 1, {}},
        {"Анализ > Многовариантный расчет на постоянном токе (DC), Отмена", {}, [&] { Command(ID_ANALYSIS_DC); }, 1, {}},
        {"Анализ > Фурье анализ - КГИ, Отмена", {}, [&] { Command(ID_ANALYSIS_KNI); }, 1, {}},
        {"Анализ > Фурье анализ - ДПФ, Отмена", {}, [&] { Command(ID_ANALYSIS_DFT); }, 1, {}},
        {"Анализ > Фурье анализ - БПФ, Отмена", {}, [&] { Command(ID_ANALYSIS_FFT); }, 1, {}},
        {"Анализ > Расчет аналитического сигнала, Отмена", {}, [&] { Command(ID_ANALYSIS_HIL); }, 1, {}},
        {"Файл > Установки принтера (the toolkit's dialog), Отмена", {}, [&] { Command(ID_FILE_PRINT_SETUP); }, 1, {},
         "gtk_page_setup_unix_dialog_get_type"},
        {"Файл > Печать..., OK, then the toolkit's print dialog, Отмена", {}, [&] { Command(ID_FILE_PRINT); }, 2, {},
         "gtk_print_unix_dialog_get_type",
         [](wxDialog& dialog) { return dynamic_cast<CSpecialPrintDlg*>(&dialog) != nullptr; }},
        // Last: the library window stays in front until the row closes it.
        {"a library window's Свойства элемента, Отмена", {},
         [&] {
             // The starter parts as a library of the test's own, open only for the row.
             const wxString list = RegReadString(RegistryValue::Libraries, wxString());
             auto parts = std::make_unique<CLibraryDb>();
             ASSERT_TRUE(parts->Create(folder.File(wxS("parts"))));
             ASSERT_GT(parts->ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml")), 0);
             CLibraryStore* store = AddOpenLibrary(std::move(parts));
             CLibraryDocument* library = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
             auto* view = library ? dynamic_cast<CLibraryView*>(library->GetFirstView()) : nullptr;
             ASSERT_NE(view, nullptr);
             ASSERT_TRUE(WaitForCondition([&] { return view->GetRowsWindow()->IsShownOnScreen(); }, 2000));
             ASSERT_GT(view->GetLibrary()->GetCount(), 0);
             view->GetLibrary()->SetCurrentElement(0);
             Command(ID_LIBRARY_ELEMENT_PROPERTIES);
             EXPECT_TRUE(Manager().CloseDocument(library, true));
             Idle();
             DeleteOpenLibraries();
             RegWriteString(RegistryValue::Libraries, list);
         },
         1, {}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.before)
            road.before();
        if (wxFileName::FileExists(watched->GetFilename() + wxS(".backup")))
            wxRemoveFile(watched->GetFilename() + wxS(".backup"));
        TickInEveryDialog dialogs(
            [&] {
                const Seen before = Now();
                TickEveryTimer();
                EXPECT_TRUE(Now() == before) << "changed under a dialog";
            },
            road.takeOk);
        road.run();
        Idle();
        EXPECT_GE(dialogs.ticked, road.dialogs);
        if (road.native) {
            EXPECT_NE(std::find_if(dialogs.nativeDialogs.begin(), dialogs.nativeDialogs.end(),
                                   [&](const char* met) { return std::string(met) == road.native; }),
                      dialogs.nativeDialogs.end())
                << "the toolkit's own dialog was not met";
        }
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
        PressKey(WXK_ESCAPE, 0);  // an imported block is carried no further
    }
}
