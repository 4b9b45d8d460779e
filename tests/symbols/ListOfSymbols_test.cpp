// The symbol-definition table: merging, its XML and legacy forms read and
// written on their own, and the table each sheet's options record gets from
// the symbol library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/DesignOptions.h"
#include "model/ResourceTableSupport.h"
#include "model/StreamMemory.h"
#include "objects/ObjectFactory.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/SymbolLibrary.h"

using namespace resource_test;

namespace {

// Builds a heap definition with reference "U?" and a single Package field whose default is the
// given package. Two results differ only by name or package. The raw pointer goes straight into a
// table entry or into AddSymbol.
CDesignFileSymbol* MakeSymbol(const wxString& name, const wxString& package)
{
    auto* s = new CDesignFileSymbol;
    s->m_name = name;
    s->m_reference = wxS("U?");
    CSymbolField field;
    field.NAME = wxS("Package");
    field.DEFAULT = package;
    s->m_attributes.push_back(field);
    return s;
}

// A SYMBOLDEF as a design file holds it (empty drawing elements: a table read
// without a sheet keeps no objects).
const std::string kSymbolXml = Wrap(
    "\t<SYMBOLDEF id='1'>\r\n"
    "\t\t<NAME type='4'>OPA &amp; &lt;1&gt;</NAME>\r\n"
    "\t\t<REF type='0'>U?</REF>\r\n"
    "\t\t<DESCRIPTION>Операционный усилитель</DESCRIPTION>\r\n"
    "\t\t<PPP>2</PPP>\r\n"
    "\t\t<FIELD>\r\n"
    "\t\t\t<NAME>Package</NAME>\r\n"
    "\t\t\t<DEFAULT>DIP8</DEFAULT>\r\n"
    "\t\t\t<FT>000002</FT>\r\n"
    "\t\t\t<VALUE>SO8</VALUE>\r\n"
    "\t\t\t<POS>1.00000,-2.50000</POS>\r\n"
    "\t\t</FIELD>\r\n"
    "\t\t<REF_POINT power='0' part='0' pos='-8.00000,-6.00000'/>\r\n"
    "\t\t<REF_POINT power='1' part='0' pos='-8.00000,-7.00000'/>\r\n"
    "\t\t<REF_POINT power='0' part='1' pos='-4.00000,-6.00000'/>\r\n"
    "\t\t<TavroSheets>\r\n"
    "\t\t\t<Tavro/>\r\n"
    "\t\t\t<Tavro/>\r\n"
    "\t\t</TavroSheets>\r\n"
    "\t</SYMBOLDEF>\r\n");

}  // namespace

TEST(ListOfSymbols, MergesOnlyNamedEqualDefinitions)
{
    auto placeholder = std::make_unique<CDesignFileSymbol>();
    placeholder->MakeDefault(nullptr);
    // The placeholder becomes the table's head entry at index 0, so the first definition added
    // lands at index 1.
    ListOfSymbols table(std::move(placeholder));
    EXPECT_EQ(table.GetSymbol()->GetName(), wxS("No Symbol Defined"));

    // Each step wraps a new definition in its own entry, adds it with file id -1, and expects the
    // index Add returns.
    struct Step {
        const char* what;
        CDesignFileSymbol* symbol;
        short expected;
    };
    const std::vector<Step> steps = {
        {"first", MakeSymbol(wxS("R"), wxS("0805")), 1},
        {"equal", MakeSymbol(wxS("R"), wxS("0805")), 1},
        {"other attribute", MakeSymbol(wxS("R"), wxS("1206")), 2},
        {"other name", MakeSymbol(wxS("C"), wxS("0805")), 3},
        {"unnamed", MakeSymbol(wxS(""), wxS("0805")), 4},
        {"unnamed again", MakeSymbol(wxS(""), wxS("0805")), 5},
    };
    for (const Step& s : steps)
        EXPECT_EQ(table.Add(new ListOfSymbols(s.symbol), -1), s.expected) << s.what;
    // Six entries are the placeholder plus five distinct definitions; the "equal" step added none.
    EXPECT_EQ(table.GetCount(), 6);
}

