// An older binary design of symbols opened whole: its symbol-definition table
// (each drawing itself an older binary stream), an instance bound to the table
// by file id (record 50) and one bound to an open library by name (record 21).
// Saved in the XML form it reads back to the same symbols.
#include <gtest/gtest.h>

#include <cmath>

#include "LibraryTestSupport.h"
#include "SymbolDesignSupport.h"
#include "objects/TavrinDoc.h"
#include "objects/WiringTestSupport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/OpenLibraries.h"

namespace {

using wiring_test::Bytes;

Bytes& FileHeader(Bytes& bytes) { return bytes.Str("Pelmar").Byte(6).Int16(3162); }

// Table record 132 with one definition (file id 5): a two-pin part whose
// drawing is a rectangle (record 36) and two pins (record 28).
Bytes& SymbolTable(Bytes& bytes)
{
    bytes.Byte(132).Int16(1).Int16(5);
    bytes.Str("RES").Str("Resistor").Str("R?").Byte(1).Str("1");
    bytes.Str("Value").Str("").Str("4k7").Point(0, 0).Int32(0);
    FileHeader(bytes);
    bytes.Byte(36).Point(-40, -5).Point(-10, 5);
    bytes.Byte(28).Point(-50, 0).Byte(0).Byte(4).Byte(3).Byte(0).Str("1").Str("1").Byte(0).Int16(10);
    bytes.Byte(28).Point(0, 0).Byte(0).Byte(4).Byte(2).Byte(0).Str("2").Str("2").Byte(0).Int16(10);
    return bytes.Byte(0);
}

// Record 50: file id 5 at (300, 200), orientation 2, fields Ref and Value.
Bytes& PlacedByFileId(Bytes& bytes)
{
    bytes.Byte(50).Int32(0).Int16(5).Point(300, 200).Byte(0).Byte(2).Int32(0);
    for (int i = 0; i < 2; ++i)  // scale 1.0 as IEEE doubles
        bytes.Int32(0).Int32(0x3FF00000);
    bytes.Int32(2);
    bytes.Int32(0).Str("Ref").Str("R7").Int32(1).Point(5, -20);
    bytes.Int32(0).Str("Value").Str("4k7").Int32(1).Point(5, -5);
    return bytes;
}

// Record 21: library name "in1" (another case than the library's "IN1"),
// Name, Other and Ref values with their positions, all shown.
Bytes& PlacedByLibraryName(Bytes& bytes)
{
    bytes.Byte(21).Str("in1").Str("IN1").Str("").Str("J1");
    bytes.Point(5, -17).Point(5, 13).Point(5, -2).Byte(7).Byte(3).Point(500, 300).Byte(0);
    return bytes;
}

class LegacySymbolDesign : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterSymbolsForTests(); }
    void SetUp() override
    {
        auto store = std::make_unique<CMemoryLibraryStore>();
        store->AddElement(library_test::Element({library_test::Name("IN1", "Input", "J?")}),
                          library_test::BytesOf(library_test::kPinAndRectDrawing));
        AddOpenLibrary(std::move(store));
    }
    void TearDown() override { DeleteOpenLibraries(); }

    // The legacy file of those bytes, ended, in the test's folder as old.dsn.
    wxString WriteLegacyFile(Bytes& file)
    {
        file.Byte(0);
        const wxString path = folder.File(wxS("old.dsn"));
        WriteBytes(path, std::string(file.data.begin(), file.data.end()));
        return path;
    }

    TempFolder folder;
};

TEST_F(LegacySymbolDesign, OpensWithItsSymbolsAndSavesAsXml)
{
    Bytes file;
    FileHeader(file);
    SymbolTable(file);
    PlacedByFileId(file);
    PlacedByLibraryName(file);
    const wxString path = WriteLegacyFile(file);

    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    EXPECT_TRUE(design.GetFileReport().IsEmpty());
    const auto check = [](CTavrinDoc* sheet) {
        std::vector<CDrawMethod*> symbols;
        for (CDrawingObject* object : sheet->GetObjects())
            if (auto* symbol = dynamic_cast<CDrawMethod*>(object))
                symbols.push_back(symbol);
        ASSERT_EQ(symbols.size(), 2u);
        CDrawMethod* resistor = symbols[0];
        EXPECT_EQ(resistor->GetSymbol()->GetName(), wxS("RES"));
        EXPECT_EQ(resistor->GetReference(), wxS("R7"));
        EXPECT_EQ(resistor->FindFieldValue(wxS("Value"), false), wxS("4k7"));
        EXPECT_EQ(resistor->GetOrientation(), 2);
        // Orientation 2 stands the part upright: its pins lie one above the other.
        std::vector<CDoublePoint> pins;
        resistor->ForEachConnectionPoint([&](const CDoublePoint& p) { pins.push_back(p); });
        ASSERT_EQ(pins.size(), 2u);
        EXPECT_DOUBLE_EQ(pins[0].x, pins[1].x);
        EXPECT_DOUBLE_EQ(std::abs(pins[0].y - pins[1].y), 50.0);

        CDrawMethod* input = symbols[1];
        EXPECT_FALSE(input->IsUndefined());
        EXPECT_EQ(input->GetSymbol()->GetName(), wxS("IN1"));
        EXPECT_EQ(input->GetReference(), wxS("J1"));
        EXPECT_EQ(input->GetFieldCount(), 3);
        EXPECT_EQ(input->a, CDoublePoint(500, 300));
    };
    check(design.GetSheet(0));

    const wxString saved = folder.File(wxS("new.dsn"));
    ASSERT_TRUE(design.SaveDesignFile(saved));
    TestDesign again;
    ASSERT_EQ(again.LoadDesignFile(saved), CTavrinMultiDoc::READ_OK);
    check(again.GetSheet(0));
}

TEST_F(LegacySymbolDesign, ANameInNoOpenLibraryShowsThePlaceholder)
{
    DeleteOpenLibraries();
    Bytes file;
    FileHeader(file);
    PlacedByLibraryName(file);
    const wxString path = WriteLegacyFile(file);
    TestDesign design;
    ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
    auto* symbol = dynamic_cast<CDrawMethod*>(design.GetSheet(0)->GetObjects().front());
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->IsUndefined());
    EXPECT_EQ(symbol->GetSymbol()->GetName(), wxS("No Symbol Defined"));
    EXPECT_EQ(symbol->GetReference(), wxS("J1"));
}

}  // namespace
