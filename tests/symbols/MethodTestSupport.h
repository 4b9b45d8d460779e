#pragma once
// Definitions with real drawings (a rectangle body and pins) for the tests of
// placed symbols, and the fixture that registers the symbol families.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objects/DrawOrigin.h"
#include "objects/DrawSquare.h"
#include "objects/ObjectFactory.h"
#include "objects/WiringTestSupport.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"
#include "symbols/ListOfSymbols.h"
#include "symbols/MethodSheetServices.h"
#include "symbols/SymbolLibrary.h"

#include <ostream>

// Readable failures of field comparisons.
inline void PrintTo(const CDrawMethodField& f, std::ostream* os)
{
    *os << "{type " << f.type << ", '" << f.description.utf8_str() << "', '" << f.value.utf8_str() << "', show "
        << f.show << ", (" << f.pos.x << ", " << f.pos.y << ")}";
}

namespace method_test {

using namespace wiring_test;

struct PinSpec {
    double x, y;
    int part = 0;
    int shape = CDrawPin::SHAPE_NORMAL;
    int direction = CDrawPin::DIR_RIGHT;
};

struct DefinitionSpec {
    std::string name = "74HC00";
    std::string prefix = "U?";
    // The body; the drawings below keep their largest corner at (0, 0) and
    // their pins on the 5-unit grid, so a variant's coordinates are the
    // drawing's own.
    CDoublePoint bodyA{0, 0};
    CDoublePoint bodyB{-40, -30};
    std::vector<PinSpec> pins;
    int ppp = 1;
    std::vector<CSymbolField> attributes;
    // An origin marker at this point when set.
    CDoublePoint origin;
};

// The default pins: one on the left edge pointing in, one on the right edge
// pointing in, and a hidden power pin inside the body.
inline std::vector<PinSpec> StandardPins()
{
    return {{-40, -20, 0, CDrawPin::SHAPE_NORMAL, CDrawPin::DIR_RIGHT},
            {0, -10, 0, CDrawPin::SHAPE_NORMAL, CDrawPin::DIR_LEFT},
            {-20, -15, 0, CDrawPin::SHAPE_POWER, CDrawPin::DIR_RIGHT}};
}

// A definition made for the sheet (not in its table). Pins have no name and
// are short, so their boxes stay inside the body whether or not the power
// variant turns them into ordinary pins.
inline CDesignFileSymbol* MakeDefinition(CTavrinDoc& sheet, const DefinitionSpec& spec)
{
    auto* symbol = new CDesignFileSymbol;
    symbol->m_name = wxString::FromUTF8(spec.name);
    symbol->m_reference = wxString::FromUTF8(spec.prefix);
    symbol->m_attributes = spec.attributes;
    symbol->SetPartsPerPackage(static_cast<BYTE>(spec.ppp));
    symbol->SetSheet(&sheet);
    SymbolDrawing drawing;
    auto* body = new CDrawSquare(&sheet, KIND_RECTANGLE);
    body->a = spec.bodyA;
    body->b = spec.bodyB;
    body->placing = 0;
    drawing.emplace_back(body);
    for (const PinSpec& p : spec.pins) {
        auto* pin = new CDrawPin(&sheet);
        pin->a = CDoublePoint(p.x, p.y);
        pin->SetPart(p.part);
        pin->SetShape(p.shape);
        pin->SetDirection(p.direction);
        pin->SetLength(10);
        pin->SetShow(0);
        pin->placing = 0;
        pin->UpdateBox();
        drawing.emplace_back(pin);
    }
    if (spec.origin.IsValid()) {
        auto* origin = new CDrawOrigin(&sheet);
        origin->a = origin->b = spec.origin;
        origin->placing = 0;
        drawing.emplace_back(origin);
    }
    std::vector<SymbolDrawing> drawings;
    drawings.push_back(std::move(drawing));
    symbol->SetPartDrawings(std::move(drawings), false);
    return symbol;
}

// Adds the definition to the sheet's table; returns its id.
inline short AddDefinition(CTavrinDoc& sheet, const DefinitionSpec& spec, short fileId = -1)
{
    return ListOfSymbols::AddSymbol(sheet.GetOptions(), MakeDefinition(sheet, spec), fileId);
}

// A definition's field with the default a placed symbol starts from.
inline CSymbolField Attribute(const char* name, const char* defaultValue, int showType)
{
    CSymbolField field;
    field.NAME = wxString::FromUTF8(name);
    field.DEFAULT = wxString::FromUTF8(defaultValue);
    field.FT = showType;
    return field;
}

inline std::string Str(const wxString& s) { return std::string(s.utf8_str()); }

// Expect two points equal within the point tolerance, with a readable failure.
#define EXPECT_POINT(actual, expected)                                                                    \
    do {                                                                                                 \
        const CDoublePoint _a = (actual), _e = (expected);                                              \
        EXPECT_TRUE(_a == _e) << "(" << _a.x << ", " << _a.y << ") != (" << _e.x << ", " << _e.y << ")"; \
    } while (0)

// Little-endian bytes with the IEEE doubles of record 50.
struct RecordBytes : Bytes {
    RecordBytes& Double(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<int>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordBytes& Add(const Bytes& more)
    {
        data.insert(data.end(), more.data.begin(), more.data.end());
        return *this;
    }
};

class MethodTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program registers the symbol families and installs their
        // services at start; so do the tests.
        RegisterPinObjects(CObjectFactory::Get());
        RegisterMethodObjects(CObjectFactory::Get());
        RegisterSymbolLibrary(CObjectFactory::Get());
    }

    TestSheet s;
};

}  // namespace method_test