TEST(ListOfSymbols, XmlRoundTripIsByteIdentical)
{
    auto placeholder = std::make_unique<CDesignFileSymbol>();
    placeholder->MakeDefault(nullptr);
    ListOfSymbols table(std::move(placeholder));
    // The file holds one SYMBOLDEF, so the count of 2 is the placeholder plus that definition.
    LoadTable(table, kSymbolXml);
    ASSERT_EQ(table.GetCount(), 2);
    // The file's id='1' is mapped to the table index the definition was given, which is 1 here.
    const short id = table.MapFileId(1);
    ASSERT_EQ(id, 1);
    const CDesignFileSymbol* s = static_cast<ListOfSymbols*>(table.Find(id))->GetSymbol();
    // The XML entities in the NAME text are decoded on read.
    EXPECT_EQ(s->GetName(), wxS("OPA & <1>"));
    EXPECT_EQ(s->m_nameShowType, 4);
    EXPECT_EQ(s->m_description, wxS("Операционный усилитель"));
    EXPECT_EQ(s->GetPartsPerPackage(), 2);
    // With PPP 2 and two Tavro entries under TavroSheets, each part has its own drawing.
    EXPECT_TRUE(s->HasDrawingPerPart());
    ASSERT_EQ(s->m_attributes.size(), 1u);
    EXPECT_EQ(s->m_attributes[0].FT, 2);
    EXPECT_EQ(s->m_attributes[0].VALUE, wxS("SO8"));
    // The file's "-2.50000" is read back as -12.5, five times the written value. The
    // byte-identical save below proves the write reverses it.
    EXPECT_NEAR(s->m_attributes[0].POS.y, -12.5, 1e-9);

    MarkFileIdsUsed(table, {1});
    // The saved text must match the input byte for byte, including CRLF endings, tab indents,
    // entities and five-decimal coordinates.
    EXPECT_EQ(SaveTable(table, wxS("SYMBOLDEF")), kSymbolXml);
}

TEST(ListOfSymbols, RefPointsKeepTheFirstAndSharedDrawingsWritePartZeroOnly)
{
    ListOfSymbols table;
    // A definition with no REF or name type, PPP 3, reference points for part 2 and part 0 (one
    // power='5', one with no power attribute), an unknown element carrying its own NAME, and a
    // single Tavro outside TavroSheets that holds a WIRE.
    LoadTable(table, Wrap("<SYMBOLDEF id='1'><NAME>X</NAME><PPP>3</PPP>"
                          "<REF_POINT power='0' part='2' pos='1,1'/>"
                          "<REF_POINT power='5' part='0' pos='2,2'/>"
                          "<REF_POINT power='1' part='0' pos='3,3'/>"
                          "<REF_POINT part='0' pos='4,4'/>"
                          "<UNKNOWN><NAME>Y</NAME></UNKNOWN><Tavro><WIRE/></Tavro></SYMBOLDEF>"));
    const CDesignFileSymbol* s = static_cast<ListOfSymbols*>(table.Find(table.MapFileId(1)))->GetSymbol();
    // The NAME inside UNKNOWN is skipped and does not replace X.
    EXPECT_EQ(s->GetName(), wxS("X"));
    // A missing REF gives an empty reference, and a missing type attribute gives show type 0.
    EXPECT_EQ(s->m_reference, wxS(""));
    EXPECT_EQ(s->m_nameShowType, 0);
    // A lone Tavro (not under TavroSheets) is one drawing shared by all parts.
    EXPECT_FALSE(s->HasDrawingPerPart());
    table.MarkUsed(table.MapFileId(1));
    const std::string out = SaveTable(table, wxS("SYMBOLDEF"));
    // power='5' is written as power='1', keeping the first point seen for it (2,2), so the later
    // power='1' point at (3,3) is dropped. The point with no power attribute is written as
    // power='0'. The WIRE is not kept, because a table read without a sheet holds no objects.
    EXPECT_NE(out.find("<REF_POINT power='0' part='0' pos='4.00000,4.00000'/>\r\n"
                       "\t\t<REF_POINT power='1' part='0' pos='2.00000,2.00000'/>\r\n"
                       "\t\t<Tavro/>\r\n"),
              std::string::npos)
        << out;
    // Because the drawing is shared, the part-2 reference point is not written.
    EXPECT_EQ(out.find("part='2'"), std::string::npos);
}

