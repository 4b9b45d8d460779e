// Pictures on sheets: the object's fixed answers and both stored forms, inserting
// picture files (and the messages for the ones that cannot be taken), fitting the box,
// pasting, painting, and a design of pictures that saves and loads byte for byte.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "model/ImageJpeg.h"
#include "model/ImageMetafile.h"
#include "model/ListOfMetaFiles.h"
#include "model/ImagePNG.h"
#include "model/PictureSamples.h"
#include "objects/DrawMetaFile.h"
#include "objects/WiringTestSupport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"

using namespace wiring_test;
namespace ps = picture_samples;

namespace {

// Copies the bytes one for one into a std::string so that WriteBytes, which takes a string, can
// store binary picture data unchanged.
std::string AsString(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void WriteFile(const wxString& path, const std::vector<BYTE>& bytes) { WriteBytes(path, AsString(bytes)); }

// Looks the object's picture up in its sheet's design options by its id, narrowed to short. The
// tests treat a null result as "no picture behind this id".
CImage2* PictureOf(const CDrawMetaFile& object)
{
    return object.GetSheet()->GetOptions().FindPicture(static_cast<short>(object.GetPictureId()));
}

// A new object has a 100 by 100 box at 30,30, no picture, and placing 1.
TEST(DrawMetaFile, FixedAnswersAndNewObject)
{
    TestSheet s;
    CDrawMetaFile picture(&s.sheet);
    EXPECT_EQ(picture.GetKind(), 47);
    EXPECT_EQ(picture.GetToolCommandId(), DocumentedCommandId(ID_TOOL_RECTANGLE));
    EXPECT_FALSE(picture.HasProperties());
    wxString name;
    EXPECT_EQ(picture.GetName(name), wxS("MetaFile"));
    EXPECT_EQ(picture.a, CDoublePoint(30, 30));
    EXPECT_EQ(picture.b, CDoublePoint(130, 130));
    EXPECT_EQ(picture.GetPictureId(), CDrawMetaFile::kNoPicture);
    EXPECT_EQ(picture.placing, 1);
    // The XML form stores coordinates divided by 5, so 30 is written as 6.00000 and 130 as
    // 26.00000. kNoPicture is written as id -1.
    EXPECT_EQ(ElementOf(picture), "<METAFILE a='6.00000,6.00000' b='26.00000,26.00000' id='-1'/>\r\n");
}

TEST(DrawMetaFile, XmlAndLegacyFormsMapThePictureId)
{
    TestSheet s;
    CDesignOptions& options = s.sheet.GetOptions();
    // Two pictures as if read from a file under ids 7 and 9.
    options.GetPictureTable().ResetMapping();
    const short first = options.AddPicture(new CImagePNG, 7);
    const short second = options.AddPicture(new CImageJpeg, 9);
    ASSERT_NE(first, second);

    // The XML coordinates are multiplied back by 5: 2,4 becomes 10,20 and 10,20 becomes 50,100.
    // File id 9 resolves to the table id AddPicture returned for it.
    auto read = ReadXml("<METAFILE a='2.00000,4.00000' b='10.00000,20.00000' id='9'/>", &s.sheet);
    ASSERT_TRUE(read);
    auto& fromXml = static_cast<CDrawMetaFile&>(*read);
    EXPECT_EQ(fromXml.a, CDoublePoint(10, 20));
    EXPECT_EQ(fromXml.b, CDoublePoint(50, 100));
    EXPECT_EQ(fromXml.GetPictureId(), second);

    Bytes legacy;
    // The legacy record holds two points taken as they are, without the factor of 5, then a 16-bit
    // file id. Here id 7 maps to the PNG added under 7.
    legacy.Point(-5, 6).Point(100, 200).Int16(7);
    CStreamMemory stream;
    legacy.To(stream);
    auto fromLegacy = CObjectFactory::Get().LoadLegacy(47, &s.sheet, stream);
    ASSERT_TRUE(fromLegacy);
    auto& picture = static_cast<CDrawMetaFile&>(*fromLegacy);
    EXPECT_EQ(picture.a, CDoublePoint(-5, 6));
    EXPECT_EQ(picture.b, CDoublePoint(100, 200));
    EXPECT_EQ(picture.GetPictureId(), first);

    // A file id the file did not define shows the default entry (no picture).
    auto unknown = ReadXml("<METAFILE a='0,0' b='1,1' id='3'/>", &s.sheet);
    // Id 0 is the table's head, so an unmapped file id leaves the object without a real picture.
    EXPECT_EQ(static_cast<CDrawMetaFile&>(*unknown).GetPictureId(), 0);

    // A record cut short is an error of the file, not a half-read object.
    Bytes cut;
    // The id is written as a single byte instead of 16 bits, so the stream runs out one byte early
    // and the load throws instead of returning an object.
    cut.Point(1, 2).Point(3, 4).Byte(7);
    CStreamMemory cutStream;
    cut.To(cutStream);
    EXPECT_THROW(CObjectFactory::Get().LoadLegacy(47, &s.sheet, cutStream), CStreamException);
}

// Each file is imported onto a fresh sheet. The case table gives either the stored type name or
// the one message shown when the file is refused.
TEST(DrawMetaFile, ImportFileChoosesTheClassByExtension)
{
    TempFolder folder;
    const std::vector<BYTE> png = ps::MakePng(40, 30);
    const std::vector<BYTE> jpeg = ps::MakeJpeg(64, 48);
    const std::vector<BYTE> emf = ps::MakeEmf();
    WriteFile(folder.File(wxS("a.png")), png);
    WriteFile(folder.File(wxS("b.JPG")), jpeg);
    WriteFile(folder.File(wxS("c.jpe")), jpeg);
    WriteFile(folder.File(wxS("d.emf")), emf);
    WriteFile(folder.File(wxS("e.gif")), png);
    WriteFile(folder.File(wxS("noextension")), png);
    // The BMP and DIB files are stored as PNG, so their stored bytes differ from the file, and
    // those cases give no bytes to compare.
    WriteFile(folder.File(wxS("f.bmp")), ps::MakeBmp(24, 3, 2, {}, [](int x, int y) { return 0x102030u * (x + y); }));
    // The file has a BMP header start and nothing after it, which yields "Read error" rather than
    // the unknown-type message.
    WriteFile(folder.File(wxS("g.bmp")), std::vector<BYTE>{'B', 'M', 0, 0});
    WriteFile(folder.File(wxS("h.dib")), ps::MakeBmp(24, 3, 2, {}, [](int x, int) { return 0x405060u * x; }));
    // Half of a valid PNG, which can't be decoded and gets the damaged-file message.
    WriteFile(folder.File(wxS("cut.png")), std::vector<BYTE>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    // 200 filler bytes under an .emf name, refused with the same damaged-file message as the cut
    // PNG.
    WriteFile(folder.File(wxS("noise.emf")), std::vector<BYTE>(200, 0x41));

    struct Case {
        const char* file;
        const char* type;       // null: refused
        const char* message;    // what the user is told when refused
        const std::vector<BYTE>* bytes;
    } cases[] = {
        {"a.png", "PNG", nullptr, &png},
        {"b.JPG", "JPEG", nullptr, &jpeg},
        {"c.jpe", "JPEG", nullptr, &jpeg},
        {"d.emf", "METAFILE", nullptr, &emf},
        {"f.bmp", "PNG", nullptr, nullptr},
        {"e.gif", nullptr, "Unknown image file type", nullptr},
        {"noextension", nullptr, "Unknown image file type", nullptr},
        {"missing.png", nullptr, "Cannot open file", nullptr},
        {"missing.bmp", nullptr, "Unable to open image file", nullptr},
        {"g.bmp", nullptr, "Read error", nullptr},
        {"h.dib", "PNG", nullptr, nullptr},
        {"cut.png", nullptr, "В файле нет рисунка, который можно прочитать: файл поврежден или слишком велик", nullptr},
        {"noise.emf", nullptr, "В файле нет рисунка, который можно прочитать: файл поврежден или слишком велик", nullptr},
    };
    // A fresh sheet and message capture per case keep the picture count and messages of one case
    // from leaking into the next.
    for (const Case& c : cases) {
        TestSheet s;
        pelmar::MessageCapture messages;
        CDrawMetaFile picture(&s.sheet);
        // The count is taken before the import so that a refused file can be shown to add no table
        // entry.
        const int before = s.sheet.GetOptions().GetPictureTable().GetCount();
        const bool ok = picture.ImportFile(folder.File(wxString::FromUTF8(c.file)));
        SCOPED_TRACE(c.file);
        if (!c.type) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, wxString::FromUTF8(c.message));
            // A refused import must leave the picture table as it was, not add an empty or partial
            // entry.
            EXPECT_EQ(s.sheet.GetOptions().GetPictureTable().GetCount(), before);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_TRUE(messages.Messages().empty());
        CImage2* image = PictureOf(picture);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetTypeName(), wxString::FromUTF8(c.type));
        if (c.bytes) {
            // For PNG, JPEG and EMF files the stored data must be exactly the file's bytes.
            EXPECT_EQ(image->GetData(), *c.bytes);
        }
    }
}

// FitToPicture sets b from a and the picture's size, scaling so that the longer side is at most
// 500 units and keeping the proportions.
TEST(DrawMetaFile, FitToPictureKeepsSidesWithin500Units)
{
    struct Case {
        int width, height;   // pixels; 0: a metafile
        double w, h;         // box
    } cases[] = {{1000, 800, 500, 400}, {300, 2000, 75, 500}, {120, 90, 120, 90}, {0, 0, 100, 100}, {1001, 3, 500, 1}};
    for (const Case& c : cases) {
        TestSheet s;
        CDrawMetaFile picture(&s.sheet);
        // With a fixed at 10,20, the expected b is simply a plus the box size.
        picture.a = CDoublePoint(10, 20);
        std::unique_ptr<CImage2> image;
        if (c.width) {
            auto png = std::make_unique<CImagePNG>();
            // A flat picture compresses to little, so large sizes stay cheap.
            png->SetData(ps::MakePng(c.width, c.height, [](int, int) { return 0x336699u; }));
            image = std::move(png);
        } else {
            image = std::make_unique<CImageMetafile>();
            image->SetData(ps::MakeEmf());
        }
        // AddPicture takes ownership of the released image and returns the table id, which the
        // object keeps as uint16.
        picture.SetPictureId(static_cast<std::uint16_t>(s.sheet.GetOptions().AddPicture(image.release(), -1)));
        picture.FitToPicture();
        EXPECT_EQ(picture.b, CDoublePoint(10 + c.w, 20 + c.h)) << c.width << "x" << c.height;
    }
}

// SetFromImage stores a wxImage as a PNG at its pixel size. SetFromMetafile stores the bytes as
// given and resizes the box.
TEST(DrawMetaFile, PastedBitmapsAndMetafilesBecomePictures)
{
    TestSheet s;
    CDrawMetaFile fromImage(&s.sheet);
    wxImage image(5, 4);
    image.SetRGB(wxRect(0, 0, 5, 4), 10, 200, 30);
    ASSERT_TRUE(fromImage.SetFromImage(image));
    CImage2* picture = PictureOf(fromImage);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetTypeName(), wxS("PNG"));
    EXPECT_EQ(picture->GetSize(nullptr), CSize(5, 4));

