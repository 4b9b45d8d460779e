// The drawing details sheet and the page size dialog opened from their
// commands: the title block's texts and zone frame changed and drawn, and the
// sheet's size changed and followed by the view and by the print.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <set>

#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "PdfPages.h"
#include "PrintToFile.h"
#include "ScreenPicture.h"
#include "SettingsSnapshot.h"
#include "Utf8Text.h"
#include "app/dialogs/DetailsPropertyPage1.h"
#include "app/dialogs/DetailsPropertyPage2.h"
#include "app/dialogs/DetailsPropertySheet.h"
#include "app/printing/DlgPageSizeBox.h"
#include "app/printing/PrintLayout.h"
#include "app/printing/PrintSetup.h"
#include "app/printing/SheetPrintout.h"
#include "app/printing/SpecialPrintDlg.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/MainFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignDetails.h"
#include "model/PageSizeChoice.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

class DrawingDetailsTest : public NewDesignSessionTest {
protected:
    // Declared first: put back after everything else of the test is gone.
    SettingsSnapshot settings;
    void SetUp() override
    {
        CPageSizeTable::ResetPrinterPage();
        NewDesignSessionTest::SetUp();
    }

    TempFolder folder;
};

TEST_F(DrawingDetailsTest, ATitleTypedInTheSheetIsDrawn)
{
    EXPECT_TRUE(State(ID_DRAWING_DETAILS).enabled);
    View()->Zoom100();
    // The title block lies in the page's bottom right corner.
    const CSize size = Sheet()->GetDetails().GetSheetSize();
    View()->CenterOn(size.cx - 120, size.cy - 40);
    const wxImage before = ScreenPicture(View()->GetWindow());
    {
        DialogAnswer<CDetailsPropertySheet> answer([](CDetailsPropertySheet& sheet) {
            auto* title = Control<wxTextCtrl>(sheet, CDetailsPropertyPage1::kTitle);
            EXPECT_EQ(title->GetValue(), U("ЭЛЕКТРОНИКА 1"));
            EXPECT_TRUE(Control<wxCheckBox>(sheet, CDetailsPropertyPage1::kShow)->GetValue());
            title->SetValue(U("УСИЛИТЕЛЬ МОЩНОСТИ"));
            Control<wxTextCtrl>(sheet, CDetailsPropertyPage1::kAuthor)->SetValue(U("Иванов"));
            return sheet.Accept() ? wxID_OK : wxID_CANCEL;
        });
        Command(ID_DRAWING_DETAILS);
    }
    EXPECT_EQ(Sheet()->GetDetails().GetTitle(), U("УСИЛИТЕЛЬ МОЩНОСТИ"));
    EXPECT_EQ(Sheet()->GetDetails().GetAuthor(), U("Иванов"));
    EXPECT_TRUE(Current()->IsModified());
    const wxImage after = ScreenPicture(View()->GetWindow());
    EXPECT_GT(DifferingPixels(before, after), 100) << "the new texts are drawn";
    SaveScreenshot(View()->GetWindow(), wxS("details-title-drawn"));

    // Cancel leaves the texts; hiding the title block hides it on this sheet.
    {
        DialogAnswer<CDetailsPropertySheet> answer([](CDetailsPropertySheet& sheet) {
            Control<wxTextCtrl>(sheet, CDetailsPropertyPage1::kTitle)->SetValue(U("другое"));
            return wxID_CANCEL;
        });
        Command(ID_DRAWING_DETAILS);
    }
    EXPECT_EQ(Sheet()->GetDetails().GetTitle(), U("УСИЛИТЕЛЬ МОЩНОСТИ"));
    {
        DialogAnswer<CDetailsPropertySheet> answer([](CDetailsPropertySheet& sheet) {
            Click(sheet, CDetailsPropertyPage1::kShow, false);
            return sheet.Accept() ? wxID_OK : wxID_CANCEL;
        });
        Command(ID_DRAWING_DETAILS);
    }
    EXPECT_FALSE(Sheet()->GetDetails().GetShowTitleBlock());
    EXPECT_GT(DifferingPixels(after, ScreenPicture(View()->GetWindow())), 100) << "the title block went";
}

