// Placing library symbols: the placement tool a design sheet gets for a
// library name, the loose copies a hierarchical sheet gets, and the legacy
// records' lookup of a name in the open libraries.
#include <gtest/gtest.h>

#include "objects/FakeEditor.h"
#include "objects/RotateOrFlip.h"
#include "objects/SheetSymbolServices.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/WiringTestSupport.h"
#include "symbols/LibraryTestSupport.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolLibrary.h"
#include "symbols/SymbolPlacement.h"

using namespace library_test;
using wiring_test::TestSheet;

namespace {

// Each test gets a fresh TestSheet and an empty in-memory library store. Tests compare TableCount
// before and after a placement to see whether a definition was added to the sheet's symbol table
// or merged with one already there.
class SymbolPlacement : public ::testing::Test {
protected:
    // Runs once before any test of the suite, so the symbol families and the factory registration
    // are shared by every test. The first test registers again to check that a repeated
    // registration keeps earlier services.
    static void SetUpTestSuite()
    {
        InstallSymbolFamilies();
        RegisterSymbolLibrary(CObjectFactory::Get());
    }
    // The legacy test adds libraries with AddOpenLibrary, and those outlive the fixture. They are
    // deleted after each test so the next test cannot find names in them.
    void TearDown() override { DeleteOpenLibraries(); }
    // Counts the definitions held in the sheet options' symbol table.
    int TableCount() { return s.sheet.GetOptions().GetSymbolTable()->GetCount(); }
    // Yields null whenever the sheet's current tool is not a draw method, for example the select
    // tool that stays after a failed placement.
    CDrawMethod* PlacementTool() { return dynamic_cast<CDrawMethod*>(s.sheet.GetTool()); }

