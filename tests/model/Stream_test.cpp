/*
 * Unit tests for the byte streams: the memory stream's append-only writes, bounded reads and
 * positions, its little-endian number and archive-string encodings, and the errors on damaged
 * records. They also cover the database-backed stream driven by a fake record, the clipboard
 * stream when there is no display, and the file stream's commit on Close. Memory streams built by
 * FromBytes parse hand-made records, and BytesOf exposes what a writer produced, so exact byte
 * layouts can be compared.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "model/StreamClipboard.h"
#include "model/StreamDb.h"
#include "model/StreamFile.h"
#include "model/StreamMemory.h"

namespace {

std::string BytesOf(const CStreamMemory& s)
{
    // View gives the whole contents whatever the current read position is, as the check after
    // SetPosition(1) below relies on.
    return std::string(s.View());
}

CStreamMemory FromBytes(const std::string& bytes)
{
    CStreamMemory s;
    // Writing does not move the read position, which starts at 0, so the returned stream parses
    // from its first byte.
    s.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return s;
}

wxString TempPath(const char* name)
{
    // The process id in the name keeps separate runs of the suite from sharing a file.
    return wxFileName::GetTempDir() + wxS("/pelmar_stream_test_") + wxString::Format("%d_", int(getpid())) + name;
}

}  // namespace

TEST(StreamMemory, AppendsReadsAndRewinds)
{
    CStreamMemory s;
    s.Write("ab", 2);
    s.Write("c", 1);
    char buf[10] = {};
    // Read returns the number of bytes actually copied: 3 of the 10 asked for here, then 0 once
    // the position is at the end.
    EXPECT_EQ(s.Read(buf, 10), 3u);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_EQ(s.Read(buf, 10), 0u);

    s.SetPosition(1);
    s.Write("d", 1);  // appends at the end whatever the position
    EXPECT_EQ(BytesOf(s), "abcd");
    EXPECT_EQ(s.Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "bc");
    // The position was set to 1, and reading two bytes moves it to 3.
    EXPECT_EQ(s.GetPosition(), 3);

    // Close rewinds to 0 but keeps the contents, as the next read of 'a' shows.
    s.Close();
    EXPECT_EQ(s.GetPosition(), 0);
    EXPECT_EQ(s.Read(buf, 1), 1u);
    EXPECT_EQ(buf[0], 'a');

    s.SetPosition(-5);  // unchecked positions read nothing rather than out of bounds
    EXPECT_EQ(s.Read(buf, 1), 0u);
    s.SetPosition(100);
    EXPECT_EQ(s.Read(buf, 1), 0u);
}

TEST(StreamMemory, EqualityComparesBytes)
{
    // c differs only by one extra trailing byte, so Equals must compare lengths as well as
    // contents.
    CStreamMemory a = FromBytes("xyz"), b = FromBytes("xyz"), c = FromBytes("xyz!");
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.NotEquals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_TRUE(a.NotEquals(c));
    EXPECT_TRUE(CStreamMemory().Equals(CStreamMemory()));
}

TEST(StreamMemory, LittleEndianNumbers)
{
    CStreamMemory s;
    s.WriteInt32(-2);
    s.WriteInt16(0x1234);
    s.WriteByte(0xAB);
    s.WriteDouble(-1.25);
    s.WriteInt32(10);
    s.WriteInt32(-20);
    // Only the first seven bytes are compared: -2 becomes FE FF FF FF, lowest byte first, then
    // 0x1234 becomes 34 12, then the single byte; the double and the pair follow.
    EXPECT_EQ(BytesOf(s).substr(0, 7), std::string("\xFE\xFF\xFF\xFF\x34\x12\xAB", 7));
    std::int32_t i32;
    std::int16_t i16;
    BYTE b;
    double d;
    // ReadInt32Pair reads two 32-bit values as x then y, matching the last two WriteInt32 calls.
    CPoint p;
    ASSERT_TRUE(s.ReadInt32(i32));
    ASSERT_TRUE(s.ReadInt16(i16));
    ASSERT_TRUE(s.ReadByte(b));
    ASSERT_TRUE(s.ReadDouble(d));
    ASSERT_TRUE(s.ReadInt32Pair(p));
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(i16, 0x1234);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(d, -1.25);
    EXPECT_EQ(p, CPoint(10, -20));
    // A read past the end returns false and leaves its target untouched, which the 77 sentinel
    // checks.
    i32 = 77;
    EXPECT_FALSE(s.ReadInt32(i32));
    EXPECT_EQ(i32, 77);
}

// The archive string form: its three length forms, the UTF-16 form, code page 1251.
TEST(StreamString, ArchiveForms)
{
    // Traced from the cases: a text of up to 254 characters takes one length byte (254 gives FE
    // and 255 bytes in all), 255 switches to FF plus a 16-bit length, 0xFFFD still fits that
    // 16-bit form, and 0xFFFE needs FF FFFF plus a 32-bit length, a 7-byte header. The wide cases
    // start with the FF FE FF marker, followed by a count of UTF-16 units; the astral case counts
    // 2 units, a surrogate pair.
    struct Case {
        const char* what;
        wxString text;
        std::string prefix;  // expected leading bytes
        size_t total;        // expected size of the whole record
    } cases[] = {
        {"empty", wxString(), std::string("\x00", 1), 1},
        {"short", wxS("abc"), std::string("\x03" "abc", 4), 4},
        {"254 chars", wxString('x', 254), std::string("\xFE", 1), 255},
        {"255 chars", wxString('x', 255), std::string("\xFF\xFF\x00", 3), 258},
        {"65533 chars", wxString('y', 0xFFFD), std::string("\xFF\xFD\xFF", 3), 3 + 0xFFFD},
        {"65534 chars", wxString('z', 0xFFFE), std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7), 7 + 0xFFFE},
        {"cyrillic", wxString::FromUTF8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),
         std::string("\x06\xCF\xF0\xE8\xE2\xE5\xF2", 7), 7},
        {"utf-16", wxString::FromUTF8("\xE4\xB8\xAD" "a"), std::string("\xFF\xFE\xFF\x02\x2D\x4E\x61\x00", 8), 8},
        {"utf-16 astral", wxString::FromUTF8("\xF0\x9F\x98\x80"),
         std::string("\xFF\xFE\xFF\x02\x3D\xD8\x00\xDE", 8), 8},
    };
    // Each record is read back into a string filled with junk, so a read that left its target
    // alone would fail, and the position must then be exactly at the end of the record.
    for (const auto& c : cases) {
        CStreamMemory s;
        s.WriteString(c.text);
        const std::string bytes = BytesOf(s);
        EXPECT_EQ(bytes.size(), c.total) << c.what;
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.what;
        wxString back = wxS("junk");
        s.ReadString(back);
        EXPECT_EQ(back, c.text) << c.what;
        EXPECT_EQ(s.GetPosition(), static_cast<int>(bytes.size())) << c.what;
    }
}

// After the wide marker any length form may follow, here the 32-bit one; its count is in UTF-16
// units, so a count of 2 takes the last 4 bytes.
TEST(StreamString, ReadsWideFormsWithEveryLengthForm)
{
    // 0xFF 0xFFFE, then 0xFF, 0xFFFF and a 32-bit count of UTF-16 units.
    std::string rec("\xFF\xFE\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x41\x00\x1F\x04", 14);
    CStreamMemory s = FromBytes(rec);
    wxString text;
    s.ReadString(text);
    EXPECT_EQ(text, wxString::FromUTF8("A\xD0\x9F"));
}

TEST(StreamString, DamagedRecordsThrowWithoutAllocating)
{
    // Each record either ends before the length or body it announces, claims more than the stream
    // holds, or repeats the wide marker; the reader must throw instead of allocating the claimed
    // size.
    const std::string cases[] = {
        std::string(),                                         // nothing
        std::string("\x05" "ab", 3),                           // short body
        std::string("\xFF\x10", 2),                            // cut 16-bit length
        std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7),        // 2 GB claimed
        std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9), // 4 G UTF-16 units claimed
        std::string("\xFF\xFE\xFF\xFE\xFF\x01", 6),            // doubled wide marker
    };
    for (const auto& rec : cases) {
        CStreamMemory s = FromBytes(rec);
        wxString text;
        // Streaming the size identifies the failing case, since each record has a different
        // length.
        EXPECT_THROW(s.ReadString(text), CStreamException) << rec.size();
    }
}

namespace {
// Stands in for a database record: Store keeps the bytes and rotation it is given, counts its
// calls and returns 41 plus that count as the id, and Load hands back the kept bytes with a fixed
// rotation of 3.
class FakeRecord : public CStreamDbRecord {
public:
    CByteArray stored;
    int storedRotate = -1;
    int stores = 0;
    void Load(CByteArray& data, int& defRotate) override
    {
        data = stored;
        defRotate = 3;
    }
    long Store(const CByteArray& data, int defRotate) override
    {
        stored = data;
        storedRotate = defRotate;
        ++stores;
        return 41 + stores;
    }
};
}  // namespace

TEST(StreamDb, StoresOnceAndReadsBack)
{
    auto rec = std::make_unique<FakeRecord>();
    // The raw pointer lets the test inspect the record after ownership moves into the stream; it
    // is valid only while s exists.
    FakeRecord* r = rec.get();
    {
        // Built for writing (false) with rotation 2; the id stays -1 until the first Flush stores
        // the data.
        CStreamDb s(std::move(rec), false, 2);
        s.Write("data", 4);
        EXPECT_EQ(s.GetSymbolId(), -1);
        // The second Flush must not store again: stores stays at 1, the id is 42 (41 + 1), and the
        // stream becomes read-only once stored.
        s.Flush();
        s.Flush();
        EXPECT_EQ(s.GetSymbolId(), 42);
        EXPECT_TRUE(s.IsReadOnly());
        EXPECT_EQ(r->stores, 1);
        EXPECT_EQ(r->storedRotate, 2);
        // r stays owned by s until here.
        auto copy = std::make_unique<FakeRecord>();
        copy->stored = r->stored;
        // Built for reading (true): the rotation it reports is the 3 that Load sets, not the 0
        // passed in.
        CStreamDb reader(std::move(copy), true, 0);
        EXPECT_EQ(reader.GetDefRotate(), 3);
        char buf[8];
        // Only the 4 stored bytes come back although 8 were asked for.
        EXPECT_EQ(reader.Read(buf, 8), 4u);
        EXPECT_EQ(std::string(buf, 4), "data");
    }
}

TEST(StreamDb, LegacyStringLengths)
{
    struct Case {
        std::int32_t length;
        bool accepted;
    } cases[] = {{0, false}, {-1, false}, {65537, false}, {1, true}, {65536, true}};
    // Legacy records are a 32-bit length followed by that many code page bytes; only lengths from
    // 1 to 65536 are accepted, and a rejected length leaves the text empty with the position just
    // past the 4-byte length.
    for (const auto& c : cases) {
        auto rec = std::make_unique<FakeRecord>();
        CStreamMemory body;
        body.WriteInt32(c.length);
        if (c.length > 0) {
            // The body is capped at 65536 bytes, and lengths 0 and -1 get no body at all.
            std::string text(static_cast<size_t>(std::min(c.length, 65536)), 'q');
            text[0] = '\xC6';  // Ж in code page 1251
            body.Write(text.data(), static_cast<UINT>(text.size()));
        }
        rec->stored = body.GetData();
        CStreamDb s(std::move(rec), true, 0);
        // Filled with junk so that a rejected record must actively clear the string.
        wxString text = wxS("junk");
        s.ReadString(text);
        if (c.accepted) {
            EXPECT_EQ(text.length(), static_cast<size_t>(c.length)) << c.length;
            // The first byte must be converted through the code page, not copied as a raw value.
            EXPECT_EQ(text[0], wxUniChar(0x416)) << c.length;
        } else {
            EXPECT_TRUE(text.empty()) << c.length;
            EXPECT_EQ(s.GetPosition(), 4) << c.length;
        }
    }
    // Text ends at its first zero byte.
    auto rec = std::make_unique<FakeRecord>();
    CStreamMemory body;
    body.WriteInt32(5);
    // Five bytes with a zero in the middle: the length says 5, but only the two bytes before the
    // zero become text.
    body.Write("ab\0cd", 5);
    rec->stored = body.GetData();
    CStreamDb s(std::move(rec), true, 0);
    wxString text;
    s.ReadString(text);
    EXPECT_EQ(text, wxS("ab"));
}

TEST(StreamClipboard, WithoutDisplayFailsCleanly)
{
    CStreamClipboard s;
    s.Write("x", 1);
    // Without a display the clipboard cannot be opened: reading returns 0 and clears the buffer
    // even though 'x' was written, and putting fails.
    EXPECT_EQ(s.GetFromClipboard(CStreamClipboard::DesignFormat()), 0);
    EXPECT_TRUE(s.GetData().empty());
    EXPECT_FALSE(s.PutOnClipboard(CStreamClipboard::DesignFormat()));
    // The design format is registered under a fixed identifier.
    EXPECT_EQ(CStreamClipboard::DesignFormat().GetId(), wxS("Tavro Design"));
}

TEST(StreamFile, StoreThenLoadWithSeeks)
{
    const wxString path = TempPath("a.bin");
    {
        // The store holds 4 + 1 + 5 + 200000 + 70000 bytes: the int, a 1-byte length with 5 text
        // bytes, the block, then 70000 single bytes, which run past offset 65536.
        CStreamFile out(path, CStreamFile::store);
        std::string big(200000, 'k');
        out.WriteInt32(123456);
        out.WriteString(wxString::FromUTF8("\xD0\xA1\xD1\x85\xD0\xB5\xD0\xBC\xD0\xB0"));
        out.Write(big.data(), static_cast<UINT>(big.size()));
        for (int i = 0; i < 70000; ++i)
            out.WriteByte(static_cast<BYTE>(i));
        EXPECT_EQ(out.GetPosition(), 4 + 1 + 5 + 200000 + 70000);
        // Close commits the file; the next test shows that without it the earlier file stays.
        out.Close();
    }
    CStreamFile in(path, CStreamFile::load);
    EXPECT_EQ(in.GetLength(), 4 + 1 + 5 + 200000 + 70000);
    std::int32_t v;
    ASSERT_TRUE(in.ReadInt32(v));
    EXPECT_EQ(v, 123456);
    wxString text;
    in.ReadString(text);
    EXPECT_EQ(text, wxString::FromUTF8("\xD0\xA1\xD1\x85\xD0\xB5\xD0\xBC\xD0\xB0"));
    // Seeks straight to byte 65537 of the single-byte run, where the value written was that index
    // cut to a byte.
    in.SetPosition(4 + 1 + 5 + 200000 + 65537);
    BYTE b;
    ASSERT_TRUE(in.ReadByte(b));
    EXPECT_EQ(b, static_cast<BYTE>(65537));
    // Seeking back to 0 after a far seek must reread the first bytes.
    in.SetPosition(0);
    ASSERT_TRUE(in.ReadInt32(v));
    EXPECT_EQ(v, 123456);
    EXPECT_EQ(in.GetPosition(), 4);
    // Byte-at-a-time reading to the end.
    in.SetPosition(10);
    size_t n = 0;
    while (in.ReadByte(b))
        ++n;
    EXPECT_EQ(n, 270000u);
    in.Close();
    wxRemoveFile(path);
}

TEST(StreamFile, UncommittedStoreLeavesOldFileAndMissingFileThrows)
{
    const wxString path = TempPath("b.bin");
    {
        CStreamFile out(path, CStreamFile::store);
        out.Write("old", 3);
        out.Close();
    }
    {
        CStreamFile out(path, CStreamFile::store);
        out.Write("new", 3);
        // destroyed without Close: the save did not finish
    }
    {
        CStreamFile in(path, CStreamFile::load);
        char buf[4] = {};
        // Only the 3 bytes of the first, closed store are there.
        EXPECT_EQ(in.Read(buf, 4), 3u);
        EXPECT_EQ(std::string(buf, 3), "old");
        // A string length beyond the end of the file is an error, not an allocation.
        in.SetPosition(0);
        wxString text;
        EXPECT_THROW(in.ReadString(text), CStreamException);  // 'o' = 111 bytes claimed
    }
    wxRemoveFile(path);
    // Opening a missing file for loading throws from the constructor.
    EXPECT_THROW(CStreamFile(path + wxS(".missing"), CStreamFile::load), CStreamException);
}
