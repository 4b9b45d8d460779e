#include "SymbolDesignSupport.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "objects/DrawJunction.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawPower.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/MethodTestSupport.h"
#include "symbols/SymbolLibrary.h"

namespace {

using method_test::Attribute;

struct PinSpec {
    double x, y;
    int direction;
    const char* name;
    const char* number;
    int part = 0;
    int shape = CDrawPin::SHAPE_NORMAL;
    int show = CDrawPin::SHOW_NUMBER;
    int length = 20;
};

CDrawPin* MakePin(CTavrinDoc* sheet, const PinSpec& p)
{
    auto* pin = new CDrawPin(sheet);
    pin->a = CDoublePoint(p.x, p.y);
    pin->SetDirection(p.direction);
    pin->SetPinName(wxString::FromUTF8(p.name));
    pin->SetNumber(wxString::FromUTF8(p.number));
    pin->SetPart(p.part);
    pin->SetShape(p.shape);
    pin->SetShow(p.show);
    pin->SetLength(p.length);
    pin->SetElectricalType(CDrawPin::ELEC_PASSIVE);
    pin->placing = 0;
    pin->UpdateBox();
    return pin;
}

// A placed shape of that class and kind from (x1, y1) to (x2, y2).
template <class Shape>
CDrawingObject* MakeShape(CTavrinDoc* sheet, int kind, double x1, double y1, double x2, double y2)
{
    auto* shape = new Shape(sheet, kind);
    shape->a = CDoublePoint(x1, y1);
    shape->b = CDoublePoint(x2, y2);
    shape->placing = 0;
    return shape;
}

CDrawingObject* MakeLine(CTavrinDoc* sheet, double x1, double y1, double x2, double y2)
{
    return MakeShape<CDrawLine>(sheet, KIND_LINE, x1, y1, x2, y2);
}

CDrawingObject* MakeRect(CTavrinDoc* sheet, double x1, double y1, double x2, double y2)
{
    return MakeShape<CDrawSquare>(sheet, KIND_RECTANGLE, x1, y1, x2, y2);
}

CDesignFileSymbol* NewDefinition(CTavrinDoc* sheet, const char* name, const char* prefix, const char* description)
{
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = wxString::FromUTF8(name);
    symbol->m_reference = wxString::FromUTF8(prefix);
    symbol->m_description = wxString::FromUTF8(description);
    symbol->SetSheet(sheet);
    return symbol;
}

void SetDrawing(CDesignFileSymbol* symbol, SymbolDrawing drawing)
{
    std::vector<SymbolDrawing> drawings;
    drawings.push_back(std::move(drawing));
    symbol->SetPartDrawings(std::move(drawings), false);
}

// The op amp's element line names its eight pins in pin-number order; a pin
// of a part that is not placed has no net, so it gets a node of its own.
constexpr const char* kOpAmpTemplate =
    "X$(ref) ?(connected(1),%(1),?(not_connected(1),%(1),$(ref)_1)) ?(connected(2),%(2),?(not_connected(2),%(2),$(ref)_2)) "
    "?(connected(3),%(3),?(not_connected(3),%(3),$(ref)_3)) ?(connected(4),%(4),?(not_connected(4),%(4),$(ref)_4)) "
    "?(connected(5),%(5),?(not_connected(5),%(5),$(ref)_5)) ?(connected(6),%(6),?(not_connected(6),%(6),$(ref)_6)) "
    "?(connected(7),%(7),?(not_connected(7),%(7),$(ref)_7)) ?(connected(8),%(8),?(not_connected(8),%(8),$(ref)_8)) LM358";

// Its behavioural model: each amplifier a gain of 100,000 whose output
// saturates smoothly at +-10 V behind 100 ohms; every pin has a path to ground,
// so open inputs and unused supply pins leave the circuit solvable.
constexpr const char* kOpAmpModel =
    ".subckt LM358_HALF inp inn out\n"
    "Rin inp inn 1Meg\n"
    "Rbp inp 0 1G\n"
    "Rbn inn 0 1G\n"
    "B1 mid 0 V=10*tanh(1e4*V(inp,inn))\n"
    "Rout mid out 100\n"
    ".ends LM358_HALF\n"
    ".subckt LM358 1 2 3 4 5 6 7 8\n"
    "Rsup 8 4 100k\n"
    "Rbp 8 0 1G\n"
    "Rbn 4 0 1G\n"
    "XA 3 2 1 LM358_HALF\n"
    "XB 5 6 7 LM358_HALF\n"
    ".ends LM358";

// Two-pin parts name the node of each pin's own net, as the starter library's
// do: a pin that meets nothing keeps a node of its own (a part left unwired
// stands apart in the deck instead of being shorted to ground), and a pin
// that meets only a label of the sub-design's pins keeps that net.
constexpr const char* kResistorTemplate = "R$(refnum) %(1) %(2) $(Value)";
constexpr const char* kCapacitorTemplate = "C$(refnum) %(1) %(2) $(Value)";
constexpr const char* kSourceTemplate = "V$(refnum) %(1) %(2) $(Value)";

// A dual op amp: one drawing shared by both parts, pins per part, and the
// supply pins as hidden power pins of part A.
short AddOpAmp(CTavrinDoc* sheet)
{
    CDesignFileSymbol* symbol = NewDefinition(sheet, "LM358", "DA?", "Dual op amp");
    symbol->SetPartsPerPackage(2);
    symbol->m_attributes = {Attribute("Package", "SO-8", SHOW_HIDE_VALUE),
                            Attribute("$$SPICE", kOpAmpTemplate, SHOW_NEVER),
                            Attribute("$$SPICE_PROLOG", kOpAmpModel, SHOW_NEVER)};
    SymbolDrawing drawing;
    auto* body = new CDrawPolygon(sheet);
    body->a = CDoublePoint(-80, -80);
    body->SetVertices({{0, 0, 0, 0}, {0, 80, 0, 0}, {60, 40, 0, 0}, {0, 0, 0, 0}});
    body->placing = 0;
    drawing.emplace_back(body);
    const char* numbers[2][3] = {{"3", "2", "1"}, {"5", "6", "7"}};
    for (int part = 0; part < 2; ++part) {
        drawing.emplace_back(MakePin(sheet, {-100, -60, CDrawPin::DIR_RIGHT, "+", numbers[part][0], part,
                                          CDrawPin::SHAPE_NORMAL, CDrawPin::SHOW_NAME | CDrawPin::SHOW_NUMBER}));
        drawing.emplace_back(MakePin(sheet, {-100, -20, CDrawPin::DIR_RIGHT, "-", numbers[part][1], part,
                                          CDrawPin::SHAPE_NORMAL, CDrawPin::SHOW_NAME | CDrawPin::SHOW_NUMBER}));
        drawing.emplace_back(MakePin(sheet, {0, -40, CDrawPin::DIR_LEFT, "OUT", numbers[part][2], part}));
    }
    drawing.emplace_back(MakePin(sheet, {-60, -90, CDrawPin::DIR_DOWN, "V+", "8", 0, CDrawPin::SHAPE_POWER,
                                      CDrawPin::SHOW_NUMBER, 20}));
    drawing.emplace_back(MakePin(sheet, {-60, 10, CDrawPin::DIR_UP, "V-", "4", 0, CDrawPin::SHAPE_POWER,
                                      CDrawPin::SHOW_NUMBER, 20}));
    SetDrawing(symbol, std::move(drawing));
    return ListOfSymbols::AddSymbol(sheet->GetOptions(), symbol, -1);
}

short AddResistor(CTavrinDoc* sheet)
{
    CDesignFileSymbol* symbol = NewDefinition(sheet, "RES", "R?", "Resistor");
    symbol->m_attributes = {Attribute("Value", "10k", SHOW_VALUE_ONLY), Attribute("Package", "0805", SHOW_HIDE_VALUE),
                            Attribute("$$SPICE", kResistorTemplate, SHOW_NEVER)};
    SetDrawing(symbol, MakeSymbolDrawing(MakeRect(sheet, -40, -5, -10, 5),
                                         MakePin(sheet, {-50, 0, CDrawPin::DIR_RIGHT, "1", "1", 0,
                                                         CDrawPin::SHAPE_NORMAL, 0, 10}),
                                         MakePin(sheet, {0, 0, CDrawPin::DIR_LEFT, "2", "2", 0,
                                                         CDrawPin::SHAPE_NORMAL, 0, 10})));
    return ListOfSymbols::AddSymbol(sheet->GetOptions(), symbol, -1);
}

short AddCapacitor(CTavrinDoc* sheet)
{
    CDesignFileSymbol* symbol = NewDefinition(sheet, "CAP", "C?", "Capacitor");
    symbol->m_attributes = {Attribute("Value", "100n", SHOW_NAME_VALUE),
                            Attribute("$$SPICE", kCapacitorTemplate, SHOW_NEVER)};
    SetDrawing(symbol, MakeSymbolDrawing(
                           MakeLine(sheet, -28, -10, -28, 10), MakeLine(sheet, -22, -10, -22, 10),
                           MakePin(sheet, {-50, 0, CDrawPin::DIR_RIGHT, "1", "1", 0, CDrawPin::SHAPE_NORMAL, 0, 22}),
                           MakePin(sheet, {0, 0, CDrawPin::DIR_LEFT, "2", "2", 0, CDrawPin::SHAPE_NORMAL, 0, 22})));
    return ListOfSymbols::AddSymbol(sheet->GetOptions(), symbol, -1);
}

// A voltage source: a circle between pin 1 (+, at the top) and pin 2.
short AddSource(CTavrinDoc* sheet, const char* name, const char* description, const char* value)
{
    CDesignFileSymbol* symbol = NewDefinition(sheet, name, "G?", description);
    symbol->m_attributes = {Attribute("Value", value, SHOW_VALUE_ONLY),
                            Attribute("$$SPICE", kSourceTemplate, SHOW_NEVER)};
    auto* circle = new CDrawSquare(sheet, KIND_ELLIPSE);
    circle->a = CDoublePoint(-15, -40);
    circle->b = CDoublePoint(15, -10);
    circle->placing = 0;
    SetDrawing(symbol, MakeSymbolDrawing(
                           circle, MakeLine(sheet, -4, -33, 4, -33), MakeLine(sheet, 0, -37, 0, -29),
                           MakePin(sheet, {0, -50, CDrawPin::DIR_DOWN, "+", "1", 0, CDrawPin::SHAPE_NORMAL, 0, 10}),
                           MakePin(sheet, {0, 0, CDrawPin::DIR_UP, "-", "2", 0, CDrawPin::SHAPE_NORMAL, 0, 10})));
    return ListOfSymbols::AddSymbol(sheet->GetOptions(), symbol, -1);
}

// A sine source for the amplifier's input.
short AddSineSource(CTavrinDoc* sheet)
{
    return AddSource(sheet, "VSIN", "Sine voltage source", "DC 0 AC 1 SIN(0 0.1 1k)");
}

// An n-p-n transistor: collector (1) above, base (2) on the left, emitter (3)
// below, with its Gummel-Poon model (saturation current and current gain
// only, so a hand calculation of a stage comes out close) as a prolog.
constexpr const char* kTransistorTemplate = "Q$(refnum) %(1) %(2) %(3) KT315";
constexpr const char* kTransistorModel = ".model KT315 NPN(IS=1e-14 BF=100)";

short AddTransistor(CTavrinDoc* sheet)
{
    CDesignFileSymbol* symbol = NewDefinition(sheet, "KT315", "VT?", "NPN transistor");
    symbol->m_attributes = {Attribute("Package", "TO-92", SHOW_HIDE_VALUE),
                            Attribute("$$SPICE", kTransistorTemplate, SHOW_NEVER),
                            Attribute("$$SPICE_PROLOG", kTransistorModel, SHOW_NEVER)};
    auto* circle = new CDrawSquare(sheet, KIND_ELLIPSE);
    circle->a = CDoublePoint(-34, -28);
    circle->b = CDoublePoint(22, 28);
    circle->placing = 0;
    SetDrawing(symbol, MakeSymbolDrawing(
                           circle, MakeLine(sheet, -20, -18, -20, 18), MakeLine(sheet, -20, -8, 0, -25),
                           MakeLine(sheet, -20, 8, 0, 25), MakeLine(sheet, 0, 25, -9, 23), MakeLine(sheet, 0, 25, -4, 16),
                           MakePin(sheet, {0, -50, CDrawPin::DIR_DOWN, "C", "1", 0, CDrawPin::SHAPE_NORMAL, 0, 25}),
                           MakePin(sheet, {-50, 0, CDrawPin::DIR_RIGHT, "B", "2", 0, CDrawPin::SHAPE_NORMAL, 0, 30}),
                           MakePin(sheet, {0, 50, CDrawPin::DIR_UP, "E", "3", 0, CDrawPin::SHAPE_NORMAL, 0, 25})));
    return ListOfSymbols::AddSymbol(sheet->GetOptions(), symbol, -1);
}

// Places an instance with its anchor corner at (x, y).
CDrawMethod* Place(CTavrinDoc* sheet, short id, double x, double y, int orientation, int part = 0)
{
    auto* symbol = new CDrawMethod(sheet, id, orientation);
    symbol->placing = 0;
    symbol->Offset(x - symbol->a.x, y - symbol->a.y);
    sheet->Add(std::unique_ptr<CDrawingObject>(symbol));
    if (part != 0)
        symbol->SetPart(part);
    symbol->LayoutFields();
    return symbol;
}

std::vector<CDoublePoint> Pins(CDrawingObject* symbol)
{
    std::vector<CDoublePoint> points;
    symbol->ForEachConnectionPoint([&](const CDoublePoint& p) { points.push_back(p); });
    return points;
}

void Wire(CTavrinDoc* sheet, CDoublePoint from, CDoublePoint to, bool horizontalFirst = true)
{
    auto add = [&](CDoublePoint p, CDoublePoint q) {
        if (p == q)
            return;
        auto* w = new CDrawLine(sheet, KIND_WIRE);
        w->a = p;
        w->b = q;
        w->placing = 0;
        sheet->Add(std::unique_ptr<CDrawingObject>(w));
    };
    const CDoublePoint corner = horizontalFirst ? CDoublePoint(to.x, from.y) : CDoublePoint(from.x, to.y);
    add(from, corner);
    add(corner, to);
}

void SetUpSheet(CTavrinDoc* sheet, const wchar_t* name, const wchar_t* title)
{
    sheet->SetSheetName(name);
    CDesignDetails& details = sheet->GetDetails();
    details.SetSheetSize(1485, 1050);
    details.SetShowTitleBlock(true);
    details.SetTitle(title);
    details.SetAuthor(wxS("Петров А. В."));
    details.SetRevision(wxS("A"));
    details.SetOrganisation(wxS("Pelmar examples"));
    details.SetSheets(wxS("1"));
    details.SetDate(wxS("14 December 2026"));
    sheet->SetGrid(CGridSettings(50.0, 1));
    sheet->GetOptions().SetUnits(0);
    sheet->GetOptions().SetShowGrid(1);
}

// Places a part so that its connection point number pin lands on at, with
// its value when one is given, and numbers it.
CDrawMethod* PlacePinAt(CTavrinDoc* sheet, short id, int orientation, std::size_t pin, CDoublePoint at,
                        const char* value = nullptr)
{
    CDrawMethod* part = Place(sheet, id, 0, 0, orientation);
    const auto pins = Pins(part);
    part->Offset(at.x - pins[pin].x, at.y - pins[pin].y);
    if (value)
        for (CDrawMethodField& field : part->GetFields())
            if (field.description == wxS("Value"))
                field.value = wxString::FromUTF8(value);
    part->LayoutFields();
    part->AssignNextReference(1, true);
    return part;
}

// The distance between the lines of a part's fields, as the layout has it.
constexpr double kFieldLineStep = CDrawMethod::kFieldLineHeight + 2;

// The shown fields of the part, in the layout's order (the name first).
std::vector<int> ShownFields(const CDrawMethod* part)
{
    std::vector<int> shown;
    if (part->GetFieldCount() > 1 && !part->GetDisplayText(1).empty())
        shown.push_back(1);
    for (int i = 0; i < part->GetFieldCount(); ++i)
        if (i != 1 && !part->GetDisplayText(i).empty())
            shown.push_back(i);
    return shown;
}

// Stacks the shown fields one line under the other from (x, top), the top of
// the first line; the width of the widest.
double StackFields(CDrawMethod* part, double x, double top)
{
    double widest = 0;
    double baseline = top + CDrawMethod::kFieldLineHeight;
    for (int i : ShownFields(part)) {
        part->GetFields()[i].pos = CDoublePoint(x - part->a.x, baseline - part->a.y);
        double left, textTop, right, bottom;
        if (part->FieldTextBox(i, left, textTop, right, bottom))
            widest = std::max(widest, right - left);
        baseline += kFieldLineStep;
    }
    return widest;
}

// The height of the stack of the part's shown fields.
double FieldStackHeight(const CDrawMethod* part)
{
    const std::size_t lines = ShownFields(part).size();
    return lines ? static_cast<double>(lines) * kFieldLineStep - 2 : 0.0;
}

// The room between a part's fields and the wire through its pins, and
// between them and its box.
constexpr double kFieldsFromWire = 12;
constexpr double kFieldsFromBox = 5;

// Puts the fields of a part standing upright beside it, level with its
// middle, right or left of its box and of the wire through its pins, so that
// the wire runs past them instead of through them.
void FieldsBeside(CDrawMethod* part, bool right)
{
    const double wire = Pins(part).front().x;
    const double top = std::round((part->a.y + part->b.y) / 2 - FieldStackHeight(part) / 2);
    const double widest =
        StackFields(part, std::max(wire + kFieldsFromWire, std::max(part->a.x, part->b.x) + kFieldsFromBox), top);
    if (!right) {
        const double end = std::min(wire - kFieldsFromWire, std::min(part->a.x, part->b.x) - kFieldsFromBox);
        StackFields(part, std::floor(end - widest), top);
    }
}

// Puts the fields of a part lying level above its box, from a little right
// of its left end, clear of the wire along it and of what ends at its pins.
void FieldsAbove(CDrawMethod* part)
{
    const double top = std::min(part->a.y, part->b.y) - kFieldsFromBox - FieldStackHeight(part);
    StackFields(part, std::min(part->a.x, part->b.x) + kFieldsFromBox, top);
}

// A two-pin part standing upright with its upper pin at top, its fields to
// the right of its wire; its lower pin.
CDoublePoint PlaceUpright(CTavrinDoc* sheet, short id, CDoublePoint top, const char* value)
{
    CDrawMethod* part = PlacePinAt(sheet, id, 2, 0, top, value);
    auto pins = Pins(part);
    if (pins[1].y < pins[0].y)  // the first pin came out below: bring the other one up
        part->Offset(0, top.y - pins[1].y);
    FieldsBeside(part, true);
    pins = Pins(part);
    return pins[0].y > pins[1].y ? pins[0] : pins[1];
}

void Segment(CTavrinDoc* sheet, CDoublePoint from, CDoublePoint to)
{
    auto* w = new CDrawLine(sheet, KIND_WIRE);
    w->a = from;
    w->b = to;
    w->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(w));
}