    TestSheet s;
    // Owns the elements that tests add. The name sets returned by AddElement are references into
    // it.
    CMemoryLibraryStore store;
};

TEST_F(SymbolPlacement, RegistrationKeepsTheServicesOfOthers)
{
    // The editor's services installed before the library registers stay.
    int detached = 0;
    // The fake editor installs its detach hook before the registration below. The counter shows
    // that the hook still runs afterwards.
    CFakeEditor editor;
    editor.detachPanel = [&detached](CDrawingObject&) { ++detached; };
    RegisterSymbolLibrary(CObjectFactory::Get());
    CDrawMethod method(&s.sheet);
    // Ending the edit must reach the editor's hook exactly once.
    method.EndEdit();
    EXPECT_EQ(detached, 1);
    // Objects that are no placed symbols are left alone by the sheet services.
    CDrawPin pin(&s.sheet);
    // A pin is not a placed symbol. Replacing a symbol id on it must leave its point at (5, 5),
    // and copying its placed drawing must yield nothing.
    pin.a = CDoublePoint(5, 5);
    CSheetSymbolServices::Get().ReplaceSymbolId(pin, 1, 2, false);
    EXPECT_TRUE(CSheetSymbolServices::Get().CopyPlacedDrawing(s.sheet, pin).empty());
    EXPECT_EQ(pin.a, CDoublePoint(5, 5));
}

TEST_F(SymbolPlacement, PlacingANameMakesAToolOfItsDefinitionAndOrientation)
{
    // An element with two names, two parts per package and orientation 2. Entry 1 is the second
    // name, LM2904, with reference DB?, and its definition must carry that name and reference.
    CLibraryStoreNameSet& element = store.AddElement(
        Element({Name("LM358", "Dual op amp", "DA?"), Name("LM2904", "Automotive", "DB?")}, 2, 2),
        BytesOf(kPinAndRectDrawing));
    const int before = TableCount();

    // Placing makes a placement tool the sheet's current tool. The sheet gets no object until a
    // click drops a copy.
    s.sheet.PlaceSymbol(*element.GetEntry(1));
    CDrawMethod* tool = PlacementTool();
    ASSERT_NE(tool, nullptr);
    const short id = tool->GetSymbolId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(tool->GetOrientation(), 2);
    EXPECT_EQ(tool->GetPart(), 0);
    EXPECT_EQ(tool->placing, 1);
    EXPECT_EQ(tool->GetSheet(), &s.sheet);
    // The tool's id must find, in the sheet's table, the very definition the tool uses. That
    // definition keeps the element's library id.
    CDesignFileSymbol* definition = ListOfSymbols::FindSymbol(s.sheet.GetOptions(), id);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(tool->GetSymbol(), definition);
    EXPECT_EQ(definition->m_name, wxS("LM2904"));
    EXPECT_EQ(definition->m_reference, wxS("DB?"));
    EXPECT_EQ(definition->GetPartsPerPackage(), 2);
    EXPECT_EQ(definition->GetLibraryId(), element.GetId());
    SymbolDrawingView drawing;
    // Part 0 drawn with false yields the pin and then the rectangle of kPinAndRectDrawing, in that
    // order.
    definition->GetPartDrawing(0, false, drawing);
    EXPECT_EQ(KindsOf(drawing), (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    EXPECT_EQ(TableCount(), before + 1);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u) << "the tool is not in the sheet";

    // The same name again: the equal definition merges into the one held.
    s.sheet.PlaceSymbol(*element.GetEntry(1));
    ASSERT_NE(PlacementTool(), nullptr);
    EXPECT_EQ(PlacementTool()->GetSymbolId(), id);
    EXPECT_EQ(TableCount(), before + 1);

    // Another name of the element is a definition of its own.
    s.sheet.PlaceSymbol(*element.GetEntry(0));
    ASSERT_NE(PlacementTool(), nullptr);
    // A different name of the same element gets its own id, so the table has grown by two in all.
    EXPECT_NE(PlacementTool()->GetSymbolId(), id);
    EXPECT_EQ(PlacementTool()->GetSymbol()->m_name, wxS("LM358"));
    EXPECT_EQ(TableCount(), before + 2);
}

TEST_F(SymbolPlacement, TurningTheToolDropsEveryNextCopyTurnedUnderThePointer)
{
    CFakeEditor editor;
    CLibraryStoreNameSet& element =
        store.AddElement(Element({Name("Q1", "Transistor", "VT?")}, 1, 0), BytesOf(kPinAndRectDrawing));
    s.sheet.PlaceSymbol(*element.GetEntry(0));
    CDrawMethod* tool = PlacementTool();
    ASSERT_NE(tool, nullptr);
    // CanRotateOrFlip is true here with nothing selected, because a symbol is being carried.
    EXPECT_TRUE(CanRotateOrFlip(s.sheet)) << "a symbol being placed can be turned with nothing selected";
    const int start = tool->GetOrientation();
    // The move puts the tool's point a at (200, 100). The extent a - b is the unturned box, which
    // is compared with the dropped copies' boxes later.
    s.sheet.ToolMouseMove({200, 100}, {200, 100});
    const CDoublePoint extent = tool->a - tool->b;

    // Each mode turns the carried symbol as the same turn of a placed one would.
    int orientation = start;
    // The expected orientation is built with the same TransformOrientation that placed symbols
    // use, so the test checks agreement, not fixed numbers. Two clockwise turns and one
    // counter-clockwise turn leave one quarter turn net.
    for (int mode : {TRANSFORM_ROTATE_CW, TRANSFORM_ROTATE_CW, TRANSFORM_MIRROR, TRANSFORM_ROTATE_CCW}) {
        SCOPED_TRACE(mode);
        RotateOrFlip(s.sheet, mode);
        orientation = CDrawMethod::TransformOrientation(orientation, mode);
        // Turning must keep the same tool object rather than replace it.
        ASSERT_EQ(PlacementTool(), tool);
        EXPECT_EQ(tool->GetOrientation(), orientation);
        EXPECT_EQ(tool->a, CDoublePoint(200, 100)) << "it turns under the pointer, where it is";
    }
    EXPECT_NE(orientation, start);
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u) << "turning places nothing";

    // Two clicks drop two copies, both turned, each at its click.
    for (const CDoublePoint p : {CDoublePoint(300, 150), CDoublePoint(500, 150)}) {
        // The move comes before the click so that the tool's point is at p when the copy is
        // dropped.
        s.sheet.ToolMouseMove(p, p);
        s.sheet.ToolLButtonDown(p, p);
        // Each click appends one copy at the end of the object list, and the tool stays current
        // for the next click.
        auto* placed = dynamic_cast<CDrawMethod*>(s.sheet.GetObjects().back());
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetOrientation(), orientation);
        EXPECT_EQ(placed->a, p);
        // A quarter turn in all swapped the box's width and height.
        const CDoublePoint size = placed->a - placed->b;
        EXPECT_DOUBLE_EQ(size.x, extent.y);
        EXPECT_DOUBLE_EQ(size.y, extent.x);
    }
    EXPECT_EQ(s.sheet.GetObjectCount(), 2u);
}

