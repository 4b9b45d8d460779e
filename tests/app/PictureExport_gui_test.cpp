// Picture export as a person uses it: the options dialog (stored choices, the
// file's extension following the type, the scale and turn offered where they
// apply, a refused scale, asking before a file is replaced), the menu command
// through the dialog, and every picture type of the example designs checked
// by ImageMagick's identify.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <map>

#include "EditorWindows.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/windows/TavrinView.h"
#include "model/EmfFormat.h"
#include "model/ImageMetafile.h"
#include "model/TavrinRegistry.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"

namespace {

class PictureExportTest : public EditorWindowsTest {
protected:
    // Opens the program's key and deletes the three export values, so each test starts from the
    // dialog's defaults unless it writes a value first.
    void SetUp() override
    {
        CRegistry::OpenProgramKey();
        for (const char* name : {RegistryValue::BitmapType, RegistryValue::BitmapScaling, RegistryValue::BitmapRotation})
            RegDeleteValue(name);
    }
    // Every written file goes into the scratch folder; Path names a file inside it.
    wxString Path(const wxString& name) const { return m_folder.File(name); }

    TempFolder m_folder;
};

// identify's answer for a file: "format width height type".
wxString Identify(const wxString& path)
{
    wxArrayString output, errors;
    // Only the first output line is kept. A nonzero exit or empty output becomes "unreadable",
    // which matches no expected prefix.
    const wxString command = "identify -format \"%m %w %h %[type]\" " + path;
    if (wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0 || output.empty())
        return "unreadable";
    return output[0];
}

// The colour type of a PNG file as written (2 = 24-bit colour, 3 = palette).
int PngColourType(const wxString& path)
{
    wxFile file(path);
    // A PNG starts with the 8-byte signature, then the IHDR chunk's length, type, width, height
    // and bit depth, so byte 25 is the colour type; a file shorter than 26 bytes gives -1.
    unsigned char header[26] = {};
    return file.Read(header, sizeof header) == sizeof header ? header[25] : -1;
}

// Bits per pixel of a BMP file.
int BmpBitCount(const wxString& path)
{
    wxFile file(path);
    // The 14-byte file header and the info header's size, width, height and planes come first, so
    // bytes 28 and 29 hold the little-endian bit count; a file shorter than 30 bytes gives -1.
    unsigned char header[30] = {};
    return file.Read(header, sizeof header) == sizeof header ? header[28] | header[29] << 8 : -1;
}

}  // namespace

TEST(PictureExportNames, DefaultNameAndExtensions)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A last path part with no extension falls back to output.png like an empty name, even when a
    // folder name has a dot. Only the last extension is swapped, so amp.v2 keeps its inner dot.
    const Case defaults[] = {{"", "output.png"},
                             {"/home/u/amp.dsn", "/home/u/amp.png"},
                             {"/home/u/amp.v2.dsn", "/home/u/amp.v2.png"},
                             {"/home/u.v/amp", "output.png"}};
    for (const Case& c : defaults)
        EXPECT_EQ(CDlgExportPNG::DefaultFileName(c.in), c.out) << c.in;
    // Types 0 to 5 are BMP, palette PNG, colour PNG, JPEG, GIF and EMF, and 6 to 11 repeat them in
    // black and white, which is why later tests use type % 6.
    const char* extensions[] = {".bmp", ".png", ".png", ".jpg", ".gif", ".emf",
                                ".bmp", ".png", ".png", ".jpg", ".gif", ".emf"};
    for (int type = 0; type < CDlgExportPNG::kTypeCount; ++type) {
        EXPECT_EQ(CDlgExportPNG::GetExtension(type), extensions[type]) << type;
        EXPECT_EQ(CDlgExportPNG::IsBlackAndWhite(type), type >= 6) << type;
    }
    // Types outside 0 to 11 on either side fall back to the PNG extension, and a name without an
    // extension stays without one.
    EXPECT_EQ(CDlgExportPNG::GetExtension(12), ".png");
    EXPECT_EQ(CDlgExportPNG::GetExtension(-1), ".png");
    EXPECT_EQ(CDlgExportPNG::ReplaceExtension("picture", ".emf"), "picture");
}

