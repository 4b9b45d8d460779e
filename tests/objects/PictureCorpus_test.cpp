// A corpus of damaged pictures (cut short, bytes changed, sizes forged, chunks and
// records broken) goes through everything a design does with a picture: load, measure,
// paint in every orientation, save. Nothing may crash or read outside its bytes (the
// suite also runs under AddressSanitizer and UBSan), and the bytes always come back
// exactly as they went in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "model/EmfFile.h"
#include "model/EmfSupport.h"
#include "model/Image2.h"
#include "model/PictureSamples.h"
#include "objects/DrawMetaFile.h"
#include "objects/WiringTestSupport.h"
#include "objects/design_support.h"

using namespace wiring_test;
namespace ps = picture_samples;

namespace {

// A fixed-seed generator, so a failing case can be found again.
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

struct Sample {
    const char* type;
    std::vector<BYTE> bytes;
};

std::vector<Sample> Originals()
{
    using namespace emf;
    emf_test::EmfBuilder records;
    records.Rec(EMR_SETMAPMODE, {MM_ANISOTROPIC}).Rec(EMR_SETWINDOWEXTEX, {100, 100}).Rec(EMR_SETVIEWPORTEXTEX, {200, 100});
    records.Rec(EMR_CREATEPEN, {1, PS_DOT, 1, 0, 0xFF}).Rec(EMR_SELECTOBJECT, {1});
    records.Rec(EMR_POLYPOLYLINE16, {0, 0, 0, 0, 2, 4, 2, 2, 1, 0x00050005, 0x00010001, 0x00090009});
    records.Rec(EMR_POLYBEZIERTO, {0, 0, 0, 0, 3, 1, 2, 3, 4, 5, 6});
    records.Rec(EMR_PIE, {0, 0, 50, 50, 50, 25, 0, 25});
    records.Rec(EMR_SAVEDC, {}).Rec(EMR_INTERSECTCLIPRECT, {0, 0, 40, 40}).Rec(EMR_RESTOREDC, {-1});
    wxImage image(4, 3);
    image.SetRGB(wxRect(0, 0, 4, 3), 200, 100, 50);
    CEmfWriter writer(CSize(120, 80));
    writer.DrawImage(image, CRect(5, 5, 60, 40));
    LOGFONT font;
    font.lfHeight = -10;
    writer.SetFont(font);
    writer.DrawText(wxS("corpus"), CPoint(10, 60), nullptr);
    return {
        {"PNG", ps::MakePng(23, 17)},
        {"PNG", ps::MakePng(19, 11, ps::Gradient, true, true)},
        {"JPEG", ps::MakeJpeg(40, 24)},
        {"JPEG", ps::MakeJpeg(17, 9, ps::Gradient, 1)},
        {"JPEG", ps::MakeJpeg(16, 8, ps::Gradient, 4)},
        {"METAFILE", ps::MakeEmf()},
        {"METAFILE", records.Finish()},
        {"METAFILE", writer.Finish()},
    };
}

// Damaged copies of a sample: every kind of damage a file meets.
std::vector<std::vector<BYTE>> Damaged(const std::vector<BYTE>& good, Lcg& random)
{
    std::vector<std::vector<BYTE>> out;
    // Cut short at many lengths, the very short ones included.
    for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(33),
                            std::size_t(90), good.size() / 3, good.size() / 2, good.size() - 1})
        if (cut < good.size())
            out.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // Single bytes changed across the whole file, and bursts of them.
    for (int i = 0; i < 24; ++i) {
        std::vector<BYTE> bytes = good;
        const int changes = i < 16 ? 1 : 8;
        for (int k = 0; k < changes; ++k)
            bytes[random.Next() % bytes.size()] = static_cast<BYTE>(random.Next());
        out.push_back(std::move(bytes));
    }
    // 32-bit fields near the start forged to huge or negative values (sizes, counts,
    // offsets of headers and first records).
    for (std::size_t at = 0; at + 4 <= std::min<std::size_t>(good.size(), 160); at += 4)
        for (std::uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00010000u}) {
            std::vector<BYTE> bytes = good;
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
            out.push_back(std::move(bytes));
        }
    return out;
}

