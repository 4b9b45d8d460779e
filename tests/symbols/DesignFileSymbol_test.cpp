// Symbol definitions: the SYMBOLDEF element with its drawings and reference
// points, the legacy record, library drawings, comparison and merging in the
// symbol table, the placeholder, and the variants placed symbols paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/XmlTestSupport.h"
#include "objects/DrawError.h"
#include "objects/DrawOrigin.h"
#include "objects/DrawRuler.h"
#include "objects/DrawSquare.h"
#include "objects/LegacyDesignReader.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/WiringTestSupport.h"
#include "platform/ResourceMessage.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/SymbolLibrary.h"

using namespace wiring_test;

namespace {

// An object that counts its live instances, to see that definitions free
// every object they make or read.
class CCountedObject : public CDrawingObject {
public:
    // Each constructor, including the copy constructor that Copy goes through, adds one to s_live
    // and the destructor takes one off, so s_live always equals the number of instances alive. A
    // test that ends with 0 has seen every object it made, read or copied freed again.
    explicit CCountedObject(CTavrinDoc* sheet) : CDrawingObject(sheet) { ++s_live; }
    CCountedObject(const CCountedObject& other) : CDrawingObject(other) { ++s_live; }
    ~CCountedObject() override { --s_live; }

    int GetKind() const override { return KIND_LINE; }
    // Writes a COUNTED element holding the two points. That is the tag SetUpTestSuite maps back to
    // this class, so a written drawing can be read in again.
    void SaveXml(CXMLWriter& writer) const override
    {
        xml_test::OpenWithPoints(writer, wxS("COUNTED"), a, b);
        writer.CloseTag();
    }
    void LoadXml(CXMLReader& reader) override { xml_test::ReadPoints(reader, a, b); }
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CCountedObject>(*this); }

    // SetUp resets this to 0 before each test. The tests then compare it with exact counts such as
    // 3 or 8, so every stray copy or leaked object shows up.
    static int s_live;
};
int CCountedObject::s_live = 0;

class DesignFileSymbolTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The object factory has to know pins, the COUNTED tag and the
    // library elements before any test reads XML that contains them.
    static void SetUpTestSuite()
    {
        RegisterPinObjects(CObjectFactory::Get());
        CObjectFactory::Get().RegisterXml(wxS("COUNTED"),
                                          [](CTavrinDoc* sheet) { return std::make_unique<CCountedObject>(sheet); });
        RegisterSymbolLibrary(CObjectFactory::Get());
    }
    void SetUp() override { CCountedObject::s_live = 0; }

    // s gives the sheet that every helper and reader is handed. messages collects whatever would
    // be shown to the user, so tests can check that failures stay silent.
    TestSheet s;
    pelmar::MessageCapture messages;
};

// ---- building blocks --------------------------------------------------------

CDrawPin* Pin(CTavrinDoc* sheet, CDoublePoint at, int part, int shape = CDrawPin::SHAPE_NORMAL,
              const wxString& name = wxS("IN"))
{
    // Builds a pin of the given part, shape and name at one point, ready to go into a drawing. Its
    // length is set to zero, so its position is the only point it adds.
    auto* pin = new CDrawPin(sheet);
    pin->a = at;
    pin->SetPart(part);
    pin->SetShape(shape);
    pin->SetLength(0);  // the box is the connection point alone
    pin->SetPinName(name);
    pin->placing = 0;
    // UpdateBox comes after every field is set, so the box reflects the final position and the
    // zero length.
    pin->UpdateBox();
    return pin;
}

CDrawSquare* Rect(CTavrinDoc* sheet, CDoublePoint a, CDoublePoint b)
{
    auto* square = new CDrawSquare(sheet, KIND_RECTANGLE);
    square->a = a;
    square->b = b;
    square->placing = 0;
    return square;
}

CDrawOrigin* Origin(CTavrinDoc* sheet, CDoublePoint at)
{
    auto* marker = new CDrawOrigin(sheet);
    marker->a = marker->b = at;
    marker->placing = 0;
    return marker;
}

