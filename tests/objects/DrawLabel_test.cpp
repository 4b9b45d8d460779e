// Net labels: boxes of the four styles in the four directions, connection
// points, the frame drawing, handles, transforms, placement onto wires with
// junction dots and undo, the XML element and the legacy records.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/ListOfFonts.h"
#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "objects/DrawLabel.h"
#include "objects/DrawText.h"
#include "objects/FakeEditor.h"
#include "objects/LegacyDesignReader.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetTestSupport.h"
#include "platform/ResourceMessage.h"
#include "text_test_support.h"

namespace {

using namespace pelmar_test;

// Each test gets its own fake design and sheet, so labels added in one test never reach another.
// The test objects are registered in the constructor, before any test body runs.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() { RegisterSheetTestObjects(); }

    // Builds a label, hands ownership to the sheet and returns a raw pointer that stays usable
    // while the sheet holds the object. The pin point is set last, after text, style and
    // direction. The tests read a and b straight after this call without painting, so the box is
    // already worked out by the time it returns.
    CDrawLabel* AddLabel(const wxString& text, CDoublePoint pin, int style, int direction)
    {
        auto* l = new CDrawLabel(&sheet);
        l->SetText(text);
        l->SetStyle(style);
        l->SetDirection(direction);
        l->SetPinPoint(pin);
        sheet.Add(std::unique_ptr<CDrawingObject>(l));
        return l;
    }

    // Reference measurement for the box tests: a fresh recording device with an identity
    // transform, the sheet's font chosen by index, and the label's direction. The tests use x as
    // the text's length and y as its height in every direction.
    CDoublePoint ContextExtent(const wxString& text, short font, int direction)
    {
        CRecordingDevice device;
        CContext dc(&device, CTransform());
        dc.SelectFont(sheet.GetOptions().GetLogFont(font), direction);
        return dc.GetTextExtent(text);
    }

    // Gathers the points in the order the object reports them, so two objects can be compared as
    // vectors.
    std::vector<CDoublePoint> ConnectionPoints(CDrawingObject& o)
    {
        std::vector<CDoublePoint> points;
        o.ForEachConnectionPoint([&](const CDoublePoint& p) { points.push_back(p); });
        return points;
    }

    // Declared before the sheet because the sheet is built with its address, and members are
    // initialised in declaration order.
    CFakeDesign design;
    CTavrinDoc sheet{&design};
};

TEST_F(LabelTest, FixedAnswersAndConstruction)
{
    CDrawLabel l(&sheet);
    wxString name;
    EXPECT_EQ(l.GetKind(), KIND_LABEL);
    EXPECT_EQ(l.GetName(name), wxS("Label"));
    EXPECT_EQ(CDrawLabel::GetTag(), wxS("LABEL"));
    EXPECT_EQ(l.GetToolCommandId(), DocumentedCommandId(ID_TOOL_LABEL));
    EXPECT_TRUE(l.HasProperties());
    EXPECT_EQ(l.GetStyle(), 0);
    EXPECT_EQ(l.GetDirection(), CDrawLabel::DIR_RIGHT);
    // A new label has no pin point until one is set.
    EXPECT_FALSE(l.GetPinPoint().IsValid());
    EXPECT_EQ(l.GetColour(), sheet.GetOptions().GetColorTable().Get(CUserColor::COLOR_LABEL));
    EXPECT_TRUE(l.IsEmpty());
    l.SetStyle(CDrawLabel::STYLE_IO);
    EXPECT_FALSE(l.IsEmpty()) << "a framed label with no text still shows its frame";
    // Unplaced, it paints nothing and has no connection point.
    CRecordingDevice device;
    CContext dc(&device, CTransform());
    // Even the selected paint state records nothing while the pin point is invalid.
    l.Paint(dc, PAINT_SELECTED);
    EXPECT_TRUE(device.Records().empty());
    EXPECT_TRUE(ConnectionPoints(l).empty());
}

