// Printing: the tiling of a sheet over pages at a scale, the fit scale, the
// order of pages over tiles and sheets, the print dialog's choices, and the
// print commands run as a person runs them, through the system's print dialog
// into PDF files whose pages pdfinfo counts, pdftoppm turns into pictures and
// pdftotext reads, and through the print preview.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cairo/cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "HangWatch.h"
#include "PdfPages.h"
#include "PrintToFile.h"
#include "ScreenPicture.h"
#include "SettingsSnapshot.h"
#include "app/printing/JobPrinter.h"
#include "app/printing/PrintLayout.h"
#include "app/printing/PrintSetup.h"
#include "app/printing/SheetPrintout.h"
#include "app/printing/SpecialPrintDlg.h"
#include "app/printing/TextPrintout.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "app/windows/TextEditDoc.h"
#include "model/TavrinRegistry.h"
#include "objects/MultiSheetDoc.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/NumberTextCases.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"

namespace {

class PrintingTest : public EditorWindowsTest {
protected:
    void SetUp() override
    {
        CRegistry::OpenProgramKey();
        RegDeleteValue(RegistryValue::PrintScaleFactor);
        RegDeleteValue(RegistryValue::PrintBandW);
    }
};

int InkPixels(const wxImage& image)
{
    int count = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0, n = long(image.GetWidth()) * image.GetHeight(); i < n; ++i, p += 3)
        count += p[0] + p[1] + p[2] < 3 * 200;
    return count;
}

// Ink pixels of the image inside the rectangle.
int InkPixelsIn(const wxImage& image, const wxRect& rect)
{
    const wxRect inside = rect.Intersect(wxRect(image.GetSize()));
    return inside.IsEmpty() ? 0 : InkPixels(image.GetSubImage(inside));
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
    // A page is 1485 x 1050 units of paper: 990 x 700 units of the sheet at
    // 150 %, from a design unit above and left of the sheet.
    const Place expected[] = {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {0, -1, 699}, {1, -1, 699}, {2, -1, 699},
                              {0, 989, -1}, {1, 989, -1}, {2, 989, -1}, {0, 989, 699}};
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
    EXPECT_EQ(current.PlacePage(3).x, 989);
    EXPECT_EQ(current.PlacePage(3).y, -1);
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
        return PrintedPage(printout, 1, page, dpi, wxSize(page.x / 10, page.y / 10));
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
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale), 100.0) << "nothing stored before OK";
    dialog.GetAllSheetsButton()->SetValue(true);
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale), 66.7);
    EXPECT_TRUE(dialog.GetAllSheets());
    const CPrintOptions stored = StoredPrintOptions(true);
    EXPECT_DOUBLE_EQ(stored.scalePercent, 66.7);
    EXPECT_TRUE(stored.blackAndWhite);
    // Typed scales: the leading number of the text, read in the C locale as
    // strtod reads it. OK takes 1 to 999 %; any other text (no number, one
    // not finite, one outside) is refused with a message and stores nothing.
    // The next dialog shows what was stored.
    dialog.GetFitCheck()->SetValue(false);
    dialog.FitClicked();
    const struct {
        const char* typed;
        double taken;  // 0: refused
    } cases[] = {
        {"abc", 0},    {"+-5", 0},  {"-+5", 0},  {"+50", 50}, {" 75%", 75}, {"2.5e1x", 25}, {"-5", 0},
        {"1e400", 0},  {"nan", 0},  {"inf", 0},  {"0x10", 0}, {"12,5", 12}, {"0.99", 0},    {"1", 1},
        {"999", 999},  {"999.01", 0}, {"1000", 0}, {"98500", 0},
    };
    const auto typeScale = [&](const wxString& typed, double taken) {
        const double before = CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale);
        pelmar::MessageCapture messages;
        dialog.GetScaleEdit()->ChangeValue(typed);
        EXPECT_EQ(dialog.Confirm(), taken != 0);
        const double stored = taken != 0 ? taken : before;
        EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale), stored);
        EXPECT_DOUBLE_EQ(StoredPrintOptions(true).scalePercent, stored);
        if (taken == 0) {
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8("Дополнительно, поле «Масштаб»: введите число от 1 до 999."));
        } else {
            EXPECT_TRUE(messages.Messages().empty());
        }
        CSpecialPrintDlg next(s_frame, 50);
        EXPECT_EQ(next.GetScaleEdit()->GetValue(), CSpecialPrintDlg::FormatScale(stored));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeScale(c.typed, c.taken);
    }
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        SCOPED_TRACE(c.text);
        typeScale(wxString::FromUTF8(c.text), c.prefix >= 1 && c.prefix <= 999 ? c.prefix : 0);
    }
    // A fit scale past the ones the field takes is shown brought within
    // them, and OK leaves the stored scale: it fits that sheet alone.
    CTavrinRegistry::SetPrintScaleFactor(50);
    for (const double fit : {9850.0, 0.5}) {
        SCOPED_TRACE(fit);
        CSpecialPrintDlg fitted(s_frame, fit);
        fitted.GetFitCheck()->SetValue(true);
        fitted.FitClicked();
        EXPECT_EQ(fitted.GetScaleEdit()->GetValue(), fit > 1 ? "999" : "1");
        EXPECT_TRUE(fitted.Confirm());
        EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale), 50.0);
    }
    // One stored past them (by hand, or by an older version) prints at
    // 100 %, as the dialog shows.
    for (const double stored : {98500.0, 0.0, -5.0}) {
        CTavrinRegistry::SetPrintScaleFactor(stored);
        EXPECT_DOUBLE_EQ(StoredPrintOptions(true).scalePercent, 100.0) << stored;
        EXPECT_EQ(CSpecialPrintDlg(s_frame, 50).GetScaleEdit()->GetValue(), "100") << stored;
    }
}

