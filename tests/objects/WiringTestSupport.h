#pragma once
// Helpers shared by the tests of the small wiring objects (junctions, bus
// entries, no-connect markers, error markers and tags, power symbols): XML and
// legacy forms in memory, painting onto a recording device, a sheet without
// windows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"
#include "model/XMLWriter.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetTestSupport.h"
#include "objects/TavrinDoc.h"

namespace wiring_test {

// The object's XML element as the writer lays it out (declaration included).
inline std::string XmlOf(const CDrawingObject& object)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        object.SaveXml(writer);
    }
    return std::string(stream.View());
}

// The element's text without the writer's declaration line.
inline std::string ElementOf(const CDrawingObject& object)
{
    const std::string xml = XmlOf(object);
    const size_t end = xml.find("?>\r\n");
    return end == std::string::npos ? xml : xml.substr(end + 4);
}

// Reads the first element of the XML with the class the factory makes for its
// name, as the sheet reader does.
inline std::unique_ptr<CDrawingObject> ReadXml(const std::string& xml, CTavrinDoc* sheet)
{
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    wxString name;
    if (!reader.NextTag(name))
        return nullptr;
    std::unique_ptr<CDrawingObject> object = CObjectFactory::Get().CreateByName(name, sheet);
    if (object)
        object->LoadXml(reader);
    return object;
}

// Little-endian bytes of the legacy forms.
struct Bytes {
    std::vector<BYTE> data;
    Bytes& Byte(int v)
    {
        data.push_back(static_cast<BYTE>(v));
        return *this;
    }
    Bytes& Int16(int v)
    {
        return Byte(v & 0xFF).Byte((v >> 8) & 0xFF);
    }
    Bytes& Int32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        return Byte(u & 0xFF).Byte((u >> 8) & 0xFF).Byte((u >> 16) & 0xFF).Byte((u >> 24) & 0xFF);
    }
    Bytes& Point(std::int32_t x, std::int32_t y) { return Int32(x).Int32(y); }
    // The short archive string form: a length byte, then the bytes.
    Bytes& Str(const std::string& ascii)
    {
        Byte(static_cast<int>(ascii.size()));
        data.insert(data.end(), ascii.begin(), ascii.end());
        return *this;
    }
    void To(CStreamMemory& stream) const
    {
        stream.Write(data.data(), static_cast<UINT>(data.size()));
        stream.SetPosition(0);
    }
};

// What a paint leaves on a recording device. The transform maps design units
// to device pixels by zoom alone.
struct Painted {
    std::vector<DrawRecord> records;
    std::vector<DrawRecord> Of(DrawRecord::Kind kind) const
    {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : records)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
};

inline Painted Paint(CDrawingObject& object, int state, double zoom = 1.0)
{
    CRecordingDevice device;
    CTransform transform;
    transform.SetZoom(zoom);
    transform.SetOriginXY(0, 0);
    {
        CContext dc(&device, transform);
        object.Paint(dc, state);
    }
    return Painted{device.Records()};
}

// The colour a paint state is to show the object in.
struct StateColour {
    int state;
    COLORREF colour;
};

// Paints the object once in each state and hands what it left, with the
// colour that state is to show, to check.
template <class Check>
void PaintEachState(CDrawingObject& object, std::initializer_list<StateColour> states, Check check)
{
    for (const StateColour& s : states) {
        SCOPED_TRACE(testing::Message() << "paint state " << s.state);
        check(Paint(object, s.state), s.colour);
    }
}

// Kinds of the objects of a drawing (any list of objects or pointers to them), in order.
template <class Drawing>
std::vector<int> KindsOf(const Drawing& drawing)
{
    std::vector<int> kinds;
    for (const auto& object : drawing)
        kinds.push_back(object->GetKind());
    return kinds;
}

// A rectangle as the hit test takes it (x1, x2, y1, y2), and whether the
// object meets it.
struct RectCase {
    double x1, x2, y1, y2;
    bool meets;
};

inline void ExpectMeets(const CDrawingObject& object, std::initializer_list<RectCase> cases)
{
    for (const RectCase& c : cases)
        EXPECT_EQ(object.IntersectsRect(c.x1, c.x2, c.y1, c.y2), c.meets)
            << c.x1 << ' ' << c.x2 << ' ' << c.y1 << ' ' << c.y2;
}

inline std::vector<CDoublePoint> ConnectionPoints(CDrawingObject& object)
{
    std::vector<CDoublePoint> points;
    object.ForEachConnectionPoint([&](const CDoublePoint& p) { points.push_back(p); });
    return points;
}

// A sheet with no windows and a fixed snap setting: snapping on, range 10
// design units, grid 1 mm (5 units), automatic junctions on.
struct TestSheet {
    CFakeDesign design;
    CTavrinDoc sheet{&design};
    TestSheet()
    {
        sheet.GetOptions().SetAutoSnap(1);
        sheet.GetOptions().SetAutoDragRange(10);
        sheet.GetOptions().SetAutoJunc(1);
        sheet.GetViewTransform().SetZoom(1.0);
        sheet.SetGrid(CGridSettings(50, 1));
    }
    // A wire stand-in (kind 19) owned by the sheet.
    CDrawingObject* AddWire(CDoublePoint from, CDoublePoint to)
    {
        auto* wire = new CTestPoint(&sheet, KIND_WIRE, from, to);
        sheet.Add(std::unique_ptr<CDrawingObject>(wire));
        return wire;
    }
    std::vector<CDrawingObject*> ObjectsOfKind(int kind) const
    {
        std::vector<CDrawingObject*> out;
        for (CDrawingObject* o : sheet.GetObjects())
            if (o->GetKind() == kind)
                out.push_back(o);
        return out;
    }
};

// The repaint requests a sheet passes to its design since the recorder was
// made (the sheet grows each by its margin when it paints).
class RepaintRecorder {
public:
    using Rect = CFakeDesign::Repaint;
    explicit RepaintRecorder(CFakeDesign& design) : m_design(design) { m_design.repaints.clear(); }
    RepaintRecorder(const RepaintRecorder&) = delete;
    RepaintRecorder& operator=(const RepaintRecorder&) = delete;

    std::vector<Rect>& Rects() { return m_design.repaints; }

private:
    CFakeDesign& m_design;
};

}  // namespace wiring_test