// The boxes of every style and direction against the extent the drawing
// context gives (fixed metrics), overbarred and Cyrillic text included.
TEST_F(LabelTest, BoxMatchesContextExtentForEveryStyleAndDirection)
{
    // Each text is tried in all 16 style and direction pairs. Every pair makes a new label on the
    // sheet, all with the same pin point.
    const CDoublePoint P(300, 200);
    for (const wxString& text : std::vector<wxString>{wxS("CLK"), wxS("`R`S`T"), wxString::FromUTF8("Сброс")}) {
        for (int style = 0; style < 4; ++style) {
            for (int direction = 0; direction < 4; ++direction) {
                CDrawLabel* l = AddLabel(text, P, style, direction);
                const CDoublePoint e = ContextExtent(text, l->GetFont(), direction);
                const double w = e.x, h = e.y;
                CDoublePoint ea, eb;
                // A plain label's box runs from P to the far corner of its text. With w = 40 and h
                // = 10 at P = (300,200), direction 3 (DIR_RIGHT) gives b = (340,190) and direction
                // 0 gives (290,160).
                if (style == 0) {
                    ea = P;
                    const CDoublePoint table[4] = {{P.x - h, P.y - w}, {P.x - h, P.y + w}, {P.x - w, P.y - h},
                                                   {P.x + w, P.y - h}};
                    eb = table[direction];
                } else {
                    // The frame length L is the text plus 1.2 h for the one-pointed styles 1 and
                    // 2, and plus 2 h for style 3. With w = 40, h = 10, direction 3 and P =
                    // (300,200), style 1 gives L = 52, a = (248,205) and b = (300,195). Style 3
                    // gives L = 60 and a = (240,205).
                    const double L = w + (style == 3 ? 2 * h : 1.2 * h);
                    const CDoublePoint as[4] = {{P.x + h / 2, P.y + L}, {P.x + h / 2, P.y - L}, {P.x, P.y + h / 2},
                                                {P.x - L, P.y + h / 2}};
                    const CDoublePoint bs[4] = {{P.x - h / 2, P.y}, {P.x - h / 2, P.y}, {P.x + L, P.y - h / 2},
                                                {P.x, P.y - h / 2}};
                    ea = as[direction];
                    eb = bs[direction];
                }
                EXPECT_EQ(l->a, ea) << text << " style " << style << " dir " << direction;
                EXPECT_EQ(l->b, eb) << text << " style " << style << " dir " << direction;
                // A paint at another zoom measures the same box.
                CRecordingDevice device;
                CTransform transform;
                transform.SetZoom(3.0);
                CContext dc(&device, transform);
                // Clearing the box first shows that Paint rebuilds it, and that a zoom of 3 leaves
                // it unchanged in design units.
                l->a = l->b = CDoublePoint(0, 0);
                l->Paint(dc, PAINT_NORMAL);
                EXPECT_EQ(l->a, ea);
                EXPECT_EQ(l->b, eb);
            }
        }
    }
}

TEST_F(LabelTest, OnlyFramedLabelsConnect)
{
    for (int style = 0; style < 4; ++style) {
        // Direction 3 is DIR_RIGHT. Only the frame styles report a connection point, and it is the
        // pin point itself. All four styles keep the pin point as it was set.
        CDrawLabel* l = AddLabel(wxS("NET"), CDoublePoint(50, 60), style, 3);
        const auto points = ConnectionPoints(*l);
        if (style == 0) {
            EXPECT_TRUE(points.empty());
        } else {
            ASSERT_EQ(points.size(), 1u) << style;
            EXPECT_EQ(points[0], CDoublePoint(50, 60));
        }
        EXPECT_EQ(l->GetPinPoint(), CDoublePoint(50, 60));
    }
}

