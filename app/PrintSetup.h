#pragma once
// The printer, paper and margins the user chose last, for the rest of the run:
// one set for every window, chosen with "Установки принтера" (57606) and
// taken and kept by every print job, of sheets and of texts alike.
#include <wx/cmndata.h>

#include <functional>

#include "platform/WinTypes.h"

class wxPrintout;
class wxWindow;

// The shared page set-up; its print data is the printer and paper.
wxPageSetupDialogData& SharedPageSetup();
wxPrintData& SharedPrintData();

// The page set-up dialog over the parent; OK keeps what was chosen. False when
// cancelled.
bool RunPageSetup(wxWindow* parent);

// The paper in millimetres in the print data's orientation, less the margins
// of the shared page set-up (A4 when the paper is unknown): the printable
// area as far as it is known before a job begins.
CSize PrintableEstimateMillimetres(const wxPrintData& data);

// Shows a job's preview (one printout for the screen, one to print from the
// preview) in a window of its own over the parent's top window, on the shared
// paper; false, after a message, when there is no printer to preview for.
bool ShowPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, wxWindow* parent);

// Prints the printout on the shared printer, after the system's print dialog
// when prompt is set, and keeps the printer and paper the job used for the
// next one; a failure says so with the printout's title. giveArea hands the
// printout where to learn the printable area once the job has begun.
using PrintableAreaSource = std::function<CSize()>;
bool RunPrintJob(wxPrintout& printout, const std::function<void(PrintableAreaSource)>& giveArea, wxWindow* parent,
                 bool prompt, int copies = 1);
