#pragma once
// Small designs for the connectivity, rules-check and annotation tests:
// definitions with named, numbered and typed pins, placing them with a
// reference, wires, labels, power objects, junctions and no-connect markers,
// sub-design files with a hierarchical-symbol sheet, and a readable form of
// the nets (each net as the set of what it holds).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "netlist/NetList.h"
#include "objects/DrawJunction.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawPower.h"
#include "objects/DrawSquare.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinHierarchicalDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/SymbolLibrary.h"


namespace netlist_test {

inline std::string Str(const wxString& s) { return std::string(s.utf8_str()); }
inline wxString W(const char* s) { return wxString::FromUTF8(s); }

struct Pin {
    double x, y;  // in the drawing; the largest corner of the body is (0, 0)
    const char* number;
    const char* name = "";
    int elec = CDrawPin::ELEC_PASSIVE;
    int shape = CDrawPin::SHAPE_NORMAL;
    int part = 0;
};

struct Definition {
    const char* name = "RES";
    const char* prefix = "R?";
    std::vector<Pin> pins = {{-50, -10, "1"}, {0, -10, "2"}};
    int partsPerPackage = 1;
    bool perPart = false;
};

// Adds the definition to the sheet's table; returns its id.
inline short Define(CTavrinDoc& sheet, const Definition& spec)
{
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = W(spec.name);
    symbol->m_reference = W(spec.prefix);
    symbol->SetPartsPerPackage(static_cast<BYTE>(spec.partsPerPackage));
    symbol->SetSheet(&sheet);
    std::vector<SymbolDrawing> drawings;
    const int count = spec.perPart ? spec.partsPerPackage : 1;
    for (int part = 0; part < count; ++part) {
        SymbolDrawing drawing;
        auto* body = new CDrawSquare(&sheet, KIND_RECTANGLE);
        body->a = CDoublePoint(-40, -20);
        body->b = CDoublePoint(-10, 0);
        body->placing = 0;
        drawing.emplace_back(body);
        for (const Pin& p : spec.pins) {
            if (spec.perPart && p.part != part)
                continue;
            auto* pin = new CDrawPin(&sheet);
            pin->a = CDoublePoint(p.x, p.y);
            pin->SetNumber(W(p.number));
            pin->SetPinName(W(p.name));
            pin->SetElectricalType(p.elec);
            pin->SetShape(p.shape);
            pin->SetPart(spec.perPart ? 0 : p.part);
            pin->SetDirection(p.x < -20 ? CDrawPin::DIR_RIGHT : CDrawPin::DIR_LEFT);
            pin->SetLength(10);
            pin->SetShow(0);
            pin->placing = 0;
            pin->UpdateBox();
            drawing.emplace_back(pin);
        }
        drawings.push_back(std::move(drawing));
    }
    symbol->SetPartDrawings(std::move(drawings), spec.perPart);
    return ListOfSymbols::AddSymbol(sheet.GetOptions(), symbol, -1);
}

// Puts a placed symbol down with a at (x, y) and the given reference and part.
inline CDrawMethod* PutDown(CTavrinDoc& sheet, std::unique_ptr<CDrawMethod> symbol, double x, double y,
                            const char* reference, int part = 0)
{
    symbol->placing = 0;
    symbol->Offset(x - symbol->a.x, y - symbol->a.y);
    CDrawMethod* placed = sheet.Add(std::move(symbol));
    if (part != 0)
        placed->SetPart(part);
    if (reference)
        placed->GetFields()[0].value = W(reference);
    placed->LayoutFields();
    return placed;
}

// Places definition id with a at (x, y) and the given reference and part.
inline CDrawMethod* Place(CTavrinDoc& sheet, short id, double x, double y, const char* reference, int part = 0)
{
    return PutDown(sheet, std::make_unique<CDrawMethod>(&sheet, id, 0), x, y, reference, part);
}

// The connection points of a symbol (visible pins, drawing order).
inline std::vector<CDoublePoint> Pins(CDrawingObject* symbol)
{
    std::vector<CDoublePoint> points;
    symbol->ForEachConnectionPoint([&](const CDoublePoint& p) { points.push_back(p); });
    return points;
}

inline CDrawLine* Wire(CTavrinDoc& sheet, CDoublePoint from, CDoublePoint to)
{
    auto wire = std::make_unique<CDrawLine>(&sheet, KIND_WIRE);
    wire->a = from;
    wire->b = to;
    wire->placing = 0;
    return sheet.Add(std::move(wire));
}

inline CDrawLabel* Label(CTavrinDoc& sheet, CDoublePoint at, const char* text)
{
    auto label = std::make_unique<CDrawLabel>(&sheet);
    label->SetText(W(text));
    label->SetPinPoint(at);
    label->placing = 0;
    return sheet.Add(std::move(label));
}

inline CDrawPower* Power(CTavrinDoc& sheet, CDoublePoint at, const char* text, int shape = CDrawPower::SHAPE_BAR)
{
    auto power = std::make_unique<CDrawPower>(&sheet);
    power->SetText(W(text));
    power->SetShape(shape);
    power->a = power->b = at;
    power->placing = 0;
    return sheet.Add(std::move(power));
}

template <class T>
T* PointObject(CTavrinDoc& sheet, CDoublePoint at)
{
    auto object = std::make_unique<T>(&sheet);
    object->a = object->b = at;
    object->placing = 0;
    return sheet.Add(std::move(object));
}
inline CDrawJunction* Junction(CTavrinDoc& sheet, CDoublePoint at) { return PointObject<CDrawJunction>(sheet, at); }
inline CDrawNoConnect* NoConnect(CTavrinDoc& sheet, CDoublePoint at) { return PointObject<CDrawNoConnect>(sheet, at); }

// A readable name of what a node stands for: "R1.2" for a pin, "L:A" for a
// label, "P:GND" for a power object (equal names on a sheet are one net
// anyway), "W(x,y)-(x,y)" for a wire, "J(x,y)" for
// a junction, "X(x,y)" for a no-connect marker. Join nodes have none.
inline std::string Describe(const CNetNode& node)
{
    auto at = [](const CDoublePoint& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; };
    if (node.owner)
        return Str(node.designator) + "." + Str(node.pinNumber);
    if (!node.object)
        return {};
    switch (node.object->GetKind()) {
    case KIND_LABEL:
        return "L:" + Str(node.name);
    case KIND_POWER:
        return "P:" + Str(node.name);
    case KIND_WIRE:
        return "W" + at(node.object->a) + "-" + at(node.object->b);
    case KIND_JUNCTION:
        return "J" + at(node.point);
    case KIND_NOCONNECT:
        return "X" + at(node.point);
    default:
        return "?";
    }
}

using NetSet = std::set<std::string>;

// Every net as the set of its described nodes (symbol pins and named nodes
// only when pinsAndNamesOnly), the nets as a set: the partition without its
// numbering.
inline std::set<NetSet> Partition(const CNetList& nets, bool pinsAndNamesOnly = false)
{
    std::set<NetSet> out;
    for (const auto& [number, nodes] : nets.GetNets()) {
        NetSet net;
        for (const CNetNode& node : nodes) {
            if (pinsAndNamesOnly && !node.owner && node.name.empty())
                continue;
            const std::string d = Describe(node);
            if (!d.empty())
                net.insert(d);
        }
        if (!net.empty())
            out.insert(net);
    }
    return out;
}

// The net that holds the described node: its number and name; 0 and "" when none.
struct NetOf {
    int number = 0;
    std::string name;
};
inline NetOf FindNet(const CNetList& nets, const std::string& description)
{
    for (const auto& [number, nodes] : nets.GetNets())
        for (const CNetNode& node : nodes)
            if (Describe(node) == description)
                return {number, Str(nets.GetNetName(number))};
    return {};
}

class NetlistTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterSymbolLibrary(CObjectFactory::Get());
    }
    pelmar::MessageCapture messages;
};