namespace {

// The print commands as a person runs them in the editor's windows: the
// program's print dialog, then the system's print dialog printing into a PDF
// file; and the preview window.
class PrintCommandTest : public EditorSessionTest {
protected:
    // Declared first: put back after everything else of the test is gone.
    SettingsSnapshot settings;

    void SetUp() override
    {
        CRegistry::OpenProgramKey();
        RegDeleteValue(RegistryValue::PrintScaleFactor);
        RegDeleteValue(RegistryValue::PrintBandW);
        Start();
    }
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
                preview->Close(true);
        CloseWithoutSaving();
        Stop();
        SharedPrintData() = m_printData;
    }
    wxString Path(const wxString& name) const { return m_folder.File(name); }

    // Файл > Печать on the current design: the program's dialog answered
    // with the scale (or fitted) and the current sheet or all, the system's
    // dialog with the PDF file and the paper. Answers the page the job had.
    PrintToFileAnswer::Page PrintDesign(const wxString& pdf, const wxString& scale, bool fit, bool all,
                                        wxPaperSize paper = wxPAPER_A4, wxSize size = wxSize())
    {
        DialogAnswer<CSpecialPrintDlg> options(PrintOptionsAnswer(scale, fit, all));
        PrintToFileAnswer system(pdf, paper, size);
        Command(ID_FILE_PRINT);
        EXPECT_TRUE(system.JobBegan());
        EXPECT_TRUE(wxFileExists(pdf)) << pdf;
        return system.GetPage();
    }

    TempFolder m_folder;
    // The printer and paper jobs left behind, put back at the end.
    wxPrintData m_printData = SharedPrintData();
};

// Which cells of a sheet (kCell design units square) carry ink on some page.
constexpr int kCell = 5;

struct SheetInk {
    int columns = 0, rows = 0;
    std::vector<char> ink;

    explicit SheetInk(CSize sheet) : columns(sheet.cx / kCell + 2), rows(sheet.cy / kCell + 2), ink(columns * rows, 0) {}
    // Cell 0 holds the design unit above and left of the sheet.
    bool At(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < columns && row < rows && ink[row * columns + column];
    }
    // Ink in the cell or one so many cells away (a line falls on either side
    // of a cell edge; type drawn at another size is a little wider or
    // narrower).
    bool Near(int column, int row, int reach) const
    {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (At(column + dx, row + dy))
                    return true;
        return false;
    }
};

// A dot of ink: darker than the level (the grey of a line or a glyph's stem
// a printer draws whole; any shade of one at the edge of a cell).
constexpr int kInk = 160;
constexpr int kAnyInk = 230;
constexpr int kPreviewInk = 252;
bool Dark(const unsigned char* p, int level = kInk) { return p[0] + p[1] + p[2] < 3 * level; }

// Where a picture of a page lies on the sheet: its dots per millimetre, where
// the paper's top-left corner is in it, the printable corner on the paper
// (mm), the sheet's point at that corner and the scale (percent).
struct PageOnSheet {
    double dotsPerMM = 0;
    wxRealPoint paper;
    double left = 0, top = 0;
    double sheetX = 0, sheetY = 0;
    double scale = 100;

};

// The cells the picture's dots of the level fall in. What a print must hold
// is measured at kInk, what it holds at kAnyInk: text drawn again at another
// place on the paper shades its dots a little differently.
void AddInk(SheetInk& result, const wxImage& image, const PageOnSheet& at, int level = kAnyInk)
{
    const double dotsPerUnit = at.dotsPerMM * 0.2 * at.scale / 100;
    const double x0 = at.paper.x + at.left * at.dotsPerMM, y0 = at.paper.y + at.top * at.dotsPerMM;
    const unsigned char* p = image.GetData();
    const int width = image.GetWidth(), height = image.GetHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3) {
            if (p[0] + p[1] + p[2] >= 3 * level)
                continue;  // no ink (Dark, spelt out: this runs for every dot of a page)
            // Cells count from the design unit before the sheet's corner.
            const double ux = (x + 0.5 - x0) / dotsPerUnit + at.sheetX + 1;
            const double uy = (y + 0.5 - y0) / dotsPerUnit + at.sheetY + 1;
            if (ux < 0 || uy < 0)
                continue;
            const int column = static_cast<int>(ux / kCell), row = static_cast<int>(uy / kCell);
            if (column < result.columns && row < result.rows)
                result.ink[row * result.columns + column] = 1;
        }
}

// Dark dots of the picture in the row (or column) of dots a rectangle's top
// (left) edge runs through: what was cut there.
int InkOnEdge(const wxImage& image, const wxRect& area, bool top)
{
    const wxRect edge = top ? wxRect(area.x, area.y, area.width, 1) : wxRect(area.x, area.y, 1, area.height);
    int count = 0;
    const unsigned char* p = image.GetData();
    for (int y = edge.y; y < edge.GetBottom() + 1; ++y)
        for (int x = edge.x; x < edge.GetRight() + 1; ++x)
            count += Dark(p + (static_cast<long>(y) * image.GetWidth() + x) * 3);
    return count;
}

