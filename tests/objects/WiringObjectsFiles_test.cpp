// The small wiring objects in whole sheets: a hand-built legacy stream with
// every one of their record codes, and a sheet of them in every orientation
// and style that saves, loads and saves again byte for byte.
#include <gtest/gtest.h>

#include "model/XmlTestSupport.h"
#include "objects/DrawBusSlash.h"
#include "objects/DrawError.h"
#include "objects/DrawTag.h"
#include "objects/DrawJunction.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawPower.h"
#include "objects/LegacyDesignReader.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

// Header: signature "Pelmar" (short string form), version 6, magic 3162.
Bytes LegacyHeaderBytes() { return Bytes().Str("Pelmar").Byte(6).Int16(3162); }

TEST(WiringObjectsLegacy, EveryRecordCodeLoadsToItsObject)
{
    // After the header, each record is a code byte, an anchor point as two little-endian 32-bit
    // integers, and then that kind's own fields; the lone zero byte after the last record ends the
    // list.
    Bytes bytes = LegacyHeaderBytes();
    bytes.Byte(16).Point(10, 20);                    // no-connect
    bytes.Byte(17).Point(-30, 40);                   // junction
    // The last byte is the slant. The connection points checked below show slant 0 puts the far
    // end 20 left and 20 down (100,100 to 80,120), and slant 1 puts it 20 left and 20 up (200,100
    // to 180,80).
    bytes.Byte(24).Point(100, 100).Byte(0);          // bus entry, slant 0
    bytes.Byte(24).Point(200, 100).Byte(1);          // bus entry, slant 1
    bytes.Byte(22).Point(50, 60).Byte(2).Byte(3).Str("VCC");  // power: wave, toward +x
    // The empty name is expected to read back as "QVPOWEREARTH", so an unnamed earth symbol still
    // carries a net name.
    bytes.Byte(22).Point(0, 0).Byte(4).Byte(1).Str("");       // power: earth, empty name
    bytes.Byte(48).Point(7, 8).Str("tag text");      // tag
    bytes.Byte(0);

    TestSheet s;
    CStreamMemory stream;
    bytes.To(stream);
    CTavrinDoc::ObjectVector out;
    ASSERT_TRUE(ReadLegacyRecords(s.sheet, stream, true, out));
    ASSERT_EQ(out.size(), 7u);

    EXPECT_EQ(out[0]->GetKind(), KIND_NOCONNECT);
    EXPECT_EQ(out[0]->a, CDoublePoint(10, 20));
    EXPECT_EQ(out[1]->GetKind(), KIND_JUNCTION);
    EXPECT_EQ(out[1]->a, CDoublePoint(-30, 40));

    ASSERT_EQ(out[2]->GetKind(), KIND_BUSENTRY);
    EXPECT_EQ(ConnectionPoints(*out[2]), (std::vector<CDoublePoint>{{100, 100}, {80, 120}}));
    ASSERT_EQ(out[3]->GetKind(), KIND_BUSENTRY);
    EXPECT_EQ(ConnectionPoints(*out[3]), (std::vector<CDoublePoint>{{200, 100}, {180, 80}}));

    ASSERT_EQ(out[4]->GetKind(), KIND_POWER);
    const auto& vcc = static_cast<const CDrawPower&>(*out[4]);
    EXPECT_EQ(vcc.a, CDoublePoint(50, 60));
    EXPECT_EQ(vcc.GetShape(), CDrawPower::SHAPE_WAVE);
    EXPECT_EQ(vcc.GetDirection(), CDrawPower::DIR_RIGHT);
    EXPECT_EQ(vcc.GetNetName(), wxS("VCC"));
    ASSERT_EQ(out[5]->GetKind(), KIND_POWER);
    EXPECT_EQ(static_cast<const CDrawPower&>(*out[5]).GetNetName(), wxS("QVPOWEREARTH"));

    ASSERT_EQ(out[6]->GetKind(), KIND_TAG);
    EXPECT_EQ(out[6]->a, CDoublePoint(7, 8));
    EXPECT_EQ(static_cast<const CDrawTag&>(*out[6]).GetText(), wxS("tag text"));

    // Every record loads as a finished object (placing 0) that already belongs to the sheet it was
    // read into.
    for (const auto& object : out) {
        EXPECT_EQ(object->placing, 0);
        EXPECT_EQ(object->GetSheet(), &s.sheet);
    }
}

