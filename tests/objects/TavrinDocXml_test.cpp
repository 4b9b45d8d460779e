// The sheet element: byte-identical write/read/write, the object filter of the
// callers, the reader's dispatch (unknown elements, the older spellings, the
// first ORIGIN only, the TavroSheets wrapper, wrong roots) and mutated input.
#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <random>
#include <stdexcept>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "model/XmlTestSupport.h"
#include "model/ListOfFonts.h"
#include "model/StreamMemory.h"
#include "model/XMLException.h"
#include "objects/SheetTestSupport.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "platform/ResourceMessage.h"

namespace {

using xml_test::StreamOf;

// Each test registers the test objects again, so every read can create them. Members are built in
// order: messages first, then design, then the sheet that points at it, and are destroyed in
// reverse, so the sheet never outlives its design.
class SheetXmlTest : public ::testing::Test {
protected:
    SheetXmlTest() { RegisterSheetTestObjects(); }

    // Reads a whole document into a fresh sheet as the design reader does.
    bool Load(CTavrinDoc& target, const std::string& text)
    {
        CStreamMemory stream = StreamOf(text);
        CXMLReader reader(&stream);
        return target.LoadXml(reader, false);
    }
    // Calls WriteXml with the sheet's whole object list so that the selection-only and symbol-form
    // filters can be tested apart from the design save.
    std::string Write(CTavrinDoc& s, bool header, bool selectionOnly, bool symbolForm)
    {
        CStreamMemory stream;
        {
            CXMLWriter writer(&stream);
            s.WriteXml(writer, s.GetObjects(), header, selectionOnly, true, symbolForm);
        }
        return std::string(stream.View());
    }

    pelmar::MessageCapture messages;
    CFakeDesign design;
    CTavrinDoc sheet{&design};
};

TEST_F(SheetXmlTest, WriteReadWriteIsByteIdentical)
{
    // The name holds <, >, & and a quote, so the round trip also covers escaping of markup
    // characters.
    sheet.SetSheetName(wxS("Лист <1> & \"2\""));
    sheet.GetDetails().SetTitle(wxS("Усилитель"));
    sheet.GetDetails().SetSheetSize(2000, 1400);
    sheet.GetGrid().SetSpacing(25.0);
    sheet.GetGrid().SetSnap(0);
    sheet.GetOptions().SetUnits(1);
    sheet.GetOptions().SetOrigin(CDoublePoint(15, 25));
    LOGFONT font = ListOfFonts::DefaultLogFont();
    font.lfHeight = -23;
    // AddFont hands back the table id; putting it on the text marks the font used, so a FONT
    // element is written.
    const short fontId = sheet.GetOptions().AddFont(font, -1);
    auto* text = new CTestPoint(&sheet, KIND_TEXT, {1, 2}, {3, 4}, wxS("текст"));
    text->m_font = fontId;
    sheet.Add(std::unique_ptr<CDrawingObject>(text));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_WIRE, CDoublePoint(0, 0), CDoublePoint(50, 0), wxS("w")));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_RULER, CDoublePoint(5, 5), CDoublePoint(5, 5), wxS("ruler")));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_ORIGIN, CDoublePoint(15, 25), CDoublePoint(15, 25), wxS("origin")));
    sheet.Add(std::make_unique<CTestSymbol>(&sheet, wxS("R7")));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_ERROR, CDoublePoint(0, 0), CDoublePoint(0, 0), wxS("err")));

    const std::string first = SheetXml(sheet);
    // Children in their order (only used table entries are written, so no
    // STYLE or FILL here); the ruler is kept, error marker and origin marker object are not.
    const char* order[] = {"<Tavro>", "<NAME>", "<DETAILS>", "<GRID ", "<FONT ",
                           "<OPTIONS>", "<ORIGIN ", "text='текст'", "text='w'", "text='ruler'", "<TESTSYMBOL "};
    // Each search starts where the previous part was found, so a part that is missing or out of
    // order fails the assertion and names the part.
    size_t at = 0;
    for (const char* part : order) {
        const size_t found = first.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    EXPECT_EQ(first.find("text='err'"), std::string::npos);
    EXPECT_EQ(first.find("text='origin'"), std::string::npos);

    CTavrinDoc copy(&design);
    // The copy gets the same design, so both sheets save through identical owners.
    ASSERT_TRUE(Load(copy, first));
    EXPECT_EQ(copy.GetSheetName(), sheet.GetSheetName());
    EXPECT_DOUBLE_EQ(copy.GetGrid().GetSpacing(), 25.0);
    EXPECT_EQ(copy.GetGrid().GetSnap(), 0);
    EXPECT_EQ(copy.GetOptions().GetUnits(), 1);
    // The sheet's ORIGIN element comes back as an origin marker ahead of the
    // objects: origin, text, wire, ruler, symbol.
    EXPECT_EQ(copy.GetObjectCount(), 5u);
    EXPECT_EQ(copy.GetObjects().front()->GetKind(), KIND_ORIGIN);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_TRUE(messages.Messages().empty());
    // The font the text uses came back through the file-id mapping.
    const auto* readText = dynamic_cast<const CTestPoint*>(*std::next(copy.GetObjects().begin()));
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(copy.GetOptions().GetLogFont(readText->m_font).lfHeight, -23);

    // A schematic sheet keeps no origin: the one set at run time was written, but
    // it is not taken from the file, so the copy saves the same without it.
    EXPECT_FALSE(copy.GetOptions().IsOriginSet());
    // The line that holds ORIGIN is cut from the character after the preceding newline through its
    // own newline, giving the expected save of the copy.
    const size_t origin = first.find("<ORIGIN ");
    const size_t lineStart = first.rfind('\n', origin) + 1;
    std::string withoutOrigin = first;
    withoutOrigin.erase(lineStart, first.find('\n', origin) + 1 - lineStart);
    EXPECT_EQ(SheetXml(copy), withoutOrigin);
    // A third generation, read from the copy's save, must write the same text again, so the format
    // is stable after one round.
    CTavrinDoc again(&design);
    ASSERT_TRUE(Load(again, SheetXml(copy)));
    EXPECT_EQ(SheetXml(again), SheetXml(copy));
}

