// Hierarchical symbols: the drawing read from a design file's symbol sheet,
// its box on the grid, failed loads and their placeholder, the element with
// its relative file path, clones, commands, connection points after turning,
// designs that would contain themselves, and the walk of a design's
// sub-design files that reads a file again only when it changed.
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/XMLException.h"
#include "model/XmlTestSupport.h"
#include "objects/FakeEditor.h"
#include "objects/design_support.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/WiringTestSupport.h"
#include "platform/ResourceMessage.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawPin.h"
#include "symbols/SymbolLibrary.h"
#include "symbols/MethodTestSupport.h"
#include "symbols/SubDesignFiles.h"

using namespace wiring_test;

namespace {

using method_test::Str;

// A fresh folder, removed with its content at the end, and the files the
// test writes into it by their relative paths.
class TempDir {
public:
    wxString Path(const std::string& relative) const { return m_folder.File(wxString::FromUTF8(relative)); }
    // Writes the text to the file, making its folders.
    wxString Write(const std::string& relative, const std::string& text) const
    {
        const wxString path = Path(relative);
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(path, text);
        return path;
    }

private:
    TempFolder m_folder;
};

// ---- the XML of sub-design files ------------------------------------------------------

std::string P(double x, double y) { return Str(CXMLWriter::ToString(CDoublePoint(x, y))); }

std::string RectXml(double x1, double y1, double x2, double y2)
{
    return "<RECTANGLE a='" + P(x1, y1) + "' b='" + P(x2, y2) + "'/>";
}

// A short pin without name or number, so its box stays near its point.
std::string PinXml(double x, double y, int direction, int shape = CDrawPin::SHAPE_NORMAL)
{
    return "<PIN pos='" + P(x, y) + "' which='" + std::to_string(shape) + "' elec='0' direction='" +
           std::to_string(direction) + "' part='0' number='1' show='0' length='10'></PIN>";
}

std::string NestedXml(const std::string& file, double x = 30, double y = 20)
{
    return "<HIERARCHICAL_SYMBOL pos='" + P(x, y) + "' rotate='0' can_scale='0' file='" + file +
           "'></HIERARCHICAL_SYMBOL>";
}

std::string Sheet(const std::string& name, const std::string& content)
{
    return "<" + name + ">\n" + content + "\n</" + name + ">\n";
}

// A design of several sheets: the given sheets, then an ordinary sheet with a
// wire that must never become part of a symbol's drawing.
std::string Design(const std::string& sheets)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<TavroSheets>\n" + sheets +
           Sheet("Tavro", "<NAME>Лист 1</NAME><WIRE a='" + P(0, 0) + "' b='" + P(100, 0) + "'/>") +
           "</TavroSheets>\n";
}

// The outline used by most tests: a body from (1.5, 1.5) to (61.5, 41.5), its
// pins 1.5 units off the 5-unit grid; a hidden power pin (itself further off
// the grid) comes first and must not set the alignment.
std::string OffGridOutline()
{
    return RectXml(1.5, 1.5, 61.5, 41.5) + PinXml(30.7, 20.7, CDrawPin::DIR_RIGHT, CDrawPin::SHAPE_POWER) +
           PinXml(61.5, 11.5, CDrawPin::DIR_LEFT) + PinXml(61.5, 21.5, CDrawPin::DIR_LEFT) +
           PinXml(1.5, 21.5, CDrawPin::DIR_RIGHT);
}

std::string OffGridDesign() { return Design(Sheet("HierarchicalSymbol", OffGridOutline())); }

template <class Drawing>
std::vector<CDoublePoint> PinPoints(const Drawing& drawing)
{
    std::vector<CDoublePoint> out;
    for (const auto& object : drawing)
        if (object->GetKind() == KIND_PIN)
            out.push_back(object->a);
    return out;
}

bool OnGrid(double v) { return std::fabs(v / 5 - std::round(v / 5)) < 1e-9; }

class HierarchicalSymbolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program registers the symbol families at start; so do the tests.
        RegisterPinObjects(CObjectFactory::Get());
        RegisterHierarchicalSymbolObjects(CObjectFactory::Get());
        RegisterSymbolLibrary(CObjectFactory::Get());
    }
    void SetUp() override { s.design.path = dir.Path("top.dsn"); }

    // A symbol of the test sheet (not in its list) with the file loaded.
    std::unique_ptr<CDrawHierarchicalSymbol> Loaded(const wxString& path, CDoublePoint at = {100, 100})
    {
        auto symbol = std::make_unique<CDrawHierarchicalSymbol>(&s.sheet);
        symbol->a = at;
        EXPECT_TRUE(symbol->LoadDesignFile(path));
        return symbol;
    }

    // Reads one element as the sheet reader does.
    std::unique_ptr<CDrawHierarchicalSymbol> Read(const std::string& xml)
    {
        std::unique_ptr<CDrawingObject> object = ReadXml(xml, &s.sheet);
        auto* symbol = dynamic_cast<CDrawHierarchicalSymbol*>(object.get());
        EXPECT_NE(symbol, nullptr) << xml;
        if (!symbol)
            return nullptr;
        object.release();
        return std::unique_ptr<CDrawHierarchicalSymbol>(symbol);
    }

    TempDir dir;
    TestSheet s;
};

// ---- the object ------------------------------------------------------------------------------

