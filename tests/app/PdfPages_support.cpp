/*
 * Runs the pdfinfo, pdftoppm and pdftotext command-line tools synchronously and turns what they
 * print or write into a page count, a page image or a page's text lines. It also counts dark
 * pixels in an image. Each function fails soft: a failed run gives -1, an invalid image or an
 * empty list, so a test sees a plain mismatch.
 */
#include "PdfPages.h"

#include <wx/arrstr.h>
#include <wx/imagpnm.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "objects/design_support.h"

int PdfPages(const wxString& path)
{
    wxArrayString output, errors;
    // A nonzero exit, including a tool that cannot start, gives -1 before any output is read.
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

wxImage PdfPageImage(const wxString& path, int page, const wxString& prefix, int dpi)
{
    wxArrayString output, errors;
    const wxString number = wxString::Format("%d", page);
    // The plain pixel map, not PNG: the same pixels without compressing a page
    // of 300 dpi only to take it apart again.
    if (wxExecute(wxString::Format("pdftoppm -r %d -f ", dpi) + number + " -l " + number + " -singlefile " + path +
                      " " + prefix,
                  output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxImage();
    // -singlefile makes pdftoppm write prefix.ppm with no page number appended, the name loaded
    // below. The PNM handler is registered only once.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNM))
        wxImage::AddHandler(new wxPNMHandler);
    wxLogNull quiet;
    return wxImage(prefix + ".ppm", wxBITMAP_TYPE_PNM);
}

std::vector<wxString> PdfPageLines(const wxString& path, int page, const wxString& textFile)
{
    wxArrayString output, errors;
    const wxString number = wxString::Format("%d", page);
    std::vector<wxString> lines;
    if (wxExecute("pdftotext -enc UTF-8 -layout -f " + number + " -l " + number + " " + path + " " + textFile, output,
                  errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return lines;
    const std::string bytes = ReadBytes(textFile);
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // pdftotext ends pages with form feeds; turning them into line breaks keeps them out of the
    // text lines.
    text.Replace("\f", "\n");
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        wxString trimmed = wxString(line).Trim(true).Trim(false);
        // The extraction spaces words as it measures them: one space each.
        while (trimmed.Replace("  ", " ") > 0) {
        }
        if (!trimmed.empty())
            lines.push_back(trimmed);
    }
    return lines;
}

int DarkDotsOutside(const wxImage& image, const wxRect& inside, int tolerance)
{
    const wxRect grown = wxRect(inside).Inflate(tolerance);
    int count = 0;
    const unsigned char* p = image.GetData();
    const int width = image.GetWidth(), height = image.GetHeight();
    // Assumes three RGB bytes per pixel with no alpha. A dot counts when its channel sum is under
    // 480, meaning an average under 160: (100,100,100) sums to 300 and counts, (200,200,200) does
    // not. It also has to lie outside the rectangle grown by tolerance on every side.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            count += p[0] + p[1] + p[2] < 3 * 160 && !grown.Contains(x, y);
    return count;
}
