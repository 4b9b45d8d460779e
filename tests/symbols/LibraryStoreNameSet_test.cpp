// Library name sets: the new element, names handed out with their owner, the
// filter test, legacy index records (every tag, count words, cut records),
// the SYMBOL content of library files, and the making of definitions from a
// store's drawing.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"
#include "model/XMLWriter.h"
#include "objects/WiringTestSupport.h"
#include "symbols/LibraryTestSupport.h"

using namespace library_test;
using wiring_test::Bytes;
using wiring_test::TestSheet;

namespace {

// ---- the new element and its names ---------------------------------------------------

void ExpectNewElement(CLibraryStoreNameSet& set)
{
    // Checks the state Reset is expected to leave: exactly one name whose name and description are
    // both "New symbol", reference prefix "U?", both show types 0, no library name id (-1) and no
    // attributes, owned by the set at index 0; the set itself has PPP 1, ORIENTATION 0 and id -1.
    // ASSERT_EQ only returns from this helper, so the calling test goes on running after a count
    // mismatch.
    ASSERT_EQ(set.GetCount(), 1);
    const CLibraryStoreName& name = set.GetEntries()[0];
    EXPECT_EQ(name.m_name, wxS("New symbol"));
    EXPECT_EQ(name.m_description, wxS("New symbol"));
    EXPECT_EQ(name.m_reference, wxS("U?"));
    EXPECT_EQ(name.m_nameShowType, 0);
    EXPECT_EQ(name.m_refShowType, 0);
    EXPECT_EQ(name.m_nameId, -1);
    EXPECT_TRUE(name.m_attributes.empty());
    EXPECT_EQ(name.GetOwner(), &set);
    EXPECT_EQ(name.GetIndex(), 0);
    EXPECT_EQ(set.PPP, 1);
    EXPECT_EQ(set.ORIENTATION, 0);
    EXPECT_EQ(set.GetId(), -1);
}

// A set built on a store starts with no names but already has PPP 1, ORIENTATION 0 and id -1; only
// Reset adds the single new element.
TEST(LibraryStoreNameSet, NewSetIsEmptyAndResetMakesTheNewElement)
{
    CMemoryLibraryStore store;
    CLibraryStoreNameSet fresh(&store);
    EXPECT_EQ(fresh.GetCount(), 0);
    EXPECT_EQ(fresh.PPP, 1);
    EXPECT_EQ(fresh.ORIENTATION, 0);
    EXPECT_EQ(fresh.GetId(), -1);
    EXPECT_EQ(fresh.GetStore(), &store);

    // Reset replaces whatever the set held, but keeps its store.
    CLibraryStoreNameSet set = Element({Name("LM358", "Dual op amp"), Name("LM2904", "Same die")}, 2, 3);
    // The store and id are set before Reset so the checks after it show what Reset does: the id
    // goes back to -1 while the store pointer stays.
    set.SetStore(&store);
    set.SetId(77);
    set.Reset();
    ExpectNewElement(set);
    EXPECT_EQ(set.GetStore(), &store);
}

TEST(LibraryStoreNameSet, NamesAreHandedOutWithOwnerAndIndex)
{
    CLibraryStoreNameSet other = Element({Name("A", ""), Name("B", ""), Name("C", "")});
    CLibraryStoreNameSet set;
    // AddEntry: the copy belongs to this set at the old count, whatever the
    // name said before.
    set.AddEntry(*other.GetEntry(2));
    // Adding entry 2 and then entry 0 gives the order C, A, so a name's index follows the order in
    // which it was added, not its index in the source set.
    set.AddEntry(*other.GetEntry(0));
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetEntries()[0].m_name, wxS("C"));
    EXPECT_EQ(set.GetEntries()[0].GetOwner(), &set);
    EXPECT_EQ(set.GetEntries()[0].GetIndex(), 0);
    EXPECT_EQ(set.GetEntries()[1].m_name, wxS("A"));
    EXPECT_EQ(set.GetEntries()[1].GetIndex(), 1);

    // GetEntry returns the name itself, re-pointed at the set.
    CLibraryStoreName* b = other.GetEntry(1);
    // The pointer is the address of the vector element, so GetEntry hands out no copy, and writing
    // through it changes the set; later tests set show types this way.
    EXPECT_EQ(b, &other.GetEntries()[1]);
    EXPECT_EQ(b->GetOwner(), &other);
    EXPECT_EQ(b->GetIndex(), 1);