TEST_F(HierarchicalSymbolTest, NewSymbol)
{
    CDrawHierarchicalSymbol symbol(&s.sheet);
    EXPECT_EQ(symbol.GetKind(), 141);
    EXPECT_EQ(symbol.GetToolCommandId(), DocumentedCommandId(ID_TOOL_HIERARCHICAL_SYMBOL));
    EXPECT_EQ(symbol.GetContextMenuId(), pelmar::res::kHierarchicalContextMenu);
    EXPECT_EQ(symbol.GetSymbolId(), 0);
    EXPECT_EQ(symbol.GetOrientation(), 0);
    EXPECT_TRUE(symbol.GetFileName().empty());
    EXPECT_FALSE(symbol.IsLoaded());
    EXPECT_TRUE(symbol.GetDrawingObjects().empty());
    EXPECT_FALSE(symbol.GetDrawingExtent().IsValid());
    ASSERT_GE(symbol.GetFieldCount(), 2);
    EXPECT_EQ(symbol.GetFields()[0].value, wxS("H?"));
    EXPECT_EQ(symbol.GetFields()[0].description, wxS("Ref"));
    EXPECT_POINT(symbol.GetFields()[0].pos, CDoublePoint(-10, 10));
}

TEST_F(HierarchicalSymbolTest, FactoryKnowsBothSpellings)
{
    for (const wxString& name : {wxString(wxS("HIERARCHICAL_SYMBOL")), wxString(wxS("HIERACHICAL_SYMBOL"))}) {
        auto object = CObjectFactory::Get().CreateByName(name, &s.sheet);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->GetKind(), KIND_HIERARCHICAL_SYMBOL);
    }
}

// ---- loading the drawing -------------------------------------------------------------------

TEST_F(HierarchicalSymbolTest, LoadTakesTheSymbolSheetOnly)
{
    const wxString path = dir.Write("sub/s.dsn", OffGridDesign());
    pelmar::MessageCapture capture;
    auto symbol = Loaded(path);
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_TRUE(symbol->IsLoaded());
    EXPECT_EQ(symbol->GetFileName(), path);
    // The rectangle and the four pins, no wire of the design's own sheet.
    EXPECT_EQ(KindsOf(symbol->GetDrawingObjects()),
              (std::vector<int>{KIND_RECTANGLE, KIND_PIN, KIND_PIN, KIND_PIN, KIND_PIN}));
    for (const auto& object : symbol->GetDrawingObjects())
        EXPECT_EQ(object->GetSheet(), &s.sheet);
    EXPECT_FALSE(symbol->IsUndefined());
    // Field 1 names the design.
    const CDrawMethodField& design = symbol->GetFields()[1];
    EXPECT_EQ(design.description, wxS("Design"));
    EXPECT_EQ(design.value, wxS("s.dsn"));
    EXPECT_EQ(design.type, 0);
    EXPECT_EQ(design.show, 0);
}

