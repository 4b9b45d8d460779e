// The stored forms of placed symbols: the SYMBOL element with its FIELD
// children (layout, defaults, field-count rules, id mapping, round trips) and
// the legacy records 50, 21, 26 and 27 (fields, library binding, the scale
// properties, truncated and oversized records).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/StreamMemory.h"
#include "model/XMLWriter.h"
#include "model/XmlTestSupport.h"
#include "platform/FileReport.h"
#include "symbols/LibraryStore.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/MethodTestSupport.h"
#include "symbols/OpenLibraries.h"

using namespace method_test;

namespace {

// Takes ownership of the loaded object and hands it back as a CDrawMethod. If the dynamic_cast
// fails, null is returned and `object` still owns the other kind, so it is destroyed on return.
// release() comes only after the cast has succeeded, so exactly one smart pointer ever owns the
// object.
std::unique_ptr<CDrawMethod> AsMethod(std::unique_ptr<CDrawingObject> object)
{
    auto* symbol = dynamic_cast<CDrawMethod*>(object.get());
    if (!symbol)
        return nullptr;
    object.release();
    return std::unique_ptr<CDrawMethod>(symbol);
}

// Reads a single element against `sheet`. Any element that does not load as a placed symbol comes
// back as null, which the tests catch with ASSERT_TRUE.
std::unique_ptr<CDrawMethod> LoadSymbolXml(const std::string& xml, CTavrinDoc* sheet)
{
    return AsMethod(ReadXml(xml, sheet));
}

// Copies the record bytes into a fresh memory stream and lets the factory pick the loader by
// legacy code. Failures surface as CStreamException from inside LoadLegacy, not as a null result.
std::unique_ptr<CDrawMethod> LoadRecord(const Bytes& bytes, int code, CTavrinDoc* sheet)
{
    CStreamMemory stream;
    bytes.To(stream);
    return AsMethod(CObjectFactory::Get().LoadLegacy(code, sheet, stream));
}

// Keeps the first `size` bytes. The caller must keep `size` no larger than the data, because the
// iterator arithmetic is not checked.
Bytes Cut(const Bytes& bytes, size_t size)
{
    Bytes part;
    part.data.assign(bytes.data.begin(), bytes.data.begin() + static_cast<long>(size));
    return part;
}

// Record 50 up to its field count.
RecordBytes Record50Head(int fileId, int orientation, std::int32_t count)
{
    // Writes the fixed head of record 50: the position (200, 100), the orientation byte and the
    // two scale doubles 1.5 and 2.0 that the Record50 test reads back. Only the count follows, and
    // each caller appends the field entries itself.
    RecordBytes r;
    r.Int32(12345).Int16(fileId).Point(200, 100).Byte(0).Byte(orientation).Int32(1);
    r.Double(1.5).Double(2.0);
    r.Int32(count);
    return r;
}

// Records 21, 26, 27 from the Name value to the part.
Bytes OldValues(bool extraString, int show)
{
    // The three strings are the Name, Other and Ref values, and the three points are their
    // positions in that same order. The show byte uses bit 1 for Name, bit 2 for Other and bit 4
    // for Ref. After it come orientation 6, the position (300, 150) and part 1. Record 26 and
    // record 27 carry one extra string, which the loader reads and drops.
    Bytes r;
    r.Str("NAND").Str("DIP14").Str("U3");
    if (extraString)
        r.Str("ignored");
    r.Point(5, -17).Point(5, 13).Point(5, -2).Byte(show).Byte(6).Point(300, 150).Byte(1);
    return r;
}

// The drawing of a definition as a library holds it: its objects' elements
// under a sheet root.
std::vector<BYTE> LibraryDrawing(const CDesignFileSymbol& symbol)
{
    // Writes every object of part 0 inside a "Tavro" root, giving the text a library store hands
    // back as the element's drawing. at(0) throws if the definition has no part drawings.
    const std::string text = xml_test::WrittenInside(wxS("Tavro"), [&](CXMLWriter& writer) {
        for (const auto& object : symbol.GetPartDrawings().at(0))
            object->SaveXml(writer);
    });
    return std::vector<BYTE>(text.begin(), text.end());
}

class DrawMethodFileTest : public MethodTest {
protected:
    // Builds "7400" with a 60 x 40 body, stores only its serialized drawing in a memory library
    // and registers that library as open. `drawn` is destroyed when SetUp returns. The static_cast
    // relies on AddOpenLibrary returning the same store it was given.
    void SetUp() override
    {
        // The one open library holds "7400" (60 x 40 with the standard pins);
        // legacy records bind their library names through it.
        DefinitionSpec spec;
        spec.name = "7400";
        spec.pins = StandardPins();
        spec.bodyB = CDoublePoint(-60, -40);
        const std::unique_ptr<CDesignFileSymbol> drawn(MakeDefinition(s.sheet, spec));
        auto* store = static_cast<CMemoryLibraryStore*>(AddOpenLibrary(std::make_unique<CMemoryLibraryStore>()));
        store->AddElement(library_test::Element({library_test::Name("7400", "Quad NAND")}), LibraryDrawing(*drawn));
    }
    // Removes the library again so that no later test binds names through a store left over from
    // an earlier one.
    void TearDown() override { DeleteOpenLibraries(); }
};

// ---- the SYMBOL element ------------------------------------------------------------

TEST_F(DrawMethodFileTest, ElementLayout)
{
    // With no sheet, nothing is looked up. Stored coordinates are the in-memory ones divided by 5:
    // a = (50, -25) is written as 10,-5 and the Name field's (10, -5) as 2,-1. resize(2) drops
    // "Other", so exactly two FIELD children are written. The Name value checks that all five
    // markup characters are escaped.
    CDrawMethod symbol(nullptr);
    symbol.SetSymbolId(4);
    symbol.a = CDoublePoint(50, -25);
    symbol.SetOrientation(6);
    symbol.SetCanScale(true);
    symbol.SetScale(1.5, 0.25);
    symbol.GetFields()[0].value = wxS("U1");
    symbol.GetFields()[1] = {4, wxS("Name"), wxS("A<&>\"'"), 0, CDoublePoint(10, -5)};
    symbol.GetFields().resize(2);
    const std::string xml = ElementOf(symbol);
    EXPECT_EQ(xml,
              "<SYMBOL id='4' pos='10.00000,-5.00000' part='0' rotate='6' can_scale='1' show_power='0' "
              "scale_x='1.500000000000e+00' scale_y='2.500000000000e-01'>\r\n"
              "\t<FIELD type='0' description='Ref' value='U1' show='1' pos='0.00000,0.00000'/>\r\n"
              "\t<FIELD type='4' description='Name' value='A&lt;&amp;&gt;&quot;&#039;' show='0' "
              "pos='2.00000,-1.00000'/>\r\n"
              "</SYMBOL>\r\n");
}

// Thirty-two instances, eight orientations times four flag combinations, each carrying a UTF-8
// field full of markup characters. Writing, reading and writing again must give the same text. The
// positions, such as 17.2 × 7 = 120.4 and then /5 = 24.08, stay exact at five decimals.
TEST_F(DrawMethodFileTest, XmlRoundTripIsByteIdentical)
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    // Registered as loaded under its own id, so reading maps the id to itself.
    const short id = AddDefinition(s.sheet, spec, 1);
    // A file id equal to the sheet id is what makes the id attribute written here map back to the
    // same id on reading.
    ASSERT_EQ(id, 1);
    const wxString odd = wxString::FromUTF8("Значение <&>\"' 10%");
    int count = 0;
    for (int orientation = 0; orientation < 8; ++orientation)
        for (int flags = 0; flags < 4; ++flags) {
            CDrawMethod symbol(&s.sheet, id, orientation);
            symbol.placing = 0;
            symbol.a = CDoublePoint(17.2 * orientation, -3.4 * flags);
            symbol.SetCanScale(flags & 1);
            symbol.SetShowPower(flags & 2);
            symbol.SetScale(1.0 + orientation / 3.0, 0.1 * (flags + 1));
            symbol.GetFields()[0].value = wxString::Format(wxS("U%d"), ++count);
            symbol.GetFields().push_back({5, odd, odd, flags & 1, CDoublePoint(-2.5, 7.75)});
            SymbolDrawingView objects;
            CDoublePoint extent;
            // The reader recomputes b from the definition. Refreshing b here, after a and the
            // scale changed, keeps IsEqual from failing only because of a stale box.
            ASSERT_TRUE(symbol.GetDrawing(objects, extent));  // b for the new a and scale
            const std::string first = ElementOf(symbol);
            auto back = LoadSymbolXml(first, &s.sheet);
            ASSERT_TRUE(back);
            EXPECT_EQ(ElementOf(*back), first);
            EXPECT_EQ(back->placing, 0);
            EXPECT_EQ(back->GetFields(), symbol.GetFields());
            EXPECT_TRUE(back->IsEqual(symbol));
        }
}