// The frame of an input label pointing right: apex at P, straight far end,
// text h/5 from the far end.
TEST_F(LabelTest, FramesAreDrawnAsDescribed)
{
    // pinPointed and farPointed say which ends of the frame come to a point. lines is the number
    // of line records one paint gives: five with one pointed end and six with two.
    struct Case {
        int style;
        bool pinPointed, farPointed;
        int lines;
    };
    for (const Case& c : {Case{1, true, false, 5}, Case{2, false, true, 5}, Case{3, true, true, 6}}) {
        CDrawLabel* l = AddLabel(wxS("DATA"), CDoublePoint(400, 100), c.style, CDrawLabel::DIR_RIGHT);
        l->SetColour(0x00445566);
        // Direction 3 is the DIR_RIGHT the label was given, so this measurement matches the
        // label's own.
        const CDoublePoint e = ContextExtent(wxS("DATA"), l->GetFont(), 3);
        const double w = e.x, h = e.y;
        const double L = w + (c.style == 3 ? 2 * h : 1.2 * h);
        // A label pointing right lies to the left of its pin. With w = 40 and h = 10, a.x = 400 −
        // 40 − 12 = 348 while b.x stays at 400.
        if (c.style == 1) {
            EXPECT_DOUBLE_EQ(l->a.x, 400 - w - 1.2 * h);
            EXPECT_DOUBLE_EQ(l->b.x, 400);
        }
        CRecordingDevice device;
        CTransform transform;
        // Zoom 1 and origin 0 make DesignToDevice a fixed mapping, so expected design points can
        // be turned into the device points the recorder saw.
        transform.SetZoom(1.0);
        transform.SetOriginXY(0, 0);
        CContext dc(&device, transform);
        l->Paint(dc, PAINT_SELECTED);
        const auto lines = device.RecordsOf(DrawRecord::Line);
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.lines)) << c.style;
        // A line matches in either direction, since the test does not fix which end the frame code
        // draws first.
        auto has = [&](CDoublePoint p, CDoublePoint q) {
            const CPoint dp = transform.DesignToDevice(p), dq = transform.DesignToDevice(q);
            return std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& r) {
                return (r.points[0] == dp && r.points[1] == dq) || (r.points[0] == dq && r.points[1] == dp);
            });
        };
        const CDoublePoint P(400, 100);
        // A pointed pin end is two lines meeting at P from h back, half a height above and below.
        // A straight pin end is a single upright line through P.
        if (c.pinPointed) {
            EXPECT_TRUE(has(CDoublePoint(400 - h, 100 - h / 2), P));
            EXPECT_TRUE(has(CDoublePoint(400 - h, 100 + h / 2), P));
        } else {
            EXPECT_TRUE(has(CDoublePoint(400, 100 - h / 2), CDoublePoint(400, 100 + h / 2)));
        }
        // A pointed far end has its apex at 400 − L, and its slanted lines start h in from there.
        if (c.farPointed) {
            EXPECT_TRUE(has(CDoublePoint(400 - L + h, 100 + h / 2), CDoublePoint(400 - L, 100)));
        } else {
            EXPECT_TRUE(has(CDoublePoint(400 - L, 100 - h / 2), CDoublePoint(400 - L, 100 + h / 2)));
        }
        // Frame lines take the paint state's pen.
        EXPECT_EQ(lines[0].pen.colour, kSelectionColour);
        // The text, in its own colour, starts m from the far end.
        const auto texts = device.RecordsOf(DrawRecord::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].textColour, 0x00445566u);
        // The text starts h from the far end when that end is pointed, and h/5 when it is
        // straight. For style 2 with w = 40 and h = 10, L = 52 and the text starts at x = 400 − 52
        // + 10 = 358.
        const double m = c.farPointed ? h : h / 5;
        EXPECT_EQ(texts[0].points[0], transform.DesignToDevice(400 - L + m, 100 + h / 2));
        // The red pin square is always there.
        const auto rects = device.RecordsOf(DrawRecord::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].pen.colour, 0x0000FFu);
    }
    // A plain text label is its text at the pin point.
    CDrawLabel* plain = AddLabel(wxS("TXT"), CDoublePoint(10, 20), 0, CDrawLabel::DIR_UP);
    // With style 0 and DIR_UP no frame lines are drawn, and the text is anchored at the pin point
    // itself.
    CRecordingDevice device;
    CTransform transform;
    CContext dc(&device, transform);
    plain->Paint(dc, PAINT_NORMAL);
    EXPECT_TRUE(device.RecordsOf(DrawRecord::Line).empty());
    ASSERT_EQ(device.RecordsOf(DrawRecord::Text).size(), 1u);
    EXPECT_EQ(device.RecordsOf(DrawRecord::Text)[0].points[0], transform.DesignToDevice(10, 20));
}