TEST_F(DrawingDetailsTest, TheZoneFrameTakesACountAndALetter)
{
    const struct {
        const char* horiz;
        const char* vert;
        int wantHoriz, wantVert;
    } cases[] = {{"6", "D", 6, 4}, {"8", "d", 8, 4}, {"26", "B", 26, 2}};
    for (const auto& c : cases) {
        DialogAnswer<CDetailsPropertySheet> answer([&](CDetailsPropertySheet& sheet) {
            sheet.ShowPage(CDetailsPropertySheet::kFramePage);
            auto* vertical = Control<wxTextCtrl>(sheet, CDetailsPropertyPage2::kVertical);
            Control<wxTextCtrl>(sheet, CDetailsPropertyPage2::kHorizontal)->SetValue(U(c.horiz));
            vertical->SetValue(U(c.vert));
            EXPECT_EQ(vertical->GetValue(), U(c.vert).Upper()) << "the letter shows in capitals";
            return sheet.Accept() ? wxID_OK : wxID_CANCEL;
        });
        Command(ID_DRAWING_DETAILS);
        EXPECT_EQ(Sheet()->GetDetails().GetHorizZones(), c.wantHoriz) << c.horiz;
        EXPECT_EQ(Sheet()->GetDetails().GetVertZones(), c.wantVert) << c.vert;
    }
    // The frame switch disables the counts, and new sheets start from what was stored.
    {
        DialogAnswer<CDetailsPropertySheet> answer([](CDetailsPropertySheet& sheet) {
            sheet.ShowPage(CDetailsPropertySheet::kFramePage);
            EXPECT_EQ(Control<wxTextCtrl>(sheet, CDetailsPropertyPage2::kVertical)->GetValue(), wxS("B"));
            Click(sheet, CDetailsPropertyPage2::kZones, false);
            EXPECT_FALSE(Control<wxTextCtrl>(sheet, CDetailsPropertyPage2::kHorizontal)->IsEnabled());
            return sheet.Accept() ? wxID_OK : wxID_CANCEL;
        });
        Command(ID_DRAWING_DETAILS);
    }
    EXPECT_FALSE(Sheet()->GetDetails().GetShowRulers());
    CDesignDetails fresh;
    EXPECT_FALSE(fresh.GetShowRulers());
    EXPECT_EQ(fresh.GetHorizZones(), 26);
    EXPECT_EQ(fresh.GetVertZones(), 2);
    RegWriteBool(wxS("ShowDesignRulers"), true);
}