// Writes a whole sheet with its definition table and loads it into a second, separate sheet. The
// instance's element, its definition's name, its connection points and its box must all survive.
TEST_F(DrawMethodFileTest, SheetRoundTripKeepsInstancesAndTheirDefinitions)
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    const short id = AddDefinition(s.sheet, spec);
    auto* symbol = new CDrawMethod(&s.sheet, id, 2);
    symbol->placing = 0;
    symbol->a = CDoublePoint(200, 100);
    symbol->SetScale(2.0, 1.0);
    symbol->GetFields()[0].value = wxS("U9");
    // The sheet owns the instance from here on. `symbol` stays usable because the sheet keeps it
    // alive for the whole test.
    s.sheet.Add(std::unique_ptr<CDrawingObject>(symbol));
    const std::string element = ElementOf(*symbol);

    CStreamMemory stream;
    {
        // The writer's scope closes before the rewind, so the writer is gone before anything is
        // read back.
        CXMLWriter writer(&stream);
        s.sheet.WriteXmlAll(writer, true, false);
    }
    stream.SetPosition(0);
    TestSheet other;
    {
        CXMLReader reader(&stream);
        ASSERT_TRUE(other.sheet.LoadXml(reader, false));
    }
    ASSERT_EQ(other.sheet.GetObjectCount(), 1u);
    auto* loaded = dynamic_cast<CDrawMethod*>(other.sheet.GetObjects().front());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ElementOf(*loaded), element);
    // "74HC00" is the name DefinitionSpec gives when no name is set.
    EXPECT_EQ(loaded->GetSymbol()->GetName(), wxS("74HC00"));
    EXPECT_EQ(ConnectionPoints(*loaded), ConnectionPoints(*symbol));
    EXPECT_POINT(loaded->b, symbol->b);
}

