// Sheet sizes and pictures past what the program draws, on each road they come
// in by: a design file of either form opened from the menu's document manager,
// the page size dialog typed into, and a copy of a selection wider than an
// int. A sheet side outside 0 to 10 m is refused where it enters and said so;
// the view at 500 %, its scroll bars, the picture export and the clipboard then
// work on what the program draws.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "HangWatch.h"
#include "SettingsSnapshot.h"
#include "ToolkitMessages.h"
#include "Utf8Text.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/printing/DlgPageSizeBox.h"
#include "app/windows/ChildFrame.h"
#include "app/windows/TavrinView.h"
#include "model/DesignDetails.h"
#include "model/EmfFormat.h"
#include "model/StreamClipboard.h"
#include "model/TavrinRegistry.h"
#include "objects/DrawingObject.h"
#include "objects/SheetPicture.h"
#include "objects/TavrinDoc.h"
#include "objects/text_test_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

using pelmar_test::Int32;
using pelmar_test::LegacyHeader;
using pelmar_test::LegacyString;

constexpr int kLargest = CDesignDetails::kMaxSheetSize;
constexpr int kSmallest = CDesignDetails::kMinSheetSize;

std::string Utf8Of(const wxString& text) { return std::string(text.utf8_str()); }

// A legacy design of one sheet: the new title-block record with the size, its
// grid, one wire, the end.
std::string LegacySizedDesign(std::int32_t width, std::int32_t height)
{
    std::string record = std::string(1, '\x81') + Int32(width) + Int32(height);
    for (const char* text : {"Title", "Author", "1.0", "1", "2", "1"})
        record += LegacyString(text);
    record += std::string(1, '\x01') + LegacyString("1 Jan") + Int32(10) + Int32(1);
    const std::string wire = std::string(1, '\x13') + Int32(100) + Int32(100) + Int32(300) + Int32(100);
    return LegacyHeader() + record + wire + std::string(1, '\0');
}

// An example design with every sheet's Size element replaced.
std::string ExampleWithSize(const char* example, const std::string& size)
{
    std::string text = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/") + wxString::FromUTF8(example));
    const std::string original = "<Size width='1485' height='1050'/>";
    for (std::size_t at = text.find(original); at != std::string::npos; at = text.find(original, at + 1))
        text.replace(at, original.size(), size);
    return text;
}

// The enhanced metafile's header: the reference device in pixels and micrometres.
struct EmfHeaderSizes {
    long long pixelsX = -1, pixelsY = -1, micrometresX = -1, micrometresY = -1;
};

EmfHeaderSizes ReadEmfHeader(const wxString& path)
{
    const std::string bytes = ReadBytes(path);
    EmfHeaderSizes sizes;
    if (bytes.size() < 108)
        return sizes;
    const auto at = [&](std::size_t offset) {
        return static_cast<long long>(static_cast<std::int32_t>(emf::ReadU32(reinterpret_cast<const BYTE*>(bytes.data()) + offset)));
    };
    sizes.pixelsX = at(72);
    sizes.pixelsY = at(76);
    sizes.micrometresX = at(100);
    sizes.micrometresY = at(104);
    return sizes;
}

class SheetSizeLimits : public NewDesignSessionTest {
protected:
    // Declared first: put back after everything else of the test is gone.
    SettingsSnapshot settings;
    TempFolder folder;

    void TearDown() override
    {
        CloseWithoutSaving();
        NewDesignSessionTest::TearDown();
    }

    // Экспорт > Рисунок with the metafile type chosen, OK pressed on the
    // dialog with emf typed into its file field.
    void ExportPictureAsMetafile(const wxString& emf)
    {
        RegWriteInt(RegistryValue::BitmapType, 5);
        wxTheApp->CallAfter([emf] {
            if (auto* dialog = LastTopLevel<CDlgExportPNG>()) {
                dialog->GetFileEdit()->ChangeValue(emf);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(dialog);
                dialog->GetEventHandler()->ProcessEvent(ok);
            }
        });
        Command(ID_EXPORT_PICTURE);
    }

