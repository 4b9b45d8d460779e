// The rules check's options dialog and the re-annotate dialog, answered as a
// person would inside their modal loops: the stored options they start from,
// what OK, Cancel and the mouse-numbering button leave in the settings and on
// the sheet.
#include "../netlist/NetlistTestSupport.h"
#include "DialogAnswer.h"
#include "DialogControls.h"

#include <functional>

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/widgets/FindingsWindow.h"
#include "app/workers/DesignCheckCommands.h"
#include "model/TavrinRegistry.h"
#include "netlist/DrawRefPainter.h"

using namespace netlist_test;

namespace {

// The fixture is a one-sheet design whose check and numbering commands read and write values under
// the program's registry key.
class CheckAndAnnotateDialogs : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    CFindingsDisplay findings;
    // The member order matters here: design is built first, then sheet binds to its first sheet,
    // and then res is defined on that sheet.
    CTavrinDoc& sheet = *design.GetSheet(0);
    short res = Define(sheet, Definition{});
    // This value lives for the whole test, so what one call leaves in it is what the next call
    // starts from; for example, startNumber stays 7 after a Cancel.
    CAnnotateSettings kept;  // the settings the command keeps from run to run

    // Takes field 0 of each method object in the sheet's object order. That is the placement order
    // here, not the number order.
    std::vector<std::string> References()
    {
        std::vector<std::string> refs;
        for (CDrawingObject* o : sheet.GetObjects())
            if (auto* m = dynamic_cast<CDrawMethod*>(o))
                refs.push_back(Str(m->GetFieldText(0)));
        return refs;
    }
    void SetUp() override
    {
        // Reopening the key and deleting these three values means each test starts with nothing
        // stored, so the dialogs show their defaults.
        CRegistry::CloseProgramKey();
        ASSERT_TRUE(CRegistry::OpenProgramKey());
        for (const char* name : {"ERC", "Annotate.type", "Annotate.allsheets"})
            RegDeleteValue(wxString(name));
    }
    void TearDown() override
    {
        // Closes any findings list a check opened, then drains pending events so the close
        // finishes before the key is closed.
        if (CFindingsWindow* window = findings.GetWindow())
            window->CloseList();
        wxTheApp->ProcessPendingEvents();
        CRegistry::CloseProgramKey();
    }
};

TEST_F(CheckAndAnnotateDialogs, RulesCheckOptionsStartFromTheStoredMaskAndKeepItsHighBits)
{
    Power(sheet, CDoublePoint(10, 10), "VCC");  // alone on its net
    // The value 0x1FFFF sets bits 0 to 16. The dialog shows bits 0 to 10 as boxes, and the
    // remaining high bits must survive a save.
    RegWriteInt(wxS("ERC"), 0x1FFFF);
    DialogAnswer<CDlgERCBox> answer([](CDlgERCBox& dialog) {
        for (int bit = 0; bit < 11; ++bit)
            EXPECT_TRUE(dialog.GetBox(bit)->GetValue()) << bit;
        EXPECT_EQ(dialog.GetBox(2)->GetId(), 267);
        EXPECT_EQ(dialog.GetBox(2)->GetLabel(), W("Неподключенная цепь"));
        dialog.GetBox(1)->SetValue(false);
        return wxID_OK;
    });
    const int found = CheckDesignWithOptions(findings, design, nullptr);
    // Unchecking box 1 clears bit 1: 0x1FFFF − 0x2 = 0x1FFFD, and bits 11 to 16 stay set.
    EXPECT_EQ(RegReadInt(wxS("ERC"), 0), 0x1FFFD);
    EXPECT_EQ(found, 0);  // the power object alone on its net is the rule switched off

    // Cancel: no check, the stored mask unchanged.
    DialogAnswer<CDlgERCBox> again([](CDlgERCBox& dialog) {
        // This dialog starts from the stored 0x1FFFD, so box 1 is shown unchecked.
        EXPECT_FALSE(dialog.GetBox(1)->GetValue());
        dialog.GetBox(0)->SetValue(false);
        return wxID_CANCEL;
    });
    EXPECT_EQ(CheckDesignWithOptions(findings, design, nullptr), -1);
    EXPECT_EQ(RegReadInt(wxS("ERC"), 0), 0x1FFFD);

    DialogAnswer<CDlgERCBox> third([](CDlgERCBox& dialog) {
        dialog.GetBox(1)->SetValue(true);
        return wxID_OK;
    });
    // Turning box 1 back on restores 0x1FFFF, and the lone VCC object now gives one finding.
    EXPECT_EQ(CheckDesignWithOptions(findings, design, nullptr), 1);
    EXPECT_EQ(RegReadInt(wxS("ERC"), 0), 0x1FFFF);
}

