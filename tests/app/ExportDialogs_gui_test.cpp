// The export dialogs of the PCB netlist and the parts list: the choices they
// remember in the settings store, the file name following the format, what
// the commands show when the file cannot be written, and the question before
// a file is replaced, asked through the menu command.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "SettingsSnapshot.h"
#include "app/windows/ExportCommands.h"
#include "app/widgets/ExportDialog.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "app/widgets/DlgBOMExport.h"
#include "app/widgets/DlgPCBExport.h"
#include "netlist/NetListCache.h"
#include "netlist/PartsList.h"
#include "netlist/PcbNetlist.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

// A settings store of its own in a temporary folder.
class ExportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("PELMAR_CONFIG_DIR", (folder.Path() + "/config").utf8_str(), 1);
        CRegistry::CloseProgramKey();
        ASSERT_TRUE(CRegistry::OpenProgramKey());
    }
    void TearDown() override
    {
        CRegistry::CloseProgramKey();
        unsetenv("PELMAR_CONFIG_DIR");
    }
    TempFolder folder;
};

void ChooseFormat(CExportDialog& dialog, int index)
{
    dialog.GetFormatList()->SetSelection(index);
    dialog.OnFormatChange();
}

TEST_F(ExportDialogTest, ThePcbDialogRemembersFormatAndPrefix)
{
    RegWriteInt(RegistryValue::Netlist, 1);
    RegWriteInt(RegistryValue::PrefixNetlist, 1);
    CDlgPCBExport dialog(nullptr);
    dialog.SetPath(wxS("D:\\work\\amp.net"));
    dialog.Prepare();
    EXPECT_EQ(dialog.GetFormatList()->GetSelection(), 1);
    EXPECT_EQ(dialog.GetFileNameCtrl()->GetValue(), wxS("D:\\work\\amp.scr"));
    auto* prefix = dynamic_cast<wxCheckBox*>(dialog.FindWindow(1076));
    ASSERT_NE(prefix, nullptr);
    EXPECT_TRUE(prefix->GetValue());

    ChooseFormat(dialog, 2);  // Protel after Eagle
    EXPECT_EQ(dialog.GetFileNameCtrl()->GetValue(), wxS("D:\\work\\amp.net"));
    dialog.GetFileNameCtrl()->ChangeValue(wxS("amp.net.xml"));
    ChooseFormat(dialog, 1);
    EXPECT_EQ(dialog.GetFileNameCtrl()->GetValue(), wxS("amp.scr"));
    prefix->SetValue(false);
    dialog.Accept();
    EXPECT_EQ(RegReadInt(RegistryValue::Netlist, -5), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::PrefixNetlist, -5), 0);
    EXPECT_EQ(dialog.GetPath(), wxS("amp.scr"));
    EXPECT_FALSE(dialog.GetPrefix());
}

TEST_F(ExportDialogTest, AStoredFormatTheListCannotShowWritesTheTextNetlist)
{
    RegWriteInt(RegistryValue::Netlist, 7);
    CDlgPCBExport dialog(nullptr);
    dialog.SetPath(wxS("amp.net"));
    dialog.Prepare();
    EXPECT_EQ(dialog.GetFormatList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog.GetFileNameCtrl()->GetValue(), wxS("amp.net"));
    dialog.Accept();
    EXPECT_EQ(dialog.GetFormat(), -1);
    EXPECT_EQ(RegReadInt(RegistryValue::Netlist, 0), -1);
}

TEST_F(ExportDialogTest, ThePartsListDialogRemembersItsFiveChoices)
{
    EXPECT_EQ(RegReadInt(RegistryValue::BOMNetlist, 0), 0);
    RegWriteInt(RegistryValue::BOMAllSheets, 1);
    CDlgBOMExport dialog(nullptr);
    dialog.SetPath(wxS("/home/me/amp.txt"));
    dialog.Prepare();
    EXPECT_EQ(dialog.GetFormatList()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetFormatList()->GetCount(), 3u);
    ChooseFormat(dialog, 1);
    EXPECT_EQ(dialog.GetFileNameCtrl()->GetValue(), wxS("/home/me/amp.csv"));
    for (int id : {1079, 1077}) {
        auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(true);
    }
    dialog.Accept();
    EXPECT_EQ(RegReadInt(RegistryValue::BOMNetlist, -5), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::BOMAllSheets, -5), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::BOMHierarchical, -5), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::BOMAllAttrs, -5), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::BOMPrefixNetlist, -5), 0);
    EXPECT_TRUE(dialog.GetAllSheets() && dialog.GetSubDesigns() && dialog.GetAllAttributes());
}

TEST_F(ExportDialogTest, AFileThatCannotBeWrittenIsReported)
{
    CTavrinMultiDoc design;
    const wxString path = folder.File(wxS("missing/folder/out.net"));
    pelmar::MessageCapture capture;
    EXPECT_FALSE(WritePcbNetlistAndShow(design, 0, false, path));
    EXPECT_FALSE(WritePartsListAndShow(design, 1, true, false, false, false, path));
    ASSERT_EQ(capture.Messages().size(), 2u);
    // Which file, and why.
    for (const auto& message : capture.Messages())
        EXPECT_EQ(message.text, wxS("Ошибка записи в файл\nФайл ") + path + wxS(" не записан: папки ") +
                                    folder.File(wxS("missing/folder")) + wxS(" нет."));
}