// A legacy definition record cut short (here inside its description) is refused with
// a stream error and adds nothing to the table.
TEST(ListOfSymbols, TruncatedLegacyDefinitionsAreRefusedCleanly)
{
    // These six bytes end the record before it is complete.
    const BYTE bytes[] = {0x01, 0x00, 0x02, 0x00, 0x01, 'R'};
    CStreamMemory in;
    in.Write(bytes, sizeof bytes);
    // A default-constructed table already counts one entry, so the count of 1 below means nothing
    // was added.
    ListOfSymbols table;
    EXPECT_THROW(table.LoadBinaryList(nullptr, in), CStreamException);
    EXPECT_EQ(table.GetCount(), 1);
}

// ---------------------------------------------------------------------------
// The table of a sheet's options record

class SheetSymbolTableTest : public ::testing::Test {
protected:
    // Runs once, before any test of the suite, so the options-record calls find the symbol library
    // registered.
    static void SetUpTestSuite() { RegisterSymbolLibrary(CObjectFactory::Get()); }
};

TEST_F(SheetSymbolTableTest, NewSheetStartsWithThePlaceholder)
{
    CDesignOptions options;
    options.Init(nullptr);
    ASSERT_NE(ListOfSymbols::FindSymbol(options, 0), nullptr);
    EXPECT_EQ(ListOfSymbols::FindSymbol(options, 0)->GetName(), "No Symbol Defined");
    // An index past the end (12) gives the same placeholder as index 0, not null.
    EXPECT_EQ(ListOfSymbols::FindSymbol(options, 12), ListOfSymbols::FindSymbol(options, 0));
}

TEST_F(SheetSymbolTableTest, FileIdsAndUsedFlagsReachTheTable)
{
    CDesignOptions options;
    options.Init(nullptr);
    // The options record forwards used flags and file ids to its table's head entry, which is all
    // these checks read.
    options.MarkSymbolUsed(0);
    EXPECT_TRUE(options.GetSymbolTable()->IsUsed());
    options.ClearUsedFlags();
    EXPECT_FALSE(options.GetSymbolTable()->IsUsed());
    options.ResetFileIds();
    EXPECT_EQ(options.GetSymbolTable()->GetFileId(), -1);
    // File id 3 was never mapped, so it maps to the placeholder index 0.
    EXPECT_EQ(options.MapSymbolFileId(3), 0);
}

TEST_F(SheetSymbolTableTest, AddingAndFinding)
{
    CDesignOptions options;
    options.Init(nullptr);
    const short r = ListOfSymbols::AddSymbol(options, MakeSymbol(wxS("R"), wxS("0805")), -1);
    EXPECT_EQ(r, 1);
    // An equal definition added again returns the index already given to R, so the count below
    // stays 2.
    EXPECT_EQ(ListOfSymbols::AddSymbol(options, MakeSymbol(wxS("R"), wxS("0805")), -1), r);
    EXPECT_EQ(ListOfSymbols::FindSymbol(options, r)->GetName(), wxS("R"));
    EXPECT_EQ(options.GetSymbolTable()->GetCount(), 2);

    // A record never initialised has no table: the first definition becomes its head.
    CDesignOptions bare;
    EXPECT_EQ(ListOfSymbols::FindSymbol(bare, 0), nullptr);
    // The bare record has no table, so this definition becomes the head at index 0 instead of a
    // placeholder, and the next one gets 1.
    EXPECT_EQ(ListOfSymbols::AddSymbol(bare, MakeSymbol(wxS("C"), wxS("0603")), -1), 0);
    ASSERT_NE(ListOfSymbols::FindSymbol(bare, 0), nullptr);
    EXPECT_EQ(ListOfSymbols::FindSymbol(bare, 0)->GetName(), wxS("C"));
    EXPECT_EQ(ListOfSymbols::AddSymbol(bare, MakeSymbol(wxS("R"), wxS("0805")), -1), 1);
}