TEST_F(LabelTest, HandlesDragsAndOffset)
{
    CDrawLabel* l = AddLabel(wxS("PLAIN"), CDoublePoint(100, 100), 0, CDrawLabel::DIR_RIGHT);
    // The middle of the box is on no handle, and the cursor reports HANDLE_NONE there as well.
    const CDoublePoint mid((l->a.x + l->b.x) / 2, (l->a.y + l->b.y) / 2);
    EXPECT_EQ(l->HitHandle(mid), CDrawRectOutline::HANDLE_NONE);
    EXPECT_EQ(l->GetHitCursor(mid), CDrawRectOutline::HANDLE_NONE);

    // Dragging the bottom-left corner of a plain label moves its pin point with the box.
    l->ShowProperties(1);
    // DragHandle takes an offset: (100,100) moved by (−7,5) gives (93,105). a, which for a plain
    // label is the pin point, moves with it.
    l->DragHandle(CDrawRectOutline::HANDLE_BOTTOM_LEFT, CDoublePoint(-7, 5));
    EXPECT_EQ(l->GetPinPoint(), CDoublePoint(93, 105));
    EXPECT_EQ(l->a, CDoublePoint(93, 105));

    // A framed label keeps its pin point when a side is dragged; the move code moves it.
    CDrawLabel* f = AddLabel(wxS("IN"), CDoublePoint(0, 0), 1, CDrawLabel::DIR_RIGHT);
    // Dragging HANDLE_LEFT by 30 leaves the pin alone. HANDLE_MOVE shifts the pin by the offset,
    // here from (0,0) to (10,20).
    f->DragHandle(CDrawRectOutline::HANDLE_LEFT, CDoublePoint(-30, 0));
    EXPECT_EQ(f->GetPinPoint(), CDoublePoint(0, 0));
    f->DragHandle(CDrawRectOutline::HANDLE_MOVE, CDoublePoint(10, 20));
    EXPECT_EQ(f->GetPinPoint(), CDoublePoint(10, 20));

    // Offset moves the pin from (10,20) to (15,15). b is then (15, 15 − h/2), the pin-end corner
    // of a right-pointing framed box.
    f->Offset(5, -5);
    EXPECT_EQ(f->GetPinPoint(), CDoublePoint(15, 15));
    EXPECT_EQ(f->b, CDoublePoint(15, 15 - ContextExtent(wxS("IN"), f->GetFont(), 3).y / 2));
}

TEST_F(LabelTest, Transforms)
{
    // The tool turned in place: direction only.
    CDrawLabel tool(&sheet);
    tool.SetText(wxS("T"));
    tool.SetPinPoint(CDoublePoint(10, 10));
    // With the in-place flag the centre arguments have no effect. Each quarter turn steps the
    // direction, right to up to left, and the pin point stays at (10,10).
    tool.Transform(0, 0, TRANSFORM_ROTATE_CCW, true);
    EXPECT_EQ(tool.GetDirection(), CDrawLabel::DIR_UP);
    tool.Transform(0, 0, TRANSFORM_ROTATE_CCW, true);
    EXPECT_EQ(tool.GetDirection(), CDrawLabel::DIR_LEFT);
    EXPECT_EQ(tool.GetPinPoint(), CDoublePoint(10, 10));

    // About a centre the pin point turns too.
    CDrawLabel* l = AddLabel(wxS("X"), CDoublePoint(110, 50), 2, CDrawLabel::DIR_RIGHT);
    // A clockwise turn about (100,50) takes the offset (10,0) to (0,10), so the pin moves from
    // (110,50) to (100,60). The counter-clockwise turn that follows brings it back.
    l->Transform(100, 50, TRANSFORM_ROTATE_CW);
    EXPECT_EQ(l->GetPinPoint(), CDoublePoint(100, 60));
    EXPECT_EQ(l->GetDirection(), CDrawingObject::TransformDirection(3, TRANSFORM_ROTATE_CW));
    l->Transform(100, 50, TRANSFORM_ROTATE_CCW);
    EXPECT_EQ(l->GetPinPoint(), CDoublePoint(110, 50));
    EXPECT_EQ(l->GetDirection(), CDrawLabel::DIR_RIGHT);
    // Mirroring reflects x about the centre's x, 2 × 100 − 110 = 90, and flips right to left.
    l->Transform(100, 0, TRANSFORM_MIRROR);
    EXPECT_EQ(l->GetPinPoint(), CDoublePoint(90, 50));
    EXPECT_EQ(l->GetDirection(), CDrawLabel::DIR_LEFT);
}