TEST_F(HierarchicalSymbolTest, BoxOnTheGrid)
{
    const struct {
        const char* what;
        std::string content;
        CDoublePoint extent;
        CDoublePoint firstA;  // point a of the first object after the move
    } cases[] = {
        // Pins 1.5 off the grid: the box keeps that offset.
        {"pins off grid", OffGridOutline(), {-60, -40}, {-60, -40}},
        // No pin: the box grows one step where the drawing passes a grid line.
        {"no pins", RectXml(2, 2, 62.2, 41), {-65, -45}, {-63, -43}},
        // The largest corner starts at (0, 0), so a drawing at negative
        // coordinates keeps its place.
        {"negative", RectXml(-40, -30, -10, -10), {-40, -30}, {-40, -30}},
        // The first ordinary pin sets the alignment even when it is not the first object.
        {"pin second", RectXml(0, 0, 40, 30) + PinXml(41, 12, CDrawPin::DIR_LEFT), {-45, -35}, {-41, -32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.Write("box.dsn", Design(Sheet("HierarchicalSymbol", c.content)));
        auto symbol = Loaded(path);
        EXPECT_POINT(symbol->GetDrawingExtent(), c.extent);
        ASSERT_FALSE(symbol->GetDrawingObjects().empty());
        EXPECT_POINT(symbol->GetDrawingObjects().front()->a, c.firstA);
    }
}

TEST_F(HierarchicalSymbolTest, PinsOfPlacedCopiesFallOnTheGrid)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    auto symbol = Loaded(path);
    // Moved so that the box's largest corner is (0, 0): the ordinary pins lie
    // on grid points of the drawing.
    const std::vector<CDoublePoint> pins = PinPoints(symbol->GetDrawingObjects());
    ASSERT_EQ(pins.size(), 4u);
    EXPECT_POINT(pins[1], CDoublePoint(0, -30));
    EXPECT_POINT(pins[2], CDoublePoint(0, -20));
    EXPECT_POINT(pins[3], CDoublePoint(-60, -20));
    // Placed at a grid point, every connection point is a grid point.
    symbol->a = CDoublePoint(100, 100);
    const std::vector<CDoublePoint> points = ConnectionPoints(*symbol);
    ASSERT_EQ(points.size(), 3u);  // the hidden power pin is none
    for (const CDoublePoint& p : points)
        EXPECT_TRUE(OnGrid(p.x) && OnGrid(p.y)) << p.x << ", " << p.y;
    EXPECT_POINT(symbol->b, CDoublePoint(40, 60));
}

TEST_F(HierarchicalSymbolTest, TheLastSymbolSheetWins)
{
    const wxString path = dir.Write(
        "two.dsn", Design(Sheet("HierarchicalSymbol", RectXml(0, 0, 20, 20)) +
                          Sheet("HierarchicalSymbol", RectXml(0, 0, 40, 30) + PinXml(40, 10, CDrawPin::DIR_LEFT))));
    auto symbol = Loaded(path);
    EXPECT_EQ(KindsOf(symbol->GetDrawingObjects()), (std::vector<int>{KIND_RECTANGLE, KIND_PIN}));
    EXPECT_POINT(symbol->GetDrawingExtent(), CDoublePoint(-40, -30));
}

TEST_F(HierarchicalSymbolTest, OldSheetNameLoads)
{
    const wxString path = dir.Write("old.dsn", Design(Sheet("HierachicalSymbol", OffGridOutline())));
    auto symbol = Loaded(path);
    EXPECT_EQ(symbol->GetDrawingObjects().size(), 5u);
    EXPECT_POINT(symbol->GetDrawingExtent(), CDoublePoint(-60, -40));
}

TEST_F(HierarchicalSymbolTest, FailedLoadsShowAPlaceholder)
{
    const std::string noRoot = "<?xml version='1.0'?>\n" + Sheet("Tavro", RectXml(0, 0, 40, 30));
    const struct {
        const char* what;
        std::string file;     // written when not empty
        std::string content;
        std::string message;  // expected text
        long flags;
    } cases[] = {
        {"missing file", "", "", "File not found: ", MB_OK},
        {"a folder", "folder.dsn/", "", "File not found: ", MB_OK},
        {"single-sheet design", "single.dsn", noRoot, "Нет элемента-подсхемы в этом файле", MB_ICONEXCLAMATION},
        {"no symbol sheet", "plain.dsn", Design(""), "Нет элемента-подсхемы в этом файле", MB_ICONEXCLAMATION},
        {"empty symbol sheet", "empty.dsn", Design(Sheet("HierarchicalSymbol", "<NAME>x</NAME>")),
         "Нет элемента-подсхемы в этом файле", MB_ICONEXCLAMATION},
        {"empty file", "nothing.dsn", " ", "Нет элемента-подсхемы в этом файле", MB_ICONEXCLAMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString path = dir.Path("missing.dsn");
        if (!c.file.empty() && c.file.back() == '/') {
            path = dir.Path(c.file.substr(0, c.file.size() - 1));
            std::filesystem::create_directories(Str(path));
        } else if (!c.file.empty()) {
            path = dir.Write(c.file, c.content);
        }
        CDrawHierarchicalSymbol symbol(&s.sheet);
        symbol.a = CDoublePoint(100, 100);
        pelmar::MessageCapture capture;
        EXPECT_FALSE(symbol.LoadDesignFile(path));
        ASSERT_EQ(capture.Messages().size(), 1u);
        const std::string text = Str(capture.Messages()[0].text);
        EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
        if (c.flags == MB_OK) {
            EXPECT_EQ(text, "File not found: " + Str(path));
        }
        EXPECT_EQ(capture.Messages()[0].flags, c.flags);
        EXPECT_TRUE(symbol.IsLoaded());
        EXPECT_POINT(symbol.GetDrawingExtent(), CDoublePoint(-50, -50));
        EXPECT_TRUE(symbol.GetFileName().empty());  // a failed load does not take the path
        EXPECT_TRUE(symbol.IsUndefined());
        // The box is the 10 mm square from a, and it is painted as a thin black rectangle.
        SymbolDrawingView drawing;
        CDoublePoint extent;
        EXPECT_TRUE(symbol.GetDrawing(drawing, extent));
        EXPECT_TRUE(drawing.empty());
        EXPECT_POINT(symbol.b, CDoublePoint(50, 50));
        const Painted painted = Paint(symbol, PAINT_NORMAL);
        const std::vector<DrawRecord> rects = painted.Of(DrawRecord::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        const std::vector<CPoint>& corners = rects[0].points;
        ASSERT_EQ(corners.size(), 2u);
        EXPECT_EQ(std::min(corners[0].x, corners[1].x), 50);
        EXPECT_EQ(std::max(corners[0].x, corners[1].x), 100);
        EXPECT_EQ(std::min(corners[0].y, corners[1].y), 50);
        EXPECT_EQ(std::max(corners[0].y, corners[1].y), 100);
        EXPECT_EQ(rects[0].pen.colour, 0u);
        EXPECT_TRUE(rects[0].pen.dashes.empty());
        EXPECT_EQ(rects[0].brush.kind, DeviceBrush::Null);
        // Nothing is tried again.
        EXPECT_EQ(capture.Messages().size(), 1u);
    }
}

TEST_F(HierarchicalSymbolTest, AFailedLoadNowLeavesTheUnscaledPlaceholder)
{
    // The lazy load: fails on first use, b = a + (-50, -50) unscaled, false;
    // the next call reports the placeholder scaled, true.
    std::unique_ptr<CDrawHierarchicalSymbol> symbol = Read(
        "<HIERARCHICAL_SYMBOL pos='" + P(100, 100) + "' rotate='2' scale_x='2' scale_y='3' file='gone.dsn'/>");
    ASSERT_TRUE(symbol);
    pelmar::MessageCapture capture;
    SymbolDrawingView drawing;
    CDoublePoint extent;
    EXPECT_FALSE(symbol->GetDrawing(drawing, extent));
    EXPECT_POINT(symbol->b, CDoublePoint(50, 50));
    EXPECT_TRUE(symbol->GetDrawing(drawing, extent));
    EXPECT_POINT(extent, CDoublePoint(-100, -150));
    EXPECT_POINT(symbol->b, CDoublePoint(-50, 0));  // swapped for orientation 2
    EXPECT_EQ(capture.Messages().size(), 1u);
}

TEST_F(HierarchicalSymbolTest, AFailedLoadKeepsTheDrawingItHad)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    auto symbol = Loaded(path);
    const std::vector<CDrawingObject*> before = ObserversOf(symbol->GetDrawingObjects());
    const CDoublePoint extent = symbol->GetDrawingExtent();
    pelmar::MessageCapture capture;
    EXPECT_FALSE(symbol->LoadDesignFile(dir.Path("gone.dsn")));
    EXPECT_EQ(ObserversOf(symbol->GetDrawingObjects()), before);
    EXPECT_EQ(symbol->GetFileName(), path);
    // With its box: the pins stay where they were.
    EXPECT_POINT(symbol->GetDrawingExtent(), extent);
    EXPECT_FALSE(extent == CDoublePoint(-50, -50)) << "not the placeholder's";
}

TEST_F(HierarchicalSymbolTest, XmlErrorsReachTheCallerButNotThePainter)
{
    const std::string head = "<?xml version='1.0'?>\n<TavroSheets>\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        // The sheet reader is done; the error lies outside it.
        {"after the symbol sheet", head + Sheet("HierarchicalSymbol", OffGridOutline()) + "<Tavro><WIRE>"},
        // Inside the symbol sheet: cut short, or a closing tag that does not match.
        {"cut inside the symbol sheet", head + "<HierarchicalSymbol>" + RectXml(0, 0, 40, 30) + "<PIN pos='1"},
        {"mismatch inside the symbol sheet",
         head + "<HierarchicalSymbol>" + RectXml(0, 0, 40, 30) + "<PIN></WRONG></HierarchicalSymbol></TavroSheets>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.Write("broken.dsn", c.text);
        {
            // The caller gets the error; the drawing stays as it was.
            const wxString good = dir.Write("good.dsn", OffGridDesign());
            auto symbol = Loaded(good);
            const std::vector<CDrawingObject*> before = ObserversOf(symbol->GetDrawingObjects());
            pelmar::MessageCapture capture;
            EXPECT_THROW(symbol->LoadDesignFile(path), CXMLException);
            EXPECT_EQ(ObserversOf(symbol->GetDrawingObjects()), before);
            EXPECT_EQ(symbol->GetFileName(), good);
            EXPECT_TRUE(capture.Messages().empty());
        }
        // Painting loads lazily: the error is reported once and the symbol
        // shows the placeholder.
        std::unique_ptr<CDrawHierarchicalSymbol> symbol =
            Read("<HIERARCHICAL_SYMBOL pos='" + P(100, 100) + "' file='broken.dsn'/>");
        ASSERT_TRUE(symbol);
        pelmar::MessageCapture capture;
        Painted painted;
        EXPECT_NO_THROW(painted = Paint(*symbol, PAINT_NORMAL));
        EXPECT_NO_THROW(Paint(*symbol, PAINT_NORMAL));
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_NE(Str(capture.Messages()[0].text).find("XML"), std::string::npos);
        EXPECT_EQ(capture.Messages()[0].flags, MB_ICONEXCLAMATION);
        EXPECT_TRUE(symbol->IsUndefined());
        EXPECT_POINT(symbol->GetDrawingExtent(), CDoublePoint(-50, -50));
        EXPECT_EQ(painted.Of(DrawRecord::Rectangle).size(), 1u);
    }
}

TEST_F(HierarchicalSymbolTest, TruncatedSymbolSheetNeverCrashes)
{
    // Cut at every few bytes: whatever part is left, loading either reads a
    // drawing, fails with a message, or throws the reader's error.
    const std::string full = OffGridDesign();
    for (size_t cut = 0; cut < full.size(); cut += 7) {
        const wxString path = dir.Write("cut.dsn", full.substr(0, cut));
        CDrawHierarchicalSymbol symbol(&s.sheet);
        pelmar::MessageCapture capture;
        bool loaded = false;
        try {
            loaded = symbol.LoadDesignFile(path);
        } catch (const CXMLException&) {
            continue;
        }
        if (!loaded) {
            EXPECT_POINT(symbol.GetDrawingExtent(), CDoublePoint(-50, -50));
        } else {
            EXPECT_FALSE(symbol.GetDrawingObjects().empty());
        }
    }
}

// ---- the element ----------------------------------------------------------------------------------

TEST_F(HierarchicalSymbolTest, ElementLayout)
{
    const wxString path = dir.Write("sub/s.dsn", OffGridDesign());
    auto symbol = Loaded(path, CDoublePoint(100, 50));
    symbol->SetOrientation(5);
    symbol->SetCanScale(true);
    symbol->SetScale(1.5, 2);
    symbol->GetFields()[0].value = wxS("H3 & <x>");
    const std::string xml = ElementOf(*symbol);
    EXPECT_EQ(xml.rfind("<HIERARCHICAL_SYMBOL pos='20.00000,10.00000' rotate='5' can_scale='1' "
                        "scale_x='1.500000000000e+00' scale_y='2.000000000000e+00' file='sub/s.dsn'>",
                        0),
              0u)
        << xml;
    // Field 1, the design name, is written empty.
    EXPECT_NE(xml.find("<FIELD type='0' description='Ref' value='H3 &amp; &lt;x&gt;' show='1' pos='-2.00000,2.00000'"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<FIELD type='0' description='Design' value='' show='0'"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("s.dsn'", xml.find("<FIELD")), std::string::npos) << xml;
}

TEST_F(HierarchicalSymbolTest, ElementRoundTrip)
{
    const wxString path = dir.Write("sub/s.dsn", OffGridDesign());
    auto symbol = Loaded(path, CDoublePoint(100, 50));
    symbol->SetOrientation(6);
    symbol->SetScale(2, 0.5);
    symbol->GetFields()[0].value = wxS("H7");
    symbol->GetFields().push_back({4, wxS("Model"), wxS("amp"), 1, CDoublePoint(5, 30)});
    const std::string xml = ElementOf(*symbol);

    std::unique_ptr<CDrawHierarchicalSymbol> back = Read(xml);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsLoaded());  // not opened while reading
    EXPECT_EQ(back->placing, 0);
    EXPECT_POINT(back->a, CDoublePoint(100, 50));
    EXPECT_EQ(back->GetOrientation(), 6);
    EXPECT_DOUBLE_EQ(back->GetScaleX(), 2);
    EXPECT_DOUBLE_EQ(back->GetScaleY(), 0.5);
    EXPECT_EQ(back->GetFileName(), path);
    ASSERT_EQ(back->GetFieldCount(), 4);
    EXPECT_EQ(back->GetFields()[0], symbol->GetFields()[0]);
    EXPECT_EQ(back->GetFields()[3], symbol->GetFields()[3]);
    // The design name is empty until the file is loaded, then it is the file's name again.
    EXPECT_EQ(back->GetFields()[1].value, wxS(""));
    EXPECT_EQ(back->GetFields()[1].description, wxS("Design"));
    SymbolDrawingView drawing;
    CDoublePoint extent;
    EXPECT_TRUE(back->GetDrawing(drawing, extent));
    EXPECT_EQ(back->GetFields()[1].value, wxS("s.dsn"));
    EXPECT_EQ(ElementOf(*back), xml);
}

TEST_F(HierarchicalSymbolTest, ElementWithoutFieldsKeepsTheNewSymbolsFields)
{
    std::unique_ptr<CDrawHierarchicalSymbol> symbol = Read("<HIERARCHICAL_SYMBOL file='x.dsn'/>");
    ASSERT_TRUE(symbol);
    const CDrawHierarchicalSymbol fresh(&s.sheet);
    EXPECT_EQ(symbol->GetFields(), fresh.GetFields());
    EXPECT_EQ(symbol->GetOrientation(), 0);
    EXPECT_DOUBLE_EQ(symbol->GetScaleX(), 1.0);
    // Fewer FIELD children cut the vector.
    symbol = Read("<HIERARCHICAL_SYMBOL file='x.dsn'><FIELD description='Ref' value='H9' show='1'/>"
                  "</HIERARCHICAL_SYMBOL>");
    ASSERT_TRUE(symbol);
    ASSERT_EQ(symbol->GetFieldCount(), 1);
    EXPECT_EQ(symbol->GetFields()[0].value, wxS("H9"));
}

TEST_F(HierarchicalSymbolTest, RelativePathFollowsTheDesign)
{
    // Saved as dir/top.dsn with the sub-design in dir/sub: stored as "sub/s.dsn".
    const wxString first = dir.Write("one/sub/s.dsn", OffGridDesign());
    s.design.path = dir.Path("one/top.dsn");
    auto symbol = Loaded(first);
    const std::string xml = ElementOf(*symbol);
    EXPECT_NE(xml.find("file='sub/s.dsn'"), std::string::npos) << xml;

    // The same design opened from another folder finds the sub-design there.
    const wxString second = dir.Write("two/sub/s.dsn", Design(Sheet("HierarchicalSymbol", RectXml(0, 0, 20, 20))));
    s.design.path = dir.Path("two/top.dsn");
    for (const std::string stored : {"sub/s.dsn", "sub\\s.dsn", "./sub/s.dsn"}) {
        SCOPED_TRACE(stored);
        std::string moved = xml;
        moved.replace(moved.find("sub/s.dsn"), 9, stored);
        std::unique_ptr<CDrawHierarchicalSymbol> back = Read(moved);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetFileName(), second);
        pelmar::MessageCapture capture;
        EXPECT_FALSE(back->IsUndefined());
        EXPECT_TRUE(capture.Messages().empty());
        EXPECT_POINT(back->GetDrawingExtent(), CDoublePoint(-20, -20));
    }

    // A design never saved keeps the absolute path.
    s.design.path.clear();
    EXPECT_NE(ElementOf(*symbol).find("file='" + Str(first) + "'"), std::string::npos);
}

// The working directory while this lives.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const wxString& folder) : m_kept(wxGetCwd()) { EXPECT_TRUE(wxSetWorkingDirectory(folder)); }
    ~WorkingDirectory() { wxSetWorkingDirectory(m_kept); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    wxString m_kept;
};

// A design opened by a path relative to the working directory (as a command
// line gives it) and saved into another folder writes its sub-design's name
// for the folder it is saved in, and opens from there with its sub-design.
TEST_F(HierarchicalSymbolTest, ADesignOpenedByARelativePathWritesItsSubDesignForWhereItIsSaved)
{
    dir.Write("one/sub/s.dsn", OffGridDesign());
    dir.Write("one/top.dsn", Design(Sheet("Tavro", NestedXml("sub/s.dsn"))));
    const struct {
        const char* cwd;
        const char* opened;
    } cases[] = {{"", "one/top.dsn"}, {"", "./one/top.dsn"}, {"one", "top.dsn"}, {"one/sub", "../top.dsn"}};
    const wxString saved = dir.Path("two/top.dsn");
    wxFileName::Mkdir(dir.Path("two"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        {
            const WorkingDirectory cwd(dir.Path(c.cwd));
            TestDesign design;
            ASSERT_EQ(design.LoadDesignFile(wxString::FromUTF8(c.opened)), CTavrinMultiDoc::READ_OK);
            ASSERT_TRUE(design.SaveDesignFile(saved));
        }
        const std::string written = ReadBytes(saved);
        EXPECT_NE(written.find("file='../one/sub/s.dsn'"), std::string::npos) << written;

        TestDesign again;
        ASSERT_EQ(again.LoadDesignFile(saved), CTavrinMultiDoc::READ_OK);
        CDrawHierarchicalSymbol* symbol = nullptr;
        for (int i = 0; i < again.GetSheetCount(); ++i)
            for (CDrawingObject* object : again.GetSheet(i)->GetObjects())
                if (auto* found = dynamic_cast<CDrawHierarchicalSymbol*>(object))
                    symbol = found;
        ASSERT_NE(symbol, nullptr);
        EXPECT_FALSE(symbol->IsUndefined()) << "the sub-design was not found from the new folder";
    }
}

TEST_F(HierarchicalSymbolTest, DesignNameTakesEitherSeparator)
{
    const wxString path = dir.Write("sub/s.dsn", OffGridDesign());
    auto symbol = Loaded(path);
    EXPECT_EQ(symbol->GetFields()[1].value, wxS("s.dsn"));
    EXPECT_EQ(CTavrinDoc::GetFileTitle(wxS("C:\\a\\sub\\t.dsn")), wxS("t.dsn"));
}

TEST_F(HierarchicalSymbolTest, SheetElementReadsTheOldElementName)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    const std::string element = "<HIERACHICAL_SYMBOL pos='" + P(100, 100) + "' file='s.dsn'></HIERACHICAL_SYMBOL>";
    const std::string text = "<?xml version='1.0'?>\n<Tavro>" + element + "</Tavro>";
    xml_test::XmlInput input(text);
    CXMLReader& reader = input.Reader();
    CTavrinDoc::ObjectVector objects;
    ASSERT_TRUE(s.sheet.ReadXml(reader, false, objects, false, false));
    ASSERT_EQ(objects.size(), 1u);
    auto* symbol = dynamic_cast<CDrawHierarchicalSymbol*>(objects[0].get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetFileName(), path);
    EXPECT_EQ(ElementOf(*symbol).rfind("<HIERARCHICAL_SYMBOL ", 0), 0u);
}

// ---- copies, commands and services ------------------------------------------------------

TEST_F(HierarchicalSymbolTest, CloneShowsTheSameDrawingWithoutReadingItAgain)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    auto symbol = Loaded(path);
    symbol->SetOrientation(3);
    symbol->SetScale(2, 3);
    symbol->SetCanScale(true);
    symbol->GetFields()[0].value = wxS("H4");
    symbol->placing = 1;
    CDrawingObject* made = symbol->Clone();
    ASSERT_TRUE(s.sheet.Contains(made));  // the sheet took it
    auto* copy = dynamic_cast<CDrawHierarchicalSymbol*>(made);
    ASSERT_NE(copy, nullptr);
    // Its own copy of the drawing, made without the file: an undo or redo that
    // brings a copy back reads nothing again.
    ASSERT_TRUE(wxRemoveFile(path));
    EXPECT_TRUE(copy->IsLoaded());
    EXPECT_EQ(copy->GetFileName(), path);
    EXPECT_POINT(copy->a, symbol->a);
    EXPECT_POINT(copy->b, symbol->b);
    EXPECT_EQ(copy->placing, 1);
    EXPECT_EQ(copy->GetOrientation(), 3);
    EXPECT_TRUE(copy->CanScale());
    EXPECT_DOUBLE_EQ(copy->GetScaleX(), 2);
    EXPECT_DOUBLE_EQ(copy->GetScaleY(), 3);
    EXPECT_EQ(copy->GetFields(), symbol->GetFields());
    pelmar::MessageCapture capture;
    EXPECT_FALSE(copy->IsUndefined());
    EXPECT_TRUE(capture.Messages().empty());
    ASSERT_EQ(copy->GetDrawingObjects().size(), symbol->GetDrawingObjects().size());
    EXPECT_NE(copy->GetDrawingObjects().front(), symbol->GetDrawingObjects().front());
    EXPECT_POINT(copy->GetDrawingExtent(), symbol->GetDrawingExtent());
    EXPECT_EQ(ConnectionPoints(*copy), ConnectionPoints(*symbol));
}

TEST_F(HierarchicalSymbolTest, DeleteDrawingForgetsTheLoad)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    auto symbol = Loaded(path);
    symbol->DeleteDrawing();
    EXPECT_FALSE(symbol->IsLoaded());
    EXPECT_TRUE(symbol->GetDrawingObjects().empty());
    EXPECT_FALSE(symbol->IsUndefined());  // loads again
    EXPECT_EQ(symbol->GetDrawingObjects().size(), 5u);
}