    // Файл > Параметры страницы with the sides typed in millimetres, as a
    // person types them, and OK.
    void TypePageSize(const char* width, const char* height)
    {
        DialogOnScreen<CDlgPageSizeBox> answer([&](CDlgPageSizeBox& dialog) {
            for (const auto& [id, text] : {std::pair{+CDlgPageSizeBox::kWidth, width},
                                           std::pair{+CDlgPageSizeBox::kHeight, height}}) {
                auto* field = Control<wxTextCtrl>(dialog, id);
                ClickScreen(ScreenCentre(*field));
                field->SelectAll();
                TypeText(text);
            }
            ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK)));
        });
        Command(ID_PAGE_SIZE);
    }

    // Файл > Экспорт в виде рисунка: the type chosen in the dialog's list,
    // the file's name and the scale typed, Экспорт pressed.
    void ExportPictureThroughTheDialog(int type, const wxString& path, const char* scale)
    {
        const std::string name = Utf8Of(path);
        DialogOnScreen<CDlgExportPNG> answer([&](CDlgExportPNG& dialog) {
            wxComboBox* types = dialog.GetTypeCombo();
            types->SetSelection(type);
            wxCommandEvent chosen(wxEVT_COMBOBOX, types->GetId());
            chosen.SetEventObject(types);
            chosen.SetInt(type);
            types->GetEventHandler()->ProcessEvent(chosen);
            // Not turned: the check box may keep an earlier test's choice.
            dialog.GetRotationCheck()->SetValue(false);
            for (const auto& [field, text] : {std::pair{dialog.GetFileEdit(), name.c_str()},
                                              std::pair{dialog.GetScaleEdit(), scale}}) {
                ClickScreen(ScreenCentre(*field));
                field->SelectAll();
                TypeText(text);
            }
            EXPECT_EQ(Utf8Of(dialog.GetFileEdit()->GetValue()), name);
            ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK)));
        });
        // A toolkit's assertion stops the program in its message box.
        HangWatch watch("Файл > Экспорт в виде рисунка of " + name, 120);
        Command(ID_EXPORT_PICTURE);
    }

    // What a person does with a sheet once it is open: zooms in to 500 %,
    // drags both scroll bars to their ends, and exports the sheet as a
    // metafile through Экспорт > Рисунок.
    void ShowAndExportTheSheet(const wxString& emf)
    {
        CTavrinView* view = View();
        ASSERT_NE(view, nullptr);
        const CSize size = Sheet()->GetDetails().GetSheetSize();
        for (int step = 0; step < 6; ++step)
            Command(ID_ZOOM_IN);
        EXPECT_DOUBLE_EQ(view->GetActiveTransform()->GetZoomValue(), 4.5);
        for (const int orientation : {wxHORIZONTAL, wxVERTICAL}) {
            const wxScrollBar* bar = view->GetFolderFrame()->GetScrollBar(orientation);
            const int side = orientation == wxHORIZONTAL ? size.cx : size.cy;
            // The toolkit keeps a range of at least 1.
            EXPECT_EQ(bar->GetRange(), std::max(1LL, side + 2LL * (side / 10))) << orientation;
            view->Scroll(orientation, wxEVT_SCROLL_THUMBTRACK, bar->GetRange());
            // The window ends at the margin's end (a sheet smaller than the
            // window has nothing to scroll).
            if (bar->GetRange() > bar->GetThumbSize()) {
                EXPECT_EQ(bar->GetThumbPosition() + bar->GetThumbSize(), bar->GetRange()) << orientation;
            }
        }
        Sheet()->UnselectAll();
        ExportPictureAsMetafile(emf);
        // One pixel a design unit, with 2 more on every side.
        const EmfHeaderSizes header = ReadEmfHeader(emf);
        EXPECT_EQ(header.pixelsX, size.cx + 4LL);
        EXPECT_EQ(header.pixelsY, size.cy + 4LL);
        EXPECT_NEAR(header.micrometresX, (size.cx + 4.0) * 25400 / 96, 1000);
        EXPECT_NEAR(header.micrometresY, (size.cy + 4.0) * 25400 / 96, 1000);
    }
};

// A picture file as ImageMagick reads it: grey, a byte a pixel, rows top to
// bottom; 0 x 0 when it cannot read it. Its limit on a side (16,384 pixels
// where the tests run) is raised by a policy in the folder.
struct GreyPicture {
    int width = 0, height = 0;
    std::string pixels;