TEST_F(SheetXmlTest, CallerFilters)
{
    auto* ruler = new CTestPoint(&sheet, KIND_RULER, {0, 0}, {0, 0}, wxS("ruler"));
    auto* origin = new CTestPoint(&sheet, KIND_ORIGIN, {0, 0}, {0, 0}, wxS("origin"));
    auto* line = new CTestPoint(&sheet, KIND_LINE, {0, 0}, {0, 0}, wxS("line"));
    sheet.Add(std::unique_ptr<CDrawingObject>(ruler));
    sheet.Add(std::unique_ptr<CDrawingObject>(origin));
    sheet.Add(std::unique_ptr<CDrawingObject>(line));
    sheet.GetOptions().SetOrigin(CDoublePoint(1, 1));

    // The symbol form drops the ruler, a drawing aid, but keeps the origin marker object, and
    // writes neither the sheet's ORIGIN record nor its NAME.
    const std::string symbolForm = Write(sheet, false, false, true);
    EXPECT_EQ(symbolForm.find("ruler"), std::string::npos);
    EXPECT_NE(symbolForm.find("origin"), std::string::npos);
    EXPECT_EQ(symbolForm.find("<ORIGIN"), std::string::npos);
    EXPECT_EQ(symbolForm.find("<NAME"), std::string::npos);

    sheet.Select(line);
    // With selectionOnly only the selected line is written, while the OPTIONS record is still
    // written with the header.
    const std::string selection = Write(sheet, true, true, false);
    EXPECT_NE(selection.find("text='line'"), std::string::npos);
    EXPECT_EQ(selection.find("text='ruler'"), std::string::npos);
    EXPECT_NE(selection.find("<OPTIONS>"), std::string::npos);
}

TEST_F(SheetXmlTest, ExportingASelectionLeavesTheSheetModified)
{
    auto* line = new CTestPoint(&sheet, KIND_LINE, {0, 0}, {5, 5}, wxS("exported"));
    sheet.Add(std::unique_ptr<CDrawingObject>(line));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_LINE, CDoublePoint(1, 1), CDoublePoint(2, 2), wxS("left behind")));
    ASSERT_TRUE(sheet.IsModified());
    sheet.Select(line);
    // The export goes to a temporary file, which is read back as UTF-8 and removed before the
    // checks.
    const wxString path = wxFileName::CreateTempFileName("pelmar-export");
    ASSERT_TRUE(sheet.ExportSelectionTo(path, true));
    EXPECT_TRUE(sheet.IsModified());  // the design itself is still unsaved
    wxString written;
    wxFFile(path, "rb").ReadAll(&written, wxConvUTF8);
    wxRemoveFile(path);
    EXPECT_NE(written.Find(wxS("exported")), wxNOT_FOUND);
    EXPECT_EQ(written.Find(wxS("left behind")), wxNOT_FOUND);
}

