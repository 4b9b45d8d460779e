#pragma once
// Designs for the PCB netlist and parts-list tests: the small two-part
// example, a design with every case the board formats meet (labels across
// sheets, a sub-design used twice, supplies and hidden power pins, a package
// of two parts, a net of many pins) and generated designs of many parts.
#include "NetlistTestSupport.h"

#include <fstream>
#include <sstream>

namespace netlist_test {

// Adds an attribute field to a placed symbol.
inline void AddField(CDrawMethod* symbol, const char* description, const char* value)
{
    CDrawMethodField field;
    field.type = SHOW_VALUE_ONLY;
    field.description = W(description);
    field.value = W(value);
    symbol->GetFields().push_back(field);
}

inline CDrawMethod* PlacePart(CTavrinDoc& sheet, short id, double x, double y, const char* reference,
                              const char* name, const char* package, int part = 0)
{
    CDrawMethod* symbol = Place(sheet, id, x, y, reference, part);
    symbol->GetFields()[1].value = W(name);
    if (package)
        AddField(symbol, "Package", package);
    return symbol;
}

// R1 (R0805) and C1 (C0805), pins 1 on a net labelled IN, pins 2 on an
// unnamed net.
inline void MakeTwoPartExample(CTavrinMultiDoc& design)
{
    CTavrinDoc& sheet = *design.GetSheet(0);
    const short res = Define(sheet, Definition{});
    const short cap = Define(sheet, Definition{"CAP", "C?"});
    CDrawMethod* r1 = PlacePart(sheet, res, 100, 100, "R1", "10k", "R0805");
    CDrawMethod* c1 = PlacePart(sheet, cap, 100, 300, "C1", "1u", "C0805");
    Wire(sheet, Pins(r1)[0], Pins(c1)[0]);
    Wire(sheet, Pins(r1)[1], Pins(c1)[1]);
    Label(sheet, Pins(r1)[0], "IN");
}

inline const Definition& DualGate()
{
    static const Definition dual{"DUAL", "U?",
                                 {{-50, -10, "1", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 0},
                                  {0, -10, "2", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 0},
                                  {-50, -10, "6", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 1},
                                  {0, -10, "7", "", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_NORMAL, 1},
                                  {-20, -5, "8", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 0},
                                  {-20, -5, "4", "GND", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 0},
                                  {-20, -5, "8", "VCC", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 1},
                                  {-20, -5, "4", "GND", CDrawPin::ELEC_PASSIVE, CDrawPin::SHAPE_POWER, 1}},
                                 2};
    return dual;
}

// Two sheets and a sub-design (written into folder) used twice:
// - IN: R1.1 on sheet 1 and C1.1 on sheet 2, joined by their labels;
// - U1, a package of two gates: gate A on sheet 1 (pin 1 on R1.2), gate B on
//   sheet 2 (pin 6 on C1.2); hidden supply pins VCC 8 and GND 4 on both;
// - a power object VCC on sheet 1 at R2.1; GND at R2.2;
// - the sub-design: R1 (pin 1 on its own VCC power object, pin 2 on the
//   label P that is the hierarchical pin) and U1 with hidden supplies;
//   H1 and H2 placed, their pins P wired to R2.2 and U1.7;
// - WIDE: pins 1 of RN1..RN40 (no package) wired in a row, past 127
//   characters of entries.
inline void MakeBoardCases(CTavrinMultiDoc& design, const wxString& subPath)
{
    WriteSubDesign(subPath, {"P"}, [](CTavrinDoc& inner) {
        const short r = Define(inner, Definition{});
        const short u = Define(inner, DualGate());
        CDrawMethod* r1 = PlacePart(inner, r, 100, 100, "R1", "4k7", "R0603");
        Power(inner, Pins(r1)[0], "VCC");
        Label(inner, Pins(r1)[1], "P");
        CDrawMethod* u1 = PlacePart(inner, u, 300, 100, "U1", "LM358", "SO8");
        Wire(inner, Pins(u1)[0], Pins(r1)[1]);
    });
    CTavrinDoc& one = *design.GetSheet(0);
    CTavrinDoc& two = *design.InsertSheet(1, nullptr);
    const short res1 = Define(one, Definition{});
    const short dual1 = Define(one, DualGate());
    const short cap2 = Define(two, Definition{"CAP", "C?"});
    const short dual2 = Define(two, DualGate());
    const short res2 = Define(two, Definition{});

    CDrawMethod* r1 = PlacePart(one, res1, 100, 100, "R1", "10k", "R0805");
    Label(one, Pins(r1)[0], "IN");
    CDrawMethod* ua = PlacePart(one, dual1, 300, 100, "U1", "LM358", "SO8", 0);
    Wire(one, Pins(r1)[1], Pins(ua)[0]);
    CDrawMethod* r2 = PlacePart(one, res1, 100, 300, "R2", "10k", "R0805");
    Power(one, Pins(r2)[0], "VCC");
    Power(one, Pins(r2)[1], "GND");
    CDrawHierarchicalSymbol* h1 = PlaceSubDesign(one, subPath, 500, 300, "H1");
    CDrawHierarchicalSymbol* h2 = PlaceSubDesign(one, subPath, 500, 500, "H2");
    Wire(one, Pins(h1)[0], Pins(r2)[1]);
    Wire(one, Pins(h2)[0], Pins(ua)[1]);

    CDrawMethod* c1 = PlacePart(two, cap2, 100, 100, "C1", "100n", "C0805");
    Label(two, Pins(c1)[0], "IN");
    CDrawMethod* ub = PlacePart(two, dual2, 300, 100, "U1", "LM358", "SO8", 1);
    Wire(two, Pins(c1)[1], Pins(ub)[0]);
    CDoublePoint previous;
    for (int i = 1; i <= 40; ++i) {
        const std::string ref = "RN" + std::to_string(i);
        CDrawMethod* rn = PlacePart(two, res2, 100.0 + 60 * (i % 20), 400.0 + 100 * (i / 20), ref.c_str(), "1k", nullptr);
        if (i > 1)
            Wire(two, previous, Pins(rn)[0]);
        previous = Pins(rn)[0];
    }
    Label(two, previous, "WIDE");
}

// parts resistors (package 1206, Name "1k") over sheets sheets, each wired to
// the next; the last of a sheet meets the first of the next through a label;
// every tenth part has its pin 2 on VCC.
inline void MakeResistorChain(CTavrinMultiDoc& design, int parts, int sheets)
{
    for (int s = 1; s < sheets; ++s)
        design.InsertSheet(s, nullptr);
    const int perSheet = parts / sheets;
    int number = 1;
    for (int s = 0; s < sheets; ++s) {
        CTavrinDoc& sheet = *design.GetSheet(s);
        const short res = Define(sheet, Definition{});
        CDoublePoint previous;
        for (int i = 0; i < perSheet; ++i) {
            const std::string ref = "R" + std::to_string(number);
            CDrawMethod* r = PlacePart(sheet, res, 100.0 * (i % 50) + 100, 100.0 * (i / 50) + 100, ref.c_str(),
                                       number % 3 ? "1k" : "10k", "1206");
            const std::vector<CDoublePoint> pins = Pins(r);
            if (i == 0)
                Label(sheet, pins[0], ("LINK" + std::to_string(s)).c_str());
            else
                Wire(sheet, previous, pins[0]);
            if (number % 10 == 0)
                Power(sheet, pins[1], "VCC");
            previous = pins[1];
            ++number;
        }
        Label(sheet, previous, ("LINK" + std::to_string((s + 1) % sheets)).c_str());
    }
}

// Compares text with the golden file; PELMAR_UPDATE_GOLDEN=1 rewrites it.
inline void ExpectGolden(const std::string& text, const std::string& name)
{
    const std::string path = std::string(PELMAR_TEST_DATA) + "/pcb/" + name;
    if (const char* update = std::getenv("PELMAR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing golden file " << path;
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << "differs from " << path;
}

}  // namespace netlist_test