    int At(int x, int y) const
    {
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
    }
    // The gaps in a line of pixels: those without ink in the column at x (or
    // the row at y) from one place along it to another, a pixel either side
    // counted; a line shorter than a pixel is all gap.
    int Gaps(bool column, int at, int from, int to) const
    {
        if (to < from)
            return 1;
        int gaps = 0;
        for (int i = from; i <= to; ++i) {
            bool dark = false;
            for (int d = -1; d <= 1; ++d) {
                const int x = column ? at + d : i, y = column ? i : at + d;
                dark = dark || (x >= 0 && y >= 0 && x < width && y < height && At(x, y) < 128);
            }
            gaps += dark ? 0 : 1;
        }
        return gaps;
    }
    // The share of white pixels from the column on.
    double WhiteShare(int fromColumn = 0) const
    {
        // Row by row through the bytes (At, spelt out): a picture here has up to 120 million pixels.
        std::size_t white = 0, all = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = bytes + static_cast<std::size_t>(y) * width;
            for (int x = fromColumn; x < width; ++x, ++all)
                white += row[x] > 200 ? 1 : 0;
        }
        return all ? static_cast<double>(white) / all : 0;
    }
};

GreyPicture ReadWithImageMagick(const wxString& path, const TempFolder& folder)
{
    const wxString policies = folder.File(wxS("magick"));
    if (!wxDirExists(policies)) {
        wxMkdir(policies);
        WriteBytes(policies + wxS("/policy.xml"), "<policymap>\n"
                                                  "  <policy domain=\"resource\" name=\"width\" value=\"10MP\"/>\n"
                                                  "  <policy domain=\"resource\" name=\"height\" value=\"10MP\"/>\n"
                                                  "  <policy domain=\"resource\" name=\"area\" value=\"1GP\"/>\n"
                                                  "</policymap>\n");
    }
    const wxString grey = folder.File(wxS("read.pgm"));
    wxRemoveFile(grey);
    wxExecuteEnv environment;
    wxGetEnvMap(&environment.env);
    environment.env[wxS("MAGICK_CONFIGURE_PATH")] = policies;
    wxArrayString output, errors;
    GreyPicture picture;
    if (wxExecute(wxS("convert ") + path + wxS(" -colorspace Gray -depth 8 ") + grey, output, errors,
                  wxEXEC_SYNC | wxEXEC_NODISABLE, &environment) != 0)
        return picture;
    // "P5", the width, the height, the largest value, one blank, the pixels.
    const std::string bytes = ReadBytes(grey);
    std::istringstream header(bytes);
    std::string magic;
    int largest = 0;
    header >> magic >> picture.width >> picture.height >> largest;
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (!header || magic != "P5" || largest != 255 || bytes.size() < static_cast<std::size_t>(header.tellg()) + 1 + count)
        return GreyPicture();
    picture.pixels = bytes.substr(static_cast<std::size_t>(header.tellg()) + 1, count);
    return picture;
}

// The first bytes of a file of each raster type.
std::string RasterMagic(const wxString& extension)
{
    if (extension == wxS(".bmp"))
        return "BM";
    if (extension == wxS(".jpg"))
        return "\xFF\xD8";
    if (extension == wxS(".gif"))
        return "GIF8";
    return "\x89PNG";
}

// A picture of the whole sheet of sheetSize at zoom (pixels a design unit):
// its size, mostly white (past 32,767 pixels too), and the frame's outer line
// along each of the four sides without a gap. The line runs from the sheet's
// corner to its size less 2 units; the picture starts 2 units before it.
void ExpectTheWholeSheet(const GreyPicture& picture, CSize sheetSize, double zoom)
{
    ASSERT_EQ(picture.width, static_cast<int>((sheetSize.cx + 4) * zoom));
    ASSERT_EQ(picture.height, static_cast<int>((sheetSize.cy + 4) * zoom));
    EXPECT_GT(picture.WhiteShare(), 0.5) << "mostly white";
    if (picture.width > 32768) {
        EXPECT_GT(picture.WhiteShare(32768), 0.5) << "mostly white past 32,767 pixels";
    }
    const int left = std::lround(2 * zoom), top = left;
    const int right = std::lround(sheetSize.cx * zoom), bottom = std::lround(sheetSize.cy * zoom);
    const int inset = std::lround(4 * zoom);
    EXPECT_EQ(picture.Gaps(true, left, top + inset, bottom - inset), 0) << "the frame's left edge";
    EXPECT_EQ(picture.Gaps(true, right, top + inset, bottom - inset), 0) << "the frame's right edge";
    EXPECT_EQ(picture.Gaps(false, top, left + inset, right - inset), 0) << "the frame's top edge";
    EXPECT_EQ(picture.Gaps(false, bottom, left + inset, right - inset), 0) << "the frame's bottom edge";
}

