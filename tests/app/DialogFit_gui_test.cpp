// Every dialog of the editor shows its whole contents at the default font:
// each control is inside the dialog and at least as large as the toolkit needs
// to draw it, a number box wide enough for its numbers beside its buttons.
// Pictures of the dialogs go where PELMAR_SCREENSHOTS says.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/propdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EditorWindows.h"
#include "app/analysis/AnalysisDialog.h"
#include "app/analysis/DlgAC.h"
#include "app/analysis/DlgDC.h"
#include "app/analysis/DlgFourDFTPropertySheet.h"
#include "app/analysis/DlgFourFFTPropertySheet.h"
#include "app/analysis/DlgFourHilPropertySheet.h"
#include "app/analysis/DlgFourKNI.h"
#include "app/analysis/DlgOP.h"
#include "app/analysis/DlgTran.h"
#include "app/analysis/OptionsRunPropertySheet.h"
#include "app/dialogs/DetailsPropertySheet.h"
#include "app/dialogs/DlgAnnotateBox.h"
#include "app/dialogs/DlgBOMExport.h"
#include "app/dialogs/DlgColours.h"
#include "app/dialogs/DlgERCBox.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/dialogs/DlgFindBox.h"
#include "app/dialogs/DlgPCBExport.h"
#include "app/dialogs/DlgPartsInPackage.h"
#include "app/dialogs/DlgRenameSheet.h"
#include "app/dialogs/DlgUpdateBox.h"
#include "app/dialogs/ExportDialog.h"
#include "app/dialogs/OptionsPropertySheet.h"
#include "app/printing/DlgPageSizeBox.h"
#include "app/printing/SpecialPrintDlg.h"
#include "app/windows/TavrinView.h"
#include "model/UserColor.h"
#include "netlist/Annotation.h"
#include "objects/TavrinDoc.h"
#include "symbols/LibraryStoreNameSet.h"

namespace {

// What of a window's controls does not fit: each line names one.
void CollectCutOff(wxWindow* dialog, wxWindow* window, std::vector<std::string>& faults)
{
    // Hidden controls and top-level windows are skipped, so nested dialogs and controls that are
    // not displayed raise no faults.
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        // Each fault names the control by its class name and quoted label, so a failure shows
        // which control was cut off.
        const std::string name = wxString(child->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                                 child->GetLabel().utf8_string() + "\"";
        // The control's screen position is converted to the dialog's client coordinates, so it can
        // be compared with the client rectangle.
        const wxRect inDialog(dialog->ScreenToClient(child->GetScreenPosition()), child->GetSize());
        if (!wxRect(dialog->GetClientSize()).Contains(inDialog))
            faults.push_back(name + " reaches outside the dialog" +
                             wxString::Format(" (%d, %d, %d x %d in %d x %d)", inDialog.x, inDialog.y, inDialog.width,
                                              inDialog.height, dialog->GetClientSize().x, dialog->GetClientSize().y)
                                 .utf8_string());
        // Sizes the program chose itself are checked against what the
        // toolkit needs; containers only through their children.
        if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && !text->IsMultiLine()) {
            // A field may be narrower than the toolkit would make it, not
            // narrower than its text.
            if (text->GetSize().y < text->GetBestSize().y ||
                text->GetSize().x < text->GetSizeFromText(text->GetValue()).x)
                faults.push_back(name + " is smaller than its text");
        } else if (child->GetChildren().empty() || dynamic_cast<wxSpinCtrl*>(child)) {
            // This is reached only for leaf controls and spin controls; a container is judged only
            // through its children.
            const wxSize best = child->GetBestSize();
            if (child->GetSize().x < best.x || child->GetSize().y < best.y)
                faults.push_back(name + " is smaller than it needs");
        }
        // Every tab of a notebook is in sight, none behind the strip's arrows.
        if (auto* book = dynamic_cast<wxNotebook*>(child)) {
            // Hit tests run every 2 pixels across and at y 2, 6, and so on up to 38. A tab counts
            // as visible only if some point in that top band hits it.
            std::set<int> seen;
            for (int x = 0; x < book->GetSize().x; x += 2)
                for (int y = 2; y < 40; y += 4)
                    if (const int tab = book->HitTest(wxPoint(x, y)); tab != wxNOT_FOUND)
                        seen.insert(tab);
            if (seen.size() != book->GetPageCount())
                faults.push_back(name + wxString::Format(" shows %zu of its %zu tabs", seen.size(),
                                                         book->GetPageCount()).utf8_string());
        }
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
            // The needed width is that of as many nines as the maximum has characters. A maximum
            // of 100 gives "999", measured the same as 999.
            const int needed = spin->GetSizeFromText(wxString('9', wxString::Format("%d", spin->GetMax()).size())).x;
            if (spin->GetSize().x < needed)
                faults.push_back(name + " has no room for its numbers");
        }
        // Recursion checks every level, always against the outer dialog's client area.
        CollectCutOff(dialog, child, faults);
    }
}