TEST_F(CheckAndAnnotateDialogs, ReannotateRenumbersFromTheStartNumberAndStoresScopeAndSheets)
{
    // The parts are placed at y 300, 100 and 200. The expected result below matches numbering from
    // the top down, starting at 100.
    Place(sheet, res, 100, 300, "R3");
    Place(sheet, res, 100, 100, "R?");
    Place(sheet, res, 100, 200, "R1");
    DialogAnswer<CDlgAnnotateBox> answer([](CDlgAnnotateBox& dialog) {
        // Nothing stored yet: unnumbered symbols, every sheet.
        EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_SCOPE_UNNUMBERED)->GetValue());
        EXPECT_TRUE(Control<wxCheckBox>(dialog, CDlgAnnotateBox::ID_ALL_SHEETS)->GetValue());
        EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_DEFAULT_NUMBERING)->GetValue());
        Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_SCOPE_ALL)->SetValue(true);
        // Typing a start number chooses "Начать с номера".
        Control<wxTextCtrl>(dialog, CDlgAnnotateBox::ID_START_NUMBER)->SetValue(wxS("100"));
        EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_FROM_START)->GetValue());
        return wxID_OK;
    });
    EXPECT_EQ(ReannotateDesign(design, kept), wxID_OK);
    EXPECT_EQ(References(), (std::vector<std::string>{"R102", "R100", "R101"}));
    // Scope and all-sheets go to the registry, while the start number is checked only in kept.
    EXPECT_EQ(RegReadInt(wxS("Annotate.type"), -1), CAnnotateSettings::SCOPE_ALL);
    EXPECT_EQ(RegReadInt(wxS("Annotate.allsheets"), -1), 1);
    EXPECT_EQ(kept.startNumber, 100);
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);

    // One undo step brings the old references back.
    sheet.Undo(true);
    EXPECT_EQ(References(), (std::vector<std::string>{"R3", "R?", "R1"}));
}

TEST_F(CheckAndAnnotateDialogs, MouseNumberingChoosesTheToolAndCancelChangesNothing)
{
    Place(sheet, res, 100, 100, "R?");
    // A stored prefix scope preselects its radio button when the dialog opens.
    RegWriteInt(wxS("Annotate.type"), CAnnotateSettings::SCOPE_PREFIX);
    DialogAnswer<CDlgAnnotateBox> answer([](CDlgAnnotateBox& dialog) {
        EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_SCOPE_PREFIX)->GetValue());
        Control<wxTextCtrl>(dialog, CDlgAnnotateBox::ID_START_NUMBER)->SetValue(wxS("7"));
        Control<wxRadioButton>(dialog, CDlgAnnotateBox::ID_SCOPE_ALL)->SetValue(true);
        // Returning the mouse-numbering id hands numbering to a CDrawRefPainter tool that starts
        // at 7. The SCOPE_ALL choice made in the dialog is not written back.
        return static_cast<int>(CDlgAnnotateBox::ID_MOUSE_NUMBERING);
    });
    EXPECT_EQ(ReannotateDesign(design, kept), CDlgAnnotateBox::ID_MOUSE_NUMBERING);
    auto* tool = dynamic_cast<CDrawRefPainter*>(sheet.GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetStartNumber(), 7);
    EXPECT_EQ(RegReadInt(wxS("Annotate.type"), -1), CAnnotateSettings::SCOPE_PREFIX);  // not stored
    EXPECT_EQ(References(), std::vector<std::string>{"R?"});

    DialogAnswer<CDlgAnnotateBox> again([](CDlgAnnotateBox& dialog) {
        // Cancelling with text that is not a number leaves kept.startNumber at 7 and puts the edit
        // tool back.
        Control<wxTextCtrl>(dialog, CDlgAnnotateBox::ID_START_NUMBER)->SetValue(wxS("not a number"));
        return wxID_CANCEL;
    });
    EXPECT_EQ(ReannotateDesign(design, kept), wxID_CANCEL);
    EXPECT_EQ(References(), std::vector<std::string>{"R?"});
    EXPECT_EQ(sheet.GetTool()->GetKind(), KIND_EDIT_TOOL);
    EXPECT_EQ(kept.startNumber, 7);

    // This command numbers the lone R? as R1, ignoring the start number 7 kept from the dialog.
    NumberDesignElements(design);
    EXPECT_EQ(References(), std::vector<std::string>{"R1"});
}

// Numbering marks the design changed only when a reference changed, so a
// design numbered already is not asked about when it is closed. The same for
// the menu's numbering, the annotation dialog's OK and the numbering before
// an analysis.
TEST_F(CheckAndAnnotateDialogs, NumberingChangesTheDesignOnlyWhenAReferenceChanges)
{
    // Built over the same design and findings, so NumberSymbols numbers the same sheet that the
    // other cases do.
    CDesignCheckCommands commands(design, nullptr, findings);
    const struct {
        const char* command;
        std::function<void()> run;
    } cases[] = {
        {"Пронумеровать элементы схемы", [&] { NumberDesignElements(design); }},
        {"Переобозначить элементы схемы",
         [&] {
             DialogAnswer<CDlgAnnotateBox> ok([](CDlgAnnotateBox&) { return wxID_OK; });
             EXPECT_EQ(ReannotateDesign(design, kept), wxID_OK);
         }},
        {"before an analysis", [&] { commands.NumberSymbols(); }},
    };
    Place(sheet, res, 100, 100, "R1");
    Place(sheet, res, 100, 200, "R2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Both the sheet's flag and the design's flag are cleared, so IsModified afterwards
        // reflects only this run.
        sheet.SetModifiedFlag(false);
        design.Modify(false);
        ASSERT_FALSE(design.IsModified());
        c.run();
        // R1 and R2 are numbered already, so the run changes no reference and the design stays
        // unmodified.
        EXPECT_EQ(References(), (std::vector<std::string>{"R1", "R2"}));
        EXPECT_FALSE(design.IsModified());

        CDrawMethod* added = Place(sheet, res, 100, 300, "R?");
        sheet.SetModifiedFlag(false);
        design.Modify(false);
        c.run();
        // The added R? takes the next free number, R3, and that change marks the design modified.
        EXPECT_EQ(References(), (std::vector<std::string>{"R1", "R2", "R3"}));
        EXPECT_TRUE(design.IsModified());
        // Removing the added part lets the next case start again from just R1 and R2.
        sheet.RemoveObject(added);
    }
}

}  // namespace