// The sheet's point at the printable corner of page n (from 1) of one sheet
// tiled down columns of `down` pages: tiles of the printable size in whole
// millimetres, from a design unit above and left of the sheet.
wxRealPoint TileCorner(int page, int down, CSize printableMM, double scale)
{
    const int column = (page - 1) / down, row = (page - 1) % down;
    return wxRealPoint(std::trunc(column * printableMM.cx * 5 * 100 / scale) - 1,
                       std::trunc(row * printableMM.cy * 5 * 100 / scale) - 1);
}

// The scale at which the sheet fills the printable area (the longer side of
// each along the other's).
double FitScale(CSize sheet, CSize printableMM)
{
    const double l = std::max(printableMM.cx, printableMM.cy), s = std::min(printableMM.cx, printableMM.cy);
    return std::min(l * 500 / std::max(sheet.cx, sheet.cy), s * 500 / std::min(sheet.cx, sheet.cy));
}

// The frame's outermost inked cells of a print of the whole sheet, and what
// of each outer band and of the title block a print leaves out.
struct SheetFrame {
    int left, right, top, bottom;

    explicit SheetFrame(const SheetInk& whole)
        : left(whole.columns), right(-1), top(whole.rows), bottom(-1)
    {
        for (int row = 0; row < whole.rows; ++row)
            for (int column = 0; column < whole.columns; ++column)
                if (whole.At(column, row)) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
    }
    // Inked cells of the whole print in the band that the other print has
    // nowhere near (the first few named in the failure).
    static int Missing(const SheetInk& whole, const SheetInk& printed, int reach, int c0, int c1, int r0, int r1)
    {
        int lost = 0, all = 0;
        wxString named;
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column)
                if (whole.At(column, row)) {
                    ++all;
                    if (!printed.Near(column, row, reach) && ++lost <= 5)
                        named += wxString::Format(" (%d, %d)", column, row);
                }
        EXPECT_GT(all, 0) << "the band holds something";
        EXPECT_EQ(lost, 0) << "cells of the sheet printed nowhere:" << named;
        return lost;
    }
    void ExpectAllOf(const SheetInk& whole, const SheetInk& printed, int reach = 1) const
    {
        EXPECT_EQ(Missing(whole, printed, reach, left, left + 1, 0, whole.rows - 1), 0) << "left edge";
        EXPECT_EQ(Missing(whole, printed, reach, right - 1, right, 0, whole.rows - 1), 0) << "right edge";
        EXPECT_EQ(Missing(whole, printed, reach, 0, whole.columns - 1, top, top + 1), 0) << "top edge";
        EXPECT_EQ(Missing(whole, printed, reach, 0, whole.columns - 1, bottom - 1, bottom), 0) << "bottom edge";
        EXPECT_EQ(Missing(whole, printed, reach, whole.columns * 2 / 3, right, whole.rows * 3 / 4, bottom), 0)
            << "title block";
    }
};

// The preview window the last preview command opened, and its preview.
wxPrintPreviewBase* ShownPreview(wxPreviewFrame*& frame)
{
    frame = LastTopLevel<wxPreviewFrame>();
    if (!frame)
        return nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
            return bar->GetPrintPreview();
    return nullptr;
}

// Pages one side of a sheet takes: the whole pages, and one more for a rest
// over a hundredth of a page.
int Tiles(double sheetUnits, double pageUnits)
{
    const double pages = sheetUnits / pageUnits;
    const double whole = std::floor(pages);
    return std::max(1, static_cast<int>(whole) + (pages - whole > 0.01 ? 1 : 0));
}

