// An older binary design of symbols opened whole: its symbol-definition table
// (each drawing itself an older binary stream), an instance bound to the table
// by file id (record 50) and one bound to an open library by name (record 21).
// Saved in the XML form it reads back to the same symbols. A definition's
// drawing with a style table of its own, in either form, leaves the file's
// style ids to the objects after it.
#include <gtest/gtest.h>

#include <cmath>

#include "LibraryTestSupport.h"
#include "SymbolDesignSupport.h"
#include "model/DesignOptions.h"
#include "model/XMLWriter.h"
#include "objects/DrawSquare.h"
#include "objects/TavrinDoc.h"
#include "objects/WiringTestSupport.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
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
    // The XML form is the program's own: saved again it is the same file.
    ASSERT_TRUE(again.SaveDesignFile(folder.File(wxS("again.dsn"))));
    EXPECT_TRUE(ReadBytes(folder.File(wxS("again.dsn"))) == ReadBytes(saved));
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

const LineStyleRecord kFilePen{0, 7, 0x00FF00};     // the file's style 5: 7 px green
const LineStyleRecord kDrawingPen{0, 2, 0x0000FF};  // the definition drawing's style 5: 2 px red

Bytes& StyleTable(Bytes& bytes, const LineStyleRecord& pen)
{
    return bytes.Byte(10).Int16(1).Int16(5).Int32(pen.style).Int32(pen.thickness).Int32(static_cast<std::int32_t>(pen.colour));
}

// The file's style table, then a symbol table whose one definition (file id
// 3) is drawn with a style table of its own, an instance of it, and a
// rectangle (record 45) with style 5.
std::string LegacyDesignWithStyledDefinition()
{
    Bytes file;
    FileHeader(file);
    StyleTable(file, kFilePen);
    file.Byte(132).Int16(1).Int16(3);
    file.Str("GATE").Str("Gate").Str("D?").Byte(1).Str("0");
    FileHeader(file);
    StyleTable(file, kDrawingPen);
    file.Byte(45).Point(-40, -40).Point(0, 0).Int16(5);
    file.Byte(0);
    file.Byte(50).Int32(0).Int16(3).Point(300, 200).Byte(0).Byte(0).Int32(0);
    for (int i = 0; i < 2; ++i)  // scale 1.0 as IEEE doubles
        file.Int32(0).Int32(0x3FF00000);
    file.Int32(0);
    file.Byte(45).Point(100, 100).Point(200, 150).Int16(5);
    file.Byte(0);
    return std::string(file.data.begin(), file.data.end());
}

std::string StyleXml(const LineStyleRecord& pen)
{
    return "<STYLE id='5'><STYLE>" + std::to_string(pen.style) + "</STYLE><COLOR>" +
           CXMLWriter::ToColorString(pen.colour).utf8_string() + "</COLOR><THICKNESS>" +
           std::to_string(pen.thickness) + "</THICKNESS></STYLE>\n";
}

// The same in the XML form.
std::string XmlDesignWithStyledDefinition()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavroSheets><Tavro><NAME>Gates</NAME>\n" +
           StyleXml(kFilePen) + "<SYMBOLDEF id='3'><NAME>GATE</NAME><REF>D?</REF><PPP>1</PPP><Tavro>\n" +
           StyleXml(kDrawingPen) +
           "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='5' fill='0'/></Tavro></SYMBOLDEF>\n"
           "<SYMBOL id='3' pos='60.00000,40.00000' part='0'/>\n"
           "<RECTANGLE a='20.00000,20.00000' b='40.00000,30.00000' style='5' fill='0'/>\n"
           "</Tavro></TavroSheets>\n";
}

TEST_F(LegacySymbolDesign, ADefinitionsOwnStyleTableLeavesTheFilesStylesToTheObjectsAfterIt)
{
    const struct {
        const char* form;
        std::string bytes;
    } rows[] = {{"older binary design", LegacyDesignWithStyledDefinition()},
                {"XML design", XmlDesignWithStyledDefinition()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        const wxString path = folder.File(wxS("styled.dsn"));
        WriteBytes(path, row.bytes);
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        EXPECT_TRUE(design.GetFileReport().IsEmpty()) << design.GetFileReport().AllText();
        const CTavrinDoc& sheet = *design.GetSheet(0);
        const CDesignOptions& options = sheet.GetOptions();
        const CDrawSquare* rectangle = nullptr;
        const CDrawMethod* placed = nullptr;
        for (CDrawingObject* object : sheet.GetObjects()) {
            if (!rectangle)
                rectangle = dynamic_cast<const CDrawSquare*>(object);
            if (!placed)
                placed = dynamic_cast<const CDrawMethod*>(object);
        }
        ASSERT_NE(rectangle, nullptr);
        EXPECT_EQ(options.FindLineStyle(static_cast<short>(rectangle->m_style)), kFilePen)
            << "the rectangle after the symbol table";
        ASSERT_NE(placed, nullptr);
        const CDesignFileSymbol* gate = placed->GetSymbol();
        ASSERT_TRUE(gate && gate->GetName() == wxS("GATE"));
        ASSERT_EQ(gate->GetPartDrawings().size(), 1u);
        const auto* drawn = dynamic_cast<const CDrawSquare*>(gate->GetPartDrawings()[0].at(0).get());
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(options.FindLineStyle(static_cast<short>(drawn->m_style)), kDrawingPen)
            << "the definition's own rectangle";

        // Saved, the design is the program's own: opened and saved again it is the same file.
        const wxString saved = folder.File(wxS("saved.dsn"));
        ASSERT_TRUE(design.SaveDesignFile(saved));
        TestDesign again;
        ASSERT_EQ(again.LoadDesignFile(saved), CTavrinMultiDoc::READ_OK);
        ASSERT_TRUE(again.SaveDesignFile(folder.File(wxS("again.dsn"))));
        EXPECT_TRUE(ReadBytes(folder.File(wxS("again.dsn"))) == ReadBytes(saved));
    }
}

}  // namespace