void Exercise(CImage2& picture)
{
    picture.GetSize(nullptr);
    const CRect rects[] = {CRect(0, 0, 120, 80), CRect(120, 0, 0, 80), CRect(0, 0, 1, 1), CRect(5, 5, 5, 5)};
    for (const CRect& rect : rects)
        for (int flags = 0; flags < 8; ++flags) {
            CRecordingDevice device;
            picture.Draw(device, rect, flags);
            EXPECT_EQ(device.StateDepth(), 0);
        }
}

TEST(PictureCorpus, DamagedPicturesDrawAndKeepTheirBytes)
{
    Lcg random{12345};
    int cases = 0;
    for (const Sample& sample : Originals()) {
        for (const std::vector<BYTE>& bytes : Damaged(sample.bytes, random)) {
            std::unique_ptr<CImage2> picture = CreateImageOfType(wxString::FromUTF8(sample.type));
            picture->SetData(bytes);
            Exercise(*picture);
            ASSERT_EQ(picture->GetData(), bytes) << sample.type << " case " << cases;
            ++cases;
        }
    }
    EXPECT_GT(cases, 500);
}

// Damaged pictures met in the field or made by fuzzing, each with what it must do: play
// or draw the placeholder, and always keep its bytes.
struct CorpusShape {
    const char* name;
    const char* type;
    std::vector<BYTE> bytes;
    bool plays;
};

void PutU32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

std::vector<CorpusShape> FuzzShapes()
{
    using namespace emf;
    std::vector<CorpusShape> shapes;
    {
        emf_test::EmfBuilder b;
        b.Rec(EMR_RECTANGLE, {0, 0, 10, 10});
        std::vector<BYTE> bytes = b.Finish();
        PutU32(bytes, 24, 0x80000000u);  // frame left at INT_MIN
        PutU32(bytes, 28, 0x80000001u);  // and top one above it
        shapes.push_back({"EMF frame corner at INT_MIN", "METAFILE", std::move(bytes), true});
    }
    {
        wxImage image(3, 2);
        image.SetRGB(wxRect(0, 0, 3, 2), 10, 20, 30);
        CEmfWriter writer(CSize(120, 80));
        writer.DrawImage(image, CRect(5, 5, 60, 40));
        std::vector<BYTE> bytes = writer.Finish();
        std::size_t at = 0;
        while (at + 8 <= bytes.size() && emf::ReadU32(bytes.data() + at) != EMR_STRETCHDIBITS)
            at += emf::ReadU32(bytes.data() + at + 4);
        PutU32(bytes, at + 36, 0x80000000u);  // source y at INT_MIN
        PutU32(bytes, at + 44, 0x7FFFFFFFu);  // source height at INT_MAX
        shapes.push_back({"EMF bitmap source y at INT_MIN", "METAFILE", std::move(bytes), true});
    }
    {
        // More records than a metafile may have: refused before they are listed.
        std::vector<BYTE> bytes = emf_test::EmfBuilder().bytes;
        std::size_t at = bytes.size();
        bytes.resize(at + 8 * CEmfFile::kMaxRecords);
        for (; at < bytes.size(); at += 8) {
            bytes[at] = EMR_SETBKMODE;
            bytes[at + 4] = 8;
        }
        shapes.push_back({"EMF of more records than the cap", "METAFILE", std::move(bytes), false});
    }
    for (const char* type : {"sPLT", "zTXt", "iTXt", "tEXt", "pCAL", "sCAL"})
        shapes.push_back({"PNG ancillary chunk of nearly 2 GB", "PNG",
                          ps::WithChunk(ps::MakePng(8, 6), type, 0x7FFFFFF0u, {'k', 0, 'v'}), false});
    shapes.push_back({"PNG at the pixel cap", "PNG", ps::MakeQuartersPng(10000, 10000, false), true});
    return shapes;
}