// The paper as the preview window shows it: the white page on the grey
// canvas.
wxRect WhitePaper(const wxImage& canvas)
{
    int left = canvas.GetWidth(), right = -1, top = canvas.GetHeight(), bottom = -1;
    const unsigned char* p = canvas.GetData();
    const int width = canvas.GetWidth(), height = canvas.GetHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

// Файл > Печать of every example design, through the system's print dialog
// into PDF files on A4 paper turned as the sheet is, whose printable area is
// the paper less GTK's margins for it (276 x 197 mm): the current sheet and
// every sheet, at 100 % (tiled over as many pages of that area as the scale
// needs) and fitted (a page a sheet). No page is blank, nothing is drawn on the
// margins, nothing is cut at a sheet's top and left edges, and every edge of
// each printed sheet's frame and its whole title block are printed on some
// page, as on paper with room for the whole sheet. The preview of the 100 %
// print of every sheet shows the same pages at the same places on the paper.
TEST_F(PrintCommandTest, EveryExampleSheetPrintsWholeThroughThePrintDialogAndThePreviewShowsItSo)
{
    const std::vector<wxString> designs = ExampleDesigns();
    for (const char* named : {"amplifier.dsn", "filter.dsn", "opamp.dsn"})
        ASSERT_NE(std::find(designs.begin(), designs.end(), wxString(named)), designs.end()) << named;
    constexpr int kDpi = 300;
    const double dotsPerMM = kDpi / 25.4;
    for (const wxString& name : designs) {
        SCOPED_TRACE(name.ToStdString());
        const wxString tag = wxFileName(name).GetName();
        OpenExampleCopy(name, Path(name));
        ASSERT_NE(View(), nullptr);
        CMultiSheetDoc& design = *View()->GetSheets();
        const int sheets = design.GetSheetCount();
        auto showSheet = [&](int index) {
            design.SetCurrentIndex(index);
            View()->ShowSheet(index);
            Idle();
        };

        // What each sheet with a page puts on paper, printed alone on paper
        // with room for all of it. A sub-circuit's symbol is a sheet without a
        // page: a drawing about its origin, no frame.
        auto hasPage = [&](int s) {
            const CSize size = design.GetSheet(s)->GetDetails().GetSheetSize();
            return size.cx > 0 && size.cy > 0;
        };
        std::vector<SheetInk> wholes;
        std::vector<SheetFrame> frames;
        for (int s = 0; s < sheets; ++s) {
            SCOPED_TRACE(wxString::Format("the whole of sheet %d", s + 1).ToStdString());
            showSheet(s);
            const CSize size = Sheet()->GetDetails().GetSheetSize();
            if (!hasPage(s)) {
                // Kept in its place, never compared with.
                wholes.emplace_back(size);
                frames.emplace_back(wholes.back());
                continue;
            }
            const wxString pdf = Path(wxString::Format("%s-whole%d.pdf", tag, s));
            const wxSize paper(std::min(size.cx, size.cy) / 5 + 40, std::max(size.cx, size.cy) / 5 + 40);
            const PrintToFileAnswer::Page page = PrintDesign(pdf, wxS("100"), false, false, wxPAPER_NONE, paper);
            ASSERT_EQ(PdfPages(pdf), 1);
            const wxImage image = PdfPageImage(pdf, 1, Path(wxString::Format("%s-whole%d", tag, s)), kDpi);
            ASSERT_TRUE(image.IsOk());
            wholes.emplace_back(size);
            AddInk(wholes.back(), image, {dotsPerMM, {0, 0}, page.left, page.top, -1, -1, 100}, kInk);
            frames.emplace_back(wholes.back());
            const SheetFrame& frame = frames.back();
            ASSERT_GT(frame.right, wholes.back().columns - 10) << "the frame reaches the sheet's right side";
            ASSERT_GT(frame.bottom, wholes.back().rows - 10) << "the frame reaches the sheet's bottom";
            ASSERT_LT(frame.left, 3);
            ASSERT_LT(frame.top, 3);
        }
        const int current = 0;
        ASSERT_TRUE(hasPage(current));
        showSheet(current);
        const CSize sheet = Sheet()->GetDetails().GetSheetSize();

        struct Case {
            const char* name;
            bool fit, all;
        };
        const Case cases[] = {{"100", false, false}, {"fit", true, false}, {"100-all", false, true}, {"fit-all", true, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const wxString pdf = Path(wxString::Format("%s-%s.pdf", tag, c.name));
            const PrintToFileAnswer::Page page = PrintDesign(pdf, wxS("100"), c.fit, c.all);
            EXPECT_NEAR(std::max(page.paperWidth, page.paperHeight), 297, 0.5);
            EXPECT_NEAR(std::min(page.paperWidth, page.paperHeight), 210, 0.5);
            EXPECT_EQ(page.paperWidth > page.paperHeight, sheet.cx > sheet.cy) << "paper turned as the sheet";
            EXPECT_NEAR(std::max(page.width, page.height), 276.4, 0.5) << "the paper less GTK's margins";
            EXPECT_NEAR(std::min(page.width, page.height), 197.3, 0.5);
            // Every sheet is tiled as the current one.
            const CSize printableMM(static_cast<int>(page.width), static_cast<int>(page.height));
            const double scale = c.fit ? FitScale(sheet, printableMM) : 100.0;
            const int across = Tiles(sheet.cx * scale / 100, printableMM.cx * 5.0);
            const int down = Tiles(sheet.cy * scale / 100, printableMM.cy * 5.0);
            if (c.fit) {
                EXPECT_EQ(across * down, 1);
            }
            const int printedSheets = c.all ? sheets : 1;
            const int pages = across * down * printedSheets;
            ASSERT_EQ(PdfPages(pdf), pages);

            std::vector<SheetInk> printed;
            std::vector<int> inkOfSheet(sheets, 0);
            for (int s = 0; s < sheets; ++s)
                printed.emplace_back(design.GetSheet(s)->GetDetails().GetSheetSize());
            for (int n = 1; n <= pages; ++n) {
                SCOPED_TRACE(n);
                // With every sheet the pages cycle through the sheets.
                const int s = c.all ? (n - 1) % sheets : current;
                const int tile = c.all ? (n - 1) / sheets : n - 1;
                const wxImage image = PdfPageImage(pdf, n, Path(wxString::Format("%s-%s-%d", tag, c.name, n)), kDpi);
                ASSERT_TRUE(image.IsOk());
                const wxRealPoint corner = TileCorner(tile + 1, down, printableMM, scale);
                const PageOnSheet at{dotsPerMM, {0, 0}, page.left, page.top, corner.x, corner.y, scale};
                const wxRect area = page.PrintableDots(dotsPerMM);
                const int ink = InkPixels(image);
                inkOfSheet[s] += ink;
                EXPECT_EQ(DarkDotsOutside(image, area, 2), 0) << "drawn on the margins";
                if (!hasPage(s))
                    continue;
                EXPECT_GT(ink, 200) << "a blank page";
                if (tile % down == 0) {
                    EXPECT_EQ(InkOnEdge(image, area, true), 0) << "cut at the sheet's top edge";
                }
                if (tile < down) {
                    EXPECT_EQ(InkOnEdge(image, area, false), 0) << "cut at the sheet's left edge";
                }
                AddInk(printed[s], image, at);
                if (const char* shots = getenv("PELMAR_SCREENSHOTS"))
                    image.Scale(image.GetWidth() / 4, image.GetHeight() / 4, wxIMAGE_QUALITY_HIGH)
                        .SaveFile(wxString(shots) + wxString::Format("/print_%s_%s_%d.png", tag, c.name, n),
                                  wxBITMAP_TYPE_PNG);
            }
            for (int s = 0; s < sheets; ++s) {
                if (!c.all && s != current)
                    continue;
                SCOPED_TRACE(wxString::Format("printed sheet %d", s + 1).ToStdString());
                EXPECT_GT(inkOfSheet[s], 200) << "the sheet's drawing is printed";
                if (hasPage(s))
                    frames[s].ExpectAllOf(wholes[s], printed[s]);
            }
            if (c.fit || !c.all)
                continue;

            // The preview of the stored scale (100 %) on the same paper, which
            // shows every sheet: the same pages, each where the job put it on
            // the paper.
            Command(ID_FILE_PRINT_PREVIEW);
            wxPreviewFrame* window = nullptr;
            wxPrintPreviewBase* preview = ShownPreview(window);
            ASSERT_NE(preview, nullptr);
            preview->SetZoom(70);
            SettleEvents();
            auto* shown = dynamic_cast<CSheetPrintout*>(preview->GetPrintout());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetPageCount(), pages);
            EXPECT_EQ(preview->GetMaxPage(), pages);
            EXPECT_DOUBLE_EQ(shown->GetScalePercent(), 100.0) << "the stored scale";
            std::vector<SheetInk> previewed;
            for (int s = 0; s < sheets; ++s)
                previewed.emplace_back(design.GetSheet(s)->GetDetails().GetSheetSize());
            for (int n = 1; n <= pages; ++n) {
                SCOPED_TRACE(wxString::Format("preview page %d", n).ToStdString());
                preview->SetCurrentPage(n);
                SettleEvents();
                const wxImage canvas = ScreenPicture(preview->GetCanvas());
                const wxRect paper = WhitePaper(canvas);
                ASSERT_GT(paper.width, 300);
                EXPECT_NEAR(double(paper.width) / paper.height, page.paperWidth / page.paperHeight, 0.02);
                const double dots = paper.width / page.paperWidth;
                const wxRealPoint corner = TileCorner((n - 1) / sheets + 1, down, printableMM, 100);
                const PageOnSheet at{dots, {double(paper.x), double(paper.y)}, page.left, page.top, corner.x, corner.y,
                                     100};
                const wxImage inPaper = canvas.GetSubImage(paper);
                EXPECT_EQ(DarkDotsOutside(inPaper, page.PrintableDots(dots), 2), 0) << "drawn on the margins";
                const int s = (n - 1) % sheets;
                if (!hasPage(s))
                    continue;
                EXPECT_GT(InkPixels(inPaper), 50) << "a blank page";
                // A preview draws small type in light greys.
                AddInk(previewed[s], canvas, at, kPreviewInk);
                if (const char* shots = getenv("PELMAR_SCREENSHOTS"))
                    canvas.SaveFile(wxString(shots) + wxString::Format("/preview_%s_%d.png", tag, n), wxBITMAP_TYPE_PNG);
            }
            for (int s = 0; s < sheets; ++s) {
                // The screen's type is narrower than the printer's: centred
                // titles start up to 3 mm later.
                SCOPED_TRACE(wxString::Format("previewed sheet %d", s + 1).ToStdString());
                if (hasPage(s))
                    frames[s].ExpectAllOf(wholes[s], previewed[s], 3);
            }
            window->Close(true);
            SettleEvents();
        }
        CloseWithoutSaving();
    }
}

// Файл > Печать with "По размеру страницы" ticked by its key, on every
// example design, where the only printer may be the one that prints into a
// file (it prints on the page set-up's paper, as any printer does); then
// Файл > Предварительный просмотр, and Файл > Печать again at the scale the
// dialog then offers. The dialog fits the sheet to the printable area of the
// page set-up's paper (A4 less GTK's margins, 276 x 197 mm); the fitted job
// prints one page and leaves behind, as the dialog shows it, the scale that
// fitted the page it printed on, also when the system's dialog chose other
// paper. The preview then shows a page a sheet, and the next print one page.
TEST_F(PrintCommandTest, AFittedPrintLeavesBehindTheScaleOfThePageItPrintedOn)
{
    const CSize a4Printable(276, 197);
    const struct {
        const char* name;
        wxPaperSize paper;
    } cases[] = {{"the page set-up's paper", wxPAPER_A4}, {"A3 chosen in the system's dialog", wxPAPER_A3}};
    for (const wxString& name : ExampleDesigns()) {
        SCOPED_TRACE(name.ToStdString());
        const wxString tag = wxFileName(name).GetName();
        OpenExampleCopy(name, Path(name));
        ASSERT_NE(View(), nullptr);
        const int sheets = View()->GetSheets()->GetSheetCount();
        const CSize sheet = Sheet()->GetDetails().GetSheetSize();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            RegDeleteValue(RegistryValue::PrintScaleFactor);
            SharedPrintData().SetPaperId(wxPAPER_A4);
            const wxString fitted = Path(wxString::Format("%s-%d-fitted.pdf", tag, int(c.paper)));
            wxString shown;
            PrintToFileAnswer::Page page;
            {
                DialogOnScreen<CSpecialPrintDlg> options(PrintOptionsKeys(true, true, &shown));
                PrintToFileAnswer system(fitted, c.paper);
                Command(ID_FILE_PRINT);
                ASSERT_TRUE(system.JobBegan());
                page = system.GetPage();
            }
            EXPECT_EQ(shown.ToStdString(), CSpecialPrintDlg::FormatScale(FitScale(sheet, a4Printable)).ToStdString())
                << "the scale shown";
            EXPECT_EQ(PdfPages(fitted), 1);
            const CSize printable(static_cast<int>(page.width + 1e-6), static_cast<int>(page.height + 1e-6));
            const double fit = FitScale(sheet, printable);
            const double saved = CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale);
            const wxString savedText = CSpecialPrintDlg::FormatScale(saved);
            EXPECT_EQ(savedText.ToStdString(), CSpecialPrintDlg::FormatScale(fit).ToStdString()) << "the scale saved";
            EXPECT_NEAR(saved, fit, fit * 0.005);

            Command(ID_FILE_PRINT_PREVIEW);
            wxPreviewFrame* window = nullptr;
            wxPrintPreviewBase* preview = ShownPreview(window);
            ASSERT_NE(preview, nullptr);
            SettleEvents();
            EXPECT_EQ(preview->GetMaxPage(), sheets) << "the preview: a page a sheet";
            window->Close(true);
            SettleEvents();

            const wxString again = Path(wxString::Format("%s-%d-again.pdf", tag, int(c.paper)));
            wxString offered;
            {
                DialogOnScreen<CSpecialPrintDlg> options(PrintOptionsKeys(false, true, &offered));
                PrintToFileAnswer system(again, c.paper);
                Command(ID_FILE_PRINT);
                ASSERT_TRUE(system.JobBegan());
            }
            EXPECT_EQ(offered.ToStdString(), savedText.ToStdString()) << "the scale offered next";
            ASSERT_EQ(PdfPages(again), 1) << "the next print";
            const wxImage image = PdfPageImage(again, 1, Path(wxString::Format("%s-%d-again", tag, int(c.paper))), 30);
            ASSERT_TRUE(image.IsOk());
            EXPECT_GT(InkPixels(image), 20) << "a blank page";
        }
        CloseWithoutSaving();
    }
}