std::vector<std::string> SizeMessageTexts(const pelmar::MessageCapture& messages)
{
    std::vector<std::string> texts;
    for (const auto& message : messages.Messages())
        texts.push_back(Utf8Of(message.text));
    return texts;
}

}  // namespace

// A damaged or hand-edited design, of either form, whose sheet is wider or
// taller than 10 m, or smaller than 2 mm, opens with each such side at the
// nearest one the page size dialog takes, and the load's report names the
// side, the file's value and the dialog's range. The sides the dialog takes
// are kept as read, and so is a sheet without a page (0 x 0).
TEST_F(SheetSizeLimits, ADesignFileWithASheetOutsideThePageDialogsSizesOpensInsideThemAndSaysSo)
{
    const std::string wide = "Ширина листа в файле, 429496729.4 мм, вне пределов от 2 до 10000 мм; лист открыт "
                             "шириной 10000 мм.";
    const struct {
        const char* name;
        std::string bytes;
        CSize size;
        std::vector<std::string> messages;
    } cases[] = {
        {"filter.dsn", ExampleWithSize("filter.dsn", "<Size width='2147483647' height='1050'/>"), {kLargest, 1050}, {wide}},
        {"amplifier.dsn", ExampleWithSize("amplifier.dsn", "<Size width='2147483647' height='1050'/>"),
         {kLargest, 1050}, {wide, wide}},  // each of its two sheets
        {"opamp.dsn", ExampleWithSize("opamp.dsn", "<Size width='1485' height='99999999999'/>"), {1485, kLargest},
         {"Высота листа в файле, 19999999999.8 мм, вне пределов от 2 до 10000 мм; лист открыт высотой 10000 мм."}},
        {"negative.dsn", ExampleWithSize("filter.dsn", "<Size width='-2147483648' height='-1'/>"), {kSmallest, kSmallest},
         {"Ширина листа в файле, -429496729.6 мм, вне пределов от 2 до 10000 мм; лист открыт шириной 2 мм.",
          "Высота листа в файле, -0.2 мм, вне пределов от 2 до 10000 мм; лист открыт высотой 2 мм."}},
        {"minus-100.dsn", ExampleWithSize("filter.dsn", "<Size width='-100' height='-100'/>"), {kSmallest, kSmallest},
         {"Ширина листа в файле, -20 мм, вне пределов от 2 до 10000 мм; лист открыт шириной 2 мм.",
          "Высота листа в файле, -20 мм, вне пределов от 2 до 10000 мм; лист открыт высотой 2 мм."}},
        {"just-under.dsn", ExampleWithSize("filter.dsn", "<Size width='9' height='0'/>"), {kSmallest, kSmallest},
         {"Ширина листа в файле, 1.8 мм, вне пределов от 2 до 10000 мм; лист открыт шириной 2 мм.",
          "Высота листа в файле, 0 мм, вне пределов от 2 до 10000 мм; лист открыт высотой 2 мм."}},
        {"smallest.dsn", ExampleWithSize("filter.dsn", "<Size width='10' height='10'/>"), {kSmallest, kSmallest}, {}},
        {"no-page.dsn", ExampleWithSize("filter.dsn", "<Size width='0' height='0'/>"), {0, 0}, {}},
        {"largest.dsn", ExampleWithSize("filter.dsn", "<Size width='50000' height='50000'/>"), {kLargest, kLargest}, {}},
        {"legacy.dsn", LegacySizedDesign(2147483647, -5), {kLargest, kSmallest},
         {wide, "Высота листа в файле, -1 мм, вне пределов от 2 до 10000 мм; лист открыт высотой 2 мм."}},
        {"legacy-just-over.dsn", LegacySizedDesign(50001, 1050), {kLargest, 1050},
         {"Ширина листа в файле, 10000.2 мм, вне пределов от 2 до 10000 мм; лист открыт шириной 10000 мм."}},
        {"legacy-largest.dsn", LegacySizedDesign(50000, 1050), {kLargest, 1050}, {}},
        {"legacy-no-page.dsn", LegacySizedDesign(0, 0), {0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File(wxString::FromUTF8(c.name));
        WriteBytes(path, c.bytes);
        {
            pelmar::MessageCapture messages;
            ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
            Idle();
            EXPECT_EQ(SizeMessageTexts(messages), c.messages);
            for (const auto& message : messages.Messages())
                EXPECT_EQ(message.flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
        }
        ASSERT_NE(Sheet(), nullptr);
        EXPECT_EQ(Utf8Of(Current()->GetFilename()), Utf8Of(path));
        EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), c.size);
        ShowAndExportTheSheet(folder.File(wxString::FromUTF8(c.name) + wxS(".emf")));
        CloseWithoutSaving();
    }
}

// Файл > Параметры страницы with a side typed past 10 m (as millimetres, the
// dialog's unit): OK refuses it with a message naming the field and the range,
// the field takes the focus and the dialog stays open. The largest sheet is
// taken, and the view and the picture export work on it.
TEST_F(SheetSizeLimits, ThePageSizeDialogRefusesASidePastTheLargestSheet)
{
    const struct {
        const char* typed;
        bool refused;
    } steps[] = {
        {"429496729", true},    // times 5 was an int's largest
        {"99999999999", true},  // past any int
        {"10001", true},
        {"10000", false},
    };
    const CSize before = Sheet()->GetDetails().GetSheetSize();
    for (const auto& s : steps) {
        // Typed into the width (the height 200 mm), then into the height
        // (the width at the largest); the largest is taken into the width.
        for (const bool intoHeight : {false, true}) {
            if (intoHeight && !s.refused)
                continue;
            SCOPED_TRACE(std::string(s.typed) + (intoHeight ? " into the height" : " into the width"));
            pelmar::MessageCapture messages;
            DialogOnScreen<CDlgPageSizeBox> answer([&](CDlgPageSizeBox& dialog) {
                auto* typedInto = Control<wxTextCtrl>(dialog, intoHeight ? CDlgPageSizeBox::kHeight : CDlgPageSizeBox::kWidth);
                auto* other = Control<wxTextCtrl>(dialog, intoHeight ? CDlgPageSizeBox::kWidth : CDlgPageSizeBox::kHeight);
                ClickScreen(ScreenCentre(*other));
                other->SelectAll();
                TypeText(intoHeight ? "10000" : "200");
                ClickScreen(ScreenCentre(*typedInto));
                typedInto->SelectAll();
                TypeText(s.typed);
                EXPECT_EQ(Utf8Of(typedInto->GetValue()), s.typed);
                ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK)));
                if (!s.refused) {
                    EXPECT_TRUE(SizeMessageTexts(messages).empty());
                    return;
                }
                ASSERT_EQ(messages.Messages().size(), 1u);
                EXPECT_EQ(Utf8Of(messages.Messages()[0].text), std::string("Размер, поле «") +
                                                                (intoHeight ? "Высота" : "Ширина") +
                                                                "»: введите целое число от 2 до 10000.");
                EXPECT_EQ(messages.Messages()[0].flags & MB_ICONINFORMATION, MB_ICONINFORMATION);
                EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
                EXPECT_EQ(wxWindow::FindFocus(), typedInto);
                ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_CANCEL)));
            });
            Command(ID_PAGE_SIZE);
            if (s.refused) {
                EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), before);
                EXPECT_EQ(CTavrinRegistry::GetPageSize(), CPoint(before.cx, before.cy));
            }
        }
    }
    EXPECT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(kLargest, 1000));
    EXPECT_EQ(CTavrinRegistry::GetPageSize(), CPoint(kLargest, 1000));
    ShowAndExportTheSheet(folder.File(wxS("largest.emf")));
}