    // SetEntries replaces the list; the names now belong to the set.
    set.SetEntries(other.GetEntries());
    ASSERT_EQ(set.GetCount(), 3);
    // Each name from the replaced list gets its owner and index set again; none keeps a pointer to
    // the set it came from.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set.GetEntries()[i].GetOwner(), &set) << i;
        EXPECT_EQ(set.GetEntries()[i].GetIndex(), i);
    }
    EXPECT_EQ(set.GetEntry(2)->m_name, wxS("C"));

    // A copied set hands out its own names, not the original's.
    CLibraryStoreNameSet copy(set);
    // Copy construction, copy assignment and move construction all point the names at the new
    // object; a name that still pointed at the source would dangle once the source was destroyed.
    EXPECT_EQ(copy.GetEntries()[1].GetOwner(), &copy);
    EXPECT_EQ(copy.GetEntry(1)->GetOwner(), &copy);
    CLibraryStoreNameSet assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetEntries()[2].GetOwner(), &assigned);
    CLibraryStoreNameSet moved(std::move(assigned));
    EXPECT_EQ(moved.GetEntries()[0].GetOwner(), &moved);
}

// ---- the filter test -------------------------------------------------------------------

struct MatchCase {
    // One filter case: the name and description given to the store name, the filter text, and
    // whether Matches should accept it.
    const char* name;
    const char* description;
    const char* filter;
    bool matches;
};

TEST(LibraryStoreName, MatchesNameThenDescriptionIgnoringCase)
{
    // Each accepted row has the filter inside the name or the description, compared without regard
    // to case. An empty filter accepts even empty texts. "555 " fails because neither text
    // contains the trailing space.
    const MatchCase cases[] = {
        {"lm358", "Dual op amp", "OP", true},  // by the description
        {"LM358", "Dual op amp", "358", true},  // by the name
        {"LM358", "Dual op amp", "", true},     // an empty filter takes all
        {"", "", "", true},
        {"LM358", "Dual op amp", "741", false},
        {"xAB1", "", "ab", true},
        {"R", "has Ab inside", "ab", true},
        {"R", "Resistor", "U?", false},  // the reference prefix takes no part
        {"R", "Resistor", "PKG", false},  // nor do the attributes
        {"NE555", "timer", "555 ", false},
        {"NE555", "timer", "ne555", true},
    };
    for (const MatchCase& c : cases) {
        // Every case gets reference "U?" and an attribute holding "PKG", so the rows that search
        // for those texts show that the reference and the attributes are never searched.
        CLibraryStoreName name =
            Name(c.name, c.description, "U?", {Field("Package", "PKG", "PKG", 0)});
        // The message names the failing row because the loop has no SCOPED_TRACE.
        EXPECT_EQ(name.Matches(wxString::FromUTF8(c.filter)), c.matches)
            << c.name << " / " << c.description << " with " << c.filter;
    }
}

TEST(LibraryStoreName, MatchesCyrillicWithTheLocalesLowerCasing)
{
    // The locale name is copied into a std::string, because the next setlocale call may overwrite
    // the text that the pointer returned here points to.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    // Both common spellings of the UTF-8 C locale are tried. If neither is installed, the test is
    // skipped rather than failed, and LC_CTYPE is left unchanged.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8") && !std::setlocale(LC_CTYPE, "C.utf8"))
        GTEST_SKIP() << "no UTF-8 locale";
    // An upper-case Cyrillic filter can only match lower-case text if case folding follows the
    // locale's character table. The third row is a word that is absent.
    const MatchCase cases[] = {
        {"Резистор", "", "РЕЗ", true},
        {"R1", "Конденсатор керамический", "КЕРАМ", true},
        {"R1", "Конденсатор", "резистор", false},
    };
    for (const MatchCase& c : cases) {
        CLibraryStoreName name = Name(c.name, c.description);
        EXPECT_EQ(name.Matches(wxString::FromUTF8(c.filter)), c.matches) << c.filter;
    }
    // Restoring LC_CTYPE keeps later tests from running under the UTF-8 locale; EXPECT failures do
    // not stop the test, so this line is still reached after one.
    std::setlocale(LC_CTYPE, saved.c_str());
}

// ---- legacy index records -------------------------------------------------------------

struct IndexCase {
    // A record tag and the raw record body, followed by the values the set should hold after
    // reading it.
    const char* what;
    int tag;
    Bytes body;
    // Expected.
    const char* name;
    const char* description;
    const char* reference;
    int ppp;
    int id;
    int nameShow;
    int refShow;
    std::vector<CSymbolField> attributes;
};

