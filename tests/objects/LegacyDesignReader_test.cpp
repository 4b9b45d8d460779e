// Legacy binary design files: the header check, the record loop and its
// bounds; and damaged design files of both forms, which must never crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "design_support.h"
#include "model/GridSettings.h"
#include "model/StreamMemory.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"
#include "text_test_support.h"

namespace {

// Builds a legacy header as the reader expects it: the signature string, the version as one byte,
// then the 16-bit magic number. The version is cast to BYTE, so 255 still fits in one byte.
std::string Header(int version = 6, std::int16_t magic = 3162, const char* signature = "Pelmar")
{
    CStreamMemory s;
    s.WriteString(wxString::FromUTF8(signature));
    s.WriteByte(static_cast<BYTE>(version));
    s.WriteInt16(magic);
    return std::string(s.View());
}

using pelmar_test::Int16;
using pelmar_test::Int32;

// Record 19: a wire, two points of two 32-bit integers.
std::string Wire(int x1, int y1, int x2, int y2)
{
    // The record code is the single byte 0x13 (19), followed by x1, y1, x2, y2. That makes 17
    // bytes in all.
    return std::string(1, '\x13') + Int32(x1) + Int32(y1) + Int32(x2) + Int32(y2);
}

// Writes one raw byte. It is used for record codes, the end record 0 and length bytes.
std::string Octet(int b) { return std::string(1, static_cast<char>(b)); }

// An object code no class reads in this build, or 0 when every one is known.
int UnreadableObjectCode()
{
    // Collects the candidate object codes from three ranges: 15–28, 32–51 and 135–139.
    std::vector<int> codes;
    for (int c = 15; c <= 28; ++c)
        codes.push_back(c);
    for (int c = 32; c <= 51; ++c)
        codes.push_back(c);
    for (int c = 135; c <= 139; ++c)
        codes.push_back(c);
    // Returns the first candidate that the program-wide factory has no reader for. The order is
    // therefore the ranges' order.
    for (int c : codes) {
        if (!CObjectFactory::Get().HasLegacyCode(c))
            return c;
    }
    return 0;
}

// Every test registers the test objects first, so the factory also knows the test marks. Each test
// gets a temporary folder for the files it writes.
class LegacyTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestObjects(); }
    TempFolder folder;
};

}  // namespace

TEST_F(LegacyTest, HeaderValidation)
{
    // Each case pairs a header with the message id that the loud check must report, or 0 when the
    // header is accepted.
    const struct {
        const char* signature;
        int version;
        std::int16_t magic;
        unsigned message;  // 0: valid
    } cases[] = {
        {"Pelmar", 6, 3162, 0},    {"Pelmar", 0, 3162, 0},    {"Pelmar", 7, 3162, 1004},
        {"Pelmar", 255, 3162, 1004}, {"Other", 6, 3162, 1002}, {"Pelmar", 6, 3163, 1002},
        {"Other", 7, 3162, 1002},  {"", 6, 3162, 1002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.signature << " " << c.version << " " << c.magic);
        CStreamMemory stream;
        const std::string bytes = Header(c.version, c.magic, c.signature);
        stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        CFileHeader header;
        header.Read(stream);
        // The version byte is read back as written even when the header is refused. This shows
        // that Read never rejects the header itself.
        EXPECT_EQ(header.m_version, c.version);
        {
            // The quiet check gives the same verdict as the loud one and must not raise any
            // message.
            pelmar::MessageCapture capture;
            EXPECT_EQ(header.IsValid(false), c.message == 0);
            EXPECT_TRUE(capture.Messages().empty());
        }
        pelmar::MessageCapture capture;
        EXPECT_EQ(header.IsValid(true), c.message == 0);
        if (c.message == 0) {
            EXPECT_TRUE(capture.Messages().empty());
        } else {
            // A refused header gives exactly one message. The case {"Other", 7} expects 1002
            // rather than 1004, so the signature and magic are checked before the version, and
            // only the first failure is reported.
            ASSERT_EQ(capture.Messages().size(), 1u);
            EXPECT_EQ(capture.Messages()[0].text, ResourceText(c.message));
        }
        // The test leaves the stream where it was.
        stream.SetPosition(0);
        // HasLegacyHeader agrees with IsValid and must rewind to the position it started from. A
        // later reader depends on that.
        EXPECT_EQ(HasLegacyHeader(stream), c.message == 0);
        EXPECT_EQ(stream.GetPosition(), 0);
    }
}