// Where nothing can print, not even into a file, the print dialog works its
// fit scale out for a page of 1024 x 768 mm: for an A4 sheet of 1485 x 1050
// design units, the smaller of 1024 x 500 / 1485 and 768 x 500 / 1050,
// 344.8 %.
TEST_F(PrintCommandTest, WhereNothingCanPrintThePrintDialogFitsTheSheetToAPageOf1024By768Millimetres)
{
    OpenExampleCopy(wxS("filter.dsn"), Path(wxS("filter.dsn")));
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(1485, 1050));
    NoPrinters none;
    wxString shown;
    {
        DialogOnScreen<CSpecialPrintDlg> options(PrintOptionsKeys(true, false, &shown));
        Command(ID_FILE_PRINT);
    }
    EXPECT_EQ(shown.ToStdString(), "345");
    EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale), 100.0) << "Cancel saves nothing";
}

// A design file whose sheet is given as -100 x -100 units opens at the
// smallest sheet the page size dialog takes, 2 x 2 mm; the sub-circuit
// symbol's sheet of the same design has no page (0 x 0). Файл > Печать with
// "По размеру страницы" ticked by its key offers for either the largest scale
// the print dialog takes, 999 % (not the 9850 % that fits 2 mm on A4's
// printable area, nor 98500 % for no page), prints one page, and leaves the
// stored scale as it was. An ordinary A4 design then previews at 100 %, as
// it does after a scale an older version left behind.
TEST_F(PrintCommandTest, ASheetTooSmallForThePrintDialogsScalesLeavesNoFitScaleBehind)
{
    std::string text = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/filter.dsn"));
    const std::string a4 = "<Size width='1485' height='1050'/>";
    ASSERT_NE(text.find(a4), std::string::npos);
    text.replace(text.find(a4), a4.size(), "<Size width='-100' height='-100'/>");
    const wxString tiny = Path(wxS("tiny.dsn"));
    WriteBytes(tiny, text);
    {
        pelmar::MessageCapture messages;
        ASSERT_NE(Manager().CreateDocument(tiny, wxDOC_SILENT), nullptr);
        Idle();
        ASSERT_EQ(messages.Messages().size(), 2u);
        EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8("Ширина листа в файле, -20 мм, вне пределов от 2 "
                                                                  "до 10000 мм; лист открыт шириной 2 мм."));
    }
    ASSERT_NE(View(), nullptr);
    CMultiSheetDoc& design = *View()->GetSheets();
    ASSERT_EQ(design.GetSheetCount(), 2);
    const CSize sizes[] = {{10, 10}, {0, 0}};
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        design.SetCurrentIndex(index);
        View()->ShowSheet(index);
        Idle();
        EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), sizes[index]);
        const wxString pdf = Path(wxString::Format("tiny-%d.pdf", index));
        wxString shown;
        {
            DialogOnScreen<CSpecialPrintDlg> options(PrintOptionsKeys(true, true, &shown));
            PrintToFileAnswer system(pdf);
            Command(ID_FILE_PRINT);
            ASSERT_TRUE(system.JobBegan());
        }
        EXPECT_EQ(shown.ToStdString(), "999");
        EXPECT_EQ(PdfPages(pdf), 1);
        EXPECT_DOUBLE_EQ(CTavrinRegistry::GetPrintScaleFactor(CPrintLayout::kMinScale, CPrintLayout::kMaxScale), 100.0) << "nothing left behind";
    }
    CloseWithoutSaving();

    OpenExampleCopy(wxS("opamp.dsn"), Path(wxS("opamp.dsn")));
    ASSERT_NE(View(), nullptr);
    const CSize sheet = Sheet()->GetDetails().GetSheetSize();
    ASSERT_EQ(sheet, CSize(1485, 1050));
    // A4 less GTK's margins: 276 x 197 mm.
    const int pages = Tiles(sheet.cx, 276 * 5) * Tiles(sheet.cy, 197 * 5) * View()->GetSheets()->GetSheetCount();
    for (const double left : {100.0, 98500.0}) {
        SCOPED_TRACE(left);
        CTavrinRegistry::SetPrintScaleFactor(left);
        Command(ID_FILE_PRINT_PREVIEW);
        wxPreviewFrame* window = nullptr;
        wxPrintPreviewBase* preview = ShownPreview(window);
        ASSERT_NE(preview, nullptr);
        SettleEvents();
        EXPECT_EQ(preview->GetMaxPage(), pages) << "the pages of 100 %";
        window->Close(true);
        SettleEvents();
        wxString offered;
        {
            DialogOnScreen<CSpecialPrintDlg> options(PrintOptionsKeys(false, false, &offered));
            Command(ID_FILE_PRINT);
        }
        EXPECT_EQ(offered.ToStdString(), "100");
    }
}