TEST_F(LabelTest, PlacementOnWiresAddsJunctionsForFramedLabelsOnly)
{
    // Both options are on, so a framed label dropped on the wire is pulled onto it and gets a
    // junction.
    sheet.GetOptions().SetAutoSnap(1);
    sheet.GetOptions().SetAutoJunc(1);
    std::unique_ptr<CDrawingObject> wire = CObjectFactory::Get().CreateByName(wxS("WIRE"), &sheet);
    ASSERT_NE(wire, nullptr);
    wire->a = CDoublePoint(0, 100);
    wire->b = CDoublePoint(400, 100);
    sheet.Add(std::move(wire));
    // Later counts are relative to this sheet, which holds only the wire.
    const size_t start = sheet.GetObjectCount();

    int focus = 0;
    CFakeEditor editor;
    // The fake editor counts requests to focus the text panel. A click with an empty name asks for
    // it once and adds nothing.
    editor.focusPanelText = [&](CDrawingObject&) { ++focus; };
    auto* tool = new CDrawLabel(&sheet);
    sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    sheet.ToolLButtonDown(CDoublePoint(200, 100), CDoublePoint(200, 101));
    EXPECT_EQ(sheet.GetObjectCount(), start) << "an empty name places nothing";
    EXPECT_EQ(focus, 1);

    tool->SetText(wxS("D7"));
    tool->SetStyle(CDrawLabel::STYLE_INPUT);
    // A move near the wire leaves the pin on it at (200,100). A framed label in the middle of a
    // wire needs a junction.
    sheet.ToolMouseMove(CDoublePoint(200, 100), CDoublePoint(200, 102));
    EXPECT_EQ(tool->GetPinPoint(), CDoublePoint(200, 100)) << "pulled onto the wire";
    EXPECT_TRUE(tool->IsOnConnection());
    EXPECT_TRUE(tool->NeedsJunction());
    // The click adds two objects: the label and one junction.
    sheet.ToolLButtonDown(CDoublePoint(200, 100), CDoublePoint(200, 102));
    ASSERT_EQ(sheet.GetObjectCount(), start + 2);
    std::vector<int> kinds;
    for (CDrawingObject* o : sheet.GetObjects())
        kinds.push_back(o->GetKind());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), KIND_JUNCTION), 1);
    CDrawLabel* placed = nullptr;
    for (CDrawingObject* o : sheet.GetObjects())
        if (o->GetKind() == KIND_LABEL)
            placed = static_cast<CDrawLabel*>(o);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetText(), wxS("D7"));
    EXPECT_EQ(placed->GetPinPoint(), CDoublePoint(200, 100));
    // The placed label does not keep the tool's on-connection and junction flags. The tool's text
    // steps from D7 to D8 for the next placement.
    EXPECT_FALSE(placed->IsOnConnection());
    EXPECT_FALSE(placed->NeedsJunction());
    EXPECT_EQ(tool->GetText(), wxS("D8"));

    // A plain text label on the wire never adds a dot.
    tool->SetStyle(CDrawLabel::STYLE_TEXT);
    // As plain text the tool still lands on the wire but asks for no junction, so the click adds
    // one object.
    sheet.ToolMouseMove(CDoublePoint(300, 100), CDoublePoint(300, 99));
    EXPECT_TRUE(tool->IsOnConnection());
    EXPECT_FALSE(tool->NeedsJunction());
    sheet.ToolLButtonDown(CDoublePoint(300, 100), CDoublePoint(300, 99));
    EXPECT_EQ(sheet.GetObjectCount(), start + 3);

    // Undo takes the plain label back, then the framed one with its dot.
    sheet.Undo(true);
    // The first undo has removed only the plain label. The second removes the framed label and its
    // junction together, leaving the wire alone.
    EXPECT_EQ(sheet.GetObjectCount(), start + 2);
    sheet.Undo(true);
    EXPECT_EQ(sheet.GetObjectCount(), start);
}