// The read position '40,20' is multiplied by 5 to give (200, 100). Every other value comes from
// the loader constructor, which the DrawMethod tests check on their own.
TEST_F(DrawMethodFileTest, MissingAttributesKeepTheConstructorsValues)
{
    auto symbol = LoadSymbolXml("<SYMBOL pos='40,20'/>", &s.sheet);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->GetOrientation(), 3);
    EXPECT_EQ(symbol->GetSymbolId(), 0);
    EXPECT_EQ(symbol->GetPart(), 0);
    EXPECT_FALSE(symbol->CanScale());
    EXPECT_FALSE(symbol->ShowsPower());
    EXPECT_EQ(symbol->GetScaleX(), 1.0);
    EXPECT_EQ(symbol->GetScaleY(), 1.0);
    EXPECT_POINT(symbol->a, CDoublePoint(200, 100));
    // b comes from the (placeholder) drawing; orientation 3 swaps the axes.
    EXPECT_POINT(symbol->b, CDoublePoint(160, 60));
    EXPECT_EQ(symbol->placing, 0);

    // The leading spaces in scale_y must still parse as 4.
    auto scaled = LoadSymbolXml("<SYMBOL rotate='1' part='2' can_scale='1' show_power='1' scale_x='2.5e+00' "
                                "scale_y='  4'/>",
                                &s.sheet);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->GetOrientation(), 1);
    EXPECT_EQ(scaled->GetPart(), 2);
    EXPECT_TRUE(scaled->CanScale());
    EXPECT_TRUE(scaled->ShowsPower());
    EXPECT_EQ(scaled->GetScaleX(), 2.5);
    EXPECT_EQ(scaled->GetScaleY(), 4.0);
    // An orientation beyond 7 is taken as the nearest, 7, and reported.
    CFileReport report;
    {
        const CFileReportScope scope(report);
        // The report scope collects what the loader reports while it is alive. Only one id must be
        // reported for the clamped orientation.
        EXPECT_EQ(LoadSymbolXml("<SYMBOL rotate='13'/>", &s.sheet)->GetOrientation(), 7);
    }
    EXPECT_EQ(report.Ids(), std::vector<unsigned>{4771});
}