// The dialog starts from the stored choices, the file takes each type's
// extension, the scale is offered for raster types and the turn for the
// palette PNG; a bad scale and a refused replacement keep it open; a
// confirmed one stores the choices.
TEST_F(PictureExportTest, DialogFollowsTheTypeAndChecksBeforeWriting)
{
    // The stored type 5 (colour EMF) and scale 250 must appear in a fresh dialog. The dialog must
    // also switch output.png's extension to .emf and disable the scale for the metafile.
    RegWriteInt(RegistryValue::BitmapType, 5);
    RegWriteInt(RegistryValue::BitmapScaling, 250);
    CDlgExportPNG dialog(s_frame, "output.png");
    EXPECT_EQ(dialog.GetTypeCombo()->GetSelection(), 5);
    EXPECT_EQ(dialog.GetFileEdit()->GetValue(), "output.emf");
    EXPECT_EQ(dialog.GetScaleEdit()->GetValue(), "250");
    EXPECT_FALSE(dialog.GetScaleEdit()->IsEnabled());
    EXPECT_EQ(dialog.GetTypeCombo()->GetString(5), wxString::FromUTF8("Цветной EMF"));

    struct Case {
        int type;
        const char* file;
        bool scale;
        bool turn;
    };
    // After UpdateControls the file name follows the selected type. Only raster types enable the
    // scale, and only the palette PNG types, 1 and 7, enable the turn.
    const Case cases[] = {{0, "output.bmp", true, false}, {1, "output.png", true, true},
                          {3, "output.jpg", true, false}, {7, "output.png", true, true},
                          {10, "output.gif", true, false}, {11, "output.emf", false, false}};
    for (const Case& c : cases) {
        dialog.GetTypeCombo()->SetSelection(c.type);
        dialog.UpdateControls();
        EXPECT_EQ(dialog.GetFileEdit()->GetValue(), c.file) << c.type;
        EXPECT_EQ(dialog.GetScaleEdit()->IsEnabled(), c.scale) << c.type;
        EXPECT_EQ(dialog.GetRotationCheck()->IsEnabled(), c.turn) << c.type;
    }

    dialog.GetTypeCombo()->SetSelection(1);
    dialog.UpdateControls();
    dialog.GetRotationCheck()->SetValue(true);
    dialog.GetFileEdit()->ChangeValue(Path("sheet.png"));
    // Each refused scale must raise exactly one message and return false without storing anything:
    // below 1, above 1000, not a number, or empty. MessageCapture collects the message instead of
    // showing it.
    for (const char* bad : {"0", "1001", "abc", ""}) {
        pelmar::MessageCapture messages;
        dialog.GetScaleEdit()->ChangeValue(bad);
        EXPECT_FALSE(dialog.Confirm()) << bad;
        ASSERT_EQ(messages.Messages().size(), 1u) << bad;
        EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8("Поле «Масштаб»: введите целое число от 1 до 1000."));
    }
    EXPECT_EQ(RegReadInt(RegistryValue::BitmapType, -1), 5) << "nothing stored while refused";

    dialog.GetScaleEdit()->ChangeValue("150");
    // An existing file makes Confirm ask before replacing it. Answering IDNO keeps the dialog
    // open; IDYES lets it finish.
    wxFile(Path("sheet.png"), wxFile::write).Write("old", 3);
    {
        pelmar::MessageCapture no(IDNO);
        EXPECT_FALSE(dialog.Confirm());
        ASSERT_EQ(no.Messages().size(), 1u);
        EXPECT_TRUE(no.Messages()[0].text.Contains(wxString::FromUTF8("уже существует")));
    }
    {
        pelmar::MessageCapture yes(IDYES);
        EXPECT_TRUE(dialog.Confirm());
    }
    EXPECT_EQ(dialog.GetType(), 1);
    EXPECT_EQ(dialog.GetScale(), 150);
    EXPECT_TRUE(dialog.GetRotation());
    EXPECT_EQ(dialog.GetFileName(), Path("sheet.png"));
    // The choices are stored only after the confirmed replace: type 1, scale 150 and the turn.
    EXPECT_EQ(RegReadInt(RegistryValue::BitmapType, -1), 1);
    EXPECT_EQ(RegReadInt(RegistryValue::BitmapScaling, -1), 150);
    EXPECT_TRUE(RegReadBool(RegistryValue::BitmapRotation, false));
}