// Lays out one attribute the way an index record stores it: three strings (name, value, default),
// then x, y and show type as 32-bit words, in that order.
Bytes AttributeBytes(const char* name, const char* value, const char* def, int x, int y, int ft)
{
    Bytes b;
    b.Str(name).Str(value).Str(def).Int32(x).Int32(y).Int32(ft);
    return b;
}

// Takes the first argument by value and appends the second, so calls can be nested to build
// records of several parts.
Bytes Join(Bytes a, const Bytes& b)
{
    a.data.insert(a.data.end(), b.data.begin(), b.data.end());
    return a;
}

// The field one index attribute should decode to: the Field helper's value with its position set
// from the record's x and y words.
CSymbolField FieldAt(const char* name, const char* value, const char* def, double x, double y, int ft)
{
    CSymbolField field = Field(name, value, def, ft);
    field.POS = CDoublePoint(x, y);
    return field;
}

// The tag picks the layout. Tag 5 carries no description. Tag 8 adds one. Tag 14 adds a trailing
// string that is read and dropped. Tag 133 puts a count word where the other tags put the id, so
// the id reads 0 for it.
std::vector<IndexCase> IndexCases()
{
    std::vector<IndexCase> cases;
    // Short form: name, reference, the PPP byte and the id word; the description comes out empty.
    cases.push_back({"short record", 5, Bytes().Str("7400").Str("DD?").Byte(4).Int32(0x1234), "7400", "", "DD?", 4,
                     0x1234, 0, 0, {}});
    cases.push_back({"plain record", 8, Bytes().Str("LM358").Str("Dual op amp").Str("DA?").Byte(2).Int32(96),
                     "LM358", "Dual op amp", "DA?", 2, 96, 0, 0, {}});
    // The trailing string must still be consumed, because the position check requires the stream
    // to end exactly at the end of the record.
    cases.push_back({"extended record", 14,
                     Bytes().Str("NE555").Str("Timer").Str("DA?").Byte(1).Int32(4000).Str("dropped text"), "NE555",
                     "Timer", "DA?", 1, 4000, 0, 0, {}});
    // Count word 524290: two attributes, reference show type 0, name show type 1.
    cases.push_back({"record with attributes", 133,
                     Join(Join(Bytes().Str("R").Str("Resistor").Str("R?").Byte(1).Int32(524290),
                               AttributeBytes("Value", "10k", "1k", 10, -20, 0)),
                          AttributeBytes("$$SPICE", "", "R", -5, 0, 2)),
                     "R", "Resistor", "R?", 1, 0, 1, 0,
                     {FieldAt("Value", "10k", "1k", 10, -20, 0), FieldAt("$$SPICE", "", "R", -5, 0, 2)}});
    // Bits 16 to 18 the reference show type, 19 up the name show type.
    cases.push_back({"show types from the count word", 133,
                     Join(Bytes().Str("C").Str("Cap").Str("C?").Byte(3).Int32((6 << 19) | (4 << 16) | 1),
                          AttributeBytes("Package", "", "0805", 0, 0, 5)),
                     "C", "Cap", "C?", 3, 0, 6, 4, {FieldAt("Package", "", "0805", 0, 0, 5)}});
    // A count word of 0 gives no attributes and both show types 0.
    cases.push_back({"record with no attributes", 133, Bytes().Str("X").Str("").Str("X?").Byte(1).Int32(0), "X", "",
                     "X?", 1, 0, 0, 0, {}});
    return cases;
}

TEST(LibraryStoreNameSet, ReadsEveryIndexRecordForm)
{
    // Every record form is read into a set that already held names, using the same checks each
    // time.
    for (const IndexCase& c : IndexCases()) {
        SCOPED_TRACE(c.what);
        CMemoryLibraryStore store;
        CLibraryStoreNameSet set(&store);
        // A set that held something before: the record starts from a reset set.
        set.SetEntries({Name("old", "old"), Name("older", "")});
        // ORIENTATION is made non-zero so that the check of 0 further down shows that reading
        // resets it too.
        set.ORIENTATION = 2;
        CStreamMemory stream;
        c.body.To(stream);
        set.ReadIndexRecord(stream, c.tag);
        // The position must equal the body size: the reader consumes the whole record and reads
        // nothing past it.
        EXPECT_EQ(stream.GetPosition(), static_cast<int>(c.body.data.size())) << "the whole record is read";
        ASSERT_EQ(set.GetCount(), 1);
        const CLibraryStoreName& name = set.GetEntries()[0];
        EXPECT_EQ(name.m_name, wxString::FromUTF8(c.name));
        EXPECT_EQ(name.m_description, wxString::FromUTF8(c.description));
        EXPECT_EQ(name.m_reference, wxString::FromUTF8(c.reference));
        EXPECT_EQ(name.m_nameShowType, c.nameShow);
        EXPECT_EQ(name.m_refShowType, c.refShow);
        EXPECT_EQ(name.m_nameId, -1);
        EXPECT_EQ(name.m_attributes, c.attributes);
        EXPECT_EQ(name.GetOwner(), &set);
        EXPECT_EQ(set.PPP, c.ppp);
        // For tags 5, 8 and 14 the id comes from the word after the PPP byte; for tag 133 that
        // word is the count word, and the id is 0.
        EXPECT_EQ(set.GetId(), c.id);
        EXPECT_EQ(set.ORIENTATION, 0);
        EXPECT_EQ(set.GetStore(), &store);
    }
}