TEST_F(SheetXmlTest, ReaderDispatch)
{
    // The input covers each dispatch case: the foreign Other element and the UNKNOWN element are
    // skipped with their children, a GRID appears both inside DETAILS and at the top level, there
    // are two ORIGIN elements, and the last object reports itself empty through its text.
    const std::string text =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<TavroSheets><Other><TESTPOINT text='no'/></Other>"
        "<Tavro><NAME>s1</NAME>"
        "<UNKNOWN><TESTPOINT text='inside unknown'/></UNKNOWN>"
        "<DETAILS><GRID spacing='20' snap='1'/></DETAILS>"
        "<GRID spacing='30' snap='0'/>"
        "<ORIGIN pos='1,1'/><ORIGIN pos='2,2'/>"
        "<TESTPOINT kind='43' text='kept'/>"
        "<TESTPOINT kind='43' text='empty'/>"
        "</Tavro></TavroSheets>";
    ASSERT_TRUE(Load(sheet, text));
    EXPECT_EQ(sheet.GetSheetName(), wxS("s1"));
    EXPECT_DOUBLE_EQ(sheet.GetGrid().GetSpacing(), 30.0);  // the later GRID wins
    EXPECT_EQ(sheet.GetGrid().GetSnap(), 0);
    int origins = 0;
    // A bool adds 1 or 0, so this counts origin markers; the second ORIGIN element must not make
    // another.
    for (const CDrawingObject* o : sheet.GetObjects())
        origins += o->GetKind() == KIND_ORIGIN;
    EXPECT_EQ(origins, 1);
    std::vector<std::string> texts = ObjectTexts(sheet);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "kept"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "inside unknown"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "no"), 0);
    // IsEmpty is true for the text "empty", so that object is read but not kept.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "empty"), 0);
}

TEST_F(SheetXmlTest, WithoutApplyTheSheetRecordsStay)
{
    sheet.SetSheetName(wxS("mine"));
    // ImportFile reads objects without applying the file's records, so the name stays "mine" and
    // the spacing stays 50 despite the file's 10.
    CStreamMemory stream = StreamOf("<Tavro><NAME>theirs</NAME><GRID spacing='10' snap='0'/>"
                                    "<TESTPOINT text='x'/></Tavro>");
    ASSERT_TRUE(sheet.ImportFile(stream));
    EXPECT_EQ(sheet.GetSheetName(), wxS("mine"));
    EXPECT_DOUBLE_EQ(sheet.GetGrid().GetSpacing(), 50.0);
    // The imported object ends up as the only selection, and its addition can be undone.
    ASSERT_TRUE(sheet.IsSingleSelection());
    EXPECT_TRUE(sheet.CanUndo());  // recorded as added
}

TEST_F(SheetXmlTest, RejectedInputs)
{
    // The message flag says whether loading must add a message; a sheet with records but no
    // objects fails quietly.
    const struct {
        const char* text;
        bool message;
    } cases[] = {
        {"<Wrong><TESTPOINT/></Wrong>", true},                    // unknown root: message 1004
        {"<Tavro><NAME>only records</NAME></Tavro>", false},      // no objects
        {"<Tavro><TESTPOINT text='x'", true},                     // truncated
        {"", true},                                               // nothing
    };
    for (const auto& c : cases) {
        CTavrinDoc target(&design);
        // Messages accumulate across cases in the fixture, so only the growth during this load is
        // checked.
        const size_t before = messages.Messages().size();
        EXPECT_FALSE(Load(target, c.text)) << c.text;
        EXPECT_EQ(target.GetObjectCount(), 0u) << c.text;
        EXPECT_EQ(messages.Messages().size() > before, c.message) << c.text;
    }
}