// A transistor's base divider at x: the upper resistor from the supply rail
// (y 200) down to the base line (y 450), the lower one on to ground (y 700).
void BaseDivider(CTavrinDoc* sheet, short res, double x, const char* upper, const char* lower)
{
    const CDoublePoint top = PlaceUpright(sheet, res, CDoublePoint(x, 250), upper);
    Segment(sheet, CDoublePoint(x, 200), CDoublePoint(x, 250));
    Segment(sheet, top, CDoublePoint(x, 450));
    const CDoublePoint bottom = PlaceUpright(sheet, res, CDoublePoint(x, 550), lower);
    Segment(sheet, CDoublePoint(x, 450), CDoublePoint(x, 550));
    Segment(sheet, bottom, CDoublePoint(x, 700));
}

void Junction(CTavrinDoc* sheet, CDoublePoint at)
{
    auto* dot = new CDrawJunction(sheet);
    dot->a = dot->b = at;
    dot->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(dot));
}

void NetLabel(CTavrinDoc* sheet, CDoublePoint at, const char* name, int direction)
{
    auto* label = new CDrawLabel(sheet);
    label->a = at;
    label->SetText(wxString::FromUTF8(name));
    label->SetDirection(direction);
    label->SetPinPoint(label->a);
    label->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(label));
}