// The menu command runs the dialog on the design's name and writes the picture.
TEST_F(PictureExportTest, MenuCommandWritesThePicture)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    // Type 2 is the colour PNG, so the written file must have PNG colour type 2.
    RegWriteInt(RegistryValue::BitmapType, 2);
    const wxString target = Path("filter.png");
    wxString offered;
    // The menu command shows the dialog modally and returns only after it closes. The answer is
    // therefore queued with CallAfter so it runs inside the dialog's event loop: it records the
    // offered name, sets the target and a scale of 50, and sends OK.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDlgExportPNG*>(window)) {
                offered = dialog->GetFileEdit()->GetValue();
                dialog->GetFileEdit()->ChangeValue(target);
                dialog->GetScaleEdit()->ChangeValue("50");
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(dialog);
                dialog->GetEventHandler()->ProcessEvent(ok);
            }
    });
    // The command's update-UI handler has to report it enabled before the command itself is sent.
    wxUpdateUIEvent update(ID_EXPORT_PICTURE);
    view->ProcessEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    wxCommandEvent command(wxEVT_MENU, ID_EXPORT_PICTURE);
    view->ProcessEvent(command);
    EXPECT_TRUE(offered.EndsWith("filter.png")) << offered;
    ASSERT_TRUE(wxFileName::FileExists(target));
    const CSize size = view->GetCurrentSheet()->GetDetails().GetSheetSize();
    // At scale 50 the picture is the sheet plus 4 dots each way, halved: a 1000 by 700 sheet gives
    // 502 by 352.
    EXPECT_TRUE(Identify(target).StartsWith(wxString::Format("PNG %d %d ", (size.cx + 4) / 2, (size.cy + 4) / 2)))
        << Identify(target);
    EXPECT_EQ(PngColourType(target), 2);
}

// The enhanced metafile carries the title of the sheet's title block as its
// description: after the header's fixed part, UTF-16 ended by two nulls.
TEST_F(PictureExportTest, TheMetafileIsDescribedByTheSheetsTitle)
{
    CTavrinView* view = OpenExample("filter.dsn");
    ASSERT_TRUE(view);
    CTavrinDoc& sheet = *view->GetCurrentSheet();
    sheet.UnselectAll();
    // A title set in one case stays on the sheet for the next. The empty title must leave both the
    // description's length and offset at zero.
    const struct {
        const char* title;  // null: as the example has it
        const char* description;
    } cases[] = {
        {nullptr, "RC-фильтр"},
        {"Усилитель \xF0\x9D\x84\x9E 2", "Усилитель \xF0\x9D\x84\x9E 2"},  // beyond 16 bits: a surrogate pair
        {"", nullptr},  // no title, no description
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description ? c.description : "(none)");
        if (c.title)
            sheet.GetDetails().SetTitle(wxString::FromUTF8(c.title));
        RegWriteInt(RegistryValue::BitmapType, 5);
        const wxString target = Path("filter.emf");
        // Removing the earlier file means FileExists proves this run wrote it, and Confirm finds
        // nothing to ask about replacing.
        if (wxFileExists(target))
            wxRemoveFile(target);
        wxTheApp->CallAfter([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CDlgExportPNG*>(window)) {
                    dialog->GetFileEdit()->ChangeValue(target);
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    ok.SetEventObject(dialog);
                    dialog->GetEventHandler()->ProcessEvent(ok);
                }
        });
        wxCommandEvent command(wxEVT_MENU, ID_EXPORT_PICTURE);
        view->ProcessEvent(command);
        ASSERT_TRUE(wxFileName::FileExists(target));
        wxFile file(target);
        std::vector<BYTE> bytes(static_cast<size_t>(file.Length()));
        ASSERT_EQ(file.Read(bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        CImageMetafile played;
        played.SetData(bytes);
        EXPECT_TRUE(played.IsReadable());
        ASSERT_GT(bytes.size(), 108u);
        // In the EMF header, offset 4 holds the header size, 60 the description's length in UTF-16
        // units, and 64 its offset.
        const std::uint32_t headerSize = emf::ReadU32(bytes.data() + 4);
        const std::uint32_t count = emf::ReadU32(bytes.data() + 60), offset = emf::ReadU32(bytes.data() + 64);
        if (!c.description) {
            EXPECT_EQ(count, 0u);
            EXPECT_EQ(offset, 0u);
            continue;
        }
        // The description must start after the 108 bytes of fixed header fields and end inside the
        // header.
        ASSERT_GE(offset, 108u);
        ASSERT_LE(offset + 2 * count, headerSize);
        std::u16string units;
        for (std::uint32_t i = 0; i < count; ++i)
            units.push_back(static_cast<char16_t>(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8));
        ASSERT_GE(units.size(), 2u);
        EXPECT_EQ(units.substr(units.size() - 2), std::u16string(2, u'\0'));
        units.resize(units.size() - 2);
        EXPECT_EQ(wxString(reinterpret_cast<const char*>(units.data()), wxMBConvUTF16LE(), units.size() * 2),
                  wxString::FromUTF8(c.description));
    }
}

