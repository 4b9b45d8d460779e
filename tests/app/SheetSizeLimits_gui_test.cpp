// Sheet sizes and pictures past what the program draws, on each road they come
// in by: a design file of either form opened from the menu's document manager,
// the page size dialog typed into, and a copy of a selection wider than an
// int. A sheet side outside 0 to 10 m is refused where it enters and said so;
// the view at 500 %, its scroll bars, the picture export and the clipboard then
// work on what the program draws.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "DialogControls.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "SettingsSnapshot.h"
#include "Utf8Text.h"
#include "app/widgets/DlgExportPNG.h"
#include "app/widgets/DlgPageSizeBox.h"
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
                ClickScreen(ScreenCentre(*other), 100);
                other->SelectAll();
                TypeText(intoHeight ? "10000" : "200", 100);
                ClickScreen(ScreenCentre(*typedInto), 100);
                typedInto->SelectAll();
                TypeText(s.typed, 200);
                EXPECT_EQ(Utf8Of(typedInto->GetValue()), s.typed);
                ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_OK)), 200);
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
                ClickScreen(ScreenCentre(*dialog.FindWindow(wxID_CANCEL)), 200);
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

// Правка > Выделить все and Копировать over a wire whose ends lie further
// apart than an int counts: the objects go to the clipboard and paste back
// the same, but no picture of them is offered, for none that large can be
// made. Exporting the same selection says why, naming its size.
TEST_F(SheetSizeLimits, ACopyOfASelectionWiderThanAnIntOffersNoPicture)
{
    std::string text = ReadBytes(wxString(PELMAR_SOURCE_DIR) + wxS("/examples/opamp.dsn"));
    const std::size_t end = text.rfind("</Tavro>");  // the sheet's own, after its symbol definitions
    ASSERT_NE(end, std::string::npos);
    text.insert(end, "<WIRE a='-220000000.00000,10.00000' b='220000000.00000,10.00000'/>\n");
    const wxString path = folder.File(wxS("wide.dsn"));
    WriteBytes(path, text);
    ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
    Idle();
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
        EXPECT_FALSE(wxTheClipboard->IsSupported(wxDataFormat(wxS("image/emf"))));
        EXPECT_FALSE(wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)));
    }
    {
        pelmar::MessageCapture messages;
        const wxString emf = folder.File(wxS("wide.emf"));
        ExportPictureAsMetafile(emf);
        // The selection's box at one pixel a design unit, with the margins.
        const CDoubleRect area = CSheetPicture(*source).GetArea(CSheetPicture::kMargin);
        EXPECT_EQ(area.right - area.left, 2200000035.0);
        const std::string expected = "Ошибка экспорта рисунка в файл:\n" + Utf8Of(emf) +
                                     " - рисунок слишком велик (2200000035 × " +
                                     std::to_string(std::lround(area.bottom - area.top)) + " точек)";
        EXPECT_EQ(SizeMessageTexts(messages), std::vector<std::string>{expected});
        EXPECT_FALSE(wxFileName::FileExists(emf));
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
        found = found || (std::abs(object->b.x - object->a.x) == 2.2e9 && object->b.y == object->a.y);
    EXPECT_TRUE(found) << "the wide wire pasted whole";
}