TEST_F(SymbolPlacement, ToolOrientationComesFromTheStoredDefaultWhenTheSetHasNone)
{
    // The element is stored in the database record form with 1 as the stored default. The tool
    // takes 1, and the name set reads 1 back as its ORIENTATION.
    CLibraryStoreNameSet& element = store.AddElement(Element({Name("Q1", "")}, 1, 0), BytesOf(kPinAndRectDrawing),
                                                     CMemoryLibraryStore::StreamForm::DatabaseRecord, 1);
    s.sheet.PlaceSymbol(*element.GetEntry(0));
    ASSERT_NE(PlacementTool(), nullptr);
    EXPECT_EQ(PlacementTool()->GetOrientation(), 1);
    EXPECT_EQ(element.ORIENTATION, 1);
}

TEST_F(SymbolPlacement, NothingIsPlacedWithoutADrawing)
{
    // Two ways to fail: an element with no drawing stream at all, and one whose stream is a bare
    // Library root.
    CLibraryStoreNameSet& bare = store.AddElementWithoutDrawing(Element({Name("R", "")}));
    CLibraryStoreNameSet& broken = store.AddElement(Element({Name("C", "")}), BytesOf("<Library/>"));
    const int before = TableCount();
    for (CLibraryStoreNameSet* element : {&bare, &broken}) {
        s.sheet.PlaceSymbol(*element->GetEntry(0));
        // A failed placement keeps the current tool and adds no definition to the table.
        EXPECT_EQ(PlacementTool(), nullptr);
        EXPECT_NE(s.sheet.GetTool(), nullptr) << "the select tool stays";
    }
    EXPECT_EQ(TableCount(), before);
    EXPECT_TRUE(CSheetSymbolServices::Get().CopyLibraryDrawing(s.sheet, *bare.GetEntry(0)).empty());
}

TEST_F(SymbolPlacement, LibraryDrawingIsCopiedForTheSheet)
{
    CLibraryStoreNameSet& element = store.AddElement(Element({Name("LM358", "")}), BytesOf(kPinAndRectDrawing));
    // What the copies must look like: the first part's drawing without power pins.
    std::unique_ptr<CDesignFileSymbol> reference = element.MakeDefinition(&s.sheet, 0);
    ASSERT_TRUE(reference);
    SymbolDrawingView expected;
    reference->GetPartDrawing(0, false, expected);
    ASSERT_EQ(expected.size(), 2u);
    const int before = TableCount();

    // The copies name the sheet as theirs but are not in its object list. They are held only by
    // the returned vector.
    CTavrinDoc::ObjectVector copies = CSheetSymbolServices::Get().CopyLibraryDrawing(s.sheet, *element.GetEntry(0));
    ASSERT_EQ(copies.size(), expected.size());
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->GetKind(), expected[i]->GetKind());
        EXPECT_EQ(copies[i]->a, expected[i]->a);
        EXPECT_EQ(copies[i]->b, expected[i]->b);
        EXPECT_EQ(copies[i]->GetSheet(), &s.sheet);
        EXPECT_FALSE(s.sheet.Contains(copies[i].get()));
    }
    EXPECT_EQ(s.sheet.GetObjectCount(), 0u);
    EXPECT_EQ(TableCount(), before) << "the definition is not kept";

    // A hierarchical sheet takes the copies as its own selected objects.
    CTavrinHierarchicalDoc inner(&s.design);
    const int innerTable = inner.GetOptions().GetSymbolTable()->GetCount();
    inner.PlaceSymbol(*element.GetEntry(0));
    ASSERT_EQ(inner.GetObjectCount(), 2u);
    std::vector<int> kinds;
    for (CDrawingObject* object : inner.GetObjects()) {
        kinds.push_back(object->GetKind());
        EXPECT_EQ(object->GetSheet(), &inner);
        EXPECT_TRUE(inner.IsSelected(object));
    }
    EXPECT_EQ(kinds, (std::vector<int>{KIND_PIN, KIND_RECTANGLE}));
    EXPECT_EQ(inner.GetOptions().GetSymbolTable()->GetCount(), innerTable);
}