TEST(WiringObjectsLegacy, ObjectsComeBackFromTheSheetReader)
{
    Bytes bytes = LegacyHeaderBytes();
    // A junction at (5,5) and a slant-1 bus entry at (40,40) in one stream.
    bytes.Byte(17).Point(5, 5).Byte(24).Point(40, 40).Byte(1).Byte(0);
    CStreamMemory stream;
    bytes.To(stream);
    CFakeDesign design;
    std::unique_ptr<CTavrinDoc> sheet = LoadBinarySheet(&design, stream);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->GetObjectCount(), 2u);
    // A freshly loaded sheet must not count as modified.
    EXPECT_FALSE(sheet->IsModified());
    const std::string xml = SheetXml(*sheet);
    // The XML holds positions at one fifth of the legacy coordinates: 5 becomes 1.00000 and 40
    // becomes 8.00000.
    EXPECT_NE(xml.find("<JUNCTION pos='1.00000,1.00000'/>"), std::string::npos);
    EXPECT_NE(xml.find("<BUSSLASH pos='8.00000,8.00000' direction='1'/>"), std::string::npos);
}

// Fills a sheet with every object in every orientation and style.
void FillSheet(CTavrinDoc& sheet)
{
    double x = 0;
    // Each call moves x on by 25, so objects sit at (25,50), (50,50) and so on, and no two of them
    // share a point.
    auto next = [&x] { return CDoublePoint(x += 25, 50); };
    for (int i = 0; i < 2; ++i) {
        auto* dot = new CDrawJunction(&sheet);
        dot->a = dot->b = next();
        dot->placing = 0;
        sheet.Add(std::unique_ptr<CDrawingObject>(dot));
        auto* cross = new CDrawNoConnect(&sheet);
        cross->a = cross->b = next();
        cross->placing = 0;
        sheet.Add(std::unique_ptr<CDrawingObject>(cross));
    }
    for (int direction = 0; direction < 2; ++direction) {
        auto* entry = new CDrawBusSlash(&sheet, direction);
        entry->a = next();
        // UpdateEnd works out the second end b from the anchor and the slant, so a is set first.
        entry->UpdateEnd();
        entry->placing = 0;
        sheet.Add(std::unique_ptr<CDrawingObject>(entry));
    }
    for (int shape = 0; shape <= 4; ++shape)
        for (int direction = 0; direction <= 3; ++direction) {
            auto* power = new CDrawPower(&sheet);
            power->a = power->b = next();
            power->SetShape(shape);
            power->SetDirection(direction);
            // Shape 2 gets an empty text, so the round trip also covers a symbol with no name of
            // its own.
            power->SetText(shape == 2 ? wxString() : wxString::Format(wxS("N%d_%d"), shape, direction));
            power->placing = 0;
            sheet.Add(std::unique_ptr<CDrawingObject>(power));
        }
    // The empty text and one with &, < and > make the writer escape characters and write an empty
    // attribute.
    const wxString texts[] = {wxS("plain"), wxString(), wxS("a & <b>")};
    for (const wxString& text : texts) {
        auto* tag = new CDrawTag(&sheet);
        tag->a = tag->b = next();
        tag->SetText(text);
        sheet.Add(std::unique_ptr<CDrawingObject>(tag));
    }
    // The error marker is left out of the saved XML, so the reload gives one object fewer than the
    // sheet holds.
    sheet.Add(std::make_unique<CDrawError>(&sheet, CDoublePoint(1, 1), 0));  // never written
}

TEST(WiringObjectsXml, SheetSavesLoadsAndSavesAgainIdentically)
{
    TestSheet first;
    FillSheet(first.sheet);
    const std::string saved = SheetXml(first.sheet);
    EXPECT_EQ(saved.find("ERROR"), std::string::npos);

    TestSheet second;
    CStreamMemory stream = xml_test::StreamOf(saved);
    CTavrinDoc::ObjectVector out;
    ASSERT_TRUE(second.sheet.ReadObjects(stream, true, out));
    // One object fewer: only the error marker is dropped.
    ASSERT_EQ(out.size(), first.sheet.GetObjectCount() - 1);
    for (auto& object : out)
        second.sheet.Add(std::move(object));
    // The second save must match the first byte for byte, which also shows that the load keeps the
    // object order.
    EXPECT_EQ(SheetXml(second.sheet), saved);

    // Object by object the loaded copies compare equal to the originals.
    auto a = first.sheet.GetObjects().begin();
    // Walks both lists in step and relies on the order being kept; on a mismatch it prints the
    // loaded object's element.
    for (CDrawingObject* loaded : second.sheet.GetObjects()) {
        ASSERT_NE(a, first.sheet.GetObjects().end());
        EXPECT_TRUE(loaded->IsEqual(**a)) << ElementOf(*loaded);
        ++a;
    }
}

}  // namespace
