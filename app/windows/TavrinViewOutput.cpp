// The sheet view's picture export and printing commands.
#include <wx/print.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/widgets/DlgExportPNG.h"
#include "app/widgets/PrintSetup.h"
#include "app/widgets/SheetPrintout.h"
#include "app/widgets/SpecialPrintDlg.h"
#include "app/windows/TavrinView.h"
#include "objects/DrawEditItem.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

void CTavrinView::OnExportPicture(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    wxDocument* document = GetDocument();
    CDlgExportPNG dialog(GetFrame(), CDlgExportPNG::DefaultFileName(document ? document->GetFilename() : wxString()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    ExportSheetPicture(*sheet, dialog.GetType(), dialog.GetFileName(), dialog.GetScale(), dialog.GetRotation());
}

void CTavrinView::OnPrintCommand(wxCommandEvent& event) { PrintSheets(event.GetId()); }

void CTavrinView::OnUpdateSheetCommand(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }

bool CTavrinView::PrintSheets(int command)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    CMultiSheetDoc* design = GetSheets();
    if (!sheet || !design)
        return false;
    // A fresh select tool ends whatever tool was running: nothing of it is printed.
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    const int current = design->GetCurrentIndex();
    const CSize size = sheet->GetDetails().GetSheetSize();
    wxPrintData& data = SharedPrintData();
    data.SetOrientation(size.cx < size.cy ? wxPORTRAIT : wxLANDSCAPE);
    const wxString title = GetDocument() ? GetDocument()->GetUserReadableName() : wxString();

    // Preview and direct printing take the stored scale and every sheet.
    CPrintOptions options = StoredPrintOptions(true);
    int copies = 1;
    if (command == ID_FILE_PRINT) {
        CSpecialPrintDlg dialog(GetFrame(), CPrintLayout::FitScale(size, PrintableEstimateMillimetres(data)));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        options = StoredPrintOptions(dialog.GetAllSheets());
        options.fitToPage = dialog.GetFitCheck()->GetValue();
        copies = std::max(1, dialog.GetCopies());
    }
    if (command == ID_FILE_PRINT_PREVIEW)
        return ShowPrintPreview(new CSheetPrintout(*design, current, options, title),
                                new CSheetPrintout(*design, current, options, title), GetFrame());
    CSheetPrintout printout(*design, current, options, title);
    const bool printed = RunPrintJob(printout, GetFrame(), command == ID_FILE_PRINT, copies);
    if (GetWindow())
        GetWindow()->Refresh();
    return printed;
}