// Every type of every example: identify reads each raster file with the
// picture's size and colour kind; the metafile's frame is the sheet's.
TEST_F(PictureExportTest, ExamplesInEveryTypeOpenInIdentify)
{
    for (const char* example : {"amplifier.dsn", "filter.dsn", "opamp.dsn"}) {
        CTavrinView* view = OpenExample(example);
        ASSERT_TRUE(view) << example;
        CTavrinDoc& sheet = *view->GetCurrentSheet();
        sheet.UnselectAll();
        const CSize size = sheet.GetDetails().GetSheetSize();
        // The expected raster size at scale 50 is the sheet size plus 4, halved, as in the menu
        // test.
        const int w = (size.cx + 4) / 2, h = (size.cy + 4) / 2;
        pelmar::MessageCapture messages;
        for (int type = 0; type < CDlgExportPNG::kTypeCount; ++type) {
            SCOPED_TRACE(testing::Message() << example << " type " << type);
            const wxString path = Path(wxString::Format("%d", type) + CDlgExportPNG::GetExtension(type));
            // Exports directly through ExportSheetPicture at scale 50 with no turn, without the
            // dialog.
            ASSERT_TRUE(ExportSheetPicture(sheet, type, path, 50, false));
            const bool mono = CDlgExportPNG::IsBlackAndWhite(type);
            const wxString format[] = {"BMP", "PNG", "PNG", "JPEG", "GIF", "EMF"};
            // Metafiles are checked by playing them and by the header's szlDevice size at offsets
            // 72 and 76. That size must be the unscaled sheet plus 4 even though the export asked
            // for 50.
            if (type % 6 == 5) {
                CImageMetafile played;
                wxFile file(path);
                std::vector<BYTE> bytes(static_cast<size_t>(file.Length()));
                file.Read(bytes.data(), bytes.size());
                played.SetData(bytes);
                EXPECT_TRUE(played.IsReadable());
                ASSERT_GT(bytes.size(), 80u);
                EXPECT_EQ(emf::ReadU32(bytes.data() + 72), static_cast<std::uint32_t>(size.cx + 4));
                EXPECT_EQ(emf::ReadU32(bytes.data() + 76), static_cast<std::uint32_t>(size.cy + 4));
                continue;
            }
            // identify reads the file at the picture's size and says whether it
            // holds any colour; the headers say how the colours are stored.
            const wxString answer = Identify(path);
            EXPECT_TRUE(answer.StartsWith(format[type % 6])) << answer;
            EXPECT_TRUE(answer.Contains(wxString::Format(" %d %d ", w, h))) << answer;
            // The last field is identify's %[type], the colour kind.
            const wxString kind = answer.AfterLast(' ');
            if (mono) {
                // identify names a grey palette of a GIF a palette.
                EXPECT_TRUE(kind == "Grayscale" || kind == "Bilevel" || (type % 6 == 4 && kind == "Palette"))
                    << answer;
            } else {
                EXPECT_TRUE(kind == "TrueColor" || kind == "Palette") << answer;
            }
            // Storage is checked per format: 24-bit BMP, PNG colour type 3 for palette types 1 and
            // 7, and colour type 2 for types 2 and 8. JPEG and GIF get no header check.
            switch (type % 6) {
            case 0:
                EXPECT_EQ(BmpBitCount(path), 24);
                break;
            case 1:
                EXPECT_EQ(PngColourType(path), 3);
                break;
            case 2:
                EXPECT_EQ(PngColourType(path), 2);
                break;
            default:
                break;
            }
        }
        // Any message raised during one example's twelve exports fails the test.
        EXPECT_TRUE(messages.Messages().empty());
    }
}
