// A sheet of every shape in every direction and style: saving is not changed
// by painting, and the saved sheet loads and saves again byte for byte.
#include <gtest/gtest.h>

#include "model/ListOfStyles.h"
#include "objects/DrawOrigin.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawRuler.h"
#include "objects/DrawSquare.h"
#include "objects/ShapeTestSupport.h"
#include "objects/WiringTestSupport.h"

using namespace wiring_test;

namespace {

using SymbolSheet = CTestSymbolSheet;

// Fills a sheet with rectangles, ellipses, polygons (open, closed, filled,
// both arcs), both rulers and an origin marker, turned every way.
void Populate(CTavrinDoc& sheet)
{
    CDesignOptions& options = sheet.GetOptions();
    // Each Add call returns the index the shapes store in m_style or m_fill. The round trip
    // compares styles by looking up their records, not by these raw indexes, so a loaded sheet may
    // number its entries differently.
    const short dashed = options.AddLineStyle(LineStyleRecord{2, 1, 0x0000FF}, -1);
    const short thick = options.AddLineStyle(LineStyleRecord{0, 4, 0x008000}, -1);
    const short hatch = options.AddFillStyle(FillStyleRecord{3, 0xFF8000}, -1);
    const short solid = options.AddFillStyle(FillStyleRecord{0, 0x00C0C0}, -1);
    // Index 0 is plain placement. m picks both the transform and the column, so each column shows
    // one direction.
    const int modes[] = {0, TRANSFORM_ROTATE_CCW, TRANSFORM_ROTATE_CW, TRANSFORM_MIRROR};
    for (int m = 0; m < 4; ++m) {
        // Columns start at x 40, 260, 480 and 700, so that the four turned groups do not overlap.
        const double x0 = 40 + 220 * m;
        for (int kind : {KIND_RECTANGLE, KIND_ELLIPSE}) {
            auto* shape = new CDrawSquare(&sheet, kind);
            shape->a = CDoublePoint(x0, kind == KIND_RECTANGLE ? 40 : 160);
            // The 120.4 width gives every shape a fractional corner, so the saved text must keep
            // decimals.
            shape->b = CDoublePoint(x0 + 120.4, kind == KIND_RECTANGLE ? 100 : 230);
            // For odd m the corners are stored with a right of and below b, so both corner orders
            // get saved.
            if (m % 2)
                std::swap(shape->a, shape->b);
            shape->m_style = static_cast<std::uint16_t>(m % 2 ? dashed : thick);
            // m 0 has no fill, m 1 is hatched, and m 2 and 3 are solid.
            shape->m_fill = static_cast<std::uint16_t>(m == 0 ? 0 : m == 1 ? hatch : solid);
            // Each pair turns about (x0 + 60, 130), which lies between the rectangle and the
            // ellipse.
            shape->Transform(x0 + 60, 130, modes[m]);
            sheet.Add(std::unique_ptr<CDrawingObject>(shape));
        }
        auto* poly = new CDrawPolygon(&sheet);
        poly->a = CDoublePoint(x0, 300);
        poly->m_style = static_cast<std::uint16_t>(thick);
        poly->m_fill = static_cast<std::uint16_t>(m >= 2 ? hatch : 0);
        // The first and last vertex are equal. The third arguments 1 and 2 give two vertices a
        // nonzero value that is later compared as arc.
        poly->SetVertices({V(0, 0), V(100, 0, 1), V(150, 80, 2), V(20.5, 120), V(0, 0)});
        poly->Transform(x0 + 50, 350, modes[m]);
        sheet.Add(std::unique_ptr<CDrawingObject>(poly));
    }
    for (bool horizontal : {true, false}) {
        auto* ruler = new CDrawRuler(&sheet, horizontal);
        // A ruler gets the same point in a and b. Only a is compared after loading.
        ruler->a = ruler->b = horizontal ? CDoublePoint(17, 455) : CDoublePoint(615, 3);
        sheet.Add(std::unique_ptr<CDrawingObject>(ruler));
    }
    auto* origin = new CDrawOrigin(&sheet);
    // On a symbol sheet this point is expected to become the options origin (see
    // SymbolSheetRoundTripKeepsTheOrigin).
    origin->a = origin->b = CDoublePoint(25, 35);
    sheet.Add(std::unique_ptr<CDrawingObject>(origin));
}

std::string Save(CTavrinDoc& sheet) { return SheetXml(sheet); }

// A failed ASSERT_TRUE inside this helper returns only from Load, not from the calling test, so
// the checks after a failed load still run against an empty or partial sheet.
void Load(CTavrinDoc& sheet, const std::string& text) { ASSERT_TRUE(LoadSheetXml(sheet, text)); }

// Paints every object in all three states and draws its handles into a recording device under the
// given scroll and zoom. Nothing is checked here; the callers only compare the saved text before
// and after.
void PaintAll(CTavrinDoc& sheet, CDoublePoint scroll, double zoom)
{
    CRecordingDevice device;
    CTransform transform;
    transform.SetOriginXY(scroll);
    transform.SetZoom(zoom);
    CContext dc(&device, transform);
    for (CDrawingObject* object : sheet.GetObjects()) {
        for (int state : {PAINT_NORMAL, PAINT_SELECTED, PAINT_PROPERTIES})
            object->Paint(dc, state);
        object->DrawHandles(dc);
    }
}

// The origin marker is left out: the sheet writes the origin from its options
// record (first, and only on symbol sheets), not the marker object.
std::vector<const CDrawingObject*> Shapes(const CTavrinDoc& sheet)
{
    std::vector<const CDrawingObject*> out;
    for (const CDrawingObject* o : sheet.GetObjects())
        if (o->GetKind() != KIND_ORIGIN)
            out.push_back(o);
    return out;
}

std::vector<int> Kinds(const CTavrinDoc& sheet)
{
    return KindsOf(Shapes(sheet));
}

template <class Sheet>
void CheckRoundTrip()
{
    CFakeDesign design;
    Sheet first(&design);
    Populate(first);
    // Saved before painting, so that the later comparison catches any change that painting leaves
    // in the objects or the options.
    const std::string saved = Save(first);
    // Painting at other scroll positions and zooms changes nothing saved.
    PaintAll(first, {-500, 300}, 2.5);
    PaintAll(first, {900, -40}, 0.3);
    EXPECT_EQ(Save(first), saved);

    Sheet second(&design);
    Load(second, saved);
    // Kinds compares order as well as membership, so loading must keep the object sequence.
    EXPECT_EQ(Kinds(second), Kinds(first));
    // Only the second and third saves are compared as text. The first sheet is matched against the
    // loaded one by kinds and values instead.
    const std::string again = Save(second);
    Sheet third(&design);
    Load(third, again);
    EXPECT_EQ(Save(third), again) << "a loaded sheet saves again byte for byte";
    // The objects come back with the same geometry and style values.
    const auto copies = Shapes(second);
    // A fatal assertion here keeps the paired walk below from reading past the end of copies.
    ASSERT_EQ(copies.size(), Shapes(first).size());
    auto it = copies.begin();
    for (const CDrawingObject* o : Shapes(first)) {
        const CDrawingObject* copy = *it++;
        EXPECT_EQ(o->a, copy->a) << o->GetKind();
        if (o->GetKind() != KIND_RULER) {
            EXPECT_EQ(o->b, copy->b) << o->GetKind();
        }
        // Styles are compared as records through each sheet's own tables, since the loaded indexes
        // can differ.
        if (auto* s = dynamic_cast<const CDrawSquare*>(o)) {
            auto* t = dynamic_cast<const CDrawSquare*>(copy);
            ASSERT_TRUE(t);
            EXPECT_EQ(first.GetOptions().FindLineStyle(s->m_style), second.GetOptions().FindLineStyle(t->m_style));
            EXPECT_EQ(first.GetOptions().FindFillStyle(s->m_fill), second.GetOptions().FindFillStyle(t->m_fill));
        }
        if (auto* p = dynamic_cast<const CDrawPolygon*>(o)) {
            auto* q = dynamic_cast<const CDrawPolygon*>(copy);
            ASSERT_TRUE(q);
            ASSERT_EQ(p->GetVertices().size(), q->GetVertices().size());
            for (std::size_t i = 0; i < p->GetVertices().size(); ++i) {
                // The x of each vertex must agree within 1e-5, and the arc values must agree
                // exactly. The y values are not compared here.
                EXPECT_NEAR(p->GetVertices()[i].x, q->GetVertices()[i].x, 1e-5);
                EXPECT_EQ(p->GetVertices()[i].arc, q->GetVertices()[i].arc);
            }
            EXPECT_EQ(first.GetOptions().FindLineStyle(p->m_style), second.GetOptions().FindLineStyle(q->m_style));
            EXPECT_EQ(first.GetOptions().FindFillStyle(p->m_fill), second.GetOptions().FindFillStyle(q->m_fill));
        }
    }
}

TEST(DrawShapesSheet, DesignSheetRoundTrip) { CheckRoundTrip<CTavrinDoc>(); }

TEST(DrawShapesSheet, SymbolSheetRoundTripKeepsTheOrigin)
{
    // The origin marker sits at (25, 35) after Populate, and this test expects the options origin
    // to show that point both before saving and after loading.
    CheckRoundTrip<SymbolSheet>();
    CFakeDesign design;
    SymbolSheet sheet(&design);
    Populate(sheet);
    EXPECT_EQ(sheet.GetOptions().GetOrigin(), CDoublePoint(25, 35));
    SymbolSheet loaded(&design);
    Load(loaded, Save(sheet));
    EXPECT_EQ(loaded.GetOptions().GetOrigin(), CDoublePoint(25, 35));
}

TEST(DrawShapesSheet, LegacyRecordsThroughTheSheetReader)
{
    // A polygon, a rectangle and a ruler as object records, built from their layouts.
    CFakeDesign design;
    CTavrinDoc sheet(&design);
    Bytes bytes;
    // The body of a code 32 record is two points, here (0, 0) and (30, 40).
    bytes.Point(0, 0).Point(30, 40);  // record 32
    CStreamMemory polygonStream;
    bytes.To(polygonStream);
    auto polygon = CObjectFactory::Get().LoadLegacy(32, &sheet, polygonStream);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->GetKind(), KIND_POLYGON);
    EXPECT_FALSE(polygon->IsEmpty());
    // Unknown codes are not shapes.
    CStreamMemory empty;
    // An unknown code yields no object, even before reading any body.
    EXPECT_FALSE(CObjectFactory::Get().LoadLegacy(52, &sheet, empty));
    EXPECT_FALSE(CObjectFactory::Get().HasLegacyCode(29)) << "record 29 has no body and makes no marker";
    // Codes 135 and 136 are also the kind numbers of ellipse and rectangle (see
    // FixedAnswersOfBothShapes).
    for (int code : {32, 33, 37, 38, 42, 43, 46, 51, 35, 36, 40, 41, 44, 45, 135, 136, 49})
        EXPECT_TRUE(CObjectFactory::Get().HasLegacyCode(code)) << code;
    for (const char* name : {"POLYGON", "RECTANGLE", "ELLIPSE", "ORIGIN", "RULER"})
        EXPECT_TRUE(CObjectFactory::Get().HasElement(wxString::FromUTF8(name))) << name;
}

}  // namespace