// Drawings of new objects, which they take.
std::vector<SymbolDrawing> Drawings(const std::vector<std::vector<CDrawingObject*>>& objects)
{
    // Makes one SymbolDrawing per inner list, in the same order. Each raw pointer is handed to a
    // drawing, which owns it from then on, so callers must not delete what they pass in.
    std::vector<SymbolDrawing> drawings(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (CDrawingObject* object : objects[i])
            drawings[i].emplace_back(object);
    return drawings;
}

std::unique_ptr<CDesignFileSymbol> MakeDefinitionOf(CTavrinDoc* sheet, const std::vector<std::vector<CDrawingObject*>>& objects,
                                              bool perPart, const wxString& name = wxS("OPA"))
{
    std::vector<SymbolDrawing> drawings = Drawings(objects);
    auto symbol = std::make_unique<CDesignFileSymbol>();
    symbol->m_name = name;
    symbol->m_reference = wxS("U?");
    symbol->SetSheet(sheet);
    // With a drawing per part, the part count is the number of drawings: two lists give 2. A
    // shared drawing always serves 3 parts.
    symbol->SetPartsPerPackage(static_cast<BYTE>(perPart ? drawings.size() : 3));
    // The flag tells whether drawing i belongs to part i, or whether the single drawing is shared
    // by every part.
    symbol->SetPartDrawings(std::move(drawings), perPart);
    return symbol;
}

// The content of a SYMBOLDEF element as the design writes it, inside the element.
std::string Written(const CDesignFileSymbol& symbol, bool refPoints = true)
{
    // With refPoints false, the comparison form is written, without REF_POINT elements. The text
    // includes the declaration and the SYMBOLDEF tags, so it compares directly with SymbolDefXml
    // output.
    return xml_test::WrittenInside(wxS("SYMBOLDEF"), [&](CXMLWriter& writer) { symbol.WriteXml(writer, refPoints); });
}

// The declaration the writer puts first, with the CRLF line ending that every expected text in
// this file uses.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Reads a SYMBOLDEF element (its content) into a new definition for the sheet.
std::unique_ptr<CDesignFileSymbol> Read(CTavrinDoc* sheet, const std::string& xml)
{
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    wxString name;
    // Steps onto the root SYMBOLDEF element; IntoTag below then lets ReadXml walk its children.
    EXPECT_TRUE(reader.NextTag(name));
    // As the sheet reader does at its first resource element: objects then map
    // the resource ids they read onto the sheet's tables.
    if (sheet)
        sheet->GetOptions().ResetFileIds();
    auto symbol = std::make_unique<CDesignFileSymbol>();
    reader.IntoTag();
    symbol->ReadXml(sheet, reader);
    reader.OutOfTag();
    return symbol;
}

std::string SymbolDefXml(const std::string& inner)
{
    // Wraps child elements the way Written returns them, so a read text can be compared with its
    // rewrite byte for byte.
    return kDeclaration + "<SYMBOLDEF>\r\n" + inner + "</SYMBOLDEF>\r\n";
}

template <class Drawing>
std::vector<int> PinParts(const Drawing& objects)
{
    // Collects the parts of the pins in drawing order and skips every other kind. For example, a
    // part-0 pin, a rectangle and a part-2 pin give {0, 2}.
    std::vector<int> parts;
    for (const auto& object : objects)
        if (object->GetKind() == KIND_PIN)
            parts.push_back(static_cast<const CDrawPin*>(object)->GetPart());
    return parts;
}

void ExpectPoint(const CDoublePoint& actual, const CDoublePoint& expected, const std::string& what)
{
    // Compares each coordinate within 1e-9, so values that went through scaling and snapping
    // compare as exact.
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

const SymbolVariantKey* CachedKey(const CDesignFileSymbol& symbol, int part, bool power)
{
    // Searches the variant table in order for the key of one part and power flag. It returns null
    // when no such variant has been read or built. The pointer points into the table, so it is
    // only good while the table stays unchanged.
    for (const auto& [key, objects] : symbol.GetVariants())
        if (key.part == part && key.power == power)
            return &key;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The SYMBOLDEF element

// One shared drawing with an origin marker (kept) and a ruler (left out), and
// one drawing per part; both read back and write again byte for byte.
TEST_F(DesignFileSymbolTest, SymbolDefWithDrawingsRoundTripsByteIdentical)
{
    // File positions are a fifth of design units. POS 1,-2 reads as (5, -10), as checked at the
    // end of this test, and the rectangle at -8,-6 stands for (-40, -30).
    const std::string shared = SymbolDefXml(
        "\t<NAME type='5'>LM358 &amp; co</NAME>\r\n"
        "\t<REF type='1'>U?</REF>\r\n"
        "\t<DESCRIPTION>Сдвоенный ОУ</DESCRIPTION>\r\n"
        "\t<PPP>2</PPP>\r\n"
        "\t<FIELD>\r\n"
        "\t\t<NAME>Package</NAME>\r\n"
        "\t\t<DEFAULT>DIP8</DEFAULT>\r\n"
        "\t\t<FT>000004</FT>\r\n"
        "\t\t<VALUE>SO8</VALUE>\r\n"
        "\t\t<POS>1.00000,-2.00000</POS>\r\n"
        "\t</FIELD>\r\n"
        "\t<REF_POINT power='0' part='0' pos='-1.00000,-2.00000'/>\r\n"
        "\t<Tavro>\r\n"
        "\t\t<RECTANGLE a='-8.00000,-6.00000' b='-2.00000,-1.00000' style='0' fill='0'/>\r\n"
        "\t\t<PIN pos='-9.00000,-4.00000' which='0' elec='0' direction='3' part='0' number='1' show='3' "
        "length='20' number_pos='0' centre_name='0'>IN+</PIN>\r\n"
        "\t\t<PIN pos='-9.00000,-3.00000' which='4' elec='4' direction='3' part='1' number='8' show='3' "
        "length='20' number_pos='0' centre_name='1'>VCC</PIN>\r\n"
        "\t\t<ORIGIN pos='-5.00000,-5.00000'/>\r\n"
        "\t</Tavro>\r\n");
    // Part 1's rectangle ends at x -1, so its REF_POINT is written as -1,0 while part 0's is 0,0.
    const std::string perPart = SymbolDefXml(
        "\t<NAME type='0'>GATE</NAME>\r\n"
        "\t<REF type='0'>D?</REF>\r\n"
        "\t<DESCRIPTION></DESCRIPTION>\r\n"
        "\t<PPP>2</PPP>\r\n"
        "\t<REF_POINT power='0' part='0' pos='0.00000,0.00000'/>\r\n"
        "\t<REF_POINT power='0' part='1' pos='-1.00000,0.00000'/>\r\n"
        "\t<TavroSheets>\r\n"
        "\t\t<Tavro>\r\n"
        "\t\t\t<RECTANGLE a='-4.00000,-4.00000' b='0.00000,0.00000' style='0' fill='0'/>\r\n"
        "\t\t</Tavro>\r\n"
        "\t\t<Tavro>\r\n"
        "\t\t\t<RECTANGLE a='-5.00000,-4.00000' b='-1.00000,0.00000' style='0' fill='0'/>\r\n"
        "\t\t\t<PIN pos='-6.00000,-2.00000' which='0' elec='0' direction='3' part='1' number='3' show='3' "
        "length='20' number_pos='0' centre_name='0'>B</PIN>\r\n"
        "\t\t</Tavro>\r\n"
        "\t</TavroSheets>\r\n");

    // xml is a reference to the two strings above, which live for the whole test, so the table
    // copies no text.
    const struct {
        const char* what;
        const std::string& xml;
        bool perPart;
        std::vector<std::vector<int>> kinds;
    } cases[] = {
        {"shared", shared, false, {{KIND_RECTANGLE, KIND_PIN, KIND_PIN, KIND_ORIGIN}}},
        {"per part", perPart, true, {{KIND_RECTANGLE}, {KIND_RECTANGLE, KIND_PIN}}},
    };
    // Each case is read, its drawing kinds and their sheet are checked, and then it is written
    // again and compared with the input, byte for byte.
    for (const auto& c : cases) {
        auto symbol = Read(&s.sheet, c.xml);
        EXPECT_EQ(symbol->HasDrawingPerPart(), c.perPart) << c.what;
        ASSERT_EQ(symbol->GetPartDrawings().size(), c.kinds.size()) << c.what;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(KindsOf(symbol->GetPartDrawings()[i]), c.kinds[i]) << c.what << " drawing " << i;
            for (const auto& object : symbol->GetPartDrawings()[i])
                EXPECT_EQ(object->GetSheet(), &s.sheet) << c.what;
        }
        EXPECT_EQ(symbol->GetSheet(), &s.sheet);
        EXPECT_EQ(Written(*symbol), c.xml) << c.what;
        // Objects stay out of the sheet's own list.
        EXPECT_EQ(s.sheet.GetObjectCount(), 0u) << c.what;
    }

    // A second read of the shared text checks the decoded fields: the &amp; entity, both type
    // attributes, the UTF-8 description and the PPP count of 2.
    auto symbol = Read(&s.sheet, shared);
    EXPECT_EQ(symbol->GetName(), wxS("LM358 & co"));
    EXPECT_EQ(symbol->m_nameShowType, 5);
    EXPECT_EQ(symbol->m_refShowType, 1);
    EXPECT_EQ(symbol->m_description, wxS("Сдвоенный ОУ"));
    EXPECT_EQ(symbol->GetPartsPerPackage(), 2);
    ASSERT_EQ(symbol->m_attributes.size(), 1u);
    ExpectPoint(symbol->m_attributes[0].POS, {5, -10}, "attribute position in design units");
}

TEST_F(DesignFileSymbolTest, RulersAndErrorMarkersAreNotWrittenOriginMarkersAre)
{
    auto* ruler = new CDrawRuler(&s.sheet, false);
    ruler->a = ruler->b = CDoublePoint(-10, 0);
    auto* error = new CDrawError(&s.sheet, CDoublePoint(-5, -5), 1);
    // Four objects go in, but only the rectangle and the origin marker come out in the written
    // drawing.
    std::vector<CDrawingObject*> drawing{Rect(&s.sheet, {-20, -20}, {0, 0}), ruler, error, Origin(&s.sheet, {-5, -5})};
    auto symbol = MakeDefinitionOf(&s.sheet, {drawing}, false);
    // Written through the sheet, and in the same form by a definition that has none.
    for (CTavrinDoc* sheet : {static_cast<CTavrinDoc*>(&s.sheet), static_cast<CTavrinDoc*>(nullptr)}) {
        SCOPED_TRACE(sheet ? "with its sheet" : "without a sheet");
        symbol->SetSheet(sheet);
        // The rectangle ends at (0, 0), so it is written at a fifth of its coordinates: (-20, -20)
        // becomes -4,-4 and the origin marker at (-5, -5) becomes -1,-1.
        const std::string xml = Written(*symbol, false);
        const size_t begin = xml.find("\t<Tavro>\r\n");
        const size_t end = xml.find("\t</Tavro>\r\n");
        ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << xml;
        // One line per written object: the rectangle and the origin marker.
        std::vector<std::string> lines;
        // Walks from the line after the opening Tavro tag up to the closing one, keeping each
        // line's text up to its CR.
        for (size_t at = xml.find('\n', begin) + 1; at < end; at = xml.find('\n', at) + 1)
            lines.push_back(xml.substr(at, xml.find('\r', at) - at));
        ASSERT_EQ(lines.size(), 2u) << xml;
        EXPECT_EQ(lines[0].rfind("\t\t<RECTANGLE a='-4.00000,-4.00000' b='0.00000,0.00000'", 0), 0u) << xml;
        EXPECT_EQ(lines[1], "\t\t<ORIGIN pos='-1.00000,-1.00000'/>");
    }
}

TEST_F(DesignFileSymbolTest, ReadingADrawingLeavesTheSheetAsItWas)
{
    // Puts the sheet origin away from zero, so any move caused by the ORIGIN element inside the
    // drawing would show.
    s.sheet.GetOptions().SetOrigin(CDoublePoint(100, 200));
    const wxString name = s.sheet.GetSheetName();
    // The NAME inside Tavro belongs to the drawing. The sheet keeps its name, and the ORIGIN is
    // kept as an object at the front of the drawing.
    auto symbol = Read(&s.sheet, SymbolDefXml("<NAME>X</NAME><Tavro><NAME>Other</NAME><ORIGIN pos='-1,-1'/>"
                                         "<RECTANGLE a='-4,-4' b='0,0' style='0' fill='0'/></Tavro>"));
    EXPECT_EQ(KindsOf(symbol->GetPartDrawings().at(0)), (std::vector<int>{KIND_ORIGIN, KIND_RECTANGLE}));
    ExpectPoint(s.sheet.GetOptions().GetOrigin(), {100, 200}, "sheet origin");
    EXPECT_EQ(s.sheet.GetSheetName(), name);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);

    // A library drawing's own sheet-level children are taken, its origin is not.
    const std::string library = kDeclaration + "<Tavro><NAME>Library sheet</NAME><ORIGIN pos='-2,-2'/>"
                                               "<RECTANGLE a='-4,-4' b='0,0' style='0' fill='0'/></Tavro>";
    // A standalone library drawing is read through ReadDrawing. Unlike a SYMBOLDEF drawing, its
    // NAME renames the sheet, while its ORIGIN still leaves the sheet origin alone.
    CStreamMemory stream = xml_test::StreamOf(library);
    CDesignFileSymbol fromLibrary;
    ASSERT_TRUE(fromLibrary.ReadDrawing(&s.sheet, stream));
    ExpectPoint(s.sheet.GetOptions().GetOrigin(), {100, 200}, "sheet origin after a library drawing");
    EXPECT_EQ(s.sheet.GetSheetName(), wxS("Library sheet"));
}

TEST_F(DesignFileSymbolTest, HierarchicalSheetDefinitionsKeepTheirDrawing)
{
    CFakeDesign design;
    CTavrinHierarchicalDoc sheet(&design);
    // A definition on a hierarchical sheet is written with a HierarchicalSymbol element. Reading
    // it back must give the same rectangle and the same text.
    auto symbol = MakeDefinitionOf(&sheet, {{Rect(&sheet, {-20, -20}, {0, 0})}}, false);
    const std::string xml = Written(*symbol);
    EXPECT_NE(xml.find("<HierarchicalSymbol>"), std::string::npos) << xml;
    auto back = Read(&sheet, xml);
    EXPECT_EQ(KindsOf(back->GetPartDrawings().at(0)), std::vector<int>{KIND_RECTANGLE});
    EXPECT_EQ(Written(*back), xml);
}

// ---------------------------------------------------------------------------
// Reference points

TEST_F(DesignFileSymbolTest, SharedDrawingWritesRefPointsForPartZeroOnly)
{
    // The rectangle corner (-10, -5) is already on the grid and becomes the anchor, written as
    // -2,-1. Every part of the shared drawing uses it.
    auto symbol = MakeDefinitionOf(&s.sheet,
                             {{Rect(&s.sheet, {-40, -30}, {-10, -5}), Pin(&s.sheet, {-45, -20}, 0),
                               Pin(&s.sheet, {-45, -15}, 1), Pin(&s.sheet, {-45, -10}, 2)}},
                             false);
    SymbolDrawingView objects;
    // Each variant shown by a placed symbol that is written (so marked in use).
    for (int part = 0; part < 3; ++part) {
        symbol->GetPartDrawing(part, false, objects);
        symbol->MarkVariantUsed(part, false);
    }
    symbol->GetPartDrawing(0, true, objects);
    symbol->MarkVariantUsed(0, true);
    // Three plain variants for parts 0 to 2 and one power variant for part 0 make four entries.
    EXPECT_EQ(symbol->GetVariants().size(), 4u);

    const std::string xml = Written(*symbol);
    EXPECT_NE(xml.find("\t<REF_POINT power='0' part='0' pos='-2.00000,-1.00000'/>\r\n"
                       "\t<REF_POINT power='1' part='0' pos='-2.00000,-1.00000'/>\r\n"
                       "\t<Tavro>"),
              std::string::npos)
        << xml;
    // Parts 1 and 2 are in use but share part 0's drawing, so only part 0's plain and power
    // REF_POINTs are written.
    EXPECT_EQ(xml.find("part='1' pos"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("part='2' pos"), std::string::npos) << xml;
    // The comparison form has none.
    EXPECT_EQ(Written(*symbol, false).find("REF_POINT"), std::string::npos);
}

TEST_F(DesignFileSymbolTest, PerPartDrawingWritesRefPointsOfEveryPartInUse)
{
    auto symbol = MakeDefinitionOf(&s.sheet,
                             {{Rect(&s.sheet, {-20, -20}, {0, 0})}, {Rect(&s.sheet, {-25, -20}, {-5, 0})}}, true);
    SymbolDrawingView objects;
    // Three variants are built, but only the two plain ones are marked in use below. The power
    // variant of part 1 is therefore built without being used.
    symbol->GetPartDrawing(1, false, objects);
    symbol->GetPartDrawing(0, false, objects);
    symbol->GetPartDrawing(1, true, objects);
    for (int part : {1, 0})
        symbol->MarkVariantUsed(part, false);
    // Part 0's rectangle corner (0, 0) and part 1's (-5, 0) give anchors written as 0,0 and -1,0.
    const std::string xml = Written(*symbol);
    EXPECT_NE(xml.find("\t<REF_POINT power='0' part='0' pos='0.00000,0.00000'/>\r\n"
                       "\t<REF_POINT power='0' part='1' pos='-1.00000,0.00000'/>\r\n"
                       "\t<TavroSheets>"),
              std::string::npos)
        << xml;
    // Built for a symbol that is no longer written (deleted, or its placement
    // taken back): no placement is left to keep.
    EXPECT_EQ(xml.find("power='1'"), std::string::npos) << xml;

    // The marks go with the table's used flags; the REF_POINTs read stay.
    symbol->ClearVariantsUsed();
    EXPECT_EQ(Written(*symbol).find("REF_POINT"), std::string::npos);
}

TEST_F(DesignFileSymbolTest, DuplicateRefPointsKeepTheFirstAndSavedAnchorsAreUsed)
{
    auto symbol = Read(&s.sheet, SymbolDefXml("<NAME>X</NAME>"
                                         "<REF_POINT power='0' part='0' pos='2,1'/>"
                                         "<REF_POINT power='0' part='0' pos='7,7'/>"
                                         "<REF_POINT power='1' part='0' pos='3,3'/>"
                                         "<Tavro><RECTANGLE a='-8,-6' b='-2,-1' style='0' fill='0'/></Tavro>"));
    // The second plain REF_POINT for part 0, at 7,7, is dropped. Only (part 0, plain) and (part 0,
    // power) remain.
    ASSERT_EQ(symbol->GetVariants().size(), 2u);
    const SymbolVariantKey* saved = CachedKey(*symbol, 0, false);
    ASSERT_NE(saved, nullptr);
    ExpectPoint(saved->anchor, {10, 5}, "first REF_POINT kept");
    // Keys made from REF_POINTs hold no objects until the variant is first built.
    EXPECT_TRUE(symbol->GetVariants().begin()->second.empty());

    // Computed, the anchor would be the corner (-10, -5); the saved one wins.
    SymbolDrawingView objects;
    // The rectangle (-8,-6)-(-2,-1) in file units is (-40,-30)-(-10,-5). Subtracting the saved
    // anchor (10, 5) gives the corners (-50,-35) and (-20,-10) checked below.
    symbol->GetPartDrawing(0, false, objects);
    ASSERT_EQ(objects.size(), 1u);
    ExpectPoint(objects[0]->a, {-50, -35}, "corner a relative to the saved anchor");
    ExpectPoint(objects[0]->b, {-20, -10}, "corner b relative to the saved anchor");
    const SymbolVariantKey* built = CachedKey(*symbol, 0, false);
    ASSERT_NE(built, nullptr);
    ExpectPoint(built->anchor, {10, 5}, "anchor after building");
    // Building reuses the key that was read instead of adding a second one.
    EXPECT_EQ(symbol->GetVariants().size(), 2u);
    // The saved anchor is written back at a fifth: (10, 5) becomes 2,1.
    EXPECT_NE(Written(*symbol).find("<REF_POINT power='0' part='0' pos='2.00000,1.00000'/>"), std::string::npos);

    // A REF_POINT without attributes: part 0, plain, anchor computed when built.
    auto bare = Read(&s.sheet, SymbolDefXml("<NAME>Y</NAME><REF_POINT/>"
                                       "<Tavro><RECTANGLE a='-8,-6' b='-2,-1' style='0' fill='0'/></Tavro>"));
    ASSERT_NE(CachedKey(*bare, 0, false), nullptr);
    // An invalid anchor marks one that is still to be computed when the variant is built.
    EXPECT_FALSE(CachedKey(*bare, 0, false)->anchor.IsValid());
    bare->GetPartDrawing(0, false, objects);
    // The corner (-2,-1) in file units is (-10, -5), which is already on the grid, so the computed
    // anchor is that corner.
    ExpectPoint(CachedKey(*bare, 0, false)->anchor, {-10, -5}, "computed anchor");
}

// ---------------------------------------------------------------------------
// Attributes and records

TEST_F(DesignFileSymbolTest, ShowTypeIsWrittenAsSixHexDigitsAndReadAsHex)
{
    const struct {
        int ft;
        const char* written;
    } writes[] = {{0, "000000"}, {2, "000002"}, {255, "0000FF"}, {0x123456, "123456"}};
    for (const auto& w : writes) {
        CSymbolField field;
        field.FT = w.ft;
        const std::string xml =
            xml_test::WrittenInside(wxS("FIELD"), [&](CXMLWriter& writer) { field.WriteXml(writer, true); });
        EXPECT_NE(xml.find(std::string("<FT>") + w.written + "</FT>"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<VALUE>"), std::string::npos) << "name-only form";
        EXPECT_EQ(xml.find("<POS>"), std::string::npos) << "name-only form";
    }

    const struct {
        const char* text;
        int ft;
    } reads[] = {{"ff", 255}, {"0000FF", 255}, {"000002", 2}, {"6", 6}};
    for (const auto& r : reads) {
        auto symbol = Read(&s.sheet, SymbolDefXml(std::string("<FIELD><FT>") + r.text + "</FT><NAME>A</NAME></FIELD>"));
        ASSERT_EQ(symbol->m_attributes.size(), 1u) << r.text;
        EXPECT_EQ(symbol->m_attributes[0].FT, r.ft) << r.text;
        EXPECT_EQ(symbol->m_attributes[0].NAME, wxS("A"));
    }
}

TEST_F(DesignFileSymbolTest, RecordNameOnlyFormRoundTrips)
{
    CSymbolRecord record;
    record.m_name = wxS("R <1>");
    record.m_reference = wxS("R?");
    record.m_description = wxS("Резистор");
    record.m_nameShowType = 2;
    record.m_refShowType = 6;
    CSymbolField field;
    field.NAME = wxS("Value");
    field.DEFAULT = wxS("10k");
    // VALUE and POS are set only so the test can see that the record's form leaves them out.
    field.VALUE = wxS("dropped");
    field.POS = CDoublePoint(5, 5);
    field.FT = 3;
    record.m_attributes = {field};

    const std::string xml = xml_test::WrittenInside(wxS("DETAILS"), [&](CXMLWriter& writer) { record.WriteXml(writer); });
    // The angle brackets in the name come out as entities, and the field appears in its name-only
    // form.
    EXPECT_EQ(xml, kDeclaration +
                       "<DETAILS>\r\n"
                       "\t<NAME type='2'>R &lt;1&gt;</NAME>\r\n"
                       "\t<REF type='6'>R?</REF>\r\n"
                       "\t<DESCRIPTION>Резистор</DESCRIPTION>\r\n"
                       "\t<FIELD>\r\n"
                       "\t\t<NAME>Value</NAME>\r\n"
                       "\t\t<DEFAULT>10k</DEFAULT>\r\n"
                       "\t\t<FT>000003</FT>\r\n"
                       "\t</FIELD>\r\n"
                       "</DETAILS>\r\n");

    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    ASSERT_TRUE(input.IntoRoot());
    CSymbolRecord back;
    // The reader is positioned inside DETAILS by IntoRoot. ReadXml reads the children, and
    // OutOfTag leaves the element again.
    back.ReadXml(reader);
    reader.OutOfTag();
    EXPECT_EQ(back.m_name, record.m_name);
    EXPECT_EQ(back.m_reference, record.m_reference);
    EXPECT_EQ(back.m_description, record.m_description);
    EXPECT_EQ(back.m_nameShowType, 2);
    EXPECT_EQ(back.m_refShowType, 6);
    ASSERT_EQ(back.m_attributes.size(), 1u);
    EXPECT_EQ(back.m_attributes[0].DEFAULT, wxS("10k"));
    // VALUE was never written, so it reads back empty even though the record held "dropped".
    EXPECT_EQ(back.m_attributes[0].VALUE, wxS(""));
    EXPECT_EQ(back.m_attributes[0].FT, 3);
}

TEST_F(DesignFileSymbolTest, ShowTypeTexts)
{
    const char* texts[] = {"Show Value Only",
                           "Hide Value",
                           "Never Show",
                           "Show Value (Extra Only)",
                           "Show Name=Value when present",
                           "Show Name=Value",
                           "Show Value when present"};
    // Types 0 to 6 each have a text. Anything outside that range, such as 7 or -1, gives an empty
    // string.
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(FieldShowTypeText(type), wxString::FromUTF8(texts[type])) << type;
    EXPECT_EQ(FieldShowTypeText(7), wxS(""));
    EXPECT_EQ(FieldShowTypeText(-1), wxS(""));
}

// ---------------------------------------------------------------------------
// Legacy records

namespace {

// A legacy drawing: the file header, one pin record (code 28), the end code.
Bytes& LegacyDrawing(Bytes& bytes)
{
    // Writes the header, then one record with code 28 and its fields, then the end code 0. The
    // pin's position (-20, -10) is what the checks look for.
    bytes.Str("Pelmar").Byte(6).Int16(3162);
    bytes.Byte(28).Point(-20, -10).Byte(0).Byte(0).Byte(3).Byte(0).Str("A").Str("1").Byte(3).Int16(20);
    return bytes.Byte(0);
}

// Name, description, prefix, PPP, the count word, the attributes as given.
Bytes LegacyRecord(const std::string& countWord, int attributes)
{
    Bytes bytes;
    // The count word is a decimal string whose number packs the attribute count and two show
    // types, as the cases below break down.
    bytes.Str("NAND").Str("Gate").Str("D?").Byte(4).Str(countWord);
    for (int i = 0; i < attributes; ++i)
        bytes.Str("F" + std::to_string(i)).Str("v").Str("d").Point(10 * i, -5).Int32(i + 1);
    return bytes;
}

}  // namespace

TEST_F(DesignFileSymbolTest, LegacyRecordCountWord)
{
    const struct {
        const char* countWord;
        int attributes;
        int refShowType;
        int nameShowType;
    } cases[] = {
        {"262147", 3, 4, 0},   // 3 in the low 16 bits, 4 in bits 16 to 18
        {"", 0, 0, 0},         // empty: no attributes
        {"524290", 2, 0, 1},   // 1 from bit 19 up
        {"1769473", 1, 3, 3},  // (3 << 19) | (3 << 16) | 1
        {"0", 0, 0, 0},
    };
    for (const auto& c : cases) {
        Bytes bytes = LegacyRecord(c.countWord, c.attributes);
        LegacyDrawing(bytes);
        // The byte after the record shows whether the reader stopped exactly at the record's end.
        bytes.Byte(0x5A);  // whatever follows the record
        CStreamMemory stream;
        bytes.To(stream);
        CDesignFileSymbol symbol;
        symbol.ReadBinary(&s.sheet, stream);
        EXPECT_EQ(symbol.GetName(), wxS("NAND")) << c.countWord;
        EXPECT_EQ(symbol.m_description, wxS("Gate"));
        EXPECT_EQ(symbol.m_reference, wxS("D?"));
        EXPECT_EQ(symbol.GetPartsPerPackage(), 4);
        EXPECT_EQ(symbol.m_refShowType, c.refShowType) << c.countWord;
        EXPECT_EQ(symbol.m_nameShowType, c.nameShowType) << c.countWord;
        ASSERT_EQ(static_cast<int>(symbol.m_attributes.size()), c.attributes) << c.countWord;
        for (int i = 0; i < c.attributes; ++i) {
            EXPECT_EQ(symbol.m_attributes[i].NAME, wxString::Format(wxS("F%d"), i));
            EXPECT_EQ(symbol.m_attributes[i].VALUE, wxS("v"));
            EXPECT_EQ(symbol.m_attributes[i].DEFAULT, wxS("d"));
            ExpectPoint(symbol.m_attributes[i].POS, {10.0 * i, -5}, "legacy attribute position");
            EXPECT_EQ(symbol.m_attributes[i].FT, i + 1);
        }
        EXPECT_FALSE(symbol.HasDrawingPerPart());
        ASSERT_EQ(symbol.GetPartDrawings().size(), 1u) << c.countWord;
        ASSERT_EQ(KindsOf(symbol.GetPartDrawings()[0]), std::vector<int>{KIND_PIN}) << c.countWord;
        ExpectPoint(symbol.GetPartDrawings()[0][0]->a, {-20, -10}, "legacy pin");
        EXPECT_EQ(symbol.GetSheet(), &s.sheet);
        // The stream stands right after the record.
        BYTE next = 0;
        EXPECT_TRUE(stream.ReadByte(next));
        EXPECT_EQ(next, 0x5A) << c.countWord;
    }
}

TEST_F(DesignFileSymbolTest, LegacyRecordsLoadIntoTheSymbolTable)
{
    // Two entries, file ids 7 and 9.
    Bytes bytes;
    // The entry count comes first, and each entry starts with its file id.
    bytes.Int16(2);
    // Entry A has an empty count word, so it has no attributes. Entry B, below, has "1" and one
    // attribute whose default is DIP.
    bytes.Int16(7).Str("A").Str("").Str("U?").Byte(1).Str("");
    LegacyDrawing(bytes);
    bytes.Int16(9).Str("B").Str("").Str("U?").Byte(1).Str("1");
    bytes.Str("Package").Str("").Str("DIP").Point(0, 0).Int32(0);
    LegacyDrawing(bytes);
    CStreamMemory stream;
    bytes.To(stream);
    CDocResource* table = s.sheet.GetOptions().GetSymbolTable();
    ASSERT_NE(table, nullptr);
    table->LoadBinaryList(&s.sheet, stream);
    // The table holds three entries: the two read here plus the one it held before, such as the
    // placeholder that FindSymbol returns at index 0 on a fresh sheet.
    EXPECT_EQ(table->GetCount(), 3);
    // MapFileId turns an id found in the file into the table index that FindSymbol takes.
    const short a = table->MapFileId(7);
    const short b = table->MapFileId(9);
    EXPECT_EQ(ListOfSymbols::FindSymbol(s.sheet.GetOptions(), a)->GetName(), wxS("A"));
    EXPECT_EQ(ListOfSymbols::FindSymbol(s.sheet.GetOptions(), b)->GetName(), wxS("B"));
    EXPECT_EQ(ListOfSymbols::FindSymbol(s.sheet.GetOptions(), b)->m_attributes.at(0).DEFAULT, wxS("DIP"));
}

TEST_F(DesignFileSymbolTest, TruncatedOrOverlongLegacyRecordsThrow)
{
    Bytes whole = LegacyRecord("2", 2);
    LegacyDrawing(whole);
    // Every cut inside the record part before the drawing.
    const size_t recordEnd = LegacyRecord("2", 2).data.size();
    for (size_t cut = 0; cut < recordEnd; ++cut) {
        Bytes part;
        part.data.assign(whole.data.begin(), whole.data.begin() + static_cast<std::ptrdiff_t>(cut));
        CStreamMemory stream;
        part.To(stream);
        CDesignFileSymbol symbol;
        // Each cut throws, and it throws before any drawing is kept.
        EXPECT_THROW(symbol.ReadBinary(&s.sheet, stream), CStreamException) << "cut at " << cut;
        EXPECT_TRUE(symbol.GetPartDrawings().empty());
    }

    // A count the remaining bytes cannot hold.
    Bytes huge = LegacyRecord("65535", 1);
    LegacyDrawing(huge);
    CStreamMemory stream;
    huge.To(stream);
    CDesignFileSymbol symbol;
    EXPECT_THROW(symbol.ReadBinary(&s.sheet, stream), CStreamException);
    EXPECT_TRUE(symbol.m_attributes.empty());

    // A record whose drawing is missing altogether.
    Bytes noDrawing = LegacyRecord("0", 0);
    CStreamMemory cut;
    noDrawing.To(cut);
    CDesignFileSymbol withoutDrawing;
    EXPECT_THROW(withoutDrawing.ReadBinary(&s.sheet, cut), CStreamException);
    EXPECT_TRUE(withoutDrawing.GetPartDrawings().empty());
}

// ---------------------------------------------------------------------------
// Library drawings

TEST_F(DesignFileSymbolTest, ReadDrawingTakesTheDrawingRootsOnly)
{
    const std::string rect = "<RECTANGLE a='-4,-4' b='0,0' style='0' fill='0'/>";
    const struct {
        const char* what;
        std::string xml;
        bool ok;
        bool perPart;
        size_t drawings;
    } cases[] = {
        {"shared", kDeclaration + "<Tavro>" + rect + rect + "</Tavro>", true, false, 1},
        {"per part", kDeclaration + "<TavroSheets><Tavro>" + rect + "</Tavro><Other/><Tavro>" + rect +
                         "</Tavro></TavroSheets>",
         true, true, 2},
        {"library root", kDeclaration + "<Library><Tavro>" + rect + "</Tavro></Library>", false, false, 0},
        {"empty", "", false, false, 0},
        {"malformed", kDeclaration + "<Tavro>" + rect + "<RECTANGLE a='1", false, false, 0},
        {"cut inside", kDeclaration + "<TavroSheets><Tavro><COUNTED a='1,1' b='2,2'/><COUNTED", false, false, 0},
    };
    for (const auto& c : cases) {
        CStreamMemory stream = xml_test::StreamOf(c.xml);
        CDesignFileSymbol symbol;
        EXPECT_EQ(symbol.ReadDrawing(&s.sheet, stream), c.ok) << c.what;
        EXPECT_EQ(symbol.HasDrawingPerPart(), c.perPart) << c.what;
        EXPECT_EQ(symbol.GetPartDrawings().size(), c.drawings) << c.what;
        // On failure the definition's sheet stays unset; only a successful read sets it.
        EXPECT_EQ(symbol.GetSheet(), c.ok ? &s.sheet : nullptr) << c.what;
        EXPECT_EQ(CCountedObject::s_live, 0) << c.what;
    }
    EXPECT_TRUE(messages.Messages().empty()) << "failures are answered, not shown";
}

TEST_F(DesignFileSymbolTest, ReadDrawingReadsLegacyDrawings)
{
    Bytes bytes;
    LegacyDrawing(bytes);
    CStreamMemory stream;
    bytes.To(stream);
    CDesignFileSymbol symbol;
    ASSERT_TRUE(symbol.ReadDrawing(&s.sheet, stream));
    ASSERT_EQ(symbol.GetPartDrawings().size(), 1u);
    EXPECT_EQ(KindsOf(symbol.GetPartDrawings()[0]), std::vector<int>{KIND_PIN});

    // A header with no object after it is no drawing.
    Bytes empty;
    // A header followed directly by the end code holds no object, so ReadDrawing returns false and
    // keeps nothing.
    empty.Str("Pelmar").Byte(6).Int16(3162).Byte(0);
    CStreamMemory emptyStream;
    empty.To(emptyStream);
    CDesignFileSymbol none;
    EXPECT_FALSE(none.ReadDrawing(&s.sheet, emptyStream));
    EXPECT_TRUE(none.GetPartDrawings().empty());
}

TEST_F(DesignFileSymbolTest, MalformedDrawingInSymbolDefThrowsAndLeavesNoHalfDrawing)
{
    auto symbol = std::make_unique<CDesignFileSymbol>();
    // The first Tavro is complete and holds one COUNTED object. The second breaks inside its
    // second object, so the test sees both read objects freed and no drawing kept.
    const std::string xml = kDeclaration + "<SYMBOLDEF><NAME>X</NAME><TavroSheets><Tavro><COUNTED a='1,1' b='2,2'/>"
                                           "</Tavro><Tavro><COUNTED a='1,1' b='2,2'/><COUNTED a='1";
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    ASSERT_TRUE(input.IntoRoot());
    EXPECT_THROW(symbol->ReadXml(&s.sheet, reader), CXMLException);
    EXPECT_TRUE(symbol->GetPartDrawings().empty());
    EXPECT_EQ(CCountedObject::s_live, 0);
    EXPECT_TRUE(messages.Messages().empty()) << "the design loader reports the error";
}

// ---------------------------------------------------------------------------
// Ownership

TEST_F(DesignFileSymbolTest, DestructorFreesDrawingsAndVariants)
{
    {
        // The REF_POINT adds a power key for part 0 without objects. The three COUNTED objects are
        // the sources.
        auto symbol = Read(&s.sheet, SymbolDefXml("<NAME>X</NAME><REF_POINT power='1' part='0' pos='0,0'/><TavroSheets>"
                                             "<Tavro><COUNTED a='-1,-1' b='-2,-2'/></Tavro>"
                                             "<Tavro><COUNTED a='-1,-1' b='-2,-2'/><COUNTED a='-3,-3' b='0,0'/>"
                                             "</Tavro></TavroSheets>"));
        EXPECT_EQ(CCountedObject::s_live, 3);
        SymbolDrawingView objects;
        symbol->GetPartDrawing(0, false, objects);
        symbol->GetPartDrawing(1, false, objects);
        symbol->GetPartDrawing(1, true, objects);
        // 3 sources, plus 1 copy for part 0, plus 2 for part 1 plain, plus 2 for part 1 power,
        // make 8. The REF_POINT key for part 0 power was never built.
        EXPECT_EQ(CCountedObject::s_live, 8);
        // Asking again hands out the cached objects.
        SymbolDrawingView again;
        symbol->GetPartDrawing(1, true, again);
        // The same observers come back, so the second request hands out the cached objects instead
        // of new copies.
        EXPECT_EQ(ObserversOf(again), ObserversOf(objects));
        EXPECT_EQ(CCountedObject::s_live, 8);
        EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
    }
    // Leaving the scope destroys the definition, which frees the sources and every variant copy.
    EXPECT_EQ(CCountedObject::s_live, 0);

    // New drawings replace the old ones and the variants built from them.
    auto symbol = Read(&s.sheet, SymbolDefXml("<Tavro><COUNTED a='-1,-1' b='-2,-2'/></Tavro>"));
    SymbolDrawingView objects;
    symbol->GetPartDrawing(0, false, objects);
    // One source and its one copy in the built variant.
    EXPECT_EQ(CCountedObject::s_live, 2);
    symbol->SetPartDrawings(Drawings({{new CCountedObject(&s.sheet)}}), false);
    // Only the new drawing's single object is left. The old source and its variant copy are freed,
    // and the variant table is emptied.
    EXPECT_EQ(CCountedObject::s_live, 1);
    EXPECT_TRUE(symbol->GetVariants().empty());
}

// ---------------------------------------------------------------------------
// Comparison and the symbol table

TEST_F(DesignFileSymbolTest, EqualityAndMergingInTheSymbolTable)
{
    // Builds a definition with one rectangle from (-20, -20) to the given corner and the named
    // attributes in the given order.
    auto make = [this](const wxString& name, std::vector<std::string> attributes, CDoublePoint corner) {
        auto symbol = MakeDefinitionOf(&s.sheet, {{Rect(&s.sheet, {-20, -20}, corner)}}, false, name);
        for (const std::string& a : attributes) {
            CSymbolField field;
            field.NAME = wxString::FromUTF8(a);
            symbol->m_attributes.push_back(field);
        }
        return symbol;
    };
    auto base = make(wxS("R"), {"A", "B"}, {0, 0});

    const struct {
        const char* what;
        std::unique_ptr<CDesignFileSymbol> other;
        bool equal;
    } cases[] = {
        {"same", make(wxS("R"), {"A", "B"}, {0, 0}), true},
        {"attribute order", make(wxS("R"), {"B", "A"}, {0, 0}), false},
        {"drawing", make(wxS("R"), {"A", "B"}, {0, -5}), false},
        {"name case", make(wxS("r"), {"A", "B"}, {0, 0}), false},
    };
    for (const auto& c : cases) {
        // IsDifferent is checked to be the exact negation of IsEqual in every case.
        EXPECT_EQ(base->IsEqual(*c.other), c.equal) << c.what;
        EXPECT_EQ(base->IsDifferent(*c.other), !c.equal) << c.what;
    }

    // Cached variants play no part.
    auto built = make(wxS("R"), {"A", "B"}, {0, 0});
    SymbolDrawingView objects;
    // A power variant is built on one side only, so cached variants are the only difference
    // between the two.
    built->GetPartDrawing(0, true, objects);
    EXPECT_TRUE(base->IsEqual(*built));

    CDesignOptions& options = s.sheet.GetOptions();
    // AddSymbol takes ownership through release and returns a table index. An equal definition
    // gets the first one's index back, while a different attribute list gets a new index.
    const short first = ListOfSymbols::AddSymbol(options, make(wxS("R"), {"A"}, {0, 0}).release(), -1);
    EXPECT_EQ(ListOfSymbols::AddSymbol(options, make(wxS("R"), {"A"}, {0, 0}).release(), -1), first);
    EXPECT_NE(ListOfSymbols::AddSymbol(options, make(wxS("R"), {"B"}, {0, 0}).release(), -1), first);
    // Unnamed definitions are never merged, even when they are otherwise equal, so each gets its
    // own index.
    const short unnamed = ListOfSymbols::AddSymbol(options, make(wxS(""), {"A"}, {0, 0}).release(), -1);
    EXPECT_NE(ListOfSymbols::AddSymbol(options, make(wxS(""), {"A"}, {0, 0}).release(), -1), unnamed);
    EXPECT_NE(unnamed, first);
}

// ---------------------------------------------------------------------------
// The placeholder

TEST_F(DesignFileSymbolTest, PlaceholderIsASquareNamedNoSymbolDefined)
{
    // On a fresh sheet, index 0 of the table already holds the placeholder.
    const CDesignFileSymbol* placeholder = ListOfSymbols::FindSymbol(s.sheet.GetOptions(), 0);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetName(), wxS("No Symbol Defined"));
    EXPECT_EQ(placeholder->m_reference, wxS("H?"));
    EXPECT_EQ(placeholder->GetPartsPerPackage(), 1);
    EXPECT_FALSE(placeholder->HasDrawingPerPart());
    EXPECT_EQ(placeholder->GetSheet(), &s.sheet);
    ASSERT_EQ(placeholder->GetPartDrawings().size(), 1u);
    ASSERT_EQ(KindsOf(placeholder->GetPartDrawings()[0]), std::vector<int>{KIND_RECTANGLE});
    ExpectPoint(placeholder->GetPartDrawings()[0][0]->a, {0, 0}, "square a");
    ExpectPoint(placeholder->GetPartDrawings()[0][0]->b, {-40, -40}, "square b");
    EXPECT_EQ(placeholder->GetPartDrawings()[0][0]->GetSheet(), &s.sheet);

    // The prefix is the sheet's.
    struct OtherSheet : CTavrinDoc {
        OtherSheet() : CTavrinDoc(nullptr) {}
        // The placeholder built by MakeDefault takes its reference prefix from this override
        // rather than a fixed text.
        wxString GetDefaultReference() const override { return wxS("X?"); }
    } other;
    other.SetGrid(CGridSettings(50, 1));
    CDesignFileSymbol symbol;
    symbol.MakeDefault(&other);
    EXPECT_EQ(symbol.m_reference, wxS("X?"));
    // The extent equals the square's far corner (-40, -40).
    ExpectPoint(symbol.GetExtent(0, false), {-40, -40}, "placeholder extent");
}

// ---------------------------------------------------------------------------
// Variants

TEST_F(DesignFileSymbolTest, PartVariantOfASharedDrawingDropsPinsOfOtherParts)
{
    // One pin per part and a rectangle whose corner (-10, -5) sets the anchor for every part.
    auto symbol = MakeDefinitionOf(&s.sheet,
                             {{Pin(&s.sheet, {-45, -20}, 0), Rect(&s.sheet, {-40, -30}, {-10, -5}),
                               Pin(&s.sheet, {-45, -15}, 1), Pin(&s.sheet, {-45, -10}, 2)}},
                             false);
    for (int part = 0; part < 3; ++part) {
        SymbolDrawingView objects;
        ASSERT_TRUE(symbol->GetPartDrawing(part, false, objects));
        // Kept objects keep their order.
        const std::vector<int> kinds = part == 0 ? std::vector<int>{KIND_PIN, KIND_RECTANGLE}
                                                 : std::vector<int>{KIND_RECTANGLE, KIND_PIN};
        EXPECT_EQ(KindsOf(objects), kinds) << part;
        EXPECT_EQ(PinParts(objects), std::vector<int>{part}) << part;
        for (const CDrawingObject* object : objects) {
            EXPECT_EQ(object->GetSheet(), &s.sheet);
            // After the shift by the anchor no coordinate is above 0, since the anchor lies at or
            // past the drawing's largest x and y.
            EXPECT_LE(std::max(object->a.x, object->b.x), 0.0);
            EXPECT_LE(std::max(object->a.y, object->b.y), 0.0);
        }
        // Every part of a shared drawing is aligned alike: by the first pin (part A).
        ExpectPoint(CachedKey(*symbol, part, false)->anchor, {-10, -5}, "anchor");
    }
    // The definition's own drawing is untouched.
    EXPECT_EQ(symbol->GetPartDrawings()[0].size(), 4u);
    ExpectPoint(symbol->GetPartDrawings()[0][1]->a, {-40, -30}, "source object");

    // With one drawing per part, every pin of the part's drawing stays.
    auto perPart = MakeDefinitionOf(&s.sheet,
                              {{Rect(&s.sheet, {-20, -20}, {0, 0})},
                               {Pin(&s.sheet, {-25, -10}, 0), Pin(&s.sheet, {-25, -5}, 2),
                                Rect(&s.sheet, {-20, -20}, {0, 0})}},
                              true);
    SymbolDrawingView objects;
    perPart->GetPartDrawing(1, false, objects);
    // In a per-part drawing there is no filtering by part, so the pins of parts 0 and 2 both stay
    // in part 1's drawing.
    EXPECT_EQ(PinParts(objects), (std::vector<int>{0, 2}));
    // A part without a drawing is empty.
    perPart->GetPartDrawing(5, false, objects);
    EXPECT_TRUE(objects.empty());
    ExpectPoint(perPart->GetExtent(5, false), {0, 0}, "extent of a missing part");
}

TEST_F(DesignFileSymbolTest, PowerVariantShowsHiddenPowerPins)
{
    // A hidden power pin at (-3, -10), an ordinary pin at (-20, -12) and a rectangle from (-18,
    // -25) to (-6, -2).
    auto symbol = MakeDefinitionOf(&s.sheet,
                             {{Pin(&s.sheet, {-3, -10}, 0, CDrawPin::SHAPE_POWER, wxS("VCC")),
                               Pin(&s.sheet, {-20, -12}, 0), Rect(&s.sheet, {-18, -25}, {-6, -2})}},
                             false);
    const struct {
        bool power;
        int firstShape;
        CDoublePoint anchor;
        CDoublePoint extent;
    } cases[] = {
        // Aligned by the ordinary pin, the hidden one widens the corner only.
        {false, CDrawPin::SHAPE_POWER, {0, -2}, {-15, -25}},
        // Aligned by the power pin, now an ordinary pin that counts for the extent.
        {true, CDrawPin::SHAPE_NORMAL, {-3, 0}, {-20, -25}},
    };
    for (const auto& c : cases) {
        SymbolDrawingView objects;
        symbol->GetPartDrawing(0, c.power, objects);
        ASSERT_EQ(KindsOf(objects), (std::vector<int>{KIND_PIN, KIND_PIN, KIND_RECTANGLE})) << c.power;
        // The power pin comes first in the source, so it is the first object in both variants.
        const auto* powerPin = static_cast<const CDrawPin*>(objects[0]);
        EXPECT_EQ(powerPin->GetShape(), c.firstShape) << c.power;
        EXPECT_EQ(powerPin->IsPowerPinShown(), c.power) << c.power;
        ExpectPoint(CachedKey(*symbol, 0, c.power)->anchor, c.anchor, c.power ? "power anchor" : "plain anchor");
        ExpectPoint(symbol->GetExtent(0, c.power), c.extent, c.power ? "power extent" : "plain extent");
        ExpectPoint(symbol->GetExtent(2, c.power), c.extent, "a shared drawing measures part 0");
        // The ordinary pin shifts by the anchor. Plain: (-20,-12) - (0,-2) = (-20,-10). Power:
        // (-20,-12) - (-3,0) = (-17,-12).
        ExpectPoint(objects[1]->a, CDoublePoint(-20, -12) - c.anchor, "ordinary pin");
    }
    // The source pin stays a power pin.
    EXPECT_TRUE(static_cast<const CDrawPin*>(symbol->GetPartDrawings()[0][0].get())->IsPowerPin());
}

TEST_F(DesignFileSymbolTest, AnchorLiesOnAGridLineAtOrRightOfTheDrawing)
{
    const struct {
        const char* what;
        bool pin;
        CDoublePoint anchor;
        CDoublePoint extent;
    } cases[] = {
        // Corner (-13, -8): snapped to (-15, -10), then one step up to enclose it.
        {"no pin", false, {-10, -5}, {-25, -25}},
        // The pin at (-33, -17) lies 2 right of and 2 above its grid point.
        {"pin", true, {-13, -7}, {-20, -20}},
    };
    for (const auto& c : cases) {
        // The rectangle corner (-13, -8) lies off the 5-unit grid, which is what forces the anchor
        // to be chosen.
        std::vector<CDrawingObject*> drawing{Rect(&s.sheet, {-33, -27}, {-13, -8})};
        if (c.pin)
            drawing.push_back(Pin(&s.sheet, {-33, -17}, 0));
        drawing.push_back(Origin(&s.sheet, {-20, -20}));
        auto symbol = MakeDefinitionOf(&s.sheet, {drawing}, false);
        SymbolDrawingView objects;
        symbol->GetPartDrawing(0, false, objects);
        const SymbolVariantKey* key = CachedKey(*symbol, 0, false);
        ASSERT_NE(key, nullptr);
        ExpectPoint(key->anchor, c.anchor, c.what);
        // The anchor lies at or past the corner in both x and y, so no part of the drawing lies
        // beyond it.
        EXPECT_GE(key->anchor.x, -13) << c.what;
        EXPECT_GE(key->anchor.y, -8) << c.what;
        ExpectPoint(key->extent, c.extent, c.what);
        ExpectPoint(symbol->GetExtent(0, false), c.extent, c.what);
        // The origin marker is not drawn but gives the origin point.
        const std::vector<int> kinds = KindsOf(objects);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), KIND_ORIGIN), 0) << c.what;
        // The origin marker (-20, -20) minus the anchor gives (-10, -15) without the pin and (-7,
        // -13) with it.
        ExpectPoint(symbol->GetOriginPoint(0, false), CDoublePoint(-20, -20) - c.anchor, c.what);
        ExpectPoint(objects[0]->b, CDoublePoint(-13, -8) - c.anchor, c.what);
        if (c.pin) {
            // The pin lands on the grid of the placed symbol.
            ExpectPoint(objects[1]->a, {-20, -10}, c.what);
        }
    }
}