TEST_F(LegacyTest, RecordLoop)
{
    // The code is looked up once, before the cases run. The value 0 skips the final block.
    const int unreadable = UnreadableObjectCode();
    const struct {
        const char* what;
        std::string body;  // after the header
        int objects;
        bool message;
    } cases[] = {
        {"end at once", Octet(0), 0, false},
        {"codes without a body are skipped", Octet(4) + Wire(1, 2, 3, 4) + Octet(1) + Octet(200) + Octet(0), 1, false},
        {"string list of none", Octet(13) + Int16(0) + Wire(0, 0, 5, 0) + Octet(0), 1, false},
        {"string list of two",
         Octet(13) + Int16(2) + Int16(1) + Octet(1) + "a" + Int16(2) + Octet(0) + Wire(0, 0, 5, 0) + Octet(0),
         1, false},
        {"a stream without its end record", Wire(1, 1, 2, 2) + Wire(3, 3, 4, 4), 2, true},
        {"a record cut short", Wire(1, 1, 2, 2) + "\x13\x01\x02", 1, true},
        {"a string list longer than the file", Wire(1, 1, 2, 2) + Octet(13) + Int16(-1) + Int16(1), 1, true},
        {"a font table longer than the file", Octet(7) + Int16(30000) + Int16(1), 0, true},
        {"a picture longer than the file", Octet(130) + Int16(1) + Int16(1) + Int32(0x7fffffff) + "abc", 0, true},
        {"grid record cut short", Octet(129), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTavrinDoc sheet(nullptr);
        CStreamMemory stream;
        const std::string bytes = Header() + c.body;
        stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        CTavrinDoc::ObjectVector objects;
        bool read = true;
        pelmar::MessageCapture capture;
        // ReadLegacyObjects returns true for every case here because each stream has a valid
        // header. Damage inside the body shows up only as a message and a shorter object list.
        EXPECT_TRUE(ReadLegacyObjects(sheet, stream, true, objects, read));
        // The read flag starts true, so this checks that the reader clears it when no object was
        // read.
        EXPECT_EQ(read, c.objects > 0);
        EXPECT_EQ(static_cast<int>(objects.size()), c.objects);
        EXPECT_EQ(!capture.Messages().empty(), c.message);
        // This guards the index: if a message was expected but none came, the count check above
        // has already failed.
        if (c.message && !capture.Messages().empty()) {
            EXPECT_TRUE(capture.Messages()[0].text.StartsWith(wxS("Cannot load file.\n")));
        }
        // In every case that yields objects, the first object comes from a Wire record, so its
        // kind must be a wire.
        if (!objects.empty()) {
            EXPECT_EQ(objects[0]->GetKind(), KIND_WIRE);
        }
    }
    if (unreadable != 0) {
        // An object record nobody can read ends the read; what came before stays.
        CTavrinDoc sheet(nullptr);
        CStreamMemory stream;
        // Codes: wire, the unreadable code, wire, end. Only the first wire survives, because
        // nothing after the unknown code is read.
        const std::string bytes = Header() + Wire(1, 1, 2, 2) + Octet(unreadable) + Wire(3, 3, 4, 4) + Octet(0);
        stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        CTavrinDoc::ObjectVector objects;
        bool read = false;
        pelmar::MessageCapture capture;
        EXPECT_TRUE(ReadLegacyObjects(sheet, stream, true, objects, read));
        EXPECT_EQ(objects.size(), 1u);
        ASSERT_EQ(capture.Messages().size(), 1u);
        // The single message names the unknown code in decimal, so the number can be found in its
        // text.
        EXPECT_NE(capture.Messages()[0].text.Find(wxString::Format(wxS("%d"), unreadable)), wxNOT_FOUND);
    }
}

// The grid record's step is bounded as a design file's is: a step below 0.01 mm
// or beyond 100 mm is taken as the nearer end, none at all leaves the sheet's.
TEST_F(LegacyTest, TheGridRecordsStepIsBounded)
{
    // From the cases: a zero or negative spacing keeps the sheet's preset 50, and INT32_MAX is cut
    // to kMaxSpacing. Any nonzero snap, INT32_MIN included, is taken as 1, and 0 stays 0.
    const struct {
        std::int32_t spacing;
        std::int32_t snap;
        double taken;
        int snapTaken;
    } cases[] = {
        {100, 1, 100, 1}, {0, 1, 50, 1}, {-1, 0, 50, 0}, {INT32_MAX, 7, CGridSettings::kMaxSpacing, 1},
        {INT32_MIN, INT32_MIN, 50, 1}, {1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        CTavrinDoc sheet(nullptr);
        // The spacing is preset to 50 so that a refused step can be seen as left unchanged.
        sheet.GetGrid().SetSpacing(50);
        CStreamMemory stream;
        // Record 129: the page (an A4 side, six empty texts, the flags, an empty
        // date), then the grid.
        std::string details = Int32(1485) + Int32(1050);
        for (int text = 0; text < 7; ++text)
            details += Octet(0);
        details += Octet(0);
        const std::string bytes =
            Header() + Octet(129) + details + Int32(c.spacing) + Int32(c.snap) + Wire(0, 0, 5, 0) + Octet(0);
        stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        CTavrinDoc::ObjectVector objects;
        bool read = false;
        EXPECT_TRUE(ReadLegacyObjects(sheet, stream, true, objects, read));
        EXPECT_EQ(sheet.GetGrid().GetSpacing(), c.taken);
        EXPECT_EQ(sheet.GetGrid().GetSnap(), c.snapTaken);
    }
}

TEST_F(LegacyTest, NotAHeaderLeavesTheStreamToTheXmlReader)
{
    CTavrinDoc sheet(nullptr);
    CStreamMemory stream;
    const std::string bytes = "<Tavro><TESTMARK text='x'/></Tavro>";
    stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    CTavrinDoc::ObjectVector objects;
    bool read = true;
    // The header check fails on XML text. The reader returns false and must leave the stream at 0
    // for the XML reader.
    EXPECT_FALSE(ReadLegacyObjects(sheet, stream, true, objects, read));
    EXPECT_EQ(stream.GetPosition(), 0);
    // The sheet's own reader takes both forms.
    stream.SetPosition(0);
    // ReadObjects reads the XML form here, and the TESTMARK element makes exactly one object.
    EXPECT_TRUE(sheet.ReadObjects(stream, false, objects));
    EXPECT_EQ(objects.size(), 1u);
}

TEST_F(LegacyTest, LegacyDesignOpensAsOneSheet)
{
    const wxString path = folder.File(wxS("old.dsn"));
    WriteBytes(path, Header() + Wire(10, 20, 30, 20) + Wire(30, 20, 30, 50) + Octet(0));
    TestDesign design;
    // A legacy file with two wires loads cleanly into a single sheet, with the coordinates kept as
    // written.
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    ASSERT_EQ(design.GetSheetCount(), 1);
    CTavrinDoc* sheet = design.GetSheet(0);
    ASSERT_EQ(sheet->GetObjectCount(), 2u);
    EXPECT_EQ(sheet->GetObjects().front()->a, CDoublePoint(10, 20));
    EXPECT_EQ(sheet->GetObjects().back()->b, CDoublePoint(30, 50));
    // Loading does not count as an edit, so the design starts unmodified.
    EXPECT_FALSE(design.IsModified());
    // The loaded objects are no undoable addition.
    sheet->Undo(false);
    EXPECT_EQ(sheet->GetObjectCount(), 2u);
    EXPECT_FALSE(sheet->CanUndo());

    // Saved in the XML form and read back.
    ASSERT_TRUE(design.SaveDesignFile(folder.File(wxS("new.dsn"))));
    TestDesign again;
    ASSERT_EQ(again.LoadDesignFile(folder.File(wxS("new.dsn"))), CTavrinMultiDoc::READ_OK);
    EXPECT_EQ(again.GetSheet(0)->GetObjectCount(), 2u);

    // Version 7 is no legacy file, and no XML either.
    WriteBytes(path, Header(7) + Wire(1, 1, 2, 2) + Octet(0));
    TestDesign newer;
    // A version-7 header is refused as legacy and is not XML either. The load fails with a report,
    // yet the design still keeps one sheet.
    EXPECT_EQ(newer.LoadDesignFile(path), CTavrinMultiDoc::READ_FAILED);
    EXPECT_FALSE(newer.GetFileReport().IsEmpty());
    EXPECT_EQ(newer.GetSheetCount(), 1);

    // No object: a new design.
    WriteBytes(path, Header() + Octet(0));
    TestDesign empty;
    // A valid file with no objects reports READ_FAILED but still leaves one sheet.
    EXPECT_EQ(empty.LoadDesignFile(path), CTavrinMultiDoc::READ_FAILED);
    EXPECT_EQ(empty.GetSheetCount(), 1);

    // Cut short: what was read is kept, and the design says so.
    WriteBytes(path, Header() + Wire(1, 1, 2, 2) + "\x13\x05");
    TestDesign cut;
    // The file is cut inside the second wire record. The first wire is kept, and the result is
    // READ_WITH_ERRORS with a report.
    EXPECT_EQ(cut.LoadDesignFile(path), CTavrinMultiDoc::READ_WITH_ERRORS);
    EXPECT_EQ(cut.GetSheet(0)->GetObjectCount(), 1u);
    EXPECT_FALSE(cut.GetFileReport().IsEmpty());
}

// Damaged files of both forms: cut at many places, bytes changed, random
// bytes. The design must always end with at least one sheet and stay usable.
TEST_F(LegacyTest, DamagedFilesNeverCrash)
{
    TestDesign source;
    // This inserts a second sheet before the design's own, so the loop below finds two sheets.
    source.InsertSheet(0, nullptr);
    for (int i = 0; i < 2; ++i) {
        CTavrinDoc* sheet = source.GetSheet(i);
        sheet->SetSheetName(wxString::Format(wxS("Sheet %d"), i));
        for (int k = 0; k < 3; ++k) {
            auto* mark = new CTestMark(sheet, wxString::Format(wxS("m%d"), k));
            mark->a = mark->b = CDoublePoint(k, i);
            // The sheet takes ownership of the mark through the unique_ptr.
            sheet->Add(std::unique_ptr<CDrawingObject>(mark));
        }
    }
    const wxString good = folder.File(wxS("good.dsn"));
    ASSERT_TRUE(source.SaveDesignFile(good));
    const std::string xml = ReadBytes(good);
    // A small legacy stream with a string list, a wire, a font table of zero entries, a second
    // wire and the end record.
    const std::string legacy = Header() + Octet(13) + Int16(1) + Int16(7) + Octet(3) + "abc" + Wire(1, 2, 3, 4) +
                               Octet(7) + Int16(0) + Wire(5, 6, 7, 8) + Octet(0);

    std::vector<std::string> inputs;
    for (const std::string* base : {&xml, &legacy}) {
        // Long bases are cut at about 200 places. For example, a 1000-byte file gives a step of 5
        // and prefixes of 0, 5, …, 995. Short ones are cut at every byte. Cut 0 makes the empty
        // file, and the full size is never used.
        const std::size_t step = base->size() > 400 ? base->size() / 200 : 1;
        for (std::size_t cut = 0; cut < base->size(); cut += step)
            inputs.push_back(base->substr(0, cut));
    }
    // The fixed seed makes the changed and random inputs the same on every run.
    std::mt19937 random(12345);
    for (const std::string* base : {&xml, &legacy}) {
        for (int i = 0; i < 150; ++i) {
            std::string changed = *base;
            // Each copy gets 1 to 4 byte writes at random positions. One may hit the same position
            // twice or write the value already there.
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int f = 0; f < flips; ++f)
                changed[random() % changed.size()] = static_cast<char>(random() % 256);
            inputs.push_back(changed);
        }
    }
    for (int i = 0; i < 100; ++i) {
        // Noise is 0 to 299 random bytes. It is tried alone and after a valid header, so it
        // reaches the record loop too.
        std::string noise(random() % 300, '\0');
        for (char& c : noise)
            c = static_cast<char>(random() % 256);
        inputs.push_back(noise);
        inputs.push_back(Header() + noise);
    }

    const wxString path = folder.File(wxS("damaged.dsn"));
    const wxString resaved = folder.File(wxS("resaved.dsn"));
    pelmar::MessageCapture capture;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        WriteBytes(path, inputs[i]);
        TestDesign design;
        const auto result = design.LoadDesignFile(path);
        // Whatever the input, the design must keep at least one sheet and a current sheet.
        ASSERT_GE(design.GetSheetCount(), 1);
        ASSERT_NE(design.GetCurrentSheet(), nullptr);
        if (result == CTavrinMultiDoc::READ_FAILED) {
            // A failed load must not adopt the damaged file's path.
            EXPECT_TRUE(design.GetDesignPath().empty());
        }
        // Whatever was read can be written again.
        EXPECT_TRUE(design.SaveDesignFile(resaved));
        // Messages are cleared after every input so that they do not pile up over hundreds of
        // loads.
        capture.Clear();
    }
}
