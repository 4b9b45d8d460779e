// Error markers (temporary, never stored or recorded for undo) and tags
// (invisible texts that must survive every stored form and undo).
#include <gtest/gtest.h>

#include "objects/DrawError.h"
#include "objects/DrawTag.h"
#include "objects/FakeEditor.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

TEST(DrawError, KindNameAndProperties)
{
    // The marker is built with no sheet; both corners start at the given point, and the last
    // argument is the finding number that GetFinding hands back.
    CDrawError marker(nullptr, CDoublePoint(10, 20), 3);
    EXPECT_EQ(marker.GetKind(), 6);
    wxString name;
    EXPECT_EQ(marker.GetName(name), wxS("Error"));
    EXPECT_TRUE(marker.HasProperties());
    EXPECT_EQ(marker.a, CDoublePoint(10, 20));
    EXPECT_EQ(marker.b, marker.a);
    EXPECT_EQ(marker.placing, 0);
    EXPECT_EQ(marker.GetFinding(), 3);
}

TEST(DrawError, HitTestUsesTheCircleSquareWithTheBaseAsymmetry)
{
    // The hit square reaches six units each way from the centre but is half-open: 94 on the a side
    // hits, 106 on the b side misses, and 93.9 falls just outside.
    CDrawError marker(nullptr, CDoublePoint(100, 100), 0);
    const struct {
        double x1, x2, y1, y2;
        bool hit;
    } cases[] = {
        {100, 100, 100, 100, true}, {94, 94, 100, 100, true},   // touching the left edge (a side) hits
        {106, 106, 100, 100, false},                            // the right edge (b side) misses
        {100, 100, 94, 94, true},   {100, 100, 106, 106, false}, {93.9, 93.9, 100, 100, false},
        {0, 94, 0, 200, true},      {106, 200, 0, 200, false},   {0, 200, 0, 200, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marker.IntersectsRect(c.x1, c.x2, c.y1, c.y2), c.hit) << c.x1 << " " << c.y1;
        // For a rectangle shrunk to a point, Distance must agree with the hit test: 0 inside the
        // square and a flat 100 outside, not the true distance.
        if (c.x1 == c.x2 && c.y1 == c.y2) {
            EXPECT_EQ(marker.Distance(CDoublePoint(c.x1, c.y1)), c.hit ? 0.0 : 100.0);
        }
    }
}

TEST(DrawError, PaintsAHollowThickCircleInTheColourOfEachState)
{
    TestSheet s;
    // Only the selected state takes its colour from the table (the bus entry, set here to a value
    // no fixed colour uses); the normal and properties colours are expected to stay fixed.
    s.sheet.GetOptions().GetColorTable().Set(CUserColor::COLOR_BUS, 0x0A0B0C);
    CDrawError marker(&s.sheet, CDoublePoint(50, 50), 1);
    PaintEachState(marker, {{PAINT_NORMAL, 0x00007F}, {PAINT_SELECTED, 0x0A0B0C}, {PAINT_PROPERTIES, 0x2020FF}},
                   [](const Painted& p, COLORREF colour) {
                       ASSERT_EQ(p.records.size(), 1u);
                       const DrawRecord& e = p.records[0];
                       EXPECT_EQ(e.kind, DrawRecord::Ellipse);
                       EXPECT_EQ(e.pen.colour, colour);
                       EXPECT_EQ(e.pen.width, 5);
                       EXPECT_EQ(e.brush.kind, DeviceBrush::Null);
                       // For a centre of (50,50) the first corner lies six pixels past it and the
                       // second five before it, in that order.
                       EXPECT_EQ(e.points[0], CPoint(56, 56));
                       EXPECT_EQ(e.points[1], CPoint(45, 45));
                   });
}

TEST(DrawError, PickingSelectsTheFindingLine)
{
    int selected = -1;
    CDrawError marker(nullptr, CDoublePoint(0, 0), 42);
    {
        // The fake editor lives only inside this block, so the second ShowProperties call below
        // runs with no handler installed and must do nothing.
        CFakeEditor editor;
        editor.selectFindingLine = [&](int finding) { selected = finding; };
        marker.ShowProperties(1);
    }
    EXPECT_EQ(selected, 42);
    marker.ShowProperties(1);  // no findings window: nothing happens
}

