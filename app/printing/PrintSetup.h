#pragma once
// The printer, paper and margins the user chose last, for the rest of the run:
// one set for every window, chosen with "Установки принтера" (57606) and
// taken and kept by every print job, of sheets and of texts alike.
#include <wx/cmndata.h>
#include <wx/gdicmn.h>

#include "platform/WinTypes.h"

class CAreaPrintout;
class wxWindow;

// The shared page set-up; its print data is the printer and paper.
wxPageSetupDialogData& SharedPageSetup();
wxPrintData& SharedPrintData();

// The page set-up dialog; OK keeps what was chosen. False when cancelled.
bool RunPageSetup();
// The same on a set-up of the caller's, which OK changes.
bool RunPageSetup(wxPageSetupDialogData& setup);

// The printable area in whole millimetres a job on the print data's paper
// will have (the paper less the toolkit's margins for it, in its orientation;
// the paper itself, A4 when unknown, where the toolkit does not say): what a
// job can be fitted to before it begins.
CSize PrintableEstimateMillimetres(const wxPrintData& data);
// The printable size in whole millimetres the print dialog works its fit
// scale out for: as above wherever the toolkit lists a printer (the one that
// prints into a file prints on this paper too), a page of 1024 x 768 mm where
// nothing can print at all.
CSize FitEstimateMillimetres(const wxPrintData& data);

// Shows a job's preview (one printout for the screen, one to print from the
// preview) in a window of its own over the parent's top window, on the shared
// paper, each page where a job puts it on the paper; printing from the preview
// is a print job as below. False, after a message, when there is no printer
// to preview for.
bool ShowPrintPreview(CAreaPrintout* shown, CAreaPrintout* forPrinting, wxWindow* parent);

// Where a preview window opens over the window that asked for it: a size that
// shows a page, centred on that window, on its display.
wxRect PreviewPlacement(const wxWindow* owner);

// Prints the printout on the shared printer, after the system's print dialog
// when prompt is set, and keeps the printer and paper the job used for the
// next one; a failure says so with the printout's title. Without the dialog
// the job goes to the printer the last job used, else the system's default
// (CJobPrinter); with no printer it says so and prints nothing. The printout
// learns the printable area of the job once it has begun.
bool RunPrintJob(CAreaPrintout& printout, bool prompt, int copies = 1);