    CDrawMetaFile fromMetafile(&s.sheet);
    const std::vector<BYTE> emf = ps::MakeEmf();  // 200 x 100
    const std::uint16_t id = fromMetafile.SetFromMetafile(emf);
    ASSERT_NE(id, CDrawMetaFile::kNoPicture);
    EXPECT_EQ(PictureOf(fromMetafile)->GetData(), emf);
    // The box keeps its height (100) and takes the frame's proportions (2:1 up to
    // the whole millimetres of the reference device).
    EXPECT_EQ(fromMetafile.a, CDoublePoint(30, 30));
    // The width is checked only to within 5 units, because the frame's proportions are taken in
    // whole millimetres of the reference device.
    EXPECT_NEAR(fromMetafile.b.x, 230, 5);
    EXPECT_EQ(fromMetafile.b.y, 130);

    CDrawMetaFile notMetafile(&s.sheet);
    // Three bytes are not a metafile: the call returns kNoPicture and leaves the object's id
    // unset.
    EXPECT_EQ(notMetafile.SetFromMetafile({1, 2, 3}), CDrawMetaFile::kNoPicture);
    EXPECT_EQ(notMetafile.GetPictureId(), CDrawMetaFile::kNoPicture);
}

TEST(DrawMetaFile, PaintShowsThePictureOrThePlaceholder)
{
    TestSheet s;
    CDrawMetaFile picture(&s.sheet);
    picture.a = CDoublePoint(100, 10);
    picture.b = CDoublePoint(20, 70);  // x order swapped: a mirrored picture
    // No picture: the placeholder frame and its text, clipped to the box.
    Painted none = Paint(picture, PAINT_NORMAL);
    ASSERT_EQ(none.Of(DrawRecord::Rectangle).size(), 1u);
    // The frame starts at the box's smallest x and y, here 20,10, even though a.x is larger than
    // b.x.
    EXPECT_EQ(none.Of(DrawRecord::Rectangle)[0].points[0], CPoint(20, 10));
    ASSERT_EQ(none.Of(DrawRecord::Text).size(), 1u);
    EXPECT_EQ(none.Of(DrawRecord::Text)[0].text, wxS("Invalid image"));
    // The placeholder text starts 5 units in from the frame's corner: 20+5, 10+5.
    EXPECT_EQ(none.Of(DrawRecord::Text)[0].points[0], CPoint(25, 15));

    auto png = std::make_unique<CImagePNG>();
    png->SetData(ps::MakePng(8, 6));
    picture.SetPictureId(static_cast<std::uint16_t>(s.sheet.GetOptions().AddPicture(png.release(), -1)));
    Painted shown = Paint(picture, PAINT_SELECTED);
    ASSERT_EQ(shown.Of(DrawRecord::Image).size(), 1u);
    // With a decodable picture, one image is drawn and no placeholder text.
    EXPECT_EQ(shown.Of(DrawRecord::Text).size(), 0u);

    // Damaged bytes draw the placeholder and stay as they were.
    auto damaged = std::make_unique<CImageJpeg>();
    // A short run of bytes stored as JPEG data that can't be decoded.
    const std::vector<BYTE> junk{0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
    damaged->SetData(junk);
    CImage2* kept = damaged.get();
    picture.SetPictureId(static_cast<std::uint16_t>(s.sheet.GetOptions().AddPicture(damaged.release(), -1)));
    Painted invalid = Paint(picture, PAINT_NORMAL);
    EXPECT_EQ(invalid.Of(DrawRecord::Image).size(), 0u);
    EXPECT_EQ(invalid.Of(DrawRecord::Text).size(), 1u);
    // Painting a picture that fails to decode must not rewrite or clear its stored bytes.
    EXPECT_EQ(kept->GetData(), junk);
}

TEST(DrawMetaFile, TurnsSwapTheBoxAndMirrorSwapsItsXOrder)
{
    TestSheet s;
    CDrawMetaFile picture(&s.sheet);
    picture.a = CDoublePoint(0, 0);
    picture.b = CDoublePoint(100, 50);
    // A quarter turn about the origin swaps the 100 by 50 box into 50 by 100. Only the side
    // lengths are checked, not where the box ends up.
    picture.Transform(0, 0, TRANSFORM_ROTATE_CW);
    EXPECT_DOUBLE_EQ(std::fabs(picture.b.x - picture.a.x), 50);
    EXPECT_DOUBLE_EQ(std::fabs(picture.b.y - picture.a.y), 100);
    picture.a = CDoublePoint(0, 0);
    picture.b = CDoublePoint(100, 50);
    // Mirroring about x=50 maps each x to 100-x: a.x goes from 0 to 100 and b.x from 100 to 0, so
    // the x order is swapped and y is unchanged.
    picture.Transform(50, 25, TRANSFORM_MIRROR);
    EXPECT_EQ(picture.a, CDoublePoint(100, 0));
    EXPECT_EQ(picture.b, CDoublePoint(0, 50));
}

// A design with a PNG, a JPEG and a metafile picture, each shown twice (once turned
// and mirrored), saves, loads and saves again byte for byte, and the stored pictures
// are exactly the inserted files.
TEST(DrawMetaFile, DesignOfPicturesSavesAndLoadsByteForByte)
{
    TempFolder folder;
    const std::vector<BYTE> files[] = {ps::MakePng(40, 30), ps::MakeJpeg(64, 48), ps::MakeEmf()};
    const wxString names[] = {wxS("p.png"), wxS("j.jpg"), wxS("m.emf")};
    TestDesign design;
    CTavrinDoc* sheet = design.GetSheet(0);
    // Each file becomes two objects 200 units apart in x: the fitted original, then a copy moved
    // 300 down, turned and mirrored about its own corner a.
    for (int i = 0; i < 3; ++i) {
        WriteFile(folder.File(names[i]), files[i]);
        auto picture = std::make_unique<CDrawMetaFile>(sheet);
        picture->a = CDoublePoint(50 + 200 * i, 50);
        ASSERT_TRUE(picture->ImportFile(folder.File(names[i])));
        picture->FitToPicture();
        picture->placing = 0;
        auto turned = picture->Copy();
        turned->Offset(0, 300);
        turned->Transform(turned->a.x, turned->a.y, TRANSFORM_ROTATE_CW);
        turned->Transform(turned->a.x, turned->a.y, TRANSFORM_MIRROR);
        sheet->Add(std::move(picture));
        sheet->Add(std::move(turned));
    }
    const wxString first = folder.File(wxS("first.dsn")), second = folder.File(wxS("second.dsn"));
    ASSERT_TRUE(design.SaveDesignFile(first));

    TestDesign loaded;
    ASSERT_EQ(loaded.LoadDesignFile(first), CTavrinMultiDoc::READ_OK);
    CTavrinDoc* again = loaded.GetSheet(0);
    // Objects load in insertion order, original then turned copy, so object i shows file i/2.
    ASSERT_EQ(again->GetObjectCount(), 6u);
    int i = 0;
    for (CDrawingObject* object : again->GetObjects()) {
        ASSERT_EQ(object->GetKind(), KIND_PICTURE);
        CImage2* picture = PictureOf(static_cast<CDrawMetaFile&>(*object));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetData(), files[i / 2]) << i;
        ++i;
    }
    ASSERT_TRUE(loaded.SaveDesignFile(second));
    const std::string a = ReadBytes(first), b = ReadBytes(second);
    // The second save must equal the first byte for byte. The find calls then check that each of
    // the three stored types is named in the file.
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("type='PNG'"), std::string::npos);
    EXPECT_NE(a.find("type='JPEG'"), std::string::npos);
    EXPECT_NE(a.find("type='METAFILE'"), std::string::npos);
}