TEST_F(LabelTest, XmlRoundTripIsByteIdenticalAndPaintingChangesNothing)
{
    // i counts every label made, 64 in all, and spreads their positions and colours. The colours
    // cycle through seven multiples of 0x00010203, zero included. The texts cover markup
    // characters that need escaping, Cyrillic, and a 2000-letter name.
    int i = 0;
    for (const wxString& text : std::vector<wxString>{wxS("A0"), wxS("`W`R <&>"), wxString::FromUTF8("Земля"), wxString(wxS('x'), 2000)})
        for (int style = 0; style < 4; ++style)
            for (int direction = 0; direction < 4; ++direction, ++i)
                AddLabel(text, CDoublePoint(3.3 * i, 1000 - 2.2 * i), style, direction)->SetColour(0x00010203 * (i % 7));
    // A framed label without a name is kept; a plain one is not.
    AddLabel(wxS(""), CDoublePoint(1, 1), 2, 0);
    AddLabel(wxS(""), CDoublePoint(2, 2), 0, 0);
    // Style 3 must appear in the output, and the Cyrillic name must appear as written.
    const std::string first = SheetXml(sheet);
    EXPECT_NE(first.find("style='3'"), std::string::npos);
    EXPECT_NE(first.find("Земля"), std::string::npos);

    // Each object is painted in all three states and has its properties shown. Neither step may
    // change what is saved.
    CRecordingDevice device;
    CContext dc(&device, CTransform());
    for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES})
        for (CDrawingObject* o : sheet.GetObjects()) {
            o->Paint(dc, state);
            o->ShowProperties(1);
        }
    EXPECT_EQ(SheetXml(sheet), first);

    CFakeDesign otherDesign;
    CTavrinDoc other(&otherDesign);
    ASSERT_TRUE(LoadSheetXml(other, first));
    // One object fewer, because the plain label without a name is not written while the framed one
    // is.
    EXPECT_EQ(other.GetObjectCount(), sheet.GetObjectCount() - 1);
    EXPECT_EQ(SheetXml(other), first);
    // Loaded labels have the same boxes and connection points.
    auto mine = sheet.GetObjects().begin();
    // The dropped label was added last, so walking both sheets in step pairs each loaded object
    // with its source.
    for (CDrawingObject* o : other.GetObjects()) {
        EXPECT_EQ(o->a, (*mine)->a);
        EXPECT_EQ(o->b, (*mine)->b);
        EXPECT_EQ(ConnectionPoints(*o), ConnectionPoints(**mine));
        EXPECT_TRUE(o->IsEqual(**mine));
        ++mine;
    }
}

