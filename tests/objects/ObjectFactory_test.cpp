// The object factory: making objects by XML element name and by legacy record
// code, duplicate and invalid registrations, and the program-wide instance.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/StreamMemory.h"
#include "objects/DrawingObject.h"
#include "objects/ObjectFactory.h"
#include "objects/SheetTestSupport.h"

namespace {

// A minimal object whose kind is set at construction, so one class can stand for any kind a test
// registers.
class CFactoryShape : public CDrawingObject {
public:
    CFactoryShape(CTavrinDoc* sheet, int kind) : CDrawingObject(sheet), kind(kind) {}
    // Copy uses the copy constructor, so the kind is kept.
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CFactoryShape>(*this); }
    int GetKind() const override { return kind; }
    int kind;
};

// Reads a one-byte body whose form depends on the code it was made for.
class CCodedShape : public CDrawingObject {
public:
    // The code is the one the loader was called with. The value stays -1 until a body byte is
    // read.
    CCodedShape(CTavrinDoc* sheet, int code) : CDrawingObject(sheet), code(code) {}
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CCodedShape>(*this); }
    int code;
    int value = -1;
};

// Returns a distinct non-null sheet pointer. The tests only compare it with GetSheet().
CTavrinDoc* SomeSheet()
{
    static int marker;
    return reinterpret_cast<CTavrinDoc*>(&marker);
}

CObjectFactory::Creator ShapeOfKind(int kind)
{
    // The creator captures the kind by value, so each call makes a new CFactoryShape of that kind
    // for the given sheet.
    return [kind](CTavrinDoc* sheet) { return std::make_unique<CFactoryShape>(sheet, kind); };
}

}  // namespace

TEST(ObjectFactory, CreatesByElementName)
{
    CObjectFactory factory;
    EXPECT_TRUE(factory.RegisterXml(wxS("WIRE"), ShapeOfKind(KIND_WIRE)));
    EXPECT_TRUE(factory.RegisterXml(wxS("BUS"), ShapeOfKind(KIND_BUS)));
    // An older spelling of a name maps to the same class.
    EXPECT_TRUE(factory.RegisterXml(wxS("HIERARCHICAL_SYMBOL"), ShapeOfKind(KIND_HIERARCHICAL_SYMBOL)));
    // The second spelling is a separate name, so its registration succeeds as well.
    EXPECT_TRUE(factory.RegisterXml(wxS("HIERACHICAL_SYMBOL"), ShapeOfKind(KIND_HIERARCHICAL_SYMBOL)));

    const struct {
        const wchar_t* name;
        int kind;  // 0: no object
    } cases[] = {
        {L"WIRE", KIND_WIRE},
        {L"BUS", KIND_BUS},
        {L"HIERACHICAL_SYMBOL", KIND_HIERARCHICAL_SYMBOL},
        {L"wire", 0},  // names are case-sensitive
        {L"DETAILS", 0},
        {L"", 0},
    };
    for (const auto& c : cases) {
        auto object = factory.CreateByName(c.name, SomeSheet());
        // HasElement must agree with CreateByName for every case, unknown and empty names
        // included.
        EXPECT_EQ(factory.HasElement(c.name), c.kind != 0) << c.name;
        if (c.kind == 0) {
            EXPECT_EQ(object, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->GetKind(), c.kind);
        EXPECT_EQ(object->GetSheet(), SomeSheet());
    }

    // Each call makes a new object.
    auto first = factory.CreateByName(wxS("WIRE"), nullptr);
    auto second = factory.CreateByName(wxS("WIRE"), nullptr);
    EXPECT_NE(first.get(), second.get());
}

TEST(ObjectFactory, FirstRegistrationWins)
{
    CObjectFactory factory;
    EXPECT_TRUE(factory.RegisterXml(wxS("LINE"), ShapeOfKind(KIND_LINE)));
    // A second registration under the same name is refused, and the first creator stays in effect.
    EXPECT_FALSE(factory.RegisterXml(wxS("LINE"), ShapeOfKind(KIND_WIRE)));
    EXPECT_EQ(factory.CreateByName(wxS("LINE"), nullptr)->GetKind(), KIND_LINE);

    EXPECT_TRUE(factory.RegisterLegacy(19, ShapeOfKind(KIND_WIRE)));
    // The same first-wins rule holds for legacy codes.
    EXPECT_FALSE(factory.RegisterLegacy(19, ShapeOfKind(KIND_BUS)));

    // An empty name or a null creator is refused and leaves no entry behind.
    EXPECT_FALSE(factory.RegisterXml(wxS(""), ShapeOfKind(KIND_LINE)));
    EXPECT_FALSE(factory.RegisterXml(wxS("EMPTY"), nullptr));
    EXPECT_FALSE(factory.HasElement(wxS("EMPTY")));
}

TEST(ObjectFactory, LegacyCodeReadsTheBodyWithLoadBinary)
{
    CObjectFactory factory;
    ASSERT_TRUE(factory.RegisterLegacy(19, ShapeOfKind(KIND_WIRE)));
    EXPECT_TRUE(factory.HasLegacyCode(19));
    EXPECT_FALSE(factory.HasLegacyCode(20));

    CStreamMemory stream;
    for (std::int32_t v : {10, 20, 30, -40})
        PutInt32(stream, v);
    // The stream holds four 32-bit values, so the object is read as a = (10, 20) and b = (30,
    // -40).
    auto object = factory.LoadLegacy(19, SomeSheet(), stream);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetKind(), KIND_WIRE);
    EXPECT_EQ(object->GetSheet(), SomeSheet());
    EXPECT_EQ(object->a, CDoublePoint(10, 20));
    EXPECT_EQ(object->b, CDoublePoint(30, -40));
    // The loader consumed exactly the two points, 16 bytes, and no more.
    EXPECT_EQ(stream.GetPosition(), 16);
}