// Writes filter.dsn and the op amp design of that name beside it; the op amp
// design's path, empty on failure.
wxString WriteOpAmpDesign(const wxString& folder, const wxString& name, bool orientationRow)
{
    const wxString filterPath = folder + wxS("/filter.dsn");
    const wxString path = folder + wxS("/") + name;
    {
        TestDesign filter;
        BuildFilterDesign(filter);
        if (!filter.SaveDesignFile(filterPath))
            return wxString();
    }
    TestDesign design;
    BuildAmplifierWithSymbols(design, filterPath, orientationRow);
    return design.SaveDesignFile(path) ? path : wxString();
}

}  // namespace

wxString WriteSymbolDesigns(const wxString& folder)
{
    {
        TestDesign amplifier;
        BuildAmplifierStage(amplifier);
        if (!amplifier.SaveDesignFile(folder + wxS("/amplifier.dsn")))
            return wxString();
    }
    return WriteOpAmpDesign(folder, wxS("opamp.dsn"), false);
}

wxString WriteOrientationDesign(const wxString& folder)
{
    return WriteOpAmpDesign(folder, wxString::FromUTF8(kOrientationDesignName), true);
}

void RegisterSymbolsForTests()
{
    RegisterSymbolLibrary(CObjectFactory::Get());
}