TEST_F(SymbolPlacement, LegacyBindingFindsANameInTheOpenLibraries)
{
    // Lookup runs over both open libraries. The first holds 7400. The second holds NE555 under two
    // names and BROKEN, whose drawing is a bare Library root.
    auto* first = static_cast<CMemoryLibraryStore*>(AddOpenLibrary(std::make_unique<CMemoryLibraryStore>()));
    auto* second = static_cast<CMemoryLibraryStore*>(AddOpenLibrary(std::make_unique<CMemoryLibraryStore>()));
    first->AddElement(Element({Name("7400", "Quad NAND", "DD?")}), BytesOf(kPinAndRectDrawing));
    second->AddElement(Element({Name("NE555", "Timer", "DA?"), Name("LM555", "Second source", "DA?")}, 1, 3),
                       BytesOf(kPinAndRectDrawing));
    second->AddElement(Element({Name("BROKEN", "")}), BytesOf("<Library/>"));

    // Found case-insensitively in the second library, by its second name; the
    // definition is made from the element's first name.
    const auto find = [](CTavrinDoc* sheet, const wxString& name) { return FindLibrarySymbol(sheet, name); };
    // "lm555" matches LM555 regardless of case. The definition is named NE555, the element's first
    // name, and is tied to the sheet.
    std::unique_ptr<CDesignFileSymbol> found = find(&s.sheet, wxS("lm555"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->m_name, wxS("NE555"));
    EXPECT_EQ(found->GetSheet(), &s.sheet);
    EXPECT_EQ(found->GetPartDrawings().size(), 1u);
    EXPECT_EQ(find(&s.sheet, wxS("unknown")), nullptr);
    EXPECT_EQ(find(&s.sheet, wxS("broken")), nullptr) << "found, but its drawing cannot be read";

    // Through the placed symbol: the definition joins the table and gives its id.
    const int before = TableCount();
    CDrawMethod method(&s.sheet);
    // ResolveLibraryName adds the found definition to the table and returns its positive id. It
    // returns 0 for a name that is not found or whose drawing cannot be read.
    const short id = method.ResolveLibraryName(wxS("Lm555"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(ListOfSymbols::FindSymbol(s.sheet.GetOptions(), id)->m_name, wxS("NE555"));
    EXPECT_EQ(TableCount(), before + 1);
    // Another spelling of the same element resolves to the equal definition already held, so the
    // table grows only once for it.
    EXPECT_EQ(method.ResolveLibraryName(wxS("ne555")), id) << "the equal definition is reused";
    const short nand = method.ResolveLibraryName(wxS("7400"));
    ASSERT_GT(nand, 0);
    EXPECT_NE(nand, id);
    EXPECT_EQ(ListOfSymbols::FindSymbol(s.sheet.GetOptions(), nand)->m_name, wxS("7400"));
    // Neither the unknown name nor BROKEN adds a definition, so the table ends two larger: one for
    // NE555 and one for 7400.
    EXPECT_EQ(method.ResolveLibraryName(wxS("74LS00")), 0);
    EXPECT_EQ(method.ResolveLibraryName(wxS("broken")), 0);
    EXPECT_EQ(TableCount(), before + 2);
}

}  // namespace