TEST(DrawError, MarkersStayLastAreNeverRecordedAndNeverSaved)
{
    TestSheet s;
    s.sheet.Add(std::make_unique<CTestPoint>(&s.sheet, KIND_LINE, CDoublePoint(0, 0), CDoublePoint(10, 0)));
    const std::string before = SheetXml(s.sheet);
    // Taken before the marker is added, so an equal level at the end shows that adding the marker
    // opened no undo step.
    const unsigned level = s.sheet.GetCurrentUndoLevel();

    s.sheet.Add(std::make_unique<CDrawError>(&s.sheet, CDoublePoint(5, 5), 0));
    s.sheet.SetNewUndoLevel();
    s.sheet.Add(std::make_unique<CTestPoint>(&s.sheet, KIND_LINE, CDoublePoint(0, 10), CDoublePoint(10, 10)));
    ASSERT_EQ(s.sheet.GetObjectCount(), 3u);
    // The line added after the marker still lands in front of it: markers are kept at the end of
    // the object list.
    EXPECT_EQ(s.sheet.GetObjects().back()->GetKind(), KIND_ERROR);

    // Copy of a marker: the copy joins the end too; the source stays as it was.
    CDrawError* marker = static_cast<CDrawError*>(s.sheet.GetObjects().back());
    const std::uint8_t placing = marker->placing;
    // Cloning a marker adds the copy to the sheet as its last object and leaves the source's
    // placing flag untouched.
    CDrawingObject* copy = marker->Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(static_cast<CDrawError*>(copy)->GetFinding(), 0);
    EXPECT_EQ(marker->placing, placing);
    EXPECT_EQ(s.sheet.GetObjects().back(), copy);

    // Markers are cleared first; the single undo that follows must then give back exactly the
    // stored sheet and undo level seen before the marker existed.
    s.sheet.RemoveErrorMarkers();
    s.sheet.Undo(true);  // undoes the added line only
    EXPECT_EQ(SheetXml(s.sheet), before);
    EXPECT_EQ(s.sheet.GetCurrentUndoLevel(), level);
}

TEST(DrawTag, XmlRoundTripKeepsPositionAndText)
{
    TestSheet s;
    // Covers an empty text, every XML special character and a non-ASCII text with doubled and
    // trailing spaces, all of which must come back unchanged.
    const wxString texts[] = {wxS("note"), wxS(""), wxS("a<b & 'c' > \"d\""), wxString::FromUTF8("Тег  с пробелами ")};
    for (const wxString& text : texts) {
        CDrawTag tag(&s.sheet);
        tag.a = tag.b = CDoublePoint(15, -25);
        tag.SetText(text);
        const std::string xml = XmlOf(tag);
        // The stored position is the sheet position divided by five: 15,-25 is written as
        // 3.00000,-5.00000, and loading must scale it back to 15,-25.
        EXPECT_NE(xml.find("<TAG pos='3.00000,-5.00000'"), std::string::npos) << xml;
        auto loaded = ReadXml(xml, &s.sheet);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->GetKind(), KIND_TAG);
        EXPECT_EQ(static_cast<CDrawTag&>(*loaded).GetText(), text);
        EXPECT_EQ(loaded->a, CDoublePoint(15, -25));
        EXPECT_EQ(loaded->b, loaded->a);
        // Writing the loaded tag again must give the same text as the first write, so nothing is
        // lost or added on the way.
        EXPECT_EQ(XmlOf(*loaded), xml);
    }
}