// Each case lists the fields expected after loading. posSet says whether the field's position
// ended up valid.
TEST_F(DrawMethodFileTest, FieldChildrenReplaceTheConstructorsFields)
{
    struct Expect {
        const char* description;
        const char* value;
        int type, show;
        bool posSet;
    };
    const struct {
        const char* xml;
        std::vector<Expect> fields;
    } cases[] = {
        {"<SYMBOL id='0'></SYMBOL>", {{"Ref", "", 0, 1, true}, {"Name", "", 0, 1, true}, {"Other", "", 1, 0, true}}},
        {"<SYMBOL><FIELD type='0' description='Ref' value='R1' show='1' pos='1,1'/>"
         "<FIELD type='0' description='Name' value='RES' show='0' pos='1,4'/></SYMBOL>",
         {{"Ref", "R1", 0, 1, true}, {"Name", "RES", 0, 0, true}}},
        // Missing attributes keep the replaced field's; a missing type is 0.
        {"<SYMBOL><FIELD value='C2'/><FIELD/><FIELD description='Value' value='10n'/>"
         "<FIELD type='5' description='Tol' value='5%'/></SYMBOL>",
         {{"Ref", "C2", 0, 1, true}, {"Name", "", 0, 1, true}, {"Value", "10n", 0, 0, true},
          {"Tol", "5%", 5, 0, false}}},
        // Other children are skipped and not counted.
        {"<SYMBOL><NOTE text='x'/><FIELD type='3' description='D' value='v' show='1'/><EXTRA><FIELD/></EXTRA>"
         "</SYMBOL>",
         {{"D", "v", 3, 1, true}}},
    };
    // The first FIELD child replaces the constructor's first field, the second replaces its
    // second, and so on. A field past the constructor's three, like "Tol", has nothing to inherit,
    // so a missing pos leaves it invalid. The case with no FIELD at all keeps all three
    // constructor fields.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto symbol = LoadSymbolXml(c.xml, &s.sheet);
        ASSERT_TRUE(symbol);
        ASSERT_EQ(symbol->GetFieldCount(), static_cast<int>(c.fields.size()));
        for (size_t i = 0; i < c.fields.size(); ++i) {
            SCOPED_TRACE(i);
            const CDrawMethodField& f = symbol->GetFields()[i];
            EXPECT_EQ(Str(f.description), c.fields[i].description);
            EXPECT_EQ(Str(f.value), c.fields[i].value);
            EXPECT_EQ(f.type, c.fields[i].type);
            EXPECT_EQ(f.show, c.fields[i].show);
            EXPECT_EQ(f.pos.IsValid(), c.fields[i].posSet);
        }
    }
}

// Field positions are read and multiplied by 5, from -7,3 to (-35, 15), without being laid out
// again. b is a minus the 40 x 30 body, which gives (160, 70) at orientation 0.
TEST_F(DrawMethodFileTest, FieldPositionsAreTakenAsStored)
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    const short id = AddDefinition(s.sheet, spec, 1);
    auto symbol = LoadSymbolXml("<SYMBOL id='1' pos='40,20' rotate='0'>"
                                "<FIELD type='0' description='Ref' value='U1' show='1' pos='-7,3'/></SYMBOL>",
                                &s.sheet);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->GetSymbolId(), id);
    EXPECT_POINT(symbol->GetFields()[0].pos, CDoublePoint(-35, 15));
    EXPECT_POINT(symbol->b, CDoublePoint(160, 70));
}

