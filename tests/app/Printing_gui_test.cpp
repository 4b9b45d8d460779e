// Printing: the tiling of a sheet over pages at a scale, the fit scale, the
// order of pages over tiles and sheets, the print dialog's choices, and the
// example design printed to PDF files whose pages pdfinfo counts and
// pdftoppm turns into pictures that show the sheet.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "EditorWindows.h"
#include "PdfPages.h"
#include "objects/design_support.h"
#include "app/DesignDocument.h"
#include "app/PdfPrint.h"
#include "app/SheetPrintout.h"
#include "app/SpecialPrintDlg.h"
#include "app/TextPrintout.h"
#include "app/TavrinView.h"
#include "model/TavrinRegistry.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/NumberTextCases.h"

namespace {

class PrintingTest : public EditorWindowsTest {
protected:
    void SetUp() override
    {
        CRegistry::OpenProgramKey();
        RegDeleteValue(RegistryValue::PrintScaleFactor);
        RegDeleteValue(RegistryValue::PrintBandW);
    }
    wxString Path(const wxString& name) const { return m_folder.File(name); }

    TempFolder m_folder;
};

// Page n of the PDF as a picture (pdftoppm, 30 dpi unless told).
wxImage PdfPage(const wxString& path, int page, const wxString& prefix, int dpi = 30)
{
    wxArrayString output, errors;
    const wxString number = wxString::Format("%d", page);
    if (wxExecute(wxString::Format("pdftoppm -r %d -png -f ", dpi) + number + " -l " + number + " -singlefile " +
                      path + " " + prefix,
                  output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxImage();
    wxInitAllImageHandlers();
    wxLogNull quiet;
    return wxImage(prefix + ".png");
}

int InkPixels(const wxImage& image)
{
    int count = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0, n = long(image.GetWidth()) * image.GetHeight(); i < n; ++i, p += 3)
        count += p[0] + p[1] + p[2] < 3 * 200;
    return count;
}

// Which cells of a sheet (kCell design units square) carry ink on some page
// of a printed PDF: each page's picture is laid back onto the sheet where the
// printout placed it.
constexpr int kCell = 5;
constexpr int kInkDpi = 100;

struct SheetInk {
    int columns = 0, rows = 0;
    std::vector<char> ink;

    SheetInk(CSize sheet) : columns(sheet.cx / kCell + 1), rows(sheet.cy / kCell + 1), ink(columns * rows, 0) {}
    bool At(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < columns && row < rows && ink[row * columns + column];
    }
    // Ink in the cell or a neighbour (a line falls on either side of a cell edge).
    bool Near(int column, int row) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(column + dx, row + dy))
                    return true;
        return false;
    }
};

// printableMM's corner sits at the margins' top-left corner of each page.
SheetInk InkOfPrint(const wxString& pdf, const wxString& prefix, CSheetPrintout& printout, CSize sheet, double scale,
                    const CPrinterMargins& margins)
{
    SheetInk result(sheet);
    const double pxPerUnit = kInkDpi / 25.4 * 0.2 * scale / 100;
    for (int page = 1; page <= printout.GetPageCount(); ++page) {
        const wxImage image = PdfPage(pdf, page, prefix + wxString::Format("-%d", page), kInkDpi);
        EXPECT_TRUE(image.IsOk()) << page;
        if (!image.IsOk())
            continue;
        const CSheetPrintout::PagePlace place = printout.PlacePage(page);
        const double left = margins.left * kInkDpi / 25.4;
        const double top = margins.top * kInkDpi / 25.4;
        const unsigned char* p = image.GetData();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x, p += 3) {
                if (p[0] + p[1] + p[2] >= 3 * 160)
                    continue;
                const double ux = (x + 0.5 - left) / pxPerUnit + place.x;
                const double uy = (y + 0.5 - top) / pxPerUnit + place.y;
                const int column = static_cast<int>(ux / kCell);
                const int row = static_cast<int>(uy / kCell);
                if (ux >= 0 && uy >= 0 && column < result.columns && row < result.rows)
                    result.ink[row * result.columns + column] = 1;
            }
    }
    return result;
}

}  // namespace