namespace {

// A printout of three pages whose drawing context fails on the second, as a
// cairo context does once it is given a transform it cannot undo.
class FailingPrintout : public CAreaPrintout {
public:
    FailingPrintout() : CAreaPrintout(wxS("broken")) {}
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
    {
        *minPage = *pageFrom = 1;
        *maxPage = *pageTo = 3;
    }
    bool HasPage(int page) override { return page >= 1 && page <= 3; }
    bool OnPrintPage(int page) override
    {
        drawn.push_back(page);
        wxDC* dc = GetDC();
        if (!dc)
            return false;
        dc->DrawText(wxString::Format("page %d", page), 100, 100);
        if (page == 2)
            cairo_scale(static_cast<cairo_t*>(dc->GetImpl()->GetCairoContext()), 0, 0);
        return EndPage(page);
    }
    std::vector<int> drawn;
};

}  // namespace

// A page whose drawing context fails stops the print job there and says so,
// instead of leaving it and the pages after it empty on the paper.
TEST_F(PrintCommandTest, APageWhoseDrawingFailsStopsTheJobWithAMessage)
{
    FailingPrintout printout;
    pelmar::MessageCapture messages;
    {
        PrintToFileAnswer system(Path(wxS("broken.pdf")));
        EXPECT_FALSE(RunPrintJob(printout, true));
        EXPECT_TRUE(system.JobBegan());
    }
    EXPECT_EQ(printout.drawn, (std::vector<int>{1, 2}));
    EXPECT_EQ(printout.GetFailedPage(), 2);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, pelmar::ResourceText(4102, {wxS("broken"), wxS("2")}));
    EXPECT_NE(messages.Messages()[0].flags & MB_ICONEXCLAMATION, 0);
}