// Every proper prefix of every record form, including the empty one, must throw CStreamException;
// the full length is excluded by the loop bound.
TEST(LibraryStoreNameSet, CutIndexRecordsThrowAtEveryLength)
{
    for (const IndexCase& c : IndexCases()) {
        for (size_t length = 0; length < c.body.data.size(); ++length) {
            Bytes cut;
            // The cast to long gives the iterator offset a signed type.
            cut.data.assign(c.body.data.begin(), c.body.data.begin() + static_cast<long>(length));
            CStreamMemory stream;
            cut.To(stream);
            CLibraryStoreNameSet set;
            EXPECT_THROW(set.ReadIndexRecord(stream, c.tag), CStreamException) << c.what << " cut to " << length;
        }
    }
}

// The attribute count is checked against the bytes left before any attribute is read, so a huge
// count in a short record fails at once.
TEST(LibraryStoreNameSet, AttributeCountsAreBoundedByTheBytesLeft)
{
    struct CountCase {
        const char* what;
        std::int32_t word;
        Bytes attributes;
        bool fits;
    };
    // The smallest attribute is three empty strings and three words. Three of them fit exactly. A
    // count of 2 with one attribute present falls short. 0xFFFF fails, and so does -1, whose low
    // 16 bits also read 65535.
    const CountCase cases[] = {
        {"65535 attributes in a few bytes", 0xFFFF, AttributeBytes("A", "", "", 0, 0, 0), false},
        {"every bit of the word set", -1, AttributeBytes("A", "", "", 0, 0, 0), false},
        {"two attributes, one present", 2, AttributeBytes("A", "", "", 0, 0, 0), false},
        // Three attributes of the smallest size fit exactly.
        {"three smallest attributes", 3,
         Join(Join(AttributeBytes("", "", "", 0, 0, 0), AttributeBytes("", "", "", 0, 0, 0)), AttributeBytes("", "", "", 0, 0, 0)),
         true},
    };
    for (const CountCase& c : cases) {
        // Name, description, reference, PPP byte and count word; position 12 is the end of the
        // count word in this prefix.
        Bytes record = Join(Bytes().Str("N").Str("D").Str("U?").Byte(1).Int32(c.word), c.attributes);
        CStreamMemory stream;
        record.To(stream);
        CLibraryStoreNameSet set;
        if (c.fits) {
            EXPECT_NO_THROW(set.ReadIndexRecord(stream, 133)) << c.what;
            // All three attributes are read when the count fits the data.
            EXPECT_EQ(set.GetEntries()[0].m_attributes.size(), 3u);
        } else {
            EXPECT_THROW(set.ReadIndexRecord(stream, 133), CStreamException) << c.what;
            // Refused before any attribute is read: the count alone tells.
            EXPECT_EQ(stream.GetPosition(), 12) << c.what;
        }
    }
}

TEST(LibraryStoreNameSet, DamagedIndexRecordsThrow)
{
    // A string length that runs far past the data.
    {
        // The leading bytes make a string length that runs far past the data, so the reader must
        // throw instead of reading beyond the data.
        Bytes record;
        record.Byte(0xFF).Int16(0xFFFF).Int32(0x7FFFFFFF).Str("x");
        CStreamMemory stream;
        record.To(stream);
        CLibraryStoreNameSet set;
        // Tag 8 starts the record with the name string, so the bad length is hit first.
        EXPECT_THROW(set.ReadIndexRecord(stream, 8), CStreamException);
    }
    // Tags that carry no name set (4 is the data-file record).
    for (int tag : {0, 4, 6, 132, 255}) {
        CStreamMemory stream;
        // The body is well formed, so only the tag can cause the throw.
        Bytes().Str("N").Str("D").Str("U?").Byte(1).Int32(0).To(stream);
        CLibraryStoreNameSet set;
        EXPECT_THROW(set.ReadIndexRecord(stream, tag), CStreamException) << tag;
    }
}