TEST_F(HierarchicalSymbolTest, ChooseFileLoadsTheChosenDesign)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    wxString answer;
    int asked = 0;
    CFakeEditor editor;
    editor.chooseFile = [&](const CEditorServices::FileRequest& request) {
        ++asked;
        EXPECT_FALSE(request.save);
        EXPECT_EQ(request.extension, wxS("dsn"));
        return answer;
    };
    pelmar::MessageCapture capture;

    CDrawHierarchicalSymbol cancelled(&s.sheet);
    EXPECT_FALSE(cancelled.ChooseFile());
    EXPECT_FALSE(cancelled.IsLoaded());

    answer = dir.Path("gone.dsn");
    CDrawHierarchicalSymbol missing(&s.sheet);
    EXPECT_FALSE(missing.ChooseFile());
    EXPECT_EQ(capture.Messages().size(), 1u);

    answer = path;
    CDrawHierarchicalSymbol chosen(&s.sheet);
    EXPECT_TRUE(chosen.ChooseFile());
    EXPECT_EQ(chosen.GetFileName(), path);
    EXPECT_EQ(chosen.GetDrawingObjects().size(), 5u);
    EXPECT_EQ(asked, 3);
}

TEST_F(HierarchicalSymbolTest, ContextCommands)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    std::vector<wxString> opened;
    CFakeEditor editor;
    editor.openDocument = [&](const wxString& file) { opened.push_back(file); };
    auto symbol = Loaded(path);
    ConnectionPoints(*symbol);  // measured once, as painting does: b is in place

    symbol->OnContextCommand(CDrawHierarchicalSymbol::kOpenCommand, CDoublePoint(0, 0));
    EXPECT_EQ(opened, std::vector<wxString>{path});

    // "Update" reads the file again as it is now, and repaints the old and the new box.
    dir.Write("s.dsn",
              Design(Sheet("HierarchicalSymbol", RectXml(0, 0, 20, 20) + PinXml(20, 5, CDrawPin::DIR_LEFT))));
    RepaintRecorder repaints(s.design);
    symbol->OnContextCommand(CDrawHierarchicalSymbol::kUpdateCommand, CDoublePoint(0, 0));
    EXPECT_EQ(symbol->GetDrawingObjects().size(), 2u);
    EXPECT_POINT(symbol->GetDrawingExtent(), CDoublePoint(-20, -20));
    EXPECT_POINT(symbol->b, CDoublePoint(80, 80));
    const auto& rects = repaints.Rects();
    auto repainted = [&rects](double l, double t, double r, double b) {
        return std::any_of(rects.begin(), rects.end(), [&](const RepaintRecorder::Rect& x) {
            return x.left == l && x.top == t && x.right == r && x.bottom == b;
        });
    };
    EXPECT_TRUE(repainted(40, 60, 100, 100));  // the old box
    EXPECT_TRUE(repainted(80, 80, 100, 100));  // the new one
    EXPECT_EQ(ConnectionPoints(*symbol), (std::vector<CDoublePoint>{CDoublePoint(100, 85)}));
}

