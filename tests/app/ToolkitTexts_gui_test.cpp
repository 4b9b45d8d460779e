// Texts that no form of the program gives are Russian, from the string table,
// reached the way a user reaches them: the titles of the file dialogs the
// program opens without a title of its own, the title of the toolkit's page
// set-up dialog, and the print preview's buttons and page line, which wx
// itself writes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "PrintToFile.h"
#include "EditorWindows.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/dialogs/DlgLibraryBox.h"
#include "app/dialogs/ExportDialog.h"
#include "objects/design_support.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/OpenLibraries.h"

namespace {

// Keeps the title of every file dialog opened and cancels it unseen; other
// dialogs show as usual.
class FileDialogTitles : public wxModalDialogHook {
public:
    FileDialogTitles() { Register(); }
    ~FileDialogTitles() override { Unregister(); }
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_NONE;
        titles.push_back(files->GetMessage());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// GTK's headers are not part of the build: its calls are found in the
// running program.
template <class F>
F Gtk(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

class ToolkitTextsTest : public EditorSessionTest {
protected:
    // "Библиотеки" with one of its buttons pressed, then closed.
    void InLibraryList(void (CDlgLibraryBox::*press)())
    {
        CallInDialog<CDlgLibraryBox>(ID_LIBRARIES, press, [this](int command) { Command(command); });
    }
    void TearDown() override
    {
        DiscardChanges();
        EditorSessionTest::TearDown();
        DeleteOpenLibraries();
    }
};

TEST_F(ToolkitTextsTest, FileDialogsWithoutATitleOfTheirOwnAreTitledInRussian)
{
    const wxString open = pelmar::ResourceText(3071);
    const wxString saveAs = pelmar::ResourceText(3145);
    const auto command = [this](int id) { Command(id); };
    struct Case {
        const char* what;
        std::function<void()> run;
        wxString title;
    };
    const Case cases[] = {
        {"Библиотеки > Создать (a new library)", [&] { InLibraryList(&CDlgLibraryBox::OnCreateLibrary); }, saveAs},
        {"Библиотеки > Добавить", [&] { InLibraryList(&CDlgLibraryBox::OnAdd); }, open},
        {"Экспорт > Создать файл для PCB программ > Обзор",
         [&] { PressInDialog<CExportDialog>(ID_PCB_NETLIST, CExportDialog::ID_BROWSE, command); }, saveAs},
        {"Экспорт > Перечень элементов > Обзор",
         [&] { PressInDialog<CExportDialog>(ID_PARTS_LIST, CExportDialog::ID_BROWSE, command); }, saveAs},
        {"Файл > Экспорт в виде рисунка > Обзор",
         [&] { PressInDialog<CDlgExportPNG>(ID_EXPORT_PICTURE, CExportDialog::ID_BROWSE, command); }, saveAs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileDialogTitles dialogs;
        c.run();
        Idle();
        ASSERT_EQ(dialogs.titles.size(), 1u) << "one file dialog";
        EXPECT_EQ(dialogs.titles.front(), c.title);
    }
}

// Файл > Установки принтера opens the toolkit's page set-up dialog under the
// program's own title, as the command names it.
TEST_F(ToolkitTextsTest, ThePageSetUpDialogHasTheProgramsOwnTitle)
{
    constexpr int kPollMs = 50;
    constexpr int kGiveUpMs = 15000;
    wxString title;
    bool shown = false;
    int waited = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        waited += kPollMs;
        void* dialog = ShownPageSetupDialog();
        if (!dialog && waited < kGiveUpMs)
            return;
        timer.Stop();
        if (!dialog)
            return;
        shown = true;
        const char* text = Gtk<const char* (*)(void*)>("gtk_window_get_title")(dialog);
        title = wxString::FromUTF8(text ? text : "");
        constexpr int kResponseCancel = -6;
        Gtk<void (*)(void*, int)>("gtk_dialog_response")(dialog, kResponseCancel);
    });
    timer.Start(kPollMs);
    Command(ID_FILE_PRINT_SETUP);
    timer.Stop();
    ASSERT_TRUE(shown) << "no page set-up dialog";
    EXPECT_EQ(title, pelmar::ResourceText(4101));
}

TEST_F(ToolkitTextsTest, ThePrintPreviewsButtonsAndPageLineAreRussian)
{
    Command(ID_FILE_PRINT_PREVIEW);
    wxPreviewFrame* preview = LastTopLevel<wxPreviewFrame>();
    ASSERT_NE(preview, nullptr);
    SettleEvents();
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : preview->GetChildren())
        if (auto* controls = dynamic_cast<wxPreviewControlBar*>(child))
            bar = controls;
    ASSERT_NE(bar, nullptr);
    const struct {
        int button;
        unsigned text;
    } tips[] = {
        {wxID_PREVIEW_PRINT, 4160},    {wxID_PREVIEW_FIRST, 4161},    {wxID_PREVIEW_PREVIOUS, 4162},
        {wxID_PREVIEW_NEXT, 4163},     {wxID_PREVIEW_LAST, 4164},     {wxID_PREVIEW_ZOOM_OUT, 4165},
        {wxID_PREVIEW_ZOOM_IN, 4166},
    };
    for (const auto& tip : tips) {
        wxWindow* button = bar->FindWindow(tip.button);
        ASSERT_NE(button, nullptr) << tip.button;
        EXPECT_EQ(button->GetToolTipText(), pelmar::ResourceText(tip.text)) << tip.button;
    }
    ASSERT_NE(bar->FindWindow(wxID_PREVIEW_CLOSE), nullptr);
    EXPECT_EQ(bar->FindWindow(wxID_PREVIEW_CLOSE)->GetLabel(), pelmar::ResourceText(4167));
    ASSERT_NE(preview->GetStatusBar(), nullptr);
    // "Page 1 of n": the sheet at 100 % takes as many pages as the paper needs.
    wxString pageLine = pelmar::ResourceText(4168);
    pageLine.Replace(wxS("%d"), wxS("1"), false);
    pageLine.Replace(wxS("%d"), wxString::Format(wxS("%d"), bar->GetPrintPreview()->GetMaxPage()), false);
    EXPECT_EQ(preview->GetStatusBar()->GetStatusText(), pageLine);
    SaveScreenshot(preview, wxS("sheet-preview"));
    preview->Close(true);
    SettleEvents();
}

}  // namespace