// A picture object whose id the table does not hold shows the placeholder; the table's
// empty head stands behind it and is never written, so a design holding such an id saves
// the same from its first save on. A file that still holds the head as an empty IMAGE
// id 0 reads it as the head: the real picture behind it keeps its id.
TEST(DrawMetaFile, AnUndefinedPictureIdSavesTheSameFromTheFirstSave)
{
    TempFolder folder;
    const std::vector<BYTE> emf = ps::MakeEmf();
    const auto file = [&](int n) { return folder.File(wxString::Format(wxS("%d.dsn"), n)); };
    {
        TestDesign design;
        CTavrinDoc* sheet = design.GetSheet(0);
        // Both kNoPicture and 9 are ids that the picture table doesn't hold.
        for (std::uint16_t id : {CDrawMetaFile::kNoPicture, std::uint16_t{9}}) {
            auto undefined = std::make_unique<CDrawMetaFile>(sheet);
            undefined->SetPictureId(id);
            undefined->placing = 0;
            sheet->Add(std::move(undefined));
        }
        auto real = std::make_unique<CDrawMetaFile>(sheet);
        ASSERT_NE(real->SetFromMetafile(emf), CDrawMetaFile::kNoPicture);
        real->placing = 0;
        sheet->Add(std::move(real));
        ASSERT_TRUE(design.SaveDesignFile(file(0)));  // ids -1, 9 and 1 as the objects hold them
    }
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(file(save - 1)), CTavrinMultiDoc::READ_OK);
        std::vector<std::uint16_t> ids;
        for (CDrawingObject* object : design.GetSheet(0)->GetObjects())
            ids.push_back(static_cast<CDrawMetaFile*>(object)->GetPictureId());
        // On load, both undefined ids resolve to the head, 0. The metafile keeps id 1.
        EXPECT_EQ(ids, (std::vector<std::uint16_t>{0, 0, 1}));
        // Two entries: the table's empty head and the one metafile.
        EXPECT_EQ(design.GetSheet(0)->GetOptions().GetPictureTable().GetCount(), 2);
        ASSERT_TRUE(design.SaveDesignFile(file(save)));
    }
    const std::string first = ReadBytes(file(1));
    // The head is never written, so the only IMAGE in the file is the metafile under id 1.
    EXPECT_EQ(first.find("<IMAGE id='0'"), std::string::npos) << "the empty head is not written";
    EXPECT_NE(first.find("<IMAGE id='1' type='METAFILE'>"), std::string::npos);
    EXPECT_TRUE(ReadBytes(file(2)) == first) << "the second save differs from the first";
    EXPECT_TRUE(ReadBytes(file(3)) == first) << "the third save differs from the first";

    // The head as older saves wrote it, ahead of the real picture.
    std::string older = first;
    // An explicit empty IMAGE id 0 is inserted right before the real picture's entry, the way
    // older saves listed the head.
    const std::size_t at = older.find("\t\t<IMAGE id='1'");
    ASSERT_NE(at, std::string::npos);
    older.insert(at, "\t\t<IMAGE id='0'/>\r\n");
    WriteBytes(folder.File(wxS("older.dsn")), older);
    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(folder.File(wxS("older.dsn"))), CTavrinMultiDoc::READ_OK);
    // Reading the explicit head doesn't add a second head entry, so the count stays 2 and the
    // metafile keeps id 1.
    EXPECT_EQ(design.GetSheet(0)->GetOptions().GetPictureTable().GetCount(), 2);
    const auto* last = static_cast<const CDrawMetaFile*>(design.GetSheet(0)->GetObjects().back());
    EXPECT_EQ(last->GetPictureId(), 1);
    ASSERT_NE(PictureOf(*last), nullptr);
    EXPECT_EQ(PictureOf(*last)->GetData(), emf);
    ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("older-saved.dsn"))));
    // Once loaded, the older file saves exactly as the current form, without the IMAGE id 0 line.
    EXPECT_TRUE(ReadBytes(folder.File(wxS("older-saved.dsn"))) == first) << "the older file does not save as ours";
}