// A test on a new design of one sheet, the plain two-pin definition (res)
// defined on it, and a folder for the files the test writes.
class NetlistSheetTest : public NetlistTest {
protected:
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);
    short res = Define(sheet, Definition{});
    TempFolder folder;
};

// A design file holding one ordinary sheet (filled by fill) and a
// hierarchical-symbol sheet with the given pins (name = number), written to
// path. The pins stand on the symbol's left edge, 20 units apart.
template <class Fill>
bool WriteSubDesign(const wxString& path, const std::vector<const char*>& pinNames, Fill&& fill)
{
    CTavrinMultiDoc design;
    fill(*design.GetSheet(0));
    CTavrinDoc* symbolSheet = design.InsertSheet(1, std::make_unique<CTavrinHierarchicalDoc>(&design));
    auto body = std::make_unique<CDrawSquare>(symbolSheet, KIND_RECTANGLE);
    body->a = CDoublePoint(100, 100);
    body->b = CDoublePoint(160, 100 + 20.0 * static_cast<double>(pinNames.size()));
    body->placing = 0;
    symbolSheet->Add(std::move(body));
    double y = 110;
    for (const char* name : pinNames) {
        auto pin = std::make_unique<CDrawPin>(symbolSheet);
        pin->a = CDoublePoint(80, y);
        pin->SetPinName(W(name));
        pin->SetNumber(W(name));
        pin->SetDirection(CDrawPin::DIR_RIGHT);
        pin->SetLength(20);
        pin->placing = 0;
        pin->UpdateBox();
        symbolSheet->Add(std::move(pin));
        y += 20;
    }
    return design.SaveDesignFile(path);
}

// A hierarchical symbol for the design file, placed with a at (x, y) and the
// reference ref.
inline CDrawHierarchicalSymbol* PlaceSubDesign(CTavrinDoc& sheet, const wxString& path, double x, double y,
                                               const char* ref)
{
    auto symbol = std::make_unique<CDrawHierarchicalSymbol>(&sheet);
    symbol->LoadDesignFile(path);
    symbol->placing = 0;
    symbol->Offset(x - symbol->a.x, y - symbol->a.y);
    symbol->GetFields()[0].value = W(ref);
    CDrawHierarchicalSymbol* placed = sheet.Add(std::move(symbol));
    placed->LayoutFields();
    return placed;
}

// The whole of a file, as bytes; empty when it cannot be read.
inline std::string ReadText(const wxString& path)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace netlist_test