TEST_F(DrawMethodFileTest, IdsMapThroughTheFileIdsOfTheTable)
{
    DefinitionSpec spec;
    spec.pins = StandardPins();
    // The sheet id is whatever AddDefinition returns. Only the file id 9 recorded for it maps to
    // that id; an unknown, negative or missing id gives 0.
    const short id = AddDefinition(s.sheet, spec, 9);  // loaded from the file under id 9
    const struct {
        const char* xml;
        short id;
    } cases[] = {{"<SYMBOL id='9'/>", id}, {"<SYMBOL id='1'/>", 0}, {"<SYMBOL id='-3'/>", 0}, {"<SYMBOL/>", 0}};
    for (const auto& c : cases) {
        auto symbol = LoadSymbolXml(c.xml, &s.sheet);
        ASSERT_TRUE(symbol) << c.xml;
        EXPECT_EQ(symbol->GetSymbolId(), c.id) << c.xml;
        // IsUndefined holds exactly for id 0.
        EXPECT_EQ(symbol->IsUndefined(), c.id == 0) << c.xml;
    }
}

// ---- record 50 --------------------------------------------------------------------------

TEST_F(DrawMethodFileTest, Record50)
{
    // Record 50 names its definition by file id, so the definition is added under file id 7. The
    // three field entries are read as type, description, value, show flag and position.
    DefinitionSpec spec;
    spec.pins = StandardPins();
    spec.bodyB = CDoublePoint(-40, -30);
    const short id = AddDefinition(s.sheet, spec, 7);
    RecordBytes r = Record50Head(7, 5, 3);
    r.Int32(0).Str("Ref").Str("U4").Int32(1).Point(5, -2);
    r.Int32(1).Str("Name").Str("7400").Int32(0).Point(5, -17);
    r.Int32(6).Str("Value").Str("").Int32(1).Point(-3, 40);
    auto symbol = LoadRecord(r, 50, &s.sheet);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->GetSymbolId(), id);
    EXPECT_POINT(symbol->a, CDoublePoint(200, 100));
    EXPECT_EQ(symbol->GetPart(), 0);
    EXPECT_EQ(symbol->GetOrientation(), 5);
    EXPECT_TRUE(symbol->CanScale());
    EXPECT_FALSE(symbol->ShowsPower());
    EXPECT_EQ(symbol->GetScaleX(), 1.5);
    EXPECT_EQ(symbol->GetScaleY(), 2.0);
    EXPECT_EQ(symbol->placing, 0);
    // 200 - 40 × 1.5 = 140 and 100 - 30 × 2 = 40. At orientation 5 the axes stay unswapped, so the
    // scales apply to x and y directly.
    EXPECT_POINT(symbol->b, CDoublePoint(140, 40));  // 40 x 30 scaled by (1.5, 2)
    const std::vector<CDrawMethodField> expected = {
        {0, wxS("Ref"), wxS("U4"), 1, CDoublePoint(5, -2)},
        {1, wxS("Name"), wxS("7400"), 0, CDoublePoint(5, -17)},
        {6, wxS("Value"), wxS(""), 1, CDoublePoint(-3, 40)},
    };
    EXPECT_EQ(symbol->GetFields(), expected);

    // A file id the table did not load shows the placeholder; no fields is no fields.
    auto unknown = LoadRecord(Record50Head(3, 0, 0), 50, &s.sheet);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->GetSymbolId(), 0);
    EXPECT_EQ(unknown->GetFieldCount(), 0);
}

// The head declares `count` fields but only one follows. A count of 2 runs out of data at the
// second field, and the huge and negative counts must throw too instead of being taken literally.
TEST_F(DrawMethodFileTest, Record50CountsBeyondTheDataThrowWithoutAllocating)
{
    for (std::int32_t count : {2, 1000, 0x7FFFFFFF, -1, std::int32_t(0x80000000)}) {
        RecordBytes r = Record50Head(0, 0, count);
        r.Int32(0).Str("Ref").Str("U1").Int32(1).Point(0, 0);  // one field only
        EXPECT_THROW(LoadRecord(r, 50, &s.sheet), CStreamException) << count;
    }
}

// ---- records 21, 26 and 27 ------------------------------------------------------------------