// ---- SYMBOL content of library files -----------------------------------------------

// Records the drawing elements handed over; for "TavroSheets" counts its parts.
class RecordingDrawings : public CLibraryDrawingReader {
public:
    // Only logs the call and consumes nothing; the set's reader still moves past the element, as
    // the DETAILS read after it show.
    void ReadSharedDrawing(CXMLReader&) override { calls.push_back("shared"); }
    // Enters the element, counts only its direct Tavro children and skips any other tag, then
    // leaves, so the caller's reader is back at the level of the element.
    void ReadPartDrawings(CXMLReader& reader) override
    {
        int parts = 0;
        reader.IntoTag();
        wxString tag;
        while (reader.NextTag(tag))
            if (tag == wxS("Tavro"))
                ++parts;
        reader.OutOfTag();
        calls.push_back("parts:" + std::to_string(parts));
    }
    // The calls in the order the set handed the elements over.
    std::vector<std::string> calls;
};

std::string SymbolXml(const CLibraryStoreNameSet& set)
{
    // The set writes its content inside a SYMBOL element; the test compares the returned text.
    return xml_test::WrittenInside(wxS("SYMBOL"), [&](CXMLWriter& writer) { set.WriteXml(writer); });
}

// Reads the content of the first element of the text into the set.
void ReadSymbol(const std::string& xml, CLibraryStoreNameSet& set, CLibraryDrawingReader* drawings)
{
    // IntoRoot enters the first element. The set reads its content, and the closing OutOfTag is
    // left to this helper. The ASSERT returns only from the helper.
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    ASSERT_TRUE(input.IntoRoot());
    set.ReadXml(drawings, reader);
    reader.OutOfTag();
}

TEST(LibraryStoreNameSet, SymbolContentRoundTripsWithTwoNames)
{
    // The second description contains &, < and >, so the round trip also covers escaping. The
    // first name's attributes have values that the file does not keep.
    CLibraryStoreNameSet set = Element(
        {Name("LM358", "Dual op amp", "DA?", {Field("Package", "DIP8", "DIP-8", 2), Field("$$SPICE", "", "X", 0)}),
         Name("LM2904", "Dual op amp, automotive & <wide>", "DA?")},
        2, 3);
    // The show types are set through GetEntry so that the two names differ, showing that each
    // DETAILS carries its own name's types.
    set.GetEntry(0)->m_nameShowType = 1;
    set.GetEntry(1)->m_refShowType = 4;
    const std::string xml = SymbolXml(set);

    // PPP, ORIENTATION, then one DETAILS per name, in order.
    const size_t ppp = xml.find("<PPP>2</PPP>");
    const size_t orientation = xml.find("<ORIENTATION>3</ORIENTATION>");
    const size_t first = xml.find("<DETAILS>");
    // The search starts after the first DETAILS so that it finds the second one.
    const size_t second = xml.find("<DETAILS>", first + 1);
    ASSERT_NE(ppp, std::string::npos) << xml;
    ASSERT_NE(orientation, std::string::npos) << xml;
    ASSERT_NE(second, std::string::npos) << xml;
    EXPECT_LT(ppp, orientation);
    EXPECT_LT(orientation, first);
    EXPECT_EQ(xml.find("<DETAILS>", second + 1), std::string::npos);
    // LM358 lies before the second DETAILS and LM2904 after it, so the names are written in entry
    // order.
    EXPECT_LT(xml.find("LM358"), second);
    EXPECT_GT(xml.find("LM2904"), second);

    CLibraryStoreNameSet back;
    // With no drawing reader, any drawing elements are skipped.
    ReadSymbol(xml, back, nullptr);
    EXPECT_EQ(back.PPP, 2);
    EXPECT_EQ(back.ORIENTATION, 3);
    ASSERT_EQ(back.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CLibraryStoreName& want = set.GetEntries()[i];
        const CLibraryStoreName& got = back.GetEntries()[i];
        EXPECT_EQ(got.m_name, want.m_name);
        EXPECT_EQ(got.m_description, want.m_description);
        EXPECT_EQ(got.m_reference, want.m_reference);
        EXPECT_EQ(got.m_nameShowType, want.m_nameShowType);
        EXPECT_EQ(got.m_refShowType, want.m_refShowType);
        EXPECT_EQ(got.m_nameId, -1);
        EXPECT_EQ(got.GetOwner(), &back);
        EXPECT_EQ(got.GetIndex(), i);
        ASSERT_EQ(got.m_attributes.size(), want.m_attributes.size());
        for (size_t k = 0; k < want.m_attributes.size(); ++k) {
            // Library files keep an attribute's name, default and show type only.
            EXPECT_EQ(got.m_attributes[k].NAME, want.m_attributes[k].NAME);
            EXPECT_EQ(got.m_attributes[k].DEFAULT, want.m_attributes[k].DEFAULT);
            EXPECT_EQ(got.m_attributes[k].FT, want.m_attributes[k].FT);
            // LM358's Package value "DIP8" comes back empty, because the value is not written.
            EXPECT_EQ(got.m_attributes[k].VALUE, wxS(""));
        }
    }
    // Written again, the set gives the same text.
    EXPECT_EQ(SymbolXml(back), xml);
}