TEST_F(DesignFileSymbolTest, ExtentAndOriginOfDefinitionsWithoutAVariant)
{
    CDesignFileSymbol empty;
    ExpectPoint(empty.GetExtent(0, false), {0, 0}, "no drawing");
    EXPECT_FALSE(empty.GetOriginPoint(0, false).IsValid());
    SymbolDrawing filled = MakeSymbolDrawing(Rect(&s.sheet, {-10, -10}, {0, 0}));
    // The view starts out holding an object, so the test can see GetPartDrawing clear it.
    SymbolDrawingView objects(filled);
    // A definition with no drawing still answers true, handing back an empty view.
    EXPECT_TRUE(empty.GetPartDrawing(0, false, objects));
    EXPECT_TRUE(objects.empty());

    auto noOrigin = MakeDefinitionOf(&s.sheet, {{Rect(&s.sheet, {-20, -20}, {0, 0})}}, false);
    EXPECT_FALSE(noOrigin->GetOriginPoint(0, true).IsValid());
    // GetExtent builds the variant itself when none is cached, which leaves one entry in the
    // table.
    ExpectPoint(noOrigin->GetExtent(0, true), {-20, -20}, "measured without painting first");
    EXPECT_EQ(noOrigin->GetVariants().size(), 1u);
}

