// Printing: the tiling of a sheet over pages at a scale, the fit scale, the
// order of pages over tiles and sheets, the print dialog's choices, and the
// example design printed to PDF files whose pages pdfinfo counts and
// pdftoppm turns into pictures that show the sheet.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "EditorWindows.h"
#include "objects/design_support.h"
#include "app/DesignDocument.h"
#include "app/PdfPrint.h"
#include "app/SheetPrintout.h"
#include "app/SpecialPrintDlg.h"
#include "app/TavrinView.h"
#include "model/TavrinRegistry.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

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

// Page n of the PDF as a picture (pdftoppm at 30 dpi).
wxImage PdfPage(const wxString& path, int page, const wxString& prefix)
{
    wxArrayString output, errors;
    const wxString number = wxString::Format("%d", page);
    if (wxExecute("pdftoppm -r 30 -png -f " + number + " -l " + number + " -singlefile " + path + " " + prefix,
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
    // A scale that is not a number is stored as 0 and prints at 100 %.
    dialog.GetFitCheck()->SetValue(false);
    dialog.FitClicked();
    dialog.GetScaleEdit()->ChangeValue("abc");
    dialog.Confirm();
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(), 0.0);
    EXPECT_DOUBLE_EQ(StoredPrintOptions(true).scalePercent, 100.0);
}