TEST(LibraryStoreNameSet, SymbolReadingKeepsDefaultsAppendsAndHandsOverDrawings)
{
    // The SYMBOL has no PPP. Its DETAILS inside UNKNOWN must not become a name. The Tavro element
    // is the shared drawing, and TavroSheets holds three Tavro parts and one Other.
    const std::string xml =
        "<SYMBOL>\n"
        "<ORIENTATION>1</ORIENTATION>\n"
        "<DETAILS><NAME type='0'>7400</NAME><REF type='0'>DD?</REF><DESCRIPTION>Quad NAND</DESCRIPTION></DETAILS>\n"
        "<UNKNOWN><DETAILS><NAME>hidden</NAME></DETAILS></UNKNOWN>\n"
        "<Tavro><PIN pos='0,0'>A</PIN></Tavro>\n"
        "<TavroSheets><Tavro/><Other/><Tavro/><Tavro/></TavroSheets>\n"
        "<DETAILS><NAME type='2'>74HC00</NAME><REF type='0'>DD?</REF></DETAILS>\n"
        "</SYMBOL>\n";
    RecordingDrawings drawings;
    // The reader does not clear the set: the names read are appended.
    CLibraryStoreNameSet set = Element({Name("kept", "")}, 1, 0);
    ReadSymbol(xml, set, &drawings);
    EXPECT_EQ(set.PPP, 1) << "a SYMBOL without PPP keeps 1";
    EXPECT_EQ(set.ORIENTATION, 1);
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.GetEntries()[0].m_name, wxS("kept"));
    EXPECT_EQ(set.GetEntries()[1].m_name, wxS("7400"));
    EXPECT_EQ(set.GetEntries()[1].m_description, wxS("Quad NAND"));
    EXPECT_EQ(set.GetEntries()[2].m_name, wxS("74HC00"));
    EXPECT_EQ(set.GetEntries()[2].m_nameShowType, 2);
    EXPECT_EQ(set.GetEntries()[2].GetIndex(), 2);
    // Exactly one shared call and one parts call: the UNKNOWN content is handed to neither, and
    // Other is not counted as a part.
    EXPECT_EQ(drawings.calls, (std::vector<std::string>{"shared", "parts:3"}));

    // Without a drawing reader the drawing elements are skipped.
    CLibraryStoreNameSet plain;
    ReadSymbol(xml, plain, nullptr);
    // This set started empty, so only the two DETAILS at the top level of the SYMBOL are read.
    EXPECT_EQ(plain.GetCount(), 2);
    EXPECT_EQ(plain.GetEntries()[1].m_name, wxS("74HC00"));
}

TEST(LibraryStoreNameSet, CutSymbolXmlThrows)
{
    CLibraryStoreNameSet set = Element({Name("LM358", "Dual op amp")}, 2, 1);
    const std::string xml = SymbolXml(set);
    // The cut keeps only "</D" of the first closing tag, so the text ends inside a tag. Reading it
    // must throw CXMLException instead of giving a set that was only partly read.
    const size_t cut = xml.find("</DETAILS>");
    ASSERT_NE(cut, std::string::npos);
    CLibraryStoreNameSet back;
    EXPECT_THROW(ReadSymbol(xml.substr(0, cut + 3), back, nullptr), CXMLException);
}

// ---- definitions from a store -------------------------------------------------------

class NameSetDefinition : public ::testing::Test {
protected:
    // Installs the symbol families once, before any test of the suite runs; each test gets its own
    // sheet.
    static void SetUpTestSuite() { InstallSymbolFamilies(); }
    TestSheet s;
};