// Файл > Параметры страницы, 10000 x 30 mm, then Файл > Экспорт в виде
// рисунка in every raster type, colour and black and white, at 100 %: each
// file is 50,004 x 154 pixels, wider than the toolkit's bitmaps draw, and
// ImageMagick reads it with the sheet's frame where it lies, past 32,767
// pixels too. At 200 % the 24-bit PNG is right as well, while JPEG and GIF,
// whose files hold no side that long, are refused before anything is written
// with a message naming the largest picture and its scale; a 10 m square
// sheet at 100 % (2.5 billion pixels) is refused so in any type. A 2 mm sheet
// at 1 % is a picture of a pixel. The toolkit complains of nothing meanwhile.
TEST_F(SheetSizeLimits, APictureWiderThanTheToolkitsBitmapsIsRightInEveryTypeOrRefusedNamingTheLargest)
{
    TypePageSize("10000", "30");
    const CSize wide(kLargest, 150);
    ASSERT_EQ(Sheet()->GetDetails().GetSheetSize(), wide);
    Sheet()->UnselectAll();
    const auto expectRefused = [&](const wxString& path, const std::string& reason,
                                   const pelmar::MessageCapture& messages) {
        EXPECT_EQ(SizeMessageTexts(messages),
                  std::vector<std::string>{"Ошибка экспорта рисунка в файл:\n" + Utf8Of(path) + " - " + reason});
        EXPECT_FALSE(wxFileName::FileExists(path)) << "nothing written";
    };
    // What the toolkit says while a picture is made.
    ToolkitMessages toolkit;
    const auto exportPicture = [&](int type, const wxString& path, const char* scale) {
        toolkit.Take();
        ExportPictureThroughTheDialog(type, path, scale);
        EXPECT_EQ(toolkit.Take(), std::vector<std::string>{}) << "the toolkit's complaints";
    };
    for (int type = 0; type < CDlgExportPNG::kTypeCount; ++type) {
        if (CDlgExportPNG::GetWriter(type) == CDlgExportPNG::Writer::Metafile)
            continue;
        SCOPED_TRACE(Utf8Of(CDlgExportPNG::GetTypeText(type)));
        const wxString extension = CDlgExportPNG::GetExtension(type);
        const wxString path = folder.File(wxString::Format("wide%d", type) + extension);
        pelmar::MessageCapture messages;
        exportPicture(type, path, "100");
        EXPECT_TRUE(SizeMessageTexts(messages).empty());
        EXPECT_EQ(ReadBytes(path).substr(0, RasterMagic(extension).size()), RasterMagic(extension));
        ExpectTheWholeSheet(ReadWithImageMagick(path, folder), wide, 1);
    }
    {
        const wxString path = folder.File(wxS("wide200.png"));
        pelmar::MessageCapture messages;
        exportPicture(2, path, "200");
        EXPECT_TRUE(SizeMessageTexts(messages).empty());
        ExpectTheWholeSheet(ReadWithImageMagick(path, folder), wide, 2);
    }
    const struct {
        int type;
        const char* reason;
    } refusals[] = {
        {3, "рисунок слишком велик (100008 × 308 точек); наибольший — 65005 × 200 точек, при масштабе 130 %"},
        {4, "рисунок слишком велик (100008 × 308 точек); наибольший — 65505 × 201 точек, при масштабе 131 %"},
    };
    for (const auto& r : refusals) {
        const wxString path = folder.File(wxS("wide200") + CDlgExportPNG::GetExtension(r.type));
        pelmar::MessageCapture messages;
        exportPicture(r.type, path, "200");
        expectRefused(path, r.reason, messages);
    }

    TypePageSize("10000", "10000");
    ASSERT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(kLargest, kLargest));
    // Each writer: wx's handlers and the palette PNG's own.
    for (const int type : {0, 1}) {
        SCOPED_TRACE(Utf8Of(CDlgExportPNG::GetTypeText(type)));
        const wxString path = folder.File(wxString::Format("square%d", type) + CDlgExportPNG::GetExtension(type));
        pelmar::MessageCapture messages;
        exportPicture(type, path, "100");
        expectRefused(path, "рисунок слишком велик (50004 × 50004 точек); наибольший — 10000 × 10000 точек, при "
                            "масштабе 20 %", messages);
    }

    TypePageSize("2", "2");
    ASSERT_EQ(Sheet()->GetDetails().GetSheetSize(), CSize(kSmallest, kSmallest));
    {
        const wxString path = folder.File(wxS("smallest.png"));
        pelmar::MessageCapture messages;
        exportPicture(2, path, "1");
        EXPECT_TRUE(SizeMessageTexts(messages).empty());
        const GreyPicture picture = ReadWithImageMagick(path, folder);
        EXPECT_EQ(picture.width, 1);
        EXPECT_EQ(picture.height, 1);
    }
}