// A sheet's tiles at a scale: whole pages plus one for a rest over 1 %.
TEST(PrintLayout, TilesAtEachScale)
{
    struct Case {
        CSize sheet;
        CSize page;
        double scale;
        int across, down;
    };
    const Case cases[] = {
        {{1485, 1050}, {287, 200}, 100, 2, 2},      // 1.035 and 1.05
        {{1485, 1050}, {287, 200}, 95.24, 1, 1},    // the fit scale
        {{1485, 1050}, {200, 287}, 100, 2, 2},      // the page's own orientation does not matter
        {{1485, 1050}, {297, 210}, 100, 1, 1},      // exactly one page
        {{1499, 1060}, {297, 210}, 100, 1, 1},      // up to 1 % over: cut at the edge
        {{1500, 1050}, {297, 210}, 100, 2, 1},      // 1.0101: one page more
        {{1485, 1050}, {297, 210}, 200, 2, 2},
        {{1050, 1485}, {297, 210}, 150, 2, 2},      // portrait: 1.5 across, 1.5 down
        {{1050, 1485}, {297, 210}, 100, 1, 1},
        {{10, 10}, {297, 210}, 1, 1, 1},            // a tiny sheet still prints a page
    };
    for (const Case& c : cases) {
        const CPrintLayout layout = CPrintLayout::Make(c.sheet, c.page, c.scale);
        EXPECT_EQ(layout.pagesAcross, c.across) << c.sheet.cx << "x" << c.sheet.cy << " at " << c.scale;
        EXPECT_EQ(layout.pagesDown, c.down) << c.sheet.cx << "x" << c.sheet.cy << " at " << c.scale;
    }
    EXPECT_NEAR(CPrintLayout::FitScale({1485, 1050}, {287, 200}), 95.238, 0.001);
    EXPECT_NEAR(CPrintLayout::FitScale({1050, 1485}, {287, 200}), 95.238, 0.001);
    EXPECT_NEAR(CPrintLayout::FitScale({1485, 1050}, {297, 210}), 100.0, 1e-9);
}

// Pages run down each column of tiles; with every sheet they cycle through
// the sheets: three sheets of 2 x 1 tiles print sheet 1 left, sheet 2 left,
// sheet 3 left, then the right halves.
TEST_F(PrintingTest, PagesCycleThroughSheetsThenTiles)
{
    CTavrinView* view = NewDesignOfSheets(3);
    ASSERT_TRUE(view);
    CMultiSheetDoc& design = *view->GetSheets();
    for (int i = 0; i < 3; ++i)
        design.GetSheet(i)->GetDetails().SetSheetSize(1485, 1050);
    CPrintOptions options;
    options.scalePercent = 150;  // 1.5 pages across and 1.5 down: 2 x 2
    CSheetPrintout printout(design, 1, options, "t");
    printout.SetPPIPrinter(600, 600);
    printout.SetPageSizePixels(int(297 * 600 / 25.4), int(210 * 600 / 25.4));
    printout.OnPreparePrinting();
    EXPECT_EQ(printout.GetLayout().pagesAcross, 2);
    EXPECT_EQ(printout.GetLayout().pagesDown, 2);
    EXPECT_EQ(printout.GetPageCount(), 12);
    struct Place {
        int sheet;
        double x, y;
    };
    // A page is 1485 x 1050 units of paper: 990 x 700 units of the sheet at 150 %.
    const Place expected[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 700}, {1, 0, 700}, {2, 0, 700},
                              {0, 990, 0}, {1, 990, 0}, {2, 990, 0}, {0, 990, 700}};
    for (int page = 1; page <= 10; ++page) {
        const CSheetPrintout::PagePlace place = printout.PlacePage(page);
        EXPECT_EQ(place.sheet, expected[page - 1].sheet) << page;
        EXPECT_EQ(place.x, expected[page - 1].x) << page;
        EXPECT_EQ(place.y, expected[page - 1].y) << page;
    }
    options.allSheets = false;
    CSheetPrintout current(design, 1, options, "t");
    current.SetPPIPrinter(600, 600);
    current.SetPageSizePixels(int(297 * 600 / 25.4), int(210 * 600 / 25.4));
    current.OnPreparePrinting();
    EXPECT_EQ(current.GetPageCount(), 4);
    EXPECT_EQ(current.PlacePage(3).sheet, 1);
    EXPECT_EQ(current.PlacePage(3).x, 990);
    EXPECT_EQ(current.PlacePage(3).y, 0);
}