TEST(DrawTag, CannotBePickedButARubberBandCatchesIt)
{
    CDrawTag tag(nullptr);
    tag.a = tag.b = CDoublePoint(10, 10);
    // A tag meets no rectangle, even one exactly on its point, and reports a flat distance of 100,
    // so a click never picks it; only full containment in a band catches it.
    EXPECT_FALSE(tag.IntersectsRect(10, 10, 10, 10));
    EXPECT_FALSE(tag.IntersectsRect(0, 100, 0, 100));
    EXPECT_EQ(tag.Distance(CDoublePoint(10, 10)), 100.0);
    EXPECT_TRUE(tag.IsInsideRect(0, 20, 0, 20));
    EXPECT_FALSE(tag.IsInsideRect(11, 20, 0, 20));
    wxString name;
    EXPECT_EQ(tag.GetName(name), wxS("??"));
    EXPECT_EQ(tag.GetKind(), 48);
    EXPECT_TRUE(Paint(tag, PAINT_SELECTED).records.empty());
}

// Undo keeps a copy of every recorded object; a tag must have a true copy,
// or undoing its deletion would lose it.
TEST(DrawTag, DeleteAndUndoRestoresTheSameTag)
{
    TestSheet s;
    // Kept as a raw pointer so it can still be selected after the sheet takes ownership of it.
    auto* tag = new CDrawTag(&s.sheet);
    tag->a = tag->b = CDoublePoint(30, 40);
    tag->SetText(wxS("keep me"));
    s.sheet.Add(std::unique_ptr<CDrawingObject>(tag));
    s.sheet.Add(std::make_unique<CTestPoint>(&s.sheet, KIND_LINE, CDoublePoint(0, 0), CDoublePoint(10, 0)));
    const std::string saved = SheetXml(s.sheet);

    s.sheet.SetNewUndoLevel();
    s.sheet.Select(tag);
    ASSERT_TRUE(s.sheet.DeleteSelection());
    EXPECT_EQ(s.ObjectsOfKind(KIND_TAG).size(), 0u);
    EXPECT_EQ(s.ObjectsOfKind(KIND_LINE).size(), 1u);

    // Undo must rebuild the tag from its recorded copy, text included, giving the same stored form
    // as before the delete.
    s.sheet.Undo(true);
    const auto tags = s.ObjectsOfKind(KIND_TAG);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(static_cast<CDrawTag*>(tags[0])->GetText(), wxS("keep me"));
    EXPECT_EQ(s.ObjectsOfKind(KIND_LINE).size(), 1u) << "undo must not remove another object";
    EXPECT_EQ(SheetXml(s.sheet), saved);

    s.sheet.Redo();
    EXPECT_EQ(s.ObjectsOfKind(KIND_TAG).size(), 0u);
}

TEST(DrawTag, LegacyRecordIsAPointAndAString)
{
    CStreamMemory stream;
    // The legacy record holds the point followed directly by the string; the factory is asked for
    // the same kind number the tag reports from GetKind.
    Bytes().Point(12, 34).Str("hello").To(stream);
    auto tag = CObjectFactory::Get().LoadLegacy(48, nullptr, stream);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->a, CDoublePoint(12, 34));
    EXPECT_EQ(tag->b, tag->a);
    EXPECT_EQ(static_cast<CDrawTag&>(*tag).GetText(), wxS("hello"));
}

// Lengths read from a record never ask for more than the bytes that remain.
TEST(DrawTag, LegacyStringLongerThanTheDataFailsCleanly)
{
    // Each record either stops before its string ends or announces a length larger than the bytes
    // left; loading each must throw CStreamException instead of reading past the end.
    const Bytes records[] = {
        Bytes().Point(1, 2).Byte(10).Byte('a'),                                        // short form, cut
        Bytes().Point(1, 2).Byte(0xFF).Int16(0xFFF0),                                  // 16-bit length, no data
        Bytes().Point(1, 2).Byte(0xFF).Int16(0xFFFF).Int32(0x7FFFFFF0),                // huge 32-bit length
        Bytes().Point(1, 2).Byte(0xFF).Int16(0xFFFE).Byte(0xFF).Int16(0xFFFF).Int32(0x40000000),  // huge UTF-16 length
        Bytes().Point(1, 2),                                                           // no string at all
    };
    for (const Bytes& record : records) {
        CStreamMemory stream;
        record.To(stream);
        EXPECT_THROW(CObjectFactory::Get().LoadLegacy(48, nullptr, stream), CStreamException);
    }
}

}  // namespace