void BuildFilterDesign(CTavrinMultiDoc& design)
{
    CTavrinDoc* filter = design.GetSheet(0);
    SetUpSheet(filter, L"Фильтр", L"RC-фильтр");
    const short r = AddResistor(filter);
    const short c = AddCapacitor(filter);
    CDrawMethod* r1 = Place(filter, r, 400, 300, 0);
    CDrawMethod* c1 = Place(filter, c, 600, 400, 2);
    r1->AssignNextReference(1, true);
    c1->AssignNextReference(1, true);
    FieldsAbove(r1);
    FieldsBeside(c1, false);  // R2 stands on its right
    const auto rp = Pins(r1);
    const auto cp = Pins(c1);
    const CDoublePoint top = cp[1].y < cp[0].y ? cp[1] : cp[0];
    const CDoublePoint bottom = cp[1].y < cp[0].y ? cp[0] : cp[1];
    Wire(filter, rp[1], top);

    // The filter meets its symbol's pins through names: the labels IN and OUT,
    // and the ground's supply name GND (which the simulator also takes for its
    // ground node, so the design's own decks have one). R2 bleeds the output
    // to ground, so the design simulated on its own has a path to ground from
    // every node.
    const CDoublePoint corner(top.x, rp[1].y), tap(top.x + 100, rp[1].y), outEnd(top.x + 200, rp[1].y);
    const CDoublePoint inEnd(rp[0].x - 50, rp[0].y);
    Segment(filter, inEnd, rp[0]);
    NetLabel(filter, inEnd, "IN", 2);
    Segment(filter, corner, tap);
    Segment(filter, tap, outEnd);
    NetLabel(filter, outEnd, "OUT", 3);
    const CDoublePoint r2 = PlaceUpright(filter, r, CDoublePoint(tap.x, top.y), "100k");
    Segment(filter, tap, CDoublePoint(tap.x, top.y));
    Junction(filter, corner);
    Junction(filter, tap);
    // The grounds hang a wire's length below the parts.
    for (const CDoublePoint& pin : {bottom, r2}) {
        const CDoublePoint at(pin.x, pin.y + 50);
        Segment(filter, pin, at);
        auto* ground = new CDrawPower(filter);
        ground->a = ground->b = at;
        ground->SetText(wxS("GND"));
        ground->SetShape(4);
        ground->SetDirection(1);
        ground->placing = 0;
        filter->Add(std::unique_ptr<CDrawingObject>(ground));
    }

    CTavrinDoc* symbolSheet = design.InsertSheet(1, std::make_unique<CTavrinHierarchicalDoc>(&design));
    symbolSheet->SetGrid(CGridSettings(50.0, 1));
    // A fixed date: a new sheet takes today's, which would make the example differ tomorrow.
    symbolSheet->GetDetails().SetDate(wxS("14 December 2026"));
    symbolSheet->Add(std::unique_ptr<CDrawingObject>(MakeRect(symbolSheet, 100, 100, 180, 160)));
    symbolSheet->Add(std::unique_ptr<CDrawPin>(MakePin(symbolSheet, {80, 120, CDrawPin::DIR_RIGHT, "IN", "1", 0, CDrawPin::SHAPE_NORMAL,
                                           CDrawPin::SHOW_NAME})));
    symbolSheet->Add(std::unique_ptr<CDrawPin>(MakePin(symbolSheet, {200, 120, CDrawPin::DIR_LEFT, "OUT", "2", 0, CDrawPin::SHAPE_NORMAL,
                                           CDrawPin::SHOW_NAME})));
    symbolSheet->Add(std::unique_ptr<CDrawPin>(MakePin(symbolSheet, {140, 180, CDrawPin::DIR_UP, "GND", "3", 0, CDrawPin::SHAPE_NORMAL,
                                           CDrawPin::SHOW_NAME})));
}