// The example design (two sheets of 1485 x 1050) on A4 landscape: at the
// fit scale one page a sheet, at 200 % four; only the current sheet, four.
// The pages show the sheet.
TEST_F(PrintingTest, ExamplePrintsToPdfWithTheExpectedPages)
{
    CTavrinView* view = OpenExample("amplifier.dsn");
    ASSERT_TRUE(view);
    CMultiSheetDoc& design = *view->GetSheets();
    ASSERT_EQ(design.GetSheetCount(), 2);
    const CSize a4(297, 210);
    const double fit = CPrintLayout::FitScale(design.GetSheet(0)->GetDetails().GetSheetSize(), a4);
    struct Case {
        const char* name;
        double scale;
        bool all;
        int pages;
    };
    const Case cases[] = {{"fit", fit, true, 2}, {"tiled", 200, true, 8}, {"current", 200, false, 4},
                          {"half", 50, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintOptions options;
        options.scalePercent = c.scale;
        options.allSheets = c.all;
        CSheetPrintout printout(design, 0, options, "amplifier");
        const wxString pdf = Path(wxString(c.name) + ".pdf");
        wxString error;
        ASSERT_TRUE(PrintToPdf(printout, pdf, a4, 300, &error)) << error;
        EXPECT_EQ(PdfPages(pdf), c.pages);
        const wxImage first = PdfPage(pdf, 1, Path(c.name));
        ASSERT_TRUE(first.IsOk());
        EXPECT_NEAR(first.GetWidth(), 297 * 30 / 25.4, 2);
        EXPECT_GT(InkPixels(first), 1000) << "the page shows the sheet, frame and title block";
        if (const char* shots = getenv("PELMAR_SCREENSHOTS"))
            first.SaveFile(wxString(shots) + "/print_" + c.name + ".png", wxBITMAP_TYPE_PNG);
    }
}

// A printer that cannot print on 5 mm along each edge of A4 reports the
// whole paper as its page and starts drawing inside the margins: the printout
// tiles by the printable 287 x 200 mm instead, so at 100 % the sheet takes
// 2 x 2 pages and, fitted, one; either way every edge of the frame and the
// whole title block are printed on some page, as a print on paper with room
// for the whole sheet shows them.
TEST_F(PrintingTest, EveryEdgeOfTheSheetReachesThePaperInsideThePrintersMargins)
{
    CTavrinView* view = OpenExample("amplifier.dsn");
    ASSERT_TRUE(view);
    CMultiSheetDoc& design = *view->GetSheets();
    const CSize sheet = design.GetSheet(0)->GetDetails().GetSheetSize();
    ASSERT_EQ(sheet, CSize(1485, 1050));
    const CSize a4(297, 210);
    const CPrinterMargins margins{5, 5, 5, 5};
    const CSize printable(287, 200);

    // What the sheet puts on paper, from a page with room for all of it.
    CPrintOptions whole;
    whole.allSheets = false;
    CSheetPrintout reference(design, 0, whole, "amplifier");
    const wxString referencePdf = Path("reference.pdf");
    wxString error;
    ASSERT_TRUE(PrintToPdf(reference, referencePdf, CSize(310, 220), 300, &error)) << error;
    ASSERT_EQ(reference.GetPageCount(), 1);
    const SheetInk expected = InkOfPrint(referencePdf, Path("reference"), reference, sheet, 100, CPrinterMargins{});

    // The frame's outermost ink on each side, and the title block (the
    // bottom right corner of the sheet). A line along the sheet's top or left
    // edge is half outside any paper, so the first cell is left out.
    int left = expected.columns, right = -1, top = expected.rows, bottom = -1;
    for (int row = 1; row < expected.rows; ++row)
        for (int column = 1; column < expected.columns; ++column)
            if (expected.At(column, row)) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    ASSERT_LT(left, 10);
    ASSERT_GT(right, expected.columns - 10) << "the frame reaches the sheet's right side";
    ASSERT_GT(bottom, expected.rows - 10) << "the frame reaches the sheet's bottom";

    // Fitted: the dialog guessed its scale from the whole paper (100 %);
    // the job fits the sheet to the printable area it finds.
    struct Case {
        const char* name;
        bool fit;
        int pages;
    };
    const Case cases[] = {{"100", false, 4}, {"fit", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintOptions options;
        options.scalePercent = 100;
        options.fitToPage = c.fit;
        options.allSheets = false;
        CSheetPrintout printout(design, 0, options, "amplifier");
        printout.SetPrintableArea([printable] { return printable; });
        const wxString pdf = Path(wxString("margins-") + c.name + ".pdf");
        ASSERT_TRUE(PrintToPdf(printout, pdf, a4, 300, &error, margins)) << error;
        EXPECT_EQ(printout.GetPageMillimetres(), printable);
        EXPECT_EQ(PdfPages(pdf), c.pages);
        ASSERT_EQ(printout.GetPageCount(), c.pages);
        EXPECT_NEAR(printout.GetScalePercent(), c.fit ? CPrintLayout::FitScale(sheet, printable) : 100, 1e-9);
        const SheetInk printed =
            InkOfPrint(pdf, Path(wxString("margins-") + c.name), printout, sheet, printout.GetScalePercent(), margins);

        // Every inked cell of each outer band, and of the title block corner.
        auto missing = [&](int c0, int c1, int r0, int r1) {
            int lost = 0, all = 0;
            for (int row = r0; row <= r1; ++row)
                for (int column = c0; column <= c1; ++column)
                    if (expected.At(column, row)) {
                        ++all;
                        lost += !printed.Near(column, row);
                    }
            EXPECT_GT(all, 0);
            return lost;
        };
        EXPECT_EQ(missing(left, left + 1, 0, expected.rows - 1), 0) << "left edge";
        EXPECT_EQ(missing(right - 1, right, 0, expected.rows - 1), 0) << "right edge";
        EXPECT_EQ(missing(0, expected.columns - 1, top, top + 1), 0) << "top edge";
        EXPECT_EQ(missing(0, expected.columns - 1, bottom - 1, bottom), 0) << "bottom edge";
        EXPECT_EQ(missing(expected.columns * 2 / 3, right, expected.rows * 3 / 4, bottom), 0) << "title block";
        if (const char* shots = getenv("PELMAR_SCREENSHOTS")) {
            for (int page = 1; page <= c.pages; ++page)
                PdfPage(pdf, page, wxString(shots) + wxString::Format("/print_margins_%s_%d", c.name, page), 40);
        }
    }
}

// The lines pdftotext finds on page n of the PDF, empty ones left out, with
// one space between words.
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

// A text prints line under line, page after page: every line once and in
// order (CR LF and LF both end a line), about 50 ten-point lines 1.5 apart on
// the printable part of A4, none lost at the printer's margins.
TEST_F(PrintingTest, TextPrintsEveryLineInOrderPageByPage)
{
    wxString text;
    std::vector<wxString> expected;
    for (int i = 1; i <= 130; ++i) {
        const wxString line = wxString::Format(wxString::FromUTF8("R%d  Резистор %03d  10k"), i, i);
        expected.push_back(wxString::Format(wxString::FromUTF8("R%d Резистор %03d 10k"), i, i));
        text += line + (i % 2 ? wxS("\r\n") : wxS("\n"));
    }
    const CSize a4(210, 297);
    const CPrinterMargins margins{5, 5, 5, 5};
    CTextPrintout printout(text, "parts.txt");
    printout.SetPrintableArea([] { return CSize(200, 287); });
    const wxString pdf = Path("text.pdf");
    wxString error;
    ASSERT_TRUE(PrintToPdf(printout, pdf, a4, 300, &error, margins)) << error;

    // The text ends in a line end: its last line is empty.
    EXPECT_EQ(printout.GetLines().size(), expected.size() + 1);
    EXPECT_GE(printout.GetLinesPerPage(), 45);
    EXPECT_LE(printout.GetLinesPerPage(), 56);
    const int pages = PdfPages(pdf);
    EXPECT_EQ(pages, printout.GetPageCount());
    EXPECT_EQ(pages, (131 + printout.GetLinesPerPage() - 1) / printout.GetLinesPerPage());
    ASSERT_GE(pages, 3);

    std::vector<wxString> printed;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<wxString> lines = PdfPageLines(pdf, page, Path(wxString::Format("page%d.txt", page)));
        if (page < pages) {
            EXPECT_EQ(static_cast<int>(lines.size()), printout.GetLinesPerPage()) << "page " << page;
        }
        printed.insert(printed.end(), lines.begin(), lines.end());
        // The page shows its text.
        const wxImage image = PdfPage(pdf, page, Path(wxString::Format("text%d", page)), 60);
        ASSERT_TRUE(image.IsOk());
        EXPECT_GT(InkPixels(image), 300) << "page " << page;
        if (const char* shots = getenv("PELMAR_SCREENSHOTS"))
            image.SaveFile(wxString(shots) + wxString::Format("/print_text_%d.png", page), wxBITMAP_TYPE_PNG);
    }
    EXPECT_EQ(printed, expected);

    // Printing page 3 alone shows what page 3 of the whole print showed.
    const std::vector<wxString> third = PdfPageLines(pdf, 3, Path("third.txt"));
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third.front(), expected[2 * printout.GetLinesPerPage()]);

    // An empty text has no pages; a text without a final line end ends with
    // its last line.
    EXPECT_TRUE(CTextPrintout::SplitLines(wxString()).empty());
    EXPECT_EQ(CTextPrintout::SplitLines(wxS("a\r\nb")), (std::vector<wxString>{wxS("a"), wxS("b")}));
    EXPECT_EQ(CTextPrintout::SplitLines(wxS("a\rb\n")), (std::vector<wxString>{wxS("a\rb"), wxString()}));
}