TEST_F(DrawMethodFileTest, RecordsBoundByLibraryName)
{
    // Only the exact library name "7400" is found in the open library. The show values cover each
    // bit alone and together, which drive the three field show flags.
    const struct {
        int code;
        const char* library;
        int show;
        bool found;
    } cases[] = {
        {21, "7400", 7, true}, {26, "7400", 7, true}, {21, "sn7400", 0, false},
        {26, "74hc999", 5, false}, {21, "7400", 2, true}, {26, "7400", 1, true}, {21, "7400", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.library << " " << c.show);
        // A fresh sheet each time, so every binding starts from an empty definition table.
        TestSheet sheet;
        Bytes r;
        r.Str(c.library);
        const Bytes values = OldValues(c.code == 26, c.show);
        r.data.insert(r.data.end(), values.data.begin(), values.data.end());
        // The record is the library name followed by the common values, with the extra string only
        // for record 26.
        auto symbol = LoadRecord(r, c.code, &sheet.sheet);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->IsUndefined(), !c.found);
        EXPECT_EQ(symbol->GetSymbol()->GetName(), c.found ? wxS("7400") : wxS("No Symbol Defined"));
        EXPECT_EQ(symbol->GetOrientation(), 6);
        EXPECT_POINT(symbol->a, CDoublePoint(300, 150));
        EXPECT_EQ(symbol->GetPart(), 1);
        EXPECT_EQ(symbol->placing, 0);
        EXPECT_FALSE(symbol->ShowsPower());
        const std::vector<CDrawMethodField> expected = {
            {0, wxS("Ref"), wxS("U3"), (c.show & 4) ? 1 : 0, CDoublePoint(5, -2)},
            {0, wxS("Name"), wxS("NAND"), (c.show & 1) ? 1 : 0, CDoublePoint(5, -17)},
            {1, wxS("Other"), wxS("DIP14"), (c.show & 2) ? 1 : 0, CDoublePoint(5, 13)},
        };
        EXPECT_EQ(symbol->GetFields(), expected);
        // b follows the bound drawing: 60 x 40 with the axes swapped, or the placeholder.
        EXPECT_POINT(symbol->b, c.found ? CDoublePoint(260, 90) : CDoublePoint(260, 110));
    }
}

TEST_F(DrawMethodFileTest, BindingWithoutLibrariesOrASheetGivesThePlaceholder)
{
    // With no open library, a name that would otherwise bind leaves the id at 0.
    DeleteOpenLibraries();
    Bytes r;
    r.Str("7400");
    const Bytes values = OldValues(false, 7);
    r.data.insert(r.data.end(), values.data.begin(), values.data.end());
    auto symbol = LoadRecord(r, 21, &s.sheet);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->GetSymbolId(), 0);

    // An instance without a sheet resolves no library name at all.
    CDrawMethod alone(nullptr);
    EXPECT_EQ(alone.ResolveLibraryName(wxS("7400")), 0);
}

