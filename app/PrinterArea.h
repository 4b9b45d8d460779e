#pragma once
// The part of the paper a system printer job draws on. The toolkit reports the
// whole paper as the printout's page, while its drawing starts at the corner
// of the printable area inside the printer's margins, so a printout that tiles
// by the reported page would lose its right and bottom strips.
#include <wx/cmndata.h>

#include "platform/WinTypes.h"

// The printable width and height in millimetres (whole millimetres, cut
// down) of the job running with this print data, in the page's orientation;
// an empty size when the job has not begun or the toolkit does not say.
CSize PrinterPrintableMillimetres(const wxPrintData& data);