// Printing every sheet of the two-sheet example cycles through the sheets
// for each tile: at the fit scale one page a sheet, at 200 % nine (3 x 3 of
// the printable 276 x 197 mm), at 50 % one; only the current sheet, nine. No
// page is blank.
TEST_F(PrintCommandTest, EverySheetPrintsItsTilesThroughThePrintDialog)
{
    OpenExampleCopy(wxS("amplifier.dsn"), Path(wxS("amplifier.dsn")));
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->GetSheets()->GetSheetCount(), 2);
    struct Case {
        const char* name;
        const char* scale;
        bool fit, all;
        int pages;
    };
    const Case cases[] = {{"fit", "100", true, true, 2},
                          {"tiled", "200", false, true, 18},
                          {"current", "200", false, false, 9},
                          {"half", "50", false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString pdf = Path(wxString(c.name) + ".pdf");
        PrintDesign(pdf, wxString::FromAscii(c.scale), c.fit, c.all);
        ASSERT_EQ(PdfPages(pdf), c.pages);
        for (int n = 1; n <= c.pages; ++n) {
            const wxImage image = PdfPageImage(pdf, n, Path(wxString::Format("%s-%d", c.name, n)), 30);
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(image.GetWidth(), std::lround(297 * 30 / 25.4)) << "landscape paper";
            EXPECT_GT(InkPixels(image), 20) << "page " << n << " is blank";
        }
    }
}