TEST_F(SheetXmlTest, ADamagedSheetKeepsTheObjectsReadWholeBeforeTheDamage)
{
    // An object is kept once its element is read to its end, also when it
    // reads nothing of its content itself; the damage is reported, or passed
    // on to a caller that reports it.
    const struct {
        const char* text;
        std::vector<std::string> kept;
    } cases[] = {
        {"<Tavro><TESTPOINT text='a'/><TESTPOINT text='b'>", {"a"}},
        {"<Tavro><TESTPOINT text='a'/><TESTPOINT text='b'><X/>", {"a"}},
        {"<Tavro><TESTPOINT text='a'/><TESTPOINT text='b'>x</TESTPOINX></Tavro>", {"a"}},
        {"<Tavro><TESTPOINT text='a'/><TESTPOINT text='b'></TESTPOINT><TESTPOINT text='c'", {"a", "b"}},
        {"<Tavro><TESTPOINT text='a'/><TESTPOINT text='b'><X/></TESTPOINT>\n", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case runs twice. With error reporting on, loading returns false and adds exactly
        // one message; with it off, the CXMLException reaches the caller. Either way the objects
        // read in full stay, in order, and the sheet is not marked modified. In the fourth case
        // b's element is closed before the damage, so a and b stay while the truncated c is lost.
        for (bool reportErrors : {true, false}) {
            CTavrinDoc target(&design);
            CStreamMemory stream = StreamOf(std::string(c.text));
            CXMLReader reader(&stream);
            const size_t before = messages.Messages().size();
            if (reportErrors) {
                EXPECT_FALSE(target.LoadXml(reader, false, true));
                EXPECT_EQ(messages.Messages().size(), before + 1);
            } else {
                EXPECT_THROW(target.LoadXml(reader, false, false), CXMLException);
            }
            EXPECT_EQ(ObjectTexts(target), c.kept);
            EXPECT_FALSE(target.IsModified());
        }
    }
}

TEST_F(SheetXmlTest, HierarchicalRootsAndOlderSpelling)
{
    CTavrinHierarchicalDoc h(&design);
    // The older misspelled root is still accepted on reading, while writing uses the current
    // spelling.
    ASSERT_TRUE(Load(h, "<HierachicalSymbol><TESTPOINT text='x'/></HierachicalSymbol>"));
    EXPECT_EQ(h.GetObjectCount(), 1u);
    EXPECT_NE(SheetXml(h).find("<HierarchicalSymbol>"), std::string::npos);
}

TEST_F(SheetXmlTest, MutatedInputNeverCrashes)
{
    sheet.SetSheetName(wxS("fuzz"));
    sheet.Add(std::make_unique<CTestPoint>(&sheet, KIND_WIRE, CDoublePoint(0, 0), CDoublePoint(50, 0), wxS("w")));
    sheet.Add(std::make_unique<CTestSymbol>(&sheet, wxS("U3")));
    sheet.GetOptions().SetOrigin(CDoublePoint(3, 3));
    const std::string base = SheetXml(sheet);
    // A fixed seed makes every round the same on each run, so a failing mutation can be
    // reproduced.
    std::mt19937 rng(2024);
    const char tokens[] = "<>/='\"&;?! \n\xff\x00TAVRO";
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(rng() % 6);
        // The empty check comes first because every edit takes a position modulo the text's size,
        // which must not be zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t pos = rng() % text.size();
            switch (rng() % 4) {
            case 0:
                // Minus one leaves out the terminating null that sizeof counts in a string
                // literal.
                text[pos] = tokens[rng() % (sizeof tokens - 1)];
                break;
            case 1:
                text.erase(pos, 1 + rng() % 20);
                break;
            case 2:
                // Inserts a copy of up to 39 characters taken from elsewhere in the same text.
                text.insert(pos, text.substr(rng() % text.size(), rng() % 40));
                break;
            default:
                // Truncates at pos, which leaves a document cut off mid-element.
                text.resize(pos);
                break;
            }
        }
        CTavrinDoc target(&design);
        // LoadXml's bool is added, counting the rounds that loaded.
        loaded += Load(target, text);
        SheetXml(target);  // whatever was read can be written
    }
    EXPECT_GT(loaded, 0);  // some mutations leave a readable sheet
}

}  // namespace

// What a failed read tells the user: the readers' own texts as they are, the
// standard library's in the program's words.
TEST(SheetErrorText, NamesTheFailureInTheProgramsWords)
{
    // A CXMLException's own message is passed through unchanged.
    EXPECT_EQ(CTavrinDoc::ErrorText(CXMLException(wxS("XML parse error: Expecting ="), 3)),
              CXMLException(wxS("XML parse error: Expecting ="), 3).GetErrorMessage());
    EXPECT_EQ(CTavrinDoc::ErrorText(CStreamException(wxString::FromUTF8("Файл поврежден"))),
              wxString::FromUTF8("Файл поврежден"));
    // Standard exceptions are named in the program's language: bad_alloc as lack of memory, others
    // with an internal-error prefix before what().
    EXPECT_EQ(CTavrinDoc::ErrorText(std::bad_alloc()), wxString::FromUTF8("недостаточно памяти"));
    EXPECT_EQ(CTavrinDoc::ErrorText(std::length_error("vector::_M_default_append")),
              wxString::FromUTF8("Внутренняя ошибка программы: vector::_M_default_append"));
}