// A font at the int limit, or a huge one under a long text, measured when the
// objects are made and again when the sheet reader loads them: the boxes come out
// saturated the right way round (not wrapped) and the file's sizes are bounded
// (to sizes the font library can draw).
TEST_F(LabelTest, HugeFontsGiveSaneBoxesInMemoryAndThroughFiles)
{
    // Every box in memory must be at least saturated wide, INT_MAX divided by the context's
    // reference scale.
    const wxString longText(wxS('W'), 40000);
    const double saturated = INT_MAX / CContext::kReferenceScale;
    auto width = [](const CDrawingObject& o) { return std::fabs(o.b.x - o.a.x); };
    // Heights of both signs and both int limits. A text object is measured alongside the two label
    // styles.
    for (int height : {-100000, 100000, INT_MIN, INT_MAX}) {
        CFakeDesign d;
        CTavrinDoc source(&d);
        LOGFONT font = ListOfFonts::DefaultLogFont();
        font.lfHeight = height;
        const short id = source.GetOptions().AddFont(font, -1);
        auto* text = source.Add(std::make_unique<CDrawText>(&source, KIND_TEXT));
        text->a = CDoublePoint(0, 0);
        text->SetFont(id);
        text->SetText(longText);
        for (int style : {CDrawLabel::STYLE_TEXT, CDrawLabel::STYLE_IO}) {
            auto* label = source.Add(std::make_unique<CDrawLabel>(&source));
            label->SetFont(id);
            label->SetText(longText);
            label->SetStyle(style);
            label->SetPinPoint(CDoublePoint(0, 0));
        }
        for (const CDrawingObject* o : source.GetObjects())
            EXPECT_GE(width(*o), saturated) << height << " kind " << o->GetKind();

        CTavrinDoc loaded(&d);
        const std::string saved = SheetXml(source);
        ASSERT_TRUE(LoadSheetXml(loaded, saved));
        // Three objects come back: the text and both labels, since the plain label has a name.
        ASSERT_EQ(loaded.GetObjectCount(), 3u);
        // The file's font is bounded: 40,000 letters of the tallest font a file
        // gives are still a box of that size the right way round.
        for (const CDrawingObject* o : loaded.GetObjects())
            EXPECT_GE(width(*o), 40000.0 * ListOfFonts::kMaxFileFontSize / 2) << height << " kind " << o->GetKind();
        const auto* loadedText = dynamic_cast<const CDrawText*>(loaded.GetObjects().front());
        ASSERT_NE(loadedText, nullptr);
        // The height read back is the one saved, clamped to ±kMaxFileFontSize, so INT_MIN comes
        // back as −kMaxFileFontSize.
        EXPECT_EQ(loaded.GetOptions().GetLogFont(loadedText->GetFont()).lfHeight,
                  std::clamp(height, -ListOfFonts::kMaxFileFontSize, ListOfFonts::kMaxFileFontSize));
    }
}

TEST_F(LabelTest, XmlDefaults)
{
    // The second element is a plain label with no text, so it is dropped. The third has no pos and
    // a direction out of range.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n"
                            "<LABEL pos=\"10,20\">N1</LABEL>\n"
                            "<LABEL pos=\"10,20\" style=\"0\"></LABEL>\n"
                            "<LABEL direction=\"9\" style=\"1\">far</LABEL>\n"
                            "</Tavro>\n";
    // Two objects come back because the nameless plain label is skipped.
    const CTavrinDoc::ObjectVector out = ReadSheetObjects(sheet, xml);
    ASSERT_EQ(out.size(), 2u);
    auto* n1 = static_cast<CDrawLabel*>(out[0].get());
    EXPECT_EQ(n1->GetStyle(), 0);
    EXPECT_EQ(n1->GetDirection(), CDrawLabel::DIR_RIGHT);
    // pos="10,20" loads as the pin point (50,100), five times each coordinate. Missing style and
    // direction give style 0 and DIR_RIGHT, and placing is 0.
    EXPECT_EQ(n1->GetPinPoint(), CDoublePoint(50, 100));
    EXPECT_EQ(n1->placing, 0);
    auto* far = static_cast<CDrawLabel*>(out[1].get());
    // Without pos the pin point is (0,0). Direction 9 falls back to DIR_RIGHT, and the box is
    // still worked out.
    EXPECT_EQ(far->GetPinPoint(), CDoublePoint(0, 0));
    EXPECT_EQ(far->GetDirection(), CDrawLabel::DIR_RIGHT);
    EXPECT_TRUE(far->a.IsValid() && far->b.IsValid());
}