TEST_F(HierarchicalSymbolTest, PanelServices)
{
    int attached = 0, detached = 0;
    CDrawingObject* seen = nullptr;
    CFakeEditor editor;
    editor.attachPanel = [&](CTavrinDoc* sheet, CDrawingObject& symbol, CEditorServices::Panel panel) {
        EXPECT_EQ(sheet, &s.sheet);
        EXPECT_EQ(panel, CEditorServices::Panel::Properties);
        seen = &symbol;
        ++attached;
    };
    editor.detachPanel = [&](CDrawingObject&) { ++detached; };
    CDrawHierarchicalSymbol symbol(&s.sheet);
    symbol.ShowProperties(0);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(seen, &symbol);
    symbol.EndEdit();
    EXPECT_EQ(detached, 1);
}

// ---- geometry of placed symbols ----------------------------------------------------------------

TEST_F(HierarchicalSymbolTest, ConnectionPointsFollowTurns)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    const struct {
        const char* what;
        std::vector<int> modes;
    } cases[] = {
        {"ccw", {TRANSFORM_ROTATE_CCW}},
        {"cw", {TRANSFORM_ROTATE_CW}},
        {"mirror", {TRANSFORM_MIRROR}},
        {"cw, mirror", {TRANSFORM_ROTATE_CW, TRANSFORM_MIRROR}},
        {"mirror, ccw, ccw", {TRANSFORM_MIRROR, TRANSFORM_ROTATE_CCW, TRANSFORM_ROTATE_CCW}},
    };
    const CDoublePoint centre(130, 85);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto symbol = Loaded(path, CDoublePoint(100, 100));
        symbol->SetScale(1, 2);
        std::vector<CDoublePoint> expected = ConnectionPoints(*symbol);
        ASSERT_EQ(expected.size(), 3u);
        for (int mode : c.modes) {
            symbol->Transform(centre.x, centre.y, mode, false);
            for (CDoublePoint& p : expected)
                p = CDrawingObject::TransformPoint(p, centre.x, centre.y, mode);
        }
        const std::vector<CDoublePoint> points = ConnectionPoints(*symbol);
        ASSERT_EQ(points.size(), expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_POINT(points[i], expected[i]);
        // Picking maps back through the same box: each pin is hit where it is.
        for (const CDoublePoint& p : points)
            EXPECT_EQ(symbol->Distance(p), 0.0) << p.x << ", " << p.y;
    }
}