// A zone count outside 1 to 26, or a letter outside A to Z, typed on
// "Обрамление" is refused at OK, pressed on either page: the message names
// the field and its range, the page with the field comes to the front with
// the focus in it, and nothing of the details changes (a title typed on the
// first page neither) until the counts are mended.
TEST_F(DrawingDetailsTest, AZoneCountOutsideItsRangeIsRefusedAtItsField)
{
    const CDesignDetails& details = Sheet()->GetDetails();
    const wxString title = details.GetTitle();
    const int horizontal = details.GetHorizZones();
    const int vertical = details.GetVertZones();
    ASSERT_TRUE(details.GetShowRulers());
    const struct {
        int field;
        const char* typed;
        bool fromFirstPage;  // OK pressed with the first page in front
    } cases[] = {
        {CDetailsPropertyPage2::kHorizontal, "abc", false},
        {CDetailsPropertyPage2::kHorizontal, "-3", true},
        {CDetailsPropertyPage2::kHorizontal, "0", false},
        {CDetailsPropertyPage2::kHorizontal, "27", true},
        {CDetailsPropertyPage2::kHorizontal, "99999999999999999999", false},
        {CDetailsPropertyPage2::kVertical, "5", true},
        {CDetailsPropertyPage2::kVertical, "?", false},
    };
    pelmar::MessageCapture messages;
    bool mended = false;
    {
        DialogOnScreen<CDetailsPropertySheet> onScreen([&](CDetailsPropertySheet& sheet) {
            wxBookCtrlBase* book = sheet.GetBookCtrl();
            Control<wxTextCtrl>(sheet, CDetailsPropertyPage1::kTitle)->SetValue(U("другое"));
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << c.field << " \"" << c.typed << "\"");
                sheet.ShowPage(CDetailsPropertySheet::kFramePage);
                SettleEvents();
                auto* field = Control<wxTextCtrl>(sheet, c.field);
                ASSERT_NE(field, nullptr);
                const wxString good = field->GetValue();
                field->SetFocus();
                field->SelectAll();
                ASSERT_TRUE(WaitForCondition([&] { return wxWindow::FindFocus() == field; }, 2000));
                PressKey(WXK_BACK, wxMOD_NONE);
                ASSERT_TRUE(WaitForCondition([&] { return field->IsEmpty(); }, 2000)) << "the field was not emptied";
                TypeText(c.typed);
                ASSERT_TRUE(WaitForCondition([&] { return field->GetValue() == U(c.typed); }, 2000))
                    << "typed " << field->GetValue().utf8_string();
                if (c.fromFirstPage) {
                    sheet.ShowPage(CDetailsPropertySheet::kTextsPage);
                    SettleEvents();
                }
                messages.Clear();
                Click(sheet, wxID_OK);
                ASSERT_TRUE(sheet.IsModal()) << "OK took the count";
                ASSERT_EQ(messages.Messages().size(), 1u);
                const wxString message = messages.Messages().front().text;
                const bool letter = c.field == CDetailsPropertyPage2::kVertical;
                const wxString label = letter ? U("По  вертикали  от  A  до") : U("По горизонтали от 1 до");
                EXPECT_NE(message.Find(wxS("«") + label + wxS("»")), wxNOT_FOUND) << message.utf8_string();
                EXPECT_NE(message.Find(letter ? wxS("A до Z") : wxS("1 до 26")), wxNOT_FOUND)
                    << message.utf8_string();
                EXPECT_EQ(book->GetSelection(), int(CDetailsPropertySheet::kFramePage))
                    << "the field's page is not in front";
                EXPECT_EQ(wxWindow::FindFocus(), field) << "the focus is not in the refused field";
                EXPECT_EQ(details.GetTitle(), title) << "the refused OK applied the first page";
                EXPECT_EQ(details.GetHorizZones(), horizontal);
                EXPECT_EQ(details.GetVertZones(), vertical);
                field->ChangeValue(good);
            }
            // Mended: the largest counts go through.
            Control<wxTextCtrl>(sheet, CDetailsPropertyPage2::kHorizontal)->ChangeValue(wxS("26"));
            Control<wxTextCtrl>(sheet, CDetailsPropertyPage2::kVertical)->ChangeValue(wxS("Z"));
            messages.Clear();
            Click(sheet, wxID_OK);
            EXPECT_TRUE(messages.Messages().empty());
            mended = !sheet.IsModal();
        });
        Command(ID_DRAWING_DETAILS);
    }
    ASSERT_TRUE(mended) << "OK did not go through with the counts mended";
    EXPECT_EQ(Sheet()->GetDetails().GetTitle(), U("другое"));
    EXPECT_EQ(Sheet()->GetDetails().GetHorizZones(), 26);
    EXPECT_EQ(Sheet()->GetDetails().GetVertZones(), 26);
}