TEST_F(ExportDialogTest, TheNetlistAfterTheQuietCheckUsesTheCheckedNets)
{
    // The export command's order: the quiet check, then the file.
    CTavrinMultiDoc design;
    pelmar::MessageCapture capture;
    CFindingsDisplay findings;
    RunRulesCheckInEditor(findings, design, nullptr, false);
    const int builds = CNetListCache::Of(design).GetBuildCount();
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(WritePcbNetlistAndShow(design, 0, false, folder.File(wxS("board.net"))));
    EXPECT_EQ(CNetListCache::Of(design).GetBuildCount(), builds);
    EXPECT_TRUE(wxFileExists(folder.File(wxS("board.net"))));
}

// The export commands from the design window's menu: PADS and Protel propose
// the same ".net" name, the two CSV parts lists the same ".csv". A second
// export to a name that stands asks before replacing the file; No keeps the
// dialog and the file, Yes writes over it.
class ExportCommandsTest : public EditorSessionTest {
protected:
    SettingsSnapshot settings;  // first: put back after everything else
    TempFolder folder;

    void SetUp() override
    {
        EditorSessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("board.dsn")));
        ASSERT_NE(Sheet(), nullptr);
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        EditorSessionTest::TearDown();
    }

    struct Round {
        int format;
        int answer;        // to the question, if it comes
        bool asked;
        bool written;      // the file holds this round's export afterwards
    };
    // Runs the command through the menu as a person does, round by round:
    // the format chosen in the dialog, "Экспорт" pressed, the question
    // answered; a dialog that stays is cancelled. start tells each format's
    // file by its first bytes.
    template <class Dialog>
    void Export(int command, const wxString& proposed, const std::vector<Round>& rounds,
                const std::function<const char*(int)>& start)
    {
        const wxString path = folder.File(proposed);
        ASSERT_FALSE(wxFileName::FileExists(path));
        int lastWritten = -1;
        for (const Round& round : rounds) {
            SCOPED_TRACE(testing::Message() << "format " << round.format << " answer " << round.answer);
            pelmar::MessageCapture messages(round.answer);
            bool accepted = false;
            wxString offered;
            {
                DialogAnswer<Dialog> answer([&](Dialog& dialog) {
                    dialog.GetFormatList()->SetSelection(round.format);
                    dialog.OnFormatChange();
                    offered = dialog.GetFileNameCtrl()->GetValue();
                    accepted = dialog.Accept();
                    return accepted ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
                });
                Command(command);
            }
            EXPECT_EQ(offered, path);
            EXPECT_EQ(accepted, round.written);
            std::vector<wxString> questions;
            for (const auto& message : messages.Messages())
                if (message.flags & MB_YESNO)
                    questions.push_back(message.text);
            if (round.asked) {
                ASSERT_EQ(questions.size(), 1u);
                EXPECT_EQ(questions[0], wxString::Format(ResourceText(1903), path));
            } else {
                EXPECT_TRUE(questions.empty());
            }
            if (round.written)
                lastWritten = round.format;
            ASSERT_GE(lastWritten, 0);
            EXPECT_EQ(ReadBytes(path).rfind(start(lastWritten), 0), 0u) << ReadBytes(path).substr(0, 40);
            // A written file is shown in the viewer; the person closes it and
            // is back at the design.
            std::vector<wxString> shown;
            for (wxDocument* document : Manager().GetDocumentsVector())
                if (dynamic_cast<CTextEditDoc*>(document)) {
                    shown.push_back(document->GetFilename());
                    Manager().CloseDocument(document, true);
                }
            EXPECT_EQ(shown, round.written ? std::vector<wxString>{path} : std::vector<wxString>{});
            Idle();
            ASSERT_NE(View(), nullptr);
        }
    }
};

TEST_F(ExportCommandsTest, ThePcbNetlistAsksBeforeReplacingTheOtherFormatsFile)
{
    Export<CDlgPCBExport>(ID_PCB_NETLIST, wxS("board.net"),
                          {{PCB_FORMAT_PADS, IDYES, false, true},
                           {PCB_FORMAT_PROTEL, IDNO, true, false},
                           {PCB_FORMAT_PROTEL, IDYES, true, true},
                           {PCB_FORMAT_PADS, IDNO, true, false}},
                          [](int format) { return format == PCB_FORMAT_PADS ? "*PADS-PCB*" : "[\n"; });
}

TEST_F(ExportCommandsTest, ThePartsListAsksBeforeReplacingTheOtherFormatsFile)
{
    Export<CDlgBOMExport>(ID_PARTS_LIST, wxS("board.csv"),
                          {{PARTS_LIST_CSV, IDYES, false, true},
                           {PARTS_LIST_SEMICOLON_CSV, IDNO, true, false},
                           {PARTS_LIST_SEMICOLON_CSV, IDYES, true, true}},
                          [](int format) {
                              return format == PARTS_LIST_CSV ? "Reference,Quantity" : "Reference;Quantity";
                          });
}

}  // namespace