// The text viewer prints line under line, page after page, through the
// system's print dialog on A4 portrait: every line once and in order (CR LF
// and LF both end a line), about 50 ten-point lines 1.5 apart on the
// printable area, none lost at the margins and nothing drawn on them.
TEST_F(PrintCommandTest, TheTextViewerPrintsEveryLineInOrderPageByPage)
{
    wxString text;
    std::vector<wxString> expected;
    for (int i = 1; i <= 130; ++i) {
        const wxString line = wxString::Format(wxString::FromUTF8("R%d  Резистор %03d  10k"), i, i);
        expected.push_back(wxString::Format(wxString::FromUTF8("R%d Резистор %03d 10k"), i, i));
        text += line + (i % 2 ? wxS("\r\n") : wxS("\n"));
    }
    const wxString path = Path(wxS("parts.txt"));
    const wxScopedCharBuffer utf8 = text.utf8_str();
    WriteBytes(path, std::string(utf8.data(), utf8.length()));
    ASSERT_NE(CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), path), nullptr);
    Idle();

    const wxString pdf = Path(wxS("text.pdf"));
    PrintToFileAnswer::Page page;
    {
        PrintToFileAnswer system(pdf, wxPAPER_A4, wxSize(), wxPORTRAIT);
        Command(ID_FILE_PRINT);
        ASSERT_TRUE(system.JobBegan());
        page = system.GetPage();
    }
    EXPECT_NEAR(page.paperWidth, 210, 0.5);
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 3);
    std::vector<wxString> printed;
    std::vector<int> perPage;
    for (int n = 1; n <= pages; ++n) {
        const std::vector<wxString> lines = PdfPageLines(pdf, n, Path(wxString::Format("page%d.txt", n)));
        perPage.push_back(static_cast<int>(lines.size()));
        printed.insert(printed.end(), lines.begin(), lines.end());
        constexpr int kDpi = 100;
        const wxImage image = PdfPageImage(pdf, n, Path(wxString::Format("text%d", n)), kDpi);
        ASSERT_TRUE(image.IsOk());
        EXPECT_GT(InkPixels(image), 300) << "page " << n;
        EXPECT_EQ(DarkDotsOutside(image, page.PrintableDots(kDpi / 25.4), 1), 0) << "page " << n;
        if (const char* shots = getenv("PELMAR_SCREENSHOTS"))
            image.SaveFile(wxString(shots) + wxString::Format("/print_text_%d.png", n), wxBITMAP_TYPE_PNG);
    }
    EXPECT_EQ(printed, expected);
    EXPECT_GE(perPage.front(), 45);
    EXPECT_LE(perPage.front(), 56);
    for (int n = 0; n + 1 < pages; ++n)
        EXPECT_EQ(perPage[n], perPage.front()) << "page " << n + 1 << " is full";
    // 131 lines (the last one empty) fill whole pages but the last.
    EXPECT_EQ(pages, (131 + perPage.front() - 1) / perPage.front());

    // An empty text has no pages; a text without a final line end ends with
    // its last line.
    EXPECT_TRUE(CTextPrintout::SplitLines(wxString()).empty());
    EXPECT_EQ(CTextPrintout::SplitLines(wxS("a\r\nb")), (std::vector<wxString>{wxS("a"), wxS("b")}));
    EXPECT_EQ(CTextPrintout::SplitLines(wxS("a\rb\n")), (std::vector<wxString>{wxS("a\rb"), wxString()}));
}

namespace {

// The printer a job without the print dialog goes to: the one the last job
// used while it is there, else the system's default, else the first; never a
// printer that prints into a file (only the dialog names the file).
TEST(JobPrinter, TheLastJobsPrinterThenTheDefaultThenTheFirstRealOne)
{
    using Listed = CJobPrinter::Listed;
    const Listed file{wxS("Print to File"), false, true};
    const Listed office{wxS("office"), false, false};
    const Listed lab{wxS("lab"), true, false};
    const Listed hall{wxS("hall"), false, false};
    const struct {
        const char* what;
        std::vector<Listed> listed;
        wxString lastUsed;
        wxString chosen;
    } cases[] = {
        {"no printer", {}, wxString(), wxString()},
        {"only the file printer", {file}, wxString(), wxString()},
        {"the file printer used last", {file}, file.name, wxString()},
        {"the default", {file, office, lab, hall}, wxString(), lab.name},
        {"no default: the first", {file, office, hall}, wxString(), office.name},
        {"the printer used last", {file, office, lab, hall}, hall.name, hall.name},
        {"the printer used last is gone", {file, office, lab}, hall.name, lab.name},
        {"the file printer used last: the default", {file, office, lab}, file.name, lab.name},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CJobPrinter::Choose(c.listed, c.lastUsed), c.chosen) << c.what;
}

// Печать без диалога where no printer is (no print server runs here, or it
// lists none): the sheet, the text viewer and a library window each say so,
// print nothing and come back at once. Left to find the system's printer
// itself, the toolkit waited for good for a print server that never answers.
TEST_F(PrintCommandTest, PrintingWithoutTheDialogWhereNoPrinterIsSaysSo)
{
    if (CJobPrinter::Find(wxString(), 10000))
        GTEST_SKIP() << "a printer is installed: printing without the dialog would print on it";
    OpenExampleCopy(wxS("filter.dsn"), Path(wxS("filter.dsn")));
    ASSERT_NE(View(), nullptr);
    const wxString deck = Path(wxS("deck.cir"));
    WriteBytes(deck, "* deck\r\nR1 1 0 1k\r\n.end\r\n");
    auto library = std::make_unique<CLibraryDb>();
    ASSERT_TRUE(library->Create(Path(wxS("basic"))));
    ASSERT_EQ(library->ImportXml(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml")), 15);
    CLibraryStore* store = AddOpenLibrary(std::move(library));
    // The library window goes before its library, however the test ends.
    struct AtEnd {
        std::function<void()> run;
        ~AtEnd() { run(); }
    } closeAll{[&] {
        CloseWithoutSaving();
        DeleteOpenLibraries();
    }};

    const struct {
        const char* what;
        std::function<bool()> open;
    } windows[] = {
        {"the sheet", [&] { return View() != nullptr; }},
        {"the text viewer",
         [&] { return CTextEditDoc::OpenInViewer(m_editor->GetTextTemplate(), deck) != nullptr; }},
        {"a library window", [&] { return OpenLibraryWindow(m_editor->GetLibraryTemplate(), store) != nullptr; }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        ASSERT_TRUE(window.open());
        Idle();
        pelmar::MessageCapture messages;
        {
            HangWatch watch(std::string("Печать без диалога in ") + window.what, 60);
            Command(ID_FILE_PRINT_DIRECT);
        }
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, pelmar::ResourceText(4100));
        EXPECT_NE(messages.Messages()[0].flags & MB_ICONEXCLAMATION, 0);
    }
    EXPECT_FALSE(Current() && Current()->IsModified()) << "printing changes nothing";
}

}  // namespace