TEST_F(DesignFileSymbolTest, ComputeExtentSkipsHiddenPowerPinsOfDesignSheetsOnly)
{
    // A sheet that reports itself as a symbol sheet, used to compare its extent with that of a
    // design sheet.
    struct SymbolSheet : CTavrinDoc {
        SymbolSheet() : CTavrinDoc(nullptr) { SetGrid(CGridSettings(50, 1)); }
        bool IsSymbolSheet() const override { return true; }
    } symbolSheet;

    const struct {
        const char* what;
        CTavrinDoc* sheet;
        CDoublePoint extent;
    } cases[] = {
        {"design sheet", &s.sheet, {-10, -10}},
        {"symbol sheet", &symbolSheet, {-30, -10}},
    };
    for (const auto& c : cases) {
        SymbolDrawing objects = MakeSymbolDrawing(Rect(c.sheet, {-10, -10}, {0, 0}),
                                                  Pin(c.sheet, {-27, -3}, 0, CDrawPin::SHAPE_POWER, wxS("GND")));
        ExpectPoint(CDesignFileSymbol::ComputeExtent(c.sheet, SymbolDrawingView(objects)), c.extent, c.what);
    }
    // An empty list of objects measures (0, 0).
    ExpectPoint(CDesignFileSymbol::ComputeExtent(&s.sheet, {}), {0, 0}, "no objects");
}

