// Fields and references of placed symbols: fields made from the definition,
// show flags and display texts, the layout beside the box, reading, numbering
// and resetting references (packages filled part by part, prefixes shared
// across definitions, one sheet or the whole design), parts that keep the
// anchor point, switching to another definition, the text search and the
// sheet services built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "objects/DrawSquare.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetSymbolServices.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/WiringTestSupport.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/MethodSheetServices.h"
#include "symbols/MethodTestSupport.h"
#include "symbols/SymbolLibrary.h"

using namespace wiring_test;
using method_test::Attribute;

namespace {

// A pin of a test definition: its point in drawing coordinates and the part it belongs to. A
// per-part definition draws the pin only in that part's drawing.
struct PinAt {
    double x, y;
    int part;
};

// Input for AddPartDefinition. ppp is the number of parts per package. perPart chooses one drawing
// per part instead of one drawing shared by all parts. nameType and refType become the show types
// of every instance's Name and Ref fields, as the first test checks: nameType 1 gives a Name field
// of type 1.
struct Definition {
    std::string name = "7400";
    std::string prefix = "U?";
    // This is cast to BYTE when stored, so only values 0 to 255 keep their meaning.
    int ppp = 1;
    bool perPart = false;
    std::vector<CSymbolField> attributes{};
    std::vector<PinAt> pins{};
    int nameType = 0;
    int refType = 0;
};

// Adds a definition to the sheet's symbol table and returns its id. Every
// drawing holds a body from (100, 100) to (60, 70), so the variant's extent is
// (-40, -30) and its objects lie 100 units up-left of the drawing's own
// coordinates; pins are points (a = b) on the body's left edge. A per-part
// definition gives part k the body and the pins of part k.
short AddPartDefinition(CTavrinDoc& sheet, const Definition& def)
{
    // The definition object is filled here and handed to ListOfSymbols::AddSymbol below, together
    // with the sheet's options.
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = wxString::FromUTF8(def.name);
    symbol->m_reference = wxString::FromUTF8(def.prefix);
    symbol->m_nameShowType = def.nameType;
    symbol->m_refShowType = def.refType;
    symbol->m_attributes = def.attributes;
    symbol->SetPartsPerPackage(static_cast<BYTE>(def.ppp));
    symbol->SetSheet(&sheet);
    std::vector<SymbolDrawing> drawings;
    // A shared drawing is one drawing holding every pin. Per-part gives ppp drawings, and drawing
    // d holds only the pins of part d.
    const int count = def.perPart ? def.ppp : 1;
    for (int d = 0; d < count; ++d) {
        SymbolDrawing drawing;
        auto* body = new CDrawSquare(&sheet, KIND_RECTANGLE);
        // The corners are (100, 100) and (60, 70), so the extent from a to b is (-40, -30). The
        // layout, anchor and copy tests all rely on these numbers.
        body->a = CDoublePoint(100, 100);
        body->b = CDoublePoint(60, 70);
        body->placing = 0;
        drawing.emplace_back(body);
        for (const PinAt& p : def.pins) {
            if (def.perPart && p.part != d)
                continue;
            auto* pin = new CDrawPin(&sheet);
            // Setting a equal to b makes the pin a point, so its connection point is this one
            // coordinate.
            pin->a = pin->b = CDoublePoint(p.x, p.y);
            // The part is stored on the pin in both modes. With a shared drawing, the SetPart test
            // relies on it: changing part moves the instance by the distance between the parts'
            // pins.
            pin->SetPart(p.part);
            pin->placing = 0;
            drawing.emplace_back(pin);
        }
        drawings.push_back(std::move(drawing));
    }
    // The second argument tells the definition whether the drawings are per part or shared by all
    // parts.
    symbol->SetPartDrawings(std::move(drawings), def.perPart);
    // The returned id is what Place and the CDrawMethod constructor take to refer to this
    // definition.
    return ListOfSymbols::AddSymbol(sheet.GetOptions(), symbol, -1);
}

// One pin per part at (60, 75 + 5 * part): the anchor moves with the part.
std::vector<PinAt> PinsPerPart(int ppp)
{
    std::vector<PinAt> pins;
    for (int k = 0; k < ppp; ++k)
        pins.push_back({60, 75.0 + 5 * k, k});
    return pins;
}

// A placed instance in the sheet's list.
CDrawMethod* Place(CTavrinDoc& sheet, short id, const char* reference = nullptr, int part = 0,
                   int orientation = 0)
{
    // The sheet takes ownership through the unique_ptr below. The caller keeps only a raw pointer
    // it does not own.
    auto* symbol = new CDrawMethod(&sheet, id, orientation);
    symbol->placing = 0;
    sheet.Add(std::unique_ptr<CDrawingObject>(symbol));
    // A new instance starts at part 0, so SetPart is only called for other parts.
    if (part != 0)
        symbol->SetPart(part);
    // Field 0 is the reference. Writing it directly bypasses numbering and gives fixed references,
    // such as U1, for the numbering tests to count.
    if (reference)
        symbol->GetFields()[0].value = wxString::FromUTF8(reference);
    return symbol;
}

// A new instance placed in the sheet's list and numbered as placing numbers it
// (the next free number, its package filled first).
CDrawMethod* PlaceNumbered(CTavrinDoc& sheet, short id, int part = 0)
{
    CDrawMethod* symbol = Place(sheet, id, nullptr, part);
    // The start number is 1. false limits the count to the current sheet, while true counts the
    // whole design, as NumberingOverOneSheetOrTheWholeDesign shows.
    symbol->AssignNextReference(1, false);
    return symbol;
}

using method_test::Str;

// Returns the sheet point that SetPart, ResetReference and ChangeSymbol are expected to keep
// fixed.
CDoublePoint AnchorOf(CDrawMethod& symbol)
{
    CDoublePoint p;
    symbol.GetAnchor(p);
    return p;
}

// A design of one empty sheet.
class EmptyDesign : public CTavrinMultiDoc {};

// The fixture comes from MethodTest; its s.sheet is the sheet most tests add definitions to and
// place into.
class DrawMethodFieldsTest : public method_test::MethodTest {};

// ---- fields of a new instance ---------------------------------------------------

TEST_F(DrawMethodFieldsTest, NewInstanceTakesReferenceNameAndAttributesFromTheDefinition)
{
    Definition def{.name = "LM358", .prefix = "U?", .nameType = 1, .refType = 5};
    // Attribute takes a description, a value and a type. The type becomes the field's type and,
    // together with the value, decides the field's default show flag.
    def.attributes = {Attribute("Package", "DIP8", 1), Attribute("Value", "", 4), Attribute("$$SPICE", "X", 2),
                      Attribute("Note", "n", 6), Attribute("Part", "", 0)};
    const short id = AddPartDefinition(s.sheet, def);
    CDrawMethod symbol(&s.sheet, id, 0);

    const struct {
        const char* description;
        const char* value;
        int type, show;
    } expected[] = {
        {"Ref", "U?", 5, 1},       {"Name", "LM358", 1, 0}, {"Package", "DIP8", 1, 0}, {"Value", "", 4, 0},
        {"$$SPICE", "X", 2, 0},    {"Note", "n", 6, 1},     {"Part", "", 0, 1},
    };
    // Two fixed fields, Ref then Name, precede the attributes in definition order, giving 2 + 5 =
    // 7 fields.
    ASSERT_EQ(symbol.GetFieldCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < symbol.GetFieldCount(); ++i) {
        SCOPED_TRACE(i);
        const CDrawMethodField& field = symbol.GetFields()[i];
        EXPECT_EQ(Str(field.description), expected[i].description);
        EXPECT_EQ(Str(field.value), expected[i].value);
        EXPECT_EQ(field.type, expected[i].type);
        EXPECT_EQ(field.show, expected[i].show);
        // Every position is valid straight after construction, before any LayoutFields call.
        EXPECT_TRUE(field.pos.IsValid());
    }
    EXPECT_EQ(symbol.GetSymbolId(), id);
    EXPECT_EQ(symbol.GetPart(), 0);
}

TEST_F(DrawMethodFieldsTest, DefaultShowFlagPerTypeAndValue)
{
    // Types 1 and 2 are hidden whatever the value. Types 4 and 6 are shown only with a non-empty
    // value. Types 0, 3, 5 and 7, and out-of-range types such as -1 and 99, are shown.
    const struct {
        int type;
        const char* value;
        int flag;
    } cases[] = {
        {0, "", 1},  {0, "x", 1}, {1, "", 0},  {1, "x", 0}, {2, "", 0},  {2, "x", 0},  {3, "", 1},
        {3, "x", 1}, {4, "", 0},  {4, "x", 1}, {5, "", 1},  {5, "x", 1}, {6, "", 0},   {6, "x", 1},
        {7, "", 1},  {-1, "", 1}, {99, "x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value '" << c.value << "'");
        EXPECT_EQ(CDrawMethod::DefaultShowFlag(c.type, wxString::FromUTF8(c.value)), c.flag);
    }
}

// ---- texts ---------------------------------------------------------------------------

TEST_F(DrawMethodFieldsTest, DisplayTextPerShowTypeShowFlagAndValue)
{
    // With one attribute the instance has fields 0 Ref, 1 Name and 2 Value, so index 3 is already
    // past the end.
    Definition def{.attributes = {Attribute("Value", "", 0)}};
    const short id = AddPartDefinition(s.sheet, def);
    CDrawMethod symbol(&s.sheet, id, 0);
    // Show 0 always gives empty text. With show 1, types 0, 1 and 3 give the bare value. Types 4
    // and 6 give description=value only when the value is non-empty. Type 5 gives it even for an
    // empty value (Value=). Type 2, type 7 and any other number give nothing.
    const struct {
        int type, show;
        const char* value;
        const char* text;
    } cases[] = {
        {0, 1, "10k", "10k"},        {0, 0, "10k", ""},           {0, 1, "", ""},
        {1, 1, "10k", "10k"},        {1, 0, "10k", ""},           {2, 1, "10k", ""},
        {3, 1, "10k", "10k"},        {4, 1, "10k", "Value=10k"},  {4, 1, "", ""},
        {5, 1, "10k", "Value=10k"},  {5, 1, "", "Value="},        {5, 0, "10k", ""},
        {6, 1, "10k", "Value=10k"},  {6, 1, "", ""},              {7, 1, "10k", ""},
        {-1, 1, "10k", ""},          {1000, 1, "10k", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " show " << c.show << " value '" << c.value << "'");
        // The same field is rewritten for each case, so every case sees only its own type, show
        // flag and value.
        CDrawMethodField& field = symbol.GetFields()[2];
        field.type = c.type;
        field.show = c.show;
        field.value = wxString::FromUTF8(c.value);
        EXPECT_EQ(Str(symbol.GetDisplayText(2)), c.text);
    }
    EXPECT_EQ(symbol.GetDisplayText(3), wxString());
    EXPECT_EQ(symbol.GetDisplayText(-1), wxString());
}

TEST_F(DrawMethodFieldsTest, PartLetterOnlyOnTheReferenceOfMultiPartPackages)
{
    Definition single{.name = "R", .prefix = "R?"};
    // Four parts share one drawing, with the prefix U? from the Definition default.
    Definition quad{.name = "7400", .ppp = 4, .pins = PinsPerPart(4)};
    CDrawMethod resistor(&s.sheet, AddPartDefinition(s.sheet, single), 0);
    CDrawMethod gate(&s.sheet, AddPartDefinition(s.sheet, quad), 0);
    resistor.GetFields()[0].value = wxS("R3");
    gate.GetFields()[0].value = wxS("U3");

    const struct {
        int part;
        const char* gateText;
    } cases[] = {{0, "U3A"}, {1, "U3B"}, {3, "U3D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        gate.SetPart(c.part);
        EXPECT_EQ(Str(gate.GetFieldText(0)), c.gateText);
        // GetReference returns the stored value, without the part letter.
        EXPECT_EQ(Str(gate.GetReference()), "U3");
        EXPECT_EQ(Str(gate.GetFieldText(1)), "7400");  // only the reference gets the letter
    }
    // With a name-and-value show type, the letter still follows the reference after Ref=.
    gate.GetFields()[0].type = SHOW_NAME_VALUE;
    EXPECT_EQ(Str(gate.GetDisplayText(0)), "Ref=U3D");
    // A package with one part gets no letter.
    EXPECT_EQ(Str(resistor.GetFieldText(0)), "R3");
}

TEST_F(DrawMethodFieldsTest, FieldGettersOutOfRangeGiveEmptyText)
{
    // The fields are 0 Ref, 1 Name and 2 Package, so 3 is the first index past the end.
    Definition def{.attributes = {Attribute("Package", "DIP14", 1)}};
    CDrawMethod symbol(&s.sheet, AddPartDefinition(s.sheet, def), 0);
    for (int i : {-1, 3, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(symbol.GetFieldText(i), wxString());
        EXPECT_EQ(symbol.GetFieldDescription(i), wxString());
        EXPECT_EQ(symbol.GetDisplayText(i), wxString());
    }
    EXPECT_EQ(Str(symbol.GetFieldDescription(2)), "Package");
    EXPECT_EQ(Str(symbol.GetFieldText(2)), "DIP14");
}

TEST_F(DrawMethodFieldsTest, FindFieldValueComparesNamesExactlyOrIgnoringCase)
{
    // The two attributes have names that differ only in case, with Package first.
    Definition def{.attributes = {Attribute("Package", "DIP14", 1), Attribute("PACKAGE", "SO14", 1)}};
    CDrawMethod symbol(&s.sheet, AddPartDefinition(s.sheet, def), 0);
    // An exact search finds only the identically spelled name. An ignoring-case search returns the
    // first match in field order, so PACKAGE gives DIP14. Names must match whole, so 'Pack' finds
    // nothing. An empty name finds nothing, and the fixed Ref field is searched too.
    const struct {
        const char* name;
        bool ignoreCase;
        const char* value;
    } cases[] = {
        {"Package", false, "DIP14"}, {"PACKAGE", false, "SO14"}, {"package", false, ""},
        {"package", true, "DIP14"},  {"PACKAGE", true, "DIP14"}, {"Ref", false, "U?"},
        {"Pack", true, ""},          {"", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.ignoreCase);
        EXPECT_EQ(Str(symbol.FindFieldValue(wxString::FromUTF8(c.name), c.ignoreCase)), c.value);
    }
}

TEST_F(DrawMethodFieldsTest, FindTextSearchesUpperCasedValuesOnly)
{
    Definition def;
    def.name = "RES";
    def.prefix = "R?";
    // The fields in order are Ref R?, Name RES, Package AXIAL, Value 10k and Tol 10k5.
    def.attributes = {Attribute("Package", "AXIAL", 1), Attribute("Value", "10k", 5), Attribute("Tol", "10k5", 0)};
    CDrawMethod symbol(&s.sheet, AddPartDefinition(s.sheet, def), 0);
    const struct {
        // Patterns are given upper-cased and compared against upper-cased values, while the text
        // returned is the stored value in its own case. 10K matches Value before Tol because
        // fields are scanned in order.
        const char* pattern;
        const char* found;
    } cases[] = {
        {"10K", "10k"},      // the first value that holds the pattern
        {"0K5", "10k5"},     //
        {"AXI", "AXIAL"},    //
        {"R?", "R?"},        // the reference's stored value
        {"PACKAGE", ""},     // descriptions are not searched
        {"VALUE=", ""},      // nor display texts
        {"XYZ", ""},         //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // It starts as 'stale' to show that the out-argument is overwritten, and emptied when
        // nothing matches.
        wxString text = wxS("stale");
        wxString& result = symbol.FindText(text, wxString::FromUTF8(c.pattern));
        // FindText returns a reference to the very string it was given.
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(Str(text), c.found);
    }
}

// ---- layout --------------------------------------------------------------------------

TEST_F(DrawMethodFieldsTest, LayoutPutsNameAndColumnBesideTheBoxByOrientation)
{
    // Fields: 0 Ref (shown), 1 Name, 2 Package (type 1, hidden), 3 Value
    // (shown), 4 $$SPICE (type 2, hidden), 5 Tol (type 6 without value, hidden).
    Definition def;
    def.attributes = {Attribute("Package", "DIP8", 1), Attribute("Value", "10k", 0), Attribute("$$SPICE", "X", 2),
                      Attribute("Tol", "", 6)};
    const short id = AddPartDefinition(s.sheet, def);
    // Every field starts at this point, so a field the layout skips can be recognised by still
    // holding it.
    const CDoublePoint kept(77, 77);
    // Extent (-40, -30): unswapped w = -40, v = -30; swapped w = -30, v = -40.
    const struct {
        // Only the orientation bit with value 2 changes the layout: 0, 1, 4 and 5 give one table,
        // and 2, 3 and 7 the other. Unswapped, a shown name sits at (5, -17) and the column runs
        // from y -2 down in steps of 15. A hidden name keeps its old place, and the column starts
        // at its slot, -17. Swapped, the name goes to (-30, -40) and the column starts at y 13,
        // whether or not the name is shown.
        int orientation;
        bool nameShown;
        CDoublePoint name, ref, value, package, tol;
    } cases[] = {
        {0, true, {5, -17}, {5, -2}, {5, 13}, {5, 28}, {5, 43}},
        {1, true, {5, -17}, {5, -2}, {5, 13}, {5, 28}, {5, 43}},
        {4, true, {5, -17}, {5, -2}, {5, 13}, {5, 28}, {5, 43}},
        {5, true, {5, -17}, {5, -2}, {5, 13}, {5, 28}, {5, 43}},
        {0, false, kept, {5, -17}, {5, -2}, {5, 13}, {5, 28}},
        {2, true, {-30, -40}, {-30, 13}, {-30, 28}, {-30, 43}, {-30, 58}},
        {3, true, {-30, -40}, {-30, 13}, {-30, 28}, {-30, 43}, {-30, 58}},
        {7, true, {-30, -40}, {-30, 13}, {-30, 28}, {-30, 43}, {-30, 58}},
        {3, false, kept, {-30, 13}, {-30, 28}, {-30, 43}, {-30, 58}},
    };
    // Column order is the shown fields first, in field order (Ref, Value), then the hidden fields
    // other than type 2 (Package, Tol). So Value precedes Package although Value has the higher
    // index.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " name shown " << c.nameShown);
        CDrawMethod symbol(&s.sheet, id, c.orientation);
        // Only a is set. LayoutFields computes b from a and the extent: (200, 300) + (-40, -30) =
        // (160, 270), or (170, 260) with the extent's components swapped.
        symbol.a = CDoublePoint(200, 300);
        std::vector<CDrawMethodField>& fields = symbol.GetFields();
        ASSERT_EQ(fields.size(), 6u);
        // Field 1 is the Name; its show flag decides whether the column begins at the name's slot.
        fields[1].show = c.nameShown ? 1 : 0;
        for (CDrawMethodField& field : fields)
            field.pos = kept;
        symbol.LayoutFields();
        const bool swapped = (c.orientation & 2) != 0;
        EXPECT_EQ(symbol.b, swapped ? CDoublePoint(170, 260) : CDoublePoint(160, 270));
        EXPECT_EQ(fields[1].pos, c.name);
        EXPECT_EQ(fields[0].pos, c.ref);
        EXPECT_EQ(fields[3].pos, c.value);
        EXPECT_EQ(fields[2].pos, c.package);
        EXPECT_EQ(fields[5].pos, c.tol);
        EXPECT_EQ(fields[4].pos, kept);  // never shown, never laid out
    }
}

TEST_F(DrawMethodFieldsTest, LayoutPlacesAShownNeverShowFieldWithTheShownOnes)
{
    // The fields are 0 Ref, 1 Name, 2 $$SPICE (type 2) and 3 Value.
    Definition def{.attributes = {Attribute("$$SPICE", "X", 2), Attribute("Value", "1", 0)}};
    CDrawMethod symbol(&s.sheet, AddPartDefinition(s.sheet, def), 0);
    symbol.GetFields()[2].show = 1;  // the panel may set it; it still paints nothing
    // With its show flag set, the type 2 field joins the shown fields in field order: Ref at y -2,
    // $$SPICE at 13, then Value at 28.
    symbol.LayoutFields();
    EXPECT_EQ(symbol.GetFields()[0].pos, CDoublePoint(5, -2));
    EXPECT_EQ(symbol.GetFields()[2].pos, CDoublePoint(5, 13));
    EXPECT_EQ(symbol.GetFields()[3].pos, CDoublePoint(5, 28));
    // Its display text stays empty, because type 2 paints nothing whatever the flag.
    EXPECT_EQ(symbol.GetDisplayText(2), wxString());
}

// ---- reading and writing references ---------------------------------------------------

TEST_F(DrawMethodFieldsTest, ReferenceNumberReadsTheDigitRunFromTheFirstDigitAndSaturates)
{
    CDrawMethod symbol(&s.sheet, AddPartDefinition(s.sheet, Definition{}), 0);
    // The number is the run of ASCII digits starting at the first digit, with leading zeros
    // dropped. It is clamped to 999999999 however long the run is. Any '?' makes the reference
    // unassigned even after digits: U1? reads as 1 but is not assigned. An empty reference, or one
    // without digits, counts as assigned with number 0.
    const struct {
        const char* reference;
        int number;
        bool assigned;
    } cases[] = {
        {"U12", 12, true},
        {"R7x", 7, true},
        {"U?", 0, false},
        {"U1?", 1, false},
        {"", 0, true},
        {"UX", 0, true},
        {"12U3", 12, true},
        {"U007", 7, true},
        {"U999999999", 999999999, true},
        {"U1000000000", 999999999, true},
        {"U2147483648", 999999999, true},
        {"U99999999999999999999999999999999", 999999999, true},
        {"U\xD9\xA3", 0, true},  // a non-ASCII digit is no digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        symbol.GetFields()[0].value = wxString::FromUTF8(c.reference);
        EXPECT_EQ(symbol.GetReferenceNumber(), c.number);
        EXPECT_EQ(symbol.IsReferenceAssigned(), c.assigned);
    }
}

TEST_F(DrawMethodFieldsTest, SetReferenceNumberKeepsThePrefixUpToItsLastQuestionMark)
{
    // The text before the prefix's last '?' is kept and the number takes the place of that '?' and
    // what follows it. So R?x? with 5 gives R?x5, and a prefix without '?' keeps nothing, so REF
    // with 3 gives 3. Numbers above 999999999 are clamped to it.
    const struct {
        const char* prefix;
        int n;
        const char* reference;
    } cases[] = {
        {"U?", 12, "U12"},           {"U?", 0, "U0"},
        {"R?x?", 5, "R?x5"},         {"REF", 3, "3"},
        {"?", 7, "7"},               {"U?", 999999999, "U999999999"},
        {"U?", 1000000000, "U999999999"},  // nine digits at most
        {"U?", 2147483647, "U999999999"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefix << " " << c.n);
        // Each case adds a definition with its own name and with the case's prefix, which is the
        // prefix the new instance's reference is built from.
        Definition def{.name = "D" + std::to_string(serial++), .prefix = c.prefix};
        CDrawMethod symbol(&s.sheet, AddPartDefinition(s.sheet, def), 0);
        symbol.SetReferenceNumber(c.n);
        EXPECT_EQ(Str(symbol.GetReference()), c.reference);
    }
}

// ---- numbering ------------------------------------------------------------------------

TEST_F(DrawMethodFieldsTest, SharedDrawingPackagesAreFilledPartByPartBeforeANewNumber)
{
    // Four parts share one drawing. The existing instances of each case all carry U1, with the
    // listed parts.
    Definition def{.ppp = 4, .pins = PinsPerPart(4)};
    const struct {
        std::vector<int> existingParts;  // of U1
        const char* reference;
        int part;
        const char* painted;
    } cases[] = {
        {{}, "U1", 0, "U1A"},
        {{0}, "U1", 1, "U1B"},
        {{0, 1}, "U1", 2, "U1C"},
        {{1, 0}, "U1", 2, "U1C"},     // the highest part in use decides
        {{0, 2}, "U1", 3, "U1D"},
        {{0, 1, 2, 3}, "U2", 0, "U2A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.existingParts.size() << " parts in use");
        // A fresh sheet for each case, so instances from earlier cases are not counted.
        TestSheet t;
        const short tid = AddPartDefinition(t.sheet, def);
        for (int part : c.existingParts)
            Place(t.sheet, tid, "U1", part);
        // This asks for part 3, but with a shared drawing numbering picks the part. It takes one
        // past the highest part of U1 in use, so {0, 2} gives part 3 even though part 1 is free.
        // When all four parts are used, it takes part 0 of the next number.
        CDrawMethod* added = PlaceNumbered(t.sheet, tid, 3);
        EXPECT_EQ(Str(added->GetReference()), c.reference);
        EXPECT_EQ(added->GetPart(), c.part);
        // The painted text is the reference plus the part letter.
        EXPECT_EQ(Str(added->GetFieldText(0)), c.painted);
    }
}

TEST_F(DrawMethodFieldsTest, NumberingFillsThePackageWithTheHighestNumber)
{
    Definition def{.ppp = 2, .pins = PinsPerPart(2)};
    const short id = AddPartDefinition(s.sheet, def);
    Place(s.sheet, id, "U4", 1);  // full package
    Place(s.sheet, id, "U4", 0);
    Place(s.sheet, id, "U2", 0);  // a lower number with a free part is not filled
    Place(s.sheet, id, "U?", 0);  // unnumbered: ignored
    // Only the highest-numbered package, U4, is considered for filling. It is full, so the next
    // number, 5, is taken at part 0, and the following placement fills its part 1.
    CDrawMethod* added = PlaceNumbered(s.sheet, id);
    EXPECT_EQ(Str(added->GetFieldText(0)), "U5A");

    CDrawMethod* second = PlaceNumbered(s.sheet, id);
    EXPECT_EQ(Str(second->GetFieldText(0)), "U5B");
}

TEST_F(DrawMethodFieldsTest, PerPartDrawingNumberingTakesTheNextNumberAndKeepsThePart)
{
    // With per-part drawings, numbering never fills a package and keeps the requested part.
    Definition def{.ppp = 4, .perPart = true, .pins = PinsPerPart(4)};
    const short id = AddPartDefinition(s.sheet, def);
    Place(s.sheet, id, "U1", 0);
    Place(s.sheet, id, "U3", 2);
    for (int part : {0, 1, 3}) {
        SCOPED_TRACE(part);
        CDrawMethod* added = PlaceNumbered(s.sheet, id, part);
        // The existing U1 and U3 make the first new number 4. Each placement then takes the next
        // one, so parts 0, 1 and 3 get 4, 5 and 6.
        const int expected = 4 + (part == 0 ? 0 : part == 1 ? 1 : 2);
        EXPECT_EQ(added->GetReferenceNumber(), expected);
        EXPECT_EQ(added->GetPart(), part);
    }
}

TEST_F(DrawMethodFieldsTest, NumbersAreSharedByPrefixExactlyAcrossDefinitions)
{
    Definition quad{.name = "7400", .ppp = 2, .pins = PinsPerPart(2)};
    Definition opamp{.name = "LM358"};
    Definition lower{.name = "odd", .prefix = "u?"};
    Definition resistor{.name = "R", .prefix = "R?"};
    const short quadId = AddPartDefinition(s.sheet, quad);
    const short opampId = AddPartDefinition(s.sheet, opamp);
    const short lowerId = AddPartDefinition(s.sheet, lower);
    const short resistorId = AddPartDefinition(s.sheet, resistor);
    ASSERT_NE(quadId, opampId);

    // The references in use are U1 (quad, part 0), U7 (opamp definition), u20 and R30.
    Place(s.sheet, quadId, "U1", 0);
    Place(s.sheet, opampId, "U7");
    Place(s.sheet, lowerId, "u20");
    Place(s.sheet, resistorId, "R30");

    // The other definition's U7 counts for the next number...
    CDrawMethod* op = PlaceNumbered(s.sheet, opampId);
    // The highest number with prefix U? is 7, taken from any definition, so the new one is 8.
    EXPECT_EQ(Str(op->GetFieldText(0)), "U8");
    // ...but not for filling this definition's package.
    CDrawMethod* gate = PlaceNumbered(s.sheet, quadId);
    // The quad's own highest package, U1, has part B free, so it is filled even though U8 exists.
    EXPECT_EQ(Str(gate->GetFieldText(0)), "U1B");
    CDrawMethod* next = PlaceNumbered(s.sheet, quadId);
    // U1 is now full, so the quad takes the next number after U8 across all definitions, at part
    // A.
    EXPECT_EQ(Str(next->GetFieldText(0)), "U9A");
    // A prefix differing in case only is another prefix.
    CDrawMethod* odd = PlaceNumbered(s.sheet, lowerId);
    // Only u20 shares the prefix u?, so the new one is 21; U1 to U9 are not counted.
    EXPECT_EQ(Str(odd->GetReference()), "u21");
}

TEST_F(DrawMethodFieldsTest, HierarchicalSymbolsShareTheNumbersOfTheirPrefix)
{
    // A hierarchical symbol shows the table's placeholder, whose prefix is the
    // sheet's default reference "H?".
    Definition block{.name = "block", .prefix = "H?"};
    const short blockId = AddPartDefinition(s.sheet, block);
    auto* sub = new CDrawHierarchicalSymbol(&s.sheet);
    s.sheet.Add(std::unique_ptr<CDrawingObject>(sub));
    // The hierarchical symbol's reference, H3, is written directly into its field 0.
    sub->GetFields()[0].value = wxS("H3");
    CDrawMethod* placed = PlaceNumbered(s.sheet, blockId);
    // H3 of the hierarchical symbol counts for the block's prefix H?, so the block gets 4.
    EXPECT_EQ(Str(placed->GetReference()), "H4");

    auto* next = new CDrawHierarchicalSymbol(&s.sheet);
    s.sheet.Add(std::unique_ptr<CDrawingObject>(next));
    // Both H3 and the placed block's H4 count, so the new hierarchical symbol gets 5.
    next->AssignNextReference(1, false);
    EXPECT_EQ(Str(next->GetReference()), "H5");
    next->ResetReference();
    EXPECT_EQ(Str(next->GetReference()), "H?");
}

TEST_F(DrawMethodFieldsTest, StartNumberAndReferencesWithoutDigits)
{
    Definition def;
    const short id = AddPartDefinition(s.sheet, def);
    Place(s.sheet, id, "UX");  // assigned, no digit: number 0
    CDrawMethod* added = Place(s.sheet, id);
    // The start number acts as a floor. UX reads as 0, so the next number would be 1, and the
    // start value 10 wins.
    added->AssignNextReference(10, false);
    EXPECT_EQ(Str(added->GetReference()), "U10");
    CDrawMethod* again = Place(s.sheet, id);
    // Start 3 is below the next number after U10, so the result is U11.
    again->AssignNextReference(3, false);
    EXPECT_EQ(Str(again->GetReference()), "U11");
    // An instance never counts itself.
    again->AssignNextReference(3, false);
    // Had the instance counted its own U11, the result would have been U12.
    EXPECT_EQ(Str(again->GetReference()), "U11");
}

// A reference whose digits reach the largest number leaves no number after
// it: the next symbol of the prefix is not numbered at all rather than given
// the same number.
TEST_F(DrawMethodFieldsTest, HugeReferenceNumbersNeverOverflowTheNextNumber)
{
    Definition def;
    const short id = AddPartDefinition(s.sheet, def);
    // Its digits saturate at kMaxReferenceNumber, 999999999, so no higher number is left for the
    // prefix.
    Place(s.sheet, id, "U99999999999999999999");
    CDrawMethod* added = Place(s.sheet, id);
    // The call returns false and leaves the reference at the prefix, U?.
    EXPECT_FALSE(added->AssignNextReference(1, false));
    EXPECT_EQ(Str(added->GetReference()), "U?");
    CDrawMethod* last = Place(s.sheet, id);
    // Removes the first object placed, the one holding the huge reference.
    s.sheet.RemoveObject(s.sheet.GetObjects().front());
    // This is one below the maximum, so exactly one number, 999999999, is left.
    Place(s.sheet, id, "U999999998");
    EXPECT_TRUE(last->AssignNextReference(1, false));
    EXPECT_EQ(last->GetReferenceNumber(), CDrawMethod::kMaxReferenceNumber);
    // 999999999 is now used by last, so added again gets no number.
    EXPECT_FALSE(added->AssignNextReference(1, false));
    EXPECT_EQ(Str(added->GetReference()), "U?");
}

TEST_F(DrawMethodFieldsTest, NumberingOverOneSheetOrTheWholeDesign)
{
    EmptyDesign design;
    // Adds a second sheet to the design, giving two sheets.
    design.InsertSheet(0, nullptr);
    ASSERT_EQ(design.GetSheetCount(), 2);
    Definition resistor{.name = "R", .prefix = "R?"};
    Definition gate{.ppp = 2, .pins = PinsPerPart(2)};
    CTavrinDoc* first = design.GetSheet(0);
    CTavrinDoc* second = design.GetSheet(1);
    for (CTavrinDoc* sheet : {first, second})
        sheet->SetGrid(CGridSettings(50, 1));
    // The first sheet holds R1, R3 and U1 part A, each placed with its own definition added to
    // that sheet's table.
    Place(*first, AddPartDefinition(*first, resistor), "R1");
    Place(*first, AddPartDefinition(*first, resistor), "R3");
    Place(*first, AddPartDefinition(*first, gate), "U1", 0);
    // The definitions used on the second sheet are added to that sheet's own table.
    const short resistorId = AddPartDefinition(*second, resistor);
    const short gateId = AddPartDefinition(*second, gate);
    // The second sheet is the design's current sheet for the placements that follow.
    design.SetCurrentIndex(1);

    // All sheets off: only the current sheet counts, so both sheets have R1.
    CDrawMethod* local = PlaceNumbered(*second, resistorId);
    EXPECT_EQ(Str(local->GetReference()), "R1");

    CDrawMethod* global = Place(*second, resistorId);
    // true counts every sheet. R1 and R3 of the first sheet, plus R1 of this one, give a highest
    // number of 3, so R4.
    global->AssignNextReference(1, true);
    EXPECT_EQ(Str(global->GetReference()), "R4");

    // U1 on the other sheet counts for the number but its free part B is not
    // taken: packages are filled on the instance's own sheet only.
    CDrawMethod* firstGate = Place(*second, gateId);
    firstGate->AssignNextReference(1, true);
    EXPECT_EQ(Str(firstGate->GetFieldText(0)), "U2A");
    CDrawMethod* secondGate = Place(*second, gateId);
    secondGate->AssignNextReference(1, true);
    // The new U2 on this sheet has part B free, so it is filled.
    EXPECT_EQ(Str(secondGate->GetFieldText(0)), "U2B");

    // With all sheets off the design's current sheet is the one scanned.
    design.SetCurrentIndex(0);
    CDrawMethod* fromFirst = PlaceNumbered(*second, resistorId);
    // The first sheet's R3 is the highest number there, so the new instance on the second sheet
    // gets R4 again.
    EXPECT_EQ(Str(fromFirst->GetReference()), "R4");
}

// ---- reset ------------------------------------------------------------------------------

TEST_F(DrawMethodFieldsTest, ResetReferenceGoesBackToThePrefixAndFirstPartOfSharedDrawings)
{
    Definition shared{.name = "shared", .ppp = 4, .pins = PinsPerPart(4)};
    Definition perPart = shared;
    perPart.name = "perpart";
    perPart.perPart = true;
    Definition single{.name = "single", .prefix = "R?"};
    // needsReset is true when the reference is assigned (an empty one counts) or, for shared
    // drawings, when the part is not 0. The reset writes the definition's prefix back and moves a
    // shared-drawing instance to part 0; a per-part instance keeps its part.
    const struct {
        const Definition* def;
        const char* reference;
        int part;
        bool needsReset;
        int partAfter;
    } cases[] = {
        {&shared, "U5", 2, true, 0},   {&shared, "U?", 2, true, 0},  {&shared, "U?", 0, false, 0},
        {&perPart, "U5", 2, true, 2},  {&perPart, "U?", 2, false, 2}, {&single, "R9", 0, true, 0},
        {&single, "R?", 0, false, 0},  {&shared, "", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.def->name << " " << c.reference << " part " << c.part);
        TestSheet t;
        CDrawMethod* symbol = Place(t.sheet, AddPartDefinition(t.sheet, *c.def), c.reference, c.part);
        // Placed and laid out, so the anchor is a real sheet point before the reset.
        symbol->a = CDoublePoint(300, 300);
        symbol->LayoutFields();
        const CDoublePoint anchor = AnchorOf(*symbol);
        EXPECT_EQ(symbol->NeedsReferenceReset(), c.needsReset);
        symbol->ResetReference();
        EXPECT_EQ(symbol->GetReference(), wxString::FromUTF8(c.def->prefix));
        EXPECT_EQ(symbol->GetPart(), c.partAfter);
        // Going back to part 0 moves a, but the anchor point stays where it was.
        EXPECT_EQ(AnchorOf(*symbol), anchor);
        EXPECT_FALSE(symbol->NeedsReferenceReset());
    }
}

TEST_F(DrawMethodFieldsTest, DeletingASelectionResetsTheReferencesOfTheSheet)
{
    Definition def{.ppp = 2, .pins = PinsPerPart(2)};
    const short id = AddPartDefinition(s.sheet, def);
    CDrawMethod* doomed = Place(s.sheet, id, "U1", 0);
    CDrawMethod* kept = Place(s.sheet, id, "U1", 1);
    // Only the part A instance of U1 is selected.
    s.sheet.Select(doomed);
    ASSERT_TRUE(s.sheet.DeleteSelection());
    ASSERT_EQ(s.sheet.GetObjectCount(), 1u);
    EXPECT_EQ(s.sheet.GetObjects().front(), kept);
    // Deleting it resets the remaining U1 instance to reference U?, and, since its drawing is
    // shared, to part 0.
    EXPECT_EQ(Str(kept->GetReference()), "U?");
    EXPECT_EQ(kept->GetPart(), 0);
}

// ---- parts --------------------------------------------------------------------------

TEST_F(DrawMethodFieldsTest, SetPartKeepsTheAnchorPointInPlace)
{
    Definition def{.ppp = 4, .pins = PinsPerPart(4)};
    const short id = AddPartDefinition(s.sheet, def);
    // Every orientation is tried, because the anchor must stay fixed however the instance is
    // turned.
    for (int orientation = 0; orientation < 8; ++orientation) {
        SCOPED_TRACE(orientation);
        CDrawMethod symbol(&s.sheet, id, orientation);
        symbol.a = CDoublePoint(200, 200);
        symbol.LayoutFields();
        const CDoublePoint anchor = AnchorOf(symbol);
        symbol.SetPart(2);
        EXPECT_EQ(symbol.GetPart(), 2);
        EXPECT_EQ(AnchorOf(symbol), anchor);
        EXPECT_NE(symbol.a, CDoublePoint(200, 200));  // the pins of the parts differ by 10
        symbol.SetPart(0);
        // Going back to part 0 returns a exactly to its start.
        EXPECT_EQ(symbol.a, CDoublePoint(200, 200));
    }
    // Unturned: the part-0 pin at (-40, -25) lies at (160, 175); part 2's pin
    // is 10 lower in the drawing, so the instance moves up by 10.
    CDrawMethod symbol(&s.sheet, id, 0);
    symbol.a = CDoublePoint(200, 200);
    symbol.LayoutFields();
    EXPECT_EQ(AnchorOf(symbol), CDoublePoint(160, 175));
    symbol.SetPart(2);
    EXPECT_EQ(symbol.a, CDoublePoint(200, 190));
    // b follows a by the extent (-40, -30): (200, 190) + (-40, -30) = (160, 160).
    EXPECT_EQ(symbol.b, CDoublePoint(160, 160));
}

// ---- switching definitions ----------------------------------------------------------------

struct ChangeCase {
    bool keep;
    std::vector<std::string> descriptions;
    std::vector<std::string> values;
    std::vector<int> types;
};

TEST_F(DrawMethodFieldsTest, ChangeSymbolRulesForAttributeFields)
{
    // The old definition has the attributes Package, Value, $$SPICE, Extra and Gone, and its pin
    // at (60, 75).
    Definition oldDef{.name = "old", .pins = {{60, 75, 0}}};
    oldDef.attributes = {Attribute("Package", "DIP8", 1), Attribute("Value", "10k", 0), Attribute("$$SPICE", "X", 2),
                         Attribute("Extra", "e", 3), Attribute("Gone", "g", 0)};
    // The new definition has Value, Tolerance, Package and Extra, with other values and types, the
    // prefix IC?, and its pin at (60, 90).
    Definition newDef{.name = "new", .prefix = "IC?", .pins = {{60, 90, 0}}};
    newDef.attributes = {Attribute("Value", "1k", 5), Attribute("Tolerance", "5%", 4), Attribute("Package", "SO8", 0),
                         Attribute("Extra", "x", 1)};
    // In both tables every field takes the new definition's type for its description, $$SPICE and
    // Gone are dropped, Tolerance comes from the new definition, and Ref and Name keep U7 and old.
    // With keep, the old order and the edited Value 22k stay, and the new-only field follows;
    // without keep, order and values are as listed.
    const ChangeCase cases[] = {
        {true,
         {"Ref", "Name", "Package", "Value", "Extra", "Tolerance"},
         {"U7", "old", "DIP8", "22k", "e", "5%"},
         {0, 0, 0, 5, 1, 4}},
        {false,
         {"Ref", "Name", "Extra", "Value", "Tolerance", "Package"},
         {"U7", "old", "e", "1k", "5%", "SO8"},
         {0, 0, 1, 5, 4, 0}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.keep);
        TestSheet t;
        const short oldId = AddPartDefinition(t.sheet, oldDef);
        const short newId = AddPartDefinition(t.sheet, newDef);
        CDrawMethod* symbol = Place(t.sheet, oldId, "U7");
        symbol->a = CDoublePoint(300, 300);
        symbol->LayoutFields();
        // Field 3 is Value. Its edited value, moved position and cleared flag show what a kept
        // field carries over.
        symbol->GetFields()[3].value = wxS("22k");
        symbol->GetFields()[3].pos = CDoublePoint(-7, 9);
        symbol->GetFields()[3].show = 0;
        const CDoublePoint anchor = AnchorOf(*symbol);

        // Opens a new undo level, so the record ChangeSymbol adds can be found at the current
        // level.
        t.sheet.SetNewUndoLevel();
        symbol->ChangeSymbol(oldId, newId, c.keep);
        EXPECT_EQ(symbol->GetSymbolId(), newId);
        // The anchor is the pin point, and keeping that point fixed in the sheet is what moves a.
        EXPECT_EQ(AnchorOf(*symbol), anchor);
        // The old pin lay 15 above the new one in the drawing.
        EXPECT_EQ(symbol->a, CDoublePoint(300, 285));

        const auto& fields = symbol->GetFields();
        ASSERT_EQ(fields.size(), c.descriptions.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(c.descriptions[i]);
            EXPECT_EQ(Str(fields[i].description), c.descriptions[i]);
            EXPECT_EQ(Str(fields[i].value), c.values[i]);
            EXPECT_EQ(fields[i].type, c.types[i]);
        }
        for (const CDrawMethodField& field : fields) {
            if (field.description == wxS("Value") && c.keep) {
                // A kept field keeps value, show flag and position.
                EXPECT_EQ(field.pos, CDoublePoint(-7, 9));
                EXPECT_EQ(field.show, 0);
            }
            if (field.description == wxS("Tolerance")) {
                EXPECT_EQ(field.pos, CDoublePoint(0, 0));  // until the next layout
                EXPECT_EQ(field.show, 1);
            }
        }

        // Recorded for undo as it was before the switch.
        const CUndoLevel& level = t.sheet.GetUndoLevel(t.sheet.GetCurrentUndoLevel());
        ASSERT_FALSE(level.m_records.empty());
        const CUndoRecord& record = level.m_records.back();
        EXPECT_EQ(record.m_kind, UNDO_CHANGED);
        const auto* copy = dynamic_cast<const CDrawMethod*>(record.m_copy.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetSymbolId(), oldId);
        // The saved copy still has the old definition's 7 fields: Ref, Name and five attributes.
        EXPECT_EQ(copy->GetFieldCount(), 7);
    }
}

TEST_F(DrawMethodFieldsTest, ChangeSymbolLeavesInstancesOfOtherDefinitions)
{
    Definition a{.name = "a", .attributes = {Attribute("Value", "1", 0)}};
    Definition b{.name = "b"};
    const short aId = AddPartDefinition(s.sheet, a);
    const short bId = AddPartDefinition(s.sheet, b);
    CDrawMethod* symbol = Place(s.sheet, aId, "U1");
    const std::vector<CDrawMethodField> before = symbol->GetFields();
    const std::size_t levels = s.sheet.GetUndoLevelCount();
    // bId is not this instance's definition, so nothing changes and no undo level is added.
    symbol->ChangeSymbol(bId, aId, true);
    EXPECT_EQ(symbol->GetSymbolId(), aId);
    EXPECT_EQ(symbol->GetFields(), before);
    EXPECT_EQ(s.sheet.GetUndoLevelCount(), levels);
}

TEST_F(DrawMethodFieldsTest, ChangeSymbolNeverGivesReferenceOrNameToAnAttribute)
{
    Definition a{.name = "a"};
    // Attributes named like the fixed fields stay ordinary attributes.
    Definition b{.name = "b", .attributes = {Attribute("Name", "attr", 5), Attribute("Ref", "r", 4)}};
    const short aId = AddPartDefinition(s.sheet, a);
    const short bId = AddPartDefinition(s.sheet, b);
    CDrawMethod* symbol = Place(s.sheet, aId, "U1");
    // Fields 0 and 1 keep the reference U1 and the name a. The attributes named Name and Ref
    // follow as fields 2 and 3, with their own types.
    symbol->ChangeSymbol(aId, bId, true);
    const auto& fields = symbol->GetFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(Str(fields[0].value), "U1");
    EXPECT_EQ(fields[0].type, 0);
    EXPECT_EQ(Str(fields[1].value), "a");
    EXPECT_EQ(fields[1].type, 0);
    EXPECT_EQ(Str(fields[2].description), "Name");
    EXPECT_EQ(Str(fields[2].value), "attr");
    EXPECT_EQ(fields[2].type, 5);
    EXPECT_EQ(Str(fields[3].description), "Ref");
    EXPECT_EQ(fields[3].type, 4);
    EXPECT_EQ(Str(symbol->GetReference()), "U1");
}

// ---- sheet services -------------------------------------------------------------------------

TEST_F(DrawMethodFieldsTest, SheetReplaceSymbolIdSwitchesEveryInstanceOfTheOldId)
{
    Definition a{.name = "a", .attributes = {Attribute("Value", "1", 0)}};
    Definition b{.name = "b", .attributes = {Attribute("Rating", "2W", 0)}};
    Definition other{.name = "other"};
    const short aId = AddPartDefinition(s.sheet, a);
    const short bId = AddPartDefinition(s.sheet, b);
    const short otherId = AddPartDefinition(s.sheet, other);
    CDrawMethod* first = Place(s.sheet, aId, "U1");
    CDrawMethod* second = Place(s.sheet, aId, "U2");
    CDrawMethod* untouched = Place(s.sheet, otherId, "U3");
    // false plays the role of ChangeSymbol's keep: the switched instances get b's fields and lose
    // a's Value.
    s.sheet.ReplaceSymbolId(aId, bId, false);
    for (CDrawMethod* symbol : {first, second}) {
        EXPECT_EQ(symbol->GetSymbolId(), bId);
        EXPECT_EQ(Str(symbol->FindFieldValue(wxS("Rating"), false)), "2W");
        EXPECT_EQ(symbol->FindFieldValue(wxS("Value"), false), wxString());
    }
    EXPECT_EQ(untouched->GetSymbolId(), otherId);
    // Only Ref and Name remain, since the other definition has no attributes.
    EXPECT_EQ(untouched->GetFieldCount(), 2);
}

TEST_F(DrawMethodFieldsTest, RegisteringAgainKeepsTheInstalledSheetServices)
{
    // Services installed after the start stay: a later registration (a test
    // set-up, a second call) installs nothing again.
    struct Counting : CSheetSymbolServices {
        // Counts each call and returns no objects.
        CTavrinDoc::ObjectVector CopyLibraryDrawing(CTavrinDoc&, const CLibraryStoreName&) override
        {
            ++calls;
            return {};
        }
        int calls = 0;
    } counting;
    // Install returns the service it replaces. That service is put back at the end, so later tests
    // get it.
    CSheetSymbolServices* const registered = CSheetSymbolServices::Install(&counting);
    // Registering the library after the install must leave the counting service in place.
    RegisterSymbolLibrary(CObjectFactory::Get());
    CTavrinHierarchicalDoc inner(&s.design);
    // Placing a library symbol, here under a default-constructed store name, goes through the
    // installed service's CopyLibraryDrawing.
    inner.PlaceSymbol(CLibraryStoreName());
    EXPECT_EQ(counting.calls, 1);
    CSheetSymbolServices::Install(registered);
    EXPECT_NE(registered, nullptr) << "the library installed its own at registration";
}

// The lower and upper corners of an axis-aligned box.
struct Box {
    CDoublePoint lo, hi;
};

// Orders the corners per axis, so boxes compare equal whichever corner a turned copy stores in a
// and which in b.
Box BoxOf(const CDoublePoint& p, const CDoublePoint& q)
{
    return {CDoublePoint(std::min(p.x, q.x), std::min(p.y, q.y)), CDoublePoint(std::max(p.x, q.x), std::max(p.y, q.y))};
}

TEST_F(DrawMethodFieldsTest, CopiedDrawingLandsWhereTheInstanceShowsIt)
{
    // The two pins and the body give a drawing of three objects.
    Definition def{.pins = {{60, 75, 0}, {70, 100, 0}}};
    const short id = AddPartDefinition(s.sheet, def);
    // Copies are made for this second sheet; they report it as their sheet without being added to
    // it.
    TestSheet target;
    for (int orientation = 0; orientation < 8; ++orientation) {
        SCOPED_TRACE(orientation);
        CDrawMethod symbol(&s.sheet, id, orientation);
        symbol.a = CDoublePoint(200, 300);
        SymbolDrawingView drawing;
        CDoublePoint extent;
        // GetDrawing fills the view of the definition's objects and the extent; the view's order
        // is the order the copies come back in.
        ASSERT_TRUE(symbol.GetDrawing(drawing, extent));
        ASSERT_EQ(drawing.size(), 3u);

        CTavrinDoc::ObjectVector copies = CSheetSymbolServices::Get().CopyPlacedDrawing(target.sheet, symbol);
        ASSERT_EQ(copies.size(), drawing.size());
        for (std::size_t i = 0; i < copies.size(); ++i) {
            SCOPED_TRACE(i);
            const CDrawingObject& copy = *copies[i];
            // Each copy is a new object of the same kind.
            EXPECT_NE(&copy, drawing[i]);
            EXPECT_EQ(copy.GetKind(), drawing[i]->GetKind());
            EXPECT_EQ(copy.GetSheet(), &target.sheet);
            EXPECT_FALSE(target.sheet.Contains(&copy));
            if (copy.GetKind() == KIND_PIN) {
                // A pin's box follows its texts; its connection point is what counts.
                EXPECT_EQ(copy.a, symbol.SymbolToSheet(drawing[i]->a));
                // An upward pin (inner end toward -y) points where the
                // orientation's map sends (0, -1).
                static constexpr int kUpTurnedTo[8] = {CDrawPin::DIR_UP,   CDrawPin::DIR_DOWN, CDrawPin::DIR_LEFT,
                                                       CDrawPin::DIR_RIGHT, CDrawPin::DIR_UP,  CDrawPin::DIR_DOWN,
                                                       CDrawPin::DIR_LEFT, CDrawPin::DIR_RIGHT};
                EXPECT_EQ(static_cast<const CDrawPin&>(copy).GetDirection(), kUpTurnedTo[orientation]);
            } else {
                // For objects other than pins, the copy's box equals the box of the definition's
                // corners mapped by SymbolToSheet.
                const Box expected =
                    BoxOf(symbol.SymbolToSheet(drawing[i]->a), symbol.SymbolToSheet(drawing[i]->b));
                const Box got = BoxOf(copy.a, copy.b);
                EXPECT_EQ(got.lo, expected.lo);
                EXPECT_EQ(got.hi, expected.hi);
            }
        }
    }
    // Neither sheet gains objects: the copies are only returned, and the instance is a local that
    // was never added.
    EXPECT_EQ(target.sheet.GetObjectCount(), 0u);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
}

TEST_F(DrawMethodFieldsTest, CopiedDrawingOfAScaledInstanceKeepsTheDrawingSize)
{
    const short id = AddPartDefinition(s.sheet, Definition{});
    CDrawMethod symbol(&s.sheet, id, 0);
    symbol.a = CDoublePoint(200, 300);
    // Scale factors 2 and 3 are set, but the copy's box does not take them on.
    symbol.SetScale(2, 3);
    CTavrinDoc::ObjectVector copies = CSheetSymbolServices::Get().CopyPlacedDrawing(s.sheet, symbol);
    ASSERT_EQ(copies.size(), 1u);
    const Box got = BoxOf(copies[0]->a, copies[0]->b);
    // This is the unscaled box: (200, 300) plus the extent (-40, -30) gives (160, 270) to (200,
    // 300).
    EXPECT_EQ(got.lo, CDoublePoint(160, 270));
    EXPECT_EQ(got.hi, CDoublePoint(200, 300));
}

TEST_F(DrawMethodFieldsTest, CopyServiceIgnoresObjectsThatAreNoPlacedSymbols)
{
    // A pin is not a CDrawMethod, so the copy service returns no objects for it.
    CDrawPin pin(&s.sheet);
    EXPECT_TRUE(CSheetSymbolServices::Get().CopyPlacedDrawing(s.sheet, pin).empty());
    // Nor does the replace service touch them.
    CSheetSymbolServices::Get().ReplaceSymbolId(pin, 0, 1, true);
    EXPECT_EQ(pin.GetKind(), KIND_PIN);
}

}  // namespace