TEST_F(HierarchicalSymbolTest, PlacingDropsCopiesThatLoadTheirOwnDrawing)
{
    const wxString path = dir.Write("s.dsn", OffGridDesign());
    auto* tool = new CDrawHierarchicalSymbol(&s.sheet);
    ASSERT_TRUE(tool->LoadDesignFile(path));
    s.sheet.SelectTool(std::unique_ptr<CDrawingObject>(tool));
    s.sheet.ToolMouseMove(CDoublePoint(200, 100), CDoublePoint(200, 100));
    s.sheet.ToolLButtonDown(CDoublePoint(200, 100), CDoublePoint(200, 100));
    const std::vector<CDrawingObject*> placed = s.ObjectsOfKind(KIND_HIERARCHICAL_SYMBOL);
    ASSERT_EQ(placed.size(), 1u);
    auto* copy = dynamic_cast<CDrawHierarchicalSymbol*>(placed[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT(copy->a, CDoublePoint(200, 100));
    EXPECT_EQ(ConnectionPoints(*copy),
              (std::vector<CDoublePoint>{CDoublePoint(200, 70), CDoublePoint(200, 80), CDoublePoint(140, 80)}));
    s.sheet.SelectTool(nullptr);
}

// ---- designs that would contain themselves ------------------------------------------------------

TEST_F(HierarchicalSymbolTest, ADesignCannotContainItself)
{
    const std::string refused = "Схема не может включать саму себя: ";
    const std::string outline = RectXml(0, 0, 60, 40) + PinXml(60, 10, CDrawPin::DIR_LEFT);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, nested file (empty: none)
        std::string start;     // the file the symbol on the sheet loads
        bool startRefused;     // refused at once (the design holding the sheet)
        std::string loopFile;  // the file named in the message
    };
    const Case cases[] = {
        {"file includes itself", {{"a.dsn", "a.dsn"}}, "a.dsn", false, "a.dsn"},
        {"two files include each other", {{"a.dsn", "b.dsn"}, {"b.dsn", "a.dsn"}}, "a.dsn", false, "a.dsn"},
        {"three files in a ring", {{"a.dsn", "sub/b.dsn"}, {"sub/b.dsn", "../c.dsn"}, {"c.dsn", "./a.dsn"}},
         "a.dsn", false, "a.dsn"},
        {"sub-design includes the design", {{"a.dsn", "top.dsn"}, {"top.dsn", "a.dsn"}}, "a.dsn", false, "top.dsn"},
        {"design includes itself", {{"top.dsn", ""}}, "top.dsn", true, "top.dsn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        s.design.path = folder.Path("top.dsn");
        for (const auto& [name, nested] : c.files) {
            const std::string content = nested.empty() ? outline : outline + NestedXml(nested);
            folder.Write(name, Design(Sheet("HierarchicalSymbol", content)));
        }
        CDrawHierarchicalSymbol symbol(&s.sheet);
        symbol.a = CDoublePoint(100, 100);
        pelmar::MessageCapture capture;
        EXPECT_EQ(symbol.LoadDesignFile(folder.Path(c.start)), !c.startRefused);
        if (!c.startRefused) {
            EXPECT_TRUE(capture.Messages().empty());
            // Painting paints the nested symbols, which load their files in turn
            // until one would load a file of its own chain.
            Paint(symbol, PAINT_NORMAL);
            Paint(symbol, PAINT_NORMAL);
        }
        ASSERT_EQ(capture.Messages().size(), 1u);
        std::string text = Str(capture.Messages()[0].text);
        EXPECT_EQ(text.rfind(refused, 0), 0u) << text;
        const std::filesystem::path named(text.substr(refused.size()));
        EXPECT_EQ(std::filesystem::weakly_canonical(named).string(),
                  std::filesystem::weakly_canonical(Str(folder.Path(c.loopFile))).string());
        EXPECT_EQ(capture.Messages()[0].flags, MB_ICONEXCLAMATION);
        if (c.startRefused) {
            EXPECT_POINT(symbol.GetDrawingExtent(), CDoublePoint(-50, -50));
            EXPECT_TRUE(symbol.IsUndefined());
        }
    }
}

TEST_F(HierarchicalSymbolTest, NestedSymbolsResolveAgainstTheirOwnDesign)
{
    // a/a.dsn holds a symbol of "../b/b.dsn", written against a/a.dsn; the
    // design holding the top symbol lies elsewhere.
    const std::string outline = RectXml(0, 0, 60, 40) + PinXml(60, 10, CDrawPin::DIR_LEFT);
    dir.Write("lib/a/a.dsn", Design(Sheet("HierarchicalSymbol", outline + NestedXml("../b/b.dsn"))));
    const wxString b = dir.Write("lib/b/b.dsn", Design(Sheet("HierarchicalSymbol", RectXml(0, 0, 20, 20))));
    s.design.path = dir.Path("top.dsn");
    auto symbol = Loaded(dir.Path("lib/a/a.dsn"));
    CDrawHierarchicalSymbol* nested = nullptr;
    for (CDrawingObject* object : symbol->GetDrawingObjects())
        if (object->GetKind() == KIND_HIERARCHICAL_SYMBOL)
            nested = dynamic_cast<CDrawHierarchicalSymbol*>(object);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetFileName(), b);
    pelmar::MessageCapture capture;
    Paint(*symbol, PAINT_NORMAL);
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_TRUE(nested->IsLoaded());
    EXPECT_FALSE(nested->IsUndefined());
}

TEST_F(HierarchicalSymbolTest, TheSameSubDesignTwiceIsNoLoop)
{
    // Two symbols of one sub-design side by side in a drawing are fine.
    const std::string outline = RectXml(0, 0, 60, 40) + PinXml(60, 10, CDrawPin::DIR_LEFT);
    const std::string twice = outline + NestedXml("b.dsn", 10, 10) + NestedXml("b.dsn", 40, 10);
    dir.Write("a.dsn", Design(Sheet("HierarchicalSymbol", twice)));
    dir.Write("b.dsn", Design(Sheet("HierarchicalSymbol", RectXml(0, 0, 10, 10))));
    auto symbol = Loaded(dir.Path("a.dsn"));
    pelmar::MessageCapture capture;
    Paint(*symbol, PAINT_NORMAL);
    EXPECT_TRUE(capture.Messages().empty());
    int loaded = 0;
    for (CDrawingObject* object : symbol->GetDrawingObjects())
        if (auto* nested = dynamic_cast<CDrawHierarchicalSymbol*>(object))
            loaded += nested->IsLoaded() && !nested->IsUndefined() ? 1 : 0;
    EXPECT_EQ(loaded, 2);
}

// The sub-design files of an open design, walked again as the checks before
// every output and every autosave tick walk them: a file whose time and size
// stay is not read again (its bytes replaced behind the program's back with
// time and size kept change nothing), one whose time changed is, and what it
// names now is walked into, a cycle back to it ending the walk.
TEST_F(HierarchicalSymbolTest, TheSubDesignWalkReadsAFileAgainOnlyWhenItChanged)
{
    const std::string outline = RectXml(0, 0, 60, 40) + PinXml(60, 10, CDrawPin::DIR_LEFT);
    const wxString top = dir.Write("top.dsn", Design(Sheet("HierarchicalSymbol", outline + NestedXml("a.dsn"))));
    const wxString a = dir.Write("a.dsn", Design(Sheet("HierarchicalSymbol", outline + NestedXml("b.dsn"))));
    const wxString b = dir.Write("b.dsn", Design(Sheet("HierarchicalSymbol", RectXml(0, 0, 20, 20))));
    const wxString c = dir.Write("c.dsn", Design(Sheet("HierarchicalSymbol", outline + NestedXml("a.dsn"))));
    CTavrinMultiDoc design;
    ASSERT_EQ(design.LoadDesignFile(top), CTavrinMultiDoc::READ_OK);
    CSubDesignFiles walk;
    const auto walked = [&] {
        std::vector<wxString> files;
        walk.Add(design, top, files);
        return files;
    };
    ASSERT_EQ(walked(), (std::vector<wxString>{a, b}));

    // a.dsn now names c.dsn, its time and size as they were.
    struct stat before {};
    ASSERT_EQ(stat(a.fn_str(), &before), 0);
    WriteBytes(a, Design(Sheet("HierarchicalSymbol", outline + NestedXml("c.dsn"))));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, a.fn_str(), times, 0), 0);
    struct stat replaced {};
    ASSERT_EQ(stat(a.fn_str(), &replaced), 0);
    ASSERT_EQ(replaced.st_size, before.st_size) << "the two names differ in length";
    EXPECT_EQ(walked(), (std::vector<wxString>{a, b})) << "an unchanged file was read again";

    // Its time moves: read again, c.dsn walked into, its way back to a.dsn
    // ending the walk.
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, before.st_mtim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, a.fn_str(), later, 0), 0);
    EXPECT_EQ(walked(), (std::vector<wxString>{a, c, a})) << "a changed file was not read again";
}

}  // namespace