// An older binary design lists the empty head of its picture table under id 0 ahead of
// its pictures. The head is the table's own, so the picture listed under id 1 keeps id 1
// in the sheet and in the design file it is saved as.
TEST(DrawMetaFile, ALegacyPictureKeepsItsId)
{
    const std::vector<BYTE> emf = ps::MakeEmf();
    Bytes file;
    file.Str("Pelmar").Byte(6).Int16(3162);
    // The picture table record lists the metafile's bytes right after their 32-bit length.
    file.Byte(130).Int16(2).Int16(0).Int32(0).Int16(1).Int32(static_cast<std::int32_t>(emf.size()));
    file.data.insert(file.data.end(), emf.begin(), emf.end());
    // Two picture records of kind 47, each with raw points and a 16-bit file id: the first points
    // at the metafile, the second at the head. The final zero byte ends the list.
    file.Byte(47).Point(10, 10).Point(110, 80).Int16(1);
    file.Byte(47).Point(200, 10).Point(300, 80).Int16(0);
    file.Byte(0);
    TempFolder folder;
    WriteFile(folder.File(wxS("old.dsn")), file.data);

    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(folder.File(wxS("old.dsn"))), CTavrinMultiDoc::READ_OK);
    CTavrinDoc* sheet = design.GetSheet(0);
    ASSERT_EQ(sheet->GetObjectCount(), 2u);
    const auto* picture = static_cast<const CDrawMetaFile*>(sheet->GetObjects().front());
    const auto* undefined = static_cast<const CDrawMetaFile*>(sheet->GetObjects().back());
    // File id 1 stays 1 in the sheet, and id 0 stays the head, so the table holds two entries.
    EXPECT_EQ(picture->GetPictureId(), 1);
    ASSERT_NE(PictureOf(*picture), nullptr);
    EXPECT_EQ(PictureOf(*picture)->GetData(), emf);
    EXPECT_EQ(undefined->GetPictureId(), 0);
    EXPECT_EQ(sheet->GetOptions().GetPictureTable().GetCount(), 2);

    ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("new.dsn"))));
    const std::string saved = ReadBytes(folder.File(wxS("new.dsn")));
    EXPECT_NE(saved.find("<IMAGE id='1' type='METAFILE'>"), std::string::npos);
    EXPECT_EQ(saved.find("<IMAGE id='0'"), std::string::npos);
    // Saved coordinates are the legacy points divided by 5: 110,80 becomes 22,16 and 300,80
    // becomes 60,16. Each keeps its id.
    EXPECT_NE(saved.find("b='22.00000,16.00000' id='1'/>"), std::string::npos);
    EXPECT_NE(saved.find("b='60.00000,16.00000' id='0'/>"), std::string::npos);
}

}  // namespace