TEST_F(DrawingDetailsTest, APortraitA3PageIsFollowedByTheViewAndThePrint)
{
    EXPECT_TRUE(State(ID_PAGE_SIZE).enabled);
    // Файл > Печать at 100 % into a PDF file on A4: the pages, the paper's
    // width and the printable area (whole millimetres) the sheet was tiled
    // over.
    CSize printable;
    double paperWidth = 0;
    auto printedPages = [&](const char* name) {
        DialogAnswer<CSpecialPrintDlg> options(PrintOptionsAnswer(wxS("100"), false, false));
        const wxString pdf = folder.File(wxString::FromUTF8(name) + ".pdf");
        PrintToFileAnswer system(pdf);
        Command(ID_FILE_PRINT);
        printable = CSize(static_cast<int>(system.GetPage().width), static_cast<int>(system.GetPage().height));
        paperWidth = system.GetPage().paperWidth;
        return PdfPages(pdf);
    };
    // A4 landscape takes its tiles of the printable area on turned paper;
    // A3 portrait takes its own on upright paper.
    const int a4Pages = printedPages("before");
    const CPrintLayout a4 = CPrintLayout::Make(CSize(1485, 1050), printable, 100);
    EXPECT_EQ(a4Pages, a4.pagesAcross * a4.pagesDown);
    EXPECT_NEAR(paperWidth, 297, 0.5);
    View()->SetZoom(0.25);
    const wxImage before = ScreenPicture(View()->GetWindow());
    {
        DialogAnswer<CDlgPageSizeBox> answer([](CDlgPageSizeBox& dialog) {
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(), wxS("297"));
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue(), wxS("210"));
            EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kLandscape)->GetValue());
            Click(dialog, CDlgPageSizeBox::kPortrait);
            Click(dialog, CDlgPageSizeBox::kA4 + 1);
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(), wxS("297"));
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue(), wxS("420"));
            return dialog.Accept();
        });
        Command(ID_PAGE_SIZE);
    }
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(1485, 2100));
    EXPECT_EQ(CTavrinRegistry::GetPageSize(), CPoint(1485, 2100));
    const int a3Pages = printedPages("after");
    const CPrintLayout layout = CPrintLayout::Make(CSize(1485, 2100), printable, 100);
    EXPECT_EQ(a3Pages, layout.pagesAcross * layout.pagesDown);
    EXPECT_NEAR(paperWidth, 210, 0.5);
    EXPECT_GT(DifferingPixels(before, ScreenPicture(View()->GetWindow())), 1000) << "the page drawn taller";
    SaveScreenshot(View()->GetWindow(), wxS("page-a3-portrait"));

    // Typed sizes: the orientation follows, 1 mm is refused as a cancel.
    {
        DialogAnswer<CDlgPageSizeBox> answer([](CDlgPageSizeBox& dialog) {
            auto* width = Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth);
            auto* height = Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight);
            width->SetValue(wxS("100"));
            height->SetValue(wxS("200"));
            EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kPortrait)->GetValue());
            EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kA4 + 1)->GetValue())
                << "no size button changes";
            width->SetValue(wxS("1"));
            return dialog.Accept();
        });
        Command(ID_PAGE_SIZE);
    }
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(1485, 2100));
    EXPECT_EQ(CTavrinRegistry::GetPageSize(), CPoint(1485, 2100));
    {
        DialogAnswer<CDlgPageSizeBox> answer([](CDlgPageSizeBox& dialog) {
            Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->SetValue(wxS("210"));
            Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->SetValue(wxS("297"));
            Click(dialog, CDlgPageSizeBox::kLandscape);
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(), wxS("297"));
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue(), wxS("210"));
            return dialog.Accept();
        });
        Command(ID_PAGE_SIZE);
    }
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(1485, 1050));
}

// A page side emptied, or typed as no number, is refused at OK by name with
// the focus in its field, rather than closing the dialog as a silent cancel;
// nothing changes until it is mended.
TEST_F(DrawingDetailsTest, APageSideWithNoNumberIsRefusedAtItsField)
{
    const CSize size = Sheet()->GetDetails().GetSheetSize();
    const CPoint stored = CTavrinRegistry::GetPageSize();
    const struct {
        int field;
        const char* typed;
        const char* label;
    } cases[] = {
        {CDlgPageSizeBox::kWidth, "", "Ширина"},
        {CDlgPageSizeBox::kHeight, "", "Высота"},
        {CDlgPageSizeBox::kWidth, "abc", "Ширина"},
    };
    pelmar::MessageCapture messages;
    bool refusedEach = false;
    {
        DialogOnScreen<CDlgPageSizeBox> onScreen([&](CDlgPageSizeBox& dialog) {
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << c.label << " \"" << c.typed << "\"");
                auto* field = Control<wxTextCtrl>(dialog, c.field);
                ASSERT_NE(field, nullptr);
                const wxString good = field->GetValue();
                field->SetFocus();
                field->SelectAll();
                ASSERT_TRUE(WaitForCondition([&] { return wxWindow::FindFocus() == field; }, 2000));
                PressKey(WXK_BACK, wxMOD_NONE);
                TypeText(c.typed);
                ASSERT_TRUE(WaitForCondition([&] { return field->GetValue() == U(c.typed); }, 2000))
                    << "typed " << field->GetValue().utf8_string();
                messages.Clear();
                Click(dialog, wxID_OK);
                ASSERT_TRUE(dialog.IsModal()) << "OK closed the dialog";
                ASSERT_EQ(messages.Messages().size(), 1u) << "refused without a word";
                const wxString message = messages.Messages().front().text;
                EXPECT_NE(message.Find(wxS("«") + U(c.label) + wxS("»")), wxNOT_FOUND) << message.utf8_string();
                EXPECT_EQ(wxWindow::FindFocus(), field) << "the focus is not in the refused field";
                field->ChangeValue(good);
            }
            refusedEach = true;
            Click(dialog, wxID_CANCEL);
        });
        Command(ID_PAGE_SIZE);
    }
    EXPECT_TRUE(refusedEach);
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), size);
    EXPECT_EQ(CTavrinRegistry::GetPageSize(), stored);
    ExpectMarked(false, "the page size dialog refused and cancelled");
}

}  // namespace

