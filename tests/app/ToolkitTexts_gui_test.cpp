// Texts that no form of the program gives are Russian, from the string table,
// reached the way a user reaches them: the titles of the file dialogs the
// program opens without a title of its own, and the print preview's buttons
// and page line, which wx itself writes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/statusbr.h>

#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/widgets/DlgExportPNG.h"
#include "app/widgets/DlgLibraryBox.h"
#include "app/widgets/ExportDialog.h"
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

class ToolkitTextsTest : public EditorSessionTest {
protected:
    // "Библиотеки" with one of its buttons pressed, then closed.
    void InLibraryList(void (CDlgLibraryBox::*press)())
    {
        wxTheApp->CallAfter([press] {
            if (CDlgLibraryBox* box = LastTopLevel<CDlgLibraryBox>()) {
                (box->*press)();
                box->EndModal(wxID_CANCEL);
            }
        });
        Command(ID_LIBRARIES);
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

TEST_F(ToolkitTextsTest, ThePrintPreviewsButtonsAndPageLineAreRussian)
{
    Command(ID_FILE_PRINT_PREVIEW);
    wxPreviewFrame* preview = LastTopLevel<wxPreviewFrame>();
    ASSERT_NE(preview, nullptr);
    FlushEvents(200);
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
    FlushEvents(100);
}

}  // namespace