// A wire of an older binary file 440 km long opens as the widest a design
// file takes, 200 m, and the report says so. Правка > Выделить все and
// Копировать over it: the objects go to the clipboard and paste back the same;
// a PNG of it is refused before anything is written, naming its size (the
// pictures of a selection an int cannot count are refused by the same road).
TEST_F(SheetSizeLimits, ACopyOfTheWidestSelectionPastesBackAndItsPictureIsRefusedByName)
{
    std::string legacy = LegacySizedDesign(1485, 1050);
    legacy.pop_back();  // the end record, put back behind the wide wire
    legacy += std::string(1, '\x13') + Int32(-1100000000) + Int32(50) + Int32(1100000000) + Int32(50);
    legacy += std::string(1, '\0');
    const wxString path = folder.File(wxS("wide.dsn"));
    WriteBytes(path, legacy);
    {
        pelmar::MessageCapture messages;
        ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
        Idle();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  U("В файле есть точки дальше 100 м от начала листа; они взяты на расстоянии 100 м."));
    }
    CTavrinDoc* source = Sheet();
    ASSERT_NE(source, nullptr);
    Command(ID_SELECT_ALL);
    ASSERT_TRUE(source->HasSelection());
    {
        pelmar::MessageCapture messages;
        Command(ID_COPY);
        EXPECT_TRUE(SizeMessageTexts(messages).empty());
    }
    {
        wxClipboardLocker open;
        ASSERT_FALSE(!open);
        EXPECT_TRUE(wxTheClipboard->IsSupported(CStreamClipboard::DesignFormat()));
    }
    {
        // A selection is never drawn below 100 %: no scale makes its picture.
        pelmar::MessageCapture messages;
        const wxString png = folder.File(wxS("wide.png"));
        ExportPictureThroughTheDialog(2, png, "50");
        const CDoubleRect area = CSheetPicture(*source).GetArea(CSheetPicture::kMargin);
        EXPECT_EQ(area.right - area.left, 1000035.0);
        const std::string expected = "Ошибка экспорта рисунка в файл:\n" + Utf8Of(png) +
                                     " - рисунок слишком велик (1000035 × " +
                                     std::to_string(std::lround(area.bottom - area.top)) +
                                     " точек); наибольший — 100000000 точек, не более 1000000 точек по стороне";
        EXPECT_EQ(SizeMessageTexts(messages), std::vector<std::string>{expected});
        EXPECT_FALSE(wxFileName::FileExists(png));
    }

    const std::size_t count = source->GetObjectCount();
    ASSERT_NE(Manager().CreateDocument(wxString(), wxDOC_NEW), nullptr);
    Idle();
    CTavrinDoc* target = Sheet();
    ASSERT_NE(target, source);
    Command(ID_PASTE);
    EXPECT_EQ(target->GetObjectCount(), count);
    // A click drops what the block tool carries, where it is.
    ASSERT_NE(target->GetTool(), nullptr);
    ASSERT_EQ(target->GetTool()->GetKind(), KIND_BLOCK_TOOL);
    target->GetTool()->OnLButtonDown({0, 0}, {0, 0});
    bool found = false;
    for (const CDrawingObject* object : target->GetObjects())
        found = found || (std::abs(object->b.x - object->a.x) == 1e6 && object->b.y == object->a.y);
    EXPECT_TRUE(found) << "the wide wire pasted whole";
}
