// The export dialogs of the PCB netlist and the parts list: the choices they
// remember in the settings store, the file name following the format, and
// what the commands show when the file cannot be written.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "app/ExportCommands.h"
#include "app/ExportDialogs.h"
#include "app/FindingsWindow.h"
#include "netlist/NetListCache.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"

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
    for (const auto& message : capture.Messages())
        EXPECT_EQ(message.text, wxS("Ошибка записи в файл"));
}

TEST_F(ExportDialogTest, TheNetlistAfterTheQuietCheckUsesTheCheckedNets)
{
    // The export command's order: the quiet check, then the file.
    CTavrinMultiDoc design;
    pelmar::MessageCapture capture;
    RunRulesCheckInEditor(design, nullptr, false);
    const int builds = CNetListCache::Of(design).GetBuildCount();
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(WritePcbNetlistAndShow(design, 0, false, folder.File(wxS("board.net"))));
    EXPECT_EQ(CNetListCache::Of(design).GetBuildCount(), builds);
    EXPECT_TRUE(wxFileExists(folder.File(wxS("board.net"))));
}

}  // namespace