// The fixture reuses EditorWindowsTest for its frame and its new-design helper.
class DialogFitTest : public EditorWindowsTest {};

TEST_F(DialogFitTest, EveryDialogShowsItsWholeContents)
{
    const CAnnotateSettings annotate;
    // A real design supplies the sheet that the editing-options and drawing-details dialogs need.
    CTavrinView* view = NewDesign();
    ASSERT_NE(view, nullptr);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    CUserColor colours;
    SpectrumFocus focus = SpectrumFocus::Unset;
    CLibraryStoreNameSet element;
    // The element is reset and its PPP set to 2 before the library element dialogs receive it.
    element.Reset();
    element.PPP = 2;
    // The long library path gives the dialog long text to fit. ChangeSelection brings the chosen
    // notebook page to the front without sending page-change events.
    auto libraryElement = [&](wxWindow* p, int page) {
        auto* dialog = new CDlgUpdateBox(p);
        dialog->SetElement(&element, wxS("/home/user/libraries/a rather long library name.mdb"));
        dynamic_cast<wxNotebook*>(dialog->FindWindow(CDlgUpdateBox::kPagesId))->ChangeSelection(page);
        return dialog;
    };
    const struct {
        const char* name;
        std::function<wxDialog*(wxWindow*)> make;
    } dialogs[] = {
        {"print", [](wxWindow* p) { return new CSpecialPrintDlg(p, 57.5); }},
        {"picture-export", [](wxWindow* p) { return new CDlgExportPNG(p, wxS("/tmp/sheet.png")); }},
        {"find", [](wxWindow* p) { return new CDlgFindBox(p); }},
        {"annotate", [&](wxWindow* p) { return new CDlgAnnotateBox(p, annotate); }},
        {"rules-check", [](wxWindow* p) { return new CDlgERCBox(p); }},
        {"pcb-export", [](wxWindow* p) { return new CDlgPCBExport(p); }},
        {"parts-list", [](wxWindow* p) { return new CDlgBOMExport(p); }},
        {"transient", [](wxWindow* p) { return new CDlgTran(p); }},
        {"ac", [](wxWindow* p) { return new CDlgAC(p); }},
        {"operating-point", [](wxWindow* p) { return new CDlgOP(p); }},
        {"analysis-options", [](wxWindow* p) { return new COptionsRunPropertySheet(p); }},
        {"dc-sweep",
         [](wxWindow* p) {
             // The very long number and the two-line lists fill the fields with long text, which
             // the width check then compares against each field's size.
             auto* dialog = new CDlgDC(p);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             values.mCHECK1 = 1;
             values.mV1fin = -1.23456789e-12;
             values.msEDIT7 = wxS("out in\r\ni(vin)");
             CAnalysisLists lists{wxS("out in "), wxS("\r\ni(vin) "), {wxS("vin"), wxS("vg_feedback")}};
             dialog->SetValues(values, lists);
             return dialog;
         }},
        {"dft",
         [&](wxWindow* p) {
             auto* sheet = new CDlgFourDFTPropertySheet(p, focus);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             values.mTMAXdft = -1.23456789012345e-123;
             sheet->SetValues(values, CAnalysisLists{wxS("out "), wxString(), {}});
             return sheet;
         }},
        {"dft-advanced",
         [&](wxWindow* p) {
             auto* sheet = new CDlgFourDFTPropertySheet(p, focus);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             values.mRadio_TMAXdft = 1;
             values.mTMAXdft = -1.23456789012345e-123;
             sheet->SetValues(values, CAnalysisLists{});
             // The advanced page is already in front when the dialog is shown, so the first pass
             // of the page loop checks that page.
             sheet->GetBookCtrl()->SetSelection(CSpectrumSheet::kAdvancedPage);
             return sheet;
         }},
        {"fft",
         [&](wxWindow* p) {
             auto* sheet = new CDlgFourFFTPropertySheet(p, focus);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             sheet->SetValues(values, CAnalysisLists{});
             return sheet;
         }},
        {"analytic-signal",
         [](wxWindow* p) {
             auto* sheet = new CDlgFourHilPropertySheet(p);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             values.mtz2_hil = -1.23456789012345e-123;
             sheet->SetValues(values, CAnalysisLists{});
             return sheet;
         }},
        {"analytic-signal-advanced",
         [](wxWindow* p) {
             auto* sheet = new CDlgFourHilPropertySheet(p);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             sheet->SetValues(values, CAnalysisLists{});
             sheet->GetBookCtrl()->SetSelection(CDlgFourHilPropertySheet::kAdvancedPage);
             return sheet;
         }},
        {"harmonic-distortion",
         [](wxWindow* p) {
             auto* dialog = new CDlgFourKNI(p);
             CAnalysisParameters values;
             values.SetParameterDefaults();
             values.mTMAXkni = -1.23456789012345e-123;
             values.mRadioTMAXkni = 1;
             values.mEDIT5kni = wxS("out in\r\ni(vin)");
             dialog->SetValues(values, CAnalysisLists{wxS("out in "), wxS("\r\ni(vin) "), {wxS("vin")}});
             return dialog;
         }},
        {"editing-options", [&](wxWindow* p) { return new COptionsPropertySheet(p, sheet); }},
        {"drawing-details", [&](wxWindow* p) { return new CDetailsPropertySheet(p, sheet); }},
        {"page-size", [](wxWindow* p) { return new CDlgPageSizeBox(p, 1485, 1050); }},
        {"colours", [&](wxWindow* p) { return new CDlgColours(p, colours); }},
        {"rename-sheet", [](wxWindow* p) { return new CDlgRenameSheet(p); }},
        {"library-element", [&](wxWindow* p) { return libraryElement(p, 0); }},
        {"library-element-spice", [&](wxWindow* p) { return libraryElement(p, 1); }},
        {"parts-in-package", [](wxWindow* p) { return new CDlgPartsInPackage(p); }},
    };
    // Each dialog is shown and its events settled before measuring, so sizers have laid it out.
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        wxDialog* dialog = d.make(s_frame);
        dialog->Show();
        SettleEvents();
        // Every page of a property sheet, each in front in turn.
        auto* pagesDialog = dynamic_cast<wxPropertySheetDialog*>(dialog);
        // A plain dialog counts as one page. A property sheet is checked once per page.
        const size_t pages = pagesDialog ? pagesDialog->GetBookCtrl()->GetPageCount() : 1;
        for (size_t page = 0; page < pages; ++page) {
            // Screenshots are named "dialog-" plus the row name, with the 1-based page number
            // added after the first page, as in "dialog-dft-2".
            std::string name = std::string("dialog-") + d.name;
            if (pagesDialog && page > 0) {
                pagesDialog->GetBookCtrl()->ChangeSelection(page);
                SettleEvents();
                name += "-" + std::to_string(page + 1);
            }
            std::vector<std::string> faults;
            CollectCutOff(dialog, dialog, faults);
            // Each cut-off control is reported as a separate failure with a 1-based page number,
            // and the checks go on.
            for (const std::string& fault : faults)
                ADD_FAILURE() << fault << " (page " << page + 1 << ")";
            SaveScreenshot(dialog, wxString::FromUTF8(name));
        }
        // The dialog is hidden, destroyed, and events settled, so its destruction is complete
        // before the next dialog is made.
        dialog->Hide();
        dialog->Destroy();
        SettleEvents();
    }
}

// A three-digit count must still fit beside the spin buttons. The value must also come back
// unchanged as 123.
TEST_F(DialogFitTest, ThePrintDialogsCopiesBoxShowsItsNumber)
{
    CSpecialPrintDlg dialog(s_frame, 57.5);
    dialog.Show();
    SettleEvents();
    wxSpinCtrl* copies = dialog.GetCopiesEdit();
    copies->SetValue(123);
    EXPECT_GE(copies->GetSize().x, copies->GetSizeFromText(wxS("999")).x);
    EXPECT_EQ(copies->GetValue(), 123);
    dialog.Hide();
}

}  // namespace