TEST_F(NameSetDefinition, MakesTheDefinitionOfANameWithTheStoresDrawing)
{
    CMemoryLibraryStore store;
    CLibraryStoreNameSet element =
        Element({Name("LM358", "Dual op amp", "DA?"),
                 Name("LM2904", "Automotive", "DB?", {Field("Package", "SO8", "SO-8", 5)})},
                2, 0);
    element.GetEntry(1)->m_nameShowType = 3;
    element.GetEntry(1)->m_refShowType = 1;
    // A non-zero library name id is given so the -1 on the definition shows it is not copied over.
    element.GetEntry(1)->m_nameId = 12;
    // AddElement returns the store's own copy, and the later checks use that copy; the local
    // element is not kept up to date.
    CLibraryStoreNameSet& held = store.AddElement(element, BytesOf(kPinAndRectDrawing));
    EXPECT_EQ(held.GetStore(), &store);
    EXPECT_EQ(held.GetStorePath(), wxS("Library"));

    // The name reaches the drawing through its owning set and that set's store; the sheet given
    // becomes the definition's sheet.
    std::unique_ptr<CDesignFileSymbol> definition = held.GetEntry(1)->LoadSymbol(&s.sheet);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->m_name, wxS("LM2904"));
    EXPECT_EQ(definition->m_description, wxS("Automotive"));
    EXPECT_EQ(definition->m_reference, wxS("DB?"));
    EXPECT_EQ(definition->m_nameShowType, 3);
    EXPECT_EQ(definition->m_refShowType, 1);
    EXPECT_EQ(definition->m_nameId, -1) << "NameID stays with the library";
    EXPECT_EQ(definition->m_attributes, (std::vector<CSymbolField>{Field("Package", "SO8", "SO-8", 5)}));
    // The element's PPP of 2 becomes the parts per package, yet there is one shared drawing and no
    // drawing per part.
    EXPECT_EQ(definition->GetPartsPerPackage(), 2);
    EXPECT_EQ(definition->GetLibraryId(), held.GetId());
    EXPECT_EQ(definition->GetSheet(), &s.sheet);
    EXPECT_FALSE(definition->HasDrawingPerPart());
    ASSERT_EQ(definition->GetPartDrawings().size(), 1u);
    const SymbolDrawing& drawing = definition->GetPartDrawings()[0];
    ASSERT_EQ(KindsOf(drawing), (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    EXPECT_EQ(drawing[0]->a, CDoublePoint(-50, -20));
    // The drawing's objects name the sheet as theirs, even though none is added to it.
    EXPECT_EQ(drawing[0]->GetSheet(), &s.sheet);
    EXPECT_EQ(drawing[1]->a, CDoublePoint(-40, -40));
    EXPECT_EQ(drawing[1]->b, CDoublePoint(0, 0));
    // Making a definition adds nothing to the sheet.
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);

    // The first name gives its own record over the same drawing.
    std::unique_ptr<CDesignFileSymbol> first = held.MakeDefinition(&s.sheet, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_name, wxS("LM358"));
    EXPECT_TRUE(first->m_attributes.empty());
    EXPECT_EQ(first->GetPartDrawings()[0].size(), 2u);
}

// Every failure here gives a null definition rather than an exception, and no object reaches the
// sheet.
TEST_F(NameSetDefinition, GivesNothingWithoutAReadableDrawing)
{
    CMemoryLibraryStore store;
    CLibraryStoreNameSet element = Element({Name("LM358", "Dual op amp")});

    // No drawing held for the element.
    CLibraryStoreNameSet& bare = store.AddElementWithoutDrawing(element);
    // With no drawing held, OpenStream gives null, and so do both ways of making a definition.
    EXPECT_EQ(bare.OpenStream(), nullptr);
    EXPECT_EQ(bare.MakeDefinition(&s.sheet, 0), nullptr);
    EXPECT_EQ(bare.GetEntry(0)->LoadSymbol(&s.sheet), nullptr);

    // A new element (id -1), in no store, and in a store that does not hold it.
    CLibraryStoreNameSet fresh(&store);
    // Reset sets the id to -1, which the store cannot hold.
    fresh.Reset();
    EXPECT_EQ(fresh.MakeDefinition(&s.sheet, 0), nullptr);
    // The Element helper's set has no store, so its store path is empty.
    CLibraryStoreNameSet storeless = element;
    EXPECT_EQ(storeless.GetStorePath(), wxS(""));
    EXPECT_EQ(storeless.MakeDefinition(&s.sheet, 0), nullptr);
    CLibraryStoreNameSet stray(&store);
    stray.SetEntries({Name("X", "")});
    // Id 999 was never added, so the store finds no drawing for it.
    stray.SetId(999);
    EXPECT_EQ(stray.MakeDefinition(&s.sheet, 0), nullptr);

    // Drawings that are no symbol drawing.
    for (const char* text : {"<?xml version=\"1.0\"?>\n<Library><SYMBOL/></Library>\n", "<Tavro><PIN pos='0,0'>",
                             "", "garbage"}) {
        // Each call adds one more held element, so every text gets its own id.
        CLibraryStoreNameSet& bad = store.AddElement(element, BytesOf(text));
        EXPECT_EQ(bad.MakeDefinition(&s.sheet, 0), nullptr) << text;
    }

    // A name with no set, and an index past the names.
    CLibraryStoreName loose = Name("LM358", "");
    // A name that belongs to no set has no store to read from.
    EXPECT_EQ(loose.LoadSymbol(&s.sheet), nullptr);
    CLibraryStoreNameSet& good = store.AddElement(element, BytesOf(kPinAndRectDrawing));
    // Index 1 is past the single name, while index 0 of the same element works.
    EXPECT_EQ(good.MakeDefinition(&s.sheet, 1), nullptr);
    EXPECT_NE(good.MakeDefinition(&s.sheet, 0), nullptr);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
}

