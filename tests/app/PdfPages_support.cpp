#include "PdfPages.h"

#include <wx/arrstr.h>
#include <wx/utils.h>

int PdfPages(const wxString& path)
{
    wxArrayString output, errors;
    if (wxExecute("pdfinfo " + path, output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return -1;
    for (const wxString& line : output)
        if (line.StartsWith("Pages:")) {
            long pages = -1;
            line.AfterFirst(':').Strip(wxString::both).ToLong(&pages);
            return static_cast<int>(pages);
        }
    return -1;
}