TEST(PictureCorpus, FuzzShapesKeepTheirOutcome)
{
    TestSheet s;
    for (const CorpusShape& shape : FuzzShapes()) {
        std::unique_ptr<CImage2> picture = CreateImageOfType(wxString::FromUTF8(shape.type));
        picture->SetData(shape.bytes);
        Exercise(*picture);
        CRecordingDevice device;
        picture->Draw(device, CRect(0, 0, 120, 80), 0);
        bool placeholder = false;
        for (const DrawRecord& text : device.RecordsOf(DrawRecord::Text))
            placeholder = placeholder || text.text == wxS("Invalid image");
        EXPECT_EQ(placeholder, !shape.plays) << shape.name;
        EXPECT_EQ(picture->GetData(), shape.bytes) << shape.name;
        if (std::string(shape.type) == "METAFILE") {
            // Inserted or pasted: a box the sheet can hold, in the frame's proportions
            // as far as they are sane.
            CDrawMetaFile inserted(&s.sheet);
            const std::uint16_t id = inserted.SetFromMetafile(shape.bytes);
            EXPECT_EQ(id != CDrawMetaFile::kNoPicture, shape.plays) << shape.name;
            EXPECT_TRUE(std::isfinite(inserted.b.x)) << shape.name;
            EXPECT_LE(std::fabs(inserted.b.x - inserted.a.x), 1000 * std::fabs(inserted.b.y - inserted.a.y) + 1)
                << shape.name;
            bool insertedPlaceholder = false;
            for (const DrawRecord& text : Paint(inserted, PAINT_NORMAL).Of(DrawRecord::Text))
                insertedPlaceholder = insertedPlaceholder || text.text == wxS("Invalid image");
            EXPECT_EQ(insertedPlaceholder, !shape.plays) << shape.name;
        }
    }
}

// A design of damaged pictures saves, loads and saves again byte for byte.
TEST(PictureCorpus, DesignOfDamagedPicturesRoundTrips)
{
    Lcg random{777};
    TempFolder folder;
    TestDesign design;
    CTavrinDoc* sheet = design.GetSheet(0);
    std::vector<std::vector<BYTE>> stored;
    int n = 0;
    for (const Sample& sample : Originals()) {
        std::vector<std::vector<BYTE>> damaged = Damaged(sample.bytes, random);
        // A sample of each kind of damage keeps the design small.
        for (std::size_t i = 0; i < damaged.size(); i += 7) {
            std::unique_ptr<CImage2> picture = CreateImageOfType(wxString::FromUTF8(sample.type));
            picture->SetData(damaged[i]);
            stored.push_back(damaged[i]);
            auto object = std::make_unique<CDrawMetaFile>(sheet);
            object->a = CDoublePoint(10 * n, 0);
            object->b = CDoublePoint(10 * n + 50, 40);
            object->placing = 0;
            object->SetPictureId(static_cast<std::uint16_t>(sheet->GetOptions().AddPicture(picture.release(), -1)));
            sheet->Add(std::move(object));
            ++n;
        }
    }
    const wxString first = folder.File(wxS("first.dsn")), second = folder.File(wxS("second.dsn"));
    ASSERT_TRUE(design.SaveDesignFile(first));
    TestDesign loaded;
    ASSERT_EQ(loaded.LoadDesignFile(first), CTavrinMultiDoc::READ_OK);
    CTavrinDoc* again = loaded.GetSheet(0);
    ASSERT_EQ(again->GetObjectCount(), stored.size());
    std::size_t i = 0;
    for (CDrawingObject* object : again->GetObjects()) {
        auto& picture = static_cast<CDrawMetaFile&>(*object);
        CImage2* image = again->GetOptions().FindPicture(static_cast<short>(picture.GetPictureId()));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetData(), stored[i]) << i;
        Painted painted = Paint(picture, PAINT_NORMAL);
        ++i;
    }
    ASSERT_TRUE(loaded.SaveDesignFile(second));
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

}  // namespace