TEST_F(LabelTest, LegacyRecordsLoadToTheExpectedObjects)
{
    const COLORREF label = sheet.GetOptions().GetColorTable().Get(CUserColor::COLOR_LABEL);
    // "Шина" in cp1251 with an overbar on the first letter.
    const std::string common = Int32(-40) + Int32(70) + ByteString({1}) + LegacyString("`\xD8\xE8\xED\xE0");
    // Every record body starts with the pin point as two Int32 values, one direction byte and the
    // text. A direction byte of 1 gives DIR_DOWN.
    struct Case {
        int code;
        std::string body;
        COLORREF colour;
    };
    // Codes 25 and 138 add an Int16 after the text, and 138 adds a colour as well. The other two
    // codes take the sheet's label colour.
    const Case cases[] = {
        {18, common, label},
        {25, common + Int16(0), label},
        {138, common + Int16(0) + Int32(0x000A0B0C), 0x000A0B0C},
    };
    for (const Case& c : cases) {
        // Each record sits between the legacy header and a trailing zero byte.
        const std::string bytes = LegacyHeader() + ByteString({c.code}) + c.body + ByteString({0});
        CTavrinDoc::ObjectVector out;
        bool read = false;
        ASSERT_TRUE(ReadLegacyBytes(sheet, bytes, out, read));
        ASSERT_EQ(out.size(), 1u) << c.code;
        auto* l = dynamic_cast<CDrawLabel*>(out[0].get());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->GetStyle(), 0);
        EXPECT_EQ(l->GetPinPoint(), CDoublePoint(-40, 70));
        EXPECT_EQ(l->GetDirection(), CDrawLabel::DIR_DOWN);
        EXPECT_EQ(l->GetText(), wxString::FromUTF8("`Шина"));
        EXPECT_EQ(l->GetColour(), c.colour) << c.code;
        EXPECT_EQ(l->placing, 0);
        // Direction 1 is DIR_DOWN, so b lies h left of the pin and w below it: (−40 − h, 70 + w).
        const CDoublePoint e = ContextExtent(l->GetText(), l->GetFont(), 1);
        EXPECT_EQ(l->b, CDoublePoint(-40 - e.y, 70 + e.x));
    }
    // Truncated records and a plain label without a name.
    const std::string full = Int32(1) + Int32(2) + ByteString({3}) + LegacyString("ab") + Int16(0) + Int32(0);
    // full is a complete code-138 record. Every shorter prefix, starting from zero bytes, must
    // fail.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        const std::string bytes = LegacyHeader() + ByteString({138}) + full.substr(0, cut);
        CTavrinDoc::ObjectVector out;
        bool read = true;
        pelmar::MessageCapture capture;
        ReadLegacyBytes(sheet, bytes, out, read);
        // A cut record clears read and raises exactly one message, which the capture collects.
        EXPECT_FALSE(read) << cut;
        EXPECT_EQ(capture.Messages().size(), 1u) << cut;
    }
    // A plain label with an empty name in a code-18 record loads nothing.
    const std::string unnamed = LegacyHeader() + ByteString({18}) + Int32(0) + Int32(0) + ByteString({0}) + LegacyString("") +
                                ByteString({0});
    CTavrinDoc::ObjectVector out;
    bool read = true;
    ReadLegacyBytes(sheet, unnamed, out, read);
    EXPECT_TRUE(out.empty());
}

TEST_F(LabelTest, FontDefaultsAndEquality)
{
    LOGFONT f = sheet.GetOptions().GetLogFont(0);
    f.lfHeight = -20;
    // A font 20 high is added as a new entry, and big is its index.
    const short big = sheet.GetOptions().AddFont(f, -1);
    CDrawLabel* l = AddLabel(wxS("Q"), CDoublePoint(0, 0), 3, 2);
    l->SetFont(big);
    // Showing properties makes the label's font the default for labels.
    l->ShowProperties(1);
    EXPECT_EQ(sheet.GetOptions().GetFontIndex(KIND_LABEL), big);
    sheet.GetOptions().SetFontIndex(KIND_LABEL, 0);
    // After the default is reset, applying the default style takes the label back to font 0.
    l->ApplyDefaultStyle();
    EXPECT_EQ(l->GetFont(), 0);

    CDrawLabel copy(*l);
    copy.a = CDoublePoint(-999, -999);  // boxes are derived: not compared
    EXPECT_TRUE(l->IsEqual(copy));
    // The pin point is compared, unlike the box, so moving it by one makes the copy different.
    copy.SetPinPoint(CDoublePoint(1, 0));
    EXPECT_TRUE(l->IsDifferent(copy));
    wxString found;
    EXPECT_EQ(l->FindText(found, wxS("Q")), wxS("Q"));
}

}  // namespace