namespace {

// The program's printer set-up as a test found it, put back when it ends.
class PrinterSetUpSnapshot {
public:
    PrinterSetUpSnapshot() : m_saved(SharedPageSetup()) {}
    ~PrinterSetUpSnapshot() { SharedPageSetup() = m_saved; }

private:
    wxPageSetupDialogData m_saved;
};

// The printer set-up's dialog answered with a paper.
std::function<int(wxPageSetupDialogBase&)> ChoosePaper(wxPaperSize paper)
{
    return [paper](wxPageSetupDialogBase& dialog) {
        dialog.GetPageSetupDialogData().GetPrintData().SetPaperId(paper);
        return wxID_OK;
    };
}

}  // namespace

// A sheet of a size no row holds checks no size button (the toolkit keeps one
// button of a group checked; the dialog's is never seen), and the keys still
// move through the sizes. "Взять от принтера" takes the printable area of the
// program's printer set-up (Файл > Установки принтера); "Выбор принтера" runs
// that set-up's dialog and takes what it chose.
TEST_F(DrawingDetailsTest, TheSizeButtonsShowTheTableRowAndThePrinterSetUp)
{
    const PrinterSetUpSnapshot keep;
    Sheet()->GetDetails().SetSheetSize(500, 1000);  // 100 x 200 mm
    {
        DialogAnswer<CDlgPageSizeBox> answer([](CDlgPageSizeBox& dialog) {
            for (int row = 0; row < CPageSizeTable::kRows; ++row)
                EXPECT_FALSE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kA4 + row)->GetValue()) << row;
            EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kPortrait)->GetValue());
            return wxID_CANCEL;
        });
        Command(ID_PAGE_SIZE);
    }
    {
        // Shown, the keys reach the sizes though none is checked: Shift+Tab
        // from "Альбомная" enters them and checks nothing; from "A4" the
        // arrow keys check the sizes in turn, down to the last and back,
        // never one unseen.
        CDlgPageSizeBox dialog(&Frame(), 500, 1000);
        dialog.Show();
        WaitForCondition([&] { return dialog.IsShownOnScreen(); }, 2000);
        SettleEvents();
        auto checkedRow = [&] {
            for (int row = 0; row < CPageSizeTable::kRows; ++row)
                if (Control<wxRadioButton>(dialog, CDlgPageSizeBox::kA4 + row)->GetValue())
                    return row;
            return -1;
        };
        wxUIActionSimulator keys;
        Control<wxRadioButton>(dialog, CDlgPageSizeBox::kLandscape)->SetFocus();
        SettleEvents();
        keys.Char(WXK_TAB, wxMOD_SHIFT);
        SettleEvents();
        const wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_GE(focus->GetId(), CDlgPageSizeBox::kA4);
        EXPECT_LE(focus->GetId(), CDlgPageSizeBox::kPrinterPage);
        EXPECT_EQ(checkedRow(), -1);
        Control<wxRadioButton>(dialog, CDlgPageSizeBox::kA4)->SetFocus();
        SettleEvents();
        const int expected[] = {1, 2, 3, 4, 4};
        for (int row : expected) {
            keys.Char(WXK_DOWN);
            SettleEvents();
            EXPECT_EQ(checkedRow(), row);
            EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(CDlgPageSizeBox::kA4 + row));
        }
        for (int i = 0; i < 4; ++i) {
            keys.Char(WXK_UP);
            SettleEvents();
        }
        EXPECT_EQ(checkedRow(), 0);
        EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue(), wxS("297"));
        EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(), wxS("210"));
        dialog.Hide();
    }

    // Файл > Установки принтера: A3.
    {
        DialogAnswer<wxPageSetupDialogBase> answer(ChoosePaper(wxPAPER_A3));
        Command(ID_FILE_PRINT_SETUP);
    }
    {
        DialogAnswer<CDlgPageSizeBox> answer([](CDlgPageSizeBox& dialog) {
            Click(dialog, CDlgPageSizeBox::kPrinterPage);
            // A3 less GTK's quarter-inch margins, upright as the sheet.
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(), wxS("284"));
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue(), wxS("407"));
            // "Выбор принтера": the set-up's dialog, A2.
            DialogAnswer<wxPageSetupDialogBase> setUp(ChoosePaper(wxPAPER_A2));
            Click(dialog, CDlgPageSizeBox::kChoosePrinter);
            EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kPrinterPage)->GetValue());
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(), wxS("407"));
            EXPECT_EQ(Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue(), wxS("581"));
            return dialog.Accept();
        });
        Command(ID_PAGE_SIZE);
    }
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(407 * 5, 581 * 5));
    EXPECT_EQ(SharedPrintData().GetPaperId(), wxPAPER_A2) << "the set-up keeps what its dialog chose";
}

