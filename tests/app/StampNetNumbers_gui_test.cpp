// The editor answers the wire tool's question for design-wide net numbers by
// building the connectivity of the sheet's design.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppEditorServices.h"
#include "netlist/NetListCache.h"
#include "netlist/RulesCheck.h"
#include "objects/DrawLine.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

namespace {

// Hands the new wire to the sheet, which takes ownership, and returns the sheet's pointer so the
// test can read the wire's net number after stamping.
CDrawLine* AddWire(CTavrinDoc& sheet, CDoublePoint a, CDoublePoint b)
{
    auto wire = std::make_unique<CDrawLine>(&sheet, KIND_WIRE);
    wire->a = a;
    wire->b = b;
    wire->placing = 0;
    return sheet.Add(std::move(wire));
}

TEST(StampNetNumbers, WiresOfTheWholeDesignGetTheirNetNumbers)
{
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);
    // first and joined meet at (100,0), so they should share a net; apart runs along y=200 and
    // touches neither, so its net must differ.
    CDrawLine* first = AddWire(sheet, CDoublePoint(0, 0), CDoublePoint(100, 0));
    CDrawLine* joined = AddWire(sheet, CDoublePoint(100, 0), CDoublePoint(100, 100));
    CDrawLine* apart = AddWire(sheet, CDoublePoint(0, 200), CDoublePoint(100, 200));
    CAppEditorServices services;
    ASSERT_TRUE(services.StampNetNumbers(sheet));
    // A nonzero number shows that stamping really assigned a net.
    EXPECT_NE(first->GetNetNumber(), 0);
    EXPECT_EQ(first->GetNetNumber(), joined->GetNetNumber());
    EXPECT_NE(first->GetNetNumber(), apart->GetNetNumber());

    CTavrinDoc loose(nullptr);  // a sheet outside a design has no nets
    EXPECT_FALSE(services.StampNetNumbers(loose));
}

TEST(StampNetNumbers, TheNetsOfTheRulesCheckServeUntilTheSheetChanges)
{
    CTavrinMultiDoc design;
    CTavrinDoc& sheet = *design.GetSheet(0);
    CDrawLine* first = AddWire(sheet, CDoublePoint(0, 0), CDoublePoint(100, 0));
    CDrawLine* second = AddWire(sheet, CDoublePoint(0, 200), CDoublePoint(100, 200));
    CRulesCheck check;
    check.Run(design);
    // The rules check has already built the design's net list; recording the build count lets the
    // test prove that stamping reuses it rather than building again.
    const int builds = CNetListCache::Of(design).GetBuildCount();
    CAppEditorServices services;
    ASSERT_TRUE(services.StampNetNumbers(sheet));
    EXPECT_EQ(CNetListCache::Of(design).GetBuildCount(), builds);
    EXPECT_NE(first->GetNetNumber(), second->GetNetNumber());

    // A wire joins the two: the numbers come from a new build.
    AddWire(sheet, CDoublePoint(100, 0), CDoublePoint(100, 200));
    ASSERT_TRUE(services.StampNetNumbers(sheet));
    // The added wire from (100,0) to (100,200) touches an end of both wires, so the change costs
    // exactly one new build and merges them into one net.
    EXPECT_EQ(CNetListCache::Of(design).GetBuildCount(), builds + 1);
    EXPECT_EQ(first->GetNetNumber(), second->GetNetNumber());
}

}  // namespace