void BuildAmplifierWithSymbols(CTavrinMultiDoc& design, const wxString& filterPath, bool orientationRow)
{
    CTavrinDoc* sheet = design.GetSheet(0);
    SetUpSheet(sheet, L"Усилитель", L"Неинвертирующий усилитель");
    const short opamp = AddOpAmp(sheet);
    const short res = AddResistor(sheet);
    const short cap = AddCapacitor(sheet);

    // Both parts of one package; part A shows its supply pins.
    CDrawMethod* u1a = Place(sheet, opamp, 600, 400, 0);
    CDrawMethod* u1b = Place(sheet, opamp, 600, 750, 4, 1);
    u1a->SetShowPower(true);
    u1a->LayoutFields();
    u1a->AssignNextReference(1, true);
    u1b->AssignNextReference(1, true);

    // Feedback network around part A.
    CDrawMethod* rin = Place(sheet, res, 400, 470, 0);
    CDrawMethod* rf = Place(sheet, res, 600, 520, 0);
    CDrawMethod* rg = Place(sheet, res, 330, 540, 2);
    CDrawMethod* cin = Place(sheet, cap, 300, 340, 0);
    for (CDrawMethod* part : {rin, rf, rg, cin})
        part->AssignNextReference(1, true);
    FieldsAbove(rin);
    FieldsAbove(cin);
    FieldsBeside(rg, true);
    const auto a = Pins(u1a);    // +, -, OUT
    const auto pin = Pins(rin);
    const auto pf = Pins(rf);
    const auto pg = Pins(rg);
    const auto pc = Pins(cin);
    Wire(sheet, pc[1], a[0]);
    Wire(sheet, pin[1], a[1], false);
    Wire(sheet, pf[1], a[2], false);
    Wire(sheet, pin[1], pf[0]);
    Wire(sheet, pg[0], pin[0], false);
    // Rin's right pin meets the wires to the inverting input and to Rf.
    Junction(sheet, pin[1]);
    auto* ground = new CDrawPower(sheet);
    ground->a = ground->b = pg[1];
    ground->SetShape(4);
    ground->SetDirection(1);
    ground->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(ground));

    auto* in = new CDrawLabel(sheet);
    in->a = pc[0];
    in->SetText(wxS("IN"));
    in->SetDirection(2);
    in->SetPinPoint(in->a);
    in->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(in));

    // The resistor in all eight orientations, in a row along the bottom,
    // connected to nothing.
    for (int orientation = 0; orientationRow && orientation < 8; ++orientation) {
        CDrawMethod* r = Place(sheet, res, 200 + orientation * 120, 950, orientation);
        r->AssignNextReference(1, true);
        if (orientation % 2)
            r->GetFields()[2].show = 0;  // Value hidden on every other one
        r->LayoutFields();
    }

    // The output filter, drawn in its own design file.
    auto* filter = new CDrawHierarchicalSymbol(sheet);
    filter->LoadDesignFile(filterPath);
    filter->placing = 0;
    filter->Offset(1000 - filter->a.x, 450 - filter->a.y);
    filter->LayoutFields();
    sheet->Add(std::unique_ptr<CDrawingObject>(filter));
    filter->AssignNextReference(1, true);
    const auto f = Pins(filter);
    if (f.size() == 3) {  // IN, OUT, GND
        Wire(sheet, a[2], f[0]);
        // The output pin meets the feedback wire and the wire to the filter.
        Junction(sheet, a[2]);
        auto* filterGround = new CDrawPower(sheet);
        filterGround->a = filterGround->b = f[2];
        filterGround->SetShape(4);
        filterGround->SetDirection(1);
        filterGround->placing = 0;
        sheet->Add(std::unique_ptr<CDrawingObject>(filterGround));
    }

    auto* note = new CDrawText(sheet, KIND_TEXT);
    note->SetText(wxS("Ku = 1 + Rf/Rg"));
    note->a = CDoublePoint(250, 250);
    note->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(note));

    // The input signal, below the IN label and clear of the feedback network,
    // so the decks simulate the amplifier.
    CDrawMethod* source = Place(sheet, AddSineSource(sheet), 0, 0, 0);
    const auto sourcePins = Pins(source);
    source->Offset(pc[0].x - sourcePins[0].x, pc[0].y + 300 - sourcePins[0].y);
    source->LayoutFields();
    source->AssignNextReference(1, true);
    const auto ps = Pins(source);
    Wire(sheet, pc[0], ps[0]);
    auto* sourceGround = new CDrawPower(sheet);
    sourceGround->a = sourceGround->b = ps[1];
    sourceGround->SetShape(4);
    sourceGround->SetDirection(1);
    sourceGround->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(sourceGround));

    // A transient run long enough for two periods of the input.
    sheet->GetOptions().mTSTOP = 2e-3;
    sheet->GetOptions().mTSTEP = 1e-5;
}