// ---------------------------------------------------------------------------
// Damaged input

namespace {

// Deterministic byte damage: a few bytes overwritten, or the tail cut off.
std::vector<BYTE> Damage(std::vector<BYTE> bytes, unsigned seed)
{
    // The state depends on the seed alone, so each seed damages the bytes the same way on every
    // run. next takes a step of a linear congruential generator and returns its high bits.
    unsigned state = seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    // An empty input is returned as it is, which also keeps the modulo below from dividing by
    // zero.
    if (bytes.empty())
        return bytes;
    // Every fourth seed (0, 4, 8 and so on) cuts the tail instead. The new length is below the old
    // one and may be 0.
    if (seed % 4 == 0) {
        bytes.resize(next() % bytes.size());
        return bytes;
    }
    // The other seeds overwrite 1 to 4 bytes, picked at random positions that may repeat.
    const unsigned changes = 1 + next() % 4;
    for (unsigned i = 0; i < changes; ++i)
        bytes[next() % bytes.size()] = static_cast<BYTE>(next());
    return bytes;
}

}  // namespace

TEST_F(DesignFileSymbolTest, DamagedRecordsGiveStreamOrXmlErrorsOnly)
{
    // The legacy record carries three attributes and a drawing. The XML uses show types, a hex FT,
    // a REF_POINT, a pin, an origin marker and a COUNTED object, so damage can land in any of
    // these readers.
    Bytes legacy = LegacyRecord("262147", 3);
    LegacyDrawing(legacy);
    const std::string xml = SymbolDefXml(
        "<NAME type='1'>X</NAME><PPP>2</PPP><FIELD><NAME>A</NAME><FT>ff</FT><POS>1,2</POS></FIELD>"
        "<REF_POINT power='1' part='1' pos='1,1'/><TavroSheets><Tavro><RECTANGLE a='-4,-4' b='0,0' style='0' "
        "fill='0'/><PIN pos='-5,-2' which='4' part='1' number='3'>B</PIN><ORIGIN pos='-1,-1'/></Tavro>"
        "<Tavro><COUNTED a='-1,-1' b='0,0'/></Tavro></TavroSheets>");
    const std::vector<BYTE> xmlBytes(xml.begin(), xml.end());

    int readBinary = 0;
    int readXml = 0;
    // 400 seeds, each used once for the legacy bytes and once for the XML bytes.
    for (unsigned seed = 0; seed < 400; ++seed) {
        {
            CStreamMemory stream;
            const std::vector<BYTE> bytes = Damage(legacy.data, seed);
            stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            // Rewinds after writing so the reader starts at the first byte.
            stream.SetPosition(0);
            CDesignFileSymbol symbol;
            try {
                // Only CStreamException is caught, so any other exception escapes and fails the
                // test.
                symbol.ReadBinary(&s.sheet, stream);
                ++readBinary;
            } catch (const CStreamException&) {
            }
        }
        {
            CStreamMemory stream;
            const std::vector<BYTE> bytes = Damage(xmlBytes, seed);
            stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            stream.SetPosition(0);
            try {
                CXMLReader reader(&stream);
                wxString name;
                // When the damage leaves no root tag, nothing is read and the seed counts toward
                // neither total.
                if (reader.NextTag(name)) {
                    CDesignFileSymbol symbol;
                    reader.IntoTag();
                    symbol.ReadXml(&s.sheet, reader);
                    // Whatever was read can be measured and written.
                    symbol.GetExtent(1, true);
                    Written(symbol);
                    ++readXml;
                }
            } catch (const CXMLException&) {
            }
        }
        // Whether the read succeeded or threw, no COUNTED object outlives the iteration.
        EXPECT_EQ(CCountedObject::s_live, 0) << seed;
    }
    // Some damage leaves the records readable: both readers were exercised.
    EXPECT_GT(readBinary, 0);
    EXPECT_GT(readXml, 0);
    // No read, whole or damaged, put an object into the sheet's own list.
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
}
