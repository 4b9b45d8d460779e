// The row every dialog closes with: the accepting button (Enter's, except in
// the replace dialog, whose Enter only filters) before the cancelling one, in
// the words each dialog has.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>

#include <functional>
#include <string>

#include "EditorWindows.h"
#include "app/analysis/DlgAC.h"
#include "app/analysis/DlgDC.h"
#include "app/analysis/DlgFourKNI.h"
#include "app/analysis/DlgOP.h"
#include "app/analysis/DlgTran.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgBOMExport.h"
#include "app/dialogs/DlgColours.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/dialogs/DlgLibraryBox.h"
#include "app/dialogs/DlgPCBExport.h"
#include "app/dialogs/DlgPartsInPackage.h"
#include "app/dialogs/DlgRenameSheet.h"
#include "app/dialogs/DlgReplaceBox.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "app/printing/DlgPageSizeBox.h"
#include "app/printing/SpecialPrintDlg.h"
#include "model/UserColor.h"
#include "netlist/Annotation.h"

namespace {

// The fixture reuses EditorWindowsTest for its frame, s_frame, which parents each dialog.
class DialogButtonsTest : public EditorWindowsTest {};

// Each row holds a factory for one dialog, the labels its OK and Cancel buttons must show, and
// whether OK is the default item.
TEST_F(DialogButtonsTest, EveryDialogClosesWithItsOwnWordsAcceptingFirst)
{
    // The annotate settings and colours are captured by reference in their factories, so they must
    // outlive the loop.
    const CAnnotateSettings annotate;
    CUserColor colours;
    const struct {
        const char* name;
        std::function<wxDialog*(wxWindow*)> make;
        const char* accept;
        const char* cancel;
        // Only the replace-symbol row has false here, because Enter in that dialog does not press
        // its accepting button.
        bool enterAccepts;
    } dialogs[] = {
        {"print", [](wxWindow* p) { return new CSpecialPrintDlg(p, 57.5); }, "OK", "Cancel", true},
        {"picture-export", [](wxWindow* p) { return new CDlgExportPNG(p, wxS("/tmp/sheet.png")); }, "Экспорт",
         "Отмена", true},
        {"pcb-export", [](wxWindow* p) { return new CDlgPCBExport(p); }, "Экспорт", "Отмена", true},
        {"parts-list", [](wxWindow* p) { return new CDlgBOMExport(p); }, "Экспорт", "Отмена", true},
        {"find", [](wxWindow* p) { return new CDlgFindBox(p); }, "Найти", "Отмена", true},
        {"annotate", [&](wxWindow* p) { return new CDlgAnnotateBox(p, annotate); }, "OK", "Cancel", true},
        {"rules-check", [](wxWindow* p) { return new CDlgERCBox(p); }, "Проверка", "Cancel", true},
        {"transient", [](wxWindow* p) { return new CDlgTran(p); }, "Расчет", "Отмена", true},
        {"ac", [](wxWindow* p) { return new CDlgAC(p); }, "Расчет", "Отмена", true},
        {"operating-point", [](wxWindow* p) { return new CDlgOP(p); }, "Расчет", "Отмена", true},
        {"dc-sweep", [](wxWindow* p) { return new CDlgDC(p); }, "Расчет", "Отмена", true},
        {"harmonic-distortion", [](wxWindow* p) { return new CDlgFourKNI(p); }, "Расчет", "Отмена", true},
        {"page-size", [](wxWindow* p) { return new CDlgPageSizeBox(p, 1485, 1050); }, "OK", "Отмена", true},
        {"colours", [&](wxWindow* p) { return new CDlgColours(p, colours); }, "OK", "Отмена", true},
        {"rename-sheet", [](wxWindow* p) { return new CDlgRenameSheet(p); }, "OK", "Cancel", true},
        {"library-element", [](wxWindow* p) { return new CDlgUpdateBox(p); }, "Сохранить", "Отмена", true},
        {"parts-in-package", [](wxWindow* p) { return new CDlgPartsInPackage(p); }, "OK", "Отмена", true},
        {"replace-symbol", [](wxWindow* p) { return new CDlgReplaceBox(p, wxString()); }, "Заменить", "Отмена",
         false},
    };
    // The dialogs are made but never shown. Their buttons are found by the ids wxID_OK and
    // wxID_CANCEL, whatever their labels say.
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        wxDialog* dialog = d.make(s_frame);
        auto* accept = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
        auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
        ASSERT_NE(accept, nullptr);
        ASSERT_NE(cancel, nullptr);
        // Labels are converted to UTF-8 and compared byte for byte with the literals, the Cyrillic
        // ones included.
        EXPECT_EQ(accept->GetLabel().utf8_string(), d.accept);
        EXPECT_EQ(cancel->GetLabel().utf8_string(), d.cancel);
        // Comparing pointers checks that the default item is exactly the OK button, not just any
        // button.
        EXPECT_EQ(dialog->GetDefaultItem() == accept, d.enterAccepts);
        // One row, the accepting button on the left.
        EXPECT_EQ(accept->GetPosition().y, cancel->GetPosition().y);
        // GetRight is x + width - 1, so touching buttons pass. An accept button at x 10 and width
        // 80 ends at 89, and a cancel button at 90 is accepted.
        EXPECT_LT(accept->GetRect().GetRight(), cancel->GetPosition().x);
        // Destroy rather than delete, so the toolkit removes the dialog from its parent in its own
        // time.
        dialog->Destroy();
    }
}

// The callback returns false for any store. Only the label of the OK button is checked.
TEST_F(DialogButtonsTest, TheLibraryListClosesWithOK)
{
    CDlgLibraryBox box(s_frame, [](CLibraryStore*) { return false; });
    auto* close = dynamic_cast<wxButton*>(box.FindWindow(wxID_OK));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel().utf8_string(), "OK");
}

}  // namespace