TEST_F(NameSetDefinition, OrientationZeroTakesTheStoredDefault)
{
    struct Case {
        const char* what;
        int orientation;
        CMemoryLibraryStore::StreamForm form;
        int stored;
        int expected;
    };
    using Form = CMemoryLibraryStore::StreamForm;
    // ORIENTATION 0 counts as not yet set. A database record stream replaces it with its stored
    // default. A plain stream leaves it at 0. A non-zero value is never replaced.
    const Case cases[] = {
        {"plain stream gives 0", 0, Form::Plain, 2, 0},
        {"record gives its default", 0, Form::DatabaseRecord, 2, 2},
        {"a set orientation stays", 1, Form::DatabaseRecord, 2, 1},
        {"a stored 0 leaves 0", 0, Form::DatabaseRecord, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryLibraryStore store;
        CLibraryStoreNameSet& held =
            store.AddElement(Element({Name("U", "")}, 1, c.orientation), BytesOf(kPinAndRectDrawing), c.form, c.stored);
        ASSERT_NE(held.MakeDefinition(&s.sheet, 0), nullptr);
        EXPECT_EQ(held.ORIENTATION, c.expected);
        // Later definitions keep what the first one found.
        ASSERT_NE(held.MakeDefinition(&s.sheet, 0), nullptr);
        EXPECT_EQ(held.ORIENTATION, c.expected);
    }
    // A failed read leaves the orientation alone.
    CMemoryLibraryStore store;
    CLibraryStoreNameSet& broken =
        store.AddElement(Element({Name("U", "")}), BytesOf("<Library/>"), Form::DatabaseRecord, 3);
    // The stored 3 is not applied when the drawing cannot be read, so the orientation stays 0.
    EXPECT_EQ(broken.MakeDefinition(&s.sheet, 0), nullptr);
    EXPECT_EQ(broken.ORIENTATION, 0);
}

// A store that fills the names' attributes only when a drawing is first asked
// for, as a database library does.
class LazyAttributeStore : public CMemoryLibraryStore {
public:
    // Finds the held element by id and gives each name whose attributes are not loaded one Package
    // attribute, setting the flag so that later opens do not overwrite it. It then opens the
    // stream through the base store.
    std::unique_ptr<CStream> OpenSymbolStream(const CLibraryStoreNameSet& element) override
    {
        if (CLibraryStoreNameSet* held = FindElement(element.GetId()))
            for (int i = 0; i < held->GetCount(); ++i) {
                CLibraryStoreName* name = held->GetEntry(i);
                if (!name->m_attributesLoaded) {
                    name->m_attributes = {Field("Package", "", "DIP8", 1)};
                    name->m_attributesLoaded = 1;
                }
            }
        return CMemoryLibraryStore::OpenSymbolStream(element);
    }
};

TEST_F(NameSetDefinition, FirstDefinitionHasAttributesLoadedWithTheDrawing)
{
    LazyAttributeStore store;
    CLibraryStoreNameSet& held = store.AddElement(Element({Name("LM358", "")}), BytesOf(kPinAndRectDrawing));
    // The name has no attributes before the first definition. The definition still gets the
    // Package attribute, so MakeDefinition must copy the attributes only after opening the drawing
    // stream.
    ASSERT_TRUE(held.GetEntries()[0].m_attributes.empty());
    std::unique_ptr<CDesignFileSymbol> definition = held.MakeDefinition(&s.sheet, 0);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->m_attributes, (std::vector<CSymbolField>{Field("Package", "", "DIP8", 1)}));
}

}  // namespace