// Ink pixels of the image inside the rectangle.
int InkPixelsIn(const wxImage& image, const wxRect& rect)
{
    return InkPixels(image.GetSubImage(rect.Intersect(wxRect(image.GetSize()))));
}

// A preview draws each page into a bitmap of its zoom, much smaller than the
// printer's page: the sheet and the text are drawn at that size, the whole
// sheet with its title block, the text's lines as on paper.
TEST_F(PrintingTest, APreviewDrawsThePageAtItsOwnSize)
{
    const int dpi = 300;
    const wxSize a4Landscape(int(297 * dpi / 25.4), int(210 * dpi / 25.4));
    const wxSize shown(a4Landscape.x / 10, a4Landscape.y / 10);
    auto drawPage = [&](wxPrintout& printout, wxSize page) {
        wxBitmap bitmap(page.x / 10, page.y / 10, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetPPIPrinter(dpi, dpi);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetDC(&dc);
        printout.OnPreparePrinting();
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };

    CTavrinView* view = OpenExample("amplifier.dsn");
    ASSERT_TRUE(view);
    CPrintOptions options;
    options.allSheets = false;
    CSheetPrintout sheet(*view->GetSheets(), 0, options, "amplifier");
    const wxImage sheetPage = drawPage(sheet, a4Landscape);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    // The title block fills the bottom right corner; the frame runs along
    // every edge.
    EXPECT_GT(InkPixelsIn(sheetPage, wxRect(shown.x * 3 / 4, shown.y * 7 / 8, shown.x / 4, shown.y / 8)), 100);
    EXPECT_GT(InkPixelsIn(sheetPage, wxRect(shown.x - 4, 0, 4, shown.y)), shown.y / 2) << "right edge";
    EXPECT_GT(InkPixelsIn(sheetPage, wxRect(0, shown.y - 4, shown.x, 4)), shown.x / 2) << "bottom edge";

    wxString text;
    for (int i = 1; i <= 40; ++i)
        text += wxString::Format("line %d\n", i);
    CTextPrintout lines(text, "t.txt");
    const wxSize a4(a4Landscape.y, a4Landscape.x);
    const wxImage textPage = drawPage(lines, a4);
    EXPECT_EQ(lines.GetPageCount(), 1);
    // 41 lines of 15 points: 615 points of the page's 842, from its top.
    const int textHeight = a4.y / 10 * 615 / 842;
    EXPECT_GT(InkPixelsIn(textPage, wxRect(0, textHeight * 9 / 10, a4.x / 20, textHeight / 10)), 5) << "the last lines";
    EXPECT_EQ(InkPixelsIn(textPage, wxRect(0, textHeight + 10, a4.x / 10, a4.y / 10 - textHeight - 10)), 0);
    EXPECT_EQ(InkPixelsIn(textPage, wxRect(a4.x / 20, 0, a4.x / 20, a4.y / 10)), 0) << "short lines";
    if (const char* shots = getenv("PELMAR_SCREENSHOTS")) {
        wxInitAllImageHandlers();
        sheetPage.SaveFile(wxString(shots) + "/preview_sheet.png", wxBITMAP_TYPE_PNG);
        textPage.SaveFile(wxString(shots) + "/preview_text.png", wxBITMAP_TYPE_PNG);
    }
}

// The print dialog: the stored scale shown, fit to page shows the fit scale
// and locks the field, OK stores the scale; black and white is stored at
// once, even when the dialog is then cancelled.
TEST_F(PrintingTest, PrintDialogChoices)
{
    CSpecialPrintDlg dialog(s_frame, 200.0 / 3);
    EXPECT_EQ(dialog.GetScaleEdit()->GetValue(), "100");
    EXPECT_FALSE(dialog.GetAllSheetsButton()->GetValue());
    dialog.GetFitCheck()->SetValue(true);
    dialog.FitClicked();
    EXPECT_EQ(dialog.GetScaleEdit()->GetValue(), "66.7");
    EXPECT_FALSE(dialog.GetScaleEdit()->IsEnabled());
    dialog.GetBlackAndWhiteCheck()->SetValue(true);
    dialog.BlackAndWhiteClicked();
    EXPECT_TRUE(CTavrinRegistry::GetPrintBandW());
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(), 100.0) << "nothing stored before OK";
    dialog.GetAllSheetsButton()->SetValue(true);
    dialog.Confirm();
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(), 66.7);
    EXPECT_TRUE(dialog.GetAllSheets());
    const CPrintOptions stored = StoredPrintOptions(true);
    EXPECT_DOUBLE_EQ(stored.scalePercent, 66.7);
    EXPECT_TRUE(stored.blackAndWhite);
    // Typed scales: the leading number of the text, read in the C locale as
    // strtod reads it; one that is none or not finite is stored as 0, and a
    // scale that is not above 0 prints at 100 %. The next dialog shows what
    // was stored.
    dialog.GetFitCheck()->SetValue(false);
    dialog.FitClicked();
    const struct {
        const char* typed;
        double stored;
        double printed;
        const char* shownNext;
    } cases[] = {
        {"abc", 0, 100, "0"},    {"+-5", 0, 100, "0"},   {"-+5", 0, 100, "0"},     {"+50", 50, 50, "50"},
        {" 75%", 75, 75, "75"},  {"2.5e1x", 25, 25, "25"}, {"-5", -5, 100, "-5"},  {"1e400", 0, 100, "0"},
        {"nan", 0, 100, "0"},    {"inf", 0, 100, "0"},   {"0x10", 0, 100, "0"},    {"12,5", 12, 12, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.GetScaleEdit()->ChangeValue(c.typed);
        dialog.Confirm();
        EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(), c.stored);
        EXPECT_DOUBLE_EQ(StoredPrintOptions(true).scalePercent, c.printed);
        CSpecialPrintDlg next(s_frame, 50);
        EXPECT_EQ(next.GetScaleEdit()->GetValue(), c.shownNext);
    }
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        SCOPED_TRACE(c.text);
        dialog.GetScaleEdit()->ChangeValue(wxString::FromUTF8(c.text));
        dialog.Confirm();
        EXPECT_EQ(CTavrinRegistry::GetPrintScaleFactor(), c.prefix);
        EXPECT_EQ(StoredPrintOptions(true).scalePercent, c.prefix > 0 ? c.prefix : 100.0);
    }
}