namespace {

// A rail of wires from the first point through the others, one wire between
// each two.
void Rail(CTavrinDoc* sheet, std::initializer_list<CDoublePoint> points)
{
    const CDoublePoint* previous = nullptr;
    for (const CDoublePoint& p : points) {
        if (previous)
            Segment(sheet, *previous, p);
        previous = &p;
    }
}

CDrawPower* Supply(CTavrinDoc* sheet, CDoublePoint at, const char* name, int shape, int direction)
{
    auto* power = new CDrawPower(sheet);
    power->a = power->b = at;
    if (name)
        power->SetText(wxString::FromUTF8(name));
    power->SetShape(shape);
    power->SetDirection(direction);
    power->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(power));
    return power;
}

void Note(CTavrinDoc* sheet, CDoublePoint at, const wchar_t* text)
{
    auto* note = new CDrawText(sheet, KIND_TEXT);
    note->a = at;
    note->SetText(text);
    note->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(note));
}

// The output stage: an emitter follower between the same rails as the input
// stage's (VCC at y = 200, ground at y = 700), joined to them by the supply
// names; the label OUT brings the input stage's output. C3 passes it to the
// base, which the divider R6/R7 holds at half the supply; R8 in the emitter
// sets the current, and C4 passes the emitter's signal to the load R9, whose
// net the label LOAD names.
void BuildOutputStage(CTavrinDoc* sheet)
{
    const short res = AddResistor(sheet);
    const short cap = AddCapacitor(sheet);
    const short transistor = AddTransistor(sheet);
    using P = CDoublePoint;

    Rail(sheet, {P(200, 200), P(400, 200), P(600, 200)});
    Rail(sheet, {P(200, 700), P(400, 700), P(600, 700), P(800, 700)});

    // The input through C3 onto the base divider.
    NetLabel(sheet, P(200, 450), "OUT", 2);
    Segment(sheet, P(200, 450), P(250, 450));
    FieldsAbove(PlacePinAt(sheet, cap, 0, 0, P(250, 450), "10u"));
    Segment(sheet, P(300, 450), P(400, 450));
    BaseDivider(sheet, res, 400, "47k", "47k");

    // The follower: collector on the supply, R8 from the emitter to ground.
    PlacePinAt(sheet, transistor, 0, 1, P(550, 450));
    Segment(sheet, P(400, 450), P(550, 450));
    Segment(sheet, P(600, 200), P(600, 400));
    Segment(sheet, P(600, 500), P(600, 550));
    Segment(sheet, P(600, 550), P(600, 600));
    const P r8 = PlaceUpright(sheet, res, P(600, 600), "1k");
    Segment(sheet, r8, P(600, 700));

    // The emitter's signal through C4 into the load R9, below the wire so
    // that the wire clears the parts' names.
    Segment(sheet, P(600, 550), P(700, 550));
    FieldsAbove(PlacePinAt(sheet, cap, 0, 0, P(700, 550), "10u"));
    Segment(sheet, P(750, 550), P(800, 550));
    Segment(sheet, P(800, 550), P(800, 600));
    const P r9 = PlaceUpright(sheet, res, P(800, 600), "1k");
    Segment(sheet, r9, P(800, 700));
    Segment(sheet, P(800, 550), P(900, 550));
    NetLabel(sheet, P(900, 550), "LOAD", 3);

    for (const P& at : {P(400, 200), P(400, 450), P(400, 700), P(600, 550), P(600, 700), P(800, 550)})
        Junction(sheet, at);
    Supply(sheet, P(200, 200), "VCC", 0, 0);
    Supply(sheet, P(200, 700), nullptr, 4, 1);
    Note(sheet, P(220, 850), L"Выходной каскад: эмиттерный повторитель на нагрузку R9");
    Note(sheet, P(220, 900), L"Rвх = R6 || R7 || β (R8 || R9)");
}

}  // namespace