// A printer chosen by "Выбор принтера" becomes the program's printer set-up
// only with the page size dialog's OK: Отмена and Esc leave the set-up as it
// was. The dialog worked on the screen.
TEST_F(DrawingDetailsTest, ThePrinterChosenInThePageSizeDialogIsKeptOnlyByItsOK)
{
    const PrinterSetUpSnapshot keep;
    const struct {
        const char* ending;
        std::function<void(CDlgPageSizeBox&)> end;
        wxPaperSize kept;
    } cases[] = {
        {"Отмена", [](CDlgPageSizeBox& dialog) { ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_CANCEL))); },
         wxPAPER_A3},
        {"Esc", [](CDlgPageSizeBox&) { PressKey(WXK_ESCAPE, wxMOD_NONE); }, wxPAPER_A3},
        {"OK", [](CDlgPageSizeBox& dialog) { ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK))); },
         wxPAPER_A2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        {
            DialogAnswer<wxPageSetupDialogBase> answer(ChoosePaper(wxPAPER_A3));
            Command(ID_FILE_PRINT_SETUP);
        }
        ASSERT_EQ(SharedPrintData().GetPaperId(), wxPAPER_A3);
        bool closed = false;
        {
            DialogOnScreen<CDlgPageSizeBox> onScreen([&](CDlgPageSizeBox& dialog) {
                {
                    DialogAnswer<wxPageSetupDialogBase> setUp(ChoosePaper(wxPAPER_A2));
                    ClickScreen(ScreenCentre(*dialog.FindWindow(CDlgPageSizeBox::kChoosePrinter)));
                }
                // The dialog shows the chosen printer's page (A2's printable area, either way up).
                EXPECT_TRUE(Control<wxRadioButton>(dialog, CDlgPageSizeBox::kPrinterPage)->GetValue());
                const std::set<wxString> sides = {Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kWidth)->GetValue(),
                                                  Control<wxTextCtrl>(dialog, CDlgPageSizeBox::kHeight)->GetValue()};
                EXPECT_EQ(sides, (std::set<wxString>{wxS("407"), wxS("581")}));
                c.end(dialog);
                closed = WaitForCondition([&] { return !dialog.IsModal(); }, 2000);
            });
            Command(ID_PAGE_SIZE);
        }
        EXPECT_TRUE(closed) << "the dialog stayed open";
        EXPECT_EQ(SharedPrintData().GetPaperId(), c.kept);
    }
}