TEST(ObjectFactory, UnknownCodeReadsNothing)
{
    CObjectFactory factory;
    CStreamMemory stream;
    PutInt32(stream, 5);
    // An unregistered code gives null and must not touch the stream, so the position stays at 0.
    EXPECT_EQ(factory.LoadLegacy(4, nullptr, stream), nullptr);
    EXPECT_EQ(stream.GetPosition(), 0);
}

TEST(ObjectFactory, LegacyLoaderGetsItsCode)
{
    CObjectFactory factory;
    // This loader reads one byte and throws on a short stream. It records the code it was called
    // for, so one loader can serve several codes.
    auto loader = [](CTavrinDoc* sheet, CStream& stream, int code) {
        auto object = std::make_unique<CCodedShape>(sheet, code);
        BYTE value = 0;
        if (!stream.ReadByte(value))
            throw CStreamException(wxS("short record"));
        object->value = value;
        return object;
    };
    // The same loader is registered under three codes.
    for (int code : {18, 25, 138})
        EXPECT_TRUE(factory.RegisterLegacyLoader(code, loader));

    CStreamMemory stream;
    const BYTE bodies[] = {7, 8};
    stream.Write(bodies, 2);
    // Each load consumes one byte from the shared stream: 25 takes the 7, and 138 takes the 8.
    auto first = factory.LoadLegacy(25, nullptr, stream);
    auto second = factory.LoadLegacy(138, nullptr, stream);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<CCodedShape&>(*first).code, 25);
    EXPECT_EQ(static_cast<CCodedShape&>(*first).value, 7);
    EXPECT_EQ(static_cast<CCodedShape&>(*second).code, 138);
    EXPECT_EQ(static_cast<CCodedShape&>(*second).value, 8);

    // A body cut short reaches the caller as a stream error.
    EXPECT_THROW(factory.LoadLegacy(18, nullptr, stream), CStreamException);
}

TEST(ObjectFactory, TruncatedLegacyPointReachesTheCaller)
{
    CObjectFactory factory;
    ASSERT_TRUE(factory.RegisterLegacy(17, ShapeOfKind(KIND_JUNCTION)));
    CStreamMemory stream;
    PutInt32(stream, 1);
    // A single 32-bit value is less than one point, so the creator's read throws, and LoadLegacy
    // passes the exception on instead of returning null.
    EXPECT_THROW(factory.LoadLegacy(17, nullptr, stream), CStreamException);
}

TEST(ObjectFactory, CodesOutsideOneByteAreRefused)
{
    CObjectFactory factory;
    // Accepted codes run from 1 to 255. Zero, values above 255 and negative values are refused.
    EXPECT_FALSE(factory.RegisterLegacy(0, ShapeOfKind(1)));  // 0 ends a record stream
    EXPECT_FALSE(factory.RegisterLegacy(256, ShapeOfKind(1)));
    EXPECT_FALSE(factory.RegisterLegacy(-3, ShapeOfKind(1)));
    // A null loader is refused even for a valid code.
    EXPECT_FALSE(factory.RegisterLegacyLoader(12, nullptr));
    EXPECT_TRUE(factory.RegisterLegacy(255, ShapeOfKind(1)));
}

TEST(ObjectFactory, ProgramWideInstanceIsOneAndRegistered)
{
    CObjectFactory& one = CObjectFactory::Get();
    CObjectFactory& two = CObjectFactory::Get();
    // Get returns the same instance on every call.
    EXPECT_EQ(&one, &two);
    // Every name the families register makes an object of a known kind.
    for (const wchar_t* name : {L"WIRE", L"BUS", L"LINE", L"JUNCTION", L"NOCONNECT", L"BUSSLASH", L"TAG",
                                L"METAFILE", L"SYMBOL", L"HIERARCHICAL_SYMBOL", L"ORIGIN", L"PIN", L"RULER",
                                L"RECTANGLE", L"ELLIPSE", L"TEXT", L"BUSNAME", L"LABEL", L"POLYGON", L"POWER"}) {
        // Names that are not registered are skipped, so the loop checks only the families present.
        if (!one.HasElement(name))
            continue;  // its family is not part of this build yet
        auto object = one.CreateByName(name, nullptr);
        ASSERT_NE(object, nullptr) << name;
        // Each registered name must make an object whose kind is not KIND_BLOCK_TOOL.
        EXPECT_NE(object->GetKind(), KIND_BLOCK_TOOL) << name;
    }
    // DETAILS and OPTIONS are not registered as object elements, so the factory reports neither.
    EXPECT_FALSE(one.HasElement(wxS("DETAILS")));
    EXPECT_FALSE(one.HasElement(wxS("OPTIONS")));
}
