#include "app/workers/SheetOutputCommands.h"

#include <wx/checkbox.h>
#include <wx/print.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

#include "app/dialogs/DlgExportPNG.h"
#include "app/printing/PrintLayout.h"
#include "app/printing/PrintSetup.h"
#include "app/printing/SheetPrintout.h"
#include "app/printing/SpecialPrintDlg.h"
#include "app/widgets/DialogParent.h"
#include "model/TavrinRegistry.h"
#include "objects/DrawEditItem.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

void CSheetOutputCommands::ExportPicture(const wxString& documentPath)
{
    CTavrinDoc* sheet = m_sheets.GetCurrentSheet();
    if (!sheet)
        return;
    CDlgExportPNG dialog(DialogParent(), CDlgExportPNG::DefaultFileName(documentPath));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ExportSheetPicture(*sheet, dialog.GetType(), dialog.GetFileName(), dialog.GetScale(), dialog.GetRotation());
}

bool CSheetOutputCommands::Print(int command, const wxString& title, wxWindow* sheetWindow)
{
    CTavrinDoc* sheet = m_sheets.GetCurrentSheet();
    if (!sheet)
        return false;
    // A fresh select tool ends whatever tool was running: nothing of it is printed.
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    const int current = m_sheets.GetCurrentIndex();
    const CSize size = sheet->GetDetails().GetSheetSize();
    wxPrintData& data = SharedPrintData();
    data.SetOrientation(size.cx < size.cy ? wxPORTRAIT : wxLANDSCAPE);

    // Preview and direct printing take the stored scale and every sheet.
    CPrintOptions options = StoredPrintOptions(true);
    int copies = 1;
    if (command == ID_FILE_PRINT) {
        CSpecialPrintDlg dialog(DialogParent(), CPrintLayout::FitScale(size, FitEstimateMillimetres(data)));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        options = StoredPrintOptions(dialog.GetAllSheets());
        options.fitToPage = dialog.GetFitCheck()->GetValue();
        copies = std::max(1, dialog.GetCopies());
    }
    if (command == ID_FILE_PRINT_PREVIEW)
        return ShowPrintPreview(new CSheetPrintout(m_sheets, current, options, title),
                                new CSheetPrintout(m_sheets, current, options, title), m_owner);
    CSheetPrintout printout(m_sheets, current, options, title);
    const bool printed = RunPrintJob(printout, command == ID_FILE_PRINT, copies);
    // A fitted job leaves behind the scale that fitted the page it printed
    // on, as the print dialog shows it: the paper chosen in the system's
    // dialog may be another than the one the dialog's scale was worked out
    // for, and the preview and the next print show the job's page. A sheet
    // that fits only outside the dialog's scales leaves nothing behind.
    if (printed && options.fitToPage && printout.IsFitWithinDialogScales())
        CTavrinRegistry::SetPrintScaleFactor(CSpecialPrintDlg::ShownScale(printout.GetScalePercent()));
    if (sheetWindow)
        sheetWindow->Refresh();
    return printed;
}