// Record 27 scales are read from properties named exactly SCALING_X and SCALING_Y. Lower or mixed
// case and surrounding spaces are ignored. A value's leading number is taken, so "0.5mm" gives
// 0.5, " -2.25" gives -2.25 and "x2" gives 0. When a name repeats, the last value wins.
TEST_F(DrawMethodFileTest, Record27ScaleProperties)
{
    struct Property {
        const char* name;
        const char* value;
    };
    const struct {
        std::vector<Property> properties;
        double sx, sy;
    } cases[] = {
        {{{"SCALING_X", "2"}, {"scaling_y", "3"}}, 2.0, 1.0},
        {{{"SCALING_Y", "0.5mm"}}, 1.0, 0.5},
        {{{"SCALING_X", "1e1"}, {"SCALING_Y", " -2.25"}}, 10.0, -2.25},
        {{{" SCALING_X", "2"}, {"SCALING_X ", "2"}, {"Scaling_X", "2"}}, 1.0, 1.0},
        {{{"SCALING_X", "x2"}}, 0.0, 1.0},
        {{{"VALUE", "10k"}, {"SCALING_X", "4"}, {"SCALING_X", "3"}}, 3.0, 1.0},
        {{}, 1.0, 1.0},
    };
    DefinitionSpec spec;
    spec.pins = StandardPins();
    const short id = AddDefinition(s.sheet, spec, 12);
    for (const auto& c : cases) {
        Bytes r;
        // Record 27 begins with a file id, 12 here, instead of a library name. A property count
        // and the property entries follow the common values.
        r.Int16(12);
        const Bytes values = OldValues(true, 3);
        r.data.insert(r.data.end(), values.data.begin(), values.data.end());
        r.Int16(static_cast<int>(c.properties.size()));
        for (const Property& p : c.properties)
            r.Str(p.name).Str(p.value).Str("default").Point(1, 2).Int32(0);
        auto symbol = LoadRecord(r, 27, &s.sheet);
        ASSERT_TRUE(symbol);
        SCOPED_TRACE(testing::Message() << c.properties.size() << " properties, expected " << c.sx << "," << c.sy);
        EXPECT_EQ(symbol->GetScaleX(), c.sx);
        EXPECT_EQ(symbol->GetScaleY(), c.sy);
        EXPECT_EQ(symbol->GetSymbolId(), id);
        ASSERT_EQ(symbol->GetFieldCount(), 3);  // the properties are not fields
        EXPECT_EQ(symbol->GetFields()[2].description, wxS("Other"));
        EXPECT_EQ(symbol->GetFields()[2].type, 1);
        // Show value 3 sets the Name bit (1) and the Other bit (2) but not the Ref bit (4).
        EXPECT_EQ(symbol->GetFields()[0].show, 0);
        EXPECT_EQ(symbol->GetFields()[1].show, 1);
        EXPECT_EQ(symbol->GetFields()[2].show, 1);
        EXPECT_EQ(symbol->GetOrientation(), 6);
        EXPECT_EQ(symbol->placing, 0);
    }
}

TEST_F(DrawMethodFileTest, Record27PropertyCountBeyondTheDataThrows)
{
    // Only one property follows, so a count of 2 and the largest 16-bit count must both run out of
    // data and throw.
    for (int count : {2, 0xFFFF}) {
        Bytes r;
        r.Int16(0);
        const Bytes values = OldValues(true, 3);
        r.data.insert(r.data.end(), values.data.begin(), values.data.end());
        r.Int16(count);
        r.Str("SCALING_X").Str("2").Str("").Point(0, 0).Int32(0);
        EXPECT_THROW(LoadRecord(r, 27, &s.sheet), CStreamException) << count;
    }
}

// Each record must load whole, and every strict prefix of it, down to zero bytes, must throw
// CStreamException. A partial read must never yield an instance.
TEST_F(DrawMethodFileTest, TruncatedRecordsThrow)
{
    RecordBytes r50 = Record50Head(1, 0, 2);
    r50.Int32(0).Str("Ref").Str("U4").Int32(1).Point(5, -2);
    r50.Int32(1).Str("Name").Str("7400").Int32(0).Point(5, -17);
    Bytes r21;
    r21.Str("7400");
    const Bytes v21 = OldValues(false, 7);
    r21.data.insert(r21.data.end(), v21.data.begin(), v21.data.end());
    Bytes r26;
    r26.Str("7400");
    const Bytes v26 = OldValues(true, 7);
    r26.data.insert(r26.data.end(), v26.data.begin(), v26.data.end());
    Bytes r27;
    r27.Int16(1);
    r27.data.insert(r27.data.end(), v26.data.begin(), v26.data.end());
    r27.Int16(1).Str("SCALING_X").Str("2").Str("").Point(0, 0).Int32(0);

    const struct {
        int code;
        const Bytes* bytes;
    } cases[] = {{50, &r50}, {21, &r21}, {26, &r26}, {27, &r27}};
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadRecord(*c.bytes, c.code, &s.sheet)) << c.code;  // whole: fine
        for (size_t cut = 0; cut < c.bytes->data.size(); ++cut)
            EXPECT_THROW(LoadRecord(Cut(*c.bytes, cut), c.code, &s.sheet), CStreamException)
                << c.code << " cut at " << cut;
    }
}

}  // namespace