void BuildAmplifierStage(CTavrinMultiDoc& design)
{
    design.InsertSheet(0, nullptr);
    const wchar_t* names[] = {L"Входной каскад", L"Выходной каскад"};
    for (int i = 0; i < 2; ++i) {
        CTavrinDoc* sheet = design.GetSheet(i);
        SetUpSheet(sheet, names[i], L"Усилитель мощности НЧ");
        CDesignDetails& details = sheet->GetDetails();
        details.SetDocNumber(wxS("АБВГ.468714.001 Э3"));
        details.SetSheets(wxString::Format(wxS("%d"), i + 1));
        details.SetDate(wxS("14 December 2024"));
    }

    // The input stage: a common-emitter stage between the supply rail (VCC,
    // y = 200) and the ground rail (y = 700; the ground symbol names it, a
    // label would give the decks a vector the simulator does not have). The divider R1/R2 biases the
    // base, R4 in the emitter sets the gain against R3 in the collector and
    // the load R5; C1 and C2 pass the signal, G1 drives the input and G2 is
    // the 12 V supply at the rails' right ends.
    CTavrinDoc* sheet = design.GetSheet(0);
    const short res = AddResistor(sheet);
    const short cap = AddCapacitor(sheet);
    const short transistor = AddTransistor(sheet);
    const short sine = AddSineSource(sheet);
    const short supply = AddSource(sheet, "VDC", "DC voltage source", "DC 12");
    using P = CDoublePoint;

    for (const auto& [from, to] : {std::pair{P(200, 200), P(400, 200)}, {P(400, 200), P(600, 200)}, {P(600, 200), P(1000, 200)},
                                   {P(200, 700), P(250, 700)}, {P(250, 700), P(400, 700)}, {P(400, 700), P(600, 700)},
                                   {P(600, 700), P(800, 700)}, {P(800, 700), P(1000, 700)}})
        Segment(sheet, from, to);

    // The base divider on the first branch.
    BaseDivider(sheet, res, 400, "47k", "10k");

    // The transistor with its collector and emitter resistors on the second.
    const P rc = PlaceUpright(sheet, res, P(600, 250), "4.7k");
    Segment(sheet, P(600, 200), P(600, 250));
    const P re = PlaceUpright(sheet, res, P(600, 550), "1k");
    PlacePinAt(sheet, transistor, 0, 1, P(550, 450));
    Segment(sheet, P(400, 450), P(550, 450));
    Segment(sheet, rc, P(600, 350));
    Segment(sheet, P(600, 350), P(600, 400));
    Segment(sheet, P(600, 500), P(600, 550));
    Segment(sheet, re, P(600, 700));

    // The input: the sine source beside the divider, into the base through C1.
    FieldsAbove(PlacePinAt(sheet, cap, 0, 0, P(300, 450), "10u"));
    Segment(sheet, P(350, 450), P(400, 450));
    FieldsBeside(PlacePinAt(sheet, sine, 0, 0, P(250, 500)), false);  // the divider on its right
    Segment(sheet, P(250, 450), P(300, 450));
    Segment(sheet, P(250, 450), P(250, 500));
    Segment(sheet, P(250, 550), P(250, 700));
    NetLabel(sheet, P(250, 450), "IN", 2);

    // The output through C2 on the third: R5 holds it at ground's level, the
    // label OUT takes it to the output stage on the second sheet.
    Segment(sheet, P(600, 350), P(700, 350));
    FieldsAbove(PlacePinAt(sheet, cap, 0, 0, P(700, 350), "10u"));
    Segment(sheet, P(750, 350), P(800, 350));
    Segment(sheet, P(800, 350), P(900, 350));
    const P rl = PlaceUpright(sheet, res, P(800, 500), "10k");
    Segment(sheet, P(800, 350), P(800, 500));
    Segment(sheet, rl, P(800, 700));
    NetLabel(sheet, P(900, 350), "OUT", 3);

    // The supply across the rails' right ends.
    PlacePinAt(sheet, supply, 0, 0, P(1000, 425));
    Segment(sheet, P(1000, 200), P(1000, 425));
    Segment(sheet, P(1000, 475), P(1000, 700));

    for (const P& at : {P(400, 200), P(600, 200), P(250, 700), P(400, 700), P(600, 700), P(800, 700), P(400, 450),
                        P(600, 350), P(800, 350)})
        Junction(sheet, at);
    NetLabel(sheet, P(1000, 200), "VCC", 3);
    auto* power = new CDrawPower(sheet);
    power->a = power->b = P(200, 200);
    power->SetText(wxS("VCC"));
    power->SetShape(0);
    power->SetDirection(0);
    power->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(power));
    auto* ground = new CDrawPower(sheet);
    ground->a = ground->b = P(200, 700);
    ground->SetShape(4);
    ground->SetDirection(1);
    ground->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(ground));
    auto* note = new CDrawText(sheet, KIND_TEXT);
    note->a = P(220, 850);
    note->SetText(wxS("Входной каскад: питание 12 В"));
    note->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(note));
    auto* gain = new CDrawText(sheet, KIND_TEXT);
    gain->a = P(220, 900);
    gain->SetText(wxS("Ku = (R3 || R5 || Rвх) / R4"));
    gain->placing = 0;
    sheet->Add(std::unique_ptr<CDrawingObject>(gain));

    // A transient run of two periods of the 1 kHz input.
    sheet->GetOptions().mTSTOP = 2e-3;
    sheet->GetOptions().mTSTEP = 1e-5;

    BuildOutputStage(design.GetSheet(1));
    design.SetCurrentIndex(0);
}
