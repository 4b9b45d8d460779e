/*
 * Runs the design window's two file exports, the PCB netlist and the parts list. Each command
 * proposes a file name from the design's path, asks its dialog and, on OK, passes the choices to
 * its Write...AndShow function. That function builds and writes the output under a busy cursor and
 * shows the builder's report. It then shows the write error or opens the written file in the text
 * viewer. The netlist command first runs the quiet rules check, which reports to the run's
 * findings display.
 */
#include "app/windows/ExportCommands.h"

#include <wx/utils.h>

#include "app/widgets/DialogParent.h"
#include "app/widgets/ExportDialog.h"
#include "app/widgets/FindingsDisplay.h"
#include "app/windows/TextEditDoc.h"
#include "app/widgets/DlgBOMExport.h"
#include "app/widgets/DlgPCBExport.h"
#include "netlist/ExportFileName.h"
#include "netlist/NetList.h"
#include "netlist/PartsList.h"
#include "netlist/PcbNetlist.h"
#include "netlist/PcbNetlistWriter.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"

namespace {

// The write error's fixed text, then which file and why.
void ShowWriteFailure(const wxString& reason)
{
    // Uses the missing-resource text when message kWriteErrorMessage cannot be loaded; a non-empty
    // reason goes on its own line below it.
    wxString text;
    if (!pelmar::detail::LoadMessageText(kWriteErrorMessage, &text))
        text = pelmar::MissingResourceText();
    pelmar::ShowMessageText(reason.empty() ? text : text + wxS("\n") + reason, MB_ICONINFORMATION);
}

}  // namespace

bool WritePcbNetlistAndShow(CTavrinMultiDoc& design, int format, bool prefix, const wxString& path)
{
    bool written = false;
    wxString error;
    {
        wxBusyCursor wait;
        CNetList netlist;
        netlist.SetSheetPrefix(prefix);
        // Writes the design's netlist in the chosen format to path; error receives the reason when
        // the write fails.
        written = CPcbNetlistWriter::ForFormat(format)->Write(netlist, design, path, &error);
        netlist.GetReport().Show();
    }
    // A file that could not be written is not shown: what stands at the path
    // is an older file.
    if (!written) {
        ShowWriteFailure(error);
        return false;
    }
    CTextEditDoc::ShowInViewer({path});
    return true;
}

bool WritePartsListAndShow(CTavrinMultiDoc& design, int format, bool allSheets, bool allAttributes, bool sheetPrefixes,
                           bool subDesigns, const wxString& path)
{
    bool written = false;
    bool unnumbered = false;
    wxString error;
    {
        wxBusyCursor wait;
        CPartsList list;
        // Build gathers the parts before WriteFile writes them; the unnumbered flag is read inside
        // the block because the list is gone after it.
        list.Build(allSheets, allAttributes, sheetPrefixes, subDesigns, design, format);
        written = list.WriteFile(format, path, &error);
        unnumbered = list.GetUnnumberedFound();
        list.GetReport().Show();
    }
    if (!written) {
        ShowWriteFailure(error);
        return false;
    }
    // The unnumbered-symbol warning appears only after a successful write, and before the viewer
    // opens.
    if (unnumbered)
        ShowResourceMessage(kUnnumberedSymbolMessage, MB_ICONINFORMATION);
    CTextEditDoc::ShowInViewer({path});
    return true;
}

void ExportPcbNetlist(CTavrinMultiDoc& design, wxWindow* owner, CFindingsDisplay& findings)
{
    // The quiet check: its findings show only when there are some, and the
    // export goes on in any case. It also selects the edit tool.
    RunRulesCheckInEditor(findings, design, owner, false);
    // The dialog starts with a .net name made from the design's path; Cancel leaves without
    // writing anything.
    CDlgPCBExport dialog(DialogParent());
    dialog.SetPath(ProposeExportName(design.GetDesignPath(), wxS(".net")));
    if (dialog.ShowModal() != wxID_OK)
        return;
    WritePcbNetlistAndShow(design, dialog.GetFormat(), dialog.GetPrefix(), dialog.GetPath());
}

void ExportPartsList(CTavrinMultiDoc& design)
{
    // No rules check runs here; only the edit tool is selected.
    design.SelectEditTool();
    CDlgBOMExport dialog(DialogParent());
    dialog.SetPath(ProposeExportName(design.GetDesignPath(), wxS(".txt")));
    if (dialog.ShowModal() != wxID_OK)
        return;
    WritePartsListAndShow(design, dialog.GetFormat(), dialog.GetAllSheets(), dialog.GetAllAttributes(),
                          dialog.GetSheetPrefixes(), dialog.GetSubDesigns(), dialog.GetPath());
}
